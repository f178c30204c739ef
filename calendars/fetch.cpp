#include "calendars/fetch.h"

#include "config/translate.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "calendars/calendarlibs.h"
#include "calendars/davxml.h"
#include "calendars/events.h"
#include "platform/files.h"

namespace q::cal {

namespace {

constexpr const char* kXml = "Content-Type: application/xml; charset=utf-8";

const char* kPrincipalQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
    "<d:current-user-principal/><c:calendar-home-set/><d:resourcetype/></d:prop></d:propfind>";

const char* kHomeQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:cs=\"http://calendarserver.org/ns/\" "
    "xmlns:a=\"http://apple.com/ns/ical/\"><d:prop><d:resourcetype/><d:displayname/><a:calendar-color/>"
    "<c:supported-calendar-component-set/><cs:getctag/><d:sync-token/></d:prop></d:propfind>";

const char* kTagQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\"><d:prop>"
    "<cs:getctag/><d:sync-token/><d:displayname/></d:prop></d:propfind>";

const char* kEventsQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/>"
    "<c:calendar-data/></d:prop><c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VEVENT\"/>"
    "</c:comp-filter></c:filter></c:calendar-query>";

std::string StatusWords(long status, bool withPassword) {
    if (status == 401) return withPassword ? q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server refused the password"), {})
                                        : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server asks for a user name and password"), {});
    if (status == 403) return q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server does not allow access to this calendar"), {});
    if (status == 404 || status == 410) return q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "There is no calendar at this address"), {});
    if (status >= 500) return q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server had an error (%1)"), {std::to_string(status)});
    return q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server answered %1"), {std::to_string(status)});
}

struct Dav {
    std::string user, password;
    HttpLimits limits;
    std::string error;
    bool refused = false;

    // A PROPFIND or REPORT that must answer 207 with a multistatus.
    bool ask(const std::string& method, const std::string& url, int depth, const char* body,
             std::vector<DavResponse>& out, std::string* finalUrl = nullptr, size_t* bytes = nullptr) {
        HttpRequest rq;
        rq.method = method;
        rq.url = url;
        rq.headers.push_back(kXml);
        rq.headers.push_back("Depth: " + std::to_string(depth));
        rq.body = body;
        rq.user = user;
        rq.password = password;
        HttpResponse r = Perform(rq, limits);
        if (bytes) *bytes = r.bytes;
        if (finalUrl) *finalUrl = r.url;
        if (r.status == 0) {
            error = r.error;
            return false;
        }
        if (r.status != 207) {
            refused = r.status == 401 && !user.empty();
            error = StatusWords(r.status, !user.empty());
            return false;
        }
        return ParseMultistatus(r.body, out, error);
    }
};

uint32_t ParseColour(const std::string& text, bool& ok) {
    ok = text.size() >= 7 && text[0] == '#';
    if (!ok) return 0;
    // `end` points into the digits, so they must outlive the check.
    const std::string digits = text.substr(1, 6);
    char* end = nullptr;
    const unsigned long v = std::strtoul(digits.c_str(), &end, 16);
    ok = end && *end == '\0';
    return uint32_t(v) & 0xFFFFFF;
}

std::string LastPathPart(const std::string& url) {
    std::string s = url;
    while (!s.empty() && s.back() == '/') s.pop_back();
    const size_t slash = s.rfind('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

bool LooksLikeCalendar(const std::string& body) {
    size_t i = 0;
    while (i < body.size() && (body[i] == ' ' || body[i] == '\r' || body[i] == '\n' || body[i] == '\t' ||
                               static_cast<unsigned char>(body[i]) == 0xEF || static_cast<unsigned char>(body[i]) == 0xBB ||
                               static_cast<unsigned char>(body[i]) == 0xBF))
        ++i;
    return body.compare(i, 15, "BEGIN:VCALENDAR") == 0;
}

std::string StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(int64_t(st.st_size)) + ":" + std::to_string(int64_t(st.st_mtim.tv_sec)) + "." +
           std::to_string(int64_t(st.st_mtim.tv_nsec));
}

// Checks the data, stores it, and says how many events it holds; false with `error`.
bool Store(const Subscription& s, const std::string& ics, FetchOutcome& o) {
    std::string why;
    auto parsed = CalendarEvents::Parse(ics, why);
    if (!parsed) {
        o.error = why;
        return false;
    }
    if (!SaveCachedCalendar(s.id, ics)) {
        o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "Cannot write the calendar's copy to the cache folder"), {});
        return false;
    }
    o.events = int(parsed->eventCount());
    o.changed = true;
    return true;
}

}  // namespace

std::string NormaliseAddress(const std::string& address) {
    std::string a = address;
    while (!a.empty() && (a.back() == ' ' || a.back() == '\n' || a.back() == '\r')) a.pop_back();
    while (!a.empty() && a.front() == ' ') a.erase(0, 1);
    if (a.rfind("webcal://", 0) == 0 || a.rfind("webcals://", 0) == 0) a = "https://" + a.substr(a.find("://") + 3);
    if (a.rfind("file://", 0) == 0) return a.substr(7);
    if (a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0) return StripUserInfo(a);
    return a;
}

