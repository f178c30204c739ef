// `cmake --install` into a scratch prefix writes the uninstall data, and
// `krynunin --yes` on it removes the installation again, and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Runs a command line (paths in it are ours, without quotes); its output and exit status.
std::pair<std::string, int> Shell(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return {"", -1};
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Install(const fs::path& prefix, const std::string& destdir = {}) {
    auto [out, rc] = Shell((destdir.empty() ? "" : "DESTDIR='" + destdir + "' ") + "'" QUELLARY_CMAKE "' --install '" +
                         QUELLARY_BINARY_DIR "' --prefix '" + prefix.string() + "'");
    EXPECT_EQ(rc, 0) << out;
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Entries(const fs::path& root) {
    std::set<std::string> all;
    for (auto& e : fs::recursive_directory_iterator(root)) all.insert(e.path().string());
    return all;
}

}  // namespace

TEST(InstallRoundTrip, KrynuninRemovesWhatTheInstallationCreated) {
    const fs::path scratch = fs::path(testing::TempDir()) / "unin_roundtrip";
    fs::remove_all(scratch);
    const fs::path prefix = scratch / "pre", install = prefix / "lib/quellary3", home = scratch / "home";
    const fs::path userData = home / ".local/share/Brontvale";
    fs::create_directories(userData / "Quellary 3/Themes");
    std::ofstream(userData / "QUELLARY3.INI") << "ShowDate=1\r\n";
    std::ofstream(userData / "Quellary 3/Themes/mine.theme") << "x";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);

    Install(prefix);
    const fs::path data = install / "uninstall.dat";
    const std::string text = ReadAll(data);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("*APPLICATION:Quellary 3\r\n"), std::string::npos);
    EXPECT_NE(text.find("*INSTALLPATH:" + install.string() + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("*LINKITEMPATH:" + (prefix / "bin/quellary3").string() + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find("INIFILE:"), std::string::npos);
    // Every installed file and every folder the installation made is listed.
    const std::set<std::string> installed = Entries(prefix);
    for (const std::string& e : installed) {
        const bool folder = fs::is_directory(fs::symlink_status(e));
        const std::string line = (folder ? "*MKDIR:" : "*") + e + "\r\n";
        EXPECT_NE(text.find(line), std::string::npos) << e;
    }
    for (const char* expected : {"bin/quellary3", "bin/quellary-tool", "lib/quellary3/quellary3",
                                 "lib/quellary3/krynunin", "share/applications/com.brontvale.Quellary3.desktop",
                                 "share/icons/hicolor/48x48/apps/quellary3.png",
                                 "share/icons/hicolor/scalable/apps/quellary3.svg", "share/man/man1/quellary3.1.gz",
                                 "share/metainfo/com.brontvale.Quellary3.metainfo.xml"})
        EXPECT_TRUE(installed.count((prefix / expected).string())) << expected;

    // A file the user put into the install folder keeps itself and its folders.
    const fs::path added = install / "html/My pages/notes.htm";
    fs::create_directories(added.parent_path());
    std::ofstream(added) << "mine";
    auto [out, rc] = Shell("'" QUELLARY_KRYNUNIN "' --yes '" + data.string() + "'");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("6. Uninstaller\nYour software has been successfully uninstalled\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("skipped"), std::string::npos) << out;

    const std::set<std::string> left = Entries(scratch);
    const std::set<std::string> expected = {
        prefix.string(), (prefix / "lib").string(), install.string(), (install / "html").string(),
        added.parent_path().string(), added.string(), home.string(), (home / ".local").string(),
        (home / ".local/share").string(), userData.string(), (userData / "QUELLARY3.INI").string(),
        (userData / "Quellary 3").string(), (userData / "Quellary 3/Themes").string(),
        (userData / "Quellary 3/Themes/mine.theme").string()};
    EXPECT_EQ(left, expected);
    EXPECT_EQ(ReadAll(userData / "QUELLARY3.INI"), "ShowDate=1\r\n");

    // Installed twice over, into a prefix it made: everything goes, the prefix included.
    fs::remove_all(prefix);
    Install(prefix);
    Install(prefix);
    EXPECT_EQ(Shell("'" QUELLARY_KRYNUNIN "' --yes '" + data.string() + "'").second, 0);
    EXPECT_FALSE(fs::exists(prefix));
    fs::remove_all(scratch);
}

TEST(InstallRoundTrip, DestdirPathsAreTheFinalOnes) {
    const fs::path scratch = fs::path(testing::TempDir()) / "unin_destdir";
    fs::remove_all(scratch);
    Install("/opt/quellary-test", (scratch / "stage").string());
    const std::string text = ReadAll(scratch / "stage/opt/quellary-test/lib/quellary3/uninstall.dat");
    EXPECT_NE(text.find("*INSTALLPATH:/opt/quellary-test/lib/quellary3\r\n"), std::string::npos);
    EXPECT_NE(text.find("*/opt/quellary-test/bin/quellary3\r\n"), std::string::npos);
    EXPECT_NE(text.find("*MKDIR:/opt/quellary-test/lib/quellary3/html\r\n"), std::string::npos);
    EXPECT_EQ(text.find("stage"), std::string::npos);
    EXPECT_EQ(text.find("*MKDIR:/opt\r\n"), std::string::npos);  // above the prefix
    EXPECT_TRUE(fs::exists(scratch / "stage/opt/quellary-test/lib/quellary3/html/manual.htm"));
    // The staged copy is not where its data says: krynunin leaves it alone, and says
    // that it did.
    auto [out, rc] = Shell("'" QUELLARY_KRYNUNIN "' --yes '" +
                         (scratch / "stage/opt/quellary-test/lib/quellary3/uninstall.dat").string() + "'");
    EXPECT_EQ(rc, 1) << out;
    EXPECT_EQ(out.find("successfully"), std::string::npos) << out;
    EXPECT_NE(out.find("The uninstallation is not complete"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(scratch / "stage/opt/quellary-test/lib/quellary3/quellary3"));
    fs::remove_all(scratch);
}

TEST(InstallRoundTrip, MessagesForDataThatIsNotThere) {
    const fs::path dir = fs::path(testing::TempDir()) / "unin_messages";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "empty");
    std::ofstream(dir / "binary", std::ios::binary) << std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10);
    std::ofstream(dir / "noapp") << "*INSTALLPATH:/tmp\r\n*/tmp/x\r\n";
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {{"missing", "No uninstall data could be found."},
                 {"empty", "No uninstall data could be found."},
                 {"binary", "The uninstall data is damaged or incomplete."},
                 {"noapp", "The uninstall data is damaged or incomplete."}};
    for (const Case& c : cases) {
        auto [out, rc] = Shell("'" QUELLARY_KRYNUNIN "' --yes '" + (dir / c.file).string() + "'");
        EXPECT_EQ(rc, 1) << c.file;
        EXPECT_EQ(out, std::string("krynunin: ") + c.message + "\n") << c.file;
    }
    fs::remove_all(dir);
}

// xscreensaver reads its hacks only from the folders it was built with: an install
// into /usr/local puts the hack and its description there, beside xscreensaver's
// own, and lists them for krynunin.
TEST(InstallRoundTrip, SourceInstallPutsTheHackWhereXscreensaverLooks) {
    if (!fs::is_directory("/usr/libexec/xscreensaver") || !fs::exists("/usr/share/xscreensaver/config/abstractile.xml"))
        GTEST_SKIP() << "Debian's xscreensaver is not installed (scripts/setup --packaging installs it)";
    const fs::path scratch = fs::path(testing::TempDir()) / "unin_xscreensaver";
    fs::remove_all(scratch);
    const std::string out = Install("/usr/local", (scratch / "stage").string());
    EXPECT_NE(out.find("xscreensaver hack: /usr/libexec/xscreensaver/quellary3 and "
                       "/usr/share/xscreensaver/config/quellary3.xml, where the installed xscreensaver looks"),
              std::string::npos)
        << out;
    const fs::path hack = scratch / "stage/usr/libexec/xscreensaver/quellary3";
    ASSERT_TRUE(fs::is_symlink(hack));
    EXPECT_EQ(fs::read_symlink(hack), "/usr/local/lib/quellary3/saver");
    const std::string xml = ReadAll(scratch / "stage/usr/share/xscreensaver/config/quellary3.xml");
    EXPECT_NE(xml.find("<command arg=\"--root\"/>"), std::string::npos) << xml;
    EXPECT_FALSE(fs::exists(scratch / "stage/usr/local/libexec/xscreensaver/quellary3"));
    const std::string text = ReadAll(scratch / "stage/usr/local/lib/quellary3/uninstall.dat");
    for (const char* line : {"*/usr/libexec/xscreensaver/quellary3\r\n", "*/usr/share/xscreensaver/config/quellary3.xml\r\n",
                             "*SCREENSAVER:quellary3\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Folders that were there before are not the installation's to remove.
    EXPECT_EQ(text.find("*MKDIR:/usr/libexec"), std::string::npos);
    EXPECT_EQ(text.find("*MKDIR:/usr/share/xscreensaver"), std::string::npos);
    fs::remove_all(scratch);
}
