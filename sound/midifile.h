// A first look at a Standard MIDI File before the synthesizer gets it: the header
// chunk and at least one track chunk, all inside the file. Qt-free.
#pragma once
#include <cstdint>
#include <span>

namespace q::sound {

struct MidiHeader {
    uint16_t format = 0;  // 0, 1 or 2
    uint16_t tracks = 0;  // as declared
    uint16_t division = 0;
    uint16_t trackChunks = 0;  // "MTrk" chunks found whole in the file
};

// False for anything the sequencer could not open: no "MThd", a short header, an
// unknown format, no tracks or a zero division, no whole track chunk.
bool ReadMidiHeader(std::span<const uint8_t> bytes, MidiHeader& out);

}  // namespace q::sound
