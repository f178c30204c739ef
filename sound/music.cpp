#include "sound/music.h"

#include <SDL.h>
#include <fluidsynth.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "config/paths.h"
#include "platform/files.h"
#include "platform/memblock.h"
#include "sound/midifile.h"
#include "sound/playlist.h"
#include "sound/wave.h"

namespace q::sound {

// One track's source audio, fed to the converter on the audio thread.
struct Track {
    virtual ~Track() = default;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
    int rate = 44100;
    // Puts the next piece into the stream; false when the source has nothing more.
    virtual bool feed(SDL_AudioStream* stream) = 0;
};

LoadedTrack::LoadedTrack() = default;
LoadedTrack::~LoadedTrack() = default;
LoadedTrack::LoadedTrack(LoadedTrack&&) noexcept = default;
LoadedTrack& LoadedTrack::operator=(LoadedTrack&&) noexcept = default;

namespace {

// Source frames handed to the converter per step: small enough that the first buffer
// is ready at once, large enough that a buffer takes few steps.
constexpr int kFeedFrames = 2048;
// How long a MIDI track may ring on after its last event (held notes, reverb).
constexpr int kMidiTailSeconds = 3;
constexpr size_t kMidiFileLimit = size_t(16) << 20;
// The rate asked of the output; the synthesizer renders at it.
constexpr int kOutputRate = 44100;
// FluidSynth's own default (0.2) leaves a piano some 30 dB below full scale.
constexpr double kMidiGain = 0.4;

// Samples in memory: a loaded Wave block (locked while it plays) or decoded data.
struct PcmTrack : Track {
    Block block;
    std::vector<int16_t> decoded;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    size_t frameBytes = 1;
    bool widen24 = false;  // 24-bit samples go to the converter as 32-bit ones
    std::vector<int32_t> wide;

    ~PcmTrack() override {
        if (block && data) MemUnlock(block.get());
    }
    bool feed(SDL_AudioStream* stream) override {
        if (pos >= size) return false;
        const size_t n = std::min(size - pos, size_t(kFeedFrames) * frameBytes);
        if (widen24) {
            wide.resize(n / 3);
            const uint8_t* p = data + pos;
            for (size_t i = 0; i < wide.size(); ++i, p += 3)
                wide[i] = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
            SDL_AudioStreamPut(stream, wide.data(), int(wide.size() * 4));
        } else {
            SDL_AudioStreamPut(stream, data + pos, int(n));
        }
        pos += n;
        return true;
    }
};

struct MidiTrack : Track {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::vector<float> buffer;
    long tailFrames = 0;

