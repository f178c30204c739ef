// The program's texts in the user's language. Qt-free code asks here; the Qt
// program installs the hook that looks the text up in its translations. Without a
// hook (tests, tools without Qt) every text stays the English source.
#pragma once
#include <initializer_list>
#include <string>

// Marks a table's text for extraction; the table holds the source as it is.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace q {

// Maps a UTF-8 source text of a context to its UTF-8 translation (the source when
// there is none).
using TranslateHook = std::string (*)(const char* context, const char* source);
void SetTranslateHook(TranslateHook hook);
bool HasTranslateHook();

// The UTF-8 translation of a UTF-8 source text.
std::string translate(const char* context, const char* source);
// The same for a Windows-1252 source, handed back in Windows-1252 (characters the
// code page lacks become '?').
std::string TranslateCp(const char* context, const char* cp1252Source);
// The UTF-8 translation of a source whose places %1 to %9 take `args` in order (a
// place without an argument stays as it is).
std::string TranslateWith(const char* context, const char* source, std::initializer_list<std::string> args);

// The long date in the user's locale ("Freitag, 25. Dezember 2026"), Windows-1252,
// or an empty text where the program keeps its own English form; the Qt program
// installs it.
using LongDateHook = std::string (*)(int year, int month, int day, bool withDayName);
void SetLongDateHook(LongDateHook hook);
std::string LocalLongDate(int year, int month, int day, bool withDayName);

}  // namespace q
