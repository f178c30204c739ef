// Where the main window goes at start and where its position is stored at exit,
// and which screen-saver switch a command line carries. Plain arithmetic, no GUI.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"

struct Rect {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// Pulls a saved position back to 32 pixels from the right and bottom edges of the
// screen; negative positions stay (a monitor left of or above the primary one).
void ClampToScreen(EarlySettings& e, int32_t screenWidth, int32_t screenHeight);

// The window's outer rectangle: the position is measured inside the sizing frame.
Rect InitialWindowRect(const EarlySettings& e, int32_t frameWidth);

// How much of a window must show at start: its top strip (where the date and the
// clock are), this many pixels high and a third of the window's width.
inline constexpr int32_t kVisibleStripDeep = 48;
// The window's outer rectangle at start on the screens given (their usable areas,
// the primary first), for any values, wrapped or huge ones included. It is at least
// the smallest window. A window whose top strip shows on a screen stays where it is
// and keeps its size (left of or above the primary included; its height at most
// three times the desktop's); any other moves onto the nearest screen, as little as
// it can, no larger than that screen. Without screens only the smallest size applies.
Rect PlaceOnScreens(const Rect& outer, const std::vector<Rect>& screens, int32_t minWide, int32_t minDeep);

// The position to store at exit for a window with outer rectangle `outer`: inside
// its sizing frame (frameWidth 0 when it has none), moved left or up as far as
// needed for the whole window to fit on the primary screen `screen`.
void StoredPosition(const Rect& outer, int32_t frameWidth, const Rect& screen, int32_t& posHorizontal,
                    int32_t& posVertical);

enum class SaverSwitch { None, FullScreen, Preview, Configure, Password };

struct SaverRequest {
    SaverSwitch mode = SaverSwitch::None;
    uint64_t window = 0;  // the number at the first digit of the command line, 0 if none
    std::string error;    // with a switch: that number is no window id (more than 32 bits)
};

// "/S" or "/s", then "/P", "/C", "/A", each anywhere in the line, first match wins.
SaverRequest ParseSaverSwitch(std::string_view commandLine);
