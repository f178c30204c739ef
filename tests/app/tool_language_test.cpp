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
    std::ofstream(home.path / "not.wav") << "plain text, not a Wave file";

    struct Case {
        const char* lang;
        fs::path tool;
        const char* unknownGroup;  // stderr of "quellary-tool bogus"
        const char* width;         // stderr of "today --width 5"
        const char* noDay;         // stderr of "sky --at 2026-02-30 ..."
        const char* date;          // the first line of "today" on 25 December
        const char* notWave;       // a lower library's error: "wav info" of a text file
        const char* noCalendar;    // and "calendars add" of a missing file
        const char* usage;         // stderr of "tile list"
    } cases[] = {
        {"de_DE.UTF-8", tool, "quellary-tool: unbekannte Gruppe 'bogus'", "--width erwartet eine Zahl von 20 bis 1000",
         "'2026-02-30 10:00:00': Der Februar 2026 hat keinen 30. Tag", "Freitag, 25. Dezember 2026 \xE2\x80\x94 15:28:34",
         "kein RIFF-WAVE-Block", "Es gibt keine Datei und keinen Ordner ", "Aufruf: quellary-tool tile list GRUPPE"},
        {"fr_FR.UTF-8", tool, "quellary-tool: groupe inconnu 'bogus'", "--width attend un nombre de 20 \xC3\xA0 1000",
         "'2026-02-30 10:00:00' : f\xC3\xA9vrier 2026 n\xE2\x80\x99" "a pas de jour 30",
         "vendredi 25 d\xC3\xA9" "cembre 2026 \xE2\x80\x94 15:28:34",
         "pas de bloc RIFF WAVE", "Il n\xE2\x80\x99y a pas de fichier ni de dossier ", "usage : quellary-tool tile list GROUPE"},
        {"C", tool, "quellary-tool: unknown group 'bogus'", "--width takes a number from 20 to 1000",
         "'2026-02-30 10:00:00': February 2026 has no day 30", "Friday December 25, 2026 \xE2\x80\x94 3:28:34 pm",
         "no RIFF WAVE chunk", "There is no file or folder ", "usage: quellary-tool tile list GROUP"},
        {"ja_JP.UTF-8", tool, "quellary-tool: unknown group 'bogus'", "--width takes a number from 20 to 1000",
         "'2026-02-30 10:00:00': February 2026 has no day 30", "Friday December 25, 2026",
         "no RIFF WAVE chunk", "There is no file or folder ", "usage: quellary-tool tile list GROUP"},
        {"de_DE.UTF-8", damaged.path / "quellary-tool", "quellary-tool: unknown group 'bogus'",
         "--width takes a number from 20 to 1000", "'2026-02-30 10:00:00': February 2026 has no day 30", nullptr,
         "no RIFF WAVE chunk", "There is no file or folder ", "usage: quellary-tool tile list GROUP"},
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
        const Output wav = RunTool(c.tool, c.lang, home.path, {"wav", "info", QString::fromStdString((home.path / "not.wav").string())});
        EXPECT_NE(wav.err.find(c.notWave), std::string::npos) << wav.err;
        const Output add = RunTool(c.tool, c.lang, home.path, {"calendars", "add", QString::fromStdString((home.path / "missing.ics").string())});
        EXPECT_NE(add.err.find(c.noCalendar), std::string::npos) << add.err;
        const Output usage = RunTool(c.tool, c.lang, home.path, {"tile", "list"});
        EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')), c.usage);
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
