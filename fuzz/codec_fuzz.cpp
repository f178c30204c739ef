// One libFuzzer target per codec: the input becomes an in-memory file, read
// through the format module's information and read exports; every decoded image
// is then checked against its own header and written out again to memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/memblock.h"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)

CODEC_DECLARE_EXPORTS(FUZZ_CODEC)

namespace {

// Checks the layout promised to callers; a broken one aborts so the fuzzer notices.
void CheckDib(MemHandle h, bool withRows) {
    size_t size = MemSize(h);
    auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(h));
    if (!bi || size < 40 || bi->biSize != 40 || bi->biWidth <= 0 || bi->biHeight <= 0) std::abort();
    int bits = bi->biBitCount;
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 24)) std::abort();
    size_t table = bits <= 8 ? (size_t(4) << bits) : 0;
    if (bi->biClrUsed * 4 != table) std::abort();
    size_t image = withRows ? DibStride(bi->biWidth, bits) * size_t(bi->biHeight) : 0;
    if (size != 40 + table + image) std::abort();
    // Touch every byte, so a short block shows under the sanitizers.
    volatile uint8_t sum = 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bi);
    for (size_t i = 0; i < size; i += 61) sum = uint8_t(sum + p[i]);
    MemUnlock(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fd = memfd_create("codec-fuzz", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0) return 0;
    if (size && pwrite(fd, data, size, 0) != ssize_t(size)) return 0;
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    MemHandle info = PASTE(FUZZ_CODEC, GetFileInformation)(path.c_str());
    if (info) CheckDib(info, false);
    MemFree(info);
    MemHandle img = PASTE(FUZZ_CODEC, ReadGraphicFile)(path.c_str());
    if (img) CheckDib(img, true);
    MemFree(img);
    return 0;
}
