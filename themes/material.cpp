#include "themes/material.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawwrap/drvkwrpr.h"
#include "platform/bytes.h"
#include "themes/texture_generate.h"
#include "themes/tilegroup.h"

namespace {

int32_t RectWidth(const DibRect& r) { return r.right - r.left; }
int32_t RectHeight(const DibRect& r) { return r.bottom - r.top; }

// The standard 768-byte RGB palette the gradient command carries (not read there).
void PutColourTable(uint8_t* out) { GetPaletteByType(out, nullptr, 6); }

bool Is24(const BitmapInfoHeader* h, int32_t w, int32_t ht) {
    return h && h->biBitCount == 24 && h->biWidth == w && h->biHeight == ht;
}

// The kind renderers each return a new 24-bit image of width by height.
DibHandle RenderSimple(const MaterialRecord& m, int32_t w, int32_t h) {
    DibHandle dib = CreateDib(w, h, nullptr, 24);
    q::Locked<BitmapInfoHeader> hdr(dib);
    if (!hdr) return MemFree(dib);
    uint8_t px[3] = {uint8_t(m.simpleColour >> 16), uint8_t(m.simpleColour >> 8), uint8_t(m.simpleColour)};
    size_t stride = DibStride(w, 24);
    uint8_t* bits = DibBits(hdr.get());
    for (int32_t x = 0; x < w; ++x) std::memcpy(bits + 3 * size_t(x), px, 3);
    for (int32_t y = 1; y < h; ++y) std::memcpy(bits + stride * size_t(y), bits, stride);
    return dib;
}

DibHandle RenderGradientKind(const MaterialRecord& m, int32_t w, int32_t h) {
    MaterialRecord copy = m;
    copy.renderRect = DibRect{0, 0, w, h};
    return RenderGradient(copy);
}

// Textures: a square of the larger side, cut in the middle.
DibHandle RenderTextureKind(const MaterialRecord& m, int32_t w, int32_t h) {
    return GenerateTextureCentred(MaterialTexture(m), w, h);
}

DibHandle RenderTileKind(const MaterialRecord& m, int32_t w, int32_t h) {
    MaterialRecord copy = m;
    copy.tile.rect = DibRect{0, 0, w, h};
    bool loaded = false;
    if (!copy.tile.image) {
        copy.tile.image = nullptr;
        if (!LoadMaterialTile(copy)) return nullptr;
        loaded = true;
    }
    DibHandle out = RenderTiledBackground(copy);
    if (loaded) MemFree(copy.tile.image);
    return out;
}

// Copies `from` into a new exact-size 24-bit image unless it already is one.
DibHandle AsResult(DibHandle from, int32_t w, int32_t h) {
    if (!from) return nullptr;
    DibHandle out = nullptr;
    {
        q::Locked<BitmapInfoHeader> src(from);
        if (!src) return MemFree(from);
        if (Is24(src.get(), w, h) && MemSize(from) >= 40 + DibStride(w, 24) * size_t(h)) return from;
        out = CreateDib(w, h, nullptr, 24);
        q::Locked<BitmapInfoHeader> dst(out);
        if (dst) CopyDibRect(dst.get(), 0, 0, src.get(), 0, 0, w, h);
    }
    if (out && !MemSize(out)) out = MemFree(out);
    MemFree(from);
    return out;
}

}  // namespace

void ClearMaterialRuntime(MaterialRecord& m) {
    m.previewSlot = 0;
    m.preview = nullptr;
    m.tile.imageSlot = 0;
    m.tile.image = nullptr;
}

TextureParams MaterialTexture(const MaterialRecord& m) { return ReadTextureParams(m.texture); }
void SetMaterialTexture(MaterialRecord& m, const TextureParams& params) { WriteTextureParams(params, m.texture); }

MemHandle NewMaterial(uint32_t colour, int32_t /*kind*/) {
    MemHandle h = MemAlloc(kMaterialRecordSize);
    q::Locked<MaterialRecord> m(h);
    if (!m) return MemFree(h);
    m->tag = kMaterialTag;
    m->kind = kMaterialSimple;
    m->simpleColour = colour;
    m->startColour = 0;
    m->endColour = 0xFFFFFF;
    m->gradientType = kGradientLinear;
    TextureParams tp = ReadTextureParams(m->texture);
    tp.SetDefaults();
    WriteTextureParams(tp, m->texture);
    LoadDefaultTile(*m.get());
    return h;
}

void FreeMaterial(MemHandle material) {
    if (!material) return;
    if (MemSize(material) >= kMaterialRecordSize) {
        q::Locked<MaterialRecord> m(material);
        if (m) {
            MemFree(m->tile.image);
            MemFree(m->preview);
            ClearMaterialRuntime(*m.get());
        }
    }
    MemFree(material);
}

