// Changing the password the saver asks for: it is the login password, so the
// system's own tool is offered: the desktop's user settings, else passwd in a
// terminal window.
#pragma once
#include <functional>
#include <string>
#include <vector>

// The command to start, empty when none is there. `desktop` is
// $XDG_CURRENT_DESKTOP; `found` tells whether a program name is on the PATH.
std::vector<std::string> PasswordChangeCommand(const std::string& desktop,
                                               const std::function<bool(const std::string&)>& found);

// Whether `name` is an executable file in one of the folders of `pathVariable`
// (searched directly, as the program will be started: no shell).
bool OnPath(const std::string& name, const char* pathVariable);
