#include "saver/password.h"

#include <security/pam_appl.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <pwd.h>
#include <string.h>
#include <unistd.h>

#include "config/translate.h"
#include "platform/files.h"

bool SecretBuffer::append(const char* bytes, size_t n) {
    if (n > kCapacity - size_) return false;
    std::memcpy(data_ + size_, bytes, n);
    size_ += n;
    data_[size_] = 0;
    return true;
}

void SecretBuffer::backspace() {
    while (size_ > 0) {
        const unsigned char c = static_cast<unsigned char>(data_[--size_]);
        data_[size_] = 0;
        if ((c & 0xC0) != 0x80) break;  // the first byte of the character
    }
}

void SecretBuffer::clear() {
    ::explicit_bzero(data_, sizeof data_);
    size_ = 0;
}

size_t SecretBuffer::characters() const {
    size_t n = 0;
    for (size_t i = 0; i < size_; ++i)
        if ((static_cast<unsigned char>(data_[i]) & 0xC0) != 0x80) ++n;
    return n;
}

std::string PamServiceName(const std::vector<std::string>& folders) {
    for (const std::string& f : folders)
        if (q::FileExists(q::JoinPath(f, "quellary3"))) return "quellary3";
    return "login";
}

namespace {

using StartFn = int (*)(const char*, const char*, const struct pam_conv*, pam_handle_t**);
using AuthenticateFn = int (*)(pam_handle_t*, int);
using EndFn = int (*)(pam_handle_t*, int);

struct Conversation {
    const char* user;
    const char* password;
};

// Answers PAM's questions: the password to a hidden prompt, the user name to a
// visible one; its notes and errors are not shown (there is nobody to read them
// under the saver, and they must not leak into a log of ours).
int Converse(int count, const struct pam_message** messages, struct pam_response** out, void* data) {
    if (count <= 0 || count > PAM_MAX_NUM_MSG) return PAM_CONV_ERR;
    auto* c = static_cast<Conversation*>(data);
    auto* replies = static_cast<pam_response*>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!replies) return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        const char* answer = nullptr;
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF: answer = c->password; break;
        case PAM_PROMPT_ECHO_ON: answer = c->user; break;
        default: break;
        }
        if (!answer) continue;
        replies[i].resp = ::strdup(answer);
        if (!replies[i].resp) {
            for (int j = 0; j < i; ++j)
                if (replies[j].resp) {
                    ::explicit_bzero(replies[j].resp, std::strlen(replies[j].resp));
                    std::free(replies[j].resp);
                }
            std::free(replies);
            return PAM_BUF_ERR;
        }
    }
    *out = replies;  // PAM frees the replies
    return PAM_SUCCESS;
}

PasswordChecker& Checker() {
    static PasswordChecker checker;
    return checker;
}

}  // namespace

PasswordVerdict CheckLoginPassword(const char* library, const std::string& service, const char* user,
                                   const char* password) {
    // Without a user name there is nobody to check: as with no PAM at all.
    if (!user || !*user) return PasswordVerdict::Unavailable;
    if (!password) return PasswordVerdict::Refused;
    void* lib = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return PasswordVerdict::Unavailable;
    auto start = reinterpret_cast<StartFn>(::dlsym(lib, "pam_start"));
    auto authenticate = reinterpret_cast<AuthenticateFn>(::dlsym(lib, "pam_authenticate"));
    auto end = reinterpret_cast<EndFn>(::dlsym(lib, "pam_end"));
    PasswordVerdict verdict = PasswordVerdict::Unavailable;
    if (start && authenticate && end) {
        Conversation data {user, password};
        const struct pam_conv conv {Converse, &data};
        pam_handle_t* handle = nullptr;
        int rc = start(service.c_str(), user, &conv, &handle);
        if (rc != PAM_SUCCESS && service != "login") {
            if (handle) end(handle, rc);
            handle = nullptr;
            rc = start("login", user, &conv, &handle);
        }
        if (rc == PAM_SUCCESS && handle) {
            rc = authenticate(handle, PAM_DISALLOW_NULL_AUTHTOK);
            verdict = rc == PAM_SUCCESS ? PasswordVerdict::Accepted : PasswordVerdict::Refused;
            end(handle, rc);
        } else if (handle) {
            end(handle, rc);
        }
    }
    ::dlclose(lib);
    return verdict;
}

void SetPasswordChecker(PasswordChecker checker) { Checker() = std::move(checker); }

namespace {

LockProbe& Probe() {
    static LockProbe probe;
    return probe;
}

// A conversation that answers nothing: the probe never authenticates.
int Silent(int, const struct pam_message**, struct pam_response**, void*) { return PAM_CONV_ERR; }

}  // namespace

LockCheck ProbeLoginCheck(const char* library, const std::string& service, const char* user) {
    LockCheck r;
    void* lib = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        r.reason = q::TranslateWith("SaverLock", QT_TRANSLATE_NOOP("SaverLock", "the PAM library %1 cannot be loaded"), {library});
        return r;
    }
    auto start = reinterpret_cast<StartFn>(::dlsym(lib, "pam_start"));
    auto authenticate = reinterpret_cast<AuthenticateFn>(::dlsym(lib, "pam_authenticate"));
    auto end = reinterpret_cast<EndFn>(::dlsym(lib, "pam_end"));
    if (!start || !authenticate || !end) {
        r.reason = q::TranslateWith("SaverLock", QT_TRANSLATE_NOOP("SaverLock", "the PAM library %1 lacks pam_start, pam_authenticate or pam_end"), {library});
    } else if (!user || !*user) {
        r.reason = q::TranslateWith("SaverLock", QT_TRANSLATE_NOOP("SaverLock", "the name of this user cannot be found"), {});
    } else {
        const struct pam_conv conv {Silent, nullptr};
        const std::string names[] = {service, std::string("login")};
        for (const std::string& name : names) {
            pam_handle_t* handle = nullptr;
            const int rc = start(name.c_str(), user, &conv, &handle);
            if (handle) end(handle, rc);
            if (rc == PAM_SUCCESS && handle) {
                r.possible = true;
                break;
            }
        }
        if (!r.possible)
            r.reason = service == "login"
                           ? q::TranslateWith("SaverLock", QT_TRANSLATE_NOOP("SaverLock", "PAM does not start for the service %1"), {service})
                           : q::TranslateWith("SaverLock", QT_TRANSLATE_NOOP("SaverLock", "PAM does not start for the service %1 nor login"), {service});
    }
    ::dlclose(lib);
    return r;
}

void SetLockProbe(LockProbe probe) { Probe() = std::move(probe); }

LockCheck ProbeUserLock() {
    if (Probe()) return Probe()();
    if (Checker()) return {true, {}};
    const std::string user = CurrentUserName();
    return ProbeLoginCheck("libpam.so.0", PamServiceName(), user.c_str());
}

std::string CurrentUserName() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return {};
}

PasswordVerdict CheckUserPassword(const char* password) {
    if (Checker()) return Checker()(password);
    const std::string user = CurrentUserName();
    return CheckLoginPassword("libpam.so.0", PamServiceName(), user.c_str(), password);
}
