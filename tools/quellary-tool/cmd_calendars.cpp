// quellary-tool calendars: the calendar subscriptions from a shell. Passwords come
// from standard input or the Secret Service, never from the command line.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "calendars/fetch.h"
#include "calendars/model.h"
#include "calendars/secrets.h"
#include "calendars/subscriptions.h"
#include "platform/numbers.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/when.h"

namespace {

using namespace q::cal;

void Usage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool calendars list\n"
                 "       quellary-tool calendars add ADDRESS [--user USER] [--calendar NAME] [--name LABEL]\n"
                 "                                  [--allow-plain-http]\n"
                 "       quellary-tool calendars remove N\n"
                 "       quellary-tool calendars refresh [N]\n"
                 "       quellary-tool calendars show [--at \"YYYY-MM-DD[ HH:MM:SS]\"] [--days N]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "ADDRESS is a CalDAV server or calendar (its calendars are found from the base\n"
                                "address), an https:// or webcal:// iCalendar address, or a local .ics file or\n"
                                "folder of .ics files. With --user the password is read from standard input\n"
                                "(one line) and kept in the Secret Service; without one it is asked again at\n"
                                "each run. --allow-plain-http agrees to send it unencrypted over http://.\n"
                                "show prints the events of the day (or N days) from the cached copies."));
}

// One line from standard input, without echo on a terminal.
bool ReadPassword(const std::string& prompt, std::string& out) {
    const bool tty = ::isatty(STDIN_FILENO);
    termios old {};
    if (tty) {
        std::fprintf(stderr, "%s", prompt.c_str());
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const bool ok = bool(std::getline(std::cin, out));
    if (tty) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return ok;
}

std::string PasswordOf(const Subscription& s) {
    if (s.user.empty()) return {};
    if (auto p = FindPassword(s.url, s.user)) return *p;
    std::string p;
    if (!ReadPassword("Password for " + s.user + " (" + s.name + "): ", p)) return {};
    KeepPassword(s.url, s.user, p, "Quellary calendar " + s.name);
    return p;
}

std::string Hex(uint32_t c) {
    char b[8];
    std::snprintf(b, sizeof b, "#%06X", unsigned(c & 0xFFFFFF));
    return b;
}

int List() {
    const auto list = LoadSubscriptions(SubscriptionsFilePath());
    if (list.empty()) tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "No calendar subscriptions."));
    int n = 0;
    for (const Subscription& s : list) {
        const FetchState st = LoadFetchState(s.id);
        std::printf("%d  %s  %s  %s  %s%s\n", ++n, s.name.c_str(), KindTitle(s.kind), Hex(s.colour).c_str(), s.url.c_str(),
                    s.user.empty() ? "" : ("  user " + s.user).c_str());
        std::fputs("   ", stdout);
        if (st.lastError.empty())
            tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "last fetched: %1"), WhenText(st.lastSuccess));
        else
            tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "last fetched: %1   last error: %2"), WhenText(st.lastSuccess), st.lastError);
    }
    return 0;
}

int Refresh(int only) {
    auto list = LoadSubscriptions(SubscriptionsFilePath());
    int failed = 0, n = 0;
    for (const Subscription& s : list) {
        ++n;
        if (only && n != only) continue;
        const std::string password = PasswordOf(s);
        FetchOutcome o = FetchSubscription(s, password);
        if (!o.ok) {
            ++failed;
            const FetchState st = LoadFetchState(s.id);
            tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "%1  %2: %3 (last fetched: %4)"), n, s.name, o.error, WhenText(st.lastSuccess));
        } else if (o.changed) {
            tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "%1  %2: fetched, %3 events (%4 bytes)"), n, s.name, o.events, o.calendarBytes);
        } else {
            tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "%1  %2: unchanged"), n, s.name);
        }
    }
    if (only && only > n) {
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "there is no subscription %1"), only);
        return 2;
    }
    return failed ? 1 : 0;
}

