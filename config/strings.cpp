#include "config/strings.h"

#include "config/translate.h"
#include "platform/text.h"

namespace {

struct StringRow {
    int id;
    const char* text;  // UTF-8, the English source
};

const StringRow kStrings[] = {
    {kTextErrorOpening, QT_TRANSLATE_NOOP("Strings", "Error opening file")},
    {kTextErrorReading, QT_TRANSLATE_NOOP("Strings", "Error reading file")},
    {kTextMemoryError, QT_TRANSLATE_NOOP("Strings", "Memory error")},
    {kTextErrorWriting, QT_TRANSLATE_NOOP("Strings", "Error writing file")},
    {kTextProductTitle, QT_TRANSLATE_NOOP("Strings", "Quellary 3")},
    {kTextManualError, QT_TRANSLATE_NOOP("Strings", "There has been an error displaying the manual page: no web browser could be started. Please install a web "
     "browser, or choose your default one in your desktop's settings.")},
    {kTextScreenColours, QT_TRANSLATE_NOOP("Strings", "Your present screen driver can display images having up to %s colours without dithering.")},
    {kTextManualWarning, QT_TRANSLATE_NOOP("Strings", "You are about to display Quellary's manual document. Your web browser will open. Quellary will remain "
     "running, and you can return to it at any time through your desktop's task bar or window list.")},
    {kTextStartupNotice, QT_TRANSLATE_NOOP("Strings", "Quellary 3 © Brontvale. A desktop almanac for every day of the year.")},
    {kTextRestartNeeded, QT_TRANSLATE_NOOP("Strings", "You must exit and restart Quellary for the items you have changed to become active.")},
};

constexpr size_t kMaxText = 1023;

}  // namespace

std::string LoadText(int id) {
    for (const StringRow& row : kStrings)
        if (row.id == id) return q::Utf8ToCp1252(q::translate("Strings", row.text)).substr(0, kMaxText);
    return q::Utf8ToCp1252(q::translate("Strings", "String table error - this application may be damaged"));
}
