#include "imaging/dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bytes.h"
#include "platform/memblock.h"

namespace {

int TableEntries(int bits) { return bits <= 8 && bits > 0 ? (1 << bits) : 0; }

int AdjustBits(int bits) {
    if (bits == 1) return 1;
    if (bits >= 2 && bits <= 4) return 4;
    if (bits >= 5 && bits <= 8) return 8;
    if (bits >= 9 && bits <= 24) return 24;
    return 32;
}

size_t StrideOf(const BitmapInfoHeader* h) { return DibStride(h->biWidth, h->biBitCount); }

// Row y counted from the top.
uint8_t* RowFromTop(BitmapInfoHeader* h, int32_t y) {
    return DibBits(h) + size_t(h->biHeight - 1 - y) * StrideOf(h);
}
const uint8_t* RowFromTop(const BitmapInfoHeader* h, int32_t y) {
    return DibBits(h) + size_t(h->biHeight - 1 - y) * StrideOf(h);
}

int32_t PixelInRow(const uint8_t* row, int bits, int32_t x) {
    switch (bits) {
        case 1: return (row[x >> 3] & (0x80 >> (x & 7))) ? 1 : 0;
        case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        case 8: return row[x];
        case 24: {
            const uint8_t* p = row + size_t(x) * 3;
            return int32_t(p[2] | (p[1] << 8) | (p[0] << 16));
        }
        case 32: {
            const uint8_t* p = row + size_t(x) * 4;
            return int32_t(uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16) | (uint32_t(p[3]) << 24));
        }
        default: return -1;
    }
}

void SetPixelInRow(uint8_t* row, int bits, int32_t x, int32_t value) {
    uint32_t v = uint32_t(value);
    switch (bits) {
        case 1:
            if (v) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
            else row[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
            break;
        case 4:
            if (x & 1) row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (v & 0x0F));
            else row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | ((v & 0x0F) << 4));
            break;
        case 8: row[x] = uint8_t(v); break;
        case 24: {
            uint8_t* p = row + size_t(x) * 3;
            p[2] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[0] = uint8_t(v >> 16);
            break;
        }
        case 32: {
            uint8_t* p = row + size_t(x) * 4;
            p[2] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[0] = uint8_t(v >> 16);
            p[3] = uint8_t(v >> 24);
            break;
        }
        default: break;
    }
}

struct DibInfo {
    int32_t width = 0, height = 0;
    int bits = 0;
    uint8_t palette[768] = {};
    int entries = 0;
};

// Also the gate of every conversion: only the depths a packed DIB has, and a block
// that holds the rows its header claims (the pixel loops read whole rows).
bool ReadInfo(DibHandle dib, DibInfo& info) {
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h || h.size() < sizeof(BitmapInfoHeader)) return false;
    const int bits = h->biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    if (h->biWidth < 0 || h->biHeight < 0) return false;
    size_t rows;
    const size_t head = sizeof(BitmapInfoHeader) + (bits <= 8 ? 4 * (size_t(1) << bits) : 0);
    if (!q::MulSize(DibStride(h->biWidth, bits), size_t(h->biHeight), rows) || h.size() < head ||
        h.size() - head < rows)
        return false;
    info.width = h->biWidth;
    info.height = h->biHeight;
    info.bits = h->biBitCount;
    info.entries = GetDibPalette(h.get(), info.palette);
    return true;
}

// Scaling works on "channels": one value a pixel for 2 to 8 bits (the pixel's
// value), three 8-bit fields of the colour value for every other depth.
int ChannelsOf(int bits) { return bits >= 2 && bits <= 8 ? 1 : 3; }

void UnpackRow(const BitmapInfoHeader* h, int32_t y, int32_t* out) {
    const uint8_t* row = RowFromTop(h, y);
    int bits = h->biBitCount;
    int32_t w = h->biWidth;
    if (bits == 8) {
        for (int32_t x = 0; x < w; ++x) out[x] = row[x];
    } else if (bits == 24) {
        for (int32_t x = 0; x < w; ++x) {
            out[3 * x + 0] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x + 0];
        }
    } else if (ChannelsOf(bits) == 1) {
        for (int32_t x = 0; x < w; ++x) out[x] = PixelInRow(row, bits, x);
    } else {
        for (int32_t x = 0; x < w; ++x) {
            int32_t v = PixelInRow(row, bits, x);
            out[3 * x + 0] = v & 0xFF;
            out[3 * x + 1] = (v >> 8) & 0xFF;
            out[3 * x + 2] = (v >> 16) & 0xFF;
        }
    }
}

