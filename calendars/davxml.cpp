#include "calendars/davxml.h"

#include "config/translate.h"

#include <expat.h>

#include <algorithm>
#include <memory>

namespace q::cal {

namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCalDav = "urn:ietf:params:xml:ns:caldav";
constexpr const char* kServer = "http://calendarserver.org/ns/";
constexpr const char* kApple = "http://apple.com/ns/ical/";
constexpr size_t kDepthLimit = 64;

struct Name {
    std::string ns, local;
    bool is(const char* n, const char* l) const { return ns == n && local == l; }
};

Name Split(const char* qualified) {
    std::string_view q(qualified);
    const size_t bar = q.rfind('|');
    if (bar == std::string_view::npos) return {"", std::string(q)};
    return {std::string(q.substr(0, bar)), std::string(q.substr(bar + 1))};
}

struct State {
    std::vector<Name> stack;
    std::string text;
    bool sawMultistatus = false;
    bool tooDeep = false;
    DavResponse current;      // the response being read
    DavResponse props;        // the props of the propstat being read
    std::string propstatStatus;
    std::vector<DavResponse>* out;
    XML_Parser parser = nullptr;

    bool inside(const char* ns, const char* local) const {
        for (const Name& n : stack)
            if (n.is(ns, local)) return true;
        return false;
    }
    const Name* parent() const { return stack.size() >= 2 ? &stack[stack.size() - 2] : nullptr; }
};

void Start(void* user, const XML_Char* name, const XML_Char** attributes) {
    auto* s = static_cast<State*>(user);
    if (s->stack.size() >= kDepthLimit) {
        s->tooDeep = true;
        XML_StopParser(s->parser, XML_FALSE);
        return;
    }
    s->stack.push_back(Split(name));
    s->text.clear();
    const Name& n = s->stack.back();
    if (n.is(kDav, "multistatus") && s->stack.size() == 1) s->sawMultistatus = true;
    else if (n.is(kDav, "response")) s->current = DavResponse();
    else if (n.is(kDav, "propstat")) {
        s->props = DavResponse();
        s->propstatStatus.clear();
    } else if (s->inside(kDav, "resourcetype")) {
        if (n.is(kDav, "collection")) s->props.isCollection = true;
        if (n.is(kCalDav, "calendar")) s->props.isCalendar = true;
    } else if (n.is(kCalDav, "comp") && s->inside(kCalDav, "supported-calendar-component-set")) {
        for (int i = 0; attributes[i] && attributes[i + 1]; i += 2)
            if (std::string_view(attributes[i]) == "name" && s->props.components.size() < 16)
                s->props.components.push_back(attributes[i + 1]);
    }
}

void Text(void* user, const XML_Char* data, int len) {
    auto* s = static_cast<State*>(user);
    s->text.append(data, size_t(len));
}

void Trim(std::string& t) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && space(t.back())) t.pop_back();
    size_t i = 0;
    while (i < t.size() && space(t[i])) ++i;
    t.erase(0, i);
}

void End(void* user, const XML_Char*) {
    auto* s = static_cast<State*>(user);
    if (s->stack.empty()) return;
    const Name n = s->stack.back();
    std::string text = std::move(s->text);
    s->text.clear();
    const Name* up = s->parent();
    if (n.is(kCalDav, "calendar-data")) {
        s->props.calendarData = std::move(text);  // kept as it stands: line folding matters
    } else {
        Trim(text);
        if (n.is(kDav, "href") && up) {
            if (up->is(kDav, "response")) s->current.href = text;
            else if (s->inside(kDav, "current-user-principal")) s->props.principal = text;
            else if (s->inside(kCalDav, "calendar-home-set") && s->props.home.empty()) s->props.home = text;
        } else if (n.is(kDav, "status") && up && up->is(kDav, "propstat")) {
            s->propstatStatus = text;
        } else if (n.is(kDav, "displayname")) {
            s->props.displayName = text;
        } else if (n.is(kServer, "getctag")) {
            s->props.ctag = text;
        } else if (n.is(kDav, "sync-token") && s->inside(kDav, "prop")) {
            s->props.syncToken = text;
        } else if (n.is(kDav, "getetag")) {
            s->props.etag = text;
        } else if (n.is(kApple, "calendar-color")) {
            s->props.colour = text;
        } else if (n.is(kDav, "propstat")) {
            // Only the properties the server says it has count (status 200).
            const bool ok = s->propstatStatus.empty() || s->propstatStatus.find(" 200") != std::string::npos;
            if (ok) {
                DavResponse& c = s->current;
                const DavResponse& p = s->props;
                auto take = [](std::string& to, const std::string& from) {
                    if (!from.empty()) to = from;
                };
                take(c.displayName, p.displayName);
                take(c.ctag, p.ctag);
                take(c.syncToken, p.syncToken);
                take(c.etag, p.etag);
                take(c.calendarData, p.calendarData);
                take(c.colour, p.colour);
                take(c.principal, p.principal);
                take(c.home, p.home);
                c.isCollection = c.isCollection || p.isCollection;
                c.isCalendar = c.isCalendar || p.isCalendar;
                if (!p.components.empty()) c.components = p.components;
            }
        } else if (n.is(kDav, "response")) {
            if (!s->current.href.empty() && s->out->size() < 100000) s->out->push_back(std::move(s->current));
            s->current = DavResponse();
        }
    }
    s->stack.pop_back();
}

}  // namespace

bool DavResponse::holdsEvents() const {
    return components.empty() || std::find(components.begin(), components.end(), "VEVENT") != components.end();
}

bool ParseMultistatus(std::string_view xml, std::vector<DavResponse>& out, std::string& error) {
    out.clear();
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> p(XML_ParserCreateNS(nullptr, '|'),
                                                                                     &XML_ParserFree);
    if (!p) {
        error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "Cannot read the server's answer"), {});
        return false;
    }
    State s;
    s.out = &out;
    s.parser = p.get();
    XML_SetUserData(p.get(), &s);
    XML_SetElementHandler(p.get(), Start, End);
    XML_SetCharacterDataHandler(p.get(), Text);
    // No document type can pull in outside files.
    XML_SetParamEntityParsing(p.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    if (xml.size() > size_t(INT32_MAX) ||
        XML_Parse(p.get(), xml.data(), int(xml.size()), 1) != XML_STATUS_OK || s.tooDeep) {
        error = s.tooDeep ? q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server's answer is nested too deeply"), {})
                          : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server's answer is not valid XML (line %1: %2)"), {std::to_string(XML_GetCurrentLineNumber(p.get())), XML_ErrorString(XML_GetErrorCode(p.get()))});
        out.clear();
        return false;
    }
    if (!s.sawMultistatus) {
        error = q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The server's answer is not a WebDAV multistatus"), {});
        out.clear();
        return false;
    }
    return true;
}

}  // namespace q::cal
