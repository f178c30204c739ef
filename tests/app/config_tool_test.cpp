// quellary-tool config show: prints what the program would write for a file.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/config.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTool = QUELLARY_PROGRAM_DIR "/quellary-tool";

using scratch::TempDir;

// The text without its ";Last updated" line, which depends on the clock.
std::string WithoutTime(std::string text) {
    size_t at = text.find(";Last updated ");
    if (at != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
    return text;
}

struct Result {
    int code;
    std::string out;
};

Result Tool(const QStringList& args, const fs::path& dataHome) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(dataHome.string()));
    p.setProcessEnvironment(env);
    p.start(kTool, args);
    if (!p.waitForFinished(20000)) return {-1, {}};
    QByteArray out = p.readAllStandardOutput();
    return {p.exitCode(), std::string(out.constData(), size_t(out.size()))};
}

}  // namespace

TEST(ConfigTool, ShowPrintsWhatTheProgramWouldWrite) {
    TempDir dir;
    const std::string input = "[Quellary]\nMusicDelay=5\nPosHorizontal = 4294967293\nPatchLevel = 1\nYearPath = x.year\n";
    std::ofstream(dir.path / "in.ini", std::ios::binary) << input;
    Settings expected;
    ParseConfiguration(input, expected, false);
    ASSERT_EQ(expected.PosHorizontal, -3);

    Result r = Tool({"config", "show", QString::fromStdString((dir.path / "in.ini").string())}, dir.path);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find(";Last updated "), std::string::npos);
    EXPECT_EQ(WithoutTime(r.out), WithoutTime(FormatConfiguration(expected, 0)));

    // Without FILE: the user's own file, here missing, so the defaults.
    Result d = Tool({"config", "show"}, dir.path);
    EXPECT_EQ(d.code, 0);
    EXPECT_EQ(WithoutTime(d.out), WithoutTime(FormatConfiguration(Settings(), 0)));

    EXPECT_EQ(Tool({"config", "show", "/nonexistent/QUELLARY3.INI"}, dir.path).code, 1);
    EXPECT_EQ(Tool({"config", "frobnicate"}, dir.path).code, 2);
    EXPECT_EQ(Tool({"config", "--help"}, dir.path).code, 0);
}

TEST(ToolNumbers, OutOfRangeNumbersAreRefusedNotWrapped) {
    TempDir dir;
    const std::string out = (dir.path / "out.bmp").string();
    const QString theme = QUELLARY_PROGRAM_DIR "/defaults/Themes/Gradient Conical.theme";
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"render", theme, "--size", "4294967396x4294967396", QString::fromStdString(out)},
         "'4294967396' is not a number from 1 to 16384"},
        {{"render", theme, "--size", "100x16385", QString::fromStdString(out)}, "'16385' is not a number from 1 to 16384"},
        {{"render", theme, "--size", "-1x5", QString::fromStdString(out)}, "'-1' is not a number from 1 to 16384"},
        {{"gif", "frame", "x.gif", "18446744073709551617", QString::fromStdString(out)},
         "'18446744073709551617' is not a number from 0 to 2147483647"},
        {{"year", "dump", "x.year", "--day", "4294967296"}, "--day takes a day index 0-365"},
        {{"dayinfo", "--at", "4294969297-01-01 00:00:00"}, "is not a date and time"},
        {{"moon", "--at", "2024-01-4294967297"}, "is not a date"},
        {{"dayinfo", "--set", "PosHorizontal=4294967396"}, "is not Key=Value"},
        {{"today", "--at", "2026-02-29 10:00:00"}, "February 2026 has no day 29"},
        {{"moon", "--at", "2026-04-31"}, "April 2026 has no day 31"},
        {{"today", "--width"}, "--width needs a value"},
        {{"today", "tomorrow"}, "unknown argument 'tomorrow'"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(kTool, c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        const std::string err = p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 2) << c.args.join(' ').toStdString();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(out));
    }
}

// The overview's descriptions stand in one column, each below or beside its command.
TEST(ToolHelp, DescriptionsLineUp) {
    TempDir dir;
    const Result r = Tool({"--help"}, dir.path);
    ASSERT_EQ(r.code, 0);
    std::istringstream lines(r.out);
    int described = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        const size_t gap = line.find("   ", 2);
        if (gap == std::string::npos && line.find_first_not_of(' ') < 4) continue;  // a command alone
        EXPECT_EQ(line.find_first_not_of(' ', gap == std::string::npos ? 0 : gap), 30u) << line;
        ++described;
    }
    EXPECT_GE(described, 4);
}

TEST(ToolHelp, VersionAndUnknownOptions) {
    TempDir dir;
    const Result v = Tool({"--version"}, dir.path);
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out.rfind("quellary-tool 3.", 0), 0u) << v.out;
    for (const QString& bad : {QString("--bogus"), QString::fromLatin1("-\x1b[2J\x7f"), QString("nosuchgroup")}) {
        QProcess p;
        p.start(kTool, {bad});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        const QByteArray err = p.readAllStandardError();
        EXPECT_NE(err.indexOf("usage: quellary-tool"), -1);
        EXPECT_EQ(err.indexOf('\x1b'), -1) << "control bytes reach the terminal";
    }
}