MemHandle DuplicateMaterial(MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return nullptr;
    q::Locked<MaterialRecord> src(material);
    if (!src) return nullptr;
    MemHandle h = MemAlloc(kMaterialRecordSize);
    q::Locked<MaterialRecord> dst(h);
    if (!dst) return MemFree(h);
    std::memcpy(dst.get(), src.get(), kMaterialRecordSize);
    dst->preview = nullptr;
    dst->previewSlot = 0;
    dst->tile.image = nullptr;
    if (src->tile.image) {
        dst->tile.image = DuplicateDib(src->tile.image);
        if (!dst->tile.image) return MemFree(h);
    }
    return h;
}

std::vector<uint8_t> MaterialFileBytes(MemHandle material) {
    std::vector<uint8_t> out;
    size_t n = MemSize(material);
    q::Locked<uint8_t> p(material);
    if (!p || n < kMaterialRecordSize) return out;
    out.assign(p.get(), p.get() + n);
    ClearMaterialRuntime(*reinterpret_cast<MaterialRecord*>(out.data()));
    return out;
}

DibHandle RenderGradient(const MaterialRecord& m) {
    int32_t w = RectWidth(m.renderRect), h = RectHeight(m.renderRect);
    if (m.gradientType == kGradientConical) return RenderConicalGradient(m, w, h);
    uint8_t block[DRV_BLOCK_SIZE] = {};
    auto put = [&](size_t off, uint32_t v) { q::PutLE32(block + off, v); };
    put(DRV_OFF_COMMAND, DRV_CMD_GRADIENT);
    PutColourTable(block + DRV_OFF_COLOUR_TABLE);
    put(DRV_OFF_IMAGE_WIDTH, uint32_t(w));
    put(DRV_OFF_IMAGE_HEIGHT, uint32_t(h));
    put(DRV_OFF_GRADIENT_TYPE, uint32_t(m.gradientType));
    put(DRV_OFF_START_COLOUR, m.startColour);
    put(DRV_OFF_END_COLOUR, m.endColour);
    // The gradient editor's ranges: a damaged record draws as its nearest editable value.
    const int32_t rotation = m.rotation, centreX = m.centreX, centreY = m.centreY;
    put(DRV_OFF_ANGLE, uint32_t(std::clamp(rotation, -360, 360)));
    put(DRV_OFF_BIT_DEPTH, 24);
    put(DRV_OFF_CENTRE_X, uint32_t(std::clamp(centreX, -50, 50)));
    put(DRV_OFF_CENTRE_Y, uint32_t(std::clamp(centreY, -50, 50)));
    return reinterpret_cast<DibHandle>(DRVKWRPR_proc(block));
}

// ---- conical ----------------------------------------------------------------------
namespace {

// The angle of (dx, dy) as the blend defines it, in single precision: 0 to 360.
inline float ConicalAngle(int32_t dx, int32_t dy) {
    if (dx == 0) return dy > 0 ? 270.0f : 90.0f;
    float a = float(std::atan(double(dy) / double(dx)) * 57.29577951308232);
    if (dx > 0) a += 180.0f;
    while (a < 0.0f) a += 360.0f;
    return a;
}

// The 256-step blend level (0 to 256) of an angle after the rotation r.
inline int ConicalLevel(float a, float r) {
    a = a + r;
    while (a >= 360.0f) a -= 360.0f;
    if (a >= 180.0f) a = 360.0f - a;
    float t = a * 0.005555555555555556f;
    int level = int(t * 256.0f);
    return std::clamp(level, 0, 256);
}

// Levels of one row from a fast single-precision arctangent, four pixels at a
// time (GCC vector extensions, so any target gets its own vector code); pixels
// whose angle lies too near a level boundary for the fast angle's error are
// flagged for the exact formula.
typedef float V4f __attribute__((vector_size(16)));
typedef int32_t V4i __attribute__((vector_size(16)));

void ConicalRowFast(int32_t w, int32_t cx, int32_t dy, float r, int16_t* level, uint8_t* exact) {
    constexpr float kTol = 0.004f;  // in level units; the fast angle errs by far less
    const V4f Y = V4f{} + float(-dy);
    const V4f zero = V4f{}, one = zero + 1.0f;
    auto select = [](V4i mask, V4f a, V4f b) { return V4f((V4i(a) & mask) | (V4i(b) & ~mask)); };
    int32_t x = 0;
    for (; x + 4 <= w; x += 4) {
        // a = atan2(-dy, -dx) in degrees, 0 to 360: the blend's angle for dx != 0.
        const V4f X = V4f{float(cx - x), float(cx - x - 1), float(cx - x - 2), float(cx - x - 3)};
        const V4f ax = select(X < zero, -X, X), ay = select(Y < zero, -Y, Y);
        const V4i xBig = ax > ay;
        const V4f mx = select(xBig, ax, ay), mn = select(xBig, ay, ax);
        const V4f t = mn / select(mx > one, mx, one);
        const V4f t2 = t * t;
        // atan on 0..1 (Abramowitz and Stegun 4.4.49, error about 2e-8).
        V4f p = zero + 0.0028662257f;
        p = p * t2 - 0.0161657367f;
        p = p * t2 + 0.0429096138f;
        p = p * t2 - 0.0752896400f;
        p = p * t2 + 0.1065626393f;
        p = p * t2 - 0.1420889944f;
        p = p * t2 + 0.1999355085f;
        p = p * t2 - 0.3333314528f;
        V4f at = t + t * t2 * p;
        at = select(xBig, at, 1.57079632679f - at);
        at = select(X < zero, 3.14159265359f - at, at);
        at = select(Y < zero, -at, at);
        V4f a = at * 57.2957795131f;
        a = select(a < zero, a + 360.0f, a);
        a += r;
        a -= 360.0f * __builtin_convertvector(__builtin_convertvector(a * (1.0f / 360.0f), V4i), V4f);
        a = select(a >= 180.0f, 360.0f - a, a);
        const V4f v = a * (256.0f / 180.0f);
        const V4i lv = __builtin_convertvector(v, V4i);
        const V4f fr = v - __builtin_convertvector(lv, V4f);
        const V4i flag = (fr < kTol) | (fr > 1.0f - kTol) | (X == zero);
        for (int i = 0; i < 4; ++i) {
            level[x + i] = int16_t(lv[i]);
            exact[x + i] = uint8_t(flag[i] & 1);
        }
    }
    for (; x < w; ++x) exact[x] = 1;
}

}  // namespace

