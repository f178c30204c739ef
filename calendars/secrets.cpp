#include "calendars/secrets.h"

#include <libsecret/secret.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "calendars/calendarlibs.h"

namespace q::cal {

namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.brontvale.Quellary3.Calendar",
        SECRET_SCHEMA_NONE,
        {{"url", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::map<std::pair<std::string, std::string>, std::string>& Memory() {
    static std::map<std::pair<std::string, std::string>, std::string> memory;
    return memory;
}

int& ServiceState() {  // -1 unknown, 0 none, 1 there
    static int state = -1;
    return state;
}

bool BusConfigured() {
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return *bus != '\0';
    // A systemd user session's bus, found without the variable.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && ::access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

}  // namespace

bool SecretServiceAvailable() {
    std::lock_guard<std::mutex> lock(Lock());
    if (ServiceState() < 0) {
        ServiceState() = 0;
        // Without a session bus libsecret would try to start one; there is nothing to find.
        if (BusConfigured()) {
            GError* error = nullptr;
            SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
            if (service && !error) {
                // A bus without the service answers only when asked for something.
                gchar* probe = secret_password_lookup_sync(Schema(), nullptr, &error, "url", "", "user", "", nullptr);
                secret_password_free(probe);
                ServiceState() = error ? 0 : 1;
            }
            FreeSecretError(error);
            UnrefSecretObject(service);
        }
    }
    return ServiceState() == 1;
}

std::optional<std::string> FindPassword(const std::string& url, const std::string& user) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        auto it = Memory().find({url, user});
        if (it != Memory().end()) return it->second;
    }
    if (!SecretServiceAvailable()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    std::optional<std::string> result;
    if (found && !error) result = std::string(found);
    secret_password_free(found);
    FreeSecretError(error);
    if (result) {
        std::lock_guard<std::mutex> lock(Lock());
        Memory()[{url, user}] = *result;
    }
    return result;
}

SecretStore KeepPassword(const std::string& url, const std::string& user, const std::string& password,
                         const std::string& label) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        Memory()[{url, user}] = password;
    }
    if (!SecretServiceAvailable()) return SecretStore::MemoryOnly;
    GError* error = nullptr;
    const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
                                                   nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    FreeSecretError(error);
    return ok ? SecretStore::Service : SecretStore::MemoryOnly;
}

void ForgetPassword(const std::string& url, const std::string& user) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        Memory().erase({url, user});
    }
    if (!SecretServiceAvailable()) return;
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    FreeSecretError(error);
}

}  // namespace q::cal
