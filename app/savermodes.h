// The screen-saver modes the command line can ask for (/S, /P, /C, /A). The
// program never creates its main window in these modes; it ends when they return.
#pragma once
#include "config/placement.h"

// Runs the mode and returns the program's exit code.
int RunSaverMode(const SaverRequest& request);
