// The configuration store: table, file text, reader rules, Shift reset, saving.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

#include "config/config.h"
#include "config/firststart.h"
#include "config/paths.h"
#include "config/settings.h"
#include "config/strings.h"
#include "platform/system.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

using scratch::Slurp;
using scratch::Spit;
using scratch::TempDir;

// Points the per-user folders at a temporary folder for one test.
struct DataHome {
    TempDir dir{"quellary-config"};
    scratch::EnvOverride env{"XDG_DATA_HOME", dir.path.string()};
    DataHome() { Config() = Settings(); }
    ~DataHome() {
        q::SetKeyModifierSource({});
        q::SetClockSource({});
        Config() = Settings();
    }
};

// The keys in file order with their default values, as a new user's file lists them.
const std::vector<std::pair<std::string, std::string>> kDefaults = {
    {"AddToSystemTray", "0"}, {"AnimationSpeed", "100"}, {"AnimLeft", "632"}, {"AnimTop", "442"},
    {"ApplicationPath", ""}, {"BuildDate", __DATE__}, {"CalendarIncludePersonal", "0"},
    {"CalendarLeft", "0"}, {"CalendarPosValid", "0"}, {"CalendarTop", "0"}, {"ClickToClose", "0"},
    {"Clock24Hour", "0"}, {"ColourTableFile", "QUELLARY3.CCL"}, {"CreateBackups", "1"},
    {"CurrentAnimation", "Unicorn.GIF"}, {"DateLeft", "124"}, {"DateTop", "10"}, {"DateWide", "512"},
    {"DateDeep", "100"}, {"DefaultTextureFileName", "quellary.fft"}, {"ExpandSystemTrayTip", "1"},
    {"IgnoreScreenDimensions", "0"}, {"ImageFileOpenIndex", "0"}, {"MainDeep", "570"}, {"MainWide", "760"},
    {"MoonLeft", "644"}, {"MoonTop", "16"}, {"MusicDelay", "10"}, {"MusicFilterIndex", "0"},
    {"MusicOpenPath", ""}, {"MusicPlay", "0"}, {"MusicScreensaver", "0"}, {"OpenPath", ""},
    {"PatchLevel", "23"}, {"PictureLeft", "16"}, {"PictureTop", "374"}, {"PosHorizontal", "100"},
    {"PosVertical", "100"}, {"PosZWindow", "0"}, {"RandomTheme", "0"}, {"ResizeMainWindow", "1"},
    {"RunOnShift", "1"}, {"SearchField", ""}, {"SearchLeft", "0"}, {"SearchPosValid", "0"},
    {"SearchTop", "0"}, {"ShowDate", "1"}, {"ShowDayMeaning", "1"}, {"ShowDayName", "1"},
    {"ShowDriverMessage", "1"}, {"ShowInitialCopyright", "1"}, {"ShowFileOpenPreview", "1"},
    {"ShowStartupWindow", "1"}, {"ShowTide", "1"}, {"StartMonday", "0"}, {"StartupOptions", "101"},
    {"SupressAMPM", "0"}, {"SupressSeconds", "0"}, {"TextDeep", "430"}, {"TextLeft", "200"},
    {"TextTop", "132"}, {"TextWide", "360"}, {"VersionNumber", "160"}, {"WarnShowManual", "1"},
    {"YearPath", "Quellary3.year"},
    {"ReminderNotify", "1"}, {"ReminderLeadMinutes", "15"}, {"ReminderAllDayMinute", "540"}, {"ReminderSound", "0"},
    {"ShowMovableDays", "1"}, {"ShowSunTimes", "1"}, {"Place", ""},
    {"CalendarRefreshMinutes", "30"},
};

// A file in which every stored key differs from its default.
std::string EveryKeyChanged() {
    std::string text = "[Quellary]\r\n";
    for (const ConfigEntry& row : ConfigTable()) {
        if (!row.IsStored()) continue;
        text += row.name;
        text += row.kind == kConfigText ? " = changed.txt\r\n" : (row.kind == kConfigFlag ? " = 7\r\n" : " = 4321\r\n");
    }
    return text;
}

}  // namespace

