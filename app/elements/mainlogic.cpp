#include "app/elements/mainlogic.h"

#include <algorithm>

#include "config/translate.h"

namespace q::elements {

// Entries that open a dialog end in an ellipsis (the texts are UTF-8, in the
// user's language).
std::vector<MenuEntry> PopupMenuEntries(bool placement, bool tray, bool minimised) {
    std::vector<MenuEntry> m;
    auto add = [&](const char* text, int command, bool normalOnly = false, bool checked = false) {
        if (normalOnly && placement) return;
        m.push_back({q::translate("Menu", text), command, checked});
    };
    add(QT_TRANSLATE_NOOP("Menu", "&Calendar…"), kCmdCalendar, true);
    add(QT_TRANSLATE_NOOP("Menu", "Sea&rch…"), kCmdSearch, true);
    add(QT_TRANSLATE_NOOP("Menu", "Pri&nt…"), kCmdPrint, true);
    add(QT_TRANSLATE_NOOP("Menu", "&Manual"), kCmdManual);
    add(QT_TRANSLATE_NOOP("Menu", "&Theme…"), kCmdTheme, true);
    add(QT_TRANSLATE_NOOP("Menu", "&Personal days…"), kCmdPersonalDays, true);
    add(QT_TRANSLATE_NOOP("Menu", "M&usic…"), kCmdMusic, true);
    add(QT_TRANSLATE_NOOP("Menu", "Calen&dars…"), kCmdCalendars, true);
    m.push_back({});
    add(QT_TRANSLATE_NOOP("Menu", "&Setup…"), kCmdSetup, true);
    add(QT_TRANSLATE_NOOP("Menu", "Plac&ement"), kCmdPlacement, false, placement);
    add(QT_TRANSLATE_NOOP("Menu", "Se&lect animation…"), kCmdSelectAnimation);
    add(QT_TRANSLATE_NOOP("Menu", "Startup mana&ger…"), kCmdStartupManager, true);
    m.push_back({});
    add(QT_TRANSLATE_NOOP("Menu", "&About…"), kCmdAbout);
    add(QT_TRANSLATE_NOOP("Menu", "S&ystem information…"), kCmdSystemInformation);
    m.push_back({});
    if (tray) add(minimised ? QT_TRANSLATE_NOOP("Menu", "S&how Quellary") : QT_TRANSLATE_NOOP("Menu", "M&inimize Quellary"), kCmdShowOrMinimise);
    add(QT_TRANSLATE_NOOP("Menu", "E&xit"), kCmdExit);
    return m;
}

std::vector<MenuEntry> SystemMenuEntries() {
    const std::vector<MenuEntry> source = {{QT_TRANSLATE_NOOP("Menu", "Si&ze"), kCmdSize},
            {QT_TRANSLATE_NOOP("Menu", "&Setup…"), kCmdSetup},
            {},
            {QT_TRANSLATE_NOOP("Menu", "&Manual"), kCmdManual},
            {QT_TRANSLATE_NOOP("Menu", "S&ystem information…"), kCmdSystemInformation},
            {QT_TRANSLATE_NOOP("Menu", "Sta&rtup manager…"), kCmdStartupManager},
            {QT_TRANSLATE_NOOP("Menu", "&About…"), kCmdAbout},
            {},
            {QT_TRANSLATE_NOOP("Menu", "E&xit"), kCmdExit}};
    std::vector<MenuEntry> m;
    for (const MenuEntry& e : source)
        m.push_back({e.separator() ? e.text : q::translate("Menu", e.text.c_str()), e.command, e.checked});
    return m;
}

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
