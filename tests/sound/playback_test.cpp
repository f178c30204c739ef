// Playback on SDL's disk driver: what the output device received.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

#include "config/paths.h"
#include "config/settings.h"
#include "platform/files.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/wave.h"
#include "sound_fixture.h"
#include "tests/support/scratch.h"

using namespace soundtest;
using namespace q::sound;

namespace {

class Playback : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-playback"};
    void SetUp() override {
        dir_ = tmp_.str();
        raw_ = UseDiskOutput(dir_ + "output.raw");
        SetSoundFontPath("");
    }
    void TearDown() override {
        StopMusic(&window_);
        SetSoundFontPath("");
    }
    // Plays the file to its end; what the device got, as its first channel.
    std::vector<double> PlayToEnd(const std::string& path, int& rate) {
        window_.trackEnded = 0;
        EXPECT_TRUE(PlayMusicFile(&window_, path)) << path;
        const OutputInfo out = CurrentOutput();
        EXPECT_EQ(out.bitsPerSample, 16);
        rate = out.rate;
        auto done = window_.wait();
        EXPECT_TRUE(done.has_value()) << "no end of track for " << path;
        if (done) {
            EXPECT_TRUE(MusicNotify(&window_, *done));
        }
        EXPECT_EQ(window_.trackEnded, 1);
        EXPECT_FALSE(MusicPlaying());
        return Channel0(Read(raw_), out.channels);
    }
    std::string dir_, raw_;
    WaitingWindow window_;
};

// A 440 Hz tone written by libsndfile in a compressed format.
bool WriteCompressed(const std::string& path, int format) {
    SF_INFO info{};
    info.samplerate = 32000;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    std::vector<short> s(32000 / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = short(12000 * std::sin(2 * M_PI * 440 * double(i) / 32000));
    const bool ok = sf_writef_short(f, s.data(), sf_count_t(s.size())) == sf_count_t(s.size());
    sf_close(f);
    return ok;
}

}  // namespace

TEST_F(Playback, ToneReachesTheDeviceAtItsPitch) {
    struct Case {
        const char* name;
        int sndfileFormat;  // 0: a Wave file of ours
    } cases[] = {
        {"tone.wav", 0},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + c.name;
        if (c.sndfileFormat) ASSERT_TRUE(WriteCompressed(path, c.sndfileFormat)) << sf_strerror(nullptr);
        else Write(path, ToneWave(440, 22050, 0.5));  // resampled to the device's rate
        int rate = 0;
        const std::vector<double> s = PlayToEnd(path, rate);
        ASSERT_GT(rate, 0);
        // The tone is half a second long: most of it reached the output.
        size_t first = 0;
        while (first < s.size() && std::abs(s[first]) < 1000) ++first;
        ASSERT_GT(s.size(), first + size_t(rate) * 4 / 10);
        EXPECT_NEAR(DominantFrequency(s, first + 1000, 8192, rate), 440, 20);
        EXPECT_GT(Rms(std::vector<double>(s.begin() + first, s.begin() + first + rate / 4)), 5000);
    }
}

