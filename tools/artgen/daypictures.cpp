// quellary-daypictures SOURCE_DIR OUT_DIR STAMP: draws the sample year's picture of
// every day, OUT_DIR/NNN.jpg (120 x 165, day index NNN), from the day's text in the
// year source folder SOURCE_DIR (NNN.txt): a landscape of the season under the sky
// of the month (snow, showers, clouds, sun, moon and stars), the month's flowers in
// front, and the sign of the day's feast or anniversary where its text names one.
// Every day has its own seed, so no two pictures are the same; the output is the
// same on every run.
#include <cairo.h>

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE first.
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 120, kH = 165;
constexpr double kPi = 3.14159265358979323846;
constexpr int kMonthStart[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Hex(uint32_t v) { return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }
void Set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// A small generator of its own, so the pictures do not depend on the C library's.
struct Random {
    uint64_t s;
    explicit Random(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    double next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return double((s * 0x2545F4914F6CDD1Dull) >> 11) / double(1ull << 53);
    }
    double in(double a, double b) { return a + (b - a) * next(); }
};

// ---- the day ------------------------------------------------------------------

enum class Sky { Dawn, Day, Dusk, Night };
enum class Weather { Clear, Clouds, Rain, Snow, Mist };
enum class Motif {
    None, Christmas, NewYear, Valentine, Shamrock, Pumpkin, Candles, Flag, Sun, Equinox, Harvest, Music, Book,
    Dove, Egg, Crown, Ship, Star
};

struct Day {
    int index = 0, month = 0, dayOfMonth = 0;
    std::string text;  // lower case
    Sky sky = Sky::Day;
    Weather weather = Weather::Clear;
    Motif motif = Motif::None;
};

bool Has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// The part of a day's text under a heading ("observances"), up to the next gap.
std::string Section(const std::string& text, const char* heading) {
    const std::string h = std::string("\n") + heading + "\n";
    size_t at = text.find(h);
    if (at == std::string::npos) return {};
    at += h.size();
    return text.substr(at, text.find("\n\n", at) - at);
}

// The feast or anniversary a day's text names: the great feasts wherever the day's
// observances name them, the other signs by the title first.
Motif MotifOf(const std::string& text, int d) {
    if (d == 358 || d == 359) return Motif::Christmas;  // 24 and 25 December
    if (d == 0 || d == 365) return Motif::NewYear;
    if (d == 79 || d == 265) return Motif::Equinox;
    if (d == 171 || d == 172 || d == 354 || d == 355) return Motif::Sun;
    struct Rule {
        Motif motif;
        std::initializer_list<const char*> words;
    };
    const Rule feasts[] = {
        {Motif::Valentine, {"valentin"}},
        {Motif::Shamrock, {"patrick"}},
        {Motif::Pumpkin, {"hallow", "samhain"}},
        {Motif::Christmas, {"christmas", "yule", "nativity", "epiphany", "twelfth night", "weihnacht", "heiligabend",
                             "drei k", "no\xC3\xABl", "\xC3\xA9piphanie"}},
        {Motif::NewYear, {"new year", "hogmanay", "neujahr", "silvester", "nouvel an", "saint-sylvestre"}},
        {Motif::Candles, {"all saints", "all souls", "candlemas", "imbolc", "lucia", "allerheiligen", "allerseelen",
                           "toussaint", "chandeleur", "lichtmess"}},
        {Motif::Harvest, {"harvest", "lammas", "thanksgiving", "lughnasa", "mabon", "erntedank", "vendange"}},
        {Motif::Egg, {"ostara", "eostre", "easter", "ostern", "p\xC3\xA2ques"}},
    };
    const Rule signs[] = {
        {Motif::Sun, {"solstice", "midsummer", "litha", "beltane", " sun"}},
        {Motif::Candles, {"the dead", "martyr", "memorial", "remembrance", "heroes"}},
        {Motif::Flag, {"independence", "national day", "republic", "constitution", "liberation", "flag",
                       "revolution", "unity", "freedom", "einheit", "nationale", "f\xC3\xAAte nationale", "lib\xC3\xA9ration",
                       "armistice", "verfassung", "mauer"}},
        {Motif::Crown, {"king", "queen", "emperor", "coronation", "prince", "k\xC3\xB6nig", "kaiser", "roi ", "reine"}},
        {Motif::Dove, {"peace", "armistice", "human rights", "frieden", "paix"}},
        {Motif::Ship, {"discover", "sail", "ship", "voyage", "navy"}},
        {Motif::Music, {"muse", "music", "musik", "musique"}},
        {Motif::Book, {"saint", "st.", "feast", "lady", "goddess", "god "}},
    };
    const std::string title = text.substr(0, text.find('\n'));
    // The observances under their heading in each almanac's language.
    const std::string named = title + "\n" + Section(text, "observances") + Section(text, "feiertage und feste") +
                              Section(text, "jours f\xC3\xA9ri\xC3\xA9s");
    for (const Rule& r : feasts)
        if (Has(named, r.words)) return r.motif;
    for (const Rule& r : signs)
        if (Has(title, r.words)) return r.motif;
    // A festival's pennants only where the title names it: national days fill the
    // observances of most days.
    for (const Rule& r : signs)
        if (r.motif != Motif::Flag && Has(named, r.words)) return r.motif;
    if ((!Section(text, "in music").empty() || !Section(text, "musik").empty()) && d % 3 == 0) return Motif::Music;
    return d % 4 == 1 ? Motif::Star : Motif::None;
}

Day Describe(int d, const std::string& raw) {
    Day day;
    day.index = d;
    while (day.month < 11 && d >= kMonthStart[day.month + 1]) ++day.month;
    day.dayOfMonth = d - kMonthStart[day.month] + 1;
    std::string text = raw;
    for (char& c : text) c = char(std::tolower((unsigned char)c));
    day.text = text;
    day.motif = MotifOf(text, d);
    Random r(uint64_t(d) * 7919 + 17);
    // The time of day: mostly daylight, dawns and dusks often, some nights.
    double t = r.next();
    day.sky = t < 0.45 ? Sky::Day : t < 0.65 ? Sky::Dusk : t < 0.82 ? Sky::Dawn : Sky::Night;
    if (day.motif == Motif::Christmas || day.motif == Motif::NewYear || day.motif == Motif::Pumpkin ||
        day.motif == Motif::Candles)
        day.sky = Sky::Night;
    if (day.motif == Motif::Sun || day.motif == Motif::Harvest) day.sky = d % 2 ? Sky::Dusk : Sky::Day;
    // The month's weather.
    const double w = r.next();
    const int m = day.month;
    if (m == 11 || m <= 1) day.weather = w < 0.5 ? Weather::Snow : w < 0.75 ? Weather::Clouds : Weather::Clear;
    else if (m == 2 || m == 3) day.weather = w < 0.35 ? Weather::Rain : w < 0.65 ? Weather::Clouds : Weather::Clear;
    else if (m >= 4 && m <= 7) day.weather = w < 0.15 ? Weather::Rain : w < 0.45 ? Weather::Clouds : Weather::Clear;
    else day.weather = w < 0.3 ? Weather::Mist : w < 0.55 ? Weather::Rain : w < 0.75 ? Weather::Clouds : Weather::Clear;
    if (day.motif == Motif::Sun || day.motif == Motif::Equinox) day.weather = Weather::Clear;
    return day;
}

// ---- the seasons --------------------------------------------------------------

// 0 in deep winter (mid-January), 1 at midsummer (mid-July).
double Summerness(int d) { return 0.5 - 0.5 * std::cos(2 * kPi * (d - 14) / 366.0); }

struct Palette {
    Rgb skyTop, skyLow;
    Rgb far, near, ground;  // hills from far to near
    Rgb foliage;
};

Palette PaletteOf(const Day& day) {
    Palette p;
    const int m = day.month;
    // Land: snow, early green, lush green, gold, russet.
    static const uint32_t kFar[12] = {0xC9D3E0, 0xB9C4CC, 0x7C9A6A, 0x6E9E5A, 0x5D9150, 0x4F8445,
                                      0x5E8A45, 0x9A9A4E, 0xA08A4A, 0x9A6E40, 0x7C6A55, 0xC4CEDC};
    static const uint32_t kNear[12] = {0xE8EEF4, 0xD6DEE2, 0x6A9448, 0x5C9A3E, 0x4C8C36, 0x3E7D2E,
                                       0x4E8432, 0xB8A448, 0xB0853A, 0xA8602C, 0x6E5A3E, 0xEEF2F6};
    static const uint32_t kLeaf[12] = {0x40505A, 0x4A5550, 0x9CC860, 0xB8D870, 0x5CA040, 0x3C8A30,
                                       0x3A7A2A, 0x56802A, 0xC89030, 0xD0602A, 0x8A5030, 0x2E5A3A};
    p.far = Hex(kFar[m]);
    p.near = Hex(kNear[m]);
    p.ground = Mix(p.near, {0, 0, 0}, 0.18);
    p.foliage = Hex(kLeaf[m]);
    const double s = Summerness(day.index);
    switch (day.sky) {
    case Sky::Day:
        p.skyTop = Mix(Hex(0x4A6E9C), Hex(0x2F6FD0), s);
        p.skyLow = Mix(Hex(0xC8D6E4), Hex(0xA8D0F0), s);
        break;
    case Sky::Dawn:
        p.skyTop = Mix(Hex(0x3A4A78), Hex(0x5A7AC0), s);
        p.skyLow = Mix(Hex(0xF0B8A0), Hex(0xFFD8A0), s);
        break;
    case Sky::Dusk:
        p.skyTop = Mix(Hex(0x2A2050), Hex(0x40306A), s);
        p.skyLow = Mix(Hex(0xE07848), Hex(0xF8A050), s);
        break;
    case Sky::Night:
        p.skyTop = Hex(0x060A20);
        p.skyLow = Mix(Hex(0x1C2850), Hex(0x22305A), s);
        break;
    }
    if (day.weather == Weather::Clouds || day.weather == Weather::Rain || day.weather == Weather::Snow) {
        const Rgb grey = day.sky == Sky::Night ? Hex(0x1A1E28) : Hex(0x8A94A2);
        p.skyTop = Mix(p.skyTop, grey, 0.45);
        p.skyLow = Mix(p.skyLow, Mix(grey, {1, 1, 1}, 0.3), 0.45);
    }
    // Darker land under a dim sky.
    const double light = day.sky == Sky::Night ? 0.35 : day.sky == Sky::Day ? 1.0 : 0.72;
    p.far = Mix(Mix(p.far, p.skyLow, 0.35), {0, 0, 0.05}, 1 - light);
    p.near = Mix(p.near, {0, 0, 0.05}, 1 - light);
    p.ground = Mix(p.ground, {0, 0, 0.05}, 1 - light);
    p.foliage = Mix(p.foliage, {0, 0, 0.05}, 1 - light);
    return p;
}

// ---- drawing --------------------------------------------------------------------

void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void SkyGradient(cairo_t* cr, const Palette& p, double horizon) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(g, 0, p.skyTop.r, p.skyTop.g, p.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.skyLow.r, p.skyLow.g, p.skyLow.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Stars(cairo_t* cr, Random& r, double horizon, int count) {
    for (int i = 0; i < count; ++i) {
        double x = r.in(0, kW), y = r.in(0, horizon * 0.9), s = r.next();
        cairo_set_source_rgba(cr, 1, 1, 0.92, 0.35 + 0.65 * s);
        Circle(cr, x, y, 0.35 + 0.6 * s * s);
        cairo_fill(cr);
    }
}

// The moon in the phase of the day (a rough one: a synodic month from a new moon):
// the lit part is the disc less a shadow disc that slides across it.
void Moon(cairo_t* cr, double x, double y, double r, int d) {
    const double phase = std::fmod((d + 0.5) / 29.53 + 0.3, 1.0);  // 0 new, 0.5 full
    if (phase < 0.06 || phase > 0.94) return;                     // too thin to see
    const double lit = 0.5 - 0.5 * std::cos(2 * kPi * phase);     // 0 new, 1 full
    Glow(cr, x, y, r * 3, {1, 1, 0.9}, 0.08 + 0.2 * lit);
    cairo_save(cr);
    Circle(cr, x, y, r);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 0.96, 0.95, 0.86);
    Circle(cr, x, y, r);
    if (lit < 0.97) Circle(cr, x + (phase < 0.5 ? -1 : 1) * r * 2 * lit, y, r * 1.02);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Sun(cairo_t* cr, double x, double y, double r, Rgb c) {
    Glow(cr, x, y, r * 4, c, 0.5);
    Set(cr, Mix(c, {1, 1, 1}, 0.5));
    Circle(cr, x, y, r);
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, Random& r, double x, double y, double size, Rgb c, double a) {
    Set(cr, c, a);
    for (int i = 0; i < 5; ++i) {
        Circle(cr, x + (i - 2) * size * 0.45 + r.in(-2, 2), y - std::sin(i * kPi / 4) * size * 0.35 + r.in(-1, 1),
               size * r.in(0.35, 0.55));
    }
    cairo_fill(cr);
}

// A rolling hill line across the picture, filled down to the bottom.
void Hill(cairo_t* cr, Random& r, double base, double amplitude, Rgb c) {
    const double f1 = r.in(1.0, 2.2), f2 = r.in(2.5, 5.0), p1 = r.in(0, 2 * kPi), p2 = r.in(0, 2 * kPi);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= kW; x += 2) {
        double u = x / double(kW);
        double y = base - amplitude * (0.65 * std::sin(2 * kPi * f1 * u + p1) + 0.35 * std::sin(2 * kPi * f2 * u + p2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

// A tree: bare twigs in winter, a crown of leaves (or blossom) otherwise.
void Tree(cairo_t* cr, Random& r, double x, double ground, double height, const Day& day, const Palette& p) {
    const Rgb trunk = Mix(Hex(0x3A2A1E), p.ground, 0.3);
    const bool bare = day.month == 11 || day.month <= 1 || (day.month == 10 && day.dayOfMonth > 15);
    const bool conifer = r.next() < 0.3;
    if (conifer) {
        Set(cr, Mix(Hex(0x1E4A2E), p.near, 0.25));
        for (int i = 0; i < 3; ++i) {
            double top = ground - height + i * height * 0.22, w = height * (0.22 + 0.1 * i);
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x - w, top + height * 0.42);
            cairo_line_to(cr, x + w, top + height * 0.42);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        if (day.weather == Weather::Snow || day.month == 0 || day.month == 11) {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            for (int i = 0; i < 3; ++i) {
                double top = ground - height + i * height * 0.22, w = height * (0.22 + 0.1 * i);
                cairo_move_to(cr, x, top);
                cairo_line_to(cr, x - w * 0.45, top + height * 0.19);
                cairo_line_to(cr, x + w * 0.45, top + height * 0.19);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
        }
        return;
    }
    Set(cr, trunk);
    cairo_set_line_width(cr, std::max(1.0, height * 0.07));
    cairo_move_to(cr, x, ground);
    cairo_line_to(cr, x, ground - height * 0.55);
    cairo_stroke(cr);
    if (bare) {
        cairo_set_line_width(cr, 0.8);
        for (int i = 0; i < 7; ++i) {
            double a = -kPi / 2 + r.in(-1.0, 1.0), len = height * r.in(0.25, 0.5);
            double sy = ground - height * r.in(0.35, 0.6);
            cairo_move_to(cr, x, sy);
            cairo_line_to(cr, x + std::cos(a) * len, sy + std::sin(a) * len);
        }
        cairo_stroke(cr);
        return;
    }
    const double cy = ground - height * 0.68, rad = height * 0.32;
    for (int i = 0; i < 7; ++i) {
        Set(cr, Mix(p.foliage, i % 2 ? Rgb{1, 1, 0.8} : Rgb{0, 0, 0}, 0.12 * r.next()));
        Circle(cr, x + r.in(-rad, rad) * 0.7, cy + r.in(-rad, rad) * 0.6, rad * r.in(0.45, 0.7));
        cairo_fill(cr);
    }
    if (day.month == 3 || day.month == 4) {  // blossom
        for (int i = 0; i < 18; ++i) {
            cairo_set_source_rgba(cr, 1, day.month == 3 ? 0.8 : 0.92, day.month == 3 ? 0.88 : 0.95, 0.9);
            Circle(cr, x + r.in(-rad, rad), cy + r.in(-rad, rad) * 0.8, 0.9);
            cairo_fill(cr);
        }
    }
}

// The month's flowers, drawn along the bottom of the picture.
struct Flower {
    uint32_t petal, centre;
    int petals;
    double size;
};
const Flower kFlowers[12] = {
    {0xF4F6FA, 0xE8D060, 5, 2.2},  // snowdrops
    {0x8A5CC8, 0xF0D040, 5, 2.4},  // violets
    {0xF8D838, 0xF09020, 6, 3.0},  // daffodils
    {0xFFFFFF, 0xF0C020, 12, 2.8},  // daisies
    {0xF6F2E8, 0xE0E0A0, 5, 2.0},  // lily of the valley, hawthorn
    {0xD8304A, 0x8A1020, 8, 3.4},  // roses
    {0x5A6CE0, 0xF8F0F0, 5, 2.6},  // larkspur
    {0xE8302A, 0x201010, 5, 3.4},  // poppies
    {0xA080E0, 0xF0C040, 14, 2.8},  // asters
    {0xF89820, 0xA04010, 10, 3.2},  // marigolds
    {0xE8C050, 0xA87020, 16, 3.2},  // chrysanthemums
    {0xC01020, 0x1E5A2A, 0, 2.2},  // holly berries
};

void Flowers(cairo_t* cr, Random& r, const Day& day, const Palette& p) {
    const Flower& f = kFlowers[day.month];
    const bool winter = day.month == 0 || day.month == 1 || day.month == 11;
    const int count = winter ? 9 : 16;
    const double dim = day.sky == Sky::Night ? 0.45 : day.sky == Sky::Day ? 1.0 : 0.8;
    for (int i = 0; i < count; ++i) {
        double x = (i + r.in(0.1, 0.9)) * kW / count, y = kH - r.in(4, 22), s = f.size * r.in(0.8, 1.25);
        if (f.petals) {
            Set(cr, Mix(Mix(p.foliage, Hex(0x2E6A2A), 0.5), {0, 0, 0}, 1 - dim));
            cairo_set_line_width(cr, 0.9);
            cairo_move_to(cr, x, kH);
            cairo_curve_to(cr, x + r.in(-2, 2), y + 8, x, y + 4, x, y);
            cairo_stroke(cr);
        }
        if (f.petals == 0) {  // holly: a sprig of two pointed leaves and berries
            Set(cr, Mix(Hex(f.centre), {0, 0, 0}, 1 - dim));
            for (int side : {-1, 1}) {
                cairo_save(cr);
                cairo_translate(cr, x + side * 3, y + 1);
                cairo_rotate(cr, side * 0.45);
                cairo_move_to(cr, -4.5, 0);
                cairo_curve_to(cr, -2, -2.6, 2, -2.6, 4.5, 0);
                cairo_curve_to(cr, 2, 2.6, -2, 2.6, -4.5, 0);
                cairo_restore(cr);
                cairo_fill(cr);
            }
            Set(cr, Mix(Hex(f.petal), {0, 0, 0}, 1 - dim));
            for (int b = 0; b < 3; ++b) Circle(cr, x + (b - 1) * 1.5, y - 0.8 - (b == 1) * 1.2, 1.2);
            cairo_fill(cr);
            continue;
        }
        Set(cr, Mix(Hex(f.petal), {0, 0, 0}, 1 - dim));
        for (int k = 0; k < f.petals; ++k) {
            double a = 2 * kPi * k / f.petals + i;
            Circle(cr, x + std::cos(a) * s * 0.75, y + std::sin(a) * s * 0.75, s * (f.petals > 8 ? 0.35 : 0.55));
        }
        cairo_fill(cr);
        Set(cr, Mix(Hex(f.centre), {0, 0, 0}, 1 - dim));
        Circle(cr, x, y, s * 0.38);
        cairo_fill(cr);
    }
}

void Precipitation(cairo_t* cr, Random& r, const Day& day) {
    if (day.weather == Weather::Snow) {
        for (int i = 0; i < 140; ++i) {
            double s = r.next();
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5 + 0.5 * s);
            Circle(cr, r.in(0, kW), r.in(0, kH), 0.5 + 1.1 * s);
            cairo_fill(cr);
        }
    } else if (day.weather == Weather::Rain) {
        cairo_set_line_width(cr, 0.7);
        for (int i = 0; i < 110; ++i) {
            double x = r.in(-10, kW), y = r.in(-10, kH), len = r.in(4, 8);
            cairo_set_source_rgba(cr, 0.8, 0.86, 0.95, r.in(0.3, 0.7));
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + len * 0.3, y + len);
            cairo_stroke(cr);
        }
    } else if (day.weather == Weather::Mist) {
        for (int i = 0; i < 3; ++i) {
            double y = kH * r.in(0.5, 0.85);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 20, 0, y + 20);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.9, 0.92, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 0.9, 0.9, 0.92, 0.22);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.9, 0.92, 0);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, 0, y - 20, kW, 40);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
}

// ---- what else the season brings ---------------------------------------------------

// Returns the lake's left and right ends.
std::pair<double, double> Lake(cairo_t* cr, Random& r, const Palette& p, double top) {
    const double h = r.in(10, 16), x0 = r.in(-20, 40), x1 = x0 + r.in(70, 110);
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, top + h / 2);
    cairo_scale(cr, (x1 - x0) / 2, h / 2);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
    cairo_pattern_add_color_stop_rgb(g, 0, p.skyLow.r, p.skyLow.g, p.skyLow.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.skyTop.r, p.skyTop.g, p.skyTop.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 0.6);
    for (int i = 0; i < 4; ++i) {
        double y = top + h * r.in(0.25, 0.8), x = r.in(x0 + 15, x1 - 25);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r.in(6, 14), y);
    }
    cairo_stroke(cr);
    return {x0, x1};
}