bool NeedsPlainHttpConsent(const Subscription& s) {
    if (s.user.empty() || s.plainHttpAllowed) return false;
    UrlParts p;
    return SplitUrl(s.url, p) && p.scheme == "http" && !IsLoopbackHost(p.host);
}

Discovery Discover(const std::string& address, const std::string& user, const std::string& password,
                   const HttpLimits& limits) {
    Discovery d;
    const std::string url = NormaliseAddress(address);
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
        d.error = NetworkLibraryProblem();
        if (!d.error.empty()) return d;
    }
    UrlParts parts;
    if (!SplitUrl(url, parts)) {
        if (q::FolderExists(url)) d.kind = Kind::LocalFolder;
        else if (q::FileExists(url)) d.kind = Kind::LocalFile;
        else {
            d.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "There is no file or folder %1"), {url});
            return d;
        }
        d.calendars.push_back({url, q::BaseName(url), 0, false});
        return d;
    }
    if (address.rfind("webcal", 0) == 0 || q::EqualsNoCase(q::ExtensionOf(parts.path), "ics")) {
        d.kind = Kind::WebIcs;
        d.calendars.push_back({url, LastPathPart(url), 0, false});
        return d;
    }
    Dav dav {user, password, limits, {}, false};
    std::vector<DavResponse> rs;
    // The principal: through /.well-known/caldav, else asked of the address itself.
    std::string principal, home, where;
    const std::string starts[] = {ResolveUrl(url, "/.well-known/caldav"), url};
    for (const std::string& start : starts) {
        if (!dav.ask("PROPFIND", start, 0, kPrincipalQuery, rs, &where)) {
            if (dav.refused) break;
            continue;
        }
        for (const DavResponse& r : rs) {
            if (!r.principal.empty() && principal.empty()) principal = ResolveUrl(where, r.principal);
            if (!r.home.empty() && home.empty()) home = ResolveUrl(where, r.home);
            if (r.isCalendar && home.empty()) {
                // The address is a calendar collection itself.
                d.calendars.push_back({ResolveUrl(where, r.href), LastPathPart(r.href), 0, false});
            }
        }
        if (!principal.empty() || !home.empty() || !d.calendars.empty()) break;
    }
    if (dav.refused) {
        d.error = dav.error;
        d.passwordRefused = true;
        return d;
    }
    if (!d.calendars.empty() && home.empty() && principal.empty()) {
        // Ask the collection for its name and colour.
        home = d.calendars.front().url;
        d.calendars.clear();
    }
    if (home.empty() && !principal.empty()) {
        if (dav.ask("PROPFIND", principal, 0, kPrincipalQuery, rs, &where))
            for (const DavResponse& r : rs)
                if (!r.home.empty()) home = ResolveUrl(where, r.home);
    }
    if (home.empty()) {
        // Not a CalDAV server: perhaps an iCalendar address after all.
        HttpRequest rq;
        rq.url = url;
        rq.user = user;
        rq.password = password;
        HttpResponse r = Perform(rq, limits);
        if (r.status == 200 && LooksLikeCalendar(r.body)) {
            d.kind = Kind::WebIcs;
            d.calendars.push_back({r.url, LastPathPart(r.url), 0, false});
            return d;
        }
        d.error = !dav.error.empty() ? dav.error : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "No calendars were found at this address"), {});
        if (r.status == 401 && !user.empty()) d.passwordRefused = true;
        return d;
    }
    if (!dav.ask("PROPFIND", home, 1, kHomeQuery, rs, &where)) {
        d.error = dav.error;
        d.passwordRefused = dav.refused;
        return d;
    }
    for (const DavResponse& r : rs) {
        if (!r.isCalendar || !r.holdsEvents()) continue;
        FoundCalendar f;
        f.url = ResolveUrl(where, r.href);
        f.name = r.displayName.empty() ? LastPathPart(r.href) : r.displayName;
        f.colour = ParseColour(r.colour, f.hasColour);
        d.calendars.push_back(std::move(f));
    }
    if (d.calendars.empty()) d.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server has no event calendars for this user"), {});
    // An address that names one of the calendars means that one.
    auto slashed = [](std::string u) { return u.empty() || u.back() == '/' ? u : u + "/"; };
    for (const FoundCalendar& f : d.calendars)
        if (slashed(f.url) == slashed(url) && slashed(url) != slashed(home)) {
            const FoundCalendar only = f;
            d.calendars = {only};
            break;
        }
    return d;
}

