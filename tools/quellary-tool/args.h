// The argument parsers of quellary-tool's commands that take more than names,
// header-only so the fuzz target reads arguments exactly as the tool does.
#pragma once
#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "tools/quellary-tool/say.h"

namespace tool {

constexpr int kRenderSideLimit = 16384;

struct RenderArgs {
    bool help = false;
    std::string input, output, texture, tileGroup;
    int width = 0, height = 0;
    std::string error;  // empty when the arguments make a render
};

// render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]
inline RenderArgs ParseRenderArgs(int argc, const char* const* argv) {
    RenderArgs r;
    bool sized = false;
    for (int i = 0; i < argc && r.error.empty(); ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            r.help = true;
            return r;
        } else if (a == "--size" && i + 1 < argc) {
            int64_t w = 0, h = 0;
            std::string why;
            if (q::ParseSize(argv[++i], 1, kRenderSideLimit, w, h, why)) {
                r.width = int(w);
                r.height = int(h);
                sized = true;
            } else {
                r.error = "--size: " + why;
            }
        } else if (a == "--texture" && i + 1 < argc) {
            r.texture = argv[++i];
        } else if (a == "--tile-group" && i + 1 < argc) {
            r.tileGroup = argv[++i];
        } else if (r.input.empty()) {
            r.input = a;
        } else if (r.output.empty()) {
            r.output = a;
        } else {
            r.error = Tr(QT_TRANSLATE_NOOP("Tool", "too many arguments"));
        }
    }
    if (r.error.empty() && (r.input.empty() || r.output.empty())) r.error = Tr(QT_TRANSLATE_NOOP("Tool", "a theme or material and an output file are needed"));
    if (r.error.empty() && !sized) r.error = Tr(QT_TRANSLATE_NOOP("Tool", "--size WxH is needed"));
    return r;
}

}  // namespace tool
