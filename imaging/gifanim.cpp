#include "imaging/gifanim.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "imaging/dib.h"
#include "platform/files.h"

namespace {

constexpr int kMaxCodes = 4096;
// Room past the image for the longest string a code can stand for, so a string that
// starts inside the image is always written whole and later codes can copy from it.
constexpr size_t kStringSlack = kMaxCodes + 16;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Bytes = std::unique_ptr<uint8_t[], FreeDeleter>;

// Interlaced images store rows in four passes: every 8th row from 0, every 8th from
// 4, every 4th from 2, every 2nd from 1.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

// The data sub-blocks of one image (a length byte, then that many bytes, until a
// length of 0), joined into one run. Data that end inside a block keep what is
// there; the reader is left after the terminator, or at the end.
void GatherSubBlocks(q::ByteReader& r, std::vector<uint8_t>& out) {
    out.clear();
    uint8_t len = 0;
    while (r.u8(len) && len != 0) {
        size_t n = len <= r.remaining() ? len : r.remaining();
        auto s = r.take(n);
        out.insert(out.end(), s.begin(), s.end());
        if (n < len) break;
    }
}

void SkipSubBlocks(q::ByteReader& r) {
    uint8_t len = 0;
    while (r.u8(len) && len != 0) {
        if (!r.skip(len)) {
            r.seek(r.size());
            return;
        }
    }
}

// GIF LZW. Every string a code stands for was written to `out` once before, so a
// table entry is just the place and length of that earlier copy: the previous
// string followed by the first byte of the one after it. `out` has room for
// `count` pixels plus kStringSlack; once `count` pixels are out the codes are still
// read and checked but nothing more is stored. `produced` gets the pixel count.
int DecodeLzw(std::span<const uint8_t> src, int minCodeSize, uint8_t* out, size_t count, size_t& produced) {
    produced = 0;
    struct Entry {
        uint32_t pos;
        uint32_t len;
    };
    Entry table[kMaxCodes];
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int next = clear + 2;
    int width = minCodeSize + 1;
    int limit = 1 << width;
    int old = -1;
    size_t oldPos = 0, oldLen = 0;
    size_t pos = 0;

    const uint8_t* s = src.data();
    const size_t n = src.size();
    size_t sp = 0;
    uint64_t acc = 0;
    int bits = 0;
    for (;;) {
        if (bits < width) {
            while (bits <= 56 && sp < n) {
                acc |= uint64_t(s[sp++]) << bits;
                bits += 8;
            }
            if (bits < width) break;  // the data end: what came so far stands
        }
        const int code = int(acc & uint64_t(limit - 1));
        acc >>= width;
        bits -= width;

        if (code == clear) {
            next = clear + 2;
            width = minCodeSize + 1;
            limit = 1 << width;
            old = -1;
            continue;
        }
        if (code == end) break;
        if (code > next) return kGifDecodeCorrupt;
        if (code == next && old < 0) return kGifDecodeCorrupt;

        if (pos < count) {
            const size_t start = pos;
            if (code < clear) {
                out[pos++] = uint8_t(code);
            } else if (code < next) {
                const Entry e = table[code];
                std::memcpy(out + pos, out + e.pos, e.len);
                pos += e.len;
            } else {
                // The string being defined right now: the previous one and its own
                // first byte. It overlaps itself, so copy forwards.
                const uint8_t* from = out + oldPos;
                uint8_t* to = out + pos;
                for (size_t i = 0; i <= oldLen; ++i) to[i] = from[i];
                pos += oldLen + 1;
            }
            if (old >= 0 && next < kMaxCodes) table[next] = {uint32_t(oldPos), uint32_t(oldLen + 1)};
            oldPos = start;
            oldLen = pos - start;
        }
        if (old >= 0 && next < kMaxCodes) {
            ++next;
            if (next == limit && width < 12) {
                ++width;
                limit <<= 1;
            }
        }
        old = code;
    }
    produced = pos < count ? pos : count;
    return kGifDecodeOk;
}

// Image line (counted from the top) of each stored row.
void RowOrder(int height, bool interlaced, std::vector<int>& order) {
    order.clear();
    order.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return;
    }
    // A pass whose first row lies below the image holds no rows; skipping it keeps
    // short images (2 to 4 rows) whole.
    for (int p = 0; p < 4; ++p)
        for (int y = kPassStart[p]; y < height; y += kPassStep[p]) order.push_back(y);
}

