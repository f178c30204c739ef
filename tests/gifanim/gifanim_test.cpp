#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "imaging/dib.h"
#include "imaging/gifanim.h"
#include "imaging/gifplay.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
struct Rgb {
    uint8_t r, g, b;
};

// Packs codes, each with its width, least significant bit first (the encoder's
// output, and hand-made broken streams).
Bytes CodesOf(const std::vector<std::pair<int, int>>& codes) {
    Bytes out;
    uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        acc |= uint32_t(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits) out.push_back(uint8_t(acc));
    return out;
}

// A plain GIF LZW encoder of our own, kept apart from the decoder under test: codes
// least significant bit first, widening one code after the table passes a power of
// two, a clear code when the table is full (or, deferring, none: the table then
// stays as it is and codes stay 12 bits wide).
Bytes LzwEncode(const Bytes& pixels, int minCodeSize, bool deferClear = false) {
    std::vector<std::pair<int, int>> codes;
    int width = minCodeSize + 1;
    auto put = [&](int code) { codes.push_back({code, width}); };
    const int clear = 1 << minCodeSize;
    std::map<std::pair<int, int>, int> dict;
    int next = clear + 2;
    put(clear);
    if (!pixels.empty()) {
        int cur = pixels[0];
        for (size_t i = 1; i < pixels.size(); ++i) {
            int c = pixels[i];
            auto it = dict.find({cur, c});
            if (it != dict.end()) {
                cur = it->second;
                continue;
            }
            put(cur);
            if (next == 4096 && deferClear) {
                // Full table, no clear: carry on with the codes there are.
            } else if (next == 4096) {
                put(clear);
                dict.clear();
                next = clear + 2;
                width = minCodeSize + 1;
            } else {
                dict[{cur, c}] = next++;
                if (next > (1 << width) && width < 12) ++width;
            }
            cur = c;
        }
        put(cur);
    }
    put(clear + 1);
    return CodesOf(codes);
}

Bytes Codes(std::initializer_list<std::pair<int, int>> codes) { return CodesOf(codes); }
Bytes Codes(std::initializer_list<int> codes, int width) {
    std::vector<std::pair<int, int>> v;
    for (int c : codes) v.push_back({c, width});
    return CodesOf(v);
}

