// The rules of the music dialog without the dialog: the list and what is selected
// (in the playlist), adding and deleting files, the delay field, what OK writes. Qt-free.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace q::sound {

struct MusicBoxEntry {
    std::string name;  // the file name with its extension, as the folder spells it
    bool selected = false;
};

// The list: sorted without regard to case, selected = in the playlist.
class MusicBoxModel {
public:
    // The folder's files, each selected when the playlist names it exactly
    // (case-sensitive; whether the file exists is not asked).
    void load(const std::vector<std::string>& files, const std::vector<std::string>& playlist);
    const std::vector<MusicBoxEntry>& entries() const { return entries_; }
    // Puts the name at its sorted place and returns its index; a name already listed
    // keeps its one entry.
    int add(const std::string& name);
    void remove(int index);
    void setSelected(int index, bool on);
    // The selected entries in list order: the playlist OK writes.
    std::vector<std::string> playlist() const;

private:
    std::vector<MusicBoxEntry> entries_;
};

// The list's order: without regard to case, then by bytes.
bool ListsBefore(std::string_view a, std::string_view b);

// The delay field as stored: a number clamped to 1..3600 (text that is no number is 1).
int ClampMusicDelay(long long seconds);
int MusicDelayFromText(std::string_view text);

// The up-down control's caption "min,max,position".
struct UpDownRange {
    int minimum = 0, maximum = 100, position = 0;
};
bool ParseUpDownCaption(std::string_view caption, UpDownRange& out);
inline constexpr const char* kDelayUpDownCaption = "1,3600,10";

// "Add...": copies `source` into `folder` under its own name. An existing file of that
// name is replaced only when `confirmOverwrite` says yes.
enum class MusicAddOutcome { Added, Declined, Failed };
struct MusicAdd {
    MusicAddOutcome outcome = MusicAddOutcome::Failed;
    std::string name;
};
MusicAdd AddMusicFile(const std::string& source, const std::string& folder,
                      const std::function<bool()>& confirmOverwrite);

// The question "&Delete" asks about an entry.
std::string DeleteQuestion(std::string_view name);
inline constexpr const char* kOverwriteQuestion =
    "The destination file already exists. Do you want to overwrite it?";

// OK: the playlist rewritten with the selected entries, the two flags and the delay
// stored, the playlist position back to 0. False (nothing changed) when the playlist
// cannot be written.
bool ApplyMusicBox(const MusicBoxModel& model, bool playVisible, bool playSaver, std::string_view delayText);

// The "Add..." filters in order: each kind of music file, then all files; the
// extension patterns in both cases.
struct MusicFilter {
    std::string name;
    std::vector<std::string> patterns;
    // "MIDI files (*.MID *.mid)"
    std::string label() const;
};
std::vector<MusicFilter> MusicAddFilters();

}  // namespace q::sound
