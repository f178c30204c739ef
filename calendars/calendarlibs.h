// libcurl, libical and libsecret (with the GLib libraries it brings) are loaded
// when a subscription is first fetched, parsed or its password looked up, not at
// every start: a user without subscriptions never loads them. Each function the
// calendars use resolves at its first call (calendarlibs.cpp); without its library
// it fails the way the library documents failure.
#pragma once
#include <string>

namespace q::cal {

// Empty when the library can be used, else what to tell the user.
std::string NetworkLibraryProblem();   // libcurl
std::string CalendarLibraryProblem();  // libical

// GLib's frees, found through libsecret (no-ops without it).
void FreeSecretError(void* error);  // a GError*
void UnrefSecretObject(void* object);

}  // namespace q::cal
