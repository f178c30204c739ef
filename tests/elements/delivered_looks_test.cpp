// What a new user sees with the delivered data at the default window size: every
// delivered theme's date block and every day's entry fit their elements, and the
// themes' text stands out from the background under it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/dayinfo/dayinfo.h"
#include "app/elements/textrender.h"
#include "tests/support/application.h"
#include "config/settings.h"
#include "daydata/calendar.h"
#include "daydata/yearfile.h"
#include "sky/text.h"
#include "config/qt/translators.h"
#include "config/translate.h"
#include "imaging/dib.h"
#include "themes/material.h"
#include "themes/theme.h"
#include "themes/tilegroup.h"

using namespace q::elements;

namespace {

const std::string kProgram = QUELLARY_PROGRAM_DIR;
const std::string kDefaults = kProgram + "/defaults/";

struct Delivered {
    std::string name;
    ThemeRecord theme;
};

std::string Face(const TextStyle& s) { return std::string(s.fontFace, strnlen(s.fontFace, sizeof s.fontFace)); }

QFont FontOf(const TextStyle& s) { return StyleFont(Face(s), s.fontSize, s.bold != 0, s.italic != 0); }

// The element's text rectangle inside its canvas, as the element passes it.
DibRect Inner(int wide, int deep) { return DibRect{2, 2, wide - 2, deep - 2}; }

// WCAG 2 relative luminance and contrast ratio of colour values (red in the low byte).
double Luminance(uint32_t c) {
    auto lin = [](unsigned v) {
        double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
}
double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DeliveredLooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureApplication();
        char tmpl[] = "/tmp/quellary-looks-XXXXXX";
        root_ = mkdtemp(tmpl);
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        // The user's folders as the first start seeds them: the tile theme takes its
        // tile from the primary group there.
        const std::string product = root_ + "/Brontvale/Quellary 3/";
        std::filesystem::create_directories(product + "Themes");
        std::filesystem::copy_file(kDefaults + kPrimaryTileGroup, product + kPrimaryTileGroup);
        Config() = Settings();
        SetCurrentTileGroup(kPrimaryTileGroup);

        themes_ = new std::vector<Delivered>;
        Delivered builtIn{"built-in", {}};
        ASSERT_TRUE(MakeBuiltInTheme(builtIn.theme));
        themes_->push_back(builtIn);
        for (const auto& e : std::filesystem::directory_iterator(kDefaults + "Themes")) {
            if (e.path().extension() != ".theme") continue;
            Delivered d{e.path().stem().string(), {}};
            ASSERT_TRUE(loadTheme(e.path().string(), d.theme)) << d.name;
            themes_->push_back(d);
        }
        std::sort(themes_->begin(), themes_->end(), [](auto& a, auto& b) { return a.name < b.name; });
        ASSERT_GE(themes_->size(), 10u);
    }
    static void TearDownTestSuite() {
        for (auto& d : *themes_) FreeTheme(d.theme);
        delete themes_;
        std::filesystem::remove_all(root_);
    }

    // Lays out each text with each style that differs in what layout depends on;
    // returns one line per text that does not fit, naming the themes.
    template <class Texts>
    static std::vector<std::string> Clipped(bool date, DibRect rect, const Texts& texts) {
        std::map<std::string, std::vector<std::string>> byLook;  // face/size/bold/italic/justification
        for (const auto& d : *themes_) {
            const TextStyle& s = date ? d.theme.dateStyle : d.theme.observanceStyle;
            std::string key = Face(s) + "/" + std::to_string(s.fontSize) + "/" + std::to_string(s.bold) + "/" +
                              std::to_string(s.italic) + "/" + std::to_string(s.justification);
            byLook[key].push_back(d.name);
        }
        std::vector<std::string> bad;
        for (const auto& [key, names] : byLook) {
            const Delivered& d = *std::find_if(themes_->begin(), themes_->end(),
                                               [&](const Delivered& x) { return x.name == names.front(); });
            const TextStyle& s = date ? d.theme.dateStyle : d.theme.observanceStyle;
            QFont font = FontOf(s);
            for (const auto& [label, text] : texts) {
                TextFit fit = MeasureText(rect, font, text, s.justification);
                if (!fit.Fits())
                    bad.push_back(label + " with " + key + " (" + names.front() + "...): " +
                                  std::to_string(fit.whole) + " of " + std::to_string(fit.lines) + " lines shown");
            }
        }
        return bad;
    }

    static std::string Report(const std::vector<std::string>& bad) {
        std::string r;
        for (size_t i = 0; i < bad.size() && i < 12; ++i) r += bad[i] + "\n";
        return r;
    }

    static inline std::string root_;
    static inline std::vector<Delivered>* themes_ = nullptr;
};

