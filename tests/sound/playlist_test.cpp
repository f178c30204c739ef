#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/paths.h"
#include "config/settings.h"
#include "platform/files.h"
#include "sound/music.h"
#include "sound/musicbox.h"
#include "sound/playlist.h"
#include "tests/support/scratch.h"

using namespace q::sound;
using Names = std::vector<std::string>;

namespace {

class MusicFolder : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-music"};
    void SetUp() override {
        root_ = tmp_.path.string();
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        folder_ = MusicPath();
        ASSERT_TRUE(q::MakeFolders(folder_));
        Config() = Settings();
        SetPlaylistPosition(0);
    }
    void Touch(const std::string& name, const std::string& content = "x") {
        std::ofstream(q::JoinPath(folder_, name), std::ios::binary) << content;
    }
    std::string root_, folder_;
};

}  // namespace

TEST(Playlist, ReadingRules) {
    const std::string longName(600, 'a');
    struct Case {
        const char* what;
        std::string bytes;
        Names entries;
    } cases[] = {
        {"CR LF lines", "one.mid\r\ntwo.wav\r\n", {"one.mid", "two.wav"}},
        {"LF and no final end", "one.mid\ntwo.wav", {"one.mid", "two.wav"}},
        {"leading spaces and tabs", "   one.mid\r\n\t two.wav\n", {"one.mid", "two.wav"}},
        {"inner spaces stay", "my song.mid\r\n", {"my song.mid"}},
        {"empty lines", "\r\n\n  \r\none.mid\n", {"one.mid"}},
        {"bare CR ends the entry", "one.mid\rtwo.wav\n", {"one.mid"}},
        {"zero byte ends the entry", std::string("one.mid\0junk\ntwo.wav\n", 21), {"one.mid", "two.wav"}},
        {"a long line is read in 259-character pieces", longName + "\n",
         {std::string(259, 'a'), std::string(259, 'a'), std::string(82, 'a')}},
        {"control bytes lead nothing", "\x01\x02\x1f" "one.mid\n", {"one.mid"}},
        {"high bytes are names", "\xe9t\xe9.mid\n", {"\xe9t\xe9.mid"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePlaylist(c.bytes), c.entries) << c.what;
    EXPECT_EQ(PlaylistText({"a.mid", "b.wav"}), "a.mid\r\nb.wav\r\n");
}

TEST(Playlist, PositionWrapsAndRestartsWhenTheListShrinks) {
    struct Case {
        unsigned position;
        size_t count;
        std::vector<size_t> plays;  // successive tracks
        unsigned after;
    } cases[] = {
        {0, 3, {0, 1, 2, 0, 1}, 2},
        {5, 3, {0}, 0},  // past the end: entry 0, position back to 0
        {3, 3, {0, 0}, 1},  // 3 has reached the end: entry 0, then 0 again from position 0
        {2, 3, {2, 0}, 1},
        {0, 1, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        unsigned p = c.position;
        std::vector<size_t> got;
        for (size_t i = 0; i < c.plays.size(); ++i) got.push_back(TakeNextTrack(p, c.count));
        EXPECT_EQ(got, c.plays) << c.position << " of " << c.count;
        EXPECT_EQ(p, c.after) << c.position << " of " << c.count;
    }
}

TEST_F(MusicFolder, OnlyEntriesWithFilesInTheFolderPlay) {
    Touch("one.mid");
    Touch("Three.WAV");
    q::MakeFolders(root_ + "/outside");
    std::ofstream(root_ + "/outside/x.mid") << "x";
    const Names entries = {"one.mid", "two.mid", "three.wav", "../outside/x.mid", "/etc/passwd", "..", "."};
    EXPECT_EQ(PlayableEntries(entries, folder_), (Names{"one.mid", "three.wav"}));
    EXPECT_EQ(MusicFileIn(folder_, "three.wav"), q::JoinPath(folder_, "Three.WAV"));
}

TEST_F(MusicFolder, DeletedEntryIsSkippedAndTheRestMoveUp) {
    for (const char* n : {"a.mid", "b.mid", "c.mid"}) Touch(n);
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"a.mid", "b.mid", "c.mid"}));
    q::RemoveFile(q::JoinPath(folder_, "b.mid"));
    const Names playable = PlayableEntries(ReadPlaylistFile(PlaylistPath()), folder_);
    EXPECT_EQ(playable, (Names{"a.mid", "c.mid"}));
}

