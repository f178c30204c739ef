// quellary-tool personal export|import and today, run as a user would.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(QUELLARY_PROGRAM_DIR) + "/quellary-tool";

using Result = scratch::CommandResult;
using scratch::Slurp;
using scratch::Spit;

Result RunTool(const std::string& args, bool withStderr = true) {
    return scratch::RunCommand(kTool + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null"));
}

// A user of their own: XDG_DATA_HOME points at a scratch folder for the tool.
struct User {
    scratch::TempDir dir{"personal-tool"};
    fs::path home = dir.path;
    User() { ::setenv("XDG_DATA_HOME", home.c_str(), 1); }
    fs::path personal() const { return home / "Brontvale/Quellary 3/Personal"; }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        if (fs::is_directory(personal()))
            for (auto& e : fs::directory_iterator(personal())) out[e.path().filename().string()] = Slurp(e.path());
        return out;
    }
    std::string q(const fs::path& p) const { return "'" + p.string() + "'"; }
};

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

}  // namespace

TEST(PersonalTool, ExportThenImportGivesTheSameFiles) {
    User user;
    const std::map<std::string, std::string> days = {
        {"Feb29.TXT", ":PICTURE 59\r\nLeap day"},
        {"Mar01.TXT", ":GRAPHIC Our dog.jpg\r\nRex, the dog; his day\r\nWith a \\ and \"quotes\""},
        {"Jan01.TXT", ":PICTURE 0\r\nNew personal day\r\n"},
        {"Dec31.TXT", ":PICTURE 365\r\n"},
        // Windows-1252: é, €, the em dash and the ellipsis.
        {"Jul14.TXT", ":PICTURE 3\r\nF\xEAte \x80 \x97 \x85\r\n\r\nTwo lines on"},
        {"Aug08.TXT", "Only text, no picture line"},
        {"Oct12.TXT", ":GRAPHIC a.png\r\n" + std::string(300, 'x') + "\r\nlong line above"},
        {"Nov05.TXT", ":PICTURE 12\r\nRemember, remember\r\nthe fifth of November"},
    };
    for (auto& [name, bytes] : days) Spit(user.personal() / name, bytes);
    const fs::path ics = user.home / "days.ics";
    Result r = RunTool("personal export --out " + user.q(ics));
    ASSERT_EQ(r.code, 0) << r.out;

    const std::string text = Slurp(ics);
    std::vector<std::string> lines = CrLfLines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 75u) << l;
        // A fold never cuts a character in two.
        if (!l.empty() && l[0] == ' ') {
            EXPECT_NE(static_cast<unsigned char>(l[1]) & 0xC0, 0x80) << l;
        }
    }
    EXPECT_NE(text.find("UID:personal-feb29@quellary3\r\n"), std::string::npos);
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20000229\r\n"), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Rex\\, the dog\\; his day\r\n"), std::string::npos);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RRULE:FREQ=YEARLY"), 8);

    // The same file again: the same bytes (UIDs and stamps are the days' own).
    EXPECT_EQ(RunTool("personal export", false).out, text);

    fs::remove_all(user.personal());
    r = RunTool("personal import " + user.q(ics));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(user.files(), days);
}