void PackRow(BitmapInfoHeader* h, int32_t y, const int32_t* in) {
    uint8_t* row = RowFromTop(h, y);
    int bits = h->biBitCount;
    int32_t w = h->biWidth;
    if (bits == 8) {
        for (int32_t x = 0; x < w; ++x) row[x] = uint8_t(in[x]);
    } else if (bits == 24) {
        for (int32_t x = 0; x < w; ++x) {
            row[3 * x + 2] = uint8_t(in[3 * x + 0]);
            row[3 * x + 1] = uint8_t(in[3 * x + 1]);
            row[3 * x + 0] = uint8_t(in[3 * x + 2]);
        }
    } else if (ChannelsOf(bits) == 1) {
        for (int32_t x = 0; x < w; ++x) SetPixelInRow(row, bits, x, in[x] & 0xFF);
    } else {
        for (int32_t x = 0; x < w; ++x)
            SetPixelInRow(row, bits, x,
                          (in[3 * x] & 0xFF) | ((in[3 * x + 1] & 0xFF) << 8) | ((in[3 * x + 2] & 0xFF) << 16));
    }
}

// Exact floor(n / d) for 0 <= n < 2^16 and 0 < d < 2^16 by one multiplication;
// larger operands fall back to the division.
struct Divider {
    explicit Divider(int64_t d) : d(d), m(d < 65536 ? (uint64_t(1) << 32) / uint64_t(d) + 1 : 0) {}
    int32_t operator()(int64_t n) const {
        if (m && n >= 0 && n < 65536) return int32_t((uint64_t(n) * m) >> 32);
        return int32_t(n / d);
    }
    int64_t d;
    uint64_t m;
};

// One line of channel values, stretched (n channels interleaved).
void StretchLine(const int32_t* in, int32_t w, int32_t* out, int32_t nw, int n, int64_t q, bool lastCopy) {
    if (nw <= 0 || w <= 0) return;
    for (int c = 0; c < n; ++c) out[c] = in[c];
    int64_t prev = 0;
    for (int32_t x = 1; x < w; ++x) {
        int64_t t = (q * x) / 100;
        int64_t d = t - prev;
        const int32_t* a = in + size_t(x - 1) * n;
        const int32_t* b = in + size_t(x) * n;
        const Divider div(d > 0 ? d : 1);
        for (int64_t k = 0; k < d && prev + k < nw; ++k) {
            int32_t* o = out + size_t(prev + k) * n;
            for (int c = 0; c < n; ++c) o[c] = div((d - k - 1) * a[c]) + div((k + 1) * b[c]);
        }
        if (t < nw)
            for (int c = 0; c < n; ++c) out[size_t(t) * n + c] = b[c];
        prev = t;
    }
    if (lastCopy)
        for (int c = 0; c < n; ++c) out[size_t(nw - 1) * n + c] = in[size_t(w - 1) * n + c];
}

void ShrinkLine(const int32_t* in, int32_t w, int32_t* out, int32_t nw, int n, int p) {
    int64_t prev = 0;
    for (int32_t j = 0; j < nw; ++j) {
        int64_t end = (int64_t(j + 1) * 100) / p;
        int64_t sum[3] = {0, 0, 0};
        int64_t count = 0;
        for (int64_t i = prev; i < end && i < w; ++i, ++count)
            for (int c = 0; c < n; ++c) sum[c] += in[size_t(i) * n + c];
        for (int c = 0; c < n; ++c) out[size_t(j) * n + c] = int32_t(sum[c] / std::max<int64_t>(count, 1));
        prev = end;
    }
}

bool NewSize(int32_t size, int p, int32_t& out) {
    int64_t v = int64_t(size) * p / 100;
    if (v < 0 || v > 0x7FFFFFFF) return false;
    out = int32_t(v);
    return true;
}

