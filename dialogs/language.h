// The program in the user's language: the translations chosen by the locale's UI
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), with Qt's own for its standard
// dialogs. English is the source and the fallback.
#pragma once
#include <QLocale>
#include <QString>

#include "config/qt/translators.h"

class QWidget;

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

// The dialog texts set without tr(): captions, titles, tabs and tips of `top` that
// the catalogue of dialog texts holds become their translations.
void TranslateShownTexts(QWidget* top);
// A caption set again after its dialog has shown (a status line with a name in it):
// `text`, already in the user's language, with the access letter `before` had, where
// `text` has that letter.
QString KeepAccessLetter(const QString& before, const QString& text);
// The catalogue's translation of a dialog text with one "%s", the name in its place.
QString DialogText(const char* source, const QString& name);

// Whether a shown text is one of the catalogue's dialog texts.
bool IsDialogText(const QString& text);
