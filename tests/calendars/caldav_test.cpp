// The calendar subscriptions against a real CalDAV server (radicale on loopback),
// driven through quellary-tool as a user would, compared with an independent
// expansion of the same calendar (python3-recurring-ical-events).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "calendars/http.h"
#include "tests/calendars/radicale.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using caltest::Radicale;

const std::string kPassword = "Sesame-7f3k9Q-x";
const std::string kFixture = std::string(QUELLARY_SOURCE_DIR) + "/tests/calendars/data/work.ics";
const std::string kTool = std::string(QUELLARY_PROGRAM_DIR) + "/quellary-tool";

// The fixture split into one resource per UID, as a calendar program stores it.
std::map<std::string, std::string> Resources(const std::string& ics) {
    const size_t firstEvent = ics.find("BEGIN:VEVENT");
    const std::string head = ics.substr(0, firstEvent);
    std::map<std::string, std::string> byUid;
    size_t pos = firstEvent;
    while ((pos = ics.find("BEGIN:VEVENT", pos)) != std::string::npos) {
        const size_t end = ics.find("END:VEVENT", pos) + 11;
        const std::string event = ics.substr(pos, end - pos);
        const size_t u = event.find("UID:") + 4;
        const std::string uid = event.substr(u, event.find('\n', u) - u);
        byUid[uid] += event;
        pos = end;
    }
    for (auto& [uid, events] : byUid) events = head + events + "END:VCALENDAR\n";
    return byUid;
}

long Send(const std::string& method, const std::string& url, const std::string& body, const std::string& type) {
    q::cal::HttpRequest rq;
    rq.method = method;
    rq.url = url;
    rq.body = body;
    rq.headers = {"Content-Type: " + type};
    rq.user = "anna";
    rq.password = kPassword;
    return q::cal::Perform(rq, {}).status;
}

class CalDav : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<Radicale>(dir_.path / "server", "anna", kPassword);
        if (!server_->start()) GTEST_SKIP() << "radicale cannot be started here";
        const std::string mk =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><C:mkcalendar xmlns:D=\"DAV:\" "
            "xmlns:C=\"urn:ietf:params:xml:ns:caldav\" xmlns:I=\"http://apple.com/ns/ical/\"><D:set><D:prop>"
            "<D:displayname>Work</D:displayname><I:calendar-color>#C0392BFF</I:calendar-color></D:prop></D:set>"
            "</C:mkcalendar>";
        ASSERT_EQ(Send("MKCALENDAR", server_->base() + "anna/work/", mk, "application/xml"), 201);
        for (const auto& [uid, text] : Resources(scratch::Slurp(kFixture)))
            ASSERT_EQ(Send("PUT", server_->base() + "anna/work/" + uid.substr(0, uid.find('@')) + ".ics", text,
                           "text/calendar"), 201);
    }

    // quellary-tool with the scratch folders, no Secret Service, `input` on standard input.
    scratch::CommandResult Tool(const std::string& args, const std::string& input = "") {
        const std::string env = "XDG_DATA_HOME='" + dir_.str("data") + "' XDG_CACHE_HOME='" + dir_.str("cache") +
                                "' XDG_CONFIG_HOME='" + dir_.str("config") + "' TZ=Europe/Berlin DBUS_SESSION_BUS_ADDRESS= ";
        auto r = scratch::RunCommand("printf '%s\\n' '" + input + "' | env " + env + "'" + kTool + "' " + args + " 2>&1");
        outputs_ += r.out;
        return r;
    }

    static std::map<std::string, std::multiset<std::string>> ByDate(const std::string& text, char separator) {
        std::map<std::string, std::multiset<std::string>> out;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() < 12 || line[4] != '-') continue;
            std::string rest = line.substr(10);
            rest.erase(0, rest.find_first_not_of(std::string(1, separator) + " "));
            out[line.substr(0, 10)].insert(rest);
        }
        return out;
    }

    scratch::TempDir dir_ {"caldav"};
    std::unique_ptr<Radicale> server_;
    std::string outputs_;
};

