// The program's start and end: options, screen check, early reads, the screen-saver
// switches, the main window, the message loop.
#pragma once
#include "app/startoptions.h"

// The platform to ask Qt for, or null to leave Qt's choice: on a Wayland session
// the window could neither place itself nor stay on top, so unless the user
// chose a platform (QT_QPA_PLATFORM, -platform) it runs on XWayland.
const char* ChoosePlatform(const char* qpaPlatform, const char* waylandDisplay, bool platformArgument);

// The whole run; returns the exit code.
int RunQuellary(int argc, char** argv);
