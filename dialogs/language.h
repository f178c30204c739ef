// The program in the user's language: the translations chosen by the locale's UI
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), with Qt's own for its standard
// dialogs. English is the source and the fallback.
#pragma once
#include <QLocale>
#include <QString>

class QWidget;

// The folder of the compiled translations beside the program.
QString ProgramTranslationsFolder();

// Loads and installs the program's translation for `locale` from `folder` (and Qt's
// own in the same language), and the hook Qt-free code translates through. Returns
// the language loaded ("de", "fr"), or an empty text for English: an unknown
// language or a missing or damaged file. QUELLARY_PSEUDO_TRANSLATION=1 (or the build
// option) marks every translated text as "[text~~]".
QString InstallTranslations(const QString& folder, const QLocale& locale = QLocale());
// Removes what InstallTranslations installed: English again.
void RemoveTranslations();
// The language InstallTranslations loaded ("de", "fr"), empty for English.
QString TranslationLanguage();
bool PseudoTranslation();

// The dialog texts set without tr(): captions, titles, tabs and tips of `top` that
// the catalogue of dialog texts holds become their translations.
void TranslateShownTexts(QWidget* top);
// Whether a shown text is one of the catalogue's dialog texts.
bool IsDialogText(const QString& text);

// The locale dates follow: LC_ALL, else LC_TIME, else LANG (C when none is set).
QLocale TimeLocale();
// The locale's long date ("Freitag, 25. Dezember 2026", "vendredi 25 décembre 2026"),
// without the weekday when asked; empty for English and C, which keep the program's
// own form, and for a date that does not exist.
QString LocaleDateText(const QLocale& locale, int year, int month, int day, bool withDayName);