void Birds(cairo_t* cr, Random& r, double horizon, Rgb c) {
    Set(cr, c, 0.8);
    cairo_set_line_width(cr, 0.9);
    const double x0 = r.in(15, kW - 35), y0 = r.in(12, horizon * 0.5);
    for (int i = 0; i < 4; ++i) {
        double x = x0 + i * r.in(5, 8), y = y0 + r.in(-5, 5), w = r.in(2.2, 3.4);
        cairo_move_to(cr, x - w, y - w * 0.6);
        cairo_curve_to(cr, x - w * 0.5, y - w * 0.7, x - 0.3, y - 0.3, x, y);
        cairo_curve_to(cr, x + 0.3, y - 0.3, x + w * 0.5, y - w * 0.7, x + w, y - w * 0.6);
    }
    cairo_stroke(cr);
}

void Rainbow(cairo_t* cr, Random& r, double horizon) {
    const double cx = r.in(20, kW - 20), rad = r.in(55, 80);
    const Rgb bands[] = {Hex(0xE04040), Hex(0xF09030), Hex(0xF0E040), Hex(0x50C050), Hex(0x4080E0), Hex(0x8050C0)};
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 6; ++i) {
        Set(cr, bands[i], 0.35);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, horizon + 10, rad - i * 2.2, kPi, 2 * kPi);
        cairo_stroke(cr);
    }
}

