// Loading the program's translations, for every program of the tree that links Qt
// Core: the window (through QCoreApplication) and the command-line tools (through
// the hook Qt-free code translates with, no application object needed).
#pragma once
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

struct Settings;

// The folder of the compiled translations beside the program.
QString ProgramTranslationsFolder();
// QUELLARY_PSEUDO_TRANSLATION=1 (or the build option): every text shown as "[text~~]".
bool PseudoTranslation();

struct LoadedTranslations {
    // Ours, with Qt's own in the same language before it (wrapped in the marking
    // translator in the pseudo translation); install the last one first.
    std::vector<std::unique_ptr<QTranslator>> translators;
    QString language;  // "de", "fr"; empty for English
};

// The translations for `locale` from `folder`: English (none) for an English or C
// locale, a language we lack, and a missing or damaged file.
LoadedTranslations LoadTranslations(const QString& folder, const QLocale& locale);

// For programs without a QCoreApplication: loads the translations for `locale` and
// installs q::translate's hook over them and the locale's long date (TimeLocale()).
// Returns the language loaded, empty for English.
QString InstallTranslationHooks(const QString& folder, const QLocale& locale = QLocale());

// The clock and the week as TimeLocale() has them, where the settings file says
// nothing (read it over these). The C locale keeps the program's own defaults.
void ApplyLocaleDefaults(Settings& s);

// The locale dates follow: LC_ALL, else LC_TIME, else LANG (C when none is set).
QLocale TimeLocale();
// The locale's long date ("Freitag, 25. Dezember 2026", "vendredi 25 décembre 2026"),
// without the weekday when asked; empty for English and C, which keep the program's
// own form, for a script Windows-1252 lacks, and for a date that does not exist.
QString LocaleDateText(const QLocale& locale, int year, int month, int day, bool withDayName);
