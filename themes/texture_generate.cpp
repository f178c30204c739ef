#include "themes/texture_generate.h"

#include <cstring>
#include <string_view>

#include "platform/files.h"
#include "themes/craters.h"
#include "themes/fractal.h"
#include "themes/perturb.h"

DibHandle GenerateTexture(const TextureParams& p) {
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

const char* TextureTypeName(int32_t type) {
    static const char* const kNames[] = {"2-color fractal", "3-color fractal", "4-color fractal",
                                         "5-color fractal", "Craters",         "Perturbation"};
    return type >= 0 && type < 6 ? kNames[type] : nullptr;
}

const char* BubbleShapeName(int32_t shape) {
    static const char* const kNames[] = {"Ellipse", "Fuzzy", "Luminous", "Sphere"};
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
