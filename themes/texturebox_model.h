// What the texture editor ("TextureBox") does to its data, without the widgets: the
// edited texture, the list of the current texture group, which controls a texture
// type shows, the numeric controls with their ranges and scales, and the group
// operations with their rules (a group read with Writeable=0 is never changed).
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "themes/texture_params.h"
#include "themes/texturegroup.h"

namespace texture_text {
inline constexpr const char* kImportError =
    "There has been an error importing the selected texture file. The file may be damaged.";
inline constexpr const char* kAddError = "There has been an error adding your texture.";
inline constexpr const char* kNewEntry = "Untitled (double-click to edit)";
inline constexpr const char* kAskDelete =
    "Do you want to delete the %s texture group?\n\nClick on Yes to delete this file, or No to abort.";
inline constexpr const char* kPrimaryDelete = "The primary texture group cannot be deleted.";
inline constexpr const char* kCannotEdit =
    "This file cannot be edited or overwritten.\n\nThe default texture set cannot be modified. To edit this file, "
    "save it to a new name. Hold down the Shift key and click on the + button.";
inline constexpr const char* kAskOverwrite = "The texture group %s already exists. Do you wish to overwrite it?";
}  // namespace texture_text

// Control identifiers of the editor.
namespace texture_ids {
constexpr int kPreview = 101, kTextures = 102, kGroups = 103, kAdd = 104, kRemove = 105, kType = 106,
              kPreviewButton = 107;
constexpr int kBackColour = 501;      // then 502..506: ForeColour1..5
constexpr int kCurveRed = 525, kCurveGreen = 526, kCurveBlue = 527;
constexpr int kBubbleShape = 531;
constexpr int kSpinOffset = 10000, kLabelOffset = 11000;
}  // namespace texture_ids

// One control of the editor that edits one field: a colour swatch, a numeric edit
// (with its range; `scaled` reals show the value x 100), a curve or the shape list.
struct TextureControl {
    enum class Kind { Colour, Number, Curve, Choice };
    int id;
    Kind kind;
    const char* label;  // empty for the curves
    const char* key;    // the field's group-file key (the curves: their channel's first key)
    int32_t minimum = 0, maximum = 0;
    bool scaled = false;
};
std::span<const TextureControl> TextureControls();
const TextureControl* FindTextureControl(int id);
// Whether the control belongs to the texture type (only those are shown).
bool ControlVisible(const TextureControl& control, int32_t type);
// The value a numeric or choice control shows for the record: integers as they
// are, scaled reals x 100 truncated.
int32_t ControlValue(const TextureControl& control, const TextureParams& params);
// Stores a value typed into a control (held to its range; scaled: x 0.01).
void SetControlValue(const TextureControl& control, TextureParams& params, int32_t value);
// Colour swatches: the colour field of 501..506.
uint32_t& ColourField(TextureParams& params, int id);

class TextureBoxModel {
public:
    using Tell = std::function<void(const std::string& text)>;
    using Ask = std::function<bool(const std::string& text)>;

    // Edits a copy of `texture`.
    TextureBoxModel(const TextureParams& texture, Tell tell, Ask ask);

    // Lists the groups and reads the current one (the import message on failure).
    void open();

    TextureParams& edited() { return edited_; }
    const TextureParams& edited() const { return edited_; }
    const std::vector<TextureItem>& items() const { return items_; }
    int selected() const { return selected_; }
    const std::vector<std::string>& groups() const { return groups_; }  // names without extension
    int currentGroupIndex() const;
    bool writeable() const { return writeable_ != 0; }
    bool modified() const { return modified_; }
    bool canRemove() const { return selected_ >= 0; }

    // An entry chosen in the list: its record becomes the edited texture.
    void select(int index);
    void setType(int32_t type);
    // "+": a copy of the edited texture as a new entry.
    bool add();
    // Shift + "+": the list written as the group `name` (".FFT" added), which
    // becomes current and writeable.
    bool saveAsGroup(const std::string& name);
    // "-": the selected entry removed.
    bool removeSelected();
    // Shift + "-": the current group's file deleted after asking; the primary
    // group becomes current and is read.
    bool deleteGroup();
    // A double click on an entry: false (after the message) when the group may not
    // change, else the entry may be renamed with rename().
    bool mayRename();
    bool rename(int index, const std::string& name);
    // Another group chosen (by its listed name).
    bool chooseGroup(const std::string& name);
    // OK: a modified, writeable group is written. False (after the message) on failure.
    bool accept();

private:
    bool read();
    void refreshGroups();
    std::string groupFileName(const std::string& name) const;
    bool refuseChange();

    Tell tell_;
    Ask ask_;
    TextureParams edited_;
    std::vector<TextureItem> items_;
    std::vector<std::string> groups_;
    int selected_ = -1;
    int32_t writeable_ = 1;
    bool modified_ = false;
};
