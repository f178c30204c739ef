// A Wave file through the RIFF walker, and the same bytes as a MIDI file's header.
#include <cstdint>
#include <cstring>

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
    q::sound::MidiHeader h;
    if (q::sound::ReadMidiHeader({data, size}, h) && (h.trackChunks == 0 || h.trackChunks > h.tracks))
        __builtin_trap();
    return 0;
}
