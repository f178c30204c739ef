#pragma once
#include <string>
#include <vector>

#include "fixture.h"

namespace fake {

struct JpegCall {
    std::string path;
    bool existed = false;
    std::vector<uint8_t> bytes;
    int calls = 0;
};
extern JpegCall lastJpeg;

inline std::vector<uint8_t> BmpOf2x2() { return fixture::Bmp(fixture::Dib24(2, 2)); }

}  // namespace fake