TEST_F(DeliveredLooks, EveryDateBlockFitsTheDateElement) {
    const Settings defaults;
    std::vector<std::pair<std::string, std::string>> texts;
    q::DayInfoOptions o;
    // In English and in the languages the program speaks, whose meanings and tides
    // are longer.
    for (const char* language : {"C", "de_DE", "fr_FR"})
    for (bool h24 : {false, true}) {
        InstallTranslationHooks(QString::fromStdString(kProgram + "/translations"), QLocale(language));
        o.Clock24Hour = h24;
        // Every weekday at every hour (so every tide) on the date with the longest line...
        for (int weekday = 0; weekday < 7; ++weekday)
            for (int hour = 0; hour < 24; ++hour) {
                q::LocalTime t{2026, 9, 30, weekday, hour, 59, 59, 0};
                texts.push_back({std::string(language) + " weekday " + std::to_string(weekday) + " " + std::to_string(hour) + ":59" +
                                     (h24 ? " (24h)" : ""),
                                 q::DayInfoText(t, o)});
            }
        // ...and every month.
        for (int month = 1; month <= 12; ++month) {
            q::LocalTime t{2026, month, 28, 3, 12, 59, 59, 0};
            texts.push_back({"month " + std::to_string(month), q::DayInfoText(t, o)});
        }
        // With the sun line of a northern place (its longest times are two-digit hours
        // on both sides) on the day with the longest line.
        o.ShowSunTimes = true;
        Config().Place = "59.9,10.7";
        Config().Clock24Hour = h24;
        for (int month = 1; month <= 12; ++month) {
            q::LocalTime t{2026, month, 30 - (month == 2) * 2, 3, 23, 59, 59, 0};
            const std::string text = q::DayInfoText(t, o);
            EXPECT_NE(text.find(" min"), std::string::npos) << text;  // the day's length ends the sun line
            texts.push_back({"sun line, month " + std::to_string(month) + (h24 ? " (24h)" : ""), text});
        }
        o.ShowSunTimes = false;
        Config() = Settings();
    }
    q::SetTranslateHook(nullptr);
    auto bad = Clipped(true, Inner(defaults.DateWide, defaults.DateDeep), texts);
    EXPECT_TRUE(bad.empty()) << bad.size() << " clipped:\n" << Report(bad);
}

TEST_F(DeliveredLooks, EveryDaysEntryFitsTheTextElement) {
    const Settings defaults;
    // The English sample year and the German and French almanacs.
    const std::pair<std::string, const char*> years[] = {
        {defaults.YearPath, "C"}, {"Quellary3_de.year", "de_DE"}, {"Quellary3_fr.year", "fr_FR"}};
    for (const auto& [name, language] : years) {
        // The lines above the entry as the window shows them in the almanac's language.
        InstallTranslationHooks(QString::fromStdString(kProgram + "/translations"), QLocale(language));
        q::YearFile file(kProgram + "/" + name);
        ASSERT_TRUE(file.IsOpen()) << name;
        q::YearHeader h;
        ASSERT_TRUE(q::ReadYearHeader(file, h));
        std::vector<std::pair<std::string, std::string>> texts;
        for (int d = 0; d < q::kYearSlots; ++d) {
            q::Block text(q::ReadEntryText(file, h, d));
            ASSERT_TRUE(text) << name << " " << d;
            q::Locked<const char> p(text.get());
            // Below the most the movable days, seasons and clock changes can add on the date.
            int month = 0, day = 0;
            q::DayIndexToDate(d, &month, &day);
            const std::string computed = sky::LongestMovableDaysText(month + 1, day) + "\r\n\r\n";
            texts.push_back({name + " day " + std::to_string(d), computed + std::string(p.get(), strnlen(p.get(), text.size()))});
        }
        auto bad = Clipped(false, Inner(defaults.TextWide, defaults.TextDeep), texts);
        EXPECT_TRUE(bad.empty()) << bad.size() << " clipped:\n" << Report(bad);
    }
    q::SetTranslateHook(nullptr);
}

// Without an outline every pixel of the background under an element's text reaches
// 4.5:1 against the text colour. With one the letters sit on the outline colour,
// which must reach 4.5:1, and the background must still reach 3:1 nearly
// everywhere, so no busy or pale stretch leaves the 1-pixel outline carrying the
// letters alone (a few bright stars may shine through).
TEST_F(DeliveredLooks, EveryThemesTextStandsOutFromItsBackground) {
    const Settings s;
    struct Element {
        const char* what;
        int left, top, wide, deep;
        bool date;
    };
    const Element elements[] = {{"date", s.DateLeft, s.DateTop, s.DateWide, s.DateDeep, true},
                                {"entry", s.TextLeft, s.TextTop, s.TextWide, s.TextDeep, false}};
    for (const auto& d : *themes_) {
        q::Block bg(renderMaterial(d.theme.material, s.MainWide, s.MainDeep));
        ASSERT_TRUE(bg) << d.name;
        q::Locked<BitmapInfoHeader> img(bg.get());
        for (const Element& e : elements) {
            const TextStyle& st = e.date ? d.theme.dateStyle : d.theme.observanceStyle;
            double worst = 1e9;
            int wx = 0, wy = 0, pixels = 0, below3 = 0;
            // The text box: the element's rectangle less 3 pixels on each side.
            for (int y = e.top + 3; y < e.top + e.deep - 3; ++y)
                for (int x = e.left + 3; x < e.left + e.wide - 3; ++x) {
                    uint32_t under = st.background ? st.backgroundColour : uint32_t(GetDibPixel(img.get(), x, y));
                    double c = Contrast(st.textColour, under);
                    if (c < worst) worst = c, wx = x, wy = y;
                    ++pixels;
                    below3 += c < 3.0;
                }
            const std::string where = d.name + ", " + e.what + " text";
            if (!st.outline) {
                EXPECT_GE(worst, 4.5) << where << ": background at " << wx << "," << wy;
            } else {
                EXPECT_GE(Contrast(st.textColour, st.outlineColour), 4.5) << where << ": outline";
                EXPECT_LE(below3, pixels / 100) << where << ": pale background, worst at " << wx << "," << wy;
            }
        }
    }
}

// The calendar's theme buttons draw their captions in the observance text colour
// on the style's background colour.
TEST_F(DeliveredLooks, EveryThemesButtonCaptionsStandOutFromTheirFace) {
    for (const auto& d : *themes_) {
        const TextStyle& st = d.theme.observanceStyle;
        EXPECT_GE(Contrast(st.textColour, st.backgroundColour), 4.5) << d.name;
    }
}

}  // namespace
