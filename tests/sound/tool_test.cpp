// quellary-tool wav info and playlist show, run as a script would.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "config/paths.h"
#include "platform/files.h"
#include "sound/playlist.h"
#include "sound_fixture.h"
#include "tests/support/scratch.h"

using namespace soundtest;

namespace {

using Result = scratch::CommandResult;

// Runs the tool with XDG_DATA_HOME at `dataHome`; stdout and stderr together.
Result Tool(const std::string& args, const std::string& dataHome) {
    return scratch::RunCommand("XDG_DATA_HOME='" + dataHome + "' '" QUELLARY_PROGRAM_DIR "/quellary-tool' " + args +
                               " 2>&1");
}

}  // namespace

TEST(SoundTool, WavInfoPrintsTheRecordOrTheFailure) {
    const scratch::TempDir tmp("quellary-wavtool");
    const std::string dir = tmp.str();
    Write(dir + "tone.wav", Riff({Chunk("fmt ", Fmt(1, 2, 22050, 16, 18)), Chunk("data", Bytes(400))}));
    Write(dir + "float.wav", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 32)), Chunk("data", Bytes(8))}));
    Write(dir + "odd.wav", Riff({Chunk("fmt ", Fmt(0x1234, 1, 8000, 16)), Chunk("data", Bytes(8))}));
    Write(dir + "cut.wav", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 8)), Chunk("data", Bytes(8), 5000)}));
    struct Case {
        const char* file;
        int code;
        std::string out;
    } cases[] = {
        {"tone.wav", 0, "format 1 channels 2 rate 22050 bytes_per_second 88200 block_align 4 bits 16 data 400\n"},
        {"float.wav", 1,
         "quellary-tool wav: " + dir + "float.wav: not PCM (format 3); the player decodes it through libsndfile\n"},
        {"odd.wav", 1, "quellary-tool wav: " + dir + "odd.wav: not PCM (format 4660)\n"},
        {"cut.wav", 1, "quellary-tool wav: " + dir + "cut.wav: the data chunk is truncated\n"},
    };
    for (const Case& c : cases) {
        Result r = Tool("wav info '" + dir + c.file + "'", dir);
        EXPECT_EQ(r.code, c.code) << c.file;
        EXPECT_EQ(r.out, c.out) << c.file;
    }
}

TEST(SoundTool, PlaylistShowPrintsWhatWouldPlay) {
    const scratch::TempDir tmp("quellary-playlisttool");
    const std::string home = tmp.path.string();
    const scratch::EnvOverride data("XDG_DATA_HOME", home);
    ASSERT_TRUE(q::MakeFolders(MusicPath()));
    for (const char* n : {"one.mid", "Two.wav"}) Write(q::JoinPath(MusicPath(), n), {'x'});
    std::string text = "  one.mid\r\ngone.mid\n../one.mid\ntwo.WAV\n";
    ASSERT_TRUE(q::WriteFileAtomic(q::sound::PlaylistPath(), text));
    Result r = Tool("playlist show", home);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "one.mid\ntwo.WAV\n");
}

TEST(SoundTool, PlaylistShowSaysWhenTheListIsCutOrUnreadable) {
    const scratch::TempDir tmp("quellary-playlisttool");
    const std::string home = tmp.path.string();
    const scratch::EnvOverride data("XDG_DATA_HOME", home);
    ASSERT_TRUE(q::MakeFolders(MusicPath()));
    Write(q::JoinPath(MusicPath(), "a"), {'x'});
    // Twenty megabytes of one-letter lines: cut at the limit, nothing aborts.
    std::string lines;
    for (int i = 0; i < 10 << 20; ++i) lines += "a\n";
    ASSERT_TRUE(q::WriteFileAtomic(q::sound::PlaylistPath(), lines));
    Result r = Tool("playlist show", home);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("quellary-tool playlist: The playlist is longer than any list of music: only its first 4096 "
                         "entries are used.\n"),
              std::string::npos);
    EXPECT_LT(r.out.size(), 4096u * 2 + 200);
    // A named pipe in its place is said, with a failing exit, and not waited on.
    std::filesystem::remove(q::sound::PlaylistPath());
    ASSERT_EQ(::mkfifo(q::sound::PlaylistPath().c_str(), 0600), 0);
    r = Tool("playlist show", home);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "quellary-tool playlist: The playlist MusicPlayList.txt cannot be read: no music plays from it.\n");
}