void Cottage(cairo_t* cr, Random& r, double x, double base, const Palette& p, const Day& day) {
    const Rgb wall = Mix(Hex(0xE8DCC0), p.near, 0.35), roof = Mix(Hex(0x8A3A2A), p.near, 0.25);
    const double dim = day.sky == Sky::Night ? 0.5 : day.sky == Sky::Day ? 0 : 0.25;
    Set(cr, Mix(wall, {0, 0, 0}, dim));
    cairo_rectangle(cr, x - 9, base - 10, 18, 10);
    cairo_fill(cr);
    Set(cr, Mix(roof, {0, 0, 0}, dim));
    cairo_move_to(cr, x - 11, base - 10);
    cairo_line_to(cr, x - 5, base - 17);
    cairo_line_to(cr, x + 5, base - 17);
    cairo_line_to(cr, x + 11, base - 10);
    cairo_close_path(cr);
    cairo_rectangle(cr, x + 4, base - 20, 3, 5);
    cairo_fill(cr);
    if (day.month <= 2 || day.month >= 9) {  // a fire inside
        cairo_set_source_rgba(cr, 0.85, 0.85, 0.88, 0.45);
        for (int i = 0; i < 4; ++i) {
            Circle(cr, x + 5.5 + i * 1.6 + r.in(-0.5, 0.5), base - 22 - i * 3.2, 1.4 + i * 0.5);
            cairo_fill(cr);
        }
    }
    const bool lit = day.sky != Sky::Day;
    if (lit) Glow(cr, x - 3, base - 5, 6, {1, 0.8, 0.4}, 0.6);
    Set(cr, lit ? Rgb{1, 0.82, 0.45} : Mix(Hex(0x405060), {0, 0, 0}, dim));
    cairo_rectangle(cr, x - 5, base - 7, 3, 3);
    cairo_rectangle(cr, x + 2, base - 7, 3, 3);
    cairo_fill(cr);
}