DibHandle MakeLike(const DibInfo& info, int32_t w, int32_t h) {
    return CreateDib(w, h, info.entries ? info.palette : nullptr, info.bits);
}

enum class Axis { kWidth, kHeight };

DibHandle ScalePass(DibHandle dib, int p, Axis axis) {
    DibInfo info;
    if (!ReadInfo(dib, info)) return nullptr;
    int32_t nw = info.width, nh = info.height;
    if (!NewSize(axis == Axis::kWidth ? info.width : info.height, p, axis == Axis::kWidth ? nw : nh)) return nullptr;
    q::Block out(MakeLike(info, nw, nh));
    if (!out) return nullptr;
    q::Locked<BitmapInfoHeader> src(dib);
    q::Locked<BitmapInfoHeader> dst(out.get());
    if (!src || !dst) return nullptr;
    int n = ChannelsOf(info.bits);
    bool stretch = p > 100;
    int64_t q = int64_t(p) + (int64_t(p) + 99) / 100;
    if (axis == Axis::kWidth) {
        std::vector<int32_t> in(size_t(info.width) * n), res(size_t(nw) * n);
        for (int32_t y = 0; y < info.height; ++y) {
            UnpackRow(src.get(), y, in.data());
            std::fill(res.begin(), res.end(), 0);
            if (stretch) StretchLine(in.data(), info.width, res.data(), nw, n, q, true);
            else ShrinkLine(in.data(), info.width, res.data(), nw, n, p);
            PackRow(dst.get(), y, res.data());
        }
        return out.release();
    }
    // Down the columns, a whole row of columns at a time.
    int32_t w = info.width;
    size_t rowVals = size_t(w) * n;
    std::vector<int32_t> a(rowVals), b(rowVals), acc(rowVals);
    if (stretch) {
        if (nh <= 0 || info.height <= 0) return out.release();
        std::vector<int32_t> rowOut(rowVals);
        auto put = [&](int64_t y, const int32_t* vals) {
            if (y >= 0 && y < nh) PackRow(dst.get(), int32_t(y), vals);
        };
        UnpackRow(src.get(), 0, a.data());
        put(0, a.data());
        int64_t prev = 0;
        for (int32_t x = 1; x < info.height; ++x) {
            UnpackRow(src.get(), x, b.data());
            int64_t t = (q * x) / 100;
            int64_t d = t - prev;
            const Divider div(d > 0 ? d : 1);
            for (int64_t k = 0; k < d && prev + k < nh; ++k) {
                const int64_t wa = d - k - 1, wb = k + 1;
                if (div.m && d < 256) {
                    // Every product stays below 2^16: the multiplication form is exact.
                    const uint64_t m = div.m;
                    for (size_t i = 0; i < rowVals; ++i)
                        rowOut[i] = int32_t(((uint64_t(wa) * uint32_t(a[i])) * m >> 32) +
                                            ((uint64_t(wb) * uint32_t(b[i])) * m >> 32));
                } else {
                    for (size_t i = 0; i < rowVals; ++i) rowOut[i] = div(wa * a[i]) + div(wb * b[i]);
                }
                put(prev + k, rowOut.data());
            }
            if (t < nh) put(t, b.data());
            prev = t;
            std::swap(a, b);
        }
        // The bottom row takes the bottom source row, as the width pass does; left
        // to the interpolation alone it would stay black.
        put(nh - 1, a.data());
        return out.release();
    }
    int64_t prev = 0;
    std::vector<int64_t> sum(rowVals);
    for (int32_t j = 0; j < nh; ++j) {
        int64_t end = (int64_t(j + 1) * 100) / p;
        std::fill(sum.begin(), sum.end(), 0);
        int64_t count = 0;
        for (int64_t i = prev; i < end && i < info.height; ++i, ++count) {
            UnpackRow(src.get(), int32_t(i), a.data());
            for (size_t k = 0; k < rowVals; ++k) sum[k] += a[k];
        }
        int64_t div = std::max<int64_t>(count, 1);
        for (size_t k = 0; k < rowVals; ++k) acc[k] = int32_t(sum[k] / div);
        PackRow(dst.get(), j, acc.data());
        prev = end;
    }
    return out.release();
}

}  // namespace

