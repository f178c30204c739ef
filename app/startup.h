// The program's start and end: options, screen check, early reads, the screen-saver
// switches, the main window, the message loop.
#pragma once
#include <string>
#include <vector>

struct StartOptions {
    bool help = false;
    std::string screenshot;   // --screenshot FILE: grab the main window to FILE (PNG) and close
    std::string commandLine;  // everything else, joined by spaces, for the saver switches
    std::string error;        // an option was malformed
};

// Our own options come out first, so a path such as "/tmp/Shots" never reads as "/S".
StartOptions ParseStartOptions(const std::vector<std::string>& args);

const char* UsageText();

// The whole run; returns the exit code.
int RunQuellary(int argc, char** argv);
