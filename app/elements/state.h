// MainState: the main window's run-time record (date and time shown, theme, the
// day's entry, the moon, the cached background, the day-information text), and
// the Qt-free steps the clock, the refresh and the elements take on it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "daydata/dayentry.h"
#include "imaging/dib.h"
#include "platform/memblock.h"
#include "platform/system.h"
#include "themes/theme.h"

class QWidget;

namespace q {

struct MainState {
    LocalTime DateTime;
    ThemeRecord Theme{};
    DayEntry Entry;  // DayIndex, EntryText, EntryPicture
    int MoonPhase = -1;
    bool Browsing = false;
    bool PlacementMode = false;
    QWidget* CalendarDayButton = nullptr;
    Block BackgroundImage;
    // The key of a background that was rendered rather than read back, until it is kept.
    std::vector<uint8_t> BackgroundToKeep;
    unsigned BackgroundSerial = 0;  // counts the backgrounds made, so pieces cut from an old one are known
    Block DayInfoText;
    std::string AnimationChoice;
    bool MusicDialogOpen = false;

    MainState() = default;
    MainState(const MainState&) = delete;
    MainState& operator=(const MainState&) = delete;
    ~MainState() { FreeTheme(Theme); }
};

// The local time now, the current theme (current.theme, default.theme, built-in),
// the day information (unless it is made elsewhere). False when no theme at all can be made.
bool InitMainState(MainState& state, bool withDayInfo = true);

// LoadDayEntry for the state's date with the settings' year file and folders.
bool LoadEntry(MainState& state);
// BuildDayInfo from the state's date and time and the settings.
bool RebuildDayInfo(MainState& state);
// The moon picture for the state's date at the present time of day.
int RecomputeMoon(MainState& state);

// One clock tick: unless browsing, the time now, the day information and the moon;
// when the date has changed (midnight), the entry of the new date is loaded at the
// next paint.
struct TickResult {
    bool dateRepaint = false;  // the date element shows a new text
    bool moonRepaint = false;  // the moon picture changed
    bool dayChanged = false;   // a new date: text and picture show its entry
};
TickResult ClockTick(MainState& state);

// After the calendar or search changed the date: new day information, the moon
// and the entry to be reloaded at the next paint.
void DateChanged(MainState& state);

// The background at the client size: grey in placement mode, else the theme's
// material rendered once. False when there is none (no material, no memory).
inline constexpr uint32_t kPlacementGrey = 0xA0A0A0;
// Textures and gradients rendered before are read back from the background cache.
bool EnsureBackground(MainState& state, int width, int height);
// The material at a size as EnsureBackground makes it outside placement mode: read
// back from the cache, else rendered, `keyToKeep` then set for KeepBackground.
Block MakeBackground(MemHandle material, int width, int height, std::vector<uint8_t>& keyToKeep);
// Puts a background made beforehand in place, as EnsureBackground would have made
// it; false (nothing taken) when the state has one or is in placement mode.
bool TakeBackground(MainState& state, Block& background, std::vector<uint8_t>& keyToKeep);
// Writes a rendered background to the cache (once; later calls do nothing). False
// when there was one and it could not be written.
bool KeepBackground(MainState& state);

// The entry's text as stored (Windows-1252, up to its first zero byte).
std::string EntryTextOf(const MainState& state);
// What the text element shows: the date's computed sections above the entry.
std::string DayTextOf(const MainState& state);
// The moon at the state's date and time: phase, lit fraction, next full and new moon.
std::string MoonTipOf(const MainState& state, const char* separator);

}  // namespace q
