// The libraries the first paint does not need are loaded when first used: the
// dynamic loader's own record (LD_DEBUG=files) of a run of the program tells which
// it mapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch.h"

namespace {

using scratch::RunCommand;

// (The bundled days show no PCX or TGA picture; the default theme is a gradient.)
const std::vector<std::string> kLaterLibraries = {"libcurl.so",       "libical.so",           "libsecret-1.so",
                                                  "libQt6PrintSupport.so", "libfftw3f.so", "libquellary3-print.so",
                                                  "libzelmpcx32.so",  "libzelmtga32.so",      "libcairo.so",
                                                  "libxcb-present.so"};

struct ProgramRun {
    int code = -1;
    std::string log;  // the loader's lines and the program's own messages
    bool loaded(const std::string& library) const { return log.find("file=" + library) != std::string::npos; }
};

class LazyLibraries : public ::testing::Test {
protected:
    scratch::TempDir tmp_ {"lazylibs"};
    std::string env() const {
        return "XDG_DATA_HOME='" + tmp_.str("data") + "' XDG_CONFIG_HOME='" + tmp_.str("config") + "' XDG_CACHE_HOME='" +
               tmp_.str("cache") + "' HOME='" + tmp_.str() + "' QT_QPA_PLATFORM=offscreen ";
    }
    ProgramRun program(const std::string& args, const std::string& moreEnv = {}) const {
        auto r = RunCommand(env() + moreEnv + "LD_DEBUG=files '" QUELLARY_PROGRAM_DIR "/quellary3' --snapshot '" + tmp_.str("shot.png") +
                            "' --at '2027-12-25 10:00:00' " + args + " 2>&1 >/dev/null");
        return {r.code, r.out};
    }
};

TEST_F(LazyLibraries, StartMapsNoneOfThemAndPrintLoadsItsModule) {
    const ProgramRun start = program("");
    ASSERT_EQ(start.code, 0) << start.log.substr(0, 2000);
    ASSERT_TRUE(start.loaded("libQt6Widgets.so")) << "no loader record: " << start.log.substr(0, 2000);
    for (const std::string& library : kLaterLibraries) EXPECT_FALSE(start.loaded(library)) << library;
    EXPECT_TRUE(start.loaded("libzelmjpg32.so")) << "the day's picture is a JPEG";

    const ProgramRun print = program("--command 80");
    EXPECT_EQ(print.code, 0) << print.log.substr(0, 2000);
    EXPECT_TRUE(print.loaded("libquellary3-print.so"));
    EXPECT_TRUE(print.loaded("libQt6PrintSupport.so"));
    EXPECT_FALSE(print.loaded("libcurl.so"));
    EXPECT_EQ(print.log.find("Printing is not available"), std::string::npos);
}

TEST_F(LazyLibraries, ALocalSubscriptionLoadsTheCalendarLibraryOnly) {
    scratch::Spit(tmp_.path / "family.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:a@test\r\n"
                  "DTSTART;VALUE=DATE:20271225\r\nSUMMARY:Grandma visits\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    auto added = RunCommand(env() + "'" QUELLARY_PROGRAM_DIR "/quellary-tool' calendars add '" + tmp_.str("family.ics") +
                            "' 2>&1");
    ASSERT_EQ(added.code, 0) << added.out;
    const ProgramRun start = program("");
    ASSERT_EQ(start.code, 0) << start.log.substr(0, 2000);
    EXPECT_TRUE(start.loaded("libical.so"));
    for (const char* library : {"libcurl.so", "libsecret-1.so", "libQt6PrintSupport.so"})
        EXPECT_FALSE(start.loaded(library)) << library;
}

TEST_F(LazyLibraries, APrintModuleThatCannotLoadIsReported) {
    // A damaged module found first (the loader looks in LD_LIBRARY_PATH before the
    // program's own folder).
    scratch::Spit(tmp_.path / "damaged" / "libquellary3-print.so", "");
    const ProgramRun print = program("--command 80", "LD_LIBRARY_PATH='" + tmp_.str("damaged") + "' ");
    // Told, not crashed (no dialog opened, which the snapshot run reports with 1).
    EXPECT_EQ(print.code, 1) << print.log.substr(0, 2000);
    EXPECT_NE(print.log.find("quellary3: Printing is not available"), std::string::npos) << print.log.substr(0, 2000);
    EXPECT_FALSE(print.loaded("libQt6PrintSupport.so"));
}

}  // namespace
