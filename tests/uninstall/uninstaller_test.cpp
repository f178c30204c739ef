// The removal steps: what goes, what stays, and hostile data files that name
// what they must not touch.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "uninstall/sha256.h"
#include "uninstall/uninstaller.h"

namespace fs = std::filesystem;
using unin::Uninstaller;

namespace {

struct Tree {
    fs::path root, prefix, install, home;
    unin::UserPlaces places;

    explicit Tree(const char* name) {
        root = fs::path(testing::TempDir()) / name;
        fs::remove_all(root);
        prefix = root / "pre";
        install = prefix / "lib" / "quellary3";
        home = root / "home";
        fs::create_directories(install);
        fs::create_directories(prefix / "share" / "applications");
        fs::create_directories(home / ".local" / "share" / "Brontvale" / "Quellary 3" / "Themes");
        places.dataHome = (home / ".local" / "share").string();
        places.dataFolder = places.dataHome + "/Brontvale";
        places.saverSettings = (home / ".xscreensaver").string();
    }
    ~Tree() { fs::remove_all(root); }

    static void Write(const fs::path& p, const std::string& text = "x") {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Writes the data file into `where` (the install folder unless told) and runs every step.
    std::vector<std::string> Run(const std::string& lines, fs::path where = {}) {
        if (where.empty()) where = install;
        const fs::path data = where / "uninstall.dat";
        Write(data, lines);
        auto d = unin::ReadUninstallData(data.string());
        EXPECT_TRUE(d);
        Uninstaller u(std::move(*d), data.string(), places);
        std::vector<std::string> notes;
        for (int s = 0; s < unin::kStepCount; ++s) u.run(s, notes);
        return notes;
    }
    std::string P(const fs::path& p) const { return p.string(); }
    // A file line with the sum the installation records after it.
    std::string F(const fs::path& p) const { return "*" + p.string() + "\r\n*FILESUM:" + unin::SumOfFile(p) + "\r\n"; }
    // Runs every step and keeps the uninstaller, for what it left.
    std::vector<std::string> RunLeft(const std::string& lines) {
        const fs::path data = install / "uninstall.dat";
        Write(data, lines);
        auto d = unin::ReadUninstallData(data.string());
        EXPECT_TRUE(d);
        Uninstaller u(std::move(*d), data.string(), places);
        std::vector<std::string> notes;
        for (int s = 0; s < unin::kStepCount; ++s) u.run(s, notes);
        return u.left();
    }
};

bool Exists(const fs::path& p) { return fs::exists(fs::symlink_status(p)); }

}  // namespace

TEST(Uninstaller, RemovesWhatWasInstalledAndKeepsWhatTheUserAdded) {
    Tree t("unin_plain");
    const fs::path sub = t.install / "html", added = t.install / "mine";
    Tree::Write(t.install / "quellary3");
    Tree::Write(sub / "manual.htm");
    Tree::Write(added / "notes.txt");
    Tree::Write(t.prefix / "share/applications/q.desktop");
    fs::create_symlink("../lib/quellary3/quellary3", (fs::create_directories(t.prefix / "bin"), t.prefix / "bin/q"));
    t.Run("*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "///\r\n" + t.F(t.install / "quellary3") +
          t.F(sub / "manual.htm") + t.F(t.prefix / "bin/q") + t.F(t.prefix / "share/applications/q.desktop") + "*" +
          t.P(t.install / "uninstall.dat") + "\r\n*MKDIR:" + t.P(sub) + "\r\n*MKDIR:" + t.P(t.prefix / "bin") +
          "\r\n*LINKPATH:" +
          t.P(t.prefix / "share/applications/q.desktop") + "\r\n*LINKDESCRIPTION:Q\r\n*LINKITEMPATH:/x\r\n");
    EXPECT_FALSE(Exists(t.install / "quellary3"));
    EXPECT_FALSE(Exists(t.install / "uninstall.dat"));
    EXPECT_FALSE(Exists(sub));
    EXPECT_FALSE(Exists(t.prefix / "bin"));
    EXPECT_FALSE(Exists(t.prefix / "share/applications/q.desktop"));
    EXPECT_TRUE(Exists(added / "notes.txt"));  // and so its folders stay
    EXPECT_TRUE(Exists(t.install));

    // Once the user's file is gone, the install folder goes too, named with trailing slashes.
    fs::remove_all(added);
    t.Run("*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "///\r\n*" + t.P(t.install / "uninstall.dat") + "\r\n");
    EXPECT_FALSE(Exists(t.install));
}

TEST(Uninstaller, ShortcutNeedsAllThreeEntries) {
    struct Case {
        const char* what;
        const char* extra;
        bool removed;
    } cases[] = {
        {"all three", "*LINKDESCRIPTION:Q\r\n*LINKITEMPATH:/usr/bin/q\r\n", true},
        {"no target", "*LINKDESCRIPTION:Q\r\n", false},
        {"no description", "*LINKITEMPATH:/usr/bin/q\r\n", false},
    };
    for (const Case& c : cases) {
        Tree t("unin_link");
        const fs::path entry = t.prefix / "share/applications/q.desktop";
        Tree::Write(entry);
        t.Run("*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "\r\n*LINKPATH:" + t.P(entry) +
              "\r\n*FILESUM:" + unin::SumOfFile(entry) + "\r\n" + c.extra);
        EXPECT_EQ(!Exists(entry), c.removed) << c.what;
    }
}

TEST(Uninstaller, HostileDataRemovesNothingOutside) {
    Tree t("unin_hostile");
    const fs::path outside = t.root / "outside", secret = t.home / "secret.txt";
    const fs::path settings = t.home / ".local/share/Brontvale/QUELLARY3.INI";
    Tree::Write(outside / "keep.txt");
    Tree::Write(secret);
    Tree::Write(settings);
    Tree::Write(t.home / ".local/share/applications/other.desktop");
    Tree::Write(t.install / "quellary3");
    fs::create_directory_symlink(outside, t.install / "sub");          // a listed folder that is a symlink
    fs::create_directory_symlink(t.home, t.install / "tohome");        // a way into the home folder
    fs::create_symlink(secret, t.install / "secretlink");              // a symlink at the user's file
    fs::create_directory_symlink(t.home, t.prefix / "share/icons");    // an integration folder that is a symlink
    fs::create_directories(outside / "emptydir");
    const std::string I = t.P(t.install);
    const std::vector<std::string> notes = t.Run(
        "*APPLICATION:Q\r\n*INSTALLPATH:" + I + "\r\n"
        "*" + t.P(outside / "keep.txt") + "\r\n"                       // outside the installation
        "*" + I + "/../../../outside/keep.txt\r\n"                     // climbs out
        "*" + I + "/./quellary3/../quellary3\r\n"                      // not a clean path
        "*" + I + "/sub/keep.txt\r\n"                                  // through a symlinked folder
        "*" + I + "/tohome/secret.txt\r\n"
        "*" + t.P(t.prefix / "share/icons/secret.txt") + "\r\n"
        "*" + t.P(settings) + "\r\n"                                   // the user's data
        "*" + I + "\r\n"                                               // a folder as a file
        "*" + I + "/secretlink\r\n"                                    // the link goes, not its target
        "*/\r\n"
        "*MKDIR:" + I + "/sub\r\n"
        "*MKDIR:" + I + "/tohome\r\n"
        "*MKDIR:" + t.P(outside / "emptydir") + "\r\n"
        "*MKDIR:" + t.P(t.home / ".local/share/Brontvale/Quellary 3/Themes") + "\r\n"
        "*MKDIR:/\r\n"
        "*LINKPATH:" + t.P(secret) + "\r\n*LINKDESCRIPTION:Q\r\n*LINKITEMPATH:/x\r\n"
        "*GROUPNAME:../../secret\r\n");
    EXPECT_TRUE(Exists(outside / "keep.txt"));
    EXPECT_TRUE(Exists(outside / "emptydir"));
    EXPECT_TRUE(Exists(secret));
    EXPECT_TRUE(Exists(settings));
    EXPECT_TRUE(Exists(t.home / ".local/share/Brontvale/Quellary 3/Themes"));
    EXPECT_TRUE(Exists(t.home / ".local/share/applications/other.desktop"));
    EXPECT_TRUE(fs::is_symlink(t.install / "sub"));
    EXPECT_TRUE(fs::is_symlink(t.install / "tohome"));
    EXPECT_FALSE(Exists(t.install / "secretlink"));
    EXPECT_TRUE(Exists(t.install / "quellary3"));  // only the unclean path named it
    for (const std::string& n : notes) EXPECT_EQ(n.rfind("removed ", 0) == 0, n == "removed " + I + "/secretlink") << n;
}

TEST(Uninstaller, DataFileOutsideItsInstallFolderRemovesNothing) {
    Tree t("unin_elsewhere");
    Tree::Write(t.install / "quellary3");
    const fs::path elsewhere = t.root / "elsewhere";
    fs::create_directories(elsewhere);
    // A data file in another folder that claims the install folder: nothing there is touched.
    std::vector<std::string> notes = t.Run("*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "\r\n*" +
                                           t.P(t.install / "quellary3") + "\r\n*MKDIR:" + t.P(t.install) + "\r\n",
                                           elsewhere);
    EXPECT_TRUE(Exists(t.install / "quellary3"));
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes[0].find("not the folder of the uninstall data"), std::string::npos);
    // And one claiming the root folder as its install folder.
    t.Run("*APPLICATION:Q\r\n*INSTALLPATH:/\r\n*" + t.P(t.install / "quellary3") + "\r\n");
    EXPECT_TRUE(Exists(t.install / "quellary3"));
}

TEST(Uninstaller, ScreenSaverEntriesAreSwitchedOff) {
    struct Case {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"plain entry",
         "mode: random\nprograms:\t\t\t\\\n  qix -root\t\t\t\\n\\\n  quellary3-saver -root\t\\n\\\n  maze -root\t\\n\n",
         "mode: random\nprograms:\t\t\t\\\n  qix -root\t\t\t\\n\\\n  -quellary3-saver -root\t\\n\\\n  maze -root\t\\n\n"},
        {"named, visual and full path",
         "programs: \\\n \"Almanac\" /usr/libexec/xscreensaver/quellary3-saver -root \\n\\\n"
         " GL: quellary3-saver -root \\n\n",
         "programs: \\\n -\"Almanac\" /usr/libexec/xscreensaver/quellary3-saver -root \\n\\\n"
         " -GL: quellary3-saver -root \\n\n"},
        {"already off, or another hack", "programs: \\\n - quellary3-saver -root \\n\\\n quellary3-saverx\\n\n",
         "programs: \\\n - quellary3-saver -root \\n\\\n quellary3-saverx\\n\n"},
        {"outside the list", "quellary3-saver -root\nprograms: qix\n", "quellary3-saver -root\nprograms: qix\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(unin::DisableSaverHack(c.before, "quellary3-saver"), c.after) << c.what;

    Tree t("unin_saver");
    Tree::Write(t.home / ".xscreensaver", cases[0].before);
    t.Run("*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "\r\n*SCREENSAVER:quellary3-saver\r\n");
    std::ifstream in(t.home / ".xscreensaver", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cases[0].after);
}

TEST(Uninstaller, CleanAbsolutePath) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"/a/b", "/a/b"}, {"//a///b/", "/a/b"}, {"/", "/"}, {"a/b", ""}, {"", ""},
                 {"/a/../b", ""},  {"/a/./b", ""},      {"/a/..", ""}, {"/a/b..c", "/a/b..c"}};
    for (const Case& c : cases) EXPECT_EQ(unin::CleanAbsolutePath(c.in), c.out) << c.in;
}

