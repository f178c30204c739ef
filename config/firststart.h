// A new user's folders: on the first start the product folder is made with its
// four data folders and filled from the installed defaults.
#pragma once
#include <string>

// When ProductFolderPath() does not exist yet: creates it with Themes, Animations,
// Music and Personal, and copies in everything below `defaultsFolder` (mirroring
// its layout). A seed that did not complete (a full disk, a kill) is finished at
// the next call; after a complete one, later starts only make sure the four data
// folders exist, so a default the user deleted stays deleted. Never replaces a
// file that is already there. False when the folders could not be made.
bool SeedUserFolders(const std::string& defaultsFolder);

// Removes the temporary files our saves and picture loads left behind when the
// program was killed (our own names only, older than a minute) from the maker
// folder, the product folder and its four data folders. Returns how many went.
int RemoveLeftoverTemporaryFiles();
