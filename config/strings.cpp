#include "config/strings.h"

namespace {

struct StringRow {
    int id;
    const char* text;
};

const StringRow kStrings[] = {
    {kTextErrorOpening, "Error opening file"},
    {kTextErrorReading, "Error reading file"},
    {kTextMemoryError, "Memory error"},
    {kTextErrorWriting, "Error writing file"},
    {kTextProductTitle, "Quellary 3"},
    {kTextManualError,
     "There has been an error displaying the manual page: no web browser could be started. Please install a web "
     "browser, or choose your default one in your desktop's settings."},
    {kTextScreenColours,
     "Your present screen driver can display images having up to %s colours without dithering."},
    {kTextManualWarning,
     "You are about to display Quellary's manual document. Your web browser will open. Quellary will remain "
     "running, and you can return to it at any time through your desktop's task bar or window list."},
    {kTextStartupNotice, "Quellary 3 \xA9 Brontvale. A desktop almanac for every day of the year."},
    {kTextRestartNeeded, "You must exit and restart Quellary for the items you have changed to become active."},
};

constexpr size_t kMaxText = 1023;

}  // namespace

std::string LoadText(int id) {
    for (const StringRow& row : kStrings)
        if (row.id == id) return std::string(row.text).substr(0, kMaxText);
    return "String table error - this application may be damaged";
}