void Le16(Bytes& b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void SubBlocks(Bytes& b, const Bytes& data) {
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t n = std::min<size_t>(255, data.size() - i);
        b.push_back(uint8_t(n));
        b.insert(b.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    b.push_back(0);
}

void Table(Bytes& b, const std::vector<Rgb>& pal, int depth) {
    for (int i = 0; i < (1 << depth); ++i) {
        Rgb c = i < int(pal.size()) ? pal[size_t(i)] : Rgb{0, 0, 0};
        b.insert(b.end(), {c.r, c.g, c.b});
    }
}

// A GIF put together block by block.
struct Gif {
    Bytes b;
    explicit Gif(int w, int h, const std::vector<Rgb>& global = {}, int depth = 2) {
        for (char c : std::string("GIF89a")) b.push_back(uint8_t(c));
        Le16(b, w);
        Le16(b, h);
        b.push_back(uint8_t((global.empty() ? 0 : 0x80) | (depth - 1)));
        b.push_back(0);
        b.push_back(0);
        if (!global.empty()) Table(b, global, depth);
    }
    Gif& control(int flags, int delay, int transparent) {
        b.insert(b.end(), {0x21, 0xF9, 4, uint8_t(flags)});
        Le16(b, delay);
        b.insert(b.end(), {uint8_t(transparent), 0});
        return *this;
    }
    Gif& netscape(int loops) {
        b.insert(b.end(), {0x21, 0xFF, 11});
        for (char c : std::string("NETSCAPE2.0")) b.push_back(uint8_t(c));
        b.insert(b.end(), {3, 1});
        Le16(b, loops);
        b.push_back(0);
        return *this;
    }
    Gif& comment(const std::string& text) {
        b.insert(b.end(), {0x21, 0xFE});
        SubBlocks(b, Bytes(text.begin(), text.end()));
        return *this;
    }
    // An image whose pixels are given row by row in the order they are stored.
    Gif& image(int left, int top, int w, int h, const Bytes& stored, int flags = 0, const std::vector<Rgb>& local = {},
               int minCodeSize = 2) {
        return rawImage(left, top, w, h, LzwEncode(stored, minCodeSize), flags, local, minCodeSize);
    }
    Gif& rawImage(int left, int top, int w, int h, const Bytes& data, int flags = 0, const std::vector<Rgb>& local = {},
                  int minCodeSize = 2) {
        b.push_back(0x2C);
        Le16(b, left);
        Le16(b, top);
        Le16(b, w);
        Le16(b, h);
        b.push_back(uint8_t(flags));
        if (flags & 0x80) Table(b, local, (flags & 7) + 1);
        b.push_back(uint8_t(minCodeSize));
        SubBlocks(b, data);
        return *this;
    }
    Bytes done() {
        Bytes out = b;
        out.push_back(0x3B);
        return out;
    }
};

const std::vector<Rgb> kPal4 = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Owns a loaded animation.
struct Anim {
    MemHandle h = nullptr;
    explicit Anim(MemHandle handle) : h(handle) {}
    ~Anim() {
        if (h) {
            EXPECT_EQ(FreeGifAnimation(h), 1);
        }
    }
    const GifAnimation* rec() const { return static_cast<const GifAnimation*>(MemLock(h)); }
    Anim(const Anim&) = delete;
    const GifFrame& frame(int i) const {
        const GifFrame& f = GifFrames(rec())[i];
        MemUnlock(h);
        return f;
    }
    int count() const {
        int n = rec()->frameCount;
        MemUnlock(h);
        return n;
    }
};

Anim Load(const Bytes& bytes) { return Anim(LoadGifAnimationFromBytes(bytes)); }

// Pixel (x, y from the top) of a 24-bit frame as red, green, blue.
Rgb PixelAt(DibHandle dib, int x, int y) {
    q::Locked<BitmapInfoHeader> h(dib);
    EXPECT_EQ(h->biBitCount, 24);
    const uint8_t* p = DibBits(h.get()) + size_t(h->biHeight - 1 - y) * DibStride(h->biWidth, 24) + 3 * x;
    return {p[2], p[1], p[0]};
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string Fixture(const char* name) { return std::string(QUELLARY_SOURCE_DIR) + "/tests/gifanim/fixtures/" + name; }

Bytes ReadAll(const std::string& path) {
    auto b = q::ReadFileBytes(path);
    EXPECT_TRUE(b.has_value()) << path;
    return b ? *b : Bytes{};
}

}  // namespace

TEST(GifAnimation, RecordCarriesScreenLoopDelaysDisposalAndTransparency) {
    Gif g(8, 6, kPal4);
    g.netscape(3).comment("made by hand");
    g.control(0x08 | 0x01, 7, 2).image(1, 2, 2, 2, {0, 1, 2, 3});  // disposal 2, transparent 2
    g.control(0x0C, 0, 0).image(0, 0, 1, 1, {3});                          // disposal 3, delay 0
    g.image(3, 3, 1, 1, {1});                                              // no control block
    g.control(0x10, 5, 0).image(0, 0, 1, 1, {0});                          // disposal 4: none
    Anim a = Load(g.done());
    ASSERT_NE(a.h, nullptr);
    const GifAnimation* r = a.rec();
    EXPECT_EQ(r->screenWidth, 8);
    EXPECT_EQ(r->screenHeight, 6);
    EXPECT_EQ(r->loopCount, 3);
    EXPECT_EQ(r->timer, -1);
    EXPECT_EQ(r->currentFrame, 0);
    MemUnlock(a.h);
    ASSERT_EQ(a.count(), 4);

    struct Want {
        int left, top, delay, disposal;
        bool transparent;
    } want[] = {{1, 2, 70, 1, true}, {0, 0, 0, 2, false}, {3, 3, 10, 0, false}, {0, 0, 50, 0, false}};
    for (int i = 0; i < 4; ++i) {
        const GifFrame& f = a.frame(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(f.left, want[i].left);
        EXPECT_EQ(f.top, want[i].top);
        EXPECT_EQ(f.delay, want[i].delay);
        EXPECT_EQ(f.disposal, want[i].disposal);
        EXPECT_EQ(f.composite, nullptr);
        ASSERT_NE(f.image, nullptr);
        EXPECT_EQ(f.transparency != nullptr, want[i].transparent);
        EXPECT_EQ(f.mask != nullptr, want[i].transparent);
    }
    {
        // The pixel of index 2 is marked, in rows from the top.
        q::Locked<uint8_t> m(a.frame(0).mask);
        ASSERT_TRUE(m);
        ASSERT_EQ(m.size(), 4u);
        EXPECT_EQ(std::vector<uint8_t>(m.get(), m.get() + 4), (std::vector<uint8_t>{0, 0, 1, 0}));
    }
    q::Locked<GifTransparency> t(a.frame(0).transparency);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.size(), sizeof(GifTransparency));
    EXPECT_EQ(t->count, 1u);
    EXPECT_EQ(t->entries[0], 0xFF0000u);  // blue, opacity 0

    DibHandle img = a.frame(0).image;
    EXPECT_TRUE(Same(PixelAt(img, 0, 0), {255, 0, 0}));
    EXPECT_TRUE(Same(PixelAt(img, 1, 0), {0, 255, 0}));
    EXPECT_TRUE(Same(PixelAt(img, 0, 1), {0, 0, 255}));
    EXPECT_TRUE(Same(PixelAt(img, 1, 1), {255, 255, 255}));
}

TEST(GifAnimation, LocalTableReplacesGlobalForItsImageOnly) {
    Gif g(4, 1, kPal4);
    g.image(0, 0, 2, 1, {0, 1}, 0x80 | 1, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}});
    g.image(0, 0, 2, 1, {0, 1});
    Anim a = Load(g.done());
    ASSERT_EQ(a.count(), 2);
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 0, 0), {10, 20, 30}));
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 1, 0), {40, 50, 60}));
    EXPECT_TRUE(Same(PixelAt(a.frame(1).image, 0, 0), {255, 0, 0}));
    EXPECT_TRUE(Same(PixelAt(a.frame(1).image, 1, 0), {0, 255, 0}));
}

