// quellary-tool moon [--at "YYYY-MM-DD HH:MM:SS"]: the moon's phase for scripts.
#include <cstdio>
#include <cstring>

#include "daydata/moon.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/when.h"

namespace {

void MoonUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool moon [--at \"YYYY-MM-DD HH:MM:SS\"]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "Prints julian_date, phase_fraction (0 new, 0.5 full) and picture_index (0-29,\n"
                                "20 new moon, 5 full moon) for the moment given, or for now in local time."));
}

}  // namespace

int MoonCommand(int argc, char** argv) {
    const char* at = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            MoonUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--at") && i + 1 < argc) {
            at = argv[++i];
            continue;
        }
        MoonUsage(stderr);
        return 2;
    }
    q::LocalTime t;
    if (!tool::ParseWhen(at, t)) {
        tool::Say(stderr, "moon", 1, "%1", tool::WhenError(at));
        return 2;
    }
    double jd = q::JulianDate(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);
    double p = q::MoonPhaseFraction(jd);
    std::printf("julian_date %.6f\nphase_fraction %.6f\npicture_index %d\n", jd, p, q::MoonPictureIndex(p));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
