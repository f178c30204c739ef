#include "themes/texture_params.h"

#include <cstring>

using namespace texture_offsets;

void TextureParams::SetDefaults() {
    TextureParams d;
    Unused40 = d.Unused40;
    Unused44 = d.Unused44;
    Unused48 = d.Unused48;
    MatrixSize = d.MatrixSize;
    ForeColour = d.ForeColour;
    BackColour = d.BackColour;
    Power = d.Power;
    SeedValue = d.SeedValue;
    Dimension = d.Dimension;
    CreaterCount = d.CreaterCount;
    CreaterDepth = d.CreaterDepth;
    ColorRed = d.ColorRed;
    ColorGreen = d.ColorGreen;
    ColorBlue = d.ColorBlue;
    BubbleCount = d.BubbleCount;
    BubbleSize = d.BubbleSize;
    BubblePower = d.BubblePower;
    PerturbationPower = d.PerturbationPower;
    BubbleShape = d.BubbleShape;
}

namespace {

void PutI(uint8_t* b, size_t off, int32_t v) { q::PutLE32(b + off, static_cast<uint32_t>(v)); }
void PutU(uint8_t* b, size_t off, uint32_t v) { q::PutLE32(b + off, v); }
void PutF(uint8_t* b, size_t off, float v) { q::PutLEFloat(b + off, v); }
int32_t GetI(const uint8_t* b, size_t off) { return q::GetLE32s(b + off); }
uint32_t GetU(const uint8_t* b, size_t off) { return q::GetLE32(b + off); }
float GetF(const uint8_t* b, size_t off) { return q::GetLEFloat(b + off); }

template <size_t N>
void PutFloats(uint8_t* b, size_t off, const std::array<float, N>& a) {
    for (size_t i = 0; i < N; ++i) PutF(b, off + 4 * i, a[i]);
}
template <size_t N>
void GetFloats(const uint8_t* b, size_t off, std::array<float, N>& a) {
    for (size_t i = 0; i < N; ++i) a[i] = GetF(b, off + 4 * i);
}

}  // namespace

void WriteTextureParams(const TextureParams& p, uint8_t* b) {
    PutI(b, kTextureType, p.TextureType);
    PutI(b, kRect + 0, p.Rect.left);
    PutI(b, kRect + 4, p.Rect.top);
    PutI(b, kRect + 8, p.Rect.right);
    PutI(b, kRect + 12, p.Rect.bottom);
    std::memcpy(b + kReserved20, p.Reserved20.data(), p.Reserved20.size());
    PutI(b, kUnused40, p.Unused40);
    PutI(b, kUnused44, p.Unused44);
    PutFloats(b, kUnused48, p.Unused48);
    PutI(b, kMatrixSize, p.MatrixSize);
    for (size_t i = 0; i < 5; ++i) PutU(b, kForeColour + 4 * i, p.ForeColour[i]);
    PutU(b, kBackColour, p.BackColour);
    PutFloats(b, kPower, p.Power);
    for (size_t i = 0; i < 5; ++i) PutI(b, kSeedValue + 4 * i, p.SeedValue[i]);
    PutFloats(b, kDimension, p.Dimension);
    PutI(b, kCreaterCount, p.CreaterCount);
    PutF(b, kCreaterDepth, p.CreaterDepth);
    PutFloats(b, kColorRed, p.ColorRed);
    PutFloats(b, kColorGreen, p.ColorGreen);
    PutFloats(b, kColorBlue, p.ColorBlue);
    PutI(b, kBubbleCount, p.BubbleCount);
    PutI(b, kBubbleSize, p.BubbleSize);
    PutF(b, kBubblePower, p.BubblePower);
    PutF(b, kPerturbationPower, p.PerturbationPower);
    PutI(b, kBubbleShape, p.BubbleShape);
    std::memcpy(b + kReserved236, p.Reserved236.data(), p.Reserved236.size());
}

std::array<uint8_t, TextureParams::kSize> TextureParamsBytes(const TextureParams& params) {
    std::array<uint8_t, TextureParams::kSize> out{};
    WriteTextureParams(params, out.data());
    return out;
}

TextureParams ReadTextureParams(const uint8_t* b) {
    TextureParams p;
    p.TextureType = GetI(b, kTextureType);
    p.Rect.left = GetI(b, kRect + 0);
    p.Rect.top = GetI(b, kRect + 4);
    p.Rect.right = GetI(b, kRect + 8);
    p.Rect.bottom = GetI(b, kRect + 12);
    std::memcpy(p.Reserved20.data(), b + kReserved20, p.Reserved20.size());
    p.Unused40 = GetI(b, kUnused40);
    p.Unused44 = GetI(b, kUnused44);
    GetFloats(b, kUnused48, p.Unused48);
    p.MatrixSize = GetI(b, kMatrixSize);
    for (size_t i = 0; i < 5; ++i) p.ForeColour[i] = GetU(b, kForeColour + 4 * i);
    p.BackColour = GetU(b, kBackColour);
    GetFloats(b, kPower, p.Power);
    for (size_t i = 0; i < 5; ++i) p.SeedValue[i] = GetI(b, kSeedValue + 4 * i);
    GetFloats(b, kDimension, p.Dimension);
    p.CreaterCount = GetI(b, kCreaterCount);
    p.CreaterDepth = GetF(b, kCreaterDepth);
    GetFloats(b, kColorRed, p.ColorRed);
    GetFloats(b, kColorGreen, p.ColorGreen);
    GetFloats(b, kColorBlue, p.ColorBlue);
    p.BubbleCount = GetI(b, kBubbleCount);
    p.BubbleSize = GetI(b, kBubbleSize);
    p.BubblePower = GetF(b, kBubblePower);
    p.PerturbationPower = GetF(b, kPerturbationPower);
    p.BubbleShape = GetI(b, kBubbleShape);
    std::memcpy(p.Reserved236.data(), b + kReserved236, p.Reserved236.size());
    return p;
}

bool ReadTextureParams(std::span<const uint8_t> bytes, TextureParams& out) {
    if (bytes.size() < TextureParams::kSize) return false;
    out = ReadTextureParams(bytes.data());
    return true;
}

void WriteTextureParams(q::ByteWriter& out, const TextureParams& params) {
    auto b = TextureParamsBytes(params);
    out.bytes(b.data(), b.size());
}

bool ReadTextureParams(q::ByteReader& in, TextureParams& out) {
    auto s = in.take(TextureParams::kSize);
    if (s.size() != TextureParams::kSize) return false;
    out = ReadTextureParams(s.data());
    return true;
}
