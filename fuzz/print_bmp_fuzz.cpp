// The resource BMP reader the print layouts use over arbitrary bytes, then the picture made of it.
#include <cstddef>
#include <cstdint>

#include "platform/memblock.h"
#include "imaging/resourcebmp.h"
#include "print/content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    q::Block dib(ParseResourceBitmap({data, size}));
    auto image = q::print::ImageFromDib(dib.get());
    if (image && image->pixels.size() != size_t(image->width) * size_t(image->height)) __builtin_trap();
    return 0;
}