TEST(ConfigTable, RowsInFileOrderWithTheirMarks) {
    auto table = ConfigTable();
    ASSERT_EQ(table.size(), kConfigTableSize);
    std::vector<std::string> stored;
    for (const ConfigEntry& row : table)
        if (row.IsStored()) stored.push_back(row.name);
    ASSERT_EQ(stored.size(), kDefaults.size());
    for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], kDefaults[i].first) << i;
    EXPECT_STREQ(table[24].name, "MainWide");
    EXPECT_STREQ(table[25].name, "MatrixDefaultTile");
    EXPECT_EQ(table[25].kind, kConfigNone);

    for (const ConfigEntry& row : table) {
        std::string n = row.name;
        EXPECT_EQ((row.attributes & kConfigWriteOnly) != 0, n == "BuildDate" || n == "PatchLevel" || n == "VersionNumber") << n;
        EXPECT_EQ(row.resetProof != 0, n == "ShowInitialCopyright") << n;
        EXPECT_EQ((row.attributes & kConfigRestart) != 0,
                  n == "AddToSystemTray" || n == "ExpandSystemTrayTip" || n == "ResizeMainWindow") << n;
        EXPECT_EQ((row.attributes & kConfigTrackBar) != 0, n == "AnimationSpeed") << n;
        if (row.kind == kConfigText) {
            EXPECT_NE(row.text, nullptr) << n;
        }
        if (row.kind == kConfigFlag || row.kind == kConfigNumber) {
            EXPECT_NE(row.number, nullptr) << n;
        }
    }
    const ConfigEntry* speed = FindConfigEntry("AnimationSpeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->RangeMin(), 10);
    EXPECT_EQ(speed->RangeMax(), 500);
    EXPECT_EQ(speed->control, 112);
    EXPECT_EQ(FindConfigEntry("Clock24Hour")->control, 114);
    EXPECT_EQ(FindConfigEntry("showdate"), nullptr);  // case matters
}

TEST(ConfigFile, DefaultsWrittenExactlyWithHeaderAndCrLf) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::string expected =
        ";Quellary 3 configuration file\r\n"
        ";Edit this at your own risk\r\n"
        ";Quellary 3\r\n"
        ";Last updated Sat Jul  4 09:05:03 2026\r\n"
        ";\r\n"
        "[Quellary]\r\n";
    for (auto& [k, v] : kDefaults) expected += k + " = " + v + "\r\n";
    // 2026-07-04 09:05:03 UTC
    EXPECT_EQ(FormatConfiguration(Settings(), 1783155903), expected);
}

