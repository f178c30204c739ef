// Fetching from servers that misbehave, local files and folders, the multistatus
// reader and the expansion's bounds, on the core alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "calendars/davxml.h"
#include "calendars/events.h"
#include "calendars/fetch.h"
#include "calendars/model.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace q::cal;

class BadServer {
public:
    explicit BadServer(const fs::path& folder, const std::string& cert = "", const std::string& key = "") {
        const std::string out = (folder / "port").string();
        const std::string script = std::string(QUELLARY_SOURCE_DIR) + "/tests/calendars/data/badserver.py";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* argv[] = {"/usr/bin/python3", script.c_str(), cert.empty() ? nullptr : cert.c_str(), key.c_str(), nullptr};
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        for (int i = 0; pid_ && i < 200 && port_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::string text = scratch::Slurp(out);
            if (text.find('\n') != std::string::npos) port_ = std::atoi(text.c_str());
        }
    }
    ~BadServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

class Fetching : public ::testing::Test {
protected:
    scratch::TempDir dir_ {"calfetch"};
    scratch::EnvOverride cache_ {"XDG_CACHE_HOME", dir_.str("cache")};
    scratch::EnvOverride tz_ {"TZ", std::string("Europe/Berlin")};
};

TEST_F(Fetching, EveryBadAnswerGetsItsMessageAndKeepsTheLastGoodCopy) {
    BadServer server(dir_.path);
    if (!server.port()) GTEST_SKIP() << "python3 cannot run the test server";
    Subscription s;
    s.id = "cal1";
    s.kind = Kind::WebIcs;
    s.name = "Test";
    s.url = server.url("/good.ics");
    FetchOutcome good = FetchSubscription(s, "");
    ASSERT_TRUE(good.ok) << good.error;
    const std::string copy = *LoadCachedCalendar("cal1");
    const std::time_t success = LoadFetchState("cal1").lastSuccess;
    // The ETag comes back: the unchanged calendar is not sent again.
    FetchOutcome same = FetchSubscription(s, "");
    EXPECT_TRUE(same.ok);
    EXPECT_FALSE(same.changed);
    EXPECT_EQ(same.calendarBytes, 0u);

    HttpLimits quick;
    quick.connectSeconds = 1;
    quick.totalSeconds = 1;
    struct Case {
        std::string path, kind, message;
    } cases[] = {
        {"/status/401", "ics", "The server asks for a user name and password"},
        {"/status/403", "ics", "The server does not allow access to this calendar"},
        {"/status/404", "ics", "There is no calendar at this address"},
        {"/status/500", "ics", "The server had an error (500)"},
        {"/loop.ics", "ics", "The address redirects too often"},
        {"/silent.ics", "ics", "127.0.0.1 took too long to answer"},
        {"/slow.ics", "ics", "127.0.0.1 took too long to answer"},
        {"/huge.ics", "ics", "The answer from 127.0.0.1 is larger than 20 MiB"},
        {"/notcalendar.ics", "ics", "The address does not hold calendar data"},
        {"/badxml/", "caldav", "The server's answer is not valid XML"},
    };
    for (const Case& c : cases) {
        Subscription bad = s;
        bad.url = server.url(c.path);
        bad.kind = *KindOfName(c.kind);
        const auto start = std::chrono::steady_clock::now();
        FetchOutcome o = FetchSubscription(bad, "", quick);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(o.ok) << c.path;
        EXPECT_EQ(o.error.rfind(c.message, 0), 0u) << c.path << ": " << o.error;
        EXPECT_LT(seconds, 5.0) << c.path;
        EXPECT_EQ(*LoadCachedCalendar("cal1"), copy) << c.path;
        const FetchState st = LoadFetchState("cal1");
        EXPECT_EQ(st.lastSuccess, success) << c.path;
        EXPECT_EQ(st.lastError, o.error) << c.path;
    }
    // Nothing listens: no answer.
    Subscription gone = s;
    gone.url = "http://127.0.0.1:1/cal.ics";
    EXPECT_EQ(FetchSubscription(gone, "", quick).error, "No answer from 127.0.0.1");

    // A password goes only to the host it was given for: a redirect elsewhere drops it.
    Subscription moved = s;
    moved.id = "cal2";
    moved.url = server.url("/elsewhere.ics");
    moved.user = "anna";
    EXPECT_TRUE(FetchSubscription(moved, "secret", quick).ok);
    HttpRequest ask;
    ask.url = server.url("/auth-seen");
    EXPECT_EQ(Perform(ask, quick).body, "");
    // http:// to another machine needs consent before a password goes out.
    Subscription plain = s;
    plain.url = "http://calendar.example.org/cal.ics";
    plain.user = "anna";
    EXPECT_TRUE(FetchSubscription(plain, "secret").needsPlainHttpConsent);
    plain.plainHttpAllowed = true;
    EXPECT_FALSE(NeedsPlainHttpConsent(plain));
}

TEST_F(Fetching, UntrustedCertificateRefusesWithTheReason) {
    const std::string cert = dir_.str("cert.pem"), key = dir_.str("key.pem");
    if (scratch::RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout '" + key +
                            "' -out '" + cert + "' 2>/dev/null").code != 0)
        GTEST_SKIP() << "openssl cannot make a certificate here";
    BadServer server(dir_.path, cert, key);
    if (!server.port()) GTEST_SKIP() << "python3 cannot run the test server";
    Subscription s {"cal1", Kind::WebIcs, "https://127.0.0.1:" + std::to_string(server.port()) + "/good.ics", "anna",
                    "Secure", 0, false};
    FetchOutcome o = FetchSubscription(s, "secret");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.error.rfind("The connection to 127.0.0.1 is not secure: ", 0), 0u) << o.error;
    EXPECT_GT(o.error.size(), 45u);  // with the reason
    EXPECT_FALSE(LoadCachedCalendar("cal1"));
}

