// The setup pages bind their controls to settings through the ConfigTable's control
// field only: no code per setting. The widgets answer through SetupPageControls.
#pragma once
#include <span>

#include "config/settings.h"

enum class SetupControlKind { Check, TrackBar, Button, Number, TimeOfDay };

struct SetupControl {
    int id;
    SetupControlKind kind;
    const char* caption;  // Windows-1252
};

struct SetupPage {
    const char* name;   // template name, the widget's objectName
    const char* title;  // the tab's caption
    std::span<const SetupControl> controls;
};

// "Style", "Application" and "Reminders", their controls in the order they are laid out.
std::span<const SetupPage> SetupPages();

// Buttons of the Application page.
inline constexpr int kSetupSelectRandomThemes = 124;
inline constexpr int kSetupSelectYearFile = 125;
inline constexpr int kSetupSelectPlace = 132;  // the place of the sun and moon times
inline constexpr int kSetupTrackTick = 10;

// What the generic routines need of a page of widgets.
class SetupPageControls {
public:
    virtual ~SetupPageControls() = default;
    virtual bool has(int id) const = 0;
    virtual void clearUserData(int id) = 0;
    virtual void setChecked(int id, bool on) = 0;
    virtual bool checked(int id) const = 0;
    virtual void setTrackBar(int id, int minimum, int maximum, int tick, int position) = 0;
    virtual int trackPosition(int id) const = 0;
    // Number fields and times of day (minutes after midnight).
    virtual void setNumber(int, int /*minimum*/, int /*maximum*/, int /*value*/) {}
    virtual int number(int) const { return 0; }
};

// Every table row whose control is on the page gets its value (the track bar its
// range, ticks and the value clamped into the range).
void FillPage(const Settings& s, SetupPageControls& page);
// Stores each bound control's state back: check boxes as 0 or 1, the track bar's
// position clamped to its row's limits.
void ReadPage(Settings& s, const SetupPageControls& page);

// Whether a command of this control means a restart is needed (its row has 0x40).
bool IsRestartControl(int id);
// The table row bound to a control id, or null.
const ConfigEntry* RowOfControl(int id);