TEST(GifAnimation, TwoColourFramesKeepTheirPaletteColours) {
    Gif g(3, 1, {{200, 0, 0}, {0, 0, 200}}, 1);
    g.image(0, 0, 3, 1, {0, 1, 0});
    Anim a = Load(g.done());
    ASSERT_EQ(a.count(), 1);
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 0, 0), {200, 0, 0}));
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 1, 0), {0, 0, 200}));
}

TEST(GifAnimation, TwoColourFramesShowEveryNonZeroIndexAsTheSecondColour) {
    // A two-colour frame is a 1-bit image: indices 2 and 3, which its code size
    // allows, set the bit like 1 does.
    Gif g(4, 1, {{200, 0, 0}, {0, 0, 200}}, 1);
    g.image(0, 0, 4, 1, {0, 1, 2, 3});
    Anim a = Load(g.done());
    ASSERT_EQ(a.count(), 1);
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 0, 0), {200, 0, 0}));
    for (int x = 1; x < 4; ++x) EXPECT_TRUE(Same(PixelAt(a.frame(0).image, x, 0), {0, 0, 200})) << x;
}

TEST(GifAnimation, InterlacedRowsLandInPassOrder) {
    // Stored row i carries palette index i % 16 in every pixel.
    for (int height : {1, 2, 3, 4, 5, 9, 17}) {
        SCOPED_TRACE(height);
        std::vector<Rgb> pal;
        for (int i = 0; i < 16; ++i) pal.push_back({uint8_t(i * 10), 0, 0});
        Bytes stored;
        for (int i = 0; i < height; ++i) stored.insert(stored.end(), {uint8_t(i % 16), uint8_t(i % 16)});
        Gif g(2, height, pal, 4);
        g.image(0, 0, 2, height, stored, 0x40, {}, 4);
        Anim a = Load(g.done());
        ASSERT_EQ(a.count(), 1);
        std::vector<int> lines;
        for (int start : {0, 4, 2, 1})
            for (int y = start; y < height; y += (start >= 4 || start == 0) ? 8 : start == 2 ? 4 : 2) lines.push_back(y);
        ASSERT_EQ(int(lines.size()), height);
        for (int i = 0; i < height; ++i) EXPECT_EQ(PixelAt(a.frame(0).image, 1, lines[size_t(i)]).r, (i % 16) * 10);
    }
    // The case people draw on paper: five rows fill 0, 4, 2, 1, 3.
    Gif g(1, 5, kPal4);
    g.image(0, 0, 1, 5, {0, 1, 2, 3, 1}, 0x40);
    Anim a = Load(g.done());
    const Rgb want[5] = {kPal4[0], kPal4[3], kPal4[2], kPal4[1], kPal4[1]};
    for (int y = 0; y < 5; ++y) EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 0, y), want[y])) << y;
}

