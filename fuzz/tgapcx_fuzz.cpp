// The TGA and PCX readers over arbitrary bytes, through their exports: the bytes
// go to an anonymous in-memory file that the codec opens by path. Built once for
// each codec (CODEC_PREFIX TGA or PCX).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "codecs/common/codec_exports.h"
#include "platform/dib_layout.h"

#define CONCAT2(a, b) a##b
#define CONCAT(a, b) CONCAT2(a, b)
CODEC_DECLARE_EXPORTS(CODEC_PREFIX)

// The layout callers rely on; a broken one aborts so the fuzzer notices.
static void CheckDib(MemHandle h, bool withRows) {
    const size_t size = MemSize(h);
    auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(h));
    if (!bi || size < 40 || bi->biSize != 40 || bi->biWidth <= 0 || bi->biHeight <= 0) std::abort();
    const int bits = bi->biBitCount;
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 24)) std::abort();
    const size_t table = bits <= 8 ? (size_t(4) << bits) : 0;
    if (bi->biClrUsed * 4 != table) std::abort();
    const size_t image = withRows ? DibStride(bi->biWidth, bits) * size_t(bi->biHeight) : 0;
    if (size != 40 + table + image) std::abort();
    // The last byte too, so a short block shows under the sanitizers.
    [[maybe_unused]] static volatile uint8_t sink;
    sink = reinterpret_cast<const uint8_t*>(bi)[size - 1];
    MemUnlock(h);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd < 0) return 0;
    size_t put = 0;
    while (put < size) {
        ssize_t n = write(fd, data + put, size - put);
        if (n <= 0) break;
        put += size_t(n);
    }
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    MemHandle info = CONCAT(CODEC_PREFIX, GetFileInformation)(path);
    MemHandle image = CONCAT(CODEC_PREFIX, ReadGraphicFile)(path);
    if (info) CheckDib(info, false);
    if (image) CheckDib(image, true);
    MemFree(info);
    MemFree(image);
    close(fd);
    return 0;
}
