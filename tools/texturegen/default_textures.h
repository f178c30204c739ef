// The textures of the primary group a new user starts with.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "themes/texturegroup.h"

namespace texturegen {

// COLORREF from red, green, blue.
constexpr uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

struct FractalLayer {
    uint32_t colour;
    float power, dimension;
    int32_t seed;
};

inline TextureItem Fractal(const char* name, uint32_t back, int32_t matrix, std::initializer_list<FractalLayer> layers) {
    TextureItem it;
    it.name = name;
    it.params.TextureType = int32_t(layers.size()) - 1;  // one layer: 2 colours
    it.params.BackColour = back;
    it.params.MatrixSize = matrix;
    size_t k = 0;
    for (const auto& l : layers) {
        it.params.ForeColour[k] = l.colour;
        it.params.Power[k] = l.power;
        it.params.Dimension[k] = l.dimension;
        it.params.SeedValue[k] = l.seed;
        ++k;
    }
    return it;
}

inline TextureItem Craters(const char* name, uint32_t back, uint32_t fore, int32_t count, float depth, int32_t seed) {
    TextureItem it;
    it.name = name;
    it.params.TextureType = kTextureCraters;
    it.params.BackColour = back;
    it.params.ForeColour[0] = fore;
    it.params.CreaterCount = count;
    it.params.CreaterDepth = depth;
    it.params.SeedValue[0] = seed;
    return it;
}

struct Curves {
    std::array<float, 4> red, green, blue;
};

inline TextureItem Perturbation(const char* name, const Curves& c, int32_t matrix, float perturbation, int32_t seed,
                                int32_t bubbles = 0, int32_t bubbleSize = 4, float bubblePower = 0.25f,
                                int32_t shape = kBubbleEllipse) {
    TextureItem it;
    it.name = name;
    it.params.TextureType = kTexturePerturbation;
    it.params.ColorRed = c.red;
    it.params.ColorGreen = c.green;
    it.params.ColorBlue = c.blue;
    it.params.MatrixSize = matrix;
    it.params.PerturbationPower = perturbation;
    it.params.SeedValue[0] = seed;
    it.params.BubbleCount = bubbles;
    it.params.BubbleSize = bubbleSize;
    it.params.BubblePower = bubblePower;
    it.params.BubbleShape = shape;
    return it;
}

inline std::vector<TextureItem> DefaultTextures() {
    std::vector<TextureItem> items;
    auto add = [&](TextureItem it) { InsertTextureItem(items, std::move(it)); };
    add(Fractal("Summer Sky", Rgb(58, 112, 196), 256, {{Rgb(255, 255, 255), 0.75f, 2.15f, 10000}}));
    add(Fractal("Storm Front", Rgb(40, 44, 56), 256,
                {{Rgb(90, 96, 108), 0.9f, 2.2f, 4211}, {Rgb(130, 134, 142), 0.75f, 2.1f, 877}}));
    add(Fractal("Sunset Haze", Rgb(70, 30, 90), 256,
                {{Rgb(170, 60, 50), 0.8f, 2.2f, 1203}, {Rgb(190, 90, 60), 0.75f, 2.15f, 2204},
                 {Rgb(190, 110, 70), 0.7f, 2.1f, 3305}}));
    add(Fractal("Northern Lights", Rgb(4, 8, 26), 256,
                {{Rgb(14, 80, 66), 0.8f, 2.3f, 501}, {Rgb(36, 150, 100), 0.75f, 2.2f, 502},
                 {Rgb(80, 50, 150), 0.8f, 2.25f, 503}, {Rgb(10, 20, 60), 0.6f, 2.1f, 504}}));
    add(Fractal("Deep Sea", Rgb(4, 24, 60), 256,
                {{Rgb(10, 70, 120), 0.8f, 2.3f, 7001}, {Rgb(30, 130, 160), 0.75f, 2.2f, 7002}}));
    add(Fractal("Forest Moss", Rgb(30, 48, 20), 256,
                {{Rgb(70, 100, 40), 0.8f, 2.5f, 311}, {Rgb(120, 150, 60), 0.75f, 2.4f, 312},
                 {Rgb(180, 190, 110), 0.7f, 2.3f, 313}}));
    add(Fractal("Parchment", Rgb(214, 196, 160), 256,
                {{Rgb(232, 220, 190), 0.75f, 2.4f, 1611}, {Rgb(190, 160, 120), 0.8f, 2.6f, 1612}}));
    add(Craters("Moon Surface", Rgb(150, 150, 155), Rgb(215, 215, 220), 5000, 1.5f, 10000));
    add(Craters("Red Planet", Rgb(140, 60, 30), Rgb(240, 170, 110), 3000, 1.6f, 4242));
    add(Perturbation("Marble", {{0.6f, 0.8f, 0.92f, 1.0f}, {0.6f, 0.8f, 0.92f, 1.0f}, {0.63f, 0.83f, 0.94f, 1.0f}}, 640,
                     0.8f, 2718));
    add(Perturbation("Lava", {{0.2f, 0.8f, 1.0f, 1.0f}, {0.0f, 0.1f, 0.5f, 0.9f}, {0.0f, 0.0f, 0.1f, 0.4f}}, 600, 2.0f,
                     1717));
    add(Perturbation("Starry Night", {{0.02f, 0.1f, 0.6f, 1.0f}, {0.04f, 0.15f, 0.65f, 1.0f}, {0.12f, 0.3f, 0.8f, 1.0f}},
                     500, 0.8f, 909, 400, 2, 0.6f, kBubbleLuminous));
    add(Perturbation("Soap Bubbles", {{0.1f, 0.4f, 0.8f, 1.0f}, {0.3f, 0.6f, 0.9f, 1.0f}, {0.5f, 0.8f, 1.0f, 1.0f}}, 400,
                     0.6f, 1313, 90, 24, 0.5f, kBubbleSphere));
    return items;
}

// Gallery themes that show a texture of the group, named after it.
struct TextureTheme {
    const char* texture;
    uint32_t text, outline, frame, shadow;
};
inline std::vector<TextureTheme> TextureThemes() {
    return {
        {"Summer Sky", Rgb(10, 30, 70), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(20, 40, 80)},
        {"Storm Front", Rgb(240, 240, 245), Rgb(20, 22, 28), Rgb(200, 204, 212), Rgb(0, 0, 0)},
        {"Sunset Haze", Rgb(255, 245, 220), Rgb(70, 30, 90), Rgb(255, 230, 150), Rgb(40, 10, 50)},
        {"Northern Lights", Rgb(220, 255, 235), Rgb(8, 14, 40), Rgb(180, 255, 220), Rgb(0, 0, 0)},
        {"Parchment", Rgb(60, 40, 20), Rgb(232, 220, 190), Rgb(120, 90, 60), Rgb(90, 70, 50)},
        {"Moon Surface", Rgb(20, 20, 24), Rgb(235, 235, 240), Rgb(60, 60, 64), Rgb(0, 0, 0)},
        {"Marble", Rgb(40, 40, 48), Rgb(235, 235, 240), Rgb(80, 80, 90), Rgb(60, 60, 70)},
        {"Starry Night", Rgb(230, 235, 255), Rgb(4, 8, 30), Rgb(200, 210, 255), Rgb(0, 0, 0)},
    };
}

}  // namespace texturegen