uint8_t* DibBits(BitmapInfoHeader* dib) {
    return reinterpret_cast<uint8_t*>(dib) + dib->biSize + 4 * size_t(TableEntries(dib->biBitCount));
}
const uint8_t* DibBits(const BitmapInfoHeader* dib) {
    return reinterpret_cast<const uint8_t*>(dib) + dib->biSize + 4 * size_t(TableEntries(dib->biBitCount));
}

DibHandle CreateDib(int32_t width, int32_t height, const uint8_t* rgbPalette, int bits) {
    if (width < 0 || height < 0) return nullptr;
    bits = AdjustBits(bits);
    int colours = TableEntries(bits);
    size_t stride = DibStride(width, bits);
    if (width > 0 && stride == 0) return nullptr;
    size_t image = 0, total = 0;
    if (!q::MulSize(size_t(height), stride, image) || !q::AddSize(40 + 4 * size_t(colours), image, total) ||
        image > 0xFFFFFFFFu)
        return nullptr;
    q::Block block(MemAlloc(total));
    if (!block) return nullptr;
    {
        q::Locked<BitmapInfoHeader> h(block.get());
        if (!h) return nullptr;
        h->biSize = 40;
        h->biWidth = width;
        h->biHeight = height;
        h->biPlanes = 1;
        h->biBitCount = uint16_t(bits);
        h->biCompression = 0;
        h->biSizeImage = uint32_t(image);
        h->biClrUsed = h->biClrImportant = uint32_t(colours);
        if (rgbPalette) {
            uint8_t* t = reinterpret_cast<uint8_t*>(h.get()) + 40;
            for (int i = 0; i < colours; ++i) {
                t[4 * i + 0] = rgbPalette[3 * i + 2];
                t[4 * i + 1] = rgbPalette[3 * i + 1];
                t[4 * i + 2] = rgbPalette[3 * i + 0];
                t[4 * i + 3] = 0;
            }
        }
    }
    return block.release();
}

DibHandle DuplicateDib(DibHandle dib) {
    size_t size = MemSize(dib);
    if (size < 1) return nullptr;
    q::Block copy(MemAlloc(size));
    if (!copy) return nullptr;
    q::Locked<uint8_t> src(dib), dst(copy.get());
    if (!src || !dst) return nullptr;
    std::memcpy(dst.get(), src.get(), size);
    return copy.release();
}

int32_t GetDibPixel(const BitmapInfoHeader* dib, int32_t x, int32_t y) {
    if (!dib || x < 0 || y < 0 || x >= dib->biWidth || y >= dib->biHeight) return -1;
    return PixelInRow(RowFromTop(dib, y), dib->biBitCount, x);
}

void SetDibPixel(BitmapInfoHeader* dib, int32_t x, int32_t y, int32_t value) {
    if (!dib || value == -1 || x < 0 || y < 0 || x >= dib->biWidth || y >= dib->biHeight) return;
    SetPixelInRow(RowFromTop(dib, y), dib->biBitCount, x, value);
}

int GetDibPalette(const BitmapInfoHeader* dib, uint8_t* rgbPaletteOut) {
    std::memset(rgbPaletteOut, 0, 768);
    if (dib->biBitCount > 8) return 0;
    int n = std::min(1 << dib->biBitCount, 256);
    const uint8_t* t = reinterpret_cast<const uint8_t*>(dib) + 40;
    for (int i = 0; i < n; ++i) {
        rgbPaletteOut[3 * i + 0] = t[4 * i + 2];
        rgbPaletteOut[3 * i + 1] = t[4 * i + 1];
        rgbPaletteOut[3 * i + 2] = t[4 * i + 0];
    }
    return n;
}

int GetDibInfo(DibHandle dib, int32_t* width, int32_t* height, int* bits, uint8_t* rgbPaletteOut) {
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h) return 0;
    if (width) *width = h->biWidth;
    if (height) *height = h->biHeight;
    if (bits) *bits = h->biBitCount;
    if (rgbPaletteOut) GetDibPalette(h.get(), rgbPaletteOut);
    return 1;
}

