// Pictures of festival days and the first of each month for the sample year:
// a texture, sometimes with a sun or moon in it.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/memblock.h"
#include "themes/texture_image.h"
#include "tools/texturegen/default_textures.h"

namespace texturegen {

inline constexpr int kPictureWidth = 120, kPictureHeight = 165;

struct Disc {
    float cx = 0, cy = 0, radius = 0;  // pixels, y = 0 at the top; radius 0: none
    uint32_t colour = 0;
    float glow = 0;  // strength of the halo, 0 to 1
};

struct DayPicture {
    int dayIndex;  // 0 = 1 January, 59 = 29 February, 365 = 31 December
    TextureParams texture;
    Disc disc;
};

inline std::vector<DayPicture> DayPictures() {
    std::vector<DayPicture> d;
    auto add = [&](int day, TextureItem it, Disc disc = {}) { d.push_back({day, it.params, disc}); };
    // January: frost.
    add(0, Fractal("", Rgb(30, 50, 90), 128,
                   {{Rgb(150, 190, 230), 0.8f, 2.3f, 101}, {Rgb(240, 248, 255), 0.7f, 2.5f, 102}}));
    // February: snow clouds.
    add(31, Fractal("", Rgb(70, 76, 90), 128,
                    {{Rgb(150, 156, 170), 0.85f, 2.2f, 201}, {Rgb(235, 238, 245), 0.7f, 2.3f, 202}}));
    // St Valentine's day.
    add(44, Fractal("", Rgb(120, 10, 40), 128,
                    {{Rgb(220, 40, 80), 0.8f, 2.2f, 1401}, {Rgb(255, 170, 200), 0.7f, 2.4f, 1402}}));
    // March: first green.
    add(60, Fractal("", Rgb(40, 70, 30), 128,
                    {{Rgb(110, 160, 60), 0.8f, 2.4f, 301}, {Rgb(200, 230, 120), 0.7f, 2.5f, 302}}));
    // Spring equinox: a sun in a clearing sky.
    add(79, Fractal("", Rgb(70, 130, 210), 128, {{Rgb(255, 255, 255), 0.75f, 2.2f, 2003}}),
        {60, 60, 18, Rgb(255, 240, 170), 0.8f});
    // April: showers.
    add(91, Fractal("", Rgb(50, 60, 80), 128,
                    {{Rgb(90, 110, 140), 0.9f, 2.2f, 401}, {Rgb(170, 185, 205), 0.75f, 2.1f, 402}}));
    // May: blossom.
    add(121, Fractal("", Rgb(60, 110, 50), 128,
                     {{Rgb(240, 170, 200), 0.75f, 2.5f, 501}, {Rgb(255, 240, 245), 0.7f, 2.6f, 502}}));
    // June: summer sky.
    add(152, Fractal("", Rgb(58, 112, 196), 128, {{Rgb(255, 255, 255), 0.75f, 2.15f, 601}}));
    // Midsummer: a low sun in the haze.
    add(172, Fractal("", Rgb(90, 30, 80), 128,
                     {{Rgb(230, 90, 60), 0.8f, 2.2f, 2101}, {Rgb(250, 170, 90), 0.75f, 2.15f, 2102}}),
        {60, 110, 26, Rgb(255, 220, 120), 0.9f});
    // July: deep water.
    add(182, Fractal("", Rgb(4, 30, 70), 128,
                     {{Rgb(10, 80, 130), 0.8f, 2.3f, 701}, {Rgb(40, 150, 170), 0.75f, 2.2f, 702}}));
    // August: ripe corn.
    add(213, Fractal("", Rgb(150, 100, 30), 128,
                     {{Rgb(210, 160, 60), 0.8f, 2.4f, 801}, {Rgb(250, 220, 120), 0.7f, 2.5f, 802}}));
    // September: turning leaves.
    add(244, Fractal("", Rgb(90, 40, 20), 128,
                     {{Rgb(180, 80, 30), 0.8f, 2.4f, 901}, {Rgb(230, 160, 50), 0.75f, 2.5f, 902},
                      {Rgb(200, 190, 80), 0.7f, 2.6f, 903}}));
    // Autumn equinox: embers.
    add(265, Perturbation("", {{0.2f, 0.8f, 1.0f, 1.0f}, {0.0f, 0.15f, 0.55f, 0.9f}, {0.0f, 0.0f, 0.1f, 0.4f}}, 600,
                          1.8f, 2209));
    // October: dusk in the woods.
    add(274, Fractal("", Rgb(40, 28, 20), 128,
                     {{Rgb(100, 70, 40), 0.8f, 2.5f, 1001}, {Rgb(160, 110, 60), 0.75f, 2.4f, 1002}}));
    // All Hallows' Eve: an orange moon.
    add(304, Fractal("", Rgb(20, 10, 35), 128, {{Rgb(80, 40, 110), 0.8f, 2.3f, 3101}}),
        {60, 55, 24, Rgb(250, 150, 40), 0.6f});
    // November: gales.
    add(305, Fractal("", Rgb(40, 44, 56), 128,
                     {{Rgb(110, 116, 128), 0.9f, 2.2f, 1101}, {Rgb(200, 204, 212), 0.75f, 2.1f, 1102}}));
    // December: the moon's face.
    add(335, Craters("", Rgb(110, 110, 116), Rgb(225, 225, 232), 400, 1.5f, 1201));
    // Midwinter: stars and a pale moon.
    add(355, Perturbation("", {{0.02f, 0.1f, 0.6f, 1.0f}, {0.04f, 0.15f, 0.65f, 1.0f}, {0.12f, 0.3f, 0.8f, 1.0f}}, 500,
                          0.8f, 2112, 60, 2, 0.6f, kBubbleLuminous),
        {80, 40, 14, Rgb(240, 240, 225), 0.5f});
    // Christmas: northern lights.
    add(359, Fractal("", Rgb(8, 14, 40), 128,
                     {{Rgb(20, 120, 90), 0.8f, 2.3f, 2501}, {Rgb(60, 220, 140), 0.75f, 2.2f, 2502},
                      {Rgb(180, 255, 220), 0.6f, 2.1f, 2503}}));
    // New Year's Eve: fireworks.
    add(365, Perturbation("", {{0.05f, 0.3f, 0.8f, 1.0f}, {0.02f, 0.15f, 0.6f, 1.0f}, {0.1f, 0.4f, 0.7f, 1.0f}}, 300,
                          0.5f, 3112, 40, 10, 0.35f, kBubbleFuzzy));
    return d;
}

// Paints the day's disc with a soft edge and its halo.
inline void DecoratePicture(DibHandle dib, const DayPicture& day) {
    const Disc& c = day.disc;
    if (c.radius <= 0) return;
    q::Locked<uint8_t> p(dib);
    if (!p) return;
    TextureRows img = TextureRowsOf(p.get());
    const float cr = float(c.colour & 0xFF), cg = float((c.colour >> 8) & 0xFF), cb = float((c.colour >> 16) & 0xFF);
    for (int y = 0; y < img.height; ++y) {
        uint8_t* px = img.row(y);
        for (int x = 0; x < img.width; ++x, px += 3) {
            float d = std::hypot(x + 0.5f - c.cx, y + 0.5f - c.cy);
            float a = std::clamp(c.radius + 0.5f - d, 0.0f, 1.0f);
            float halo = c.glow * std::max(0.0f, 1.0f - (d - c.radius) / (1.5f * c.radius));
            a = std::max(a, std::min(1.0f, halo * halo));
            px[0] = uint8_t(px[0] + (cb - px[0]) * a);
            px[1] = uint8_t(px[1] + (cg - px[1]) * a);
            px[2] = uint8_t(px[2] + (cr - px[2]) * a);
        }
    }
}

}  // namespace texturegen
