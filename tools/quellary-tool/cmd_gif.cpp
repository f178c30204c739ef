// gif info FILE: the animation record as the player gets it, one line a frame.
// gif frame FILE N OUT [--composed]: frame N (from 0) as a 24-bit image, in OUT's
// format; composed, the logical screen as the player shows that frame, over black.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/formats.h"
#include "imaging/gifanim.h"
#include "imaging/gifplay.h"
#include "platform/numbers.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

void Usage(FILE* out) {
    tool::Say(out, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool gif info FILE\n"
               "       quellary-tool gif frame FILE N OUT [--composed]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "           frame N (from 0) in the format of OUT's extension; with --composed the whole\n"
                                "           screen as the player shows that frame, over black"));
}

struct Record {
    MemHandle h;
    explicit Record(const char* path) : h(LoadGifAnimation(path)) {}
    ~Record() {
        if (h) FreeGifAnimation(h);
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
};

int Info(const char* path) {
    Record rec(path);
    q::Locked<GifAnimation> a(rec.h);
    if (!a) {
        tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "%1 is not a readable GIF animation"), path);
        return 1;
    }
    std::printf("screen %d %d loop %d frames %d\n", a->screenWidth, a->screenHeight, a->loopCount, a->frameCount);
    const GifFrame* frames = GifFrames(a.get());
    for (int i = 0; i < a->frameCount; ++i) {
        const GifFrame& f = frames[i];
        int32_t w = 0, h = 0;
        if (q::Locked<BitmapInfoHeader> dib(f.image); dib) {
            w = dib->biWidth;
            h = dib->biHeight;
        }
        std::printf("frame %d left %d top %d width %d height %d delay %d disposal %d transparent ", i, f.left, f.top,
                    w, h, f.delay, f.disposal);
        q::Locked<GifTransparency> t(f.transparency);
        if (t && t->count > 0) {
            uint32_t c = t->entries[0];
            std::printf("%02X%02X%02X\n", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        } else {
            std::printf("none\n");
        }
    }
    return 0;
}

int Frame(const char* path, const char* index, const char* out, bool composed) {
    int64_t n = 0;
    std::string why;
    if (!q::ParseWholeNumber(index, 0, INT32_MAX, n, why)) {
        tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "frame number %1"), why);
        return 2;
    }
    Record rec(path);
    q::Locked<GifAnimation> a(rec.h);
    if (!a) {
        tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "%1 is not a readable GIF animation"), path);
        return 1;
    }
    if (n >= a->frameCount) {
        tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "%1 has %2 frames; there is no frame %3"), path, a->frameCount, (long long)n);
        return 1;
    }
    if (ImageFormatOfPath(out) < 0) {
        tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "no image format for the extension of %1"), out);
        return 2;
    }
    q::Block shown;
    if (composed) {
        GifComposer composer(q::Block(CreateDib(std::max(1, int(a->screenWidth)), std::max(1, int(a->screenHeight)),
                                                nullptr, 24)));
        shown.reset(composer.compose(a.get(), int(n)));
        if (!shown) {
            tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "not enough memory to compose frame %1"), (long long)n);
            return 1;
        }
    }
    if (!WriteImageFile(out, composed ? shown.get() : GifFrames(a.get())[n].image)) {
        tool::Say(stderr, "gif", 1, QT_TRANSLATE_NOOP("Tool", "could not write %1"), out);
        return 1;
    }
    return 0;
}

}  // namespace

int GifCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        Usage(stdout);
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[0], "info")) return Info(argv[1]);
    const bool composed = argc == 5 && !std::strcmp(argv[4], "--composed");
    if ((argc == 4 || composed) && !std::strcmp(argv[0], "frame")) return Frame(argv[1], argv[2], argv[3], composed);
    Usage(stderr);
    return 2;
}