TEST(ConfigFile, ReaderLineRules) {
    struct Case {
        const char* text;
        const char* key;
        const char* expect;  // value as written, nullptr = unchanged
    };
    const Case cases[] = {
        {"MusicDelay=5", "MusicDelay", "5"},
        {"MusicDelay = 5", "MusicDelay", "5"},
        {"MusicDelay    ==   5", "MusicDelay", "5"},
        {"MusicDelay = 5\r", "MusicDelay", "5"},
        {"MusicDelay", "MusicDelay", "0"},
        {"YearPath", "YearPath", ""},
        {"MusicDelay = 12abc", "MusicDelay", "12"},
        {"MusicDelay =   +12", "MusicDelay", "12"},
        {"MusicDelay = -7", "MusicDelay", "4294967289"},
        {"MusicDelay = 4294967196", "MusicDelay", "4294967196"},
        {"MusicDelay = 8589934597", "MusicDelay", "5"},  // wraps at 32 bits
        {"MusicDelay = x", "MusicDelay", "0"},
        {"MusicDelay\t= 5", "MusicDelay", "0"},  // a tab ends the line
        {"ShowDate = 7", "ShowDate", "7"},       // flags are not range-checked
        {"YearPath = Other Year.year  ", "YearPath", "Other Year.year  "},
        {"YearPath = caf\xE9.year", "YearPath", "caf\xE9.year"},
        {"YearPath = a=b", "YearPath", "a=b"},
        {"YearPath ==b", "YearPath", "b"},
        {"YearPath = =b", "YearPath", "=b"},
        {" MusicDelay = 5", "MusicDelay", nullptr},  // no key before the space
        {"=5", "MusicDelay", nullptr},
        {"musicdelay = 5", "MusicDelay", nullptr},
        {";MusicDelay = 5", "MusicDelay", nullptr},
        {"[Quellary]", "MusicDelay", nullptr},
        {"", "MusicDelay", nullptr},
        {"NoSuchKey = 5", "MusicDelay", nullptr},
        {"MusicDelayX = 5", "MusicDelay", nullptr},
        {"BuildDate = Jan  1 1999", "BuildDate", nullptr},
        {"PatchLevel = 99", "PatchLevel", nullptr},
        {"VersionNumber = 99", "VersionNumber", nullptr},
        {"MatrixDefaultTile = tile", "MatrixDefaultTile", nullptr},
    };
    for (const Case& c : cases) {
        Settings s;
        const ConfigEntry* row = FindConfigEntry(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        std::string before = ConfigValueText(s, *row);
        ParseConfiguration(std::string(c.text) + "\n", s, false);
        EXPECT_EQ(ConfigValueText(s, *row), c.expect ? c.expect : before) << '"' << c.text << '"';
    }
}

TEST(ConfigFile, WholeFileRules) {
    Settings s;
    // No line end at the end, a NUL inside a value, the section anywhere, repeats.
    std::string text = "MusicDelay = 1\n[Other]\nMusicDelay = 2\r\nSearchField = ab";
    text += '\0';
    text += "cd\nMoonTop = 3";
    ParseConfiguration(text, s, false);
    EXPECT_EQ(s.MusicDelay, 2);
    EXPECT_EQ(s.SearchField, "ab");
    EXPECT_EQ(s.MoonTop, 3);

    // A long line keeps its first 259 characters and its rest is not a line of its own.
    Settings t;
    std::string longLine = "OpenPath = " + std::string(300, 'a') + "MusicDelay = 9\nMoonLeft = 4\n";
    ParseConfiguration(longLine, t, false);
    EXPECT_EQ(t.OpenPath, std::string(259 - 11, 'a'));
    EXPECT_EQ(t.MusicDelay, 10);
    EXPECT_EQ(t.MoonLeft, 4);
}

TEST(ConfigFile, FilesOfAnySizeAreReadLineByLine) {
    TempDir dir;
    // One line of several megabytes, then keys; no line end at the very end.
    std::string big = "MusicDelay = 3\nOpenPath = /x" + std::string(6 << 20, 'a') + "\r\nMoonTop = 4\nMoonLeft = 5";
    Spit(dir.path / "big.ini", big);
    Settings s;
    ASSERT_TRUE(ReadConfiguration(s, dir.str("big.ini"), false));
    EXPECT_EQ(s.MusicDelay, 3);
    EXPECT_EQ(s.OpenPath, "/x" + std::string(259 - 13, 'a'));
    EXPECT_EQ(s.MoonTop, 4);
    EXPECT_EQ(s.MoonLeft, 5);
    EXPECT_EQ(ReadEarlySettings(dir.str("big.ini"), false).MainWide, 760);

    // A folder in its place reads as no file at all.
    fs::create_directories(dir.path / "folder.ini");
    Settings t;
    t.MusicDelay = 8;
    EXPECT_FALSE(ReadConfiguration(t, dir.str("folder.ini"), false));
    EXPECT_EQ(t.MusicDelay, 8);
}

TEST(ConfigFile, NegativePositionsAndTextsSurviveARoundTrip) {
    Settings s;
    s.PosHorizontal = -100;
    s.PosVertical = -1;
    s.CalendarLeft = INT32_MIN;
    s.OpenPath = "/home/ann/Pictures/";
    s.SearchField = "line one\r\nShowDate = 0";  // never leaks a line of its own
    std::string text = FormatConfiguration(s, 0);
    EXPECT_NE(text.find("\r\nPosHorizontal = 4294967196\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nCalendarLeft = 2147483648\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSearchField = line one\r\n"), std::string::npos);
    Settings back;
    ParseConfiguration(text, back, false);
    EXPECT_EQ(back.PosHorizontal, -100);
    EXPECT_EQ(back.PosVertical, -1);
    EXPECT_EQ(back.CalendarLeft, INT32_MIN);
    EXPECT_EQ(back.OpenPath, "/home/ann/Pictures/");
    EXPECT_EQ(back.SearchField, "line one");
    EXPECT_EQ(back.ShowDate, 1);
}

TEST(ConfigFile, ShiftKeepsDefaultsButTheResetProofAndEarlyKeys) {
    DataHome home;
    fs::create_directories(home.dir.path / "Brontvale");
    Spit(home.dir.path / "Brontvale/QUELLARY3.INI", EveryKeyChanged());

    // As at start: the early reads, then the full read, both with Shift held.
    q::SetKeyModifierSource([] { return q::KeyModifiers {true, false}; });
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), true);
    ApplyEarlySettings(early, Config());
    ReadConfiguration();
    Settings expected;
    expected.ShowInitialCopyright = 7;
    expected.ShowStartupWindow = 7;
    expected.AddToSystemTray = 7;
    expected.IgnoreScreenDimensions = 7;
    EXPECT_EQ(FormatConfiguration(Config(), 0), FormatConfiguration(expected, 0));

    EXPECT_EQ(early.ShowStartupWindow, 7);
    EXPECT_EQ(early.AddToSystemTray, 7);
    EXPECT_EQ(early.IgnoreScreenDimensions, 7);
    EXPECT_EQ(early.PosHorizontal, 100);
    EXPECT_EQ(early.PosVertical, 100);
    EXPECT_EQ(early.MainWide, 760);
    EXPECT_EQ(early.MainDeep, 570);
    EXPECT_EQ(early.ResizeMainWindow, 1);

    // Without Shift everything but the informational keys is taken.
    q::SetKeyModifierSource([] { return q::KeyModifiers {}; });
    Config() = Settings();
    ReadConfiguration();
    EXPECT_EQ(Config().MusicDelay, 4321);
    EXPECT_EQ(Config().YearPath, "changed.txt");
    EXPECT_EQ(Config().PatchLevel, 23);
    EXPECT_EQ(Config().BuildDate, __DATE__);
    early = ReadEarlySettings(ConfigurationFilePath(), false);
    EXPECT_EQ(early.PosHorizontal, 4321);
    EXPECT_EQ(early.MainDeep, 4321);
    EXPECT_EQ(early.ResizeMainWindow, 7);
}