    ~MidiTrack() override {
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
    bool feed(SDL_AudioStream* stream) override {
        if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) {
            if (tailFrames <= 0 || fluid_synth_get_active_voice_count(synth) == 0) return false;
            tailFrames -= kFeedFrames;
        }
        buffer.resize(size_t(kFeedFrames) * 2);
        fluid_synth_write_float(synth, kFeedFrames, buffer.data(), 0, 2, buffer.data(), 1, 2);
        SDL_AudioStreamPut(stream, buffer.data(), int(buffer.size() * sizeof(float)));
        return true;
    }
};

// The one output and what it plays. The user-interface thread sets it up before the
// output starts and takes it down after the output has closed, so the audio thread
// owns it in between.
struct Output {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    uint64_t token = 0;
    MusicWindow* window = nullptr;
    std::unique_ptr<Track> track;
    SDL_AudioStream* stream = nullptr;
    bool sourceEnded = false;
    bool reported = false;
    std::atomic<uint64_t> buffers{0};
};

Output& Out() {
    static Output o;
    return o;
}
uint64_t nextToken = 0;
unsigned position = 0;
std::string soundFontOverride;
// Files that failed to start in this run, for the dialog's marks; a failure of
// the output device itself says nothing about the file.
std::set<std::string>& FailedFiles() {
    static std::set<std::string> files;
    return files;
}
bool outputFailed = false;

void Fill(void* userdata, Uint8* out, int len) {
    auto& o = *static_cast<Output*>(userdata);
    int got = 0;
    while (got < len) {
        const int n = SDL_AudioStreamGet(o.stream, out + got, len - got);
        if (n < 0) break;
        got += n;
        if (got >= len) break;
        if (o.sourceEnded) break;
        if (!o.track->feed(o.stream)) {
            o.sourceEnded = true;
            SDL_AudioStreamFlush(o.stream);
        }
    }
    if (got < len) std::memset(out + got, o.spec.silence, size_t(len - got));
    o.buffers.fetch_add(1, std::memory_order_relaxed);
    if (o.sourceEnded && !o.reported && SDL_AudioStreamAvailable(o.stream) == 0) {
        o.reported = true;
        if (o.window) o.window->postDeviceDone(DeviceDone{o.token});
    }
}

bool AudioReady() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    // The program handles its own signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void CloseOutput() {
    Output& o = Out();
    // Closing waits for the audio thread: nothing of the track is in use afterwards.
    if (o.device) SDL_CloseAudioDevice(o.device);
    o.device = 0;
    if (o.stream) SDL_FreeAudioStream(o.stream);
    o.stream = nullptr;
    o.track.reset();
    o.window = nullptr;
}

bool OpenOutput() {
    if (!AudioReady()) {
        outputFailed = true;
        return false;
    }
    Output& o = Out();
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;
    want.callback = Fill;
    want.userdata = &o;
    o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &o.spec,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    outputFailed = o.device == 0;
    return o.device != 0;
}

// Starts `track` on the open output; on failure everything is closed again.
bool Start(MusicWindow* window, std::unique_ptr<Track> track) {
    Output& o = Out();
    o.stream = SDL_NewAudioStream(track->format, Uint8(track->channels), track->rate, o.spec.format,
                                  o.spec.channels, o.spec.freq);
    if (!o.stream) {
        CloseOutput();
        return false;
    }
    o.track = std::move(track);
    o.window = window;
    o.token = ++nextToken;
    o.sourceEnded = false;
    o.reported = false;
    o.buffers = 0;
    SDL_PauseAudioDevice(o.device, 0);
    return true;
}

// The wave-output device takes whole frames of 8, 16, 24 or 32-bit PCM, one to eight
// channels.
std::unique_ptr<PcmTrack> WaveTrack(Block block) {
    const WaveFormat f = BlockFormat(block);
    const int bits = f.wBitsPerSample;
    if (f.nChannels < 1 || f.nChannels > 8 || f.nSamplesPerSec < 1 || f.nSamplesPerSec > 768000) return nullptr;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
    if (f.nBlockAlign != f.nChannels * bits / 8) return nullptr;
    auto t = std::make_unique<PcmTrack>();
    t->format = bits == 8 ? AUDIO_U8 : bits == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
    t->widen24 = bits == 24;
    t->channels = f.nChannels;
    t->rate = int(f.nSamplesPerSec);
    t->frameBytes = f.nBlockAlign;
    t->size = BlockDataSize(block) / t->frameBytes * t->frameBytes;
    t->data = static_cast<const uint8_t*>(MemLock(block.get())) + kWaveFormatSize;
    t->block = std::move(block);
    return t;
}

// Ogg Vorbis, FLAC, MP3: decoded whole to 16-bit samples, as a Wave file is loaded whole.
std::unique_ptr<PcmTrack> DecodedTrack(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return nullptr;
    std::unique_ptr<PcmTrack> t;
    if (info.channels >= 1 && info.channels <= 8 && info.samplerate > 0) {
        t = std::make_unique<PcmTrack>();
        t->channels = info.channels;
        t->rate = info.samplerate;
        t->frameBytes = size_t(info.channels) * 2;
        const size_t limit = MEM_BLOCK_LIMIT / 2;
        std::vector<int16_t>& s = t->decoded;
        // Read as floats of -1..1 whatever the file holds: float files read as
        // integers would come out as 0 and 1, or scaled to their peak.
        std::vector<float> piece(size_t(65536) * size_t(info.channels));
        for (;;) {
            const size_t at = s.size();
            if (at >= limit) {
                t.reset();  // longer than any block the program would load
                break;
            }
            const sf_count_t got = sf_readf_float(f, piece.data(), 65536);
            if (got <= 0) break;
            const size_t n = size_t(got) * size_t(info.channels);
            s.resize(at + n);
            for (size_t i = 0; i < n; ++i)
                s[at + i] = int16_t(std::lrint(std::clamp(piece[i], -1.0f, 1.0f) * 32767.0f));
        }
        if (t && s.empty()) t.reset();
        if (t) {
            s.shrink_to_fit();
            t->data = reinterpret_cast<const uint8_t*>(s.data());
            t->size = s.size() * 2;
        }
    }
    sf_close(f);
    return t;
}

void Quiet(int, const char*, void*) {}

std::unique_ptr<MidiTrack> MakeMidiTrack(const std::vector<uint8_t>& bytes, int rate) {
    static bool quiet = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, Quiet, nullptr);
        return true;
    }();
    (void)quiet;
    const std::string font = SoundFontPath();
    if (font.empty()) return nullptr;
    auto t = std::make_unique<MidiTrack>();
    t->format = AUDIO_F32SYS;
    t->channels = 2;
    t->rate = rate;
    t->tailFrames = long(rate) * kMidiTailSeconds;
    t->settings = new_fluid_settings();
    if (!t->settings) return nullptr;
    fluid_settings_setnum(t->settings, "synth.sample-rate", double(rate));
    fluid_settings_setint(t->settings, "synth.lock-memory", 0);
    fluid_settings_setnum(t->settings, "synth.gain", kMidiGain);
    fluid_settings_setint(t->settings, "synth.cpu-cores", 1);
    // The song follows the samples rendered, not the wall clock: the output pulls it.
    fluid_settings_setstr(t->settings, "player.timing-source", "sample");
    t->synth = new_fluid_synth(t->settings);
    if (!t->synth || fluid_synth_sfload(t->synth, font.c_str(), 1) == FLUID_FAILED) return nullptr;
    t->player = new_fluid_player(t->synth);
    if (!t->player || fluid_player_add_mem(t->player, bytes.data(), bytes.size()) != FLUID_OK ||
        fluid_player_play(t->player) != FLUID_OK)
        return nullptr;
    return t;
}