TEST_F(MusicFolder, ListsMusicFilesByKind) {
    for (const char* n : {"b.mid", "a.MID", "z.wav", "c.ogg", "b.OGA", "d.flac", "e.mp3", ".hidden.mid", "notes.txt"})
        Touch(n);
    // Ogg audio under its other extension sorts in with the Ogg files.
    EXPECT_EQ(ListMusicFiles(folder_), (Names{"a.MID", "b.mid", "z.wav", "b.OGA", "c.ogg", "d.flac", "e.mp3"}));
    EXPECT_TRUE(IsMusicExtension("Oga"));
}

TEST(MusicBoxRules, DelayAndUpDown) {
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"0", 1}, {"5000", 3600}, {"10", 10}, {"3600", 3600}, {"", 1}, {"99999999999999999999", 3600}};
    for (const Case& c : cases) EXPECT_EQ(MusicDelayFromText(c.typed), c.stored) << c.typed;
    UpDownRange r;
    ASSERT_TRUE(ParseUpDownCaption(kDelayUpDownCaption, r));
    EXPECT_EQ(r.minimum, 1);
    EXPECT_EQ(r.maximum, 3600);
    EXPECT_EQ(r.position, 10);
    EXPECT_FALSE(ParseUpDownCaption("1,3600", r));
}

TEST(MusicBoxRules, ListIsSortedAndSelectedByExactPlaylistNames) {
    MusicBoxModel m;
    m.load({"b.mid", "A.mid", "c.wav"}, {"c.wav", "b.MID", "gone.mid"});
    Names names;
    for (const MusicBoxEntry& e : m.entries()) names.push_back(e.name);
    EXPECT_EQ(names, (Names{"A.mid", "b.mid", "c.wav"}));
    EXPECT_FALSE(m.entries()[1].selected);  // "b.MID" is not "b.mid"
    EXPECT_TRUE(m.entries()[2].selected);
    EXPECT_EQ(m.add("B2.wav"), 2);
    EXPECT_EQ(m.add("A.mid"), 0);  // already listed: one entry
    m.setSelected(2, true);
    m.setSelected(0, true);
    EXPECT_EQ(m.playlist(), (Names{"A.mid", "B2.wav", "c.wav"}));
}

TEST_F(MusicFolder, OkWritesTheSelectionAndRestartsThePlaylist) {
    MusicBoxModel m;
    m.load({"a.mid", "b.wav"}, {});
    m.setSelected(1, true);
    SetPlaylistPosition(2);
    ASSERT_TRUE(ApplyMusicBox(m, true, false, "0"));
    EXPECT_EQ(q::ReadFileBytes(PlaylistPath()).value(), (std::vector<uint8_t>{'b', '.', 'w', 'a', 'v', '\r', '\n'}));
    EXPECT_EQ(Config().MusicPlay, 1);
    EXPECT_EQ(Config().MusicScreensaver, 0);
    EXPECT_EQ(Config().MusicDelay, 1);
    EXPECT_EQ(PlaylistPosition(), 0u);
}

TEST_F(MusicFolder, AddAsksBeforeOverwriting) {
    const std::string source = root_ + "/Song.mid";
    std::ofstream(source) << "new";
    Touch("Song.mid", "old");
    int asked = 0;
    MusicAdd r = AddMusicFile(source, folder_, [&] { return ++asked, false; });
    EXPECT_EQ(r.outcome, MusicAddOutcome::Declined);
    EXPECT_EQ(q::ReadFileBytes(q::JoinPath(folder_, "Song.mid")).value().size(), 3u);
    r = AddMusicFile(source, folder_, [&] { return ++asked, true; });
    EXPECT_EQ(r.outcome, MusicAddOutcome::Added);
    EXPECT_EQ(r.name, "Song.mid");
    EXPECT_EQ(asked, 2);
    auto bytes = q::ReadFileBytes(q::JoinPath(folder_, "Song.mid")).value();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    EXPECT_EQ(AddMusicFile(root_ + "/missing.mid", folder_, {}).outcome, MusicAddOutcome::Failed);
}

TEST(MusicBoxRules, AddOffersMidiAndWaveFirst) {
    Names labels;
    for (const MusicFilter& f : MusicAddFilters()) labels.push_back(f.label());
    EXPECT_EQ(labels, (Names{"MIDI files (*.MID *.mid)", "Wave files (*.WAV *.wav)", "Ogg Vorbis files (*.OGG *.ogg *.OGA *.oga)",
                             "FLAC files (*.FLAC *.flac)", "MP3 files (*.MP3 *.mp3)", " All files (*)"}));
}
