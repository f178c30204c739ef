// Names of tile and texture groups as the editors list and make them.
#pragma once
#include <string>
#include <vector>

// Said when a typed group name cannot be a file of the data folder.
inline constexpr const char* kBadGroupName = "\"%s\" cannot be used as a name: it must not contain \"/\" or be \"..\".";

// "name" of "name.ext".
std::string GroupNameOf(const std::string& file);
// The file a typed or listed group name stands for in the data folder: "%s.%s"
// of the name and `extension`, or the existing file of another letter case.
// Empty when the name cannot lie in the folder (empty, "/" or "..").
std::string GroupFileName(const std::string& name, const char* extension);
// The groups of the data folder with that extension, without it (not those
// beginning with ".").
std::vector<std::string> ListGroups(const char* pattern);
// Where the group of file name `current` stands in `groups` (an exact match
// first, then one without regard to case), or -1.
int GroupIndex(const std::vector<std::string>& groups, const std::string& current);
// `text` with its one "%s" replaced by `value`.
std::string FormatOne(const char* text, const std::string& value);
