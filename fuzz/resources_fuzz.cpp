// The resource bitmap reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "app/elements/resources.h"
#include "platform/memblock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemFree(ParseResourceBitmap({data, size}));
    return 0;
}
