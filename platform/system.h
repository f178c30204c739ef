// Per-user folders, the local clock, the keyboard modifiers, processes, the trash
// and the registered owner: the operating-system services the program asks for.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace q {

// ---- folders -------------------------------------------------------------
// $XDG_DATA_HOME, else ~/.local/share; empty when neither can be found.
std::string AppDataFolder();
// $XDG_CONFIG_HOME, else ~/.config; empty when neither can be found.
std::string ConfigFolder();
// $XDG_CACHE_HOME, else ~/.cache; empty when neither can be found.
std::string CacheFolder();
// The user's documents folder (XDG user-dirs), else $HOME; empty when unknown.
std::string DocumentsFolder();
// The documents folder a user-dirs.dirs text names ("$HOME" replaced by `home`),
// or empty when it names none that is an absolute path.
std::string DocumentsFolderFromUserDirs(std::string_view text, const std::string& home);
// The running executable's file, or empty when the system does not say.
std::string ExecutablePath();
// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();

// ---- clock ---------------------------------------------------------------
struct LocalTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
LocalTime ToLocalTime(std::time_t t);
// The moment of a local date and time, the zone's rules deciding summer time; fields
// out of range carry over as mktime's do (day 32 is the next month's first). -1 when
// the C library cannot say.
std::time_t FromLocalTime(const LocalTime& t);
// Days since 1970-01-01 of a proleptic Gregorian date, and the date of such a day.
int64_t DaysFromCivil(int64_t year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);
// "YYYY-MM-DD" with an optional " HH:MM:SS", every field a whole number in its
// range and the date one the calendar has; false for anything else.
bool ParseLocalTime(std::string_view text, LocalTime& out);
// Now, from the installed clock source (the real local time unless a test set one).
LocalTime CurrentLocalTime();
std::time_t CurrentTime();
// Tests install a fixed clock; an empty function restores the real one.
void SetClockSource(std::function<std::time_t()> source);

// ---- keyboard modifiers ----------------------------------------------------
struct KeyModifiers {
    bool shift = false;
    bool control = false;
};
KeyModifiers CurrentKeyModifiers();
// The GUI installs a real query at start; tests install what they need.
void SetKeyModifierSource(std::function<KeyModifiers()> source);

// ---- processes -------------------------------------------------------------
// Starts argv[0] (searched on PATH) with the given arguments, never through a
// shell; the child is not waited for. False when it could not be started.
bool StartDetached(const std::vector<std::string>& argv, const std::string& workingFolder = {});
// Starts and waits; the exit status, or -1 when it could not be started.
int RunAndWait(const std::vector<std::string>& argv);

// ---- trash ------------------------------------------------------------------
// Moves a file to the freedesktop trash of the user; false leaves it where it was.
bool MoveToTrash(const std::string& path);

// ---- registered owner ------------------------------------------------------
// The user's full name (GECOS), the login name, "User " + a number from the
// machine id, or "Unknown user", whichever is found first.
std::string RegisteredOwner();
// $ORGANIZATION, or empty.
std::string RegisteredOrganisation();

}  // namespace q

namespace q {
// Processors this process may run on (its CPU affinity, as taskset sets it), at least 1.
unsigned UsableCores();
}  // namespace q
