// The program's language: chosen by the locale, English for every language we lack
// and for a missing or damaged translation, marked in the pseudo translation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "app/dayinfo/dayinfo.h"
#include "app/elements/mainlogic.h"
#include "config/strings.h"
#include "config/translate.h"
#include "dialogs/help.h"
#include "dialogs/language.h"
#include "daydata/yearfile.h"
#include "sky/place.h"
#include "sky/text.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

const QString kFolder = QStringLiteral(QUELLARY_PROGRAM_DIR "/translations");

class Language : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("QUELLARY_PSEUDO_TRANSLATION");
        RemoveTranslations();
    }
};

TEST_F(Language, GermanAndFrenchReachTablesMenusDayTextsAndQtsOwnDialogs) {
    struct Case {
        const char* locale;
        const char* language;
        const char* error;     // the string table, Windows-1252
        const char* cancel;    // Qt's own button
        const char* exitMenu;  // the menu table
    } cases[] = {
        {"de_DE", "de", "Fehler beim \xD6" "ffnen der Datei", "Abbrechen", "&Beenden"},
        {"fr_FR", "fr", "Erreur \xE0 l\x92ouverture du fichier", "Annuler", "&Quitter"},
        {"de_AT", "de", "Fehler beim \xD6" "ffnen der Datei", "Abbrechen", "&Beenden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstallTranslations(kFolder, QLocale(c.locale)).toStdString(), c.language) << c.locale;
        EXPECT_EQ(LoadText(kTextErrorOpening), c.error) << c.locale;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel) << c.locale;
        EXPECT_EQ(q::translate("Menu", "E&xit"), c.exitMenu) << c.locale;
        EXPECT_NE(q::translate("DayInfo", q::kDayMeanings[5]), q::kDayMeanings[5]) << c.locale;
        EXPECT_NE(q::translate("Sky", "Full moon"), "Full moon") << c.locale;
    }
}

