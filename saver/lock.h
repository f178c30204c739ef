// Whether ending the full-screen saver needs the user's password.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// xscreensaver's "lock:" line of a ~/.xscreensaver text (True/False, yes/no, on/off,
// 1/0, any case); nothing when the text has no such line.
std::optional<bool> XscreensaverLock(std::string_view text);

// The desktop's lock setting: ~/.xscreensaver's "lock:" when it has one, else our
// own $QUELLARY3_LOCK (the same words); no password when neither says so.
bool SaverPasswordRequired(const std::string& home, const char* ownSetting);
// The same for the running user ($HOME, $QUELLARY3_LOCK).
bool SaverPasswordRequired();

// What the full-screen saver does about the lock, decided once as it starts: no
// lock wanted; a lock that is checked (every failure to check then refuses); or a
// lock wanted that cannot be checked here, so the saver runs without one.
enum class LockMode { None, Locked, CannotCheck };
struct LockDecision {
    LockMode mode = LockMode::None;
    std::string reason;  // CannotCheck: why, for stderr and the saver's configuration
};
LockDecision DecideSaverLock();
// The text that says so, UTF-8 in the user's language.
std::string CannotLockText(const LockDecision& decision);
