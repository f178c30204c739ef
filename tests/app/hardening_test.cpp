// The built programs and libraries carry Debian's hardening: relocations read-only
// and bound at start-up, and fortified libc calls where the code makes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

TEST(Hardening, ProgramsAreBoundAtStartAndFortified) {
#ifndef QUELLARY_HARDENED
    GTEST_SKIP() << "built without the hardening flags (QUELLARY_HARDENING off, or a sanitizer build)";
#endif
    if (scratch::RunCommand("command -v readelf >/dev/null").code != 0) GTEST_SKIP() << "no readelf";
    int checked = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(QUELLARY_PROGRAM_DIR)) {
        const std::string name = e.path().filename().string();
        const bool library = name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0;
        const bool program = name == "quellary3" || name == "quellary-tool" || name == "saver" || name == "krynunin";
        if (!e.is_regular_file() || (!library && !program)) continue;
        const std::string path = "'" + e.path().string() + "'";
        const std::string dynamic = scratch::RunCommand("readelf -d " + path).out;
        EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << name << ": not bound at start-up";
        EXPECT_NE(scratch::RunCommand("readelf -lW " + path).out.find("GNU_RELRO"), std::string::npos) << name;
        ++checked;
    }
    EXPECT_GE(checked, 10);
    // The programs copy and format text: the fortified forms are what they call.
    for (const char* program : {"quellary3", "quellary-tool"}) {
        const std::string symbols =
            scratch::RunCommand(std::string("readelf --dyn-syms -W '") + QUELLARY_PROGRAM_DIR + "/" + program + "'").out;
        EXPECT_NE(symbols.find("_chk"), std::string::npos) << program << " calls no fortified function";
    }
}
