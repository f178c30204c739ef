#include "config/placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/numbers.h"

void ClampToScreen(EarlySettings& e, int32_t screenWidth, int32_t screenHeight) {
    e.PosHorizontal = std::min(e.PosHorizontal, screenWidth - 32);
    e.PosVertical = std::min(e.PosVertical, screenHeight - 32);
}

Rect InitialWindowRect(const EarlySettings& e, int32_t frameWidth) {
    const int64_t inset = e.ResizeMainWindow ? frameWidth : 0;
    // Saved positions may be anything: the frame never wraps one round.
    auto at = [inset](int32_t v) { return int32_t(std::max<int64_t>(INT32_MIN, int64_t(v) - inset)); };
    return {at(e.PosHorizontal), at(e.PosVertical), e.MainWide, e.MainDeep};
}

namespace {

struct Box {
    int64_t left, top, right, bottom;  // right and bottom exclusive
};

Box BoxOf(const Rect& r) { return {r.left, r.top, int64_t(r.left) + r.width, int64_t(r.top) + r.height}; }

bool StripShows(const Box& window, const Box& screen) {
    const int64_t wide = window.right - window.left, deep = window.bottom - window.top;
    const int64_t stripDeep = std::min<int64_t>(kVisibleStripDeep, deep);
    const int64_t across = std::min(window.right, screen.right) - std::max(window.left, screen.left);
    const int64_t down = std::min(window.top + stripDeep, screen.bottom) - std::max(window.top, screen.top);
    return across > 0 && across * 3 >= wide && down >= stripDeep;
}

// Distance between two rectangles (0 when they meet), squared.
double Gap(const Box& a, const Box& b) {
    const double dx = double(std::max<int64_t>({0, b.left - a.right, a.left - b.right}));
    const double dy = double(std::max<int64_t>({0, b.top - a.bottom, a.top - b.bottom}));
    return dx * dx + dy * dy;
}

int64_t Within(int64_t v, int64_t low, int64_t high) { return std::max(low, std::min(v, high)); }

}  // namespace

Rect PlaceOnScreens(const Rect& outer, const std::vector<Rect>& screens, int32_t minWide, int32_t minDeep) {
    std::vector<Box> usable;
    for (const Rect& s : screens)
        if (s.width > 0 && s.height > 0) usable.push_back(BoxOf(s));
    const int64_t wide = std::max<int64_t>(minWide, outer.width);
    int64_t deep = std::max<int64_t>(minDeep, outer.height);
    if (usable.empty()) return {outer.left, outer.top, int32_t(wide), int32_t(deep)};
    Box all = usable.front();
    for (const Box& b : usable)
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    const Box w{outer.left, outer.top, int64_t(outer.left) + wide, int64_t(outer.top) + deep};
    for (const Box& s : usable)
        if (StripShows(w, s)) {
            // Its width is bounded by the strip; its height may reach past the screens, not without end.
            deep = std::min(deep, std::max<int64_t>(minDeep, 3 * (all.bottom - all.top)));
            return {outer.left, outer.top, int32_t(wide), int32_t(deep)};
        }
    // The nearest screen (the first of equals: the primary), no larger than it.
    const Box* target = &usable.front();
    for (const Box& s : usable)
        if (Gap(w, s) < Gap(w, *target)) target = &s;
    const int64_t fitWide = std::max<int64_t>(minWide, std::min(wide, target->right - target->left));
    const int64_t fitDeep = std::max<int64_t>(minDeep, std::min(deep, target->bottom - target->top));
    const int64_t left = Within(w.left, target->left, std::max(target->left, target->right - fitWide));
    const int64_t top = Within(w.top, target->top, std::max(target->top, target->bottom - fitDeep));
    return {int32_t(left), int32_t(top), int32_t(fitWide), int32_t(fitDeep)};
}

void StoredPosition(const Rect& outer, int32_t frameWidth, const Rect& screen, int32_t& posHorizontal,
                    int32_t& posVertical) {
    int64_t left = outer.left, top = outer.top;
    int64_t overRight = left + outer.width - (int64_t(screen.left) + screen.width);
    int64_t overBottom = top + outer.height - (int64_t(screen.top) + screen.height);
    if (overRight > 0) left -= overRight;
    if (overBottom > 0) top -= overBottom;
    posHorizontal = static_cast<int32_t>(left + frameWidth);
    posVertical = static_cast<int32_t>(top + frameWidth);
}

SaverRequest ParseSaverSwitch(std::string_view line) {
    SaverRequest r;
    auto has = [&](const char* a, const char* b) {
        return line.find(a) != std::string_view::npos || line.find(b) != std::string_view::npos;
    };
    if (has("/S", "/s")) r.mode = SaverSwitch::FullScreen;
    else if (has("/P", "/p")) r.mode = SaverSwitch::Preview;
    else if (has("/C", "/c")) r.mode = SaverSwitch::Configure;
    else if (has("/A", "/a")) r.mode = SaverSwitch::Password;
    size_t d = line.find_first_of("0123456789");
    if (d != std::string_view::npos) {
        size_t e = line.find_first_not_of("0123456789", d);
        std::string_view digits = line.substr(d, e == std::string_view::npos ? std::string_view::npos : e - d);
        // Window ids have 32 bits; a longer number would wrap into some other window.
        if (auto v = q::ParseWholeNumber(digits, 0, UINT32_MAX)) r.window = uint64_t(*v);
        else if (r.mode != SaverSwitch::None) r.error = "the window number " + std::string(digits) + " is larger than 4294967295";
    }
    return r;
}
