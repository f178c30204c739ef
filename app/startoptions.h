// The program's command line: its own options, taken out before the rest goes
// to the screen-saver switches. Qt-free, so the fuzz target reads it as the program does.
#pragma once
#include <ctime>
#include <string>
#include <vector>

struct StartOptions {
    bool help = false;
    bool version = false;     // --version: print the version and exit
    std::string screenshot;   // --screenshot FILE: grab the main window to FILE (PNG) and close
    std::string snapshot;     // --snapshot FILE: every element painted, saved by FILE's extension, then exit
    std::string at;           // --at "YYYY-MM-DD HH:MM:SS": the moment shown instead of now
    int command = 0;          // --command N with --snapshot: the dialog of menu command N is saved instead
    std::string commandLine;  // everything else, joined by spaces, for the saver switches
    std::string error;        // an option was malformed or unknown
};

// Our own options come out first, so a path such as "/tmp/Shots" never reads as "/S".
StartOptions ParseStartOptions(const std::vector<std::string>& args);

const char* UsageText();
// "quellary3 3.0.0"
const char* VersionText();
// An argument as it can be shown in a message: bytes outside printable ASCII as \xNN.
std::string PrintableArgument(const std::string& argument);

// "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD", midnight) as local time; false when malformed.
bool ParseMoment(const std::string& text, std::time_t& out);
