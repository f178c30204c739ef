#include "themes/texturebox_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "config/translate.h"
#include "platform/files.h"
#include "themes/group_names.h"
#include "themes/texture_generate.h"

namespace {

using K = TextureControl::Kind;

const TextureControl kControls[] = {
    {501, K::Colour, QT_TRANSLATE_NOOP("Textures", "Background:"), "BackColour"},
    {502, K::Colour, QT_TRANSLATE_NOOP("Textures", "Foreground #1:"), "ForeColour1"},
    {503, K::Colour, QT_TRANSLATE_NOOP("Textures", "Foreground #2:"), "ForeColour2"},
    {504, K::Colour, QT_TRANSLATE_NOOP("Textures", "Foreground #3:"), "ForeColour3"},
    {505, K::Colour, QT_TRANSLATE_NOOP("Textures", "Foreground #4:"), "ForeColour4"},
    {506, K::Colour, QT_TRANSLATE_NOOP("Textures", "Foreground #5:"), "ForeColour5"},
    {507, K::Number, QT_TRANSLATE_NOOP("Textures", "Power #1:"), "Power1", 0, 150, true},
    {508, K::Number, QT_TRANSLATE_NOOP("Textures", "Power #2:"), "Power2", 0, 150, true},
    {509, K::Number, QT_TRANSLATE_NOOP("Textures", "Power #3:"), "Power3", 0, 150, true},
    {510, K::Number, QT_TRANSLATE_NOOP("Textures", "Power #4:"), "Power4", 0, 150, true},
    {511, K::Number, QT_TRANSLATE_NOOP("Textures", "Power #5:"), "Power5", 0, 150, true},
    {512, K::Number, QT_TRANSLATE_NOOP("Textures", "Seed #1:"), "SeedValue1", 1, 32760},
    {513, K::Number, QT_TRANSLATE_NOOP("Textures", "Seed #2:"), "SeedValue2", 1, 32760},
    {514, K::Number, QT_TRANSLATE_NOOP("Textures", "Seed #3:"), "SeedValue3", 1, 32760},
    {515, K::Number, QT_TRANSLATE_NOOP("Textures", "Seed #4:"), "SeedValue4", 1, 32760},
    {516, K::Number, QT_TRANSLATE_NOOP("Textures", "Seed #5:"), "SeedValue5", 1, 32760},
    {517, K::Number, QT_TRANSLATE_NOOP("Textures", "Matrix:"), "MatrixSize", 32, 1024},
    {518, K::Number, QT_TRANSLATE_NOOP("Textures", "Density #1:"), "Dimension1", 200, 2000, true},
    {519, K::Number, QT_TRANSLATE_NOOP("Textures", "Density #2:"), "Dimension2", 200, 2000, true},
    {520, K::Number, QT_TRANSLATE_NOOP("Textures", "Density #3:"), "Dimension3", 200, 2000, true},
    {521, K::Number, QT_TRANSLATE_NOOP("Textures", "Density #4:"), "Dimension4", 200, 2000, true},
    {522, K::Number, QT_TRANSLATE_NOOP("Textures", "Density #5:"), "Dimension5", 200, 2000, true},
    {523, K::Number, QT_TRANSLATE_NOOP("Textures", "Craters #1:"), "CreaterCount", 100, 10000},
    {524, K::Number, QT_TRANSLATE_NOOP("Textures", "Depth #1:"), "CreaterDepth", 50, 400, true},
    {525, K::Curve, "", "ColorRed0"},
    {526, K::Curve, "", "ColorGreen0"},
    {527, K::Curve, "", "ColorBlue0"},
    {528, K::Number, QT_TRANSLATE_NOOP("Textures", "Bubbles:"), "BubbleCount", 0, 512},
    {529, K::Number, QT_TRANSLATE_NOOP("Textures", "Bubble size:"), "BubbleSize", 1, 64},
    {530, K::Number, QT_TRANSLATE_NOOP("Textures", "Bubble pwr:"), "BubblePower", 0, 100, true},
    {531, K::Choice, QT_TRANSLATE_NOOP("Textures", "Bubble shape:"), "BubbleShape", 0, 3},
    {532, K::Number, QT_TRANSLATE_NOOP("Textures", "Perturbation:"), "PerturbationPower", 0, 800, true},
};

const TextureField* Field(const char* key) {
    for (const TextureField& f : TextureFields())
        if (q::EqualsNoCase(f.key, key)) return &f;
    return nullptr;
}

constexpr const char* kGroupExtension = "FFT";

}  // namespace

std::span<const TextureControl> TextureControls() { return kControls; }

const TextureControl* FindTextureControl(int id) {
    for (const TextureControl& c : kControls)
        if (c.id == id) return &c;
    return nullptr;
}

bool ControlVisible(const TextureControl& control, int32_t type) { return TextureTypeUsesField(type, control.key); }

int32_t ControlValue(const TextureControl& control, const TextureParams& params) {
    TextureParams p = params;
    const TextureField* f = Field(control.key);
    if (!f) return 0;
    if (f->type == TextureFieldType::Integer) return *f->intField(p);
    const double v = double(*f->realField(p)) * 100.0;
    if (!std::isfinite(v)) return v > 0 ? INT32_MAX : (v < 0 ? INT32_MIN : 0);
    return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
}

