// What the calendar, the search and the personal-day list need of the main
// window, whose state lives above them: the date shown, browsing, the entry, the
// background and the theme's colours.
#pragma once
#include <QPoint>
#include <functional>

#include "platform/dib_layout.h"
#include "platform/system.h"

class QWidget;

namespace q::dayqt {

struct ThemeColours {
    uint32_t text = 0xFFFFFF;        // the observance style's text colour
    uint32_t outline = 0x808080;     // its outline colour
    uint32_t background = 0x404040;  // its background colour (the theme buttons' face)
    bool outlined = false;           // the style outlines its text, as the desktop shows it
};

class BrowseHost {
public:
    virtual ~BrowseHost() = default;
    // The main window: dialogs are owned by it and remember their place from its corner.
    virtual QWidget* window() = 0;
    virtual LocalTime& dateTime() = 0;
    // While set, the clock leaves the date alone and the desktop shows dateTime().
    virtual void setBrowsing(bool on) = 0;
    // Drops the entry text and picture, so the next paint loads them for the date.
    virtual void releaseEntry() = 0;
    virtual void repaint() = 0;
    // The date changed: day information, moon and entry follow at once.
    virtual void refreshDate() = 0;
    // The rendered background of the client area, or null.
    virtual DibHandle backgroundImage() = 0;
    // Where the client area's (0, 0) is on the screen.
    virtual QPoint backgroundOrigin() = 0;
    virtual ThemeColours themeColours() = 0;
    virtual void setCalendarDayButton(QWidget* button) = 0;
};

// Runs a browsing dialog: sets browsing, releases the entry and repaints; runs
// `dialog`; then clears browsing, returns the date to the local time now and
// refreshes. Returns what the dialog returned.
int RunBrowsing(BrowseHost& host, const std::function<int()>& dialog);

// Places a dialog at its remembered offsets from the main window's corner, or
// centres it (no stored place, or Shift held).
void PlaceDialog(QWidget* dialog, QWidget* owner, bool posValid, int left, int top);
// Stores a dialog's corner as offsets from the main window's.
void StorePlace(QWidget* dialog, QWidget* owner, int& left, int& top, int& posValid);

}  // namespace q::dayqt
