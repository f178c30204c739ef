// A Wave file through the RIFF walker, from memory and from a file on disk (the
// walk reads headers through its window there), and the same bytes as a MIDI
// file's header.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "scratch_folder.h"
#include "sound/midifile.h"
#include "sound/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    q::sound::WaveLoad w = q::sound::LoadWave({data, size});
    if (w) {
        // The block never holds more than the file could give it.
        if (w.block.size() < 16 || w.block.size() - 16 > size) __builtin_trap();
        q::sound::WaveFormat f = q::sound::BlockFormat(w.block);
        if (f.wFormatTag != q::sound::kWaveFormatPcm) __builtin_trap();
    } else if (w.block) {
        __builtin_trap();
    }
    // The file reader finds what the memory reader finds, byte for byte.
    static const std::string path = q::JoinPath(FuzzScratchFolder(), "fuzz.wav");
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        written = bool(out);
    }
    if (written) {
        q::sound::WaveLoad f = q::sound::LoadWaveFile(path);
        if (f.failure != w.failure || f.block.size() != w.block.size()) __builtin_trap();
        if (w.block) {
            q::Locked<uint8_t> a(w.block.get()), b(f.block.get());
            if (std::memcmp(a.get(), b.get(), w.block.size()) != 0) __builtin_trap();
        }
    }
    q::sound::MidiHeader h;
    if (q::sound::ReadMidiHeader({data, size}, h) && (h.trackChunks == 0 || h.trackChunks > h.tracks))
        __builtin_trap();
    return 0;
}
