#include "themes/group_names.h"

#include <cstdio>

#include "config/paths.h"
#include "platform/files.h"

std::string GroupNameOf(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string GroupFileName(const std::string& name, const char* extension) {
    if (name.empty() || name.size() > 250 || !q::IsPlainFileName(name)) return {};
    char buffer[300];
    std::snprintf(buffer, sizeof buffer, "%s.%s", name.c_str(), extension);
    const std::string file = buffer;
    if (!q::IsPlainFileName(file)) return {};
    // Names match without regard to case: an existing group keeps its own spelling.
    if (auto found = q::FindFileNoCase(ProductFolderPath(), file)) return q::BaseName(*found);
    return file;
}

std::vector<std::string> ListGroups(const char* pattern) {
    std::vector<std::string> groups;
    for (const std::string& f : q::ListFilesNoCase(ProductFolderPath(), pattern))
        if (f[0] != '.') groups.push_back(GroupNameOf(f));
    return groups;
}

std::string FormatOne(const char* text, const std::string& value) {
    std::string out(text);
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

int GroupIndex(const std::vector<std::string>& groups, const std::string& current) {
    const std::string name = GroupNameOf(current);
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == name) return int(i);
    for (size_t i = 0; i < groups.size(); ++i)
        if (q::EqualsNoCase(groups[i], name)) return int(i);
    return -1;
}
