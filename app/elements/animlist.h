// The rules of the animation selection dialog, without the dialog: which files it
// lists, what a choice is called, adding and deleting files, the selection after a
// removal. Qt-free.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

namespace q::elements {

// Base names (without extension) of the folder's "*.GIF" files, any case, not
// beginning with ".", sorted.
std::vector<std::string> ListAnimations(const std::string& folder);
// The index of `currentAnimation`'s base name in the list, or -1.
int FindAnimation(const std::vector<std::string>& names, const std::string& currentAnimation);
// What a list entry is stored as: the name with ".GIF".
std::string AnimationFileName(const std::string& entry);
// The row selected after a removal.
using q::SelectionAfterRemoval;

// AlreadyThere: the file chosen is the folder's own file of that name; nothing changes.
using AddOutcome = FolderAddOutcome;
struct AddResult {
    AddOutcome outcome = AddOutcome::Failed;
    std::string entry;       // the list entry of the added file
    bool removedOld = false;  // an older file of that name went to the trash
};
// Copies `source` into the folder as its base name with ".GIF". An existing file
// of that name (any case) is moved to the trash first, when `confirmOverwrite`
// agrees; the copy never overwrites.
AddResult AddAnimation(const std::string& source, const std::string& folder,
                       const std::function<bool()>& confirmOverwrite);
// Moves the entry's file to the trash.
bool DeleteAnimation(const std::string& folder, const std::string& entry);

}  // namespace q::elements