TEST_F(Fetching, RuleRepeatingEverySecondIsBoundedToTheDatesShown) {
    const std::string ics =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:f1\r\nDTSTART:20000101T000000Z\r\n"
        "RRULE:FREQ=SECONDLY\r\nSUMMARY:Every second\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    std::string error;
    auto events = CalendarEvents::Parse(ics, error);
    ASSERT_TRUE(events);
    const auto start = std::chrono::steady_clock::now();
    std::vector<EventInstance> out;
    events->instancesIn({2027, 3, 1}, {2027, 3, 31}, out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(out.size(), size_t(kMaxInstancesPerEvent));
    EXPECT_LT(seconds, 2.0);
    // The instances are the month's, not the year 2000's.
    EXPECT_EQ(out.front().firstDay, (Date {2027, 3, 1}));
    const std::string lines = DayLines(out, {2027, 3, 1});
    EXPECT_NE(lines.find("... and "), std::string::npos);
}

TEST_F(Fetching, LocalFoldersAndFilesWithAlarmsForReminders) {
    // A vdir folder as other calendar tools keep it: one event per file.
    const fs::path folder = dir_.path / "vdir";
    scratch::Spit(folder / "a.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//o//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                  "DTSTART;TZID=Europe/Berlin:20270301T093000\r\nDTEND;TZID=Europe/Berlin:20270301T100000\r\n"
                  "SUMMARY:Dentist\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT30M\r\nDESCRIPTION:Go\r\nEND:VALARM\r\n"
                  "END:VEVENT\r\nEND:VCALENDAR\r\n");
    scratch::Spit(folder / "B.ICS",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//o//EN\r\nBEGIN:VEVENT\r\nUID:b\r\n"
                  "DTSTART;VALUE=DATE:20270301\r\nSUMMARY:Anna's birthday\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    scratch::Spit(folder / "broken.ics", "not a calendar");
    Discovery d = Discover(folder.string(), "", "");
    ASSERT_EQ(d.kind, Kind::LocalFolder);
    Subscription s {"cal1", Kind::LocalFolder, folder.string(), "", "Home", 0x112233, false};
    FetchOutcome o = FetchSubscription(s, "");
    ASSERT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.events, 2);
    EXPECT_FALSE(FetchSubscription(s, "").changed);  // the files' stamps are the same

    CalendarSet set;
    set.setSubscriptions({s});
    set.reloadFromCache(s);
    const auto list = set.instances({2027, 3, 1}, {2027, 3, 1});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].allDay);  // all-day first
    EXPECT_EQ(list[0].summary, "Anna's birthday");
    EXPECT_EQ(list[1].calendar, "Home");
    EXPECT_EQ(list[1].end - list[1].start, 1800);
    ASSERT_EQ(list[1].alarms.size(), 1u);
    EXPECT_EQ(list[1].alarms[0].when, list[1].start - 1800);
    EXPECT_EQ(list[1].alarms[0].action, "DISPLAY");
    EXPECT_EQ(set.dayLines({2027, 3, 1}), "Anna's birthday\n09:30 Dentist\n");
    EXPECT_EQ(set.dayLines({2027, 3, 2}), "");
}