TEST(ConfigFile, EarlyReadsTakeDefaultsForMissingKeysAndMissingFiles) {
    TempDir dir;
    EarlySettings none = ReadEarlySettings(dir.str("absent.ini"), false);
    EXPECT_EQ(none.ShowStartupWindow, 1);
    EXPECT_EQ(none.AddToSystemTray, 0);
    EXPECT_EQ(none.MainWide, 760);
    Spit(dir.path / "q.ini", "PosHorizontal = 4294967096\nMainWide=900\nMainWide = 901\nShowStartupWindow =\n");
    EarlySettings e = ReadEarlySettings(dir.str("q.ini"), false);
    EXPECT_EQ(e.PosHorizontal, -200);
    EXPECT_EQ(e.MainWide, 901);
    EXPECT_EQ(e.ShowStartupWindow, 0);
    EXPECT_EQ(e.PosVertical, 100);
    EXPECT_EQ(e.ResizeMainWindow, 1);
}

TEST(ConfigFile, MissingFileLeavesSettingsAndFailedWriteKeepsTheOldFile) {
    DataHome home;
    Config().MusicDelay = 33;
    ReadConfiguration();  // no file yet
    EXPECT_EQ(Config().MusicDelay, 33);

    ASSERT_TRUE(WriteConfiguration());  // makes the Brontvale folder
    std::string path = ConfigurationFilePath();
    EXPECT_EQ(path, home.dir.str("Brontvale/QUELLARY3.INI"));
    std::string first = Slurp(path);
    ASSERT_NE(first.find("MusicDelay = 33\r\n"), std::string::npos);

    // A file size limit makes the next write fail half way.
    Config().MusicDelay = 44;
    rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    bool wrote = WriteConfiguration();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(Slurp(path), first);
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(home.dir.path / "Brontvale")) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1u);  // no temporary left behind

    EXPECT_FALSE(WriteConfiguration(Config(), ""));
}

