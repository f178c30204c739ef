#include "app/elements/mainlogic.h"

#include <algorithm>

namespace q::elements {

// Entries that open a dialog end in an ellipsis (the texts are UTF-8).
#define ELL "\xE2\x80\xA6"

std::vector<MenuEntry> PopupMenuEntries(bool placement, bool tray, bool minimised) {
    std::vector<MenuEntry> m;
    auto add = [&](const char* text, int command, bool normalOnly = false, bool checked = false) {
        if (normalOnly && placement) return;
        m.push_back({text, command, checked});
    };
    add("&Calendar" ELL, kCmdCalendar, true);
    add("Sea&rch" ELL, kCmdSearch, true);
    add("Pri&nt" ELL, kCmdPrint, true);
    add("&Manual", kCmdManual);
    add("&Theme" ELL, kCmdTheme, true);
    add("&Personal days" ELL, kCmdPersonalDays, true);
    add("M&usic" ELL, kCmdMusic, true);
    add("Calen&dars" ELL, kCmdCalendars, true);
    m.push_back({});
    add("&Setup" ELL, kCmdSetup, true);
    add("Plac&ement", kCmdPlacement, false, placement);
    add("Se&lect animation" ELL, kCmdSelectAnimation);
    add("Startup mana&ger" ELL, kCmdStartupManager, true);
    m.push_back({});
    add("&About" ELL, kCmdAbout);
    add("S&ystem information" ELL, kCmdSystemInformation);
    m.push_back({});
    if (tray) add(minimised ? "S&how Quellary" : "M&inimize Quellary", kCmdShowOrMinimise);
    add("E&xit", kCmdExit);
    return m;
}

std::vector<MenuEntry> SystemMenuEntries() {
    return {{"Si&ze", kCmdSize},
            {"&Setup" ELL, kCmdSetup},
            {},
            {"&Manual", kCmdManual},
            {"S&ystem information" ELL, kCmdSystemInformation},
            {"Sta&rtup manager" ELL, kCmdStartupManager},
            {"&About" ELL, kCmdAbout},
            {},
            {"E&xit", kCmdExit}};
}

#undef ELL

bool IsPostedSystemCommand(int c) {
    return c == kCmdManual || c == kCmdSetup || c == kCmdExit || c == kCmdStartupManager ||
           c == kCmdSystemInformation || c == kCmdAbout;
}

std::string TrayTip(std::string_view title, std::string_view entryText, bool unicodeTray) {
    std::string tip(title);
    tip += ": ";
    size_t n = 0;
    while (n < entryText.size() && n < 64 && entryText[n] != '\r' && entryText[n] != '\n' && entryText[n] != '\0')
        ++n;
    tip.append(entryText.substr(0, n));
    if (tip.size() > 63) {
        tip.resize(63);
        if (unicodeTray) tip[62] = '\x85';
        else tip.replace(60, 3, "...");
    }
    return tip;
}

DragPoint ClampDrag(int x, int y, int w, int h, int sw, int sh, bool ignore) {
    if (!ignore) {
        x = std::max(0, std::min(x, sw - w));
        y = std::max(0, std::min(y, sh - h));
    }
    return {x, y};
}

}  // namespace q::elements