TEST(PersonalTool, ImportsWhatCalendarProgramsWrite) {
    User user;
    const fs::path ics = user.home / "birthdays.ics";
    // Shapes of real exports: a time zone block, folded lines (one cut inside a
    // character), escapes, all-day and timed starts, yearly rules with extra parts.
    Spit(ics,
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Some Calendar//EN\r\n"
         "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
         "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
         "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19850704\r\nDTEND;VALUE=DATE:19850705\r\n"
         "RRULE:FREQ=YEARLY;INTERVAL=1\r\nSUMMARY:Anna's birthday\\, with cake\\; and a s\r\n tory that was fold\r\n\ted twice\r\n"
         "DESCRIPTION:Line one\\nLine two \xC3\r\n \xA9t\xC3\xA9 \xF0\x9F\x8E\x82\r\nUID:a@x\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\nDTSTART;TZID=Europe/Berlin:19800315T090000\nRRULE:FREQ=YEARLY;BYMONTH=3\n"
         "SUMMARY:Wedding anniversary\nEND:VEVENT\n"
         "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260704\r\nSUMMARY:Second event on Anna's day\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART:20250102T100000Z\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Team meeting\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250110\r\nRRULE:FREQ=MONTHLY\r\nSUMMARY:Rent\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20230230\r\nSUMMARY:No such day\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nSUMMARY:No start at all\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Leap\r\n"
         "X-QUELLARY-PICTURE::GRAPHIC ../../etc/passwd\r\nEND:VEVENT\r\n"
         "END:VCALENDAR\r\n");
    Result r = RunTool("personal import " + user.q(ics));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("8 events: 3 days"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 merged"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("skipped 2 repeating on no fixed date, 0 cancelled, 0 moved occurrences, 0 single "
                         "appointments at a time of day, 2 without a usable date"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("1 character not in Windows-1252 became '?'"), std::string::npos) << r.out;

    auto files = user.files();
    ASSERT_EQ(files.size(), 3u);
    const std::string& anna = files["Jul04.TXT"];
    // The year file's own picture for the day (its picture line first), then the texts.
    ASSERT_EQ(anna.rfind(":PICTURE ", 0), 0u) << anna;
    EXPECT_NE(anna.find("\r\nAnna's birthday, with cake; and a story that was folded twice\r\nLine one\r\n"
                        "Line two \xE9t\xE9 ?\r\nSecond event on Anna's day"),
              std::string::npos)
        << anna;
    EXPECT_NE(files["Mar15.TXT"].find("\r\nWedding anniversary"), std::string::npos);
    // A picture line naming a path outside the folder is not taken.
    EXPECT_EQ(files["Feb29.TXT"].find("GRAPHIC"), std::string::npos) << files["Feb29.TXT"];
    EXPECT_EQ(std::distance(fs::directory_iterator(user.personal()), fs::directory_iterator()), 3);
}

