// Colour tables: named colours in small text files ("NAME=R,G,B" a line, extension
// "CCL"), the list the colour chooser shows, and where the tables are found.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace q {

// A colour value: red in bits 0 to 7, green 8 to 15, blue 16 to 23.
struct NamedColour {
    std::string name;  // Windows-1252
    uint32_t colour = 0;
};

inline constexpr const char* kColourTableExtension = "CCL";
inline constexpr size_t kColourNameMin = 3, kColourNameMax = 64;

// One line as the tables are read: the name up to the first '='; after it any run of
// '=', blanks and backspaces, then red, green and blue as decimal numbers (each taken
// modulo 256), separated by one or more ','. False for a line without '=', with an
// empty name or lacking either comma.
bool ParseColourLine(std::string_view line, NamedColour& out);
// Every line of a table's bytes that parses, in file order. Lines end at a line feed
// or a carriage return, and at most 259 bytes are taken at a time (a longer line
// goes on as the next one); a NUL byte ends a line's text.
std::vector<NamedColour> ParseColourTable(std::span<const uint8_t> bytes);
// The list as the chooser shows it after loading: sorted by name, case aside.
void SortColourList(std::vector<NamedColour>& list);
// "%s=%d,%d,%d" a line, CR LF line ends.
std::string ColourTableText(const std::vector<NamedColour>& list);

// Empties the list and fills it from the file, sorted. False when it cannot be read.
bool LoadColourTable(const std::string& path, std::vector<NamedColour>& list);
// Removes an old "<path>.bak" and replaces the file with the list, atomically: a
// failed save leaves the previous table as it was.
bool SaveColourTable(const std::string& path, const std::vector<NamedColour>& list);

// The first entry of that colour, or -1.
int FindColourEntry(const std::vector<NamedColour>& list, uint32_t colour);
// A colour button's caption is white on a dark colour and black on a light one:
// white when (R x 30) / 100 + (G x 59) / 100 + (B x 11) / 100 is below 129.
bool CaptionInWhite(uint32_t colour);

// Whether a typed name may be added: 3 to 64 characters.
bool IsUsableColourName(std::string_view name);

// Where a table named `name` (a plain file name, "QUELLARY3.CCL") is read from: the
// user's copy in `userFolder` first, then the delivered one in `programFolder`
// (names matched without case). Empty when neither has it or the name is not a
// plain file name.
std::string ResolveColourTable(const std::string& userFolder, const std::string& programFolder,
                               std::string_view name);
// Where a change to that table is saved: always the user's copy (the program
// folder may be read-only). Empty for a name that is not a plain file name.
std::string ColourTableSavePath(const std::string& userFolder, std::string_view name);
// The table names (without extension) of both folders, each once, sorted.
std::vector<std::string> ListColourTables(const std::string& userFolder, const std::string& programFolder);

}  // namespace q
