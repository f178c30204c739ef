// A personal-day file, read as the display and as the editor read it.
#include <cstdint>
#include <string>

#include "daydata/personal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool textMode : {true, false}) {
        q::PersonalDay pd = q::ParsePersonalDay({data, size}, textMode);
        if (pd.pictureLine.size() > q::kPictureLineLimit) __builtin_trap();
        std::string arg = q::PictureLineArgument(pd.pictureLine);
        (void)q::PictureNumber(arg);
        q::Block b(q::PersonalTextBlock(pd.text));
    }
    (void)q::PersonalListLine(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
    return 0;
}