FetchOutcome FetchSubscription(const Subscription& s, const std::string& password, const HttpLimits& limits) {
    FetchOutcome o;
    FetchState state = LoadFetchState(s.id);
    state.lastAttempt = std::time(nullptr);
    const bool haveCopy = q::FileExists(CachedCalendarPath(s.id));
    auto finish = [&](bool ok) {
        o.ok = ok;
        if (ok) {
            state.lastSuccess = state.lastAttempt;
            state.lastError.clear();
            state.passwordRefused = false;
        } else {
            state.lastError = o.error;
            state.passwordRefused = o.passwordRefused;
        }
        SaveFetchState(s.id, state);
        return o;
    };
    if (NeedsPlainHttpConsent(s)) {
        o.needsPlainHttpConsent = true;
        o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The password would be sent unencrypted (http://); it was not sent"), {});
        return finish(false);
    }
    switch (s.kind) {
    case Kind::LocalFile: {
        const std::string stamp = StampOf(s.url);
        if (stamp.empty()) {
            o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The file %1 cannot be found"), {s.url});
            return finish(false);
        }
        if (stamp == state.stamp && haveCopy) return finish(true);
        auto bytes = q::ReadFileBytes(s.url, kMaxCalendarBytes);
        if (!bytes) {
            o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The file %1 cannot be read or is larger than 20 MiB"), {s.url});
            return finish(false);
        }
        o.calendarBytes = bytes->size();
        if (!Store(s, std::string(bytes->begin(), bytes->end()), o)) return finish(false);
        state.stamp = stamp;
        return finish(true);
    }
    case Kind::LocalFolder: {
        if (!q::FolderExists(s.url)) {
            o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The folder %1 cannot be found"), {s.url});
            return finish(false);
        }
        std::vector<std::string> names = q::ListFilesNoCase(s.url, "*.ics");
        std::sort(names.begin(), names.end());
        std::string stamp;
        for (const std::string& n : names) stamp += n + "=" + StampOf(q::JoinPath(s.url, n)) + ";";
        if (stamp == state.stamp && haveCopy) return finish(true);
        std::vector<std::string> items;
        size_t total = 0;
        for (const std::string& n : names) {
            auto bytes = q::ReadFileBytes(q::JoinPath(s.url, n), kMaxCalendarBytes);
            if (!bytes) continue;
            total += bytes->size();
            if (total > kMaxCalendarBytes) {
                o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The folder's calendars are larger than 20 MiB together"), {});
                return finish(false);
            }
            items.emplace_back(bytes->begin(), bytes->end());
        }
        o.calendarBytes = total;
        int skipped = 0;
        if (!Store(s, MergeCalendars(items, skipped), o)) return finish(false);
        state.stamp = stamp;
        return finish(true);
    }
    case Kind::WebIcs: {
        HttpRequest rq;
        rq.url = s.url;
        rq.user = s.user;
        rq.password = password;
        if (haveCopy && !state.etag.empty()) rq.headers.push_back("If-None-Match: " + state.etag);
        HttpResponse r = Perform(rq, HttpLimits {limits.connectSeconds, limits.totalSeconds,
                                                 std::min(limits.maxBytes, kMaxCalendarBytes), limits.maxRedirects});
        if (r.status == 0) {
            o.error = r.error;
            return finish(false);
        }
        if (r.status == 304 && haveCopy) return finish(true);
        if (r.status != 200) {
            o.passwordRefused = r.status == 401 && !s.user.empty();
            o.error = StatusWords(r.status, !s.user.empty());
            return finish(false);
        }
        o.calendarBytes = r.bytes;
        if (!LooksLikeCalendar(r.body)) {
            o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The address does not hold calendar data"), {});
            return finish(false);
        }
        if (!Store(s, r.body, o)) return finish(false);
        auto etag = r.headers.find("etag");
        state.etag = etag == r.headers.end() ? std::string() : etag->second;
        return finish(true);
    }
    case Kind::CalDav: {
        Dav dav {s.user, password, HttpLimits {limits.connectSeconds, limits.totalSeconds,
                                               std::min(limits.maxBytes, kMaxCalendarBytes), limits.maxRedirects},
                 {}, false};
        std::vector<DavResponse> rs;
        std::string where;
        if (!dav.ask("PROPFIND", s.url, 0, kTagQuery, rs, &where)) {
            o.error = dav.error;
            o.passwordRefused = dav.refused;
            return finish(false);
        }
        std::string ctag, token;
        for (const DavResponse& r : rs) {
            if (!r.ctag.empty()) ctag = r.ctag;
            if (!r.syncToken.empty()) token = r.syncToken;
        }
        const bool same = haveCopy && ((!ctag.empty() && ctag == state.ctag) ||
                                       (ctag.empty() && !token.empty() && token == state.syncToken));
        if (same) return finish(true);
        size_t bytes = 0;
        if (!dav.ask("REPORT", s.url, 1, kEventsQuery, rs, &where, &bytes)) {
            o.error = dav.error;
            o.passwordRefused = dav.refused;
            return finish(false);
        }
        std::vector<std::string> items;
        for (DavResponse& r : rs)
            if (!r.calendarData.empty()) items.push_back(std::move(r.calendarData));
        o.calendarBytes = bytes;
        int skipped = 0;
        const std::string merged = MergeCalendars(items, skipped);
        if (!items.empty() && skipped == int(items.size())) {
            o.error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The calendar data is not valid"), {});
            return finish(false);
        }
        if (!Store(s, merged, o)) return finish(false);
        state.ctag = ctag;
        state.syncToken = token;
        return finish(true);
    }
    }
    return finish(false);
}

}  // namespace q::cal
