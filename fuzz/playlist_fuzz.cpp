// A playlist file by the reading rules; every entry is a clean single name piece.
#include <cstdint>
#include <string_view>

#include "sound/playlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& e : q::sound::ParsePlaylist(bytes)) {
        if (e.empty() || e.size() > q::sound::kPlaylistPiece) __builtin_trap();
        if (static_cast<unsigned char>(e[0]) <= 32) __builtin_trap();
        if (e.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) __builtin_trap();
        // Names that would leave the Music folder are never found.
        if (q::sound::MusicFileIn("/nonexistent-music-folder", e)) __builtin_trap();
    }
    // What is written reads back the same.
    const auto entries = q::sound::ParsePlaylist(bytes);
    if (q::sound::ParsePlaylist(q::sound::PlaylistText(entries)) != entries) __builtin_trap();
    return 0;
}
