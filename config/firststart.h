// A new user's folders: on the first start the product folder is made with its
// four data folders and filled from the installed defaults.
#pragma once
#include <string>

// When ProductFolderPath() does not exist yet: creates it with Themes, Animations,
// Music and Personal, and copies in everything below `defaultsFolder` (mirroring
// its layout). Later starts only make sure the four data folders exist. Never
// replaces a file that is already there. False when the folders could not be made.
bool SeedUserFolders(const std::string& defaultsFolder);
