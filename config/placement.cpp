#include "config/placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/numbers.h"

void ClampToScreen(EarlySettings& e, int32_t screenWidth, int32_t screenHeight) {
    e.PosHorizontal = std::min(e.PosHorizontal, screenWidth - 32);
    e.PosVertical = std::min(e.PosVertical, screenHeight - 32);
}

Rect InitialWindowRect(const EarlySettings& e, int32_t frameWidth) {
    int32_t inset = e.ResizeMainWindow ? frameWidth : 0;
    return {e.PosHorizontal - inset, e.PosVertical - inset, e.MainWide, e.MainDeep};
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
