// A small year-file maker for the tests, written apart from the builder under
// test: header tables filled by offset, entries appended as raw zlib streams.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixture {

inline void Put32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
    f[at + 2] = uint8_t(v >> 16);
    f[at + 3] = uint8_t(v >> 24);
}

inline std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
    uLongf n = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(n);
    compress2(out.data(), &n, raw.data(), uLong(raw.size()), 6);
    out.resize(n);
    return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Reference scrambler: byte i of the data uses key position start[r] + k, where
// runs are consumed one after another (written independently of UnscrambleEntry).
inline std::vector<uint8_t> Scramble(std::vector<uint8_t> data, int index, const uint8_t* key,
                                     const uint8_t* start) {
    int r = ((index % 32) + 32) % 32;
    int k = start[r];
    for (auto& b : data) {
        b ^= key[k];
        if (++k == 256) {
            r = (r + 1) % 32;
            k = start[r];
        }
    }
    return data;
}

struct Year {
    std::vector<uint8_t> f = std::vector<uint8_t>(10857, 0);

    Year() {
        for (int d = 0; d < 366; ++d) Put32(f, 9058 + d * 4, uint32_t(-1));
    }
    void Flags(uint8_t v) { f[10522] = v; }
    // Appends a zlib stream and points text d at it, declaring `declared` bytes.
    void Text(int d, const std::vector<uint8_t>& raw, int64_t declared = -1) {
        auto z = Zlib(raw);
        RawText(d, z, declared < 0 ? uint32_t(raw.size()) : uint32_t(declared));
    }
    void RawText(int d, const std::vector<uint8_t>& stored, uint32_t declared) {
        Put32(f, 274 + d * 4, uint32_t(f.size()));
        Put32(f, 1738 + d * 4, uint32_t(stored.size()));
        Put32(f, 3202 + d * 4, declared);
        f.insert(f.end(), stored.begin(), stored.end());
    }
    void AllTexts(const std::string& prefix) {
        for (int d = 0; d < 366; ++d) Text(d, Bytes(prefix + std::to_string(d)));
    }
    // A compressed picture in slot p.
    void Picture(int p, const std::vector<uint8_t>& dib) {
        auto z = Zlib(dib);
        Put32(f, 4666 + p * 4, uint32_t(f.size()));
        Put32(f, 6130 + p * 4, uint32_t(z.size()));
        Put32(f, 7594 + p * 4, uint32_t(dib.size()));
        f.insert(f.end(), z.begin(), z.end());
    }
    // A JPEG (stored as it is) in slot p.
    void Jpeg(int p, const std::vector<uint8_t>& bytes) {
        Put32(f, 4666 + p * 4, uint32_t(f.size()));
        Put32(f, 6130 + p * 4, uint32_t(bytes.size()));
        Put32(f, 7594 + p * 4, uint32_t(bytes.size()));
        f.insert(f.end(), bytes.begin(), bytes.end());
    }
    void DayPicture(int d, int32_t p) { Put32(f, 9058 + d * 4, uint32_t(p)); }
};

// A 24-bit packed DIB whose pixels follow a gradient (so scaling and cutting show).
inline std::vector<uint8_t> Dib24(int w, int h, uint8_t seed = 0) {
    size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> d(40 + stride * h, 0);
    Put32(d, 0, 40);
    Put32(d, 4, uint32_t(w));
    Put32(d, 8, uint32_t(h));
    d[12] = 1;
    d[14] = 24;
    Put32(d, 20, uint32_t(stride * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = d.data() + 40 + y * stride + x * 3;
            p[0] = uint8_t(x * 7 + seed);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t((x ^ y) + seed);
        }
    return d;
}

// The same image as a BMP file.
inline std::vector<uint8_t> Bmp(const std::vector<uint8_t>& dib) {
    std::vector<uint8_t> f(14, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, uint32_t(14 + dib.size()));
    Put32(f, 10, 54);
    f.resize(14 + dib.size());
    if (!dib.empty()) std::memcpy(f.data() + 14, dib.data(), dib.size());
    return f;
}

}  // namespace fixture
