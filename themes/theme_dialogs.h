// What the theme and gradient dialogs do to the data, without the widgets: names
// the user may save a theme under, the theme files, the control-binding flags and
// their set-up texts, and the gradient editor's enabling and dragging rules.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ThemeRecord;

namespace q {

// ---- theme names -----------------------------------------------------------------

// A name typed for a theme stays inside the Themes folder: not empty, no '/', and
// not beginning with '.' (which also refuses "." and "..").
bool IsAcceptableThemeName(std::string_view name);
// The file of a theme name in the Themes folder: the existing one matched without
// case, else "<name>.theme". Empty for a name that is not acceptable.
std::string ThemeFilePath(std::string_view name);
bool ThemeFileExists(std::string_view name);
bool DeleteThemeFile(std::string_view name);

// "Save as...": the theme written as Themes/<name>.theme. An existing file of that
// name (any case) is replaced only when `confirmOverwrite` agrees.
enum class SaveAsOutcome { Saved, Declined, Refused, Failed };
SaveAsOutcome SaveThemeAs(ThemeRecord& theme, std::string_view name,
                          const std::function<bool()>& confirmOverwrite);

// ---- control binding ---------------------------------------------------------------

namespace bind {
constexpr uint32_t kNumeric = 0x0001;    // numeric edit with a spin range "%d,%d,%d"
constexpr uint32_t kSigned = 0x0002;     // the number is signed
constexpr uint32_t kChoice = 0x0004;     // combo box from a ";" list, selection = value
constexpr uint32_t kCheck = 0x0010;      // check box, checked when the value is not 0
constexpr uint32_t kText = 0x0020;       // the control shows the text
constexpr uint32_t kSubclass = 0x0040;   // the control is handed the value itself (material button)
constexpr uint32_t kTextToo = 0x0080;    // the control shows the text
constexpr uint32_t kWriteBack = 0x0100;  // the value is written back when the dialog goes
constexpr uint32_t kNumber = 0x0200;     // the edit shows the number

constexpr uint32_t kMaterialButton = 0x00C0;
constexpr uint32_t kNumericEdit = 0x0103;
constexpr uint32_t kCombo = 0x0104;
constexpr uint32_t kCheckBox = 0x0110;
constexpr uint32_t kTextEdit = 0x01A0;
}  // namespace bind

struct SpinRange {
    int minimum = 0, maximum = 0, initial = 0;
};
// "min,max,initial" as a spin's text carries it; false when it is not three numbers.
bool ParseSpinRange(std::string_view text, SpinRange& out);
std::string FormatSpinRange(const SpinRange& range);
// The items of a ";" list: empty items skipped, each cut to 260 characters.
std::vector<std::string> SplitChoiceList(std::string_view list);

// ---- the gradient editor --------------------------------------------------------------

struct GradientControls {
    bool rotation = false;
    bool centre = false;
};
// Linear: rotation; elliptical and rectangular: the centre; conical: both.
GradientControls EnabledGradientControls(int gradientType);

// The rotation a drag sets: 180 minus the angle of the line from the preview's
// centre to the pointer (dx, dy; screen y grows downwards), the angle taken by
// quadrant from q = dy² x 90 / d², d the integer square root of dx² + dy².
int RotationFromDrag(int dx, int dy);
// The centre a drag sets on one axis: position x 100 / size - 51, within -50..50.
int CentreFromDrag(int position, int size);

}  // namespace q