void Snowman(cairo_t* cr, double x, double base, const Day& day) {
    const double dim = day.sky == Sky::Night ? 0.4 : day.sky == Sky::Day ? 0 : 0.2;
    Set(cr, Mix({0.97, 0.97, 1}, {0, 0, 0.1}, dim));
    Circle(cr, x, base - 6, 7);
    Circle(cr, x, base - 16, 5);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Circle(cr, x - 1.8, base - 17, 0.7);
    Circle(cr, x + 1.8, base - 17, 0.7);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.5, 0.1);
    cairo_move_to(cr, x, base - 15.8);
    cairo_line_to(cr, x + 4, base - 15.2);
    cairo_line_to(cr, x, base - 14.6);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.1, 0.15);
    cairo_rectangle(cr, x - 4.5, base - 12.5, 9, 2);
    cairo_fill(cr);
}

void Sheep(cairo_t* cr, Random& r, double x, double base) {
    cairo_set_source_rgb(cr, 0.96, 0.95, 0.9);
    for (int i = 0; i < 5; ++i) Circle(cr, x + (i - 2) * 2.2, base - 5 + r.in(-0.8, 0.8), 2.8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.15, 0.13, 0.12);
    Circle(cr, x + 6.5, base - 6, 1.9);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    for (double lx : {-3.0, 3.0}) {
        cairo_move_to(cr, x + lx, base - 2.5);
        cairo_line_to(cr, x + lx, base);
    }
    cairo_stroke(cr);
}