void SetControlValue(const TextureControl& control, TextureParams& params, int32_t value) {
    const TextureField* f = Field(control.key);
    if (!f) return;
    value = std::clamp(value, control.minimum, control.maximum);
    if (f->type == TextureFieldType::Integer) *f->intField(params) = value;
    else *f->realField(params) = float(value * 0.01);
}

uint32_t& ColourField(TextureParams& params, int id) {
    if (id > texture_ids::kBackColour && id <= texture_ids::kBackColour + 5)
        return params.ForeColour[size_t(id - texture_ids::kBackColour - 1)];
    return params.BackColour;
}

TextureBoxModel::TextureBoxModel(const TextureParams& texture, Tell tell, Ask ask)
    : tell_(std::move(tell)), ask_(std::move(ask)), edited_(texture) {}

void TextureBoxModel::open() {
    refreshGroups();
    read();
}

bool TextureBoxModel::read() {
    items_.clear();
    selected_ = -1;
    modified_ = false;
    if (!ReadCurrentTextureGroup(items_, writeable_)) {
        tell_(texture_text::kImportError);
        return false;
    }
    return true;
}

void TextureBoxModel::refreshGroups() { groups_ = ListGroups("*.fft"); }

int TextureBoxModel::currentGroupIndex() const { return GroupIndex(groups_, Config().DefaultTextureFileName); }

std::string TextureBoxModel::groupFileName(const std::string& name) const {
    return GroupFileName(name, kGroupExtension);
}

bool TextureBoxModel::refuseChange() {
    if (writeable_) return false;
    tell_(texture_text::kCannotEdit);
    return true;
}

void TextureBoxModel::select(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    selected_ = index;
    edited_ = items_[size_t(index)].params;
}

void TextureBoxModel::setType(int32_t type) {
    if (type >= 0 && type < 6) edited_.TextureType = type;
}

bool TextureBoxModel::add() {
    if (refuseChange()) return false;
    if (items_.size() >= kTextureGroupMaxItems) {
        tell_(texture_text::kAddError);
        return false;
    }
    selected_ = int(InsertTextureItem(items_, TextureItem{texture_text::kNewEntry, edited_}));
    modified_ = true;
    return true;
}

bool TextureBoxModel::saveAsGroup(const std::string& name) {
    const std::string file = groupFileName(name);
    if (file.empty()) {
        tell_(FormatOne(kBadGroupName, name));
        return false;
    }
    const std::string path = ProductFolderPath(file);
    if (q::FileExists(path)) {
        // A group the program did not write (the delivered one) is never replaced.
        std::vector<TextureItem> existing;
        int32_t flag = 1;
        if (ReadTextureGroupFile(path, existing, flag) && flag == 0) {
            tell_(texture_text::kCannotEdit);
            return false;
        }
        if (!ask_(FormatOne(texture_text::kAskOverwrite, GroupNameOf(file)))) return false;
    }
    const std::string previous = Config().DefaultTextureFileName;
    Config().DefaultTextureFileName = file;
    if (!WriteCurrentTextureGroup(items_)) {
        Config().DefaultTextureFileName = previous;
        tell_(LoadText(kTextErrorWriting));
        return false;
    }
    writeable_ = 1;
    modified_ = false;
    refreshGroups();
    return true;
}

bool TextureBoxModel::removeSelected() {
    if (refuseChange() || selected_ < 0 || selected_ >= int(items_.size())) return false;
    items_.erase(items_.begin() + selected_);
    modified_ = true;
    if (items_.empty()) selected_ = -1;
    else select(std::min(selected_, int(items_.size()) - 1));
    return true;
}

bool TextureBoxModel::deleteGroup() {
    if (!writeable_ || q::EqualsNoCase(Config().DefaultTextureFileName, kPrimaryTextureGroup)) {
        tell_(texture_text::kPrimaryDelete);
        return false;
    }
    const std::string file = Config().DefaultTextureFileName;
    if (!q::IsPlainFileName(file)) return false;
    if (!ask_(FormatOne(texture_text::kAskDelete, GroupNameOf(file)))) return false;
    const std::string path = ProductFolderPath(file);
    if (q::FileExists(path) && !q::RemoveFile(path)) {
        tell_(LoadText(kTextErrorWriting));
        return false;
    }
    Config().DefaultTextureFileName = kPrimaryTextureGroup;
    refreshGroups();
    read();
    return true;
}

bool TextureBoxModel::mayRename() { return !refuseChange(); }

bool TextureBoxModel::rename(int index, const std::string& name) {
    if (refuseChange()) return false;
    if (index < 0 || index >= int(items_.size()) || name.empty()) {
        tell_(LoadText(kTextMemoryError));
        return false;
    }
    TextureItem item = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    item.name = name.substr(0, kTextureNameMax);
    selected_ = int(InsertTextureItem(items_, std::move(item)));
    modified_ = true;
    return true;
}

bool TextureBoxModel::chooseGroup(const std::string& name) {
    const std::string file = groupFileName(name);
    if (file.empty() || file == Config().DefaultTextureFileName) return false;
    Config().DefaultTextureFileName = file;
    return read();
}

bool TextureBoxModel::accept() {
    if (!modified_ || !writeable_) return true;
    if (!WriteCurrentTextureGroup(items_)) {
        tell_(LoadText(kTextErrorWriting));
        return false;
    }
    modified_ = false;
    return true;
}
