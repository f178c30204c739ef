#include "sound/playlist.h"

#include <algorithm>
#include <cstring>

#include "config/paths.h"
#include "config/translate.h"
#include "platform/files.h"

namespace q::sound {

std::vector<std::string> ParsePlaylist(std::string_view bytes, bool* cut) {
    std::vector<std::string> out;
    size_t at = 0;
    if (cut) *cut = false;
    while (at < bytes.size()) {
        // One piece as a line reader with a 260-byte buffer takes it: up to and
        // including the line feed, at most 259 characters.
        size_t len = std::min(kPlaylistPiece, bytes.size() - at);
        if (const void* lf = std::memchr(bytes.data() + at, '\n', len))
            len = size_t(static_cast<const char*>(lf) - (bytes.data() + at)) + 1;
        std::string_view piece = bytes.substr(at, len);
        at += len;
        // The piece is a C string: a zero byte ends it.
        piece = piece.substr(0, piece.find('\0'));
        size_t start = 0;
        while (start < piece.size() && static_cast<unsigned char>(piece[start]) <= 32) ++start;
        piece.remove_prefix(start);
        piece = piece.substr(0, piece.find_first_of("\r\n"));
        if (piece.empty()) continue;
        if (out.size() == kPlaylistEntryLimit) {
            if (cut) *cut = true;
            break;
        }
        out.emplace_back(piece);
    }
    return out;
}

std::string PlaylistText(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries) {
        text += e;
        text += "\r\n";
    }
    return text;
}

std::string PlaylistPath() { return ProductFolderPath(kPlaylistFileName); }

std::vector<std::string> ReadPlaylistFile(const std::string& path) { return ReadPlaylist(path).entries; }

PlaylistRead ReadPlaylist(const std::string& path) {
    PlaylistRead r;
    if (path.empty()) return r;
    auto start = ReadFileStart(path, kPlaylistByteLimit);
    if (!start) {
        r.status = ListRead::Unreadable;
        return r;
    }
    bool cut = false;
    r.entries = ParsePlaylist(std::string_view(reinterpret_cast<const char*>(start->bytes.data()), start->bytes.size()),
                              &cut);
    if (cut || start->more) r.status = ListRead::Cut;
    return r;
}

std::string PlaylistProblem(const PlaylistRead& read) {
    switch (read.status) {
    case ListRead::Read: return {};
    case ListRead::Cut:
    {
        std::string t = q::TranslateCp("Music", QT_TRANSLATE_NOOP("Music", "The playlist is longer than any list of music: only its first %1 entries are used."));
        if (const size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, std::to_string(read.entries.size()));
        return t;
    }
    case ListRead::Unreadable:
        return q::TranslateCp("Music", QT_TRANSLATE_NOOP("Music", "The playlist MusicPlayList.txt cannot be read: no music plays from it."));
    }
    return {};
}

bool WritePlaylistFile(const std::string& path, const std::vector<std::string>& entries) {
    return !path.empty() && WriteFileAtomic(path, PlaylistText(entries));
}

std::optional<std::string> MusicFileIn(const std::string& folder, std::string_view entry) {
    if (folder.empty() || !IsPlainFileName(entry)) return std::nullopt;
    auto found = FindFileNoCase(folder, entry);
    if (!found || !FileExists(*found)) return std::nullopt;
    return found;
}

std::vector<std::string> PlayableEntries(const std::vector<std::string>& entries, const std::string& folder) {
    std::vector<std::string> out;
    if (folder.empty()) return out;
    const FolderNames names(folder);
    for (const std::string& e : entries)
        if (auto found = names.find(e); found && FileExists(*found)) out.push_back(e);
    return out;
}

size_t TakeNextTrack(unsigned& position, size_t count) {
    size_t k = position;
    ++position;
    if (position >= count) position = 0;
    return k < count ? k : 0;
}

const MusicKind kMusicKinds[] = {
    {"mid", "MIDI files"},       {"wav", "Wave files"}, {"ogg", "Ogg Vorbis files", "oga"},
    {"flac", "FLAC files"},      {"mp3", "MP3 files"},
};
const size_t kMusicKindCount = sizeof(kMusicKinds) / sizeof(kMusicKinds[0]);

bool IsMusicExtension(std::string_view extension) {
    for (const MusicKind& k : kMusicKinds)
        if (EqualsNoCase(extension, k.extension) || (k.alias && EqualsNoCase(extension, k.alias))) return true;
    return false;
}

std::vector<std::string> ListMusicFiles(const std::string& folder) {
    std::vector<std::string> out;
    if (folder.empty()) return out;
    for (const MusicKind& k : kMusicKinds) {
        std::vector<std::string> kind = ListFilesNoCase(folder, std::string("*.") + k.extension);
        if (k.alias) {
            std::vector<std::string> more = ListFilesNoCase(folder, std::string("*.") + k.alias);
            const size_t mid = kind.size();
            kind.insert(kind.end(), more.begin(), more.end());
            // One kind, one sorted run, as the folder listing sorts each pattern.
            std::inplace_merge(kind.begin(), kind.begin() + long(mid), kind.end());
        }
        for (std::string& n : kind)
            if (n[0] != '.') out.push_back(std::move(n));
    }
    return out;
}

}  // namespace q::sound
