// The user's own login password, checked through PAM. PAM is loaded by name when a
// check is made, so the program runs where it is missing (the saver then closes
// unasked, as with no password set). The typed text lives only in a SecretBuffer.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A fixed buffer for typed secrets: never reallocated (no stray copies), wiped
// when cleared and when destroyed, always NUL-terminated.
class SecretBuffer {
public:
    static constexpr size_t kCapacity = 256;
    SecretBuffer() = default;
    ~SecretBuffer() { clear(); }
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    // False (and nothing added) when the text would not fit.
    bool append(const char* bytes, size_t n);
    // Drops the last UTF-8 character.
    void backspace();
    void clear();
    const char* c_str() const { return data_; }
    size_t size() const { return size_; }
    // Characters typed, for the dots of the prompt.
    size_t characters() const;

private:
    char data_[kCapacity + 1] = {};
    size_t size_ = 0;
};

enum class PasswordVerdict { Accepted, Refused, Unavailable };

// Our own PAM service when the system has a file for it, else "login".
std::string PamServiceName(const std::vector<std::string>& configFolders = {"/etc/pam.d", "/usr/lib/pam.d"});

// Checks `password` for `user` with the PAM library `library`: the service `service`,
// then "login" when that cannot be started. Unavailable when the library, one of
// its entries or both services are missing. PAM's own failure delay applies.
PasswordVerdict CheckLoginPassword(const char* library, const std::string& service, const char* user,
                                   const char* password);

// Whether a login password can be checked here at all: the library loads, has its
// three entries, the user has a name and PAM starts a transaction for `service`
// (else "login"); nothing is asked. `reason` says what is missing.
struct LockCheck {
    bool possible = false;
    std::string reason;
};
LockCheck ProbeLoginCheck(const char* library, const std::string& service, const char* user);
// The probe for the running user; with a checker installed (tests) and no probe of
// its own, the checker stands for PAM.
using LockProbe = std::function<LockCheck()>;
void SetLockProbe(LockProbe probe);
LockCheck ProbeUserLock();

// The check the saver makes: the installed checker (tests), else PAM for the
// user running the program.
using PasswordChecker = std::function<PasswordVerdict(const char* password)>;
void SetPasswordChecker(PasswordChecker checker);
PasswordVerdict CheckUserPassword(const char* password);
// The login name of the running user (empty when unknown).
std::string CurrentUserName();
