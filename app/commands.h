// The menu commands whose dialogs live in the subsystems, and the unattended picture
// of one of them (--snapshot FILE --command N).
#pragma once
#include <string>

class QWidget;
namespace q::elements {
class Desktop;
}

struct SetupActions;

// What the setup sheet's two "Select..." buttons open.
SetupActions SetupSelectActions();
// The running program's file (for the autostart entry).
std::string ProgramFilePath();

// Binds each dialog command of the menus to the subsystem that runs it.
void RegisterCommandHandlers();

// Runs menu command `command` on the desktop, saves the first window it opens (its
// client area, by the file's extension) and closes that window as Cancel would.
// Returns the exit code: 0 when saved, 1 when nothing opened or the file could not be written.
int SnapshotCommandDialog(QWidget* mainWindow, q::elements::Desktop* desktop, int command, const std::string& file);
