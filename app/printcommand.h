// "Print...": what the window shows, handed to the print dialog.
#pragma once

#include "print/qt/printbox.h"

class QWidget;
namespace q {
struct MainState;
}

// The day as the window shows it (its day information, text, picture and moon),
// its month from the data, and the current theme's look.
q::print::PrintSource PrintSourceFromState(q::MainState& state);
bool RunPrintCommand(QWidget* window, q::MainState* state);