TEST_F(CalDav, DiscoversShowsRefreshesAndKeepsTheCopyOffline) {
    // Discovery from the server's base address finds the one calendar with its name.
    auto add = Tool("calendars add " + server_->base() + " --user anna", kPassword);
    ASSERT_EQ(add.code, 0) << add.out;
    EXPECT_NE(add.out.find("Work  CalDAV  " + server_->base() + "anna/work/"), std::string::npos) << add.out;
    EXPECT_NE(add.out.find("fetched, 5 events"), std::string::npos) << add.out;

    // The days shown for ten weeks match the independent expansion, times included.
    auto shown = Tool("calendars show --at 2027-01-01 --days 80");
    ASSERT_EQ(shown.code, 0);
    auto expected = scratch::RunCommand("/usr/bin/python3 '" + std::string(QUELLARY_SOURCE_DIR) +
                                        "/tests/calendars/data/expand.py' Europe/Berlin 2027-01-01 80 '" + kFixture + "'");
    ASSERT_EQ(expected.code, 0) << "python3-recurring-ical-events is needed";
    const auto ours = ByDate(shown.out, ' '), theirs = ByDate(expected.out, '\t');
    EXPECT_EQ(ours, theirs) << shown.out << "----\n" << expected.out;
    // What the table holds: the moved and the cancelled meeting, the call in New York's
    // evening on Berlin's next morning, three days of skiing.
    struct Row {
        const char* date;
        const char* line;
        bool present;
    } rows[] = {{"2027-01-11", "09:30 Team meeting", true},   {"2027-01-18", "09:30 Team meeting", false},
                {"2027-01-25", "09:30 Team meeting", false},  {"2027-01-26", "14:00 Team meeting (moved)", true},
                {"2027-01-16", "02:00 Call with Ben", true},  {"2027-02-20", "Ski trip", true},
                {"2027-02-22", "Ski trip", true},             {"2027-02-23", "Ski trip", false},
                {"2027-03-12", "Anna's birthday", true}};
    for (const Row& r : rows) {
        EXPECT_EQ(ours.count(r.date) && ours.at(r.date).count(r.line), r.present) << r.date << " " << r.line;
    }

    // `today` prints the section above the entry.
    auto today = Tool("today --at '2027-01-26 08:00:00' --width 100");
    EXPECT_NE(today.out.find("14:00 Team meeting (moved)"), std::string::npos) << today.out;

    // A second fetch of the unchanged calendar asks for its tag only: no calendar data.
    const size_t logBefore = server_->log().size();
    auto again = Tool("calendars refresh", kPassword);
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_NE(again.out.find("Work: unchanged"), std::string::npos) << again.out;
    const std::string newLog = server_->log().substr(logBefore);
    EXPECT_EQ(newLog.find("REPORT"), std::string::npos) << newLog;
    EXPECT_NE(newLog.find("PROPFIND"), std::string::npos) << newLog;

    // A changed event shows after a refresh.
    std::string ski = Resources(scratch::Slurp(kFixture)).at("ski-trip@example.org");
    ski.replace(ski.find("SUMMARY:Ski trip"), 16, "SUMMARY:Ski trip to Davos");
    const long put = Send("PUT", server_->base() + "anna/work/ski-trip.ics", ski, "text/calendar");
    ASSERT_TRUE(put == 201 || put == 204) << put;
    auto changed = Tool("calendars refresh", kPassword);
    EXPECT_NE(changed.out.find("Work: fetched"), std::string::npos) << changed.out;
    EXPECT_NE(Tool("calendars show --at 2027-02-21").out.find("Ski trip to Davos"), std::string::npos);

    // A wrong password: the message, one attempt (the probe and the try), no loop.
    const size_t logBeforeWrong = server_->log().size();
    auto wrong = Tool("calendars refresh", "not-the-password");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.out.find("The server refused the password"), std::string::npos) << wrong.out;
    const std::string wrongLog = server_->log().substr(logBeforeWrong);
    size_t requests = 0;
    for (size_t p = wrongLog.find("request for"); p != std::string::npos; p = wrongLog.find("request for", p + 1)) ++requests;
    EXPECT_GE(requests, 1u);
    EXPECT_LE(requests, 2u) << wrongLog;
    EXPECT_NE(Tool("calendars list").out.find("last error: The server refused the password"), std::string::npos);

    // Offline: the server is gone, the cached events still show and the list says
    // when they were last fetched.
    server_->stop();
    auto offline = Tool("calendars refresh", kPassword);
    EXPECT_EQ(offline.code, 1);
    EXPECT_NE(offline.out.find("No answer from 127.0.0.1"), std::string::npos) << offline.out;
    EXPECT_EQ(offline.out.find("last fetched: never"), std::string::npos) << offline.out;
    auto cached = Tool("today --at '2027-02-21 12:00:00' --width 100");
    EXPECT_NE(cached.out.find("Ski trip to Davos"), std::string::npos) << cached.out;

    // The password is in no setting, cache file or output.
    for (const char* folder : {"data", "cache", "config"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir_.path / folder, ec); it != fs::recursive_directory_iterator();
             ++it)
            if (it->is_regular_file())
                EXPECT_EQ(scratch::Slurp(it->path()).find(kPassword), std::string::npos) << it->path();
    }
    EXPECT_EQ(outputs_.find(kPassword), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_.path / "cache/Brontvale/Quellary 3/Calendars/cal1/calendar.ics"));
}

}  // namespace