TEST(GifAnimation, LongRunsAndFullTablesDecode) {
    // Enough varied data to fill the 4096-entry table several times, with long runs
    // that exercise codes defined by the code itself.
    const int w = 200, h = 150;
    Bytes px;
    uint32_t s = 12345;
    for (int i = 0; i < w * h; ++i) {
        s = s * 1103515245 + 12345;
        px.push_back((i / 700) % 3 == 0 ? uint8_t(7) : uint8_t((s >> 16) & 0xFF));
    }
    std::vector<Rgb> pal;
    for (int i = 0; i < 256; ++i) pal.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i ^ 0x55)});
    for (bool defer : {false, true}) {
        SCOPED_TRACE(defer ? "table kept when full" : "clear when full");
        Gif g(w, h, pal, 8);
        g.rawImage(0, 0, w, h, LzwEncode(px, 8, defer), 0, {}, 8);
        Anim a = Load(g.done());
        ASSERT_EQ(a.count(), 1);
        q::Locked<BitmapInfoHeader> dib(a.frame(0).image);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = DibBits(dib.get()) + size_t(h - 1 - y) * DibStride(w, 24);
            for (int x = 0; x < w; ++x) {
                const Rgb c = pal[px[size_t(y * w + x)]];
                ASSERT_TRUE(row[3 * x] == c.b && row[3 * x + 1] == c.g && row[3 * x + 2] == c.r) << x << "," << y;
            }
        }
    }
}

TEST(GifAnimation, PrefixOf128BytesIsAccepted) {
    Gif g(1, 1, kPal4);
    Bytes gif = g.image(0, 0, 1, 1, {2}).done();
    Bytes prefixed(128, 0xAA);
    prefixed.insert(prefixed.end(), gif.begin(), gif.end());
    Anim a = Load(prefixed);
    ASSERT_EQ(a.count(), 1);
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 0, 0), {0, 0, 255}));

    Bytes elsewhere(64, 0xAA);
    elsewhere.insert(elsewhere.end(), gif.begin(), gif.end());
    EXPECT_EQ(LoadGifAnimationFromBytes(elsewhere), nullptr);
    EXPECT_EQ(LoadGifAnimationFromBytes(Bytes{'G', 'I', 'F'}), nullptr);
}

TEST(GifAnimation, FileWithoutImagesIsAnEmptyRecord) {
    Gif g(5, 4, kPal4);
    Anim a = Load(g.netscape(0).comment("nothing to see").done());
    ASSERT_NE(a.h, nullptr);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(MemSize(a.h), sizeof(GifAnimation));
}

TEST(GifAnimation, CorruptCodeStreamFailsTheLoad) {
    // Codes of 3 bits (minimum size 2): clear, 0, then 7 while the next free code is 6.
    Gif bad(2, 1, kPal4);
    bad.image(0, 0, 1, 1, {0}).rawImage(0, 0, 2, 1, Codes({4, 0, 7}, 3));
    EXPECT_EQ(LoadGifAnimationFromBytes(bad.done()), nullptr);
    // A code equal to the next free one with no string before it.
    Gif first(2, 1, kPal4);
    first.rawImage(0, 0, 2, 1, Codes({4, 6}, 3));
    EXPECT_EQ(LoadGifAnimationFromBytes(first.done()), nullptr);
    // The same code after a string is the string and its own first pixel.
    Gif kwk(3, 1, kPal4);
    kwk.rawImage(0, 0, 3, 1, Codes({4, 1, 6, 5}, 3));
    Anim a = Load(kwk.done());
    ASSERT_EQ(a.count(), 1);
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(Same(PixelAt(a.frame(0).image, x, 0), kPal4[1]));
}