DibHandle RenderConicalGradient(const MaterialRecord& m, int32_t w, int32_t h) {
    DibHandle dib = CreateDib(w, h, nullptr, 24);
    q::Locked<BitmapInfoHeader> hdr(dib);
    if (!hdr) return MemFree(dib);
    int64_t rot = 360 - int64_t(m.rotation);
    if (rot < 0) rot += 360;
    // Rotations beyond -360 to 360 come only from damaged records: fold them into a turn.
    if (rot < 0 || rot > 720) rot = (rot % 360 + 360) % 360;
    const float r = float(rot);
    // Likewise keep a wild centre offset within what the pixel arithmetic can hold.
    auto centre = [](double v) { return int32_t(std::clamp(v, -1e9, 1e9)); };
    const int32_t cx = centre(double(w) * (double(m.centreX) * 0.01 + 0.5));
    const int32_t cy = centre(double(h) * (0.5 - double(m.centreY) * 0.01));

    // Colours of the 257 levels, blended as the pixel loop would.
    uint8_t lut[257][3];
    for (int l = 0; l <= 256; ++l) {
        float t = float(l) / 256.0f;
        auto ch = [&](int shift) {
            float s = float((m.startColour >> shift) & 0xFF), e = float((m.endColour >> shift) & 0xFF);
            return uint8_t(int((1.0f - t) * s + t * e));
        };
        lut[l][0] = ch(16);
        lut[l][1] = ch(8);
        lut[l][2] = ch(0);
    }

    std::vector<int16_t> level(static_cast<size_t>(w));
    std::vector<uint8_t> exact(static_cast<size_t>(w));
    size_t stride = DibStride(w, 24);
    uint8_t* bits = DibBits(hdr.get());
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = bits + stride * size_t(h - 1 - y);
        const int32_t dy = y - cy;
        ConicalRowFast(w, cx, dy, r, level.data(), exact.data());
        for (int32_t x = 0; x < w; ++x) {
            int l = exact[x] ? ConicalLevel(ConicalAngle(x - cx, dy), r) : std::clamp<int>(level[x], 0, 256);
            std::memcpy(row + 3 * size_t(x), lut[l], 3);
        }
    }
    return dib;
}

DibHandle renderMaterial(MemHandle material, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || MemSize(material) < kMaterialRecordSize) return nullptr;
    MaterialRecord m;
    {
        q::Locked<MaterialRecord> p(material);
        if (!p) return nullptr;
        std::memcpy(&m, p.get(), sizeof m);
    }
    DibHandle image = nullptr;
    switch (m.kind) {
        case kMaterialSimple:
            image = RenderSimple(m, width, height);
            break;
        case kMaterialGradient:
            image = RenderGradientKind(m, width, height);
            break;
        case kMaterialTexture:
            image = RenderTextureKind(m, width, height);
            break;
        case kMaterialTile:
            image = RenderTileKind(m, width, height);
            break;
        default:
            break;
    }
    return AsResult(image, width, height);
}
