// Fetching a subscription into the cache, and finding the calendars of a CalDAV
// server. Blocking: run from a worker thread (or a command-line tool).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calendars/http.h"
#include "calendars/subscriptions.h"

namespace q::cal {

// The largest calendar a subscription may hold (also the size limit of an answer).
inline constexpr size_t kMaxCalendarBytes = size_t(20) << 20;

struct FoundCalendar {
    std::string url, name;
    uint32_t colour = 0;
    bool hasColour = false;
};

struct Discovery {
    Kind kind = Kind::CalDav;
    std::vector<FoundCalendar> calendars;  // CalDAV: the event calendars; an .ics address: itself
    std::string error;                     // in words; empty on success
    bool passwordRefused = false;
};

// What an address the user typed stands for: a local file or folder, an
// iCalendar address (webcal:// becomes https://) or a CalDAV server, whose
// calendars are found through /.well-known/caldav, the current user's principal
// and the calendar home.
Discovery Discover(const std::string& address, const std::string& user, const std::string& password,
                   const HttpLimits& limits = {});

struct FetchOutcome {
    bool ok = false;
    bool changed = false;          // new calendar data was stored
    size_t calendarBytes = 0;      // calendar data received
    std::string error;             // in words
    bool passwordRefused = false;
    bool needsPlainHttpConsent = false;
    int events = 0;                // in the stored copy
};

// Brings the subscription's cache up to date. An unchanged calendar (same ETag,
// getctag, sync token or file stamp) is not fetched again; a failure keeps the
// last good copy and records the error and the attempt.
FetchOutcome FetchSubscription(const Subscription& s, const std::string& password, const HttpLimits& limits = {});

// Whether sending a password to this subscription needs the user's consent first
// (http:// to another machine).
bool NeedsPlainHttpConsent(const Subscription& s);

// The address as stored: webcal:// as https://, no user information.
std::string NormaliseAddress(const std::string& address);

}  // namespace q::cal
