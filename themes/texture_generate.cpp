#include "themes/texture_generate.h"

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