int Add(int argc, char** argv) {
    std::string address, user, calendar, label;
    bool plain = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) user = argv[++i];
        else if (a == "--calendar" && i + 1 < argc) calendar = argv[++i];
        else if (a == "--name" && i + 1 < argc) label = argv[++i];
        else if (a == "--allow-plain-http") plain = true;
        else if (a == "--password" || a.rfind("--password=", 0) == 0) {
            tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "the password is read from standard input, not the command line"));
            return 2;
        } else if (address.empty() && a.rfind("--", 0) != 0) address = a;
        else {
            tool::Say(stderr, "calendars add", 1, QT_TRANSLATE_NOOP("Tool", "unknown argument '%1'"), a);
            return 2;
        }
    }
    if (address.empty()) {
        Usage(stderr);
        return 2;
    }
    std::string urlUser, urlPassword;
    StripUserInfo(address, &urlUser, &urlPassword);
    if (!urlPassword.empty()) {
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "the address holds a password; give it on standard input instead"));
        return 2;
    }
    if (user.empty()) user = urlUser;
    const std::string normal = NormaliseAddress(address);
    Subscription probe;
    probe.url = normal;
    probe.user = user;
    probe.plainHttpAllowed = plain;
    if (NeedsPlainHttpConsent(probe)) {
        tool::Say(stderr, "calendars", 1,
                  QT_TRANSLATE_NOOP("Tool", "%1 is not encrypted; the password would be readable on the way.\n"
                                            "Add --allow-plain-http to send it anyway."),
                  normal);
        return 2;
    }
    std::string password;
    if (!user.empty() && !ReadPassword("Password for " + user + ": ", password)) {
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "no password on standard input"));
        return 2;
    }
    Discovery d = Discover(address, user, password);
    if (!d.error.empty()) {
        tool::Say(stderr, "calendars", 1, "%1", d.error);
        return 1;
    }
    auto list = LoadSubscriptions(SubscriptionsFilePath());
    int added = 0;
    bool memoryOnly = false;
    for (const FoundCalendar& f : d.calendars) {
        if (!calendar.empty() && f.name != calendar && f.url != calendar) continue;
        Subscription s;
        s.id = NewSubscriptionId(list);
        s.kind = d.kind;
        s.url = f.url;
        s.user = user;
        s.name = !label.empty() ? label : f.name;
        s.colour = f.hasColour ? f.colour : DefaultColour(list.size());
        s.plainHttpAllowed = plain;
        if (!user.empty()) memoryOnly = KeepPassword(s.url, s.user, password, "Quellary calendar " + s.name) == SecretStore::MemoryOnly || memoryOnly;
        list.push_back(s);
        ++added;
        tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "added %1  %2  %3  %4"), list.size(), s.name, KindTitle(s.kind), s.url);
    }
    if (!added) {
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "no calendar named '%1'; the server has:"), calendar);
        for (const FoundCalendar& f : d.calendars) std::fprintf(stderr, "  %s  %s\n", f.name.c_str(), f.url.c_str());
        return 1;
    }
    if (!SaveSubscriptions(SubscriptionsFilePath(), list)) {
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1"), SubscriptionsFilePath());
        return 1;
    }
    if (memoryOnly)
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "no Secret Service runs; the password is not kept and is asked at each start"));
    int failed = 0;
    for (size_t i = list.size() - size_t(added); i < list.size(); ++i) {
        FetchOutcome o = FetchSubscription(list[i], password);
        if (o.ok) tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "%1  %2: fetched, %3 events"), i + 1, list[i].name, o.events);
        else {
            ++failed;
            std::printf("%zu  %s: %s\n", i + 1, list[i].name.c_str(), o.error.c_str());
        }
    }
    return failed ? 1 : 0;
}

int Remove(const char* which) {
    auto list = LoadSubscriptions(SubscriptionsFilePath());
    auto n = q::ParseWholeNumber(which ? which : "", 1, int64_t(list.size()));
    if (!n) {
        tool::Say(stderr, "calendars remove", 1, QT_TRANSLATE_NOOP("Tool", "N is a number from 'calendars list' (1 to %1)"), list.size());
        return 2;
    }
    const Subscription s = list[size_t(*n - 1)];
    list.erase(list.begin() + (*n - 1));
    if (!SaveSubscriptions(SubscriptionsFilePath(), list)) {
        tool::Say(stderr, "calendars", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1"), SubscriptionsFilePath());
        return 1;
    }
    RemoveCache(s.id);
    if (!s.user.empty()) ForgetPassword(s.url, s.user);
    tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "removed %1"), s.name);
    return 0;
}

int Show(int argc, char** argv) {
    std::string at;
    int days = 1;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--at" && i + 1 < argc) at = argv[++i];
        else if (a == "--days" && i + 1 < argc) {
            auto n = q::ParseWholeNumber(argv[++i], 1, 3660);
            if (!n) {
                tool::Say(stderr, "calendars show", 1, QT_TRANSLATE_NOOP("Tool", "--days takes 1 to 3660"));
                return 2;
            }
            days = int(*n);
        } else {
            tool::Say(stderr, "calendars show", 1, QT_TRANSLATE_NOOP("Tool", "unknown argument '%1'"), a);
            return 2;
        }
    }
    if (at.size() == 10) at += " 00:00:00";
    q::LocalTime t;
    if (!tool::ParseWhen(at.empty() ? nullptr : at.c_str(), t)) {
        tool::Say(stderr, "calendars show", 1, "%1", tool::WhenError(at.c_str()));
        return 2;
    }
    CalendarSet& set = Calendars();
    set.load();
    const int64_t first = DayNumber({t.year, t.month, t.day});
    const Date last = DateOfDayNumber(first + days - 1);
    const auto all = set.instances({t.year, t.month, t.day}, last);
    for (int64_t d = first; d < first + days; ++d) {
        const Date date = DateOfDayNumber(d);
        const std::string lines = DayLines(all, date);
        size_t pos = 0;
        while (pos < lines.size()) {
            const size_t end = lines.find('\n', pos);
            std::printf("%04d-%02d-%02d  %s\n", date.year, date.month, date.day, lines.substr(pos, end - pos).c_str());
            pos = end + 1;
        }
    }
    return 0;
}

}  // namespace

int CalendarsCommand(int argc, char** argv) {
    if (argc < 1 || !std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h")) {
        Usage(argc < 1 ? stderr : stdout);
        return argc < 1 ? 2 : 0;
    }
    const std::string what = argv[0];
    if (what == "list") return List();
    if (what == "add") return Add(argc - 1, argv + 1);
    if (what == "remove") return Remove(argc > 1 ? argv[1] : nullptr);
    if (what == "refresh") {
        if (argc > 1) {
            auto n = q::ParseWholeNumber(argv[1], 1, 100000);
            if (!n) {
                tool::Say(stderr, "calendars refresh", 1, QT_TRANSLATE_NOOP("Tool", "N is a number from 'calendars list'"));
                return 2;
            }
            return Refresh(int(*n));
        }
        return Refresh(0);
    }
    if (what == "show") return Show(argc - 1, argv + 1);
    tool::Say(stderr, "calendars", 2, QT_TRANSLATE_NOOP("Tool", "unknown command '%1'"), what);
    Usage(stderr);
    return 2;
}