LoadedTrack Loaded(std::unique_ptr<Track> t) {
    LoadedTrack r;
    r.ok = t != nullptr;
    r.track = std::move(t);
    return r;
}

LoadedTrack LoadWaveTrack(const std::string& path) {
    WaveLoad w = LoadWaveFile(path);
    // A whole file in a format of its own (float, extensible) is libsndfile's to read;
    // a truncated or shapeless one stays refused.
    if (w.failure == WaveFailure::NotPcm) return Loaded(DecodedTrack(path));
    if (!w) return {};
    std::unique_ptr<PcmTrack> t = WaveTrack(std::move(w.block));
    if (!t) return Loaded(DecodedTrack(path));
    return Loaded(std::move(t));
}

LoadedTrack LoadMidiTrack(const std::string& path) {
    auto bytes = ReadFileBytes(path, kMidiFileLimit);
    MidiHeader h;
    if (!bytes || !ReadMidiHeader(*bytes, h)) return {};
    // The synthesizer (and its sound font) is ready before the output opens, so the
    // song starts with the output's first buffer.
    return Loaded(MakeMidiTrack(*bytes, kOutputRate));
}

}  // namespace

MusicWindow::~MusicWindow() { ReleaseMusicWindow(this); }

void ReleaseMusicWindow(MusicWindow* window) {
    if (!window) return;
    // A track still loading for a window that goes away never starts.
    window->musicStopped();
    if (Out().window == window) CloseOutput();
}

