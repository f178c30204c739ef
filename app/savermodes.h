// The screen-saver modes the command line can ask for (/S, /P, /C, /A, and
// xscreensaver's -root and -window-id). The program never creates its normal main
// window in these modes; it ends when they return.
#pragma once
#include <string>

#include "config/placement.h"
#include "saver/switches.h"

// Runs the mode and returns the program's exit code.
int RunSaverMode(const SaverRequest& request);
int RunSaverMode(const HostRequest& request);

// Before the application object exists: the modes that draw into a host's window
// reach the X server themselves, so the toolkit runs without a display of its own.
void PrepareSaverPlatform(const std::string& commandLine);
HostRequest HostSwitches(const std::string& commandLine);

// /A: the saver uses the login password; offers the system's way to change it.
int ChangeSaverPassword(unsigned long window);