int GetPaletteByType(uint8_t* rgbPaletteOut, int* bitsOut, int type) {
    std::memset(rgbPaletteOut, 0, 768);
    static const uint8_t kL8[8] = {0, 36, 72, 108, 144, 180, 216, 255};
    static const uint8_t kL4[4] = {0, 85, 170, 255};
    static const uint8_t kR7[8] = {0, 43, 85, 128, 128, 170, 213, 255};
    static const uint8_t kG7[8] = {0, 36, 73, 109, 146, 182, 219, 255};
    static const uint8_t kGrey7[32] = {1,   8,   16,  24,  32,  41,  49,  57,  65,  74,  82,  90,  98,  106, 115, 123,
                                       131, 139, 148, 156, 164, 172, 180, 189, 197, 205, 213, 222, 230, 238, 246, 254};
    switch (type) {
        case 6:
        case 7:
            for (int r = 0; r < 8; ++r)
                for (int g = 0; g < 8; ++g)
                    for (int b = 0; b < 4; ++b) {
                        uint8_t* e = rgbPaletteOut + 3 * (r * 32 + g * 4 + b);
                        e[0] = type == 6 ? kL8[r] : kR7[r];
                        e[1] = type == 6 ? kL8[g] : kG7[g];
                        e[2] = kL4[b];
                    }
            if (type == 7)
                for (int i = 0; i < 32; ++i) std::memset(rgbPaletteOut + 3 * (112 + i), kGrey7[i], 3);
            break;
        case 8:
            for (int i = 0; i < 256; ++i) std::memset(rgbPaletteOut + 3 * i, i, 3);
            break;
        default: return 0;
    }
    if (bitsOut) *bitsOut = 8;
    return 256;
}

