#include "app/elements/animlist.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "platform/system.h"

namespace q::elements {

static std::string WithoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<std::string> ListAnimations(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& n : ListFilesNoCase(folder, "*.GIF"))
        if (!n.empty() && n[0] != '.') out.push_back(WithoutExtension(n));
    // In the order a reader expects, capitals or not.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return out;
}

int FindAnimation(const std::vector<std::string>& names, const std::string& current) {
    const std::string base = WithoutExtension(BaseName(current));
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], base)) return int(i);
    return -1;
}

std::string AnimationFileName(const std::string& entry) { return entry + ".GIF"; }

AddResult AddAnimation(const std::string& source, const std::string& folder,
                       const std::function<bool()>& confirmOverwrite) {
    AddResult r;
    r.entry = WithoutExtension(BaseName(source));
    if (r.entry.empty() || !IsPlainFileName(AnimationFileName(r.entry))) return r;
    const FolderAdd added = AddFileToFolder(source, folder, AnimationFileName(r.entry), confirmOverwrite);
    r.outcome = added.outcome;
    r.removedOld = !added.removedOld.empty();
    return r;
}

bool DeleteAnimation(const std::string& folder, const std::string& entry) {
    auto path = FindFileNoCase(folder, AnimationFileName(entry));
    return path && MoveToTrash(*path);
}

}  // namespace q::elements
