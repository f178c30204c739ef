// Writing year files from a plain source folder (the year builder of
// quellary-tool and the build's sample year). The program itself only reads them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "daydata/yearfile.h"

namespace q {

struct YearBuildDay {
    std::string text;              // Windows-1252 bytes, CR LF line ends
    std::vector<uint8_t> picture;  // a packed DIB, or a JPEG file with kJpegPictures; empty for none
};

struct YearBuildInput {
    std::string description;  // goes into the 274 leading bytes (cut to 273)
    uint8_t flags = 0;        // YearFlags
    std::array<YearBuildDay, kYearSlots> days;
};

// The whole file: header, then each day's text and picture. Day d's picture
// takes slot d; days without one get DayPicture -1.
std::vector<uint8_t> WriteYearFile(const YearBuildInput& input);

// Reads a source folder (see tools/yeargen/README.md). picturesFolder, when not
// empty, is searched for pictures as well as the source folder itself. False
// with a message for the user on any problem.
bool LoadYearSource(const std::string& folder, const std::string& picturesFolder, YearBuildInput& out,
                    std::string& error);

// A BMP file's packed DIB (uncompressed BITMAPINFOHEADER files), or empty.
std::vector<uint8_t> PackedDibFromBmp(const std::vector<uint8_t>& file);

}  // namespace q
