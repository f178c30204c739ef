#include "sound/musicbox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "config/paths.h"
#include "config/settings.h"
#include "platform/files.h"
#include "sound/music.h"
#include "sound/playlist.h"

namespace q::sound {

bool ListsBefore(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

void MusicBoxModel::load(const std::vector<std::string>& files, const std::vector<std::string>& playlist) {
    entries_.clear();
    for (const std::string& f : files) add(f);
    for (MusicBoxEntry& e : entries_)
        e.selected = std::find(playlist.begin(), playlist.end(), e.name) != playlist.end();
}

int MusicBoxModel::add(const std::string& name) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const MusicBoxEntry& e, const std::string& n) { return ListsBefore(e.name, n); });
    if (at != entries_.end() && at->name == name) return int(at - entries_.begin());
    return int(entries_.insert(at, MusicBoxEntry{name, false}) - entries_.begin());
}

void MusicBoxModel::remove(int index) {
    if (index >= 0 && size_t(index) < entries_.size()) entries_.erase(entries_.begin() + index);
}

void MusicBoxModel::setSelected(int index, bool on) {
    if (index >= 0 && size_t(index) < entries_.size()) entries_[size_t(index)].selected = on;
}

std::vector<std::string> MusicBoxModel::playlist() const {
    std::vector<std::string> out;
    for (const MusicBoxEntry& e : entries_)
        if (e.selected) out.push_back(e.name);
    return out;
}

int ClampMusicDelay(long long seconds) { return int(std::clamp<long long>(seconds, 1, 3600)); }

int MusicDelayFromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    long long v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too long for the field is as large as it gets.
    if (r.ec == std::errc::result_out_of_range) v = text.front() == '-' ? 1 : 3600;
    else if (r.ec != std::errc()) v = 1;
    return ClampMusicDelay(v);
}

bool ParseUpDownCaption(std::string_view caption, UpDownRange& out) {
    int v[3];
    const char* p = caption.data();
    const char* end = p + caption.size();
    for (int i = 0; i < 3; ++i) {
        auto r = std::from_chars(p, end, v[i]);
        if (r.ec != std::errc()) return false;
        p = r.ptr;
        if (i < 2) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end) return false;
    out = {v[0], v[1], std::clamp(v[2], std::min(v[0], v[1]), std::max(v[0], v[1]))};
    return true;
}

MusicAdd AddMusicFile(const std::string& source, const std::string& folder,
                      const std::function<bool()>& confirmOverwrite) {
    MusicAdd r;
    r.name = BaseName(source);
    if (folder.empty() || !IsPlainFileName(r.name)) return r;
    const std::string target = JoinPath(folder, r.name);
    // The folder's own file chosen again: nothing to copy.
    std::error_code ec;
    if (FileExists(target) && std::filesystem::equivalent(source, target, ec)) {
        r.outcome = MusicAddOutcome::Added;
        return r;
    }
    if (FileExists(target) && !(confirmOverwrite && confirmOverwrite())) {
        r.outcome = MusicAddOutcome::Declined;
        return r;
    }
    r.outcome = CopyFileAtomic(source, target) ? MusicAddOutcome::Added : MusicAddOutcome::Failed;
    return r;
}

std::string DeleteQuestion(std::string_view name) {
    return "Do you really want to send " + std::string(name) + " to the recycle bin?";
}

bool ApplyMusicBox(const MusicBoxModel& model, bool playVisible, bool playSaver, std::string_view delayText) {
    if (!WritePlaylistFile(PlaylistPath(), model.playlist())) return false;
    Settings& s = Config();
    s.MusicPlay = playVisible ? 1 : 0;
    s.MusicScreensaver = playSaver ? 1 : 0;
    s.MusicDelay = MusicDelayFromText(delayText);
    SetPlaylistPosition(0);
    return true;
}

std::string MusicFilter::label() const {
    std::string l = name + " (";
    for (size_t i = 0; i < patterns.size(); ++i) l += (i ? " " : "") + patterns[i];
    return l + ")";
}

std::vector<MusicFilter> MusicAddFilters() {
    std::vector<MusicFilter> out;
    for (size_t i = 0; i < kMusicKindCount; ++i) {
        MusicFilter f{kMusicKinds[i].filterName, {}};
        for (const char* ext : {kMusicKinds[i].extension, kMusicKinds[i].alias}) {
            if (!ext) continue;
            std::string lower = std::string("*.") + ext, upper = lower;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            f.patterns.push_back(upper);
            f.patterns.push_back(lower);
        }
        out.push_back(std::move(f));
    }
    out.push_back({" All files", {"*"}});
    return out;
}

}  // namespace q::sound