void Butterflies(cairo_t* cr, Random& r) {
    const Rgb wings[] = {Hex(0xF0A020), Hex(0x60A0F0), Hex(0xF06080), Hex(0xF8F0A0)};
    for (int i = 0; i < 3; ++i) {
        const double x = r.in(10, kW - 10), y = kH - r.in(24, 50), a = r.in(-0.5, 0.5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        Set(cr, wings[i % 4]);
        for (int side : {-1, 1}) {
            Circle(cr, side * 2.2, -1.2, 2.2);
            Circle(cr, side * 1.6, 1.6, 1.5);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void FallingLeaves(cairo_t* cr, Random& r) {
    const Rgb leaves[] = {Hex(0xD06020), Hex(0xE0A030), Hex(0xA04020), Hex(0xC08030)};
    for (int i = 0; i < 22; ++i) {
        cairo_save(cr);
        cairo_translate(cr, r.in(0, kW), r.in(0, kH - 20));
        cairo_rotate(cr, r.in(0, kPi));
        cairo_scale(cr, 1, 0.5);
        Set(cr, leaves[i % 4], 0.9);
        Circle(cr, 0, 0, r.in(1.4, 2.2));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// ---- the signs of feasts ------------------------------------------------------------

void Heart(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + s * 0.9);
    cairo_curve_to(cr, x - s * 1.4, y - s * 0.1, x - s * 0.6, y - s * 1.1, x, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.6, y - s * 1.1, x + s * 1.4, y - s * 0.1, x, y + s * 0.9);
    cairo_close_path(cr);
}

void StarShape(cairo_t* cr, double x, double y, double r, int points, double inner) {
    for (int i = 0; i < points * 2; ++i) {
        double a = -kPi / 2 + i * kPi / points, rr = i % 2 ? r * inner : r;
        if (i == 0) cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        else cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void Firework(cairo_t* cr, Random& r, double x, double y, double radius, Rgb c) {
    Glow(cr, x, y, radius * 1.4, c, 0.35);
    cairo_set_line_width(cr, 0.9);
    const int rays = 18;
    for (int i = 0; i < rays; ++i) {
        double a = 2 * kPi * i / rays + r.in(-0.1, 0.1), len = radius * r.in(0.7, 1.0);
        Set(cr, Mix(c, {1, 1, 1}, 0.3), 0.9);
        cairo_move_to(cr, x + std::cos(a) * len * 0.25, y + std::sin(a) * len * 0.25);
        cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_stroke(cr);
        Set(cr, {1, 1, 0.9});
        Circle(cr, x + std::cos(a) * len, y + std::sin(a) * len, 0.8);
        cairo_fill(cr);
    }
}

void Candle(cairo_t* cr, double x, double base, double h) {
    Glow(cr, x, base - h - 3, 12, {1, 0.8, 0.4}, 0.5);
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.82);
    cairo_rectangle(cr, x - 2.5, base - h, 5, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 0.78, 0.3);
    cairo_move_to(cr, x, base - h - 7);
    cairo_curve_to(cr, x + 2.5, base - h - 3, x + 2, base - h, x, base - h);
    cairo_curve_to(cr, x - 2, base - h, x - 2.5, base - h - 3, x, base - h - 7);
    cairo_fill(cr);
}

void DrawMotif(cairo_t* cr, Random& r, const Day& day, const Palette& p, double horizon) {
    const double cx = kW * r.in(0.3, 0.7);
    switch (day.motif) {
    case Motif::None: break;
    case Motif::Christmas: {
        // A fir hung with lights under the star.
        const double base = kH - 18, top = base - 78;
        cairo_set_source_rgb(cr, 0.08, 0.32, 0.16);
        for (int i = 0; i < 4; ++i) {
            double t = top + i * 16, w = 12 + i * 8;
            cairo_move_to(cr, kW / 2.0, t);
            cairo_line_to(cr, kW / 2.0 - w, t + 26);
            cairo_line_to(cr, kW / 2.0 + w, t + 26);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.18, 0.1);
        cairo_rectangle(cr, kW / 2.0 - 4, base + 8, 8, 8);
        cairo_fill(cr);
        const Rgb lights[] = {Hex(0xFF4040), Hex(0xFFD040), Hex(0x60C0FF), Hex(0xFFFFFF)};
        for (int i = 0; i < 22; ++i) {
            double t = r.next(), y = top + 8 + t * 70, w = (12 + t * 32) * r.in(-0.85, 0.85);
            Glow(cr, kW / 2.0 + w, y, 4, lights[i % 4], 0.7);
            Set(cr, lights[i % 4]);
            Circle(cr, kW / 2.0 + w, y, 1.1);
            cairo_fill(cr);
        }
        Glow(cr, kW / 2.0, top - 2, 16, {1, 0.95, 0.6}, 0.6);
        cairo_set_source_rgb(cr, 1, 0.9, 0.4);
        StarShape(cr, kW / 2.0, top - 2, 7, 5, 0.45);
        cairo_fill(cr);
        break;
    }
    case Motif::NewYear:
        Firework(cr, r, kW * 0.3, horizon * 0.35, 22, Hex(0xFF6080));
        Firework(cr, r, kW * 0.72, horizon * 0.22, 18, Hex(0x80D0FF));
        Firework(cr, r, kW * 0.6, horizon * 0.6, 14, Hex(0xFFE060));
        break;
    case Motif::Valentine:
        Glow(cr, cx, horizon * 0.45, 30, {1, 0.5, 0.6}, 0.5);
        cairo_set_source_rgb(cr, 0.86, 0.12, 0.25);
        Heart(cr, cx, horizon * 0.45, 16);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        Circle(cr, cx - 7, horizon * 0.45 - 6, 3);
        cairo_fill(cr);
        break;
    case Motif::Shamrock: {
        const double x = cx, y = horizon * 0.45;
        cairo_set_source_rgb(cr, 0.12, 0.55, 0.2);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, x, y + 2);
        cairo_curve_to(cr, x + 2, y + 12, x + 6, y + 20, x + 9, y + 26);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.16, 0.66, 0.26);
        for (int i = 0; i < 3; ++i) {
            // Each leaf a heart of two discs, pointing at the stem.
            const double a = -kPi / 2 + (i - 1) * 2 * kPi / 3, ux = std::cos(a), uy = std::sin(a);
            const double lx = x + ux * 7, ly = y + uy * 7;
            Circle(cr, lx - uy * 3.2 + ux * 1.5, ly + ux * 3.2 + uy * 1.5, 4.6);
            Circle(cr, lx + uy * 3.2 + ux * 1.5, ly - ux * 3.2 + uy * 1.5, 4.6);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, lx - uy * 6, ly + ux * 6);
            cairo_line_to(cr, lx + uy * 6, ly - ux * 6);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    }
    case Motif::Pumpkin: {
        const double y = kH - 26;
        Glow(cr, cx, y, 34, {1, 0.6, 0.1}, 0.5);
        cairo_set_source_rgb(cr, 0.92, 0.48, 0.08);
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx + i * 7, y);
            cairo_scale(cr, 0.75, 1);
            Circle(cr, 0, 0, 13);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.25, 0.35, 0.1);
        cairo_rectangle(cr, cx - 1.5, y - 18, 3, 6);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 0.9, 0.3);
        cairo_move_to(cr, cx - 9, y - 4), cairo_line_to(cr, cx - 4, y - 4), cairo_line_to(cr, cx - 6.5, y - 9);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + 9, y - 4), cairo_line_to(cr, cx + 4, y - 4), cairo_line_to(cr, cx + 6.5, y - 9);
        cairo_close_path(cr);
        cairo_move_to(cr, cx - 10, y + 3);
        cairo_curve_to(cr, cx - 4, y + 10, cx + 4, y + 10, cx + 10, y + 3);
        cairo_line_to(cr, cx, y + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    case Motif::Candles:
        for (int i = 0; i < 3; ++i) Candle(cr, kW * (0.3 + 0.2 * i), kH - 16 - (i == 1) * 4, 18 + (i == 1) * 8);
        break;
    case Motif::Flag: {
        // A festival: a line of pennants, and a firework after dark.
        if (day.sky == Sky::Night) Firework(cr, r, kW * r.in(0.25, 0.75), horizon * 0.3, 16, Hex(0xFF7060));
        const double y0 = horizon * r.in(0.55, 0.7), sag = 10;
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_move_to(cr, -2, y0);
        cairo_curve_to(cr, kW * 0.33, y0 + sag, kW * 0.66, y0 + sag, kW + 2, y0);
        cairo_stroke(cr);
        const Rgb colours[] = {Hex(0xE04040), Hex(0xF0C030), Hex(0x40A060), Hex(0x4070D0), Hex(0xE070B0),
                               Hex(0xF08030)};
        const int n = 9;
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n, x = t * kW, y = y0 + sag * 4 * t * (1 - t) * 0.75;
            Set(cr, colours[(i + day.index) % 6]);
            cairo_move_to(cr, x - 5, y);
            cairo_line_to(cr, x + 5, y);
            cairo_line_to(cr, x, y + 10);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        break;
    }
    case Motif::Sun: Sun(cr, cx, horizon * 0.5, 14, {1, 0.85, 0.4}); break;
    case Motif::Equinox: {
        // Day and night in balance: half the disc sun, half moon.
        const double y = horizon * 0.4;
        Glow(cr, kW / 2.0, y, 40, {1, 0.9, 0.6}, 0.4);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, kW / 2.0, kH);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 0.85, 0.4);
        Circle(cr, kW / 2.0, y, 16);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rectangle(cr, kW / 2.0, 0, kW / 2.0, kH);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.85, 0.87, 0.95);
        Circle(cr, kW / 2.0, y, 16);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    }
    case Motif::Harvest: {
        // A sheaf of wheat.
        const double bx = cx, by = kH - 14;
        cairo_set_line_width(cr, 1.2);
        for (int i = -6; i <= 6; ++i) {
            double a = i * 0.07, tx = bx + std::sin(a) * 50, ty = by - std::cos(a) * 50;
            cairo_set_source_rgb(cr, 0.78, 0.62, 0.25);
            cairo_move_to(cr, bx + i * 0.6, by);
            cairo_line_to(cr, tx, ty);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.92, 0.76, 0.32);
            cairo_save(cr);
            cairo_translate(cr, tx, ty);
            cairo_rotate(cr, a);
            cairo_scale(cr, 1, 3);
            Circle(cr, 0, 0, 1.8);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.6, 0.4, 0.15);
        cairo_rectangle(cr, bx - 6, by - 22, 12, 3);
        cairo_fill(cr);
        break;
    }
    case Motif::Music: {
        const double y = horizon * 0.4;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, 1.4);
        for (int n = 0; n < 2; ++n) {
            double x = cx - 10 + n * 16;
            cairo_save(cr);
            cairo_translate(cr, x, y + 14 - n * 4);
            cairo_rotate(cr, -0.4);
            cairo_scale(cr, 1.4, 1);
            Circle(cr, 0, 0, 3);
            cairo_restore(cr);
            cairo_fill(cr);
            cairo_move_to(cr, x + 3.8, y + 13 - n * 4);
            cairo_line_to(cr, x + 3.8, y - 8 - n * 4);
            cairo_stroke(cr);
        }
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx - 6.2, y - 8);
        cairo_line_to(cr, cx + 9.8, y - 12);
        cairo_stroke(cr);
        break;
    }
    case Motif::Book: {
        // A lit window of a chapel on the hill.
        const double x = cx, base = horizon + 6;
        Set(cr, Mix(p.near, {0, 0, 0}, 0.5));
        cairo_rectangle(cr, x - 10, base - 16, 20, 16);
        cairo_move_to(cr, x - 12, base - 16);
        cairo_line_to(cr, x, base - 26);
        cairo_line_to(cr, x + 12, base - 16);
        cairo_close_path(cr);
        cairo_rectangle(cr, x + 4, base - 34, 6, 18);
        cairo_move_to(cr, x + 3, base - 34);
        cairo_line_to(cr, x + 7, base - 42);
        cairo_line_to(cr, x + 11, base - 34);
        cairo_close_path(cr);
        cairo_fill(cr);
        Glow(cr, x - 3, base - 9, 8, {1, 0.85, 0.5}, 0.7);
        cairo_set_source_rgb(cr, 1, 0.85, 0.5);
        cairo_rectangle(cr, x - 5, base - 12, 3, 5);
        cairo_rectangle(cr, x + 1, base - 12, 3, 5);
        cairo_fill(cr);
        break;
    }
    case Motif::Dove: {
        const double x = cx, y = horizon * 0.4;
        cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
        cairo_move_to(cr, x - 14, y);
        cairo_curve_to(cr, x - 6, y - 2, x - 2, y + 2, x + 8, y - 1);
        cairo_curve_to(cr, x + 12, y - 3, x + 14, y, x + 10, y + 3);
        cairo_curve_to(cr, x + 2, y + 6, x - 8, y + 5, x - 14, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, x - 2, y);
        cairo_curve_to(cr, x - 8, y - 10, x - 4, y - 18, x + 6, y - 20);
        cairo_curve_to(cr, x + 2, y - 12, x + 3, y - 5, x + 3, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.6, 0.2);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x + 13, y + 1);
        cairo_line_to(cr, x + 19, y + 3);
        cairo_stroke(cr);
        break;
    }
    case Motif::Egg: {
        const double x = cx, y = kH - 22;
        const Rgb shells[3] = {Hex(0xF0A0C0), Hex(0xA0D0F0), Hex(0xF8E080)};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, x + (i - 1) * 13, y + (i == 1) * 3);
            cairo_scale(cr, 0.78, 1);
            Circle(cr, 0, 0, 8);
            cairo_restore(cr);
            Set(cr, shells[i]);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_set_line_width(cr, 1.2);
            cairo_move_to(cr, x + (i - 1) * 13 - 5, y + (i == 1) * 3);
            cairo_line_to(cr, x + (i - 1) * 13 + 5, y + (i == 1) * 3);
            cairo_stroke(cr);
        }
        break;
    }
    case Motif::Crown: {
        const double x = cx, y = horizon * 0.42;
        Glow(cr, x, y, 24, {1, 0.9, 0.5}, 0.45);
        cairo_set_source_rgb(cr, 0.95, 0.76, 0.2);
        cairo_move_to(cr, x - 14, y + 8);
        cairo_line_to(cr, x - 14, y - 6);
        cairo_line_to(cr, x - 7, y + 1);
        cairo_line_to(cr, x, y - 10);
        cairo_line_to(cr, x + 7, y + 1);
        cairo_line_to(cr, x + 14, y - 6);
        cairo_line_to(cr, x + 14, y + 8);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.8, 0.1, 0.2);
        Circle(cr, x, y + 3, 2);
        cairo_fill(cr);
        break;
    }
    case Motif::Ship: {
        // A sailing ship on the sea line.
        const double x = cx, y = horizon + 4;
        cairo_set_source_rgb(cr, 0.2, 0.35, 0.55);
        cairo_rectangle(cr, 0, y, kW, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.2, 0.12);
        cairo_move_to(cr, x - 14, y - 2);
        cairo_line_to(cr, x + 14, y - 2);
        cairo_line_to(cr, x + 10, y + 4);
        cairo_line_to(cr, x - 10, y + 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.96, 0.94, 0.88);
        for (int m = -1; m <= 1; m += 2) {
            cairo_move_to(cr, x + m * 5, y - 4);
            cairo_line_to(cr, x + m * 5, y - 24);
            cairo_line_to(cr, x + m * 5 + 9, y - 6);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    }
    case Motif::Star:
        Glow(cr, cx, horizon * 0.3, 14, {1, 1, 0.9}, 0.5);
        cairo_set_source_rgba(cr, 1, 1, 0.95, 0.9);
        StarShape(cr, cx, horizon * 0.3, 4, 4, 0.3);
        cairo_fill(cr);
        break;
    }
}

