// What the tile editor ("MatrixBox") does to its data, without the widgets: the
// list of the current tile group, the edited tile link, the group operations and
// the rules that keep the primary group unchanged.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/memblock.h"
#include "themes/material.h"
#include "themes/tilegroup.h"

namespace matrix_text {
inline constexpr const char* kLoadError = "There has been an error loading this matrix";
inline constexpr const char* kCannotEdit =
    "This file cannot be edited or overwritten.\n\nThe default matix set cannot be modified. To edit this file, "
    "save it to a new name. Hold down the Shift key and click on the + button.";
inline constexpr const char* kTooLarge = "The selected image is too large to be a matrix tile.";
inline constexpr const char* kPrimaryDelete = "The primary matrix group cannot be deleted.";
inline constexpr const char* kAskDelete =
    "Do you want to delete the %s matrix group?\n\nClick on Yes to delete this file, or No to abort.";
inline constexpr const char* kAskOverwrite = "The matrix group %s already exists. Do you wish to overwrite it?";
}  // namespace matrix_text

// A tile wider and higher than this is refused.
inline constexpr int32_t kMaxTileSide = 512;

class MatrixBoxModel {
public:
    // Shows a message; asks a question and returns true for Yes.
    using Tell = std::function<void(const std::string& text)>;
    using Ask = std::function<bool(const std::string& text)>;

    // Works on a copy of `link` (its own duplicate of the image); the caller's
    // link changes only through takeResult.
    MatrixBoxModel(const TileLink& link, Tell tell, Ask ask);
    ~MatrixBoxModel();
    MatrixBoxModel(const MatrixBoxModel&) = delete;
    MatrixBoxModel& operator=(const MatrixBoxModel&) = delete;

    // Lists the groups and loads the current one; false (after the message) when
    // the group is damaged.
    bool open();

    // ---- what the widgets show ----
    const std::vector<std::string>& groups() const { return groups_; }  // names without extension
    int currentGroupIndex() const;
    const std::vector<q::Block>& tiles() const { return tiles_; }
    int selected() const { return selected_; }
    bool modifiable() const { return modifiable_ != 0; }
    bool changed() const { return changed_; }
    const TileLink& link() const { return link_; }
    // "%d x %d" of the edited link's image, or empty without one.
    std::string sizeText() const;
    // The edited tile repeated over width x height, or null.
    DibHandle renderPreview(int32_t width, int32_t height) const;
    bool canRemove() const { return selected_ >= 0; }

    // ---- what the user does ----
    // The tile at that position becomes the edited link's.
    void select(int index);
    // "+": false (after the message) when the group may not change; then no file
    // dialog opens.
    bool mayAdd();
    // The image file chosen after "+": appended and selected; false after a message.
    bool addImageFile(const std::string& path);
    // Shift + "+": the list saved as the group `name` (".MTX" added); the group
    // becomes current and modifiable. False after a message.
    bool saveAsGroup(const std::string& name);
    // "-": the selected tile removed.
    bool removeSelected();
    // Shift + "-": the current group moved to the trash after asking; the primary
    // group becomes current and is listed.
    bool deleteGroup();
    // Another group chosen in the combo box (by its listed name).
    bool chooseGroup(const std::string& name);
    // OK: a changed group is saved. False (after the message) when that failed.
    bool accept();

    // After OK: the edited link replaces `link` (whose old image is freed).
    void takeResult(TileLink& link);

private:
    bool load();
    void refreshGroups();
    // The file name a typed or listed group name stands for (an existing file of
    // another letter case wins), or empty when the name cannot lie in the folder.
    std::string groupFileName(const std::string& name) const;
    bool refuseChange();

    Tell tell_;
    Ask ask_;
    TileLink link_;
    std::vector<q::Block> tiles_;
    std::vector<std::string> groups_;
    int selected_ = -1;
    int32_t modifiable_ = 1;
    bool changed_ = false;
};