// Decodes an image's code stream into one index byte a pixel, rows in stored
// order. `rows` gets the number of complete rows (a partial last row is dropped).
int DecodeIndices(q::ByteReader& r, int minCodeSize, uint32_t width, uint32_t height, std::vector<uint8_t>& data,
                  Bytes& pixels, size_t& rows) {
    rows = 0;
    GatherSubBlocks(r, data);
    if (minCodeSize < 2 || minCodeSize > 8) return kGifDecodeBadCodeSize;
    size_t count = size_t(width) * height;
    if (count == 0) return kGifDecodeOk;
    pixels.reset(static_cast<uint8_t*>(std::malloc(count + kStringSlack)));
    if (!pixels) return kGifDecodeNoMemory;
    size_t produced = 0;
    int result = DecodeLzw(data, minCodeSize, pixels.get(), count, produced);
    rows = produced / width;
    return result;
}

// A 24-bit packed DIB with zero pixels.
DibHandle NewTrueColourDib(uint32_t width, uint32_t height) { return CreateDib(int32_t(width), int32_t(height), nullptr, 24); }

struct ControlBlock {
    bool present = false;
    uint8_t flags = 0;
    uint16_t delay = 0;
    uint8_t transparent = 0;
};

// Releases the handles of every frame slot of a record (null slots are skipped).
void FreeFrames(GifFrame* frames, size_t slots) {
    for (size_t i = 0; i < slots; ++i) {
        frames[i].image = MemFree(frames[i].image);
        frames[i].composite = MemFree(frames[i].composite);
        frames[i].transparency = MemFree(frames[i].transparency);
        frames[i].mask = MemFree(frames[i].mask);
    }
}

size_t FrameSlots(MemHandle record) {
    size_t size = MemSize(record);
    if (size < sizeof(GifAnimation)) return 0;
    return (size - sizeof(GifAnimation)) / sizeof(GifFrame);
}

// Counts the images from the reader's position. False when an image's descriptor
// or code size byte is missing.
bool CountImages(q::ByteReader r, size_t& count) {
    count = 0;
    uint8_t b = 0;
    while (r.u8(b)) {
        if (b == 0x2C) {
            uint8_t d[9];
            if (!r.bytes(d, 9)) return false;
            if (d[8] & 0x80) {
                if (!r.skip(size_t(3) << ((d[8] & 7) + 1))) return false;
            }
            uint8_t codeSize;
            if (!r.u8(codeSize)) return false;
            SkipSubBlocks(r);
            ++count;
        } else if (b == 0x21) {
            uint8_t label;
            if (!r.u8(label)) break;
            SkipSubBlocks(r);
        } else {
            break;
        }
    }
    return true;
}

class Loader {
public:
    Loader(std::span<const uint8_t> bytes, const GifReport& report, size_t maxImageBytes)
        : bytes_(bytes), report_(report), maxImageBytes_(maxImageBytes) {}

    MemHandle Run() {
        q::ByteReader r(bytes_);
        uint8_t screen[13];
        if (!r.bytes(screen, 13) || std::memcmp(screen, "GIF", 3) != 0) {
            // Some files carry a 128-byte prefix before the signature.
            r = q::ByteReader(bytes_);
            if (!r.seek(128) || !r.bytes(screen, 13) || std::memcmp(screen, "GIF", 3) != 0) return nullptr;
        }
        const uint8_t flags = screen[10];
        globalDepth_ = (flags & 7) + 1;
        if (flags & 0x80) {
            if (!r.bytes(globalPalette_, size_t(3) << globalDepth_)) return nullptr;
        }

        size_t count = 0;
        if (!CountImages(r, count)) return nullptr;
        size_t recordSize = 0;
        if (!q::MulSize(count, sizeof(GifFrame), recordSize) || !q::AddSize(recordSize, sizeof(GifAnimation), recordSize))
            return nullptr;
        q::Block record(MemAlloc(recordSize));
        q::Locked<GifAnimation> anim(record.get());
        if (!anim) {
            if (report_) report_(kGifTextMemoryError);
            return nullptr;
        }
        anim->screenWidth = q::GetLE16(screen + 6);
        anim->screenHeight = q::GetLE16(screen + 8);
        anim->timer = -1;
        GifFrame* frames = GifFrames(anim.get());
        if (!MainPass(r, anim.get(), frames, count)) {
            FreeFrames(frames, count);
            return nullptr;
        }
        return record.release();
    }

private:
    bool MainPass(q::ByteReader& r, GifAnimation* anim, GifFrame* frames, size_t slots) {
        ControlBlock control;
        uint8_t b = 0;
        while (r.u8(b)) {
            if (b == 0x21) {
                uint8_t label;
                if (!r.u8(label)) break;
                if (label == 0xF9) {
                    uint8_t g[6];
                    if (!r.bytes(g, 6)) return false;
                    control = {true, g[1], q::GetLE16(g + 2), g[4]};
                } else if (label == 0xFF) {
                    const size_t at = r.pos();
                    uint8_t a[17];
                    if (!r.bytes(a, 12)) return false;
                    if (std::memcmp(a + 1, "NETSCAPE", 8) == 0 && std::memcmp(a + 9, "2.0", 3) == 0) {
                        r.seek(at);
                        if (!r.bytes(a, 17)) return false;
                        anim->loopCount = q::GetLE16(a + 14);
                    } else if (a[0] >= 11) {
                        SkipSubBlocks(r);
                    }
                } else {
                    SkipSubBlocks(r);
                }
            } else if (b == 0x2C) {
                // The counting pass saw every image this pass can; a file that reads
                // differently the second time gets no more frames than were counted.
                if (size_t(anim->frameCount) >= slots) break;
                if (!ReadImage(r, control, frames[anim->frameCount])) return false;
                ++anim->frameCount;
                control = {};
            } else {
                break;
            }
        }
        return true;
    }

