#include "sound/midifile.h"

#include <cstring>

#include "platform/bytes.h"

namespace q::sound {

namespace {
uint32_t BE32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t BE16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
}  // namespace

bool ReadMidiHeader(std::span<const uint8_t> b, MidiHeader& out) {
    out = {};
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0) return false;
    const uint32_t headerSize = BE32(b.data() + 4);
    if (headerSize < 6 || headerSize > b.size() - 8) return false;
    out.format = BE16(b.data() + 8);
    out.tracks = BE16(b.data() + 10);
    out.division = BE16(b.data() + 12);
    if (out.format > 2 || out.tracks == 0 || out.division == 0) return false;
    uint64_t at = 8 + uint64_t(headerSize);
    // Chunks of other kinds between the tracks are skipped, as readers must.
    while (at + 8 <= b.size() && out.trackChunks < out.tracks) {
        const uint32_t size = BE32(b.data() + at + 4);
        const uint64_t end = at + 8 + size;
        if (end > b.size()) break;
        if (std::memcmp(b.data() + at, "MTrk", 4) == 0) ++out.trackChunks;
        at = end;
    }
    return out.trackChunks > 0;
}

}  // namespace q::sound
