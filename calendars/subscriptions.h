// The list of calendar subscriptions (Calendars.ini beside the settings) and what
// the cache keeps of each ($XDG_CACHE_HOME/Brontvale/Quellary 3/Calendars/<id>/).
// Neither ever holds a password.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q::cal {

enum class Kind { CalDav, WebIcs, LocalFile, LocalFolder };

const char* KindName(Kind k);  // "caldav", "ics", "file", "folder"
std::optional<Kind> KindOfName(std::string_view name);
const char* KindTitle(Kind k);  // "CalDAV", "iCalendar address", "File", "Folder"

struct Subscription {
    std::string id;       // the cache folder's name, unique in the list
    Kind kind = Kind::WebIcs;
    std::string url;      // the collection or .ics address (webcal:// stored as https://), or a path
    std::string user;     // empty: no password
    std::string name;     // shown with its events
    uint32_t colour = 0x3A6EA5;
    bool plainHttpAllowed = false;  // the user agreed to send the password unencrypted
};

// Calendars.ini in the folder of the configuration file.
std::string SubscriptionsFilePath();
std::vector<Subscription> LoadSubscriptions(const std::string& path);
bool SaveSubscriptions(const std::string& path, const std::vector<Subscription>& list);
// A fresh id for a new subscription.
std::string NewSubscriptionId(const std::vector<Subscription>& list);
// A colour of its own for the n-th subscription.
uint32_t DefaultColour(size_t n);

// What the last fetches left, kept in the cache folder's "state" file.
struct FetchState {
    std::string etag;        // of the .ics address
    std::string ctag;        // the collection's getctag
    std::string syncToken;   // the collection's sync-token
    std::string stamp;       // local files: size and modification time
    std::time_t lastSuccess = 0;
    std::time_t lastAttempt = 0;
    std::string lastError;   // in words; empty after a success
    bool passwordRefused = false;  // no timed retries until the password is given again
};

std::string CacheFolderOf(const std::string& id);
std::string CachedCalendarPath(const std::string& id);
FetchState LoadFetchState(const std::string& id);
bool SaveFetchState(const std::string& id, const FetchState& state);
bool SaveCachedCalendar(const std::string& id, std::string_view ics);
std::optional<std::string> LoadCachedCalendar(const std::string& id);
void RemoveCache(const std::string& id);

// "2026-12-25 14:30" in local time, or "never".
std::string WhenText(std::time_t t);

}  // namespace q::cal
