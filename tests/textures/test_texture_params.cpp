#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "themes/texture_params.h"

namespace {

// The record as laid out on disk, built byte by byte from the field table.
std::vector<uint8_t> DefaultRecordBytes() {
    std::vector<uint8_t> b(268, 0);
    auto i32 = [&](size_t off, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[off + k] = uint8_t(v >> (8 * k));
    };
    auto f32 = [&](size_t off, float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        i32(off, v);
    };
    i32(40, 1);
    const float unused[6] = {12.0f, 60.0f, 2.0f, 3.1f, 100.0f, 650.0f};
    for (int k = 0; k < 6; ++k) f32(48 + 4 * k, unused[k]);
    i32(72, 64);
    const uint32_t fore[5] = {0xFFFFFF, 0xFFE0E0, 0xFFA0A0, 0xFF8080, 0xFF6060};
    for (int k = 0; k < 5; ++k) i32(76 + 4 * k, fore[k]);
    i32(96, 0xFF0000);
    for (int k = 0; k < 5; ++k) f32(100 + 4 * k, 0.75f);
    for (int k = 0; k < 5; ++k) i32(120 + 4 * k, 10000 + k);
    for (int k = 0; k < 5; ++k) f32(140 + 4 * k, 2.15f);
    i32(160, 5000);
    f32(164, 1.5f);
    const float curve[4] = {0.0f, 0.33f, 0.67f, 1.0f};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k) f32(168 + 16 * c + 4 * k, curve[k]);
    i32(216, 64);
    i32(220, 4);
    f32(224, 0.25f);
    f32(228, 1.0f);
    i32(232, 0);
    return b;
}

TEST(TextureParams, DefaultsMatchTheRecordLayout) {
    auto bytes = TextureParamsBytes(TextureParams{});
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), DefaultRecordBytes());
}

TEST(TextureParams, EveryByteSurvivesARoundTrip) {
    std::vector<uint8_t> raw(268);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = uint8_t(i * 37 + 11);
    TextureParams p;
    ASSERT_TRUE(ReadTextureParams(std::span<const uint8_t>(raw), p));
    auto back = TextureParamsBytes(p);
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), raw);
    // Fields land where the layout says.
    EXPECT_EQ(p.MatrixSize, q::GetLE32s(raw.data() + 72));
    EXPECT_EQ(p.BackColour, q::GetLE32(raw.data() + 96));
    EXPECT_EQ(p.SeedValue[4], q::GetLE32s(raw.data() + 136));
    EXPECT_EQ(p.BubbleShape, q::GetLE32s(raw.data() + 232));
    EXPECT_EQ(p.Rect.bottom, q::GetLE32s(raw.data() + 16));
}

TEST(TextureParams, SetDefaultsLeavesTypeRectAndReservedBytes) {
    std::vector<uint8_t> raw(268, 0xAB);
    TextureParams p = ReadTextureParams(raw.data());
    p.SetDefaults();
    auto b = TextureParamsBytes(p);
    auto want = DefaultRecordBytes();
    for (size_t i = 0; i < 268; ++i) {
        bool kept = i < 40 || i >= 236;
        EXPECT_EQ(b[i], kept ? 0xAB : want[i]) << "byte " << i;
    }
}

TEST(TextureParams, ShortInputIsRefused) {
    std::vector<uint8_t> raw(267);
    TextureParams p;
    EXPECT_FALSE(ReadTextureParams(std::span<const uint8_t>(raw), p));
    q::ByteReader r(raw.data(), raw.size());
    EXPECT_FALSE(ReadTextureParams(r, p));
}

}  // namespace
