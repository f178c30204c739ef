// The GIF animation reader over arbitrary bytes: it must give a record or null,
// free everything, and never read outside the input; playing the record never
// writes outside its images.
#include <cstddef>
#include <cstdint>

#include "imaging/gifanim.h"
#include "imaging/gifplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A lower frame budget than the program's keeps each run quick.
    MemHandle h = LoadGifAnimationFromBytes({data, size}, {}, size_t(16) << 20);
    if (h) {
        auto* a = static_cast<GifAnimation*>(MemLock(h));
        const GifFrame* f = GifFrames(a);
        unsigned sink = 0;
        for (int i = 0; i < a->frameCount; ++i) {
            auto* dib = static_cast<const uint8_t*>(MemLock(f[i].image));
            if (dib && MemSize(f[i].image) > 40) sink += dib[MemSize(f[i].image) - 1];
            MemUnlock(f[i].image);
        }
        // Play it once as the player would, frames at any offset, every disposal.
        if (int64_t(a->screenWidth) * a->screenHeight <= (int64_t(1) << 20)) {
            GifComposer composer{q::Block(CreateDib(a->screenWidth, a->screenHeight, nullptr, 24))};
            for (int i = 0; i < a->frameCount; ++i) q::Block shown(composer.compose(a, i));
        }
        MemUnlock(h);
        FreeGifAnimation(h);
        // Touching the last byte of every frame makes ASan check the sizes.
        [[maybe_unused]] static volatile unsigned keep;
        keep = sink;
    }
    return 0;
}
