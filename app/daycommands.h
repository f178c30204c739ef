// The day dialogs run for the main window's commands: the calendar, the search and
// the personal days, on the window's state.
#pragma once

class QWidget;
namespace q {
struct MainState;
}

bool RunCalendarCommand(QWidget* window, q::MainState* state);
bool RunSearchCommand(QWidget* window, q::MainState* state);
bool RunPersonalDaysCommand(QWidget* window, q::MainState* state);
