// quellary3 --snapshot: the options, and the program run on the sample data.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "app/startup.h"
#include "platform/system.h"

namespace fs = std::filesystem;

TEST(SnapshotOptions, ParsedAndChecked) {
    StartOptions o = ParseStartOptions({"--snapshot", "/tmp/Shot.png", "--at", "2026-12-24 16:35:10", "/s"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.snapshot, "/tmp/Shot.png");
    EXPECT_EQ(o.at, "2026-12-24 16:35:10");
    EXPECT_EQ(o.commandLine, "/s");
    EXPECT_NE(ParseStartOptions({"--at", "2026-12-24 16:35:10"}).error, "");  // --at alone
    EXPECT_NE(ParseStartOptions({"--snapshot", "a.png", "--at", "yesterday"}).error, "");
    EXPECT_NE(ParseStartOptions({"--snapshot"}).error, "");

    std::time_t t = 0;
    EXPECT_TRUE(ParseMoment("2026-12-24 16:35:10", t));
    q::LocalTime l = q::ToLocalTime(t);
    EXPECT_EQ(l.year, 2026);
    EXPECT_EQ(l.day, 24);
    EXPECT_EQ(l.hour, 16);
    EXPECT_EQ(l.second, 10);
    EXPECT_TRUE(ParseMoment("2027-01-07", t));
    EXPECT_FALSE(ParseMoment("2026-02-30 10:00:00", t));
    EXPECT_FALSE(ParseMoment("2026-12-24 24:00:00", t));
    EXPECT_FALSE(ParseMoment("2026-12-24 16:35:10x", t));
}

namespace {

// Runs the program with a user folder of its own; the snapshot's image.
QImage Snapshot(const fs::path& home, const std::string& moment) {
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string out = (home / "shot.png").string();
    fs::remove(out);
    int rc = q::RunAndWait({QUELLARY_PROGRAM_DIR "/quellary3", "--snapshot", out, "--at", moment});
    EXPECT_EQ(rc, 0);
    return QImage(QString::fromStdString(out));
}

int Brightness(const QImage& img, int x, int y) {
    QRgb p = img.pixel(x, y);
    return qRed(p) + qGreen(p) + qBlue(p);
}

}  // namespace

TEST(Snapshot, TheWholeWindowWithTheMoonOfTheDate) {
    char tmpl[] = "/tmp/quellary-snapshot-XXXXXX";
    fs::path home = ::mkdtemp(tmpl);
    QImage full = Snapshot(home, "2026-12-24 16:35:10");  // a full moon
    ASSERT_FALSE(full.isNull());
    EXPECT_EQ(full.size(), QSize(760, 570));
    QImage dark = Snapshot(home, "2027-01-07 21:00:00");  // a new moon
    ASSERT_FALSE(dark.isNull());
    // The moon element sits at (644, 16) of the client area, inside a 4-pixel frame.
    const int x = 4 + 644 + 50, y = 4 + 16 + 50;
    EXPECT_GT(Brightness(full, x, y), Brightness(dark, x, y) + 300);
    // The configuration and the current theme were written at the end, as at any exit.
    EXPECT_TRUE(fs::exists(home / "Brontvale/QUELLARY3.INI"));
    EXPECT_GE(fs::file_size(home / "Brontvale/Quellary 3/Themes/current.theme"), 1027u + 729u);
    fs::remove_all(home);
}

TEST(Snapshot, AMessageDuringAnUnattendedRunDoesNotWaitForAnswer) {
    char tmpl[] = "/tmp/quellary-snapshot-XXXXXX";
    fs::path home = ::mkdtemp(tmpl);
    fs::create_directories(home / "Brontvale");
    // The animation is missing: its load reports "Error opening file", which nobody is there to see.
    { std::FILE* f = std::fopen((home / "Brontvale/QUELLARY3.INI").c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fputs("CurrentAnimation = Missing.GIF\r\nShowInitialCopyright = 0\r\n", f);
      std::fclose(f); }
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string out = (home / "shot.png").string();
    // `timeout` ends a run that hangs (exit code 124 or 137) instead of the whole test.
    int rc = q::RunAndWait({"timeout", "-k", "5", "60", QUELLARY_PROGRAM_DIR "/quellary3", "--snapshot", out, "--at",
                            "2026-12-24 16:35:10"});
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(QImage(QString::fromStdString(out)).isNull());
    fs::remove_all(home);
}
