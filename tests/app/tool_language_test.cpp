// quellary-tool in the user's language: its messages and the day's lines in German
// and French, English for C, for a language we lack and for a damaged translation;
// what machines read stays as it is.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = QUELLARY_PROGRAM_DIR;

struct Output {
    int code = -1;
    std::string out, err;
};

Output RunTool(const fs::path& tool, const char* lang, const fs::path& home, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LANGUAGE", "QUELLARY_PSEUDO_TRANSLATION"}) env.remove(name);
    env.insert("LANG", lang);
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.string()));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(tool.string()), args);
    if (!p.waitForFinished(20000)) return {};
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

}  // namespace

TEST(ToolLanguage, MessagesAndDayLinesFollowTheLanguageWithEnglishAsTheFallback) {
    scratch::TempDir home("tool-language"), damaged("tool-damaged");
    // A program folder whose German translation is damaged: the tool beside it.
    fs::copy_file(kProgram / "quellary-tool", damaged.path / "quellary-tool");
    fs::create_directory(damaged.path / "translations");
    std::ofstream(damaged.path / "translations/quellary_de.qm", std::ios::binary) << "\x3C\xB8\x64\x18not a catalogue";
    const fs::path tool = kProgram / "quellary-tool";

    struct Case {
        const char* lang;
        fs::path tool;
        const char* unknownGroup;  // stderr of "quellary-tool bogus"
        const char* width;         // stderr of "today --width 5"
        const char* noDay;         // stderr of "sky --at 2026-02-30 ..."
        const char* date;          // the first line of "today" on 25 December
    } cases[] = {
        {"de_DE.UTF-8", tool, "quellary-tool: unbekannte Gruppe 'bogus'", "--width erwartet eine Zahl von 20 bis 1000",
         "'2026-02-30 10:00:00': Der Februar 2026 hat keinen 30. Tag", "Freitag, 25. Dezember 2026 \xE2\x80\x94 15:28:34"},
        {"fr_FR.UTF-8", tool, "quellary-tool: groupe inconnu 'bogus'", "--width attend un nombre de 20 \xC3\xA0 1000",
         "'2026-02-30 10:00:00' : f\xC3\xA9vrier 2026 n\xE2\x80\x99" "a pas de jour 30",
         "vendredi 25 d\xC3\xA9" "cembre 2026 \xE2\x80\x94 15:28:34"},
        {"C", tool, "quellary-tool: unknown group 'bogus'", "--width takes a number from 20 to 1000",
         "'2026-02-30 10:00:00': February 2026 has no day 30", "Friday December 25, 2026 \xE2\x80\x94 3:28:34 pm"},
        {"ja_JP.UTF-8", tool, "quellary-tool: unknown group 'bogus'", "--width takes a number from 20 to 1000",
         "'2026-02-30 10:00:00': February 2026 has no day 30", "Friday December 25, 2026"},
        {"de_DE.UTF-8", damaged.path / "quellary-tool", "quellary-tool: unknown group 'bogus'",
         "--width takes a number from 20 to 1000", "'2026-02-30 10:00:00': February 2026 has no day 30", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.tool.string());
        const Output bogus = RunTool(c.tool, c.lang, home.path, {"bogus"});
        EXPECT_EQ(bogus.code, 2);
        EXPECT_EQ(bogus.err.substr(0, bogus.err.find('\n')), c.unknownGroup);
        const Output width = RunTool(c.tool, c.lang, home.path, {"today", "--width", "5"});
        EXPECT_EQ(width.code, 2);
        EXPECT_NE(width.err.find(c.width), std::string::npos) << width.err;
        const Output sky = RunTool(c.tool, c.lang, home.path, {"sky", "--at", "2026-02-30 10:00:00"});
        EXPECT_NE(sky.err.find(c.noDay), std::string::npos) << sky.err;
        if (c.date) {
            const Output today = RunTool(c.tool, c.lang, home.path, {"today", "--at", "2026-12-25 15:28:34", "--width", "80"});
            EXPECT_EQ(today.out.rfind(c.date, 0), 0u) << today.out;
        }
    }
    // Numbers for scripts stay the same in every language.
    const Output en = RunTool(tool, "C", home.path, {"moon", "--at", "2026-12-25 15:28:34"});
    const Output de = RunTool(tool, "de_DE.UTF-8", home.path, {"moon", "--at", "2026-12-25 15:28:34"});
    EXPECT_EQ(en.code, 0);
    EXPECT_FALSE(en.out.empty());
    EXPECT_EQ(de.out, en.out);
}
