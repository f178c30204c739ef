// Whether the main window can be seen: shown, not minimised, exposed and, on X11
// without a compositor, not covered entirely by other windows. Nothing needs to
// be painted while it cannot be seen.
#pragma once
#include <functional>

class QWidget;

// Calls `changed(onScreen)` whenever that changes for `window` (first call once the
// state is known). Lives as long as the window.
void WatchVisibility(QWidget* window, std::function<void(bool onScreen)> changed);