TEST_F(Language, DatesInTheLocalesLongFormAndTheProgramsOwnForEnglish) {
    struct Case {
        const char* locale;
        bool dayName;
        const char* text;
    } cases[] = {
        {"de_DE", true, "Freitag, 25. Dezember 2026"}, {"de_DE", false, "25. Dezember 2026"},
        {"fr_FR", true, "vendredi 25 d\u00e9cembre 2026"}, {"fr_FR", false, "25 d\u00e9cembre 2026"},
        {"C", true, ""}, {"en_US", true, ""}, {"en_GB", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleDateText(QLocale(c.locale), 2026, 12, 25, c.dayName), QString::fromUtf8(c.text)) << c.locale;
    EXPECT_TRUE(LocaleDateText(QLocale("de_DE"), 2026, 2, 30, true).isEmpty());
    // A script the program's texts cannot hold keeps the program's own date.
    EXPECT_TRUE(LocaleDateText(QLocale("ja_JP"), 2026, 12, 25, true).isEmpty());
    // LC_ALL over LC_TIME over LANG, as the C library has it.
    std::map<std::string, std::string> saved;
    for (const char* n : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* v = std::getenv(n)) saved[n] = v;
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_TIME", "de_DE.UTF-8", 1);
    EXPECT_EQ(TimeLocale().language(), QLocale::German);
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(TimeLocale().language(), QLocale::C);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_TIME");
    EXPECT_EQ(TimeLocale().language(), QLocale::French);
    ::unsetenv("LANG");
    for (const auto& [n, v] : saved) ::setenv(n.c_str(), v.c_str(), 1);
}

// Every entry of the pop-up and system menus keeps a letter of its own in each language.
TEST_F(Language, MenuAccessKeysStayUnique) {
    for (const char* locale : {"de_DE", "fr_FR", "C"}) {
        InstallTranslations(kFolder, QLocale(locale));
        for (const auto& menu : {q::elements::PopupMenuEntries(false, true, false), q::elements::PopupMenuEntries(false, true, true),
                                 q::elements::SystemMenuEntries()}) {
            std::set<QChar> letters;
            for (const auto& e : menu) {
                if (e.separator()) continue;
                const QString text = QString::fromStdString(e.text);
                const int at = text.indexOf('&');
                ASSERT_GE(at, 0) << locale << " " << e.text;
                EXPECT_TRUE(letters.insert(text[at + 1].toLower()).second) << locale << " " << e.text;
            }
        }
    }
}

// The manual and the reference open in the user's language, else in English.
TEST_F(Language, DocumentsInTheUsersLanguage) {
    SetDocumentFolder(QUELLARY_PROGRAM_DIR);
    for (auto [locale, folder] : {std::pair{"de_DE", "/html/de/"}, {"fr_FR", "/html/fr/"}, {"ja_JP", "/html/"}}) {
        InstallTranslations(kFolder, QLocale(locale));
        for (const char* doc : {"manual.htm", "referenc.htm"}) {
            const std::string path = LocalDocumentPath(std::string("html/") + doc);
            EXPECT_EQ(path, std::string(QUELLARY_PROGRAM_DIR) + folder + doc) << locale;
            EXPECT_TRUE(fs::exists(path)) << path;
        }
    }
    SetDocumentFolder({});
}

TEST_F(Language, UnknownLanguagesAndMissingOrDamagedFilesFallBackToEnglish) {
    scratch::TempDir damaged;
    for (const char* lang : {"de", "fr"}) {
        std::ofstream f(damaged.path / (std::string("quellary_") + lang + ".qm"), std::ios::binary);
        f << "\x3C\xB8\x64\x18 not a translation at all";
    }
    scratch::TempDir empty;
    struct Case {
        QString folder;
        const char* locale;
    } cases[] = {
        {kFolder, "ja_JP"}, {kFolder, "C"}, {kFolder, "en_US"}, {kFolder, "en_GB"},
        {QString::fromStdString(damaged.path.string()), "de_DE"},
        {QString::fromStdString(empty.path.string()), "fr_FR"},
        {QStringLiteral("/nonexistent/translations"), "de_DE"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(InstallTranslations(c.folder, QLocale(c.locale)).isEmpty()) << c.locale;
        EXPECT_EQ(LoadText(kTextErrorOpening), "Error opening file") << c.locale;
        EXPECT_EQ(LoadText(kTextStartupNotice).find("Quellary 3 \xA9 Brontvale."), 0u) << c.locale;
        EXPECT_EQ(q::translate("Menu", "E&xit"), "E&xit") << c.locale;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << c.locale;
    }
}

TEST_F(Language, PseudoTranslationMarksEveryTranslatedText) {
    ::setenv("QUELLARY_PSEUDO_TRANSLATION", "1", 1);
    InstallTranslations(kFolder, QLocale("C"));
    EXPECT_EQ(LoadText(kTextErrorOpening), "[Error opening file~~]");
    EXPECT_EQ(q::translate("Menu", "E&xit"), "[E&xit~~]");
    InstallTranslations(kFolder, QLocale("de_DE"));
    EXPECT_EQ(q::translate("Menu", "E&xit"), "[&Beenden~~]");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "[Abbrechen~~]");
    // A text marked once stays as it is when it passes again.
    EXPECT_EQ(QCoreApplication::translate("Dialogs", "[Abbrechen~~]"), "[Abbrechen~~]");
}

TEST_F(Language, DialogTextsSetWithoutTrAreTranslatedAsTheDialogShows) {
    InstallTranslations(kFolder, QLocale("fr_FR"));
    QDialog d;
    d.setWindowTitle("Cancel");
    auto* cancel = new QPushButton("&Cancel", &d);
    auto* data = new QPushButton("Rosemary.gif", &d);
    auto* question = new QLabel("Are you sure you want to delete Rosemary.gif?", &d);
    auto* months = new QComboBox(&d);
    months->addItems({"January", "December"});
    auto* mixed = new QComboBox(&d);
    mixed->addItems({"Left", "Center"});
    TranslateShownTexts(&d);
    EXPECT_EQ(question->text(), "Voulez-vous vraiment supprimer Rosemary.gif ?");
    EXPECT_EQ(months->itemText(1), QString::fromUtf8("d\u00e9cembre"));
    EXPECT_EQ(mixed->itemText(1), "Center");  // a list that is not all fixed texts is data
    EXPECT_EQ(cancel->text(), "Annuler");
    EXPECT_EQ(d.windowTitle(), "Annuler");
    EXPECT_EQ(data->text(), "Rosemary.gif");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The almanacs leave room above each entry for the lines the program adds on the
// date, in the almanac's own language.
TEST_F(Language, RoomForTheComputedLinesIsMeasuredInTheLanguageShown) {
    RemoveTranslations();
    const std::string english = sky::LongestMovableDaysText(3, 29);
    EXPECT_NE(english.find("Daylight saving time begins: clocks go forward from 12:00 am to 1:00 am"), std::string::npos);
    struct Case {
        const char* locale;
        const char* clock;  // the longest clock change of the language, Windows-1252
    } cases[] = {
        {"de_DE", "Ende der Sommerzeit: Die Uhren werden von 12:00 am auf 1:00 am zur\xFC" "ckgestellt"},
        {"fr_FR", "D\xE9" "but de l\x92heure d\x92\xE9t\xE9 : on avance les horloges de 12:00 am \xE0 1:00 am"},
    };
    for (const Case& c : cases) {
        InstallTranslations(kFolder, QLocale(c.locale));
        const std::string shown = sky::LongestMovableDaysText(3, 29);
        EXPECT_NE(shown.find(c.clock), std::string::npos) << c.locale << ": " << shown;
        EXPECT_EQ(shown.find("Daylight"), std::string::npos) << c.locale;
    }
    RemoveTranslations();
    EXPECT_EQ(sky::LongestMovableDaysText(3, 29), english);
}

// Messages the Qt-free models put together while the program runs (shown in message
// boxes and status lines after a dialog has shown) are in the user's language too.
TEST_F(Language, MessagesBuiltByTheModelsAreTranslated) {
    scratch::TempDir dir("language-messages");
    const std::string year = dir.str("short.year");
    std::ofstream(year, std::ios::binary) << "short";
    struct Case {
        const char* locale;
        const char* damaged;  // Windows-1252
        const char* latitude;  // UTF-8
    } cases[] = {
        {"de_DE", " ist besch\xE4" "digt: Sie ist k\xFCrzer als ihr Kopf.", "die Breite 95 liegt nicht zwischen -90 und 90"},
        {"fr_FR", " est endommag\xE9 : il est plus court que son en-t\xEAte.", "la latitude 95 n\xE2\x80\x99" "est pas comprise entre -90 et 90"},
        {"C", " is damaged: it is shorter than its header.", "latitude 95 is outside -90 to 90"},
    };
    for (const Case& c : cases) {
        InstallTranslations(kFolder, QLocale(c.locale));
        const std::string problem = q::YearFileProblem(year, 0);
        EXPECT_NE(problem.find(year + c.damaged), std::string::npos) << c.locale << ": " << problem;
        std::string why;
        EXPECT_FALSE(sky::PlaceSettingOf("95", "10", why));
        EXPECT_EQ(why, c.latitude) << c.locale;
    }
}
