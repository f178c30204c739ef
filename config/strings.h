// The program's string table: fixed texts by number, in Windows-1252.
#pragma once
#include <string>

enum TextId : int {
    kTextErrorOpening = 1,
    kTextErrorReading = 3,
    kTextMemoryError = 6,
    kTextErrorWriting = 11,
    kTextProductTitle = 109,
    kTextManualError = 116,
    kTextScreenColours = 124,  // contains one %s: the number of colours
    kTextManualWarning = 125,
    kTextStartupNotice = 136,
    kTextRestartNeeded = 163,
};

// The text with that number, at most 1023 characters; an unknown number gives
// "String table error - this application may be damaged".
std::string LoadText(int id);
