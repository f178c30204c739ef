// The calendars' libraries, loaded at their first use (see calendarlibs.h). Each
// forwarder has its header's prototype, so the callers are written as for a linked
// library; the library's function is found once.
#define CURL_DISABLE_TYPECHECK  // curl_easy_setopt is defined here, not a macro
#include "calendars/calendarlibs.h"

#include "config/translate.h"
#include "platform/lazylib.h"

#include <curl/curl.h>
#include <libical/ical.h>
#include <libsecret/secret.h>

#include <cstdarg>

namespace {

const q::LazyLibrary& CurlLibrary() {
    static const q::LazyLibrary lib = q::OpenFirstLibrary({"libcurl.so.4", "libcurl.so"});
    return lib;
}
const q::LazyLibrary& IcalLibrary() {
    static const q::LazyLibrary lib = q::OpenFirstLibrary({"libical.so.3", "libical.so"});
    return lib;
}
void* Curl() { return CurlLibrary().handle; }
void* Ical() { return IcalLibrary().handle; }
void* Secret() {
    static void* const h = q::OpenFirstLibrary({"libsecret-1.so.0", "libsecret-1.so"}).handle;
    return h;
}

}  // namespace

namespace q::cal {

std::string NetworkLibraryProblem() {
    const q::LazyLibrary& lib = CurlLibrary();
    return lib.handle ? std::string() : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The network library libcurl cannot be loaded (%1)"), {lib.error});
}

std::string CalendarLibraryProblem() {
    const q::LazyLibrary& lib = IcalLibrary();
    return lib.handle ? std::string() : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The calendar library libical cannot be loaded (%1)"), {lib.error});
}

void FreeSecretError(void* error) {
    static const auto fn = q::LibraryFunction<void (*)(void*)>(Secret(), "g_error_free");
    if (fn && error) fn(error);
}

void UnrefSecretObject(void* object) {
    static const auto fn = q::LibraryFunction<void (*)(void*)>(Secret(), "g_object_unref");
    if (fn && object) fn(object);
}

}  // namespace q::cal

