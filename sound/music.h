// Playback: one audio output (SDL), opened when a track starts and closed when it
// ends or is stopped; Wave data from memory, MIDI through the FluidSynth synthesizer,
// Ogg Vorbis, FLAC and MP3 decoded whole by libsndfile. One track at a time, for the
// whole program. Every call but LoadMusicTrack is made on the user-interface thread;
// the audio thread only hands the end of a track to the window that started it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace q::sound {

// The message the audio thread sends when the output has played everything.
struct DeviceDone {
    uint64_t device = 0;  // which output it was: a stale one is not handled
};

// Where a track's end is reported: the main window or the music dialog.
class MusicWindow {
public:
    // Derived windows call ReleaseMusicWindow in their own destructor.
    virtual ~MusicWindow();
    // Called on the audio thread: queue `done` for MusicNotify on the user-interface
    // thread, and nothing more.
    virtual void postDeviceDone(DeviceDone done) = 0;
    // Called by MusicNotify on the user-interface thread: the track-ended message.
    virtual void postTrackEnded() = 0;
    // Called by StopMusic on the user-interface thread: a track still loading for
    // this window is not to start.
    virtual void musicStopped() {}
};

// One track's source audio, made ready on any thread.
struct Track;
// A track read and decoded off the user-interface thread, to be started on it.
struct LoadedTrack {
    LoadedTrack();
    ~LoadedTrack();
    LoadedTrack(LoadedTrack&&) noexcept;
    LoadedTrack& operator=(LoadedTrack&&) noexcept;
    // Loaded, or a file of a kind nothing plays (which starts nothing and is no failure).
    bool ok = false;
    std::unique_ptr<Track> track;
    std::string path;  // the file it was read from
};
// Reads and decodes the file by its extension; touches no output, so any thread may.
LoadedTrack LoadMusicTrack(const std::string& path);
// On the user-interface thread: stops whatever plays and starts the loaded track,
// its end reported to `window`. True when it plays (or there was nothing to play).
bool StartLoadedTrack(MusicWindow* window, LoadedTrack track);

// The file the playlist plays next (the position moved on), or nothing; `problem`
// gets what to tell about a playlist that could not be read whole.
std::optional<std::string> NextPlaylistFile(std::string* problem = nullptr);

// Stops whatever plays and starts the file by its extension (".wav", ".mid", ".ogg",
// ".oga", ".flac", ".mp3", any case). Wave files our reader refuses for their format
// (float, extensible, 24-bit) go through libsndfile. True when it plays; an unknown extension is true and
// plays nothing. Its end is reported to `window`.
bool PlayMusicFile(MusicWindow* window, const std::string& path);
// Stops and releases whatever plays; no end is reported.
void StopMusic(MusicWindow* window);
// The next entry of the playlist that exists, played; true when a track started.
// `tried` (when given) tells whether there was an entry to try: false with an entry
// tried means that entry cannot play, and the caller waits its pause before the next.
bool PlayNextInPlaylist(MusicWindow* window, bool* tried = nullptr);
// Whether the file looks playable, by a look at its header (MIDI: and a sound font),
// and did not fail to start in this run. For marking entries; playing decides.
bool CanPlayMusicFile(const std::string& path);
// The device-done message of the current track: the output is closed and the
// track-ended message posted to `window`. False (not handled) for any other.
bool MusicNotify(MusicWindow* window, DeviceDone done);

// Whether a track is loaded (playing, or played out and not yet notified).
bool MusicPlaying();
// Stops the track when it reports to `window`: a window calls it as it goes away.
void ReleaseMusicWindow(MusicWindow* window);

// The playlist position: 0 at start and after the music dialog's OK.
unsigned PlaylistPosition();
void SetPlaylistPosition(unsigned position);

// The General MIDI sound font: FluidSynth's default, else the Debian paths. Tests
// may name another file (an empty text restores the search).
std::string SoundFontPath();
void SetSoundFontPath(const std::string& path);

// What the output was opened with, and how many buffers it has filled since.
struct OutputInfo {
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // signed integer samples, native byte order
    uint64_t buffers = 0;
};
OutputInfo CurrentOutput();

}  // namespace q::sound
