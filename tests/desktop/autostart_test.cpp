#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/settings.h"
#include "desktop/autostart.h"
#include "desktop/qt/startupbox.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

using scratch::Slurp;

struct ScratchConfig {
    scratch::TempDir tmp{"autostart"};
    fs::path dir = tmp.path;
    scratch::EnvOverride env{"XDG_CONFIG_HOME", dir.string()};
};

// The Exec value as a launcher reads it: string escapes first, then the quoting rules.
std::vector<std::string> ParseExec(const std::string& raw) {
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            char c = raw[++i];
            value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            value += raw[i];
        }
    }
    std::vector<std::string> args;
    std::string cur;
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < value.size()) cur += value[++i];
            else if (c == '"') inQuotes = false;
            else cur += c;
        } else if (c == '"') {
            inQuotes = any = true;
        } else if (c == ' ') {
            if (any) args.push_back(cur), cur.clear(), any = false;
        } else {
            cur += c, any = true;
        }
    }
    if (any) args.push_back(cur);
    // Field codes come last: "%%" is a literal percent sign.
    for (std::string& a : args)
        for (size_t at = a.find("%%"); at != std::string::npos; at = a.find("%%", at + 1)) a.erase(at, 1);
    return args;
}

std::string ExecLine(const std::string& entry) {
    std::istringstream in(entry);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Exec=", 0) == 0) return line.substr(5);
    return {};
}

}  // namespace

TEST(Autostart, EntryIsNamedAfterTheProgramAndRunTwiceWritesTheSameBytes) {
    ScratchConfig config;
    const std::string program = "/opt/q3/quellary3";
    const fs::path entry = config.dir / "autostart/quellary3.desktop";
    EXPECT_EQ(StartupEntryPath(program), entry.string());
    EXPECT_EQ(StartupEntryPath("/opt/q3/renamed.bin"), (config.dir / "autostart/renamed.desktop").string());

    // "None" without an entry: nothing appears, not even the folder.
    EXPECT_EQ(ApplyStartupOption(kStartupNone, program, "Quellary 3", "icon.png"), 1);
    EXPECT_FALSE(fs::exists(config.dir / "autostart"));

    ApplyStartupOption(kStartupRun, program, "Quellary 3", "/opt/q3/resources/quellary.png");
    const std::string first = Slurp(entry);
    ApplyStartupOption(kStartupRun, program, "Quellary 3", "/opt/q3/resources/quellary.png");
    EXPECT_EQ(Slurp(entry), first);
    EXPECT_EQ(first,
              "[Desktop Entry]\nType=Application\nName=Quellary 3\nComment=" + std::string(kDesktopEntryComment) +
                  "\nTryExec=/opt/q3/quellary3\nExec=/opt/q3/quellary3\n"
                  "Path=/opt/q3/\nIcon=/opt/q3/resources/quellary.png\nTerminal=false\nStartupWMClass=Quellary 3\n");
    // No temporary file is left beside the entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(config.dir / "autostart"), fs::directory_iterator()), 1);

    ApplyStartupOption(kStartupNone, program, "Quellary 3", "");
    EXPECT_FALSE(fs::exists(entry));
}

TEST(Autostart, ProgramPathsWithShellCharactersStayOneArgument) {
    for (const char* path : {"/opt/My Programs/quellary3", "/home/o'neil/\"q\"/quellary3",
                             "/tmp/a;rm -rf ~/$(x)`y`/quellary3", "/tmp/back\\slash/100%/quellary3"}) {
        const std::string entry = StartupEntryText(path, "Quellary 3", "");
        EXPECT_EQ(ParseExec(ExecLine(entry)), std::vector<std::string>{path}) << entry;
        // One line per key: nothing the path holds can add a key of its own.
        EXPECT_EQ(std::count(entry.begin(), entry.end(), '\n'), 9) << entry;
    }
    const std::string newline = StartupEntryText("/tmp/a\nExec=/bin/evil/quellary3", "Quellary 3", "");
    EXPECT_EQ(std::count(newline.begin(), newline.end(), '\n'), 9);
    EXPECT_EQ(ParseExec(ExecLine(newline)), std::vector<std::string>{"/tmp/a\nExec=/bin/evil/quellary3"});
}