// ---- one picture ----------------------------------------------------------------------

std::vector<uint8_t> Draw(const Day& day) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(s);
    Random r(uint64_t(day.index) * 104729 + 3);
    const Palette p = PaletteOf(day);
    const double horizon = kH * r.in(0.48, 0.6);

    SkyGradient(cr, p, horizon + 20);
    if (day.sky == Sky::Night) Stars(cr, r, horizon, day.weather == Weather::Clear ? 90 : 25);
    if (day.sky == Sky::Dawn || day.sky == Sky::Dusk) Stars(cr, r, horizon * 0.5, 8);
    // Sun or moon, unless the day's sign takes the sky.
    const bool skySign = day.motif == Motif::Sun || day.motif == Motif::Equinox || day.motif == Motif::NewYear;
    if (!skySign && day.weather != Weather::Rain) {
        const double x = r.in(18, kW - 18);
        if (day.sky == Sky::Night) Moon(cr, x, r.in(16, horizon * 0.45), 9, day.index);
        else if (day.sky == Sky::Day) Sun(cr, x, r.in(16, horizon * 0.4), 8, {1, 0.95, 0.7});
        else Sun(cr, x, horizon - r.in(0, 10), 12, day.sky == Sky::Dusk ? Rgb{1, 0.55, 0.25} : Rgb{1, 0.75, 0.45});
    }
    if (day.weather != Weather::Clear) {
        const Rgb c = day.sky == Sky::Night ? Hex(0x3A4050) : day.weather == Weather::Clouds ? Hex(0xF4F4F8) : Hex(0xA8B0BC);
        for (int i = 0; i < 5; ++i) Cloud(cr, r, r.in(0, kW), r.in(10, horizon * 0.7), r.in(14, 26), c, 0.85);
    } else if (day.sky == Sky::Day) {
        for (int i = 0; i < 2; ++i) Cloud(cr, r, r.in(0, kW), r.in(12, horizon * 0.6), r.in(10, 16), {1, 1, 1}, 0.7);
    }
    if (skySign) DrawMotif(cr, r, day, p, horizon);
    const bool warm = day.month >= 3 && day.month <= 8;
    if (day.weather == Weather::Rain && day.sky != Sky::Night && warm && r.next() < 0.5) Rainbow(cr, r, horizon);
    if (day.sky != Sky::Night && day.weather != Weather::Rain && r.next() < 0.35)
        Birds(cr, r, horizon, day.sky == Sky::Day ? Hex(0x303848) : Hex(0x201820));

    Hill(cr, r, horizon, 8, p.far);
    for (int i = 0; i < 3; ++i) Tree(cr, r, r.in(5, kW - 5), horizon + r.in(2, 8), r.in(10, 16), day, p);
    Hill(cr, r, horizon + 24, 6, p.near);
    // The middle ground: a lake, a cottage, sheep in spring or a snowman in winter.
    const bool winter = day.month == 0 || day.month == 1 || day.month == 11;
    const double mid = horizon + 30;
    const double pick = r.next();
    std::pair<double, double> lake{-1, -1};
    if (pick < 0.25) lake = Lake(cr, r, p, mid - 4);
    else if (pick < 0.45 && day.motif != Motif::Book) Cottage(cr, r, r.in(20, kW - 20), mid + 2, p, day);
    else if (pick < 0.62 && day.month >= 2 && day.month <= 4)
        for (int i = 0; i < 3; ++i) Sheep(cr, r, r.in(12, kW - 12), mid + r.in(4, 14));
    else if (pick < 0.62 && winter && day.sky != Sky::Night) Snowman(cr, r.in(20, kW - 20), mid + 12, day);
    for (int i = 0; i < 2; ++i) {
        double x = r.in(5, kW - 5);
        if (x > lake.first - 4 && x < lake.second + 4)  // on the shore, not in the water
            x = (x - lake.first < lake.second - x && lake.first > 8) || lake.second > kW - 8 ? lake.first - 4
                                                                                           : lake.second + 4;
        Tree(cr, r, x, horizon + r.in(26, 34), r.in(26, 40), day, p);
    }
    Hill(cr, r, kH - 20, 4, p.ground);
    if (!skySign) DrawMotif(cr, r, day, p, horizon);
    Flowers(cr, r, day, p);
    if (day.month >= 5 && day.month <= 7 && day.sky == Sky::Day && r.next() < 0.35) Butterflies(cr, r);
    if ((day.month == 9 || day.month == 10) && r.next() < 0.45) FallingLeaves(cr, r);
    Precipitation(cr, r, day);

    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t px;
            std::memcpy(&px, data + size_t(y) * stride + 4 * size_t(x), 4);
            uint8_t* o = &rgb[(size_t(y) * kW + x) * 3];
            o[0] = uint8_t(px >> 16), o[1] = uint8_t(px >> 8), o[2] = uint8_t(px);
        }
    cairo_surface_destroy(s);
    return rgb;
}

bool WriteJpeg(const std::string& path, const std::vector<uint8_t>& rgb) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = kW;
    c.image_height = kH;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 88, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&rgb[size_t(c.next_scanline) * kW * 3]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quellary-daypictures SOURCE_DIR OUT_DIR STAMP\n");
        return 2;
    }
    const std::string source = argv[1], out = argv[2];
    for (int d = 0; d < 366; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d", d);
        const Day day = Describe(d, ReadText(source + name + ".txt"));
        if (!WriteJpeg(out + name + ".jpg", Draw(day))) {
            std::fprintf(stderr, "quellary-daypictures: cannot write %s%s.jpg\n", out.c_str(), name);
            return 1;
        }
    }
    FILE* stamp = std::fopen(argv[3], "w");
    if (!stamp) return 1;
    std::fputs("pictures made\n", stamp);
    return std::fclose(stamp) == 0 ? 0 : 1;
}