TEST(Uninstaller, RemovesOnlyWhatTheInstallationWroteUnderAVerifiedLayout) {
    // A data file in a download folder: its grandparent is no prefix, whatever it names.
    {
        Tree t("unin_layout");
        const fs::path q = t.home / "Downloads/q", tool = t.home / "bin/mytool";
        Tree::Write(tool, "mine");
        Tree::Write(q / "quellary3");
        const std::string lines = "*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(q) + "\r\n" + t.F(tool) + t.F(q / "quellary3");
        const std::vector<std::string> notes = t.Run(lines, q);
        EXPECT_TRUE(Exists(tool));
        EXPECT_TRUE(Exists(q / "quellary3"));
        for (const std::string& n : notes) EXPECT_NE(n.rfind("removed ", 0), 0u) << n;
    }
    // Files in the prefix that another program put there, listed with no sum or with
    // one they do not match, and a file the user changed after installing it.
    Tree t("unin_sums");
    const fs::path other = t.prefix / "bin/othertool", entry = t.prefix / "share/applications/other.desktop",
                   userEntry = t.home / ".local/share/applications/other.desktop", ours = t.prefix / "bin/quellary3",
                   changed = t.install / "Quellary.CCL", plain = t.install / "quellary3";
    for (const fs::path& p : {other, entry, userEntry, ours, changed, plain}) Tree::Write(p, "as installed");
    const std::string sums = t.F(ours) + t.F(changed) + t.F(plain) + t.F(entry);
    Tree::Write(changed, "the user's own colours");
    Tree::Write(entry, "as installed, edited");
    const std::vector<std::string> left = t.RunLeft(
        "*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "\r\n" + sums + "*" + t.P(other) + "\r\n*" +
        t.P(userEntry) + "\r\n*FILESUM:12 0000000000000000000000000000000000000000000000000000000000000000\r\n" +
        "*LINKPATH:" + t.P(userEntry) + "\r\n*LINKDESCRIPTION:Q\r\n*LINKITEMPATH:/x\r\n");
    EXPECT_FALSE(Exists(ours));
    EXPECT_FALSE(Exists(plain));
    for (const fs::path& p : {other, entry, userEntry, changed}) EXPECT_TRUE(Exists(p)) << p;
    // Each is listed with its reason; "successfully uninstalled" cannot be said.
    auto listed = [&](const fs::path& p, const char* why) {
        for (const std::string& n : left)
            if (n.find(p.string()) != std::string::npos && n.find(why) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(listed(other, "no record of what the installation wrote"));
    EXPECT_TRUE(listed(entry, "changed since it was installed"));
    EXPECT_TRUE(listed(changed, "changed since it was installed"));
    EXPECT_TRUE(listed(userEntry, "changed since it was installed"));
    // Everything as installed: nothing is left.
    Tree u("unin_complete");
    const fs::path a = u.install / "quellary3";
    Tree::Write(a);
    EXPECT_TRUE(u.RunLeft("*APPLICATION:Q\r\n*INSTALLPATH:" + u.P(u.install) + "\r\n" + u.F(a) + "*" +
                          u.P(u.install / "uninstall.dat") + "\r\n")
                    .empty());
    EXPECT_FALSE(Exists(u.install));
}

TEST(Uninstaller, ASymbolicLinkAtTheTemporaryNameIsNoWayIn) {
    Tree t("unin_templink");
    const fs::path victim = t.root / "victim.txt";
    Tree::Write(victim, "precious");
    Tree::Write(t.home / ".xscreensaver", "programs: \\\n  quellary3 -root \\n\n");
    fs::create_symlink(victim, t.home / ".xscreensaver.quellary-new");
    // Run as root, the user's file stays the user's.
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_EQ(::chown((t.home / ".xscreensaver").c_str(), 12345, 23456), 0);
    const std::vector<std::string> left =
        t.RunLeft("*APPLICATION:Q\r\n*INSTALLPATH:" + t.P(t.install) + "\r\n*SCREENSAVER:quellary3\r\n*" +
                  t.P(t.install / "uninstall.dat") + "\r\n");
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    std::ifstream s(t.home / ".xscreensaver", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(s), {}), "programs: \\\n  -quellary3 -root \\n\n");
    EXPECT_TRUE(left.empty());
    struct stat st {};
    ASSERT_EQ(::stat((t.home / ".xscreensaver").c_str(), &st), 0);
    if (root) EXPECT_EQ(st.st_uid, 12345u);
    if (root) EXPECT_EQ(st.st_gid, 23456u);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(t.home)) files += e.path().filename().string().rfind(".xscreensaver", 0) == 0;
    EXPECT_EQ(files, 2);  // the settings and the planted link
    // The writer itself refuses nothing it should not: a folder that cannot be written fails cleanly.
    EXPECT_FALSE(unin::ReplaceFileSafely((t.root / "no-such-folder/file").string(), "x", 0644));
}

TEST(Uninstaller, Sha256OfKnownTexts) {
    struct Case {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        unin::Sha256 h;
        h.add(c.text.data(), c.text.size());
        EXPECT_EQ(h.hex(), c.hex) << c.text.size();
    }
}
