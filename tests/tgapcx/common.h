// Helpers shared by the TGA and PCX tests: a temporary folder, file bytes, and
// pixel access to the packed DIBs the codecs return.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dib_layout.h"
#include "platform/memblock.h"

namespace tgapcx {

using Bytes = std::vector<uint8_t>;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char tmpl[] = "/tmp/quellary-tgapcx-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::string put(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return file(name);
    }
    // Names in the folder (to see that a failed write left nothing behind).
    size_t entries() const {
        return size_t(std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()));
    }
};

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Le16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A returned image, freed at the end of the scope.
struct Dib {
    MemHandle h;
    explicit Dib(MemHandle handle) : h(handle) {}
    ~Dib() { MemFree(h); }
    Dib(const Dib&) = delete;
    explicit operator bool() const { return h != nullptr; }
    const BitmapInfoHeader* hdr() const { return static_cast<const BitmapInfoHeader*>(MemLock(h)); }
    int width() const { return hdr()->biWidth; }
    int height() const { return hdr()->biHeight; }
    int bits() const { return hdr()->biBitCount; }
    const uint8_t* table() const { return reinterpret_cast<const uint8_t*>(hdr()) + 40; }
    const uint8_t* row(int y) const {  // y from the top
        const BitmapInfoHeader* b = hdr();
        return reinterpret_cast<const uint8_t*>(b) + 40 + 4 * b->biClrUsed +
               size_t(b->biHeight - 1 - y) * DibStride(b->biWidth, b->biBitCount);
    }
    int index(int x, int y) const {
        const uint8_t* r = row(y);
        switch (bits()) {
            case 1: return (r[x >> 3] >> (7 - (x & 7))) & 1;
            case 4: return (x & 1) ? (r[x >> 1] & 15) : (r[x >> 1] >> 4);
            case 8: return r[x];
            default: return -1;
        }
    }
    Rgb entry(int i) const {
        const uint8_t* t = table() + 4 * i;
        return {t[2], t[1], t[0]};
    }
    Rgb at(int x, int y) const {
        if (bits() <= 8) return entry(index(x, y));
        const uint8_t* p = row(y) + 3 * x;
        return {p[2], p[1], p[0]};
    }
};

// A packed DIB built by hand for the writers.
inline MemHandle MakeDib(int w, int h, int bits, const std::vector<Rgb>& palette = {}) {
    const size_t colours = bits <= 8 ? (size_t(1) << bits) : 0;
    const size_t stride = DibStride(w, bits);
    MemHandle m = MemAlloc(40 + 4 * colours + stride * size_t(h));
    auto* b = static_cast<BitmapInfoHeader*>(MemLock(m));
    *b = {40, w, h, 1, uint16_t(bits), 0, uint32_t(stride * size_t(h)), 0, 0, uint32_t(colours), uint32_t(colours)};
    auto* t = reinterpret_cast<uint8_t*>(b) + 40;
    for (size_t i = 0; i < palette.size() && i < colours; ++i) {
        t[4 * i] = palette[i].b;
        t[4 * i + 1] = palette[i].g;
        t[4 * i + 2] = palette[i].r;
    }
    MemUnlock(m);
    return m;
}

inline uint8_t* DibRowOf(MemHandle m, int y) {
    auto* b = static_cast<BitmapInfoHeader*>(MemLock(m));
    MemUnlock(m);
    return reinterpret_cast<uint8_t*>(b) + 40 + 4 * b->biClrUsed +
           size_t(b->biHeight - 1 - y) * DibStride(b->biWidth, b->biBitCount);
}

// The 37 x 23 4-bit picture behind the ours-* fixtures (files our writers made,
// checked against ImageMagick's reading of them).
inline MemHandle FourBitPicture() {
    std::vector<Rgb> pal(16);
    for (int i = 0; i < 16; ++i) pal[size_t(i)] = {uint8_t(i * 17), uint8_t(255 - i * 13), uint8_t((i * 77) & 255)};
    MemHandle four = MakeDib(37, 23, 4, pal);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            int v = ((x * 3 + y * 5) / 4 + (x * y) % 3) & 15;
            DibRowOf(four, y)[x >> 1] |= uint8_t((x & 1) ? v : v << 4);
        }
    return four;
}

inline std::string Fixture(const std::string& name) {
    return std::string(QUELLARY_SOURCE_DIR) + "/tests/tgapcx/fixtures/" + name;
}

}  // namespace tgapcx
