// QUELLARY3.INI from untrusted bytes, read from a file as at the start: the early
// reads (with and without Shift) and the full read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/config.h"
#include "config/settings.h"
#include "platform/files.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = q::JoinPath(FuzzScratchFolder(), "QUELLARY3.INI");
    if (!q::WriteFileAtomic(path, std::span<const uint8_t>(data, size))) return 0;
    for (bool shift : {false, true}) {
        EarlySettings e = ReadEarlySettings(path, shift);
        Settings s;
        ApplyEarlySettings(e, s);
        if (!ReadConfiguration(s, path, shift)) std::abort();  // a readable file always reads
    }
    return 0;
}
