// Theme files from untrusted bytes: parse, render the material small, write it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "themes/material.h"
#include "themes/theme.h"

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
    std::vector<uint8_t> bytes = ThemeFileBytes(t);
    ThemeRecord again;
    if (!ParseTheme(bytes, again)) std::abort();  // what we write must read back
    FreeTheme(again);
    FreeTheme(t);
    return 0;
}
