// Small builders the theme tests share: packed DIBs, tile groups and theme files
// made byte by byte, independently of the writers under test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/memblock.h"
#include "themes/tilegroup.h"

// A copy of a value, so that gtest's macros never bind a reference to a field of a
// packed record (which may be misaligned).
template <class T>
T V(T v) {
    return v;
}

namespace qt {

inline void Put32(std::vector<uint8_t>& b, size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = uint8_t(v >> (8 * i));
}
inline uint32_t Get32(const std::vector<uint8_t>& b, size_t off) {
    return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (uint32_t(b[off + 3]) << 24);
}

// A 24-bit packed DIB whose pixel (x, y), y from the top, is colour(x, y) (0x00BBGGRR).
inline std::vector<uint8_t> Dib24(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b(40 + stride * h, 0);
    Put32(b, 0, 40);
    Put32(b, 4, uint32_t(w));
    Put32(b, 8, uint32_t(h));
    b[12] = 1;
    b[14] = 24;
    Put32(b, 20, uint32_t(stride * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = colour(x, y);
            uint8_t* p = &b[40 + stride * (h - 1 - y) + 3 * x];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
        }
    return b;
}

inline MemHandle ToBlock(const std::vector<uint8_t>& bytes) {
    MemHandle h = MemAlloc(bytes.size());
    std::memcpy(MemLock(h), bytes.data(), bytes.size());
    MemUnlock(h);
    return h;
}

// A tile group: header with `count` (defaults to the number of records) and the
// modifiable flag, then each record as tag, size, 64 zeros and the bytes.
struct GroupRecord {
    std::string tag = "MTXi";
    std::vector<uint8_t> bytes;
    int64_t statedSize = -1;  // the size field, when it should lie
};
inline std::vector<uint8_t> TileGroup(const std::vector<GroupRecord>& records, int32_t modifiable = 1,
                                      int64_t count = -1) {
    std::vector<uint8_t> f(1082, 0);
    std::memcpy(f.data(), "KRYNMTXf", 8);
    Put32(f, 802, 5);
    Put32(f, 810, 97);
    Put32(f, 814, 23);
    Put32(f, 818, uint32_t(count < 0 ? records.size() : count));
    Put32(f, 822, uint32_t(modifiable));
    for (const auto& r : records) {
        size_t at = f.size();
        f.resize(at + 72, 0);
        std::memcpy(&f[at], r.tag.data(), 4);
        Put32(f, at + 4, uint32_t(r.statedSize < 0 ? r.bytes.size() : r.statedSize));
        f.insert(f.end(), r.bytes.begin(), r.bytes.end());
    }
    return f;
}

// A per-user data folder of its own for each test, current tile group reset.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/quellary-themes-XXXXXX";
        root_ = mkdtemp(tmpl);
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        product_ = root_ + "/Brontvale/Quellary 3/";
        std::filesystem::create_directories(product_ + "Themes");
        Config() = Settings();
        SetCurrentTileGroup(kPrimaryTileGroup);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string Product(const std::string& name) const { return product_ + name; }
    std::string Themes(const std::string& name) const { return product_ + "Themes/" + name; }
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string root_, product_;
};

}  // namespace qt
