#include "config/placement.h"

#include <algorithm>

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
        uint64_t v = 0;
        for (; d < line.size() && line[d] >= '0' && line[d] <= '9'; ++d) v = v * 10 + uint64_t(line[d] - '0');
        r.window = v;
    }
    return r;
}
