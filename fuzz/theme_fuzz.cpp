// Theme files from untrusted bytes: parse, render the material small, write it back,
// and (in the Qt build) lay out and paint a text with both of the theme's styles as
// the text and date elements do.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "themes/material.h"
#include "themes/theme.h"
#ifdef QUELLARY_FUZZ_TEXT
#include <QGuiApplication>

#include "app/elements/textrender.h"
#include "imaging/dib.h"

namespace {

void PaintStyles(const ThemeRecord& t) {
    static int argc = 1;
    static char name[] = "fuzz_theme";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    DibHandle canvas = CreateDib(64, 40, nullptr, 24);
    if (!canvas) return;
    for (const TextStyle* raw : {&t.observanceStyle, &t.dateStyle}) {
        const TextStyle s = UsableStyle(*raw);
        // At the largest scale the window lays text out at.
        for (int percent : {100, 400}) {
            auto px = [percent](int v) { return int(std::lround(double(v) * percent / 100.0)); };
            const std::string face(s.fontFace, strnlen(s.fontFace, sizeof s.fontFace));
            const QFont font = q::elements::StyleFont(face, px(s.fontSize), s.bold != 0, s.italic != 0);
            const DibRect box{px(2), px(2), 60, 36};
            q::elements::MeasureText(box, font, "Mg\xE9 fjord\r\nqueue", s.justification);
            q::elements::RenderTextIntoDib(canvas, box, font, "Mg\xE9 fjord\r\nqueue", s.textColour, s.outlineColour,
                                           s.outline, s.justification, px(1));
        }
    }
    MemFree(canvas);
}

}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The current tile group must not be a real user's file.
    static bool once = (setenv("XDG_DATA_HOME", "/nonexistent-quellary-fuzz", 1), true);
    (void)once;
    ThemeRecord t;
    if (!ParseTheme({data, size}, t)) return 0;
    {
        q::Locked<MaterialRecord> m(t.material);
        // Keep the fuzzer away from slow texture generation and huge gradients.
        if (m->kind == kMaterialTexture) m->kind = kMaterialSimple;
    }
    MemFree(renderMaterial(t.material, 7, 5));
#ifdef QUELLARY_FUZZ_TEXT
    PaintStyles(t);
#endif
    std::vector<uint8_t> bytes = ThemeFileBytes(t);
    ThemeRecord again;
    if (!ParseTheme(bytes, again)) std::abort();  // what we write must read back
    FreeTheme(again);
    FreeTheme(t);
    return 0;
}
