// The program's start and end: options, screen check, early reads, the screen-saver
// switches, the main window, the message loop.
#pragma once
#include "app/startoptions.h"

// The whole run; returns the exit code.
int RunQuellary(int argc, char** argv);