// ---- libcurl ----
QUELLARY_FORWARD(Curl, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
QUELLARY_FORWARD(Curl, const char*, curl_easy_strerror, (CURLcode code), (code), "libcurl cannot be loaded")
QUELLARY_FORWARD_VOID(Curl, curl_free, (void* p), (p))
QUELLARY_FORWARD(Curl, curl_slist*, curl_slist_append, (curl_slist * list, const char* text), (list, text), nullptr)
QUELLARY_FORWARD_VOID(Curl, curl_slist_free_all, (curl_slist * list), (list))
QUELLARY_FORWARD(Curl, CURLU*, curl_url, (void), (), nullptr)
QUELLARY_FORWARD_VOID(Curl, curl_url_cleanup, (CURLU * handle), (handle))
QUELLARY_FORWARD(Curl, CURLUcode, curl_url_get, (CURLU * handle, CURLUPart what, char** part, unsigned int flags),
                 (handle, what, part, flags), CURLUE_OUT_OF_MEMORY)
QUELLARY_FORWARD(Curl, CURLUcode, curl_url_set, (CURLU * handle, CURLUPart what, const char* part, unsigned int flags),
                 (handle, what, part, flags), CURLUE_OUT_OF_MEMORY)
QUELLARY_FORWARD(Curl, CURL*, curl_easy_init, (void), (), nullptr)
QUELLARY_FORWARD(Curl, CURLcode, curl_easy_perform, (CURL * curl), (curl), CURLE_FAILED_INIT)
QUELLARY_FORWARD_VOID(Curl, curl_easy_cleanup, (CURL * curl), (curl))

// libcurl's own prototypes end in an enum before the "...", as its definitions do
// (int-sized, so nothing is promoted).
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The option's number tells the type of its one argument, as libcurl reads it.
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    using Fn = CURLcode (*)(CURL*, CURLoption, ...);
    static const Fn fn = q::LibraryFunction<Fn>(Curl(), "curl_easy_setopt");
    if (!fn) return CURLE_FAILED_INIT;
    va_list va;
    va_start(va, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = fn(curl, option, va_arg(va, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = fn(curl, option, va_arg(va, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        using Callback = void (*)();
        result = fn(curl, option, va_arg(va, Callback));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = fn(curl, option, va_arg(va, curl_off_t));
    } else {
        result = fn(curl, option, va_arg(va, void*));
    }
    va_end(va);
    return result;
}

// Every CURLINFO takes a pointer to where the answer goes.
extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    using Fn = CURLcode (*)(CURL*, CURLINFO, ...);
    static const Fn fn = q::LibraryFunction<Fn>(Curl(), "curl_easy_getinfo");
    if (!fn) return CURLE_FAILED_INIT;
    va_list va;
    va_start(va, info);
    void* where = va_arg(va, void*);
    va_end(va);
    return fn(curl, info, where);
}

// ---- libical ----
using icaltime = struct icaltimetype;
QUELLARY_FORWARD_VOID(Ical, icalcomponent_add_component, (icalcomponent * parent, icalcomponent* child), (parent, child))
QUELLARY_FORWARD_VOID(Ical, icalcomponent_add_property, (icalcomponent * component, icalproperty* property),
                      (component, property))
QUELLARY_FORWARD(Ical, char*, icalcomponent_as_ical_string_r, (icalcomponent * component), (component), nullptr)
QUELLARY_FORWARD_VOID(Ical, icalcomponent_free, (icalcomponent * component), (component))
QUELLARY_FORWARD(Ical, icalcomponent*, icalcomponent_get_first_component,
                 (icalcomponent * component, icalcomponent_kind kind), (component, kind), nullptr)
QUELLARY_FORWARD(Ical, icalcomponent*, icalcomponent_get_next_component,
                 (icalcomponent * component, icalcomponent_kind kind), (component, kind), nullptr)
QUELLARY_FORWARD(Ical, icalproperty*, icalcomponent_get_first_property,
                 (icalcomponent * component, icalproperty_kind kind), (component, kind), nullptr)
QUELLARY_FORWARD(Ical, icalproperty*, icalcomponent_get_next_property,
                 (icalcomponent * component, icalproperty_kind kind), (component, kind), nullptr)
QUELLARY_FORWARD(Ical, icalcomponent*, icalcomponent_get_parent, (icalcomponent * component), (component), nullptr)
QUELLARY_FORWARD(Ical, enum icalproperty_status, icalcomponent_get_status, (icalcomponent * comp), (comp),
                 ICAL_STATUS_NONE)
QUELLARY_FORWARD(Ical, const char*, icalcomponent_get_summary, (icalcomponent * comp), (comp), nullptr)
QUELLARY_FORWARD(Ical, icaltimezone*, icalcomponent_get_timezone, (icalcomponent * comp, const char* tzid),
                 (comp, tzid), nullptr)
QUELLARY_FORWARD(Ical, const char*, icalcomponent_get_uid, (icalcomponent * comp), (comp), nullptr)
QUELLARY_FORWARD(Ical, icalcomponent_kind, icalcomponent_isa, (const icalcomponent* component), (component),
                 ICAL_NO_COMPONENT)
QUELLARY_FORWARD(Ical, icalcomponent*, icalcomponent_new_vcalendar, (void), (), nullptr)
QUELLARY_FORWARD_VOID(Ical, icalcomponent_remove_component, (icalcomponent * parent, icalcomponent* child),
                      (parent, child))
QUELLARY_FORWARD(Ical, int, icaldurationtype_as_int, (struct icaldurationtype duration), (duration), 0)
QUELLARY_FORWARD_VOID(Ical, icalerror_clear_errno, (void), ())
QUELLARY_FORWARD_VOID(Ical, icalerror_set_errors_are_fatal, (int fatal), (fatal))
QUELLARY_FORWARD(Ical, icalparameter_related, icalparameter_get_related, (const icalparameter* value), (value),
                 ICAL_RELATED_NONE)
QUELLARY_FORWARD(Ical, const char*, icalparameter_get_tzid, (const icalparameter* value), (value), nullptr)
QUELLARY_FORWARD(Ical, icalcomponent*, icalparser_parse_string, (const char* str), (str), nullptr)
QUELLARY_FORWARD(Ical, const char*, icalproperty_get_description, (const icalproperty* prop), (prop), nullptr)
QUELLARY_FORWARD(Ical, icaltime, icalproperty_get_dtend, (const icalproperty* prop), (prop), icaltime {})
QUELLARY_FORWARD(Ical, icaltime, icalproperty_get_dtstart, (const icalproperty* prop), (prop), icaltime {})
QUELLARY_FORWARD(Ical, struct icaldurationtype, icalproperty_get_duration, (const icalproperty* prop), (prop),
                 icaldurationtype {})
QUELLARY_FORWARD(Ical, icaltime, icalproperty_get_exdate, (const icalproperty* prop), (prop), icaltime {})
QUELLARY_FORWARD(Ical, icalparameter*, icalproperty_get_first_parameter, (icalproperty * prop, icalparameter_kind kind),
                 (prop, kind), nullptr)
QUELLARY_FORWARD(Ical, struct icaldatetimeperiodtype, icalproperty_get_rdate, (const icalproperty* prop), (prop),
                 icaldatetimeperiodtype {})
QUELLARY_FORWARD(Ical, icaltime, icalproperty_get_recurrenceid, (const icalproperty* prop), (prop), icaltime {})
QUELLARY_FORWARD(Ical, struct icalrecurrencetype, icalproperty_get_rrule, (const icalproperty* prop), (prop),
                 icalrecurrencetype {})
QUELLARY_FORWARD(Ical, struct icaltriggertype, icalproperty_get_trigger, (const icalproperty* prop), (prop),
                 icaltriggertype {})
QUELLARY_FORWARD(Ical, const char*, icalproperty_get_tzid, (const icalproperty* prop), (prop), nullptr)
QUELLARY_FORWARD(Ical, const char*, icalproperty_get_value_as_string, (const icalproperty* prop), (prop), nullptr)
QUELLARY_FORWARD(Ical, icalproperty*, icalproperty_new_prodid, (const char* v), (v), nullptr)
QUELLARY_FORWARD(Ical, icalproperty*, icalproperty_new_version, (const char* v), (v), nullptr)
QUELLARY_FORWARD_VOID(Ical, icalrecur_iterator_free, (icalrecur_iterator * it), (it))
QUELLARY_FORWARD(Ical, icalrecur_iterator*, icalrecur_iterator_new, (struct icalrecurrencetype rule, icaltime start),
                 (rule, start), nullptr)
QUELLARY_FORWARD(Ical, icaltime, icalrecur_iterator_next, (icalrecur_iterator * it), (it), icaltime {})
QUELLARY_FORWARD(Ical, int, icalrecur_iterator_set_start, (icalrecur_iterator * it, icaltime start), (it, start), 0)
QUELLARY_FORWARD(Ical, time_t, icaltime_as_timet_with_zone, (const icaltime tt, const icaltimezone* zone), (tt, zone),
                 0)
QUELLARY_FORWARD(Ical, icaltime, icaltime_from_timet_with_zone, (const time_t tm, const int is_date,
                                                                 const icaltimezone* zone),
                 (tm, is_date, zone), icaltime {})
QUELLARY_FORWARD(Ical, int, icaltime_is_null_time, (const icaltime t), (t), 1)
QUELLARY_FORWARD(Ical, int, icaltime_is_utc, (const icaltime t), (t), 0)
QUELLARY_FORWARD(Ical, int, icaltime_is_valid_time, (const icaltime t), (t), 0)
QUELLARY_FORWARD(Ical, icaltime, icaltime_null_date, (void), (), icaltime {})
QUELLARY_FORWARD(Ical, icaltime, icaltime_null_time, (void), (), icaltime {})
QUELLARY_FORWARD(Ical, icaltimezone*, icaltimezone_get_builtin_timezone, (const char* location), (location), nullptr)
QUELLARY_FORWARD(Ical, icaltimezone*, icaltimezone_get_builtin_timezone_from_tzid, (const char* tzid), (tzid), nullptr)
QUELLARY_FORWARD(Ical, icaltimezone*, icaltimezone_get_utc_timezone, (void), (), nullptr)

// ---- libsecret ----
QUELLARY_FORWARD(Secret, SecretService*, secret_service_get_sync,
                 (SecretServiceFlags flags, GCancellable* cancellable, GError** error), (flags, cancellable, error),
                 nullptr)
QUELLARY_FORWARD_VOID(Secret, secret_password_free, (gchar * password), (password))

namespace {

// The attribute list of the variadic calls, as libsecret builds it itself.
GHashTable* Attributes(const SecretSchema* schema, va_list va) {
    using Fn = GHashTable* (*)(const SecretSchema*, va_list);
    static const Fn fn = q::LibraryFunction<Fn>(Secret(), "secret_attributes_buildv");
    return fn ? fn(schema, va) : nullptr;
}

void Unref(GHashTable* table) {
    static const auto fn = q::LibraryFunction<void (*)(GHashTable*)>(Secret(), "g_hash_table_unref");
    if (fn && table) fn(table);
}

}  // namespace

extern "C" gchar* secret_password_lookup_sync(const SecretSchema* schema, GCancellable* cancellable, GError** error,
                                              ...) {
    using Fn = gchar* (*)(const SecretSchema*, GHashTable*, GCancellable*, GError**);
    static const Fn fn = q::LibraryFunction<Fn>(Secret(), "secret_password_lookupv_sync");
    if (!fn) return nullptr;
    va_list va;
    va_start(va, error);
    GHashTable* attributes = Attributes(schema, va);
    va_end(va);
    if (!attributes) return nullptr;
    gchar* found = fn(schema, attributes, cancellable, error);
    Unref(attributes);
    return found;
}

extern "C" gboolean secret_password_store_sync(const SecretSchema* schema, const gchar* collection, const gchar* label,
                                               const gchar* password, GCancellable* cancellable, GError** error, ...) {
    using Fn = gboolean (*)(const SecretSchema*, GHashTable*, const gchar*, const gchar*, const gchar*, GCancellable*,
                            GError**);
    static const Fn fn = q::LibraryFunction<Fn>(Secret(), "secret_password_storev_sync");
    if (!fn) return FALSE;
    va_list va;
    va_start(va, error);
    GHashTable* attributes = Attributes(schema, va);
    va_end(va);
    if (!attributes) return FALSE;
    const gboolean ok = fn(schema, attributes, collection, label, password, cancellable, error);
    Unref(attributes);
    return ok;
}

extern "C" gboolean secret_password_clear_sync(const SecretSchema* schema, GCancellable* cancellable, GError** error,
                                               ...) {
    using Fn = gboolean (*)(const SecretSchema*, GHashTable*, GCancellable*, GError**);
    static const Fn fn = q::LibraryFunction<Fn>(Secret(), "secret_password_clearv_sync");
    if (!fn) return FALSE;
    va_list va;
    va_start(va, error);
    GHashTable* attributes = Attributes(schema, va);
    va_end(va);
    if (!attributes) return FALSE;
    const gboolean ok = fn(schema, attributes, cancellable, error);
    Unref(attributes);
    return ok;
}