TEST(ConfigFile, SetByNameUsesTheReaderRules) {
    Settings s;
    EXPECT_TRUE(SetConfigAssignment(s, "Clock24Hour=1"));
    EXPECT_TRUE(SetConfigAssignment(s, "PosVertical = -5"));
    EXPECT_TRUE(SetConfigAssignment(s, "YearPath=Other.year"));
    EXPECT_TRUE(SetConfigAssignment(s, "VersionNumber=7"));  // informational keys may be set here
    EXPECT_FALSE(SetConfigAssignment(s, "clock24hour=1"));
    EXPECT_FALSE(SetConfigAssignment(s, "MatrixDefaultTile=x"));
    EXPECT_FALSE(SetConfigAssignment(s, "Clock24Hour"));
    // Typed numbers are checked, not wrapped as the file reader wraps them.
    for (const char* bad : {"PosHorizontal=4294967396", "PosHorizontal=-2147483649", "ShowDate=1x", "ShowDate="})
        EXPECT_FALSE(SetConfigAssignment(s, bad)) << bad;
    EXPECT_TRUE(SetConfigAssignment(s, "PosHorizontal=4294967295"));
    EXPECT_EQ(s.PosHorizontal, -1);
    EXPECT_EQ(s.Clock24Hour, 1);
    EXPECT_EQ(s.PosVertical, -5);
    EXPECT_EQ(s.YearPath, "Other.year");
    EXPECT_EQ(s.VersionNumber, 7);
    EXPECT_TRUE(s.MatrixDefaultTile.empty());
}

TEST(Paths, JoinedBelowTheDataFolder) {
    DataHome home;
    std::string base = home.dir.path.string();
    EXPECT_EQ(MakerFolderPath("QUELLARY3.INI"), base + "/Brontvale/QUELLARY3.INI");
    EXPECT_EQ(MakerFolderPath(), base + "/Brontvale/");
    EXPECT_EQ(ProductFolderPath("quellary.mtx"), base + "/Brontvale/Quellary 3/quellary.mtx");
    EXPECT_EQ(ThemesPath("current.theme"), base + "/Brontvale/Quellary 3/Themes/current.theme");
    EXPECT_EQ(ThemesPath(), base + "/Brontvale/Quellary 3/Themes/");
    EXPECT_EQ(AnimationsPath("a.gif"), base + "/Brontvale/Quellary 3/Animations/a.gif");
    EXPECT_EQ(MusicPath("m.mid"), base + "/Brontvale/Quellary 3/Music/m.mid");
    EXPECT_EQ(PersonalPath("x"), base + "/Brontvale/Quellary 3/Personal/x");
    Config().ApplicationPath = "/opt/q/";
    EXPECT_EQ(ProgramPath("Quellary3.year"), "/opt/q/Quellary3.year");
    Config().ApplicationPath = "/opt/q";
    EXPECT_EQ(ProgramPath("html/manual.htm"), "/opt/q/html/manual.htm");
    EXPECT_EQ(DocumentsPath().back(), '/');
}

TEST(Strings, NumberedTextsAndTheFallback) {
    EXPECT_EQ(LoadText(1), "Error opening file");
    EXPECT_EQ(LoadText(3), "Error reading file");
    EXPECT_EQ(LoadText(6), "Memory error");
    EXPECT_EQ(LoadText(11), "Error writing file");
    EXPECT_EQ(LoadText(109), "Quellary 3");
    EXPECT_EQ(LoadText(163), "You must exit and restart Quellary for the items you have changed to become active.");
    EXPECT_NE(LoadText(124).find("%s colours"), std::string::npos);
    for (int id : {116, 125, 136}) EXPECT_FALSE(LoadText(id).empty()) << id;
    // Nothing here points a Linux user at parts of another system.
    for (int id : {116, 124, 125, 136}) EXPECT_EQ(LoadText(id).find("Windows"), std::string::npos) << id;
    EXPECT_EQ(LoadText(2), "String table error - this application may be damaged");
    EXPECT_EQ(LoadText(-1), "String table error - this application may be damaged");
}

