#include "themes/matrixbox_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/paths.h"
#include "config/strings.h"
#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/group_names.h"

namespace {

constexpr const char* kGroupExtension = "MTX";

void SetLinkPath(TileLink& link, const std::string& path) {
    std::memset(link.path, 0, sizeof link.path);
    std::memcpy(link.path, path.data(), std::min(path.size(), kTilePathSize - 1));
}

}  // namespace

MatrixBoxModel::MatrixBoxModel(const TileLink& link, Tell tell, Ask ask)
    : tell_(std::move(tell)), ask_(std::move(ask)), link_(link) {
    link_.image = link.image ? DuplicateDib(link.image) : nullptr;
}

MatrixBoxModel::~MatrixBoxModel() { MemFree(link_.image); }

bool MatrixBoxModel::open() {
    refreshGroups();
    if (!load()) return false;
    // The tile the material shows when it comes from this group, else the first.
    int at = link_.index;
    if (CurrentTileGroupPath() != link_.path || at < 0 || at >= int(tiles_.size())) at = tiles_.empty() ? -1 : 0;
    selected_ = at;
    return true;
}

bool MatrixBoxModel::load() {
    TileGroupContents contents;
    const int ok = ListTileGroup(contents);
    // A damaged group shows the tiles read before the damage but is not changed in
    // place, so saving cannot lose the rest of it; Shift + "+" saves what was read.
    tiles_ = std::move(contents.tiles);
    modifiable_ = ok ? contents.modifiable : 0;
    changed_ = false;
    selected_ = tiles_.empty() ? -1 : 0;
    if (!ok) {
        tell_(matrix_text::kLoadError);
        return false;
    }
    return true;
}

void MatrixBoxModel::refreshGroups() { groups_ = ListGroups("*.mtx"); }

int MatrixBoxModel::currentGroupIndex() const { return GroupIndex(groups_, CurrentTileGroup()); }

std::string MatrixBoxModel::groupFileName(const std::string& name) const {
    return GroupFileName(name, kGroupExtension);
}

std::string MatrixBoxModel::sizeText() const {
    int32_t w = 0, h = 0;
    if (!link_.image || !IsUsableTile(link_.image) || !GetDibInfo(link_.image, &w, &h, nullptr, nullptr)) return {};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d x %d", w, h);
    return buffer;
}

DibHandle MatrixBoxModel::renderPreview(int32_t width, int32_t height) const {
    if (width <= 0 || height <= 0) return nullptr;
    MaterialRecord m{};
    m.tile = link_;
    m.tile.rect = DibRect{0, 0, width, height};
    return RenderTiledBackground(m);
}

void MatrixBoxModel::select(int index) {
    if (index < 0 || index >= int(tiles_.size())) return;
    selected_ = index;
    MemFree(link_.image);
    DibHandle tile = tiles_[size_t(index)].get();
    link_.image = IsUsableTile(tile) ? DuplicateDib(tile) : nullptr;
    SetLinkPath(link_, CurrentTileGroupPath());
    link_.index = index;
}

bool MatrixBoxModel::refuseChange() {
    if (modifiable_) return false;
    tell_(matrix_text::kCannotEdit);
    return true;
}

bool MatrixBoxModel::mayAdd() { return !refuseChange(); }

bool MatrixBoxModel::addImageFile(const std::string& path) {
    if (refuseChange()) return false;
    q::Block image(ReadImageFile(path.c_str()));
    if (!image || !IsUsableTile(image.get())) {
        tell_(LoadText(kTextErrorReading));
        return false;
    }
    int32_t w = 0, h = 0;
    int bits = 0;
    GetDibInfo(image.get(), &w, &h, &bits, nullptr);
    if (w > kMaxTileSide && h > kMaxTileSide) {
        tell_(matrix_text::kTooLarge);
        return false;
    }
    if (bits != 24) {
        image.reset(DibToTrueColour(image.get()));
        if (!image) {
            tell_(LoadText(kTextMemoryError));
            return false;
        }
    }
    tiles_.push_back(std::move(image));
    changed_ = true;
    select(int(tiles_.size()) - 1);
    return true;
}

bool MatrixBoxModel::saveAsGroup(const std::string& name) {
    const std::string file = groupFileName(name);
    if (file.empty()) {
        tell_(FormatOne(kBadGroupName, name));
        return false;
    }
    const std::string path = ProductFolderPath(file);
    if (q::FileExists(path)) {
        // A group the program did not write (the delivered one) is never replaced.
        TileGroupContents existing;
        if (ReadTileGroup(path, existing) && !existing.modifiable) {
            tell_(matrix_text::kCannotEdit);
            return false;
        }
        if (!ask_(FormatOne(matrix_text::kAskOverwrite, GroupNameOf(file)))) return false;
    }
    const std::string previous = CurrentTileGroup();
    SetCurrentTileGroup(file);
    std::vector<MemHandle> handles;
    for (const q::Block& t : tiles_) handles.push_back(t.get());
    if (!SaveTileGroup(handles)) {
        SetCurrentTileGroup(previous);
        tell_(LoadText(kTextErrorWriting));
        return false;
    }
    modifiable_ = 1;
    changed_ = false;
    refreshGroups();
    // The edited tile now comes from the new group.
    if (selected_ >= 0) select(selected_);
    return true;
}

bool MatrixBoxModel::removeSelected() {
    if (refuseChange() || selected_ < 0 || selected_ >= int(tiles_.size())) return false;
    tiles_.erase(tiles_.begin() + selected_);
    changed_ = true;
    if (tiles_.empty()) {
        selected_ = -1;
        return true;
    }
    select(std::min(selected_, int(tiles_.size()) - 1));
    return true;
}

bool MatrixBoxModel::deleteGroup() {
    if (!modifiable_ || q::EqualsNoCase(CurrentTileGroup(), kPrimaryTileGroup)) {
        tell_(matrix_text::kPrimaryDelete);
        return false;
    }
    const std::string name = GroupNameOf(CurrentTileGroup());
    if (!ask_(FormatOne(matrix_text::kAskDelete, name))) return false;
    if (q::FileExists(CurrentTileGroupPath()) && !q::MoveToTrash(CurrentTileGroupPath())) {
        tell_(LoadText(kTextErrorWriting));
        return false;
    }
    SetCurrentTileGroup(kPrimaryTileGroup);
    refreshGroups();
    // The deleted group's tiles go with it, so OK cannot write them into the primary group.
    load();
    return true;
}

bool MatrixBoxModel::chooseGroup(const std::string& name) {
    const std::string file = groupFileName(name);
    if (file.empty() || q::EqualsNoCase(file, CurrentTileGroup())) return false;
    SetCurrentTileGroup(file);
    return load();
}

bool MatrixBoxModel::accept() {
    if (!changed_ || !modifiable_) return true;
    std::vector<MemHandle> handles;
    for (const q::Block& t : tiles_) handles.push_back(t.get());
    if (!SaveTileGroup(handles)) {
        tell_(LoadText(kTextErrorWriting));
        return false;
    }
    changed_ = false;
    return true;
}

void MatrixBoxModel::takeResult(TileLink& link) {
    MemFree(link.image);
    link = link_;
    link_.image = nullptr;
}