TEST(PersonalTool, ExistingDaysStayAndDryRunChangesNothing) {
    User user;
    Spit(user.personal() / "DEC24.TXT", ":PICTURE 1\r\nMine");
    const fs::path ics = user.home / "x.ics";
    Spit(ics, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20001224\r\nSUMMARY:Theirs\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000101\r\nSUMMARY:New\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const auto before = user.files();
    Result r = RunTool("personal import " + user.q(ics) + " --dry-run --overwrite");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("replace Dec24.TXT Theirs"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("add Jan01.TXT New"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 events: 2 days, 2 to write (dry run: nothing written), 0 kept"), std::string::npos) << r.out;
    EXPECT_EQ(user.files(), before);

    r = RunTool("personal import " + user.q(ics));
    EXPECT_NE(r.out.find("keep DEC24.TXT: a personal day of this date exists and stays as it is (--overwrite "
                         "replaces it); not imported: Theirs\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("1 kept (already personal days)"), std::string::npos) << r.out;
    auto files = user.files();
    EXPECT_EQ(files["DEC24.TXT"], ":PICTURE 1\r\nMine");
    EXPECT_EQ(files.count("Jan01.TXT"), 1u);

    // --overwrite replaces the day in the file it already had, whatever its case.
    RunTool("personal import " + user.q(ics) + " --overwrite");
    files = user.files();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_NE(files["DEC24.TXT"].find("Theirs"), std::string::npos);
}

// Events as calendar programs keep them: a series with a moved occurrence, a
// cancelled event, rules on no fixed date, a timed one-off appointment.
TEST(PersonalTool, ImportTakesOnlyDaysThatComeBackOnOneDateEachYear) {
    User user;
    const fs::path ics = user.home / "calendar.ics";
    Spit(ics,
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
         // A yearly birthday and its 2024 occurrence moved to the next day.
         "BEGIN:VEVENT\r\nUID:bday-1\r\nDTSTART;VALUE=DATE:19900612\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Birthday\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:bday-1\r\nRECURRENCE-ID;VALUE=DATE:20240612\r\nDTSTART;VALUE=DATE:20240613\r\n"
         "SUMMARY:Birthday (party a day later)\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20000901\r\nRRULE:FREQ=YEARLY\r\nSTATUS:CANCELLED\r\n"
         "SUMMARY:Called off\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:e\r\nDTSTART;VALUE=DATE:20000401\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\nSUMMARY:Every other year\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:m\r\nDTSTART;VALUE=DATE:20000514\r\nRRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU\r\n"
         "SUMMARY:Mother's day\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:t\r\nDTSTART:20250303T143000Z\r\nDTEND:20250303T153000Z\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:f\r\nDTSTART;VALUE=DATE:20251103\r\nSUMMARY:Caf\xC3\xA9 \xE2\x80\x94 \xE2\x98\x95 opening\r\nEND:VEVENT\r\n"
         "END:VCALENDAR\r\n");
    Result r = RunTool("personal import " + user.q(ics) + " --dry-run");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("7 events: 2 days, 2 to write (dry run: nothing written), 0 kept (already personal days), 0 "
                         "merged into another event of the same date; skipped 2 repeating on no fixed date, 1 "
                         "cancelled, 1 moved occurrences, 1 single appointments at a time of day (--single-as-yearly "
                         "takes them), 0 without a usable date; 1 character not in Windows-1252 became '?'"),
              std::string::npos)
        << r.out;
    for (const char* line : {"skip \"Every other year\": repeats every 2 years\n",
                             "skip \"Mother's day\": falls on a weekday of the month, not on one date\n",
                             "skip \"Called off\": cancelled\n", "skip \"Dentist\": a single appointment",
                             "skip \"Birthday (party a day later)\": a moved or changed occurrence",
                             "add Jun12.TXT Birthday\n",
                             // The text as the file will hold it: the cup has no place in Windows-1252.
                             "add Nov03.TXT Caf\xC3\xA9 \xE2\x80\x94 ? opening\n", "    | Caf\xC3\xA9 \xE2\x80\x94 ? opening\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("Jun13"), std::string::npos) << r.out;
    EXPECT_TRUE(user.files().empty());

    r = RunTool("personal import " + user.q(ics) + " --single-as-yearly");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("7 events: 3 days, 3 written"), std::string::npos) << r.out;
    auto files = user.files();
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(files.count("Jun12.TXT"), 1u);
    EXPECT_EQ(files.count("Mar03.TXT"), 1u);  // the appointment, taken on request
    EXPECT_NE(files["Nov03.TXT"].find("Caf\xE9 \x97 ? opening"), std::string::npos) << files["Nov03.TXT"];
}

TEST(PersonalTool, DamagedCalendarsGiveAClearErrorOrNothing) {
    User user;
    const fs::path ics = user.home / "bad.ics";
    struct Case {
        std::string bytes;
        int status;
    } cases[] = {
        {std::string("\x00\x01\xFF\xFE junk\x00 BEGIN:VEVENT", 24), 1},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20001224\r\nSUMMARY:Unterminated", 1},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:99999999\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", 0},
        // One summary folded over a hundred thousand lines.
        {"BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000505\r\nSUMMARY:x" + [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "\r\n y";
             return s;
         }() + "\r\nEND:VEVENT\r\n", 0},
    };
    for (const Case& c : cases) {
        Spit(ics, c.bytes);
        Result r = RunTool("personal import " + user.q(ics));
        EXPECT_EQ(r.code, c.status) << r.out;
    }
    // Whatever was made lies in the Personal folder under our own names.
    for (auto& [name, bytes] : user.files()) EXPECT_EQ(name.size(), 9u) << name;
    // Larger than a calendar of days can be.
    std::ofstream(ics, std::ios::binary | std::ios::trunc) << std::string((16 << 20) + 1, 'A');
    Result r = RunTool("personal import " + user.q(ics));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("16 MiB"), std::string::npos) << r.out;
    // An event without a summary is listed as such.
    Spit(ics, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20001225\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    r = RunTool("personal import " + user.q(ics) + " --dry-run");
    EXPECT_NE(r.out.find("add Dec25.TXT (no summary)\n"), std::string::npos) << r.out;
    // Files that are not there, or not files, say so.
    const std::pair<fs::path, const char*> unreadable[] = {{user.home / "missing.ics", "No such file or directory"},
                                                           {user.home, "a folder, not a file"}};
    for (const auto& [path, why] : unreadable) {
        r = RunTool("personal import " + user.q(path));
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find(why), std::string::npos) << r.out;
    }
    r = RunTool("personal export --out " + user.q(user.home / "no-such-folder" / "days.ics"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("No such file or directory"), std::string::npos) << r.out;
}

TEST(TodayTool, PersonalDayYearEntryAndNoYearFile) {
    User user;
    Spit(user.personal() / "Dec24.TXT", ":PICTURE 12\r\nGrandma's birthday: ninety years, and the whole family comes");
    Result wide = RunTool("today --at '2026-12-24 18:30:00' --width 80", false);
    EXPECT_EQ(wide.code, 0);
    EXPECT_EQ(wide.out.rfind("Thursday December 24, 2026 \xE2\x80\x94 6:30:00 pm\n", 0), 0u) << wide.out;
    EXPECT_NE(wide.out.find("\nGrandma's birthday: ninety years, and the whole family comes\n"), std::string::npos);
    Result narrow = RunTool("today --at '2026-12-24 18:30:00' --width 30", false);
    EXPECT_NE(narrow.out.find("\nGrandma's birthday: ninety\nyears, and the whole family\ncomes\n"), std::string::npos)
        << narrow.out;
    std::istringstream lines(narrow.out);
    for (std::string l; std::getline(lines, l);) {
        size_t columns = 0;
        for (unsigned char c : l) columns += (c & 0xC0) != 0x80;
        EXPECT_LE(columns, 30u) << l;
    }

    // A day without a personal entry shows the year's.
    Result year = RunTool("today --at '2026-07-04 09:00:00' --width 60", false);
    EXPECT_EQ(year.code, 0);
    EXPECT_GT(std::count(year.out.begin(), year.out.end(), '\n'), 8) << year.out;

    // No year file: the day information, a notice, and still success.
    Spit(user.home / "Brontvale/QUELLARY3.INI", "YearPath = Missing.year\r\n");
    Result none = RunTool("today --at '2026-07-04 09:00:00'", false);
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out.rfind("Saturday July 4, 2026", 0), 0u) << none.out;
    EXPECT_EQ(none.out.find("Admission"), std::string::npos) << none.out;
    EXPECT_NE(RunTool("today --at '2026-07-04 09:00:00'").out.find("quellary-tool today: no year file"), std::string::npos);
    EXPECT_EQ(RunTool("today --width 5").code, 2);
    EXPECT_EQ(RunTool("today --width 4294967376").code, 2);
}

// The greeting example speaks only to a person at a terminal, and stays quiet once
// the program is gone: a shell started for a command gets its own output alone.
TEST(TodayTool, GreetingExampleOnlyGreetsInteractiveTerminals) {
    User user;
    if (scratch::RunCommand("command -v script >/dev/null").code != 0) GTEST_SKIP() << "no script(1) for a terminal";
    const std::string snippet = std::string(QUELLARY_SOURCE_DIR) + "/data/examples/quellary-greeting.sh";
    const fs::path withTool = user.home / "bin";
    fs::create_directories(withTool);
    fs::create_symlink(kTool, withTool / "quellary-tool");
    const std::string gone = "PATH=/usr/bin:/bin";  // the program removed
    const std::string installed = "PATH='" + withTool.string() + ":/usr/bin:/bin'";
    const std::string source = ". '" + snippet + "'; echo end";
    struct Case {
        std::string command;
        bool greets;
    } cases[] = {
        {installed + " bash --norc --noprofile -c \"" + source + "\"", false},
        {installed + " bash --norc --noprofile -l -c \"" + source + "\"", false},
        {installed + " dash -c \"" + source + "\"", false},
        // A terminal of its own: an interactive shell writing to it.
        {installed + " script -qec \"bash --norc --noprofile -i -c \\\"" + source + "\\\"\" /dev/null", true},
        {gone + " script -qec \"bash --norc --noprofile -i -c \\\"" + source + "\\\"\" /dev/null", false},
    };
    for (const Case& c : cases) {
        const Result r = scratch::RunCommand(c.command + " 2>&1");
        std::string out = r.out;
        std::erase(out, '\r');
        EXPECT_NE(out.find("end\n"), std::string::npos) << c.command << "\n" << out;
        EXPECT_EQ(out.find("not found"), std::string::npos) << c.command << "\n" << out;
        if (c.greets) {
            EXPECT_GT(out.size(), 40u) << c.command << "\n" << out;
            EXPECT_NE(out.find(" \xE2\x80\x94 "), std::string::npos) << "no date and clock line\n" << out;
        } else {
            // bash -i may say that it has no job control; nothing of ours is there.
            EXPECT_EQ(out.find("\xE2\x80\x94"), std::string::npos) << c.command << "\n" << out;
        }
    }
    // Interactive, but its output goes to a file: nothing is written there.
    const fs::path file = user.home / "out.txt";
    const Result r = scratch::RunCommand(installed + " script -qec \"bash --norc --noprofile -i -c \\\". '" + snippet +
                                         "' > '" + file.string() + "'\\\"\" /dev/null 2>&1");
    EXPECT_TRUE(fs::exists(file)) << r.out;
    EXPECT_EQ(Slurp(file), "");
}
