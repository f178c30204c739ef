// Two environment variables that let tests drive the running program as a user
// does: QUELLARY_CLOCK_START="YYYY-MM-DD HH:MM:SS" starts the clock at that moment
// and lets it run on from there (to cross midnight in seconds), and
// QUELLARY_WIDGET_MAP=FILE keeps FILE listing where every named control of the open
// windows, and every entry of an open menu, lies on the screen, so a test can
// click it wherever the layout put it. Unset, they change nothing.
#pragma once
#include <string>
#include <vector>

class QWidget;

// Call once the application object exists. False (after a line on stderr) when
// QUELLARY_CLOCK_START is set but no moment.
bool InstallTestSeams();

// The map's lines for the given top-level windows: "WINDOW NAME X Y WIDTH HEIGHT
// ENABLED" in global coordinates, NAME "-" for the window itself and "cmdN" for a
// menu entry carrying command N, ENABLED 1 or 0 (for the window itself: whether it
// is the active window, the one the keyboard goes to). Spaces in names become "_".
std::vector<std::string> WidgetMapLines(const std::vector<QWidget*>& windows);