TEST(GifAnimation, ShortOrUnusableDataLeavesPaletteEntryZero) {
    // Data ending after 5 of 8 pixels: the complete first row stays, the partial
    // second row and the rest show entry 0.
    Gif g(4, 3, kPal4);
    // After three codes the table reaches 8 entries and codes widen to 4 bits.
    Bytes codes = Codes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {3, 4}});  // no end code
    g.rawImage(0, 0, 4, 3, codes);
    // A minimum code size of 9 leaves the frame blank and loading goes on.
    g.rawImage(0, 0, 2, 1, Bytes{0x00, 0x01}, 0, {}, 9);
    g.image(0, 0, 1, 1, {3});
    Anim a = Load(g.done());
    ASSERT_EQ(a.count(), 3);
    const Rgb first[4] = {kPal4[1], kPal4[2], kPal4[3], kPal4[1]};
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(Same(PixelAt(a.frame(0).image, x, 0), first[x]));
    for (int y = 1; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(Same(PixelAt(a.frame(0).image, x, y), kPal4[0]));
    EXPECT_TRUE(Same(PixelAt(a.frame(1).image, 1, 0), kPal4[0]));
    EXPECT_TRUE(Same(PixelAt(a.frame(2).image, 0, 0), kPal4[3]));
}

TEST(GifAnimation, TruncatedFilesGiveNullOrTheFramesBeforeTheCut) {
    Gif g(4, 4, kPal4);
    g.control(0, 3, 0).image(0, 0, 4, 4, Bytes(16, 1));
    g.image(0, 0, 4, 4, Bytes(16, 2));
    const Bytes whole = g.done();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + long(cut));
        MemHandle h = LoadGifAnimationFromBytes(part);
        if (h) {
            auto* r = static_cast<GifAnimation*>(MemLock(h));
            EXPECT_LE(r->frameCount, 2);
            MemUnlock(h);
            EXPECT_EQ(FreeGifAnimation(h), 1);
        }
    }
    // Cut inside the second image's data: the first frame is whole.
    Bytes part(whole.begin(), whole.end() - 4);
    Anim a = Load(part);
    ASSERT_EQ(a.count(), 2);
    EXPECT_TRUE(Same(PixelAt(a.frame(0).image, 3, 3), kPal4[1]));
    EXPECT_EQ(a.frame(0).delay, 30);
    // A sub-block length running past the end of the file.
    Gif over(2, 2, kPal4);
    Bytes b = over.b;
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 200, 0x84, 0x01});
    Anim o = Load(b);
    ASSERT_EQ(o.count(), 1);
    // A descriptor cut short is refused.
    Bytes shortDesc = over.b;
    shortDesc.insert(shortDesc.end(), {0x2C, 0, 0, 0});
    EXPECT_EQ(LoadGifAnimationFromBytes(shortDesc), nullptr);
}

TEST(GifAnimation, HugeFramesAreRefusedBeforeAllocating) {
    Gif g(1, 1, kPal4);
    for (int i = 0; i < 40; ++i) g.rawImage(0, 0, 65535, 65535, Codes({4, 5}, 3));
    EXPECT_EQ(LoadGifAnimationFromBytes(g.done()), nullptr);
    // A lower limit refuses what the default allows.
    Gif small(1, 1, kPal4);
    small.image(0, 0, 100, 100, Bytes(10000, 1));
    EXPECT_EQ(LoadGifAnimationFromBytes(small.done(), {}, 1000), nullptr);
    Anim a = Load(small.done());
    EXPECT_EQ(a.count(), 1);
}

