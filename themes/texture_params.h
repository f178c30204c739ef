// The parameters of one procedural texture: which generator runs, its seeds, colours
// and strengths. Stored as a packed 268-byte little-endian record inside every
// material (at its byte 112) and as one item of a texture group file.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bytes.h"

enum TextureKind : int32_t {
    kTexture2ColourFractal = 0,
    kTexture3ColourFractal = 1,
    kTexture4ColourFractal = 2,
    kTexture5ColourFractal = 3,
    kTextureCraters = 4,
    kTexturePerturbation = 5,
};

enum BubbleShapeKind : int32_t {
    kBubbleEllipse = 0,
    kBubbleFuzzy = 1,
    kBubbleLuminous = 2,
    kBubbleSphere = 3,
};

// Output rectangle: the size of the image to generate, set just before generating.
struct TextureRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t width() const { return int64_t(right) - left; }
    int64_t height() const { return int64_t(bottom) - top; }
    bool operator==(const TextureRect&) const = default;
};

// Field names follow the group file's keys; numbered keys are arrays, so
// ForeColour[0] is "ForeColour1" and ColorRed[3] is "ColorRed3". Colours are
// 0x00BBGGRR.
struct TextureParams {
    static constexpr size_t kSize = 268;

    int32_t TextureType = 0;                 // 0
    TextureRect Rect;                        // 4
    std::array<uint8_t, 20> Reserved20{};    // 20
    int32_t Unused40 = 1;                    // 40: carried, read by no generator
    int32_t Unused44 = 0;                    // 44
    std::array<float, 6> Unused48{12.0f, 60.0f, 2.0f, 3.1f, 100.0f, 650.0f};  // 48
    int32_t MatrixSize = 64;                 // 72
    std::array<uint32_t, 5> ForeColour{0xFFFFFF, 0xFFE0E0, 0xFFA0A0, 0xFF8080, 0xFF6060};  // 76
    uint32_t BackColour = 0xFF0000;          // 96
    std::array<float, 5> Power{0.75f, 0.75f, 0.75f, 0.75f, 0.75f};                       // 100
    std::array<int32_t, 5> SeedValue{10000, 10001, 10002, 10003, 10004};                  // 120
    std::array<float, 5> Dimension{2.15f, 2.15f, 2.15f, 2.15f, 2.15f};                   // 140
    int32_t CreaterCount = 5000;             // 160
    float CreaterDepth = 1.5f;               // 164
    std::array<float, 4> ColorRed{0.0f, 0.33f, 0.67f, 1.0f};    // 168
    std::array<float, 4> ColorGreen{0.0f, 0.33f, 0.67f, 1.0f};  // 184
    std::array<float, 4> ColorBlue{0.0f, 0.33f, 0.67f, 1.0f};   // 200
    int32_t BubbleCount = 64;                // 216
    int32_t BubbleSize = 4;                  // 220
    float BubblePower = 0.25f;               // 224
    float PerturbationPower = 1.0f;          // 228
    int32_t BubbleShape = kBubbleEllipse;    // 232
    std::array<uint8_t, 32> Reserved236{};   // 236

    // What the record constructor writes: the defaults of bytes 40 to 235. The type,
    // the rectangle and the reserved bytes keep their values.
    void SetDefaults();

    void SetOutputSize(int32_t width, int32_t height) { Rect = TextureRect{0, 0, width, height}; }

    bool operator==(const TextureParams&) const = default;
};

// Byte offsets inside the record.
namespace texture_offsets {
constexpr size_t kTextureType = 0, kRect = 4, kReserved20 = 20, kUnused40 = 40, kUnused44 = 44, kUnused48 = 48,
                 kMatrixSize = 72, kForeColour = 76, kBackColour = 96, kPower = 100, kSeedValue = 120,
                 kDimension = 140, kCreaterCount = 160, kCreaterDepth = 164, kColorRed = 168, kColorGreen = 184,
                 kColorBlue = 200, kBubbleCount = 216, kBubbleSize = 220, kBubblePower = 224,
                 kPerturbationPower = 228, kBubbleShape = 232, kReserved236 = 236;
static_assert(kReserved236 + 32 == TextureParams::kSize, "TextureParams is 268 bytes");
static_assert(kColorBlue + 16 == kBubbleCount);
static_assert(kDimension + 20 == kCreaterCount);
}  // namespace texture_offsets

// Field-by-field conversion to and from the packed record. `bytes` must hold at
// least TextureParams::kSize bytes (the span overload returns false otherwise).
void WriteTextureParams(const TextureParams& params, uint8_t* bytes);
std::array<uint8_t, TextureParams::kSize> TextureParamsBytes(const TextureParams& params);
TextureParams ReadTextureParams(const uint8_t* bytes);
bool ReadTextureParams(std::span<const uint8_t> bytes, TextureParams& out);

// Through the shared readers, for records that embed one.
void WriteTextureParams(q::ByteWriter& out, const TextureParams& params);
bool ReadTextureParams(q::ByteReader& in, TextureParams& out);