TEST(Multistatus, ReadsPropertiesWhateverThePrefixesAndOnlyFoundOnes) {
    const std::string xml =
        "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" xmlns:X=\"urn:ietf:params:xml:ns:caldav\" "
        "xmlns:cs=\"http://calendarserver.org/ns/\"><response><href>/anna/work/</href><propstat><prop>"
        "<resourcetype><collection/><X:calendar/></resourcetype><displayname>Work &amp; more</displayname>"
        "<cs:getctag>\"c1\"</cs:getctag><X:supported-calendar-component-set><X:comp name=\"VTODO\"/>"
        "</X:supported-calendar-component-set></prop><status>HTTP/1.1 200 OK</status></propstat>"
        "<propstat><prop><sync-token>ignored</sync-token></prop><status>HTTP/1.1 404 Not Found</status></propstat>"
        "</response><response><href>/anna/work/a.ics</href><propstat><prop><getetag>\"e\"</getetag>"
        "<X:calendar-data>BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n</X:calendar-data></prop>"
        "<status>HTTP/1.1 200 OK</status></propstat></response></multistatus>";
    std::vector<DavResponse> rs;
    std::string error;
    ASSERT_TRUE(ParseMultistatus(xml, rs, error)) << error;
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_TRUE(rs[0].isCalendar);
    EXPECT_EQ(rs[0].displayName, "Work & more");
    EXPECT_EQ(rs[0].ctag, "\"c1\"");
    EXPECT_EQ(rs[0].syncToken, "");
    EXPECT_FALSE(rs[0].holdsEvents());  // a task list
    EXPECT_EQ(rs[1].calendarData, "BEGIN:VCALENDAR\nEND:VCALENDAR\n");  // XML keeps line ends as LF
    for (const char* bad : {"", "<a>", "<multistatus xmlns=\"DAV:\">", "<?xml version=\"1.0\"?><other/>"})
        EXPECT_FALSE(ParseMultistatus(bad, rs, error)) << bad;
    std::string deep = "<multistatus xmlns=\"DAV:\">";
    for (int i = 0; i < 10000; ++i) deep += "<a>";
    EXPECT_FALSE(ParseMultistatus(deep, rs, error));
}

}  // namespace

namespace {

TEST(Addresses, AsStoredWithoutUserInformation) {
    struct Row {
        const char* typed;
        const char* stored;
    } rows[] = {{"webcal://calendar.example.org/anna.ics", "https://calendar.example.org/anna.ics"},
                {" https://anna:secret@calendar.example.org/dav/ ", "https://calendar.example.org/dav/"},
                {"file:///home/anna/cal.ics", "/home/anna/cal.ics"},
                {"/home/anna/vdir", "/home/anna/vdir"}};
    for (const Row& r : rows) EXPECT_EQ(q::cal::NormaliseAddress(r.typed), r.stored) << r.typed;
    q::cal::Discovery d = q::cal::Discover("webcal://calendar.example.org/anna.ics", "", "");
    EXPECT_EQ(d.kind, q::cal::Kind::WebIcs);
    ASSERT_EQ(d.calendars.size(), 1u);
    EXPECT_EQ(d.calendars[0].url, "https://calendar.example.org/anna.ics");
    EXPECT_EQ(q::cal::Discover("/no/such/calendar.ics", "", "").error, "There is no file or folder /no/such/calendar.ics");
}

}  // namespace
