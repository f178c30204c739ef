// What the main window does every second, and what each element's paint costs.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstring>

#include "config/settings.h"
#include "app/elements/paint.h"
#include "app/elements/resources.h"
#include "app/elements/state.h"
#include "app/elements/textrender.h"
#include "themes/material.h"

using namespace q::elements;

namespace {

// A state as the window has it: built-in theme, rendered background, day text.
struct Fixture {
    q::MainState state;
    Fixture() {
        MakeBuiltInTheme(state.Theme);
        state.BackgroundImage.reset(renderMaterial(state.Theme.material, 760, 570));
        q::RebuildDayInfo(state);
        SetResourceFolder(std::string(QUELLARY_PROGRAM_DIR) + "/resources");
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// The date element's paint: its piece of the background and the day text on it.
void PaintDate(q::MainState& s) {
    q::Block canvas(CropDib(s.BackgroundImage.get(), DibRect{124, 10, 636, 110}, 0));
    const TextStyle& st = s.Theme.dateStyle;
    static QFont font = StyleFont(st.fontFace, st.fontSize, st.bold, st.italic);
    q::Locked<char> t(s.DayInfoText.get());
    RenderTextIntoDib(canvas.get(), DibRect{2, 2, 510, 98}, font, std::string_view(t.get(), strnlen(t.get(), t.size())),
                      st.textColour, st.outlineColour, st.outline, st.justification);
    benchmark::DoNotOptimize(canvas.get());
}

void BM_ClockTickState(benchmark::State& b) {
    auto& s = F().state;
    for (auto _ : b) benchmark::DoNotOptimize(q::ClockTick(s));
}
BENCHMARK(BM_ClockTickState);

void BM_DateElementPaint(benchmark::State& b) {
    auto& s = F().state;
    for (auto _ : b) PaintDate(s);
}
BENCHMARK(BM_DateElementPaint)->Unit(benchmark::kMicrosecond);

// The whole tick: new time, day text and moon, the date element painted again, and
// the moon element when its picture changed (counted here every time).
void BM_WholeClockTick(benchmark::State& b) {
    auto& s = F().state;
    for (auto _ : b) {
        q::ClockTick(s);
        PaintDate(s);
        q::Block moon(CropDib(s.BackgroundImage.get(), DibRect{644, 16, 744, 116}, 0));
        BlendMoon(moon.get(), MoonStrip(), MoonMask(), s.MoonPhase);
        benchmark::DoNotOptimize(moon.get());
    }
}
BENCHMARK(BM_WholeClockTick)->Unit(benchmark::kMicrosecond);

void BM_PictureElementPaint(benchmark::State& b) {
    auto& s = F().state;
    q::Block picture(CreateDib(120, 165, nullptr, 24));
    PictureLook look;
    for (auto _ : b) {
        q::Block canvas(CropDib(s.BackgroundImage.get(), DibRect{16, 374, 163, 566}, 0));
        DrawFramedPicture(canvas.get(), picture.get(), look);
        benchmark::DoNotOptimize(canvas.get());
    }
}
BENCHMARK(BM_PictureElementPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
