// The program's settings: one object whose members are named after the keys of
// QUELLARY3.INI, and the ConfigTable that drives reading, writing and the setup pages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/paths.h"

// Text settings hold at most this many characters (the 260-byte buffers of the file's writer).
constexpr size_t kConfigTextMax = 259;

struct Settings {
    int32_t AddToSystemTray = 0;
    int32_t AnimationSpeed = 100;
    int32_t AnimLeft = 632;
    int32_t AnimTop = 442;
    std::string ApplicationPath;  // program folder with a trailing '/', set at every start
    std::string BuildDate;        // "Mmm dd yyyy" of this build (informational)
    int32_t CalendarIncludePersonal = 0;
    int32_t CalendarLeft = 0;
    int32_t CalendarPosValid = 0;
    int32_t CalendarTop = 0;
    int32_t ClickToClose = 0;
    int32_t Clock24Hour = 0;
    std::string ColourTableFile = "QUELLARY3.CCL";
    int32_t CreateBackups = 1;
    std::string CurrentAnimation = "Unicorn.GIF";
    int32_t DateLeft = 124;
    int32_t DateTop = 10;
    int32_t DateWide = 512;
    int32_t DateDeep = 100;
    std::string DefaultTextureFileName = "quellary.fft";
    int32_t ExpandSystemTrayTip = 1;
    int32_t IgnoreScreenDimensions = 0;
    int32_t ImageFileOpenIndex = 0;
    int32_t MainDeep = 570;
    int32_t MainWide = 760;
    std::string MatrixDefaultTile;  // never read or written: always empty
    int32_t MoonLeft = 644;
    int32_t MoonTop = 16;
    int32_t MusicDelay = 10;
    int32_t MusicFilterIndex = 0;
    std::string MusicOpenPath;
    int32_t MusicPlay = 0;
    int32_t MusicScreensaver = 0;
    std::string OpenPath;  // set to the Documents folder at start when empty
    int32_t PatchLevel = 23;
    int32_t PictureLeft = 16;
    int32_t PictureTop = 374;
    int32_t PosHorizontal = 100;
    int32_t PosVertical = 100;
    int32_t PosZWindow = 0;
    int32_t RandomTheme = 0;
    int32_t ResizeMainWindow = 1;
    int32_t RunOnShift = 1;
    std::string SearchField;
    int32_t SearchLeft = 0;
    int32_t SearchPosValid = 0;
    int32_t SearchTop = 0;
    int32_t ShowDate = 1;
    int32_t ShowDayMeaning = 1;
    int32_t ShowDayName = 1;
    int32_t ShowDriverMessage = 1;
    int32_t ShowInitialCopyright = 1;
    int32_t ShowFileOpenPreview = 1;
    int32_t ShowStartupWindow = 1;
    int32_t ShowTide = 1;
    int32_t StartMonday = 0;
    int32_t StartupOptions = 101;
    int32_t SupressAMPM = 0;
    int32_t SupressSeconds = 0;
    int32_t TextDeep = 430;
    int32_t TextLeft = 200;
    int32_t TextTop = 132;
    int32_t TextWide = 360;
    int32_t VersionNumber = 160;
    int32_t WarnShowManual = 1;
    std::string YearPath = "Quellary3.year";
    // Reminders: personal days and calendar events through the desktop's notifications.
    int32_t ReminderNotify = 1;
    int32_t ReminderLeadMinutes = 15;     // before a timed event without an alarm of its own
    int32_t ReminderAllDayMinute = 540;   // minutes after midnight for all-day events (09:00)
    int32_t ReminderSound = 0;
    int32_t ShowMovableDays = 1;  // movable feasts, seasons and clock changes above the day's text
    int32_t ShowSunTimes = 1;     // sunrise and sunset in the date block
    std::string Place;            // empty: the time zone's city; "Zone/City" or "LAT,LON"
    // Calendar subscriptions: minutes between fetches (0: only at start and on request).
    int32_t CalendarRefreshMinutes = 30;

    Settings();  // fills BuildDate
};

// The program-wide settings. Tests may assign a fresh Settings() to reset it.
Settings& Config();

// ---- the table --------------------------------------------------------------

enum ConfigKind : uint8_t {
    kConfigNone = 0,    // row never read or written
    kConfigFlag = 1,    // 0 or 1, a check box
    kConfigText = 2,
    kConfigNumber = 4,
};

enum ConfigAttribute : uint8_t {
    kConfigWriteOnly = 0x01,  // informational: written, never read back
    kConfigRestart = 0x40,    // a change on the setup pages takes effect after a restart
    kConfigTrackBar = 0x80,   // edited with a track bar; limits in `range`
    kConfigSpinBox = 0x20,    // edited with a number field; limits in `range`
    kConfigTimeOfDay = 0x10,  // minutes after midnight, edited as a time of day
};

constexpr uint8_t kConfigResetProof = 0x02;  // still read while Shift is held at start

struct ConfigEntry {
    const char* name;                  // the key, case as in the file
    int32_t Settings::* number;        // flag and number rows
    std::string Settings::* text;      // text rows (and the kind-less row)
    uint8_t kind;                      // ConfigKind
    uint8_t attributes;                // ConfigAttribute bits
    uint8_t resetProof;                // kConfigResetProof or 0
    int32_t control;                   // setup-page control id, 0 if none
    uint32_t range;                    // track bar: low 16 bits minimum, high 16 bits maximum

    bool IsStored() const { return kind == kConfigFlag || kind == kConfigNumber || kind == kConfigText; }
    int RangeMin() const { return static_cast<int>(range & 0xFFFF); }
    int RangeMax() const { return static_cast<int>(range >> 16); }
};

constexpr size_t kConfigTableSize = 74;
// All rows, in file order (MatrixDefaultTile, the kind-less row, sits after MainWide);
// rows added after YearPath follow it, so files written before them read as before.
std::span<const ConfigEntry> ConfigTable();

// The row with exactly this key (case matters), or null.
const ConfigEntry* FindConfigEntry(std::string_view key);

// A row's value in `s` as the file holds it: numbers as unsigned decimal
// (so -100 is "4294967196"), texts as they are.
std::string ConfigValueText(const Settings& s, const ConfigEntry& row);
// Stores `value` into the row's setting as a read from the file would: numbers
// with atol rules and 32-bit wrap, texts cut at the first control character and
// at kConfigTextMax characters.
void SetConfigValue(Settings& s, const ConfigEntry& row, std::string_view value);

// "Key=Value" helper for command lines (quellary-tool dayinfo --set): false when
// the key names no stored row, the text has no '=' or a number row's value is no
// whole number from -2147483648 to 4294967295. Works on any stored row,
// informational ones included.
bool SetConfigByName(Settings& s, std::string_view key, std::string_view value);
bool SetConfigAssignment(Settings& s, std::string_view assignment);

// atol: leading white space, optional sign, decimal digits, 32-bit wrap; 0 when none.
int32_t ConfigAtol(std::string_view text);
