// The main window's rules that need no window: the pop-up and system menus, the
// tray tip, the size minimum and the drag clamp. Qt-free.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace q::elements {

// Command identifiers of the menus, the system menu and the tray icon.
enum Command : int {
    kCmdManual = 54,
    kCmdSetup = 55,
    kCmdExit = 56,
    kCmdStartupManager = 62,
    kCmdTheme = 67,
    kCmdCalendar = 68,
    kCmdPlacement = 69,
    kCmdSelectAnimation = 70,
    kCmdPersonalDays = 71,
    kCmdMusic = 72,
    kCmdSearch = 73,
    kCmdShowOrMinimise = 74,
    kCmdPrint = 80,
    kCmdCalendars = 75,
    kCmdSystemInformation = 997,
    kCmdAbout = 999,
    kCmdSize = -1,  // the window system's own size command
};

struct MenuEntry {
    std::string text;  // empty for a separator
    int command = 0;
    bool checked = false;
    bool separator() const { return text.empty(); }
};

// The pop-up menu in its order (UTF-8 texts, each access letter used once); entries that make no sense in placement mode are
// left out there. `tray` adds the show/minimise entry.
std::vector<MenuEntry> PopupMenuEntries(bool placementMode, bool tray, bool minimised);
// The replacement system menu.
std::vector<MenuEntry> SystemMenuEntries();
// System commands that are carried out as the same menu command.
bool IsPostedSystemCommand(int command);

// "Quellary 3: first line of the entry", cut to 63 characters: the last becomes the
// ellipsis byte 0x85 where the tray shows Unicode, else the last three become "...".
std::string TrayTip(std::string_view title, std::string_view entryText, bool unicodeTray);

inline constexpr int kMinMainWide = 400;
inline constexpr int kMinMainDeep = 300;

// New top-left of a dragged window kept on the virtual screen (unless ignored).
struct DragPoint {
    int x, y;
};
DragPoint ClampDrag(int x, int y, int windowWide, int windowDeep, int screenWide, int screenDeep,
                    bool ignoreScreen);

}  // namespace q::elements