TEST(Autostart, EntryPassesTheDesktopFileValidator) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) GTEST_SKIP() << "no desktop-file-validate";
    ScratchConfig config;
    const std::string program = "/opt/My \"Programs\"/quellary3";
    ApplyStartupOption(kStartupRun, program, "Quellary 3", "/opt/q3/quellary.png");
    const fs::path entry = config.dir / "autostart/quellary3.desktop";
    // The menu entry the package installs, too; neither may draw a warning.
    for (const fs::path& file : {entry, fs::path(QUELLARY_SOURCE_DIR "/data/desktop/com.brontvale.Quellary3.desktop")}) {
        const std::string command = "desktop-file-validate '" + file.string() + "' > " + (config.dir / "out").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << Slurp(config.dir / "out");
        EXPECT_EQ(Slurp(config.dir / "out"), "") << file;
        const std::string text = Slurp(file);
        std::string name, comment;
        for (const char* key : {"TryExec=", "StartupWMClass=Quellary 3\n", "Comment="})
            EXPECT_NE(text.find(std::string("\n") + key), std::string::npos) << key << " in " << file;
        auto value = [&](const std::string& key) {
            const size_t at = text.find("\n" + key + "=");
            return at == std::string::npos ? std::string() : text.substr(at + key.size() + 2, text.find('\n', at + 1) - at - key.size() - 2);
        };
        EXPECT_NE(value("Comment"), value("Name")) << file;
    }
}

TEST(StartupBox, OpensOnTheStoredChoiceAndOkAppliesIt) {
    ScratchConfig config;
    Config().StartupOptions = kStartupRun;
    {
        StartupOptionsBox box(nullptr, Config().StartupOptions);
        EXPECT_TRUE(box.findChild<QRadioButton*>("id103")->isChecked());
        EXPECT_EQ(box.option(), kStartupRun);
    }
    const std::string program = (config.dir / "prog/quellary3").string();
    auto answer = [](const char* button, bool chooseRun) {
        QTimer::singleShot(0, [=] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            w->findChild<QRadioButton*>(chooseRun ? "id103" : "id101")->setChecked(true);
            w->findChild<QPushButton*>(button)->click();
        });
    };
    Config().StartupOptions = kStartupNone;
    answer("id2", true);  // Cancel: nothing stored, nothing written
    EXPECT_EQ(StartupManagerDialog(nullptr, program, ""), 0);
    EXPECT_EQ(Config().StartupOptions, kStartupNone);
    EXPECT_FALSE(fs::exists(config.dir / "autostart"));

    answer("id1", true);
    EXPECT_EQ(StartupManagerDialog(nullptr, program, ""), 1);
    EXPECT_EQ(Config().StartupOptions, kStartupRun);
    EXPECT_TRUE(fs::exists(config.dir / "autostart/quellary3.desktop"));

    answer("id1", false);
    EXPECT_EQ(StartupManagerDialog(nullptr, program, ""), 1);
    EXPECT_EQ(Config().StartupOptions, kStartupNone);
    EXPECT_FALSE(fs::exists(config.dir / "autostart/quellary3.desktop"));
    Config() = Settings();
}

TEST(StartupBox, AnUnwritableAutostartFolderKeepsTheChoice) {
    ScratchConfig config;
    // A file where the folder should be: the entry cannot be written.
    std::ofstream(config.dir / "autostart") << "x";
    const std::string program = (config.dir / "quellary3").string();
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        w->findChild<QRadioButton*>("id103")->setChecked(true);
        w->findChild<QPushButton*>("id1")->click();
    });
    EXPECT_EQ(StartupManagerDialog(nullptr, program, ""), 1);
    EXPECT_EQ(Config().StartupOptions, kStartupRun);
    Config() = Settings();
}