    bool ReadImage(q::ByteReader& r, const ControlBlock& control, GifFrame& frame) {
        uint8_t d[9];
        if (!r.bytes(d, 9)) return false;
        GifImageDescriptor desc{q::GetLE16(d), q::GetLE16(d + 2), q::GetLE16(d + 4), q::GetLE16(d + 6), d[8]};
        uint8_t palette[768] = {};
        int depth = globalDepth_;
        if (desc.flags & 0x80) {
            depth = (desc.flags & 7) + 1;
            if (!r.bytes(palette, size_t(3) << depth)) return false;
        } else {
            std::memcpy(palette, globalPalette_, sizeof palette);
        }
        uint8_t minCodeSize;
        if (!r.u8(minCodeSize)) return false;

        const size_t stride = DibStride(desc.width, 24);
        const bool transparent = control.present && (control.flags & 1);
        const size_t maskBytes = transparent ? size_t(desc.width) * desc.height : 0;
        const size_t imageBytes = sizeof(BitmapInfoHeader) + stride * desc.height + maskBytes;
        if (imageBytes > maxImageBytes_ - usedBytes_) return false;
        usedBytes_ += imageBytes;
        q::Block image(NewTrueColourDib(desc.width, desc.height));
        if (!image) return false;

        size_t rows = 0;
        const int result = DecodeIndices(r, minCodeSize, desc.width, desc.height, data_, pixels_, rows);
        if (result == kGifDecodeCorrupt) return false;
        if (result != kGifDecodeOk) rows = 0;  // the frame stays blank
        if (!Convert(image.get(), desc, palette, depth, rows)) return false;
        q::Block mask;
        if (transparent && maskBytes) {
            mask.reset(MemAlloc(maskBytes));
            if (!mask || !MarkTransparent(mask.get(), desc, control.transparent, rows)) return false;
        }

        frame.image = image.release();
        frame.mask = mask.release();
        frame.left = desc.left;
        frame.top = desc.top;
        frame.delay = control.present ? 10 * control.delay : 10;
        const int dispose = (control.flags >> 2) & 7;
        frame.disposal = dispose == 2 ? kGifDisposeBackground : dispose == 3 ? kGifDisposePrevious : kGifDisposeNone;
        if (transparent) {
            frame.transparency = MemAlloc(sizeof(GifTransparency));
            q::Locked<GifTransparency> t(frame.transparency);
            if (!t) return false;
            const uint8_t* c = palette + 3 * control.transparent;
            t->count = 1;
            t->entries[0] = uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;  // opacity 0
        }
        return true;
    }

    // Index rows to the 24-bit frame. A two-colour frame takes entry 1 for any
    // non-zero index, depths up to 4 keep the low nibble of an index, larger ones
    // the byte, as a 1-, 4- or 8-bit image of the frame would; a two-colour frame
    // is coloured from its palette too (never forced to black and white). Rows the
    // data did not reach show palette entry 0.
    bool Convert(DibHandle image, const GifImageDescriptor& desc, const uint8_t* palette, int depth, size_t rows) {
        q::Locked<BitmapInfoHeader> dib(image);
        if (!dib) return false;
        uint8_t* bits = DibBits(dib.get());
        const size_t stride = DibStride(desc.width, 24);
        const unsigned mask = depth <= 4 ? 15 : 255;
        uint8_t lut[256][3];
        for (unsigned i = 0; i < 256; ++i) {
            const uint8_t* c = palette + 3 * (depth == 1 ? (i != 0) : (i & mask));
            lut[i][0] = c[2];
            lut[i][1] = c[1];
            lut[i][2] = c[0];
        }
        RowOrder(desc.height, (desc.flags & 0x40) != 0, order_);
        std::vector<bool> filled(desc.height, false);
        const uint8_t* src = pixels_.get();
        for (size_t i = 0; i < rows && i < order_.size(); ++i) {
            const int y = order_[i];
            filled[size_t(y)] = true;
            uint8_t* row = bits + size_t(desc.height - 1 - y) * stride;
            const uint8_t* in = src + i * desc.width;
            for (uint32_t x = 0; x < desc.width; ++x) {
                const uint8_t* c = lut[in[x]];
                row[3 * x] = c[0];
                row[3 * x + 1] = c[1];
                row[3 * x + 2] = c[2];
            }
        }
        const uint8_t* c0 = lut[0];
        if (c0[0] | c0[1] | c0[2]) {
            for (uint32_t y = 0; y < desc.height; ++y) {
                if (filled[y]) continue;
                uint8_t* row = bits + size_t(desc.height - 1 - y) * stride;
                for (uint32_t x = 0; x < desc.width; ++x) std::memcpy(row + 3 * x, c0, 3);
            }
        }
        return true;
    }