TEST(FirstStart, SeedsANewUserAndNeverOverwrites) {
    DataHome home;
    TempDir defaults;
    fs::create_directories(defaults.path / "Themes");
    Spit(defaults.path / "Themes/default.theme", "theme");
    Spit(defaults.path / "quellary.mtx", "tiles");

    ASSERT_TRUE(SeedUserFolders(defaults.str()));
    fs::path product = home.dir.path / "Brontvale/Quellary 3";
    for (const char* sub : {"Themes", "Animations", "Music", "Personal"}) EXPECT_TRUE(fs::is_directory(product / sub)) << sub;
    EXPECT_EQ(Slurp(product / "Themes/default.theme"), "theme");
    EXPECT_EQ(Slurp(product / "quellary.mtx"), "tiles");

    // The user's own files stay; a known user is not seeded again.
    Spit(product / "quellary.mtx", "mine");
    fs::remove(product / "Themes/default.theme");
    fs::remove_all(product / "Music");
    ASSERT_TRUE(SeedUserFolders(defaults.str()));
    EXPECT_EQ(Slurp(product / "quellary.mtx"), "mine");
    EXPECT_FALSE(fs::exists(product / "Themes/default.theme"));
    EXPECT_TRUE(fs::is_directory(product / "Music"));
}

TEST(FirstStart, ASeedCutShortByAFullDiskIsFinishedNextTime) {
    DataHome home;
    TempDir defaults;
    fs::create_directories(defaults.path / "Themes");
    Spit(defaults.path / "Themes/a.theme", "small");
    Spit(defaults.path / "Themes/b.theme", std::string(4096, 'b'));
    Spit(defaults.path / "quellary.mtx", std::string(4096, 't'));
    fs::path product = home.dir.path / "Brontvale/Quellary 3";

    // A file size limit stands in for the full disk: the big defaults fail.
    rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 1024;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    SeedUserFolders(defaults.str());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(fs::is_directory(product / "Themes"));
    EXPECT_EQ(Slurp(product / "Themes/a.theme"), "small");
    EXPECT_FALSE(fs::exists(product / "quellary.mtx"));

    // The user changes a seeded file before the next start: it is kept.
    Spit(product / "Themes/a.theme", "mine");
    ASSERT_TRUE(SeedUserFolders(defaults.str()));
    EXPECT_EQ(Slurp(product / "Themes/a.theme"), "mine");
    EXPECT_EQ(Slurp(product / "Themes/b.theme").size(), 4096u);
    EXPECT_EQ(Slurp(product / "quellary.mtx").size(), 4096u);

    // Complete now: a default deleted afterwards does not come back.
    fs::remove(product / "quellary.mtx");
    ASSERT_TRUE(SeedUserFolders(defaults.str()));
    EXPECT_FALSE(fs::exists(product / "quellary.mtx"));
    for (auto& e : fs::directory_iterator(home.dir.path / "Brontvale"))
        EXPECT_TRUE(e.is_directory()) << e.path();  // no marker, no temporary left
}

TEST(FirstStart, StaleTemporaryFilesOfOursAreRemovedFreshOnesAndOthersStay) {
    DataHome home;
    ASSERT_TRUE(SeedUserFolders(""));
    const fs::path maker = home.dir.path / "Brontvale", product = maker / "Quellary 3";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        fs::path path;
        bool stale;    // last changed five minutes ago
        bool removed;
    };
    const Case cases[] = {
        {maker / ".QUELLARY3.INI.a1B2c3", true, true},
        {product / "Themes/.current.theme.XyZ789", true, true},
        {product / "Personal/.DEC07.TXT.000000", true, true},
        {product / "quellary-Ab12Cd.jpg", true, true},
        {maker / ".QUELLARY3.INI.q9W8e7", false, false},  // another process is saving
        {product / "Themes/.current.theme.abc", true, false},  // not our pattern
        {product / "Themes/current.theme", true, false},
        {product / "Music/.hidden-notes", true, false},
        {product / "quellary-Ab12Cd.png", true, false},
    };
    for (const Case& c : cases) {
        Spit(c.path, "x");
        if (c.stale) fs::last_write_time(c.path, old);
    }
    fs::create_symlink(product / "Themes/current.theme", product / ".link.AAAAAA");
    fs::create_directory(product / ".folder.BBBBBB");

    EXPECT_EQ(RemoveLeftoverTemporaryFiles(), 4);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    EXPECT_TRUE(fs::is_symlink(product / ".link.AAAAAA"));
    EXPECT_TRUE(fs::is_directory(product / ".folder.BBBBBB"));
}
