// Calendar passwords: in the desktop's Secret Service (libsecret) where one runs,
// else in this process's memory only, asked again at the next start.
#pragma once
#include <optional>
#include <string>

namespace q::cal {

enum class SecretStore { Service, MemoryOnly };

// Looks the password up: memory first, then the Secret Service.
std::optional<std::string> FindPassword(const std::string& url, const std::string& user);
// Keeps it for this run, and in the Secret Service when there is one.
SecretStore KeepPassword(const std::string& url, const std::string& user, const std::string& password,
                         const std::string& label);
void ForgetPassword(const std::string& url, const std::string& user);
// Whether a Secret Service answers on the session bus (asked once per run).
bool SecretServiceAvailable();

}  // namespace q::cal