TEST(GifAnimation, OpenFailureIsReported) {
    std::vector<int> ids;
    EXPECT_EQ(LoadGifAnimation("/nonexistent/folder/x.gif", [&](int id) { ids.push_back(id); }), nullptr);
    EXPECT_EQ(ids, std::vector<int>{kGifTextOpenError});
    // A bad file is silent.
    ids.clear();
    fs::path p = fs::temp_directory_path() / "quellary-gifanim-bad.gif";
    std::ofstream(p, std::ios::binary) << "not a gif at all";
    EXPECT_EQ(LoadGifAnimation(p.c_str(), [&](int id) { ids.push_back(id); }), nullptr);
    EXPECT_TRUE(ids.empty());
    fs::remove(p);
}

TEST(GifDecode, PacksIntoFramesOfOneFourAndEightBits) {
    const GifImageDescriptor desc{0, 0, 9, 2, 0};
    const Bytes stored = {0, 1, 2, 3, 0, 1, 2, 3, 1, 3, 3, 3, 3, 0, 0, 0, 0, 2};
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        Bytes block;
        SubBlocks(block, LzwEncode(stored, 2));
        block.push_back(0x3B);
        q::ByteReader r(block);
        q::Block dib(CreateDib(9, 2, nullptr, bits));
        ASSERT_EQ(DecodeGifImage(r, 2, desc, dib.get()), kGifDecodeOk);
        EXPECT_EQ(r.pos(), block.size() - 1);  // after the terminator
        q::Locked<BitmapInfoHeader> h(dib.get());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 9; ++x) {
                int v = stored[size_t(y * 9 + x)];
                EXPECT_EQ(GetDibPixel(h.get(), x, y), bits == 1 ? (v != 0) : v) << x << "," << y;
            }
    }
    Bytes none = {0};
    q::ByteReader r(none);
    q::Block dib(CreateDib(9, 2, nullptr, 8));
    EXPECT_EQ(DecodeGifImage(r, 1, desc, dib.get()), kGifDecodeBadCodeSize);
}