DibHandle DibToTrueColour(DibHandle dib) {
    DibInfo info;
    if (!ReadInfo(dib, info)) return nullptr;
    q::Block out(CreateDib(info.width, info.height, info.palette, 24));
    if (!out) return nullptr;
    q::Locked<BitmapInfoHeader> src(dib);
    q::Locked<BitmapInfoHeader> dst(out.get());
    if (!src || !dst) return nullptr;
    const uint8_t* pal = info.palette;
    int bits = info.bits;
    size_t sstride = StrideOf(src.get()), dstride = StrideOf(dst.get());
    const uint8_t* s = DibBits(src.get());
    uint8_t* d = DibBits(dst.get());
    for (int32_t y = 0; y < info.height; ++y, s += sstride, d += dstride) {
        uint8_t* o = d;
        for (int32_t x = 0; x < info.width; ++x, o += 3) {
            if (bits == 1) {
                uint8_t v = (s[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                o[0] = o[1] = o[2] = v;
            } else if (bits <= 8) {
                int idx = bits <= 4 ? ((x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)) : s[x];
                o[0] = pal[3 * idx + 2];
                o[1] = pal[3 * idx + 1];
                o[2] = pal[3 * idx + 0];
            } else {
                const uint8_t* p = s + size_t(x) * (bits <= 24 ? 3 : 4);
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
            }
        }
    }
    return out.release();
}

DibHandle DibToGrey(DibHandle dib) {
    DibInfo info;
    if (!ReadInfo(dib, info)) return nullptr;
    uint8_t grey[768];
    GetPaletteByType(grey, nullptr, 8);
    q::Block out(CreateDib(info.width, info.height, grey, 8));
    if (!out) return nullptr;
    q::Locked<BitmapInfoHeader> src(dib);
    q::Locked<BitmapInfoHeader> dst(out.get());
    if (!src || !dst) return nullptr;
    auto level = [](int r, int g, int b) { return uint8_t((r * 30) / 100 + (g * 59) / 100 + (b * 11) / 100); };
    // Grey of every palette entry once; colour images per pixel.
    uint8_t palGrey[256];
    for (int i = 0; i < 256; ++i)
        palGrey[i] = level(info.palette[3 * i], info.palette[3 * i + 1], info.palette[3 * i + 2]);
    size_t sstride = StrideOf(src.get()), dstride = StrideOf(dst.get());
    const uint8_t* s = DibBits(src.get());
    uint8_t* d = DibBits(dst.get());
    for (int32_t y = 0; y < info.height; ++y, s += sstride, d += dstride) {
        if (info.bits == 24 || info.bits == 32) {
            int step = info.bits / 8;
            for (int32_t x = 0; x < info.width; ++x) {
                const uint8_t* p = s + size_t(x) * step;
                d[x] = level(p[2], p[1], p[0]);
            }
        } else if (info.bits <= 8) {
            for (int32_t x = 0; x < info.width; ++x) {
                int32_t v = PixelInRow(s, info.bits, x);
                d[x] = v < 0 ? 0 : palGrey[v & 0xFF];
            }
        }
    }
    return out.release();
}

DibHandle ScaleDib(DibHandle dib, int percentX, int percentY) {
    if (percentX < 0 || percentY < 0) return nullptr;
    q::Block first(percentX == 100 ? DuplicateDib(dib) : ScalePass(dib, percentX, Axis::kWidth));
    if (!first) return nullptr;
    return percentY == 100 ? DuplicateDib(first.get()) : ScalePass(first.get(), percentY, Axis::kHeight);
}

int CopyDibRect(BitmapInfoHeader* dst, int32_t dx, int32_t dy, const BitmapInfoHeader* src, int32_t sx, int32_t sy,
                int32_t width, int32_t height) {
    // Clip to the part that lies inside both images; the rest is a no-op.
    int64_t i0 = 0, j0 = 0, i1 = width, j1 = height;
    i0 = std::max<int64_t>({i0, -int64_t(sx), -int64_t(dx)});
    j0 = std::max<int64_t>({j0, -int64_t(sy), -int64_t(dy)});
    i1 = std::min<int64_t>({i1, int64_t(src->biWidth) - sx, int64_t(dst->biWidth) - dx});
    j1 = std::min<int64_t>({j1, int64_t(src->biHeight) - sy, int64_t(dst->biHeight) - dy});
    if (i0 >= i1 || j0 >= j1) return 1;
    int sb = src->biBitCount, db = dst->biBitCount;
    bool sameBytes = sb == db && (sb == 8 || sb == 24 || sb == 32);
    for (int64_t j = j0; j < j1; ++j) {
        const uint8_t* srow = RowFromTop(src, int32_t(sy + j));
        uint8_t* drow = RowFromTop(dst, int32_t(dy + j));
        if (sameBytes) {
            size_t bpp = size_t(sb / 8);
            std::memmove(drow + size_t(dx + i0) * bpp, srow + size_t(sx + i0) * bpp, size_t(i1 - i0) * bpp);
            continue;
        }
        for (int64_t i = i0; i < i1; ++i) {
            int32_t v = PixelInRow(srow, sb, int32_t(sx + i));
            if (v != -1) SetPixelInRow(drow, db, int32_t(dx + i), v);
        }
    }
    return 1;
}

DibHandle CropDib(DibHandle dib, DibRect rect, int32_t fill) {
    DibInfo info;
    if (!ReadInfo(dib, info)) return nullptr;
    int64_t w = int64_t(rect.right) - rect.left, h = int64_t(rect.bottom) - rect.top;
    if (w < 0 || h < 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return nullptr;
    q::Block out(CreateDib(int32_t(w), int32_t(h), info.entries ? info.palette : nullptr, info.bits));
    if (!out) return nullptr;
    q::Locked<BitmapInfoHeader> src(dib);
    q::Locked<BitmapInfoHeader> dst(out.get());
    if (!src || !dst) return nullptr;
    bool inside = rect.left >= 0 && rect.top >= 0 && rect.right <= info.width && rect.bottom <= info.height;
    if (!inside && fill != -1 && h > 0 && w > 0) {
        // One filled row, copied to every row; the source then covers its part.
        size_t stride = StrideOf(dst.get());
        uint8_t* first = DibBits(dst.get());
        for (int32_t x = 0; x < int32_t(w); ++x) SetPixelInRow(first, dst->biBitCount, x, fill);
        for (int32_t y = 1; y < int32_t(h); ++y) std::memcpy(first + size_t(y) * stride, first, stride);
    }
    CopyDibRect(dst.get(), 0, 0, src.get(), rect.left, rect.top, int32_t(w), int32_t(h));
    return out.release();
}