// Wave files of formats our reader leaves to libsndfile, written by sox: 24-bit
// (sox writes it with the extensible header) and 32-bit float.
TEST_F(Playback, ExtensibleAndFloatWavesPlayAtTheirPitchAndLength) {
    if (scratch::RunCommand("command -v sox >/dev/null").code != 0) GTEST_SKIP() << "sox is not installed";
    struct Case {
        const char* name;
        const char* encoding;
    } cases[] = {{"deep.wav", "-b 24 -e signed-integer"}, {"float.wav", "-b 32 -e floating-point"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + c.name;
        raw_ = UseDiskOutput(path + ".raw");
        ASSERT_EQ(scratch::RunCommand("sox -n -r 22050 -c 1 " + std::string(c.encoding) + " '" + path +
                                      "' synth 0.6 sine 440 vol 0.4 2>&1")
                      .code,
                  0);
        EXPECT_NE(q::sound::LoadWaveFile(path).failure, WaveFailure::None);  // not ours to read
        EXPECT_TRUE(CanPlayMusicFile(path));
        int rate = 0;
        const std::vector<double> s = PlayToEnd(path, rate);
        ASSERT_GT(rate, 0);
        size_t first = 0, last = s.size();
        while (first < s.size() && std::abs(s[first]) < 1000) ++first;
        while (last > first && std::abs(s[last - 1]) < 1000) --last;
        EXPECT_NEAR(double(last - first) / rate, 0.6, 0.03);
        ASSERT_GT(last, first + 9000);
        EXPECT_NEAR(DominantFrequency(s, first + 1000, 8192, rate), 440, 20);
        EXPECT_NEAR(Rms(std::vector<double>(s.begin() + long(first), s.begin() + long(last))), 0.4 * 32767 / M_SQRT2,
                    1000);
    }
}

TEST_F(Playback, MidiRendersThroughTheSoundFont) {
    ASSERT_FALSE(SoundFontPath().empty()) << "no General MIDI sound font installed";
    const std::string path = dir_ + "notes.mid";
    Write(path, Midi({60, 64, 67, 72}));
    int rate = 0;
    const std::vector<double> s = PlayToEnd(path, rate);
    // Four eighth notes at 120 bpm: a second of sound from the first buffer on.
    ASSERT_GT(s.size(), size_t(rate));
    for (size_t at = 0; at + size_t(rate) / 4 <= size_t(rate); at += size_t(rate) / 4)
        EXPECT_GT(Rms(std::vector<double>(s.begin() + long(at), s.begin() + long(at) + rate / 4)), 300) << at;
}

TEST_F(Playback, WhatCannotPlayFailsAndLeavesTheOutputClosed) {
    Bytes truncated = ToneWave(440, 8000, 0.1);
    truncated.resize(truncated.size() / 2);
    Bytes midiTruncated = Midi({60, 62});
    midiTruncated.resize(midiTruncated.size() - 4);
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"unknown-tag.wav", Riff({Chunk("fmt ", Fmt(0x1234, 1, 8000, 16)), Chunk("data", Bytes(800))})},
        {"truncated.wav", truncated},
        {"no-channels.wav", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16)), Chunk("data", Bytes(800))})},
        {"empty.mid", {}},
        {"junk.mid", Bytes(200, 0x5A)},
        {"truncated.mid", midiTruncated},
        {"junk.ogg", Bytes(300, 0x11)},
        {"empty.flac", {}},
    };
    for (const Case& c : cases) {
        Write(dir_ + c.name, c.bytes);
        EXPECT_FALSE(PlayMusicFile(&window_, dir_ + c.name)) << c.name;
        EXPECT_FALSE(MusicPlaying()) << c.name;
        // Once it failed, the music dialog marks it.
        EXPECT_FALSE(CanPlayMusicFile(dir_ + c.name)) << c.name;
    }
    EXPECT_FALSE(PlayMusicFile(&window_, dir_ + "missing.wav"));
    // A kind of file the player does not know plays nothing, and says so by succeeding.
    Write(dir_ + "notes.txt", {'x'});
    EXPECT_TRUE(PlayMusicFile(&window_, dir_ + "notes.txt"));
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(Playback, MidiWithoutASoundFontFails) {
    const std::string path = dir_ + "notes.mid";
    Write(path, Midi({60}));
    SetSoundFontPath(dir_ + "no-such.sf2");
    EXPECT_FALSE(PlayMusicFile(&window_, path));
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(Playback, StoppedTrackReportsNothing) {
    Write(dir_ + "a.wav", ToneWave(440, 8000, 0.05));
    ASSERT_TRUE(PlayMusicFile(&window_, dir_ + "a.wav"));
    auto done = window_.wait();
    ASSERT_TRUE(done);
    StopMusic(&window_);
    EXPECT_FALSE(MusicNotify(&window_, *done));
    EXPECT_EQ(window_.trackEnded, 0);
    // Starting a track stops the one before: its message is stale too.
    ASSERT_TRUE(PlayMusicFile(&window_, dir_ + "a.wav"));
    done = window_.wait();
    ASSERT_TRUE(done);
    ASSERT_TRUE(PlayMusicFile(&window_, dir_ + "a.wav"));
    EXPECT_FALSE(MusicNotify(&window_, *done));
}

TEST_F(Playback, NextInPlaylistPlaysTheEntriesInTurn) {
    setenv("XDG_DATA_HOME", (dir_ + "data").c_str(), 1);
    ASSERT_TRUE(q::MakeFolders(MusicPath()));
    SetPlaylistPosition(0);
    EXPECT_FALSE(PlayNextInPlaylist(&window_));  // no playlist
    for (const char* n : {"a.wav", "c.wav"}) Write(q::JoinPath(MusicPath(), n), ToneWave(440, 8000, 0.05));
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"a.wav", "gone.wav", "  c.wav"}));
    std::vector<unsigned> positions;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(PlayNextInPlaylist(&window_));
        EXPECT_TRUE(MusicPlaying());
        positions.push_back(PlaylistPosition());
    }
    EXPECT_EQ(positions, (std::vector<unsigned>{1, 0, 1}));
    ASSERT_TRUE(WritePlaylistFile(PlaylistPath(), {"gone.wav"}));
    EXPECT_FALSE(PlayNextInPlaylist(&window_));
}

TEST_F(Playback, DeliveredMusicPlaysFromStartToEnd) {
    const std::string folder = QUELLARY_PROGRAM_DIR "/defaults/Music";
    const Bytes text = Read(QUELLARY_PROGRAM_DIR "/defaults/MusicPlayList.txt");
    const std::vector<std::string> listed = ParsePlaylist(std::string(text.begin(), text.end()));
    EXPECT_EQ(PlayableEntries(listed, folder), listed);
    ASSERT_EQ(ListMusicFiles(folder).size(), listed.size());
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    } cases[] = {{"Ode to Joy.mid", 30, 42}, {"Little Star.mid", 25, 35}, {"Evening Chimes.wav", 5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int rate = 0;
        const std::vector<double> s = PlayToEnd(q::JoinPath(folder, c.name), rate);
        ASSERT_GT(rate, 0);
        size_t last = s.size();
        while (last > 0 && std::abs(s[last - 1]) < 30) --last;
        const double seconds = double(last) / rate;
        EXPECT_GT(seconds, c.minSeconds);
        EXPECT_LT(seconds, c.maxSeconds);
        EXPECT_GT(Rms(std::vector<double>(s.begin(), s.begin() + long(last))), 300);
    }
}