    // The pixels whose index is the transparent one, in the frame's rows from the top;
    // rows the data did not reach hold index 0. Convert has set order_.
    bool MarkTransparent(MemHandle block, const GifImageDescriptor& desc, uint8_t index, size_t rows) {
        q::Locked<uint8_t> mask(block);
        if (!mask) return false;
        uint8_t* m = mask.get();
        std::memset(m, index == 0 ? 1 : 0, size_t(desc.width) * desc.height);
        const uint8_t* src = pixels_.get();
        for (size_t i = 0; i < rows && i < order_.size(); ++i) {
            const uint8_t* in = src + i * desc.width;
            uint8_t* out = m + size_t(order_[i]) * desc.width;
            for (uint32_t x = 0; x < desc.width; ++x) out[x] = in[x] == index;
        }
        return true;
    }

    std::span<const uint8_t> bytes_;
    const GifReport& report_;
    size_t maxImageBytes_;
    size_t usedBytes_ = 0;
    int globalDepth_ = 1;
    uint8_t globalPalette_[768] = {};
    std::vector<uint8_t> data_;
    Bytes pixels_;
    std::vector<int> order_;
};

}  // namespace

MemHandle LoadGifAnimationFromBytes(std::span<const uint8_t> bytes, const GifReport& report, size_t maxImageBytes) {
    Loader loader(bytes, report, maxImageBytes);
    return loader.Run();
}

MemHandle LoadGifAnimation(const char* path, const GifReport& report) {
    std::optional<std::vector<uint8_t>> bytes;
    if (path) bytes = q::ReadFileBytes(path);
    if (!bytes) {
        if (report) report(kGifTextOpenError);
        return nullptr;
    }
    return LoadGifAnimationFromBytes(*bytes, report);
}

int FreeGifAnimation(MemHandle animation) {
    const size_t slots = FrameSlots(animation);
    {
        q::Locked<GifAnimation> anim(animation);
        if (!anim) return 0;
        FreeFrames(GifFrames(anim.get()), slots);
    }
    MemFree(animation);
    return 1;
}

int DecodeGifImage(q::ByteReader& file, int minCodeSize, const GifImageDescriptor& desc, DibHandle frame) {
    std::vector<uint8_t> data;
    Bytes pixels;
    size_t rows = 0;
    const int result = DecodeIndices(file, minCodeSize, desc.width, desc.height, data, pixels, rows);
    if (result != kGifDecodeOk) return result;
    q::Locked<BitmapInfoHeader> dib(frame);
    if (!dib) return kGifDecodeNoMemory;
    const int bits = dib->biBitCount;
    if (dib->biWidth != desc.width || dib->biHeight != desc.height || (bits != 1 && bits != 4 && bits != 8))
        return kGifDecodeNoMemory;
    uint8_t* out = DibBits(dib.get());
    const size_t stride = DibStride(desc.width, bits);
    std::vector<int> order;
    RowOrder(desc.height, (desc.flags & 0x40) != 0, order);
    for (size_t i = 0; i < rows; ++i) {
        const uint8_t* in = pixels.get() + i * desc.width;
        uint8_t* row = out + size_t(desc.height - 1 - order[i]) * stride;
        std::memset(row, 0, stride);
        for (uint32_t x = 0; x < desc.width; ++x) {
            if (bits == 8)
                row[x] = in[x];
            else if (bits == 4)
                row[x >> 1] |= uint8_t((in[x] & 15) << ((x & 1) ? 0 : 4));
            else if (in[x])
                row[x >> 3] |= uint8_t(0x80 >> (x & 7));
        }
    }
    return kGifDecodeOk;
}