// Files written by ImageMagick, against ImageMagick's own decoding of each frame
// (RGBA dumps made with `convert FILE[i] rgba:...`): opaque pixels must match, and
// pixels it decodes as transparent must carry our frame's transparent colour.
TEST(GifAnimation, DecodesLikeImageMagick) {
    struct FrameWant {
        int left, top, width, height, delay, disposal;
    };
    struct Case {
        const char* file;
        const char* dump;
        int screenW, screenH, loop;
        std::vector<FrameWant> frames;
    } cases[] = {
        // Interlaced, local tables of 4 and 8 entries, a 2-colour frame, transparency.
        // Made with -loop 3, which ImageMagick stores as 2 further rounds.
        {"anim.gif", "anim", 24, 16, 2,
         {{0, 0, 24, 16, 70, 0}, {5, 4, 10, 7, 200, 1}, {9, 6, 13, 9, 0, 2}, {1, 1, 6, 5, 1500, 0}}},
        // 256 colours: codes up to 12 bits and table resets.
        {"plasma.gif", "plasma", 64, 48, 0, {{0, 0, 64, 48, 40, 0}, {0, 0, 64, 48, 40, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Anim a(LoadGifAnimation(Fixture(c.file).c_str()));
        ASSERT_NE(a.h, nullptr);
        const GifAnimation* r = a.rec();
        EXPECT_EQ(r->screenWidth, c.screenW);
        EXPECT_EQ(r->screenHeight, c.screenH);
        EXPECT_EQ(r->loopCount, c.loop);
        MemUnlock(a.h);
        ASSERT_EQ(a.count(), int(c.frames.size()));
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const FrameWant& w = c.frames[i];
            const GifFrame& f = a.frame(int(i));
            EXPECT_EQ(f.left, w.left);
            EXPECT_EQ(f.top, w.top);
            EXPECT_EQ(f.delay, w.delay);
            EXPECT_EQ(f.disposal, w.disposal);
            Bytes rgba = ReadAll(Fixture((std::string(c.dump) + "-" + std::to_string(i) + ".rgba").c_str()));
            ASSERT_EQ(rgba.size(), size_t(w.width * w.height * 4));
            uint32_t clear = 0xFFFFFFFF;
            if (f.transparency) {
                q::Locked<GifTransparency> t(f.transparency);
                clear = t->entries[0];
            }
            int transparentSeen = 0;
            q::Locked<uint8_t> mask(f.mask);
            for (int y = 0; y < w.height; ++y)
                for (int x = 0; x < w.width; ++x) {
                    const uint8_t* e = &rgba[size_t((y * w.width + x) * 4)];
                    Rgb got = PixelAt(f.image, x, y);
                    if (mask) {
                        EXPECT_EQ(mask.get()[y * w.width + x] != 0, e[3] == 0) << x << "," << y;
                    }
                    if (e[3] == 0) {
                        ++transparentSeen;
                        EXPECT_EQ(uint32_t(got.r | got.g << 8 | got.b << 16), clear) << x << "," << y;
                    } else {
                        ASSERT_TRUE(Same(got, {e[0], e[1], e[2]})) << x << "," << y;
                    }
                }
            EXPECT_EQ(transparentSeen > 0, f.transparency != nullptr);
        }
    }
}

// Every frame as the player shows it, over black, against ImageMagick's composition
// of the same files (`-coalesce`, all frames in one RGBA dump; what it leaves
// transparent is black here): optimised files whose frames carry only what changed,
// with every disposal.
TEST(GifPlayback, ComposedFramesMatchAnIndependentDecoder) {
    struct Case {
        const char* file;
        int frames;
    } cases[] = {
        {"anim", 4},           // none, background, previous; transparency; offsets
        {"optimized", 6},      // ImageMagick -layers Optimize: none and previous
        {"optimizedplus", 9},  // -layers OptimizePlus over transparency: all three
        {"blackidx", 6},       // the transparent index has the colour of a real black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Anim a(LoadGifAnimation(Fixture((std::string(c.file) + ".gif").c_str()).c_str()));
        ASSERT_NE(a.h, nullptr);
        ASSERT_EQ(a.count(), c.frames);
        const int w = a.rec()->screenWidth, h = a.rec()->screenHeight;
        MemUnlock(a.h);
        MemUnlock(a.h);
        const Bytes dump = ReadAll(Fixture((std::string(c.file) + "-coalesced.rgba").c_str()));
        ASSERT_EQ(dump.size(), size_t(w) * h * 4 * c.frames);
        auto expectFrame = [&](DibHandle shown, int i) {
            ASSERT_NE(shown, nullptr);
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* e = &dump[((size_t(i) * h + y) * w + x) * 4];
                    const Rgb want = e[3] ? Rgb{e[0], e[1], e[2]} : Rgb{0, 0, 0};
                    if (!Same(PixelAt(shown, x, y), want) && wrong++ < 3) ADD_FAILURE() << i << ": " << x << "," << y;
                }
            EXPECT_EQ(wrong, 0) << "frame " << i;
        };
        // Two rounds in play order, then a frame asked out of order by a fresh composer.
        GifComposer composer{q::Block(CreateDib(w, h, nullptr, 24))};
        for (int i = 0; i < 2 * c.frames; ++i) {
            q::Block shown(composer.compose(a.rec(), i % c.frames));
            MemUnlock(a.h);
            expectFrame(shown.get(), i % c.frames);
        }
        GifComposer fresh{q::Block(CreateDib(w, h, nullptr, 24))};
        q::Block last(fresh.compose(a.rec(), c.frames - 1));
        MemUnlock(a.h);
        expectFrame(last.get(), c.frames - 1);
        EXPECT_EQ(fresh.compose(a.rec(), c.frames), nullptr);
        MemUnlock(a.h);
    }
}

TEST(GifPlayback, ShortDelaysPlayAtOneHundredMilliseconds) {
    struct Case {
        int delay, played;
    } cases[] = {{0, 100}, {10, 100}, {19, 100}, {20, 20}, {70, 70}, {1500, 1500}};
    for (const Case& c : cases) EXPECT_EQ(GifPlayDelay(c.delay), c.played) << c.delay;
}
