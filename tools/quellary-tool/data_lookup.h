// Where the theme commands look for a data file named on the command line.
#pragma once
#include <string>

#include "config/paths.h"
#include "platform/files.h"
#include "platform/system.h"

namespace tool {

// A path as given; a bare name is also looked for in the user's product folder
// and among the program's defaults.
inline std::string FindDataFile(const std::string& arg) {
    if (q::FileExists(arg) || !q::IsPlainFileName(arg)) return arg;
    for (const std::string& folder : {ProductFolderPath(), q::JoinPath(q::ExecutableFolder(), "defaults")})
        if (auto hit = q::FindFileNoCase(folder, arg)) return *hit;
    return arg;
}

}  // namespace tool
