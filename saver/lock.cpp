#include "saver/lock.h"

#include <cstdlib>
#include <strings.h>

#include "config/translate.h"
#include "platform/files.h"
#include "saver/password.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<bool> Truth(std::string_view v) {
    std::string w(Trim(v));
    for (const char* yes : {"true", "yes", "on", "1"})
        if (::strcasecmp(w.c_str(), yes) == 0) return true;
    for (const char* no : {"false", "no", "off", "0"})
        if (::strcasecmp(w.c_str(), no) == 0) return false;
    return std::nullopt;
}

}  // namespace

std::optional<bool> XscreensaverLock(std::string_view text) {
    std::optional<bool> lock;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() < 5 || ::strncasecmp(line.data(), "lock", 4) != 0) continue;
        std::string_view rest = Trim(line.substr(4));
        if (rest.empty() || rest.front() != ':') continue;
        if (std::optional<bool> v = Truth(rest.substr(1))) lock = v;
    }
    return lock;
}

bool SaverPasswordRequired(const std::string& home, const char* ownSetting) {
    if (!home.empty()) {
        if (auto bytes = q::ReadFileBytes(q::JoinPath(home, ".xscreensaver"), size_t(1) << 20)) {
            std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            if (std::optional<bool> lock = XscreensaverLock(text)) return *lock;
        }
    }
    return ownSetting && Truth(ownSetting).value_or(false);
}

bool SaverPasswordRequired() {
    const char* home = std::getenv("HOME");
    return SaverPasswordRequired(home ? home : "", std::getenv("QUELLARY3_LOCK"));
}

LockDecision DecideSaverLock() {
    LockDecision d;
    if (!SaverPasswordRequired()) return d;
    const LockCheck check = ProbeUserLock();
    d.mode = check.possible ? LockMode::Locked : LockMode::CannotCheck;
    d.reason = check.reason;
    return d;
}

std::string CannotLockText(const LockDecision& d) {
    return q::TranslateWith("SaverLock",
                            QT_TRANSLATE_NOOP("SaverLock", "The screen lock is on, but the password cannot be checked "
                                                           "here (%1): the screen saver runs without a lock."),
                            {d.reason});
}
