// quellary-tool wav info FILE | playlist show: the Wave loader and the playlist's
// reading rules, for scripts.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/paths.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "platform/text.h"
#include "sound/wave.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

bool IsHelp(const char* a) { return !std::strcmp(a, "--help") || !std::strcmp(a, "-h"); }

}  // namespace

int WavCommand(int argc, char** argv) {
    if (argc == 1 && IsHelp(argv[0])) {
        tool::Say(stdout, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool wav info FILE"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "Prints the format record of a Wave file as the player loads it:\n"
                                    "format F channels C rate R bytes_per_second B block_align A bits S data N\n"
                                    "or why it does not load (exit status 1); a Wave file of another format that\n"
                                    "libsndfile reads (float, extensible) is said to play through it."));
        return 0;
    }
    if (argc != 2 || std::strcmp(argv[0], "info") != 0) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool wav info FILE"));
        return 2;
    }
    q::sound::WaveLoad w = q::sound::LoadWaveFile(argv[1]);
    if (!w) {
        if (w.failure == q::sound::WaveFailure::NotPcm)
            if (q::sound::CanPlayMusicFile(argv[1]))
                tool::Say(stderr, "wav", 1, QT_TRANSLATE_NOOP("Tool", "%1: not PCM (format %2); the player decodes it through libsndfile"),
                          argv[1], w.format.wFormatTag);
            else
                tool::Say(stderr, "wav", 1, QT_TRANSLATE_NOOP("Tool", "%1: not PCM (format %2)"), argv[1], w.format.wFormatTag);
        else
            tool::Say(stderr, "wav", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2"), argv[1], q::translate("Sound", q::sound::WaveFailureText(w.failure)));
        return 1;
    }
    const q::sound::WaveFormat& f = w.format;
    std::printf("format %u channels %u rate %u bytes_per_second %u block_align %u bits %u data %zu\n", f.wFormatTag,
                f.nChannels, f.nSamplesPerSec, f.nAvgBytesPerSec, f.nBlockAlign, f.wBitsPerSample,
                q::sound::BlockDataSize(w.block));
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int PlaylistCommand(int argc, char** argv) {
    if (argc == 1 && IsHelp(argv[0])) {
        tool::Say(stdout, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool playlist show"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "Prints the entries of MusicPlayList.txt that would play, in play order: the\n"
                                    "reading rules applied and entries without a file in the Music folder left out."));
        return 0;
    }
    if (argc != 1 || std::strcmp(argv[0], "show") != 0) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool playlist show"));
        return 2;
    }
    const std::string path = q::sound::PlaylistPath();
    if (path.empty()) {
        tool::Say(stderr, "playlist", 1, QT_TRANSLATE_NOOP("Tool", "no per-user data folder"));
        return 1;
    }
    const q::sound::PlaylistRead list = q::sound::ReadPlaylist(path);
    if (list.status != q::sound::ListRead::Read)
        tool::Say(stderr, "playlist", 1, "%1", q::Cp1252ToUtf8(q::sound::PlaylistProblem(list)));
    if (list.status == q::sound::ListRead::Unreadable) return 1;
    for (const std::string& e : q::sound::PlayableEntries(list.entries, MusicPath()))
        std::printf("%s\n", e.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
