#include "themes/texture_generate.h"

#include "config/translate.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/files.h"
#include "platform/memblock.h"
#include "themes/craters.h"
#include "themes/fractal.h"
#include "themes/perturb.h"
#include "themes/texture_image.h"

namespace {
// The generators share their working state (and the transform planner): one at a time.
std::mutex& OneAtATime() {
    static std::mutex one;
    return one;
}
}  // namespace

DibHandle GenerateTexture(const TextureParams& p) {
    std::lock_guard<std::mutex> hold(OneAtATime());
    switch (p.TextureType) {
    case kTexture2ColourFractal:
    case kTexture3ColourFractal:
    case kTexture4ColourFractal:
    case kTexture5ColourFractal: return GenerateFractalTexture(p, p.TextureType + 2);
    case kTextureCraters: return GenerateCraterTexture(p);
    case kTexturePerturbation: return GeneratePerturbationTexture(p);
    default: return nullptr;
    }
}

DibHandle GenerateTextureCentred(const TextureParams& params, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return nullptr;
    TextureParams p = params;
    const int32_t side = std::max(width, height);
    const int32_t left = std::max(0, (side - width) / 2), top = std::max(0, (side - height) / 2);
    if (p.TextureType >= kTexture2ColourFractal && p.TextureType <= kTexture5ColourFractal) {
        // A fractal's (and a perturbation's) pixels depend only on their place in
        // the square: the middle is painted alone, as the square would show it there.
        if (side > kTextureMaxSide) return nullptr;
        std::lock_guard<std::mutex> hold(OneAtATime());
        return GenerateFractalWindow(p, p.TextureType + 2, side, side, left, top, width, height);
    }
    if (p.TextureType == kTexturePerturbation) {
        if (side > kTextureMaxSide) return nullptr;
        std::lock_guard<std::mutex> hold(OneAtATime());
        return GeneratePerturbationWindow(p, side, side, left, top, width, height);
    }
    p.Rect = TextureRect{0, 0, side, side};
    q::Block square(GenerateTexture(p));
    if (!square) return nullptr;
    q::Block cut(NewTextureImage(width, height, 0));
    q::Locked<uint8_t> from(square.get()), to(cut.get());
    if (!from || !to) return square.release();  // the uncut image serves
    TextureRows src = TextureRowsOf(from.get()), dst = TextureRowsOf(to.get());
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(dst.row(y), src.row(top + y) + 3 * size_t(left), 3 * size_t(width));
    return cut.release();
}

const char* TextureTypeName(int32_t type) {
    static const char* const kNames[] = {
        QT_TRANSLATE_NOOP("Textures", "2-color fractal"), QT_TRANSLATE_NOOP("Textures", "3-color fractal"),
        QT_TRANSLATE_NOOP("Textures", "4-color fractal"), QT_TRANSLATE_NOOP("Textures", "5-color fractal"),
        QT_TRANSLATE_NOOP("Textures", "Craters"),         QT_TRANSLATE_NOOP("Textures", "Perturbation")};
    return type >= 0 && type < 6 ? kNames[type] : nullptr;
}

const char* BubbleShapeName(int32_t shape) {
    static const char* const kNames[] = {QT_TRANSLATE_NOOP("Textures", "Ellipse"), QT_TRANSLATE_NOOP("Textures", "Fuzzy"),
                                         QT_TRANSLATE_NOOP("Textures", "Luminous"), QT_TRANSLATE_NOOP("Textures", "Sphere")};
    return shape >= 0 && shape < 4 ? kNames[shape] : nullptr;
}

bool TextureTypeUsesField(int32_t type, const char* key) {
    std::string_view k(key);
    auto is = [&](std::string_view name) { return q::EqualsNoCase(k, name); };
    // The numbered fractal fields: layer n belongs to types n - 1 and up.
    auto layer = [&](std::string_view stem) {
        if (k.size() != stem.size() + 1 || !q::EqualsNoCase(k.substr(0, stem.size()), stem)) return 0;
        char c = k.back();
        return c >= '1' && c <= '5' ? c - '0' : 0;
    };
    if (type >= kTexture2ColourFractal && type <= kTexture5ColourFractal) {
        if (is("BackColour") || is("MatrixSize")) return true;
        for (std::string_view stem : {"ForeColour", "SeedValue", "Power", "Dimension"})
            if (int n = layer(stem)) return n <= type + 1;
        return false;
    }
    if (type == kTextureCraters)
        return is("BackColour") || is("ForeColour1") || is("SeedValue1") || is("CreaterCount") || is("CreaterDepth");
    if (type == kTexturePerturbation) {
        for (std::string_view stem : {"ColorRed", "ColorGreen", "ColorBlue"})
            if (k.size() == stem.size() + 1 && q::EqualsNoCase(k.substr(0, stem.size()), stem) && k.back() >= '0' &&
                k.back() <= '3')
                return true;
        return is("MatrixSize") || is("SeedValue1") || is("BubbleCount") || is("BubbleSize") || is("BubblePower") ||
               is("BubbleShape") || is("PerturbationPower");
    }
    return false;
}
