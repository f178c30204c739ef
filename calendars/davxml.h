// What a CalDAV server answers: a WebDAV multistatus document, read with expat
// (namespaces resolved, entity expansion bounded by expat itself).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace q::cal {

struct DavResponse {
    std::string href;
    std::string displayName, ctag, syncToken, etag, calendarData, colour;
    std::string principal, home;  // current-user-principal, calendar-home-set (hrefs)
    bool isCollection = false, isCalendar = false;
    std::vector<std::string> components;  // supported-calendar-component-set; empty: not said
    bool holdsEvents() const;
};

// False (with `error`) when the text is not well-formed XML or not a multistatus.
bool ParseMultistatus(std::string_view xml, std::vector<DavResponse>& out, std::string& error);

}  // namespace q::cal
