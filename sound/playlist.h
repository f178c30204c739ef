// The playlist (MusicPlayList.txt in the product folder) and the music files of the
// Music folder: the reading rules, the play position, the folder listing. Qt-free.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q::sound {

inline constexpr const char* kPlaylistFileName = "MusicPlayList.txt";
// A line is read in pieces of at most this many characters.
inline constexpr size_t kPlaylistPiece = 259;

// No real playlist comes near this many entries: a list is cut there (and the
// file is read no further than such a list can reach).
inline constexpr size_t kPlaylistEntryLimit = 4096;
inline constexpr size_t kPlaylistByteLimit = size_t(4) << 20;

// The entries of a playlist by the reading rules, in file order, without looking
// at the folder: each piece of a line loses its leading characters of code 32 or
// less and ends at its first line feed, carriage return or zero byte; empty ones go.
// At most kPlaylistEntryLimit of them; `cut` is set when there were more.
std::vector<std::string> ParsePlaylist(std::string_view bytes, bool* cut = nullptr);
// The file as written: every entry followed by CR LF.
std::string PlaylistText(const std::vector<std::string>& entries);

// ProductFolderPath("MusicPlayList.txt").
std::string PlaylistPath();
// The entries of the playlist file (none when it cannot be read).
std::vector<std::string> ReadPlaylistFile(const std::string& path);
// The same, with what the reading met: a missing file is an empty list; one that
// exists but cannot be read (a pipe, a device) or a list cut at the limit is said.
enum class ListRead { Read, Cut, Unreadable };
struct PlaylistRead {
    std::vector<std::string> entries;
    ListRead status = ListRead::Read;
};
PlaylistRead ReadPlaylist(const std::string& path);
// What to tell the user about a reading that was not whole (empty when it was).
std::string PlaylistProblem(const PlaylistRead& read);
// Rewrites the playlist file whole, atomically.
bool WritePlaylistFile(const std::string& path, const std::vector<std::string>& entries);

// The file `entry` names in `folder` (any case), or nothing: an entry that is not a
// plain file name (a '/' or "..") never leads out of the folder.
std::optional<std::string> MusicFileIn(const std::string& folder, std::string_view entry);
// The entries whose files exist, in order: what would play. The folder is read once.
std::vector<std::string> PlayableEntries(const std::vector<std::string>& entries, const std::string& folder);

// The track to play now out of `count`, and the position moved on: past the end it
// wraps to 0; a position that the list has shrunk below plays entry 0.
size_t TakeNextTrack(unsigned& position, size_t count);

// The kinds of music file, in the order the dialog lists and offers them.
struct MusicKind {
    const char* extension;  // without the dot, lower case
    const char* filterName;
    const char* alias = nullptr;  // a second extension of the same kind ("oga" for Ogg)
};
extern const MusicKind kMusicKinds[];
extern const size_t kMusicKindCount;
// Whether the extension (without dot, any case) is one of them.
bool IsMusicExtension(std::string_view extension);
// The folder's music files by kind (MIDI, Wave, then the others), each kind sorted;
// names beginning with "." are left out.
std::vector<std::string> ListMusicFiles(const std::string& folder);

}  // namespace q::sound