LoadedTrack LoadMusicTrack(const std::string& path) {
    const std::string ext = ExtensionOf(path);
    LoadedTrack t;
    if (EqualsNoCase(ext, "wav")) t = LoadWaveTrack(path);
    else if (EqualsNoCase(ext, "mid")) t = LoadMidiTrack(path);
    else if (IsMusicExtension(ext)) t = Loaded(DecodedTrack(path));
    else t.ok = true;
    t.path = path;
    return t;
}

bool StartLoadedTrack(MusicWindow* window, LoadedTrack t) {
    CloseOutput();
    outputFailed = false;
    bool ok = t.ok;
    if (ok && t.track) ok = OpenOutput() && Start(window, std::move(t.track));
    // A file that failed is marked for the music dialog; a missing sound device marks none.
    if (!t.path.empty()) {
        if (ok) FailedFiles().erase(t.path);
        else if (!outputFailed) FailedFiles().insert(t.path);
    }
    return ok;
}

bool PlayMusicFile(MusicWindow* window, const std::string& path) {
    StopMusic(window);
    return StartLoadedTrack(window, LoadMusicTrack(path));
}

bool CanPlayMusicFile(const std::string& path) {
    if (FailedFiles().count(path)) return false;
    const std::string ext = ExtensionOf(path);
    if (EqualsNoCase(ext, "mid")) {
        auto bytes = ReadFileBytes(path, kMidiFileLimit);
        MidiHeader h;
        return bytes && ReadMidiHeader(*bytes, h) && !SoundFontPath().empty();
    }
    if (!IsMusicExtension(ext)) return true;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return false;
    sf_close(f);
    return info.channels >= 1 && info.channels <= 8 && info.samplerate > 0 && info.frames > 0;
}

void StopMusic(MusicWindow* window) {
    if (window) window->musicStopped();
    CloseOutput();
}

std::optional<std::string> NextPlaylistFile(std::string* problem) {
    const std::string folder = MusicPath();
    const PlaylistRead list = ReadPlaylist(PlaylistPath());
    if (problem) *problem = PlaylistProblem(list);
    const std::vector<std::string> entries = PlayableEntries(list.entries, folder);
    if (entries.empty()) return std::nullopt;
    const size_t k = TakeNextTrack(position, entries.size());
    return MusicFileIn(folder, entries[k]);
}

bool PlayNextInPlaylist(MusicWindow* window, bool* tried) {
    if (tried) *tried = false;
    auto file = NextPlaylistFile();
    if (file && tried) *tried = true;
    return file && PlayMusicFile(window, *file);
}

bool MusicNotify(MusicWindow* window, DeviceDone done) {
    Output& o = Out();
    if (!o.device || done.device != o.token) return false;
    CloseOutput();
    if (window) window->postTrackEnded();
    return true;
}

bool MusicPlaying() { return Out().device != 0; }

unsigned PlaylistPosition() { return position; }
void SetPlaylistPosition(unsigned p) { position = p; }

std::string SoundFontPath() {
    if (!soundFontOverride.empty()) return FileExists(soundFontOverride) ? soundFontOverride : std::string();
    if (fluid_settings_t* s = new_fluid_settings()) {
        char* def = nullptr;
        std::string found;
        if (fluid_settings_getstr_default(s, "synth.default-soundfont", &def) == FLUID_OK && def &&
            FileExists(def))
            found = def;
        delete_fluid_settings(s);
        if (!found.empty()) return found;
    }
    for (const char* p : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
                          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                          "/usr/share/soundfonts/default.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2"})
        if (FileExists(p)) return p;
    return {};
}

void SetSoundFontPath(const std::string& path) { soundFontOverride = path; }

OutputInfo CurrentOutput() {
    const Output& o = Out();
    OutputInfo i;
    if (!o.device) return i;
    i.rate = o.spec.freq;
    i.channels = o.spec.channels;
    i.bitsPerSample = SDL_AUDIO_BITSIZE(o.spec.format);
    i.buffers = o.buffers.load(std::memory_order_relaxed);
    return i;
}

}  // namespace q::sound
