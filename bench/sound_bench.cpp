// Playback on SDL's dummy driver, which paces itself like a sound card:
// - the time from PlayMusicFile to the first buffer the output fills, for a 3-minute
//   Wave file (31 MB loaded whole), a MIDI file (sound font loaded per track) and the
//   3-minute FLAC file (decoded whole);
// - the share of one core the process uses while a MIDI (or Wave) track plays.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/music.h"

namespace {

struct NullWindow : q::sound::MusicWindow {
    ~NullWindow() override { q::sound::ReleaseMusicWindow(this); }
    void postDeviceDone(q::sound::DeviceDone) override {}
    void postTrackEnded() override {}
};

void Le16(std::string& b, uint32_t v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
void Le32(std::string& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

const std::string& WaveFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/bench_sound_3min.wav";
        const uint32_t rate = 44100, frames = rate * 180;
        std::string b = "RIFF";
        Le32(b, 36 + frames * 4);
        b += "WAVEfmt ";
        Le32(b, 16);
        Le16(b, 1);
        Le16(b, 2);
        Le32(b, rate);
        Le32(b, rate * 4);
        Le16(b, 4);
        Le16(b, 16);
        b += "data";
        Le32(b, frames * 4);
        b.reserve(b.size() + size_t(frames) * 4);
        for (uint32_t i = 0; i < frames; ++i) {
            const auto s = uint16_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate)));
            Le16(b, s);
            Le16(b, s);
        }
        std::ofstream(p, std::ios::binary) << b;
        return p;
    }();
    return path;
}

// The same three minutes as FLAC: decoded whole before the first buffer.
const std::string& FlacFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/bench_sound_3min.flac";
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        if (SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info)) {
            std::vector<short> s(size_t(44100) * 2);
            for (int second = 0; second < 180; ++second) {
                for (size_t i = 0; i < s.size() / 2; ++i)
                    s[2 * i] = s[2 * i + 1] = short(8000 * std::sin(2 * M_PI * 440 * double(i) / 44100));
                sf_writef_short(f, s.data(), 44100);
            }
            sf_close(f);
        }
        return p;
    }();
    return path;
}

// Three minutes of four-voice chords, a new one every quarter note at 120 bpm.
const std::string& MidiFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/bench_sound_3min.mid";
        std::string t;
        t += std::string("\x00\xC0\x00\x00\xC1\x30", 6);  // piano, strings
        for (int beat = 0; beat < 360; ++beat) {
            const int root = 48 + (beat * 5) % 12;
            for (int v = 0; v < 4; ++v) t += std::string{'\x00', char(v ? 0x91 : 0x90), char(root + v * 4), '\x60'};
            t += std::string{'\x60', '\x80', char(root), '\x00'};
            for (int v = 1; v < 4; ++v) t += std::string{'\x00', '\x81', char(root + v * 4), '\x00'};
        }
        t += std::string("\x00\xFF\x2F\x00", 4);
        std::string b = "MThd";
        b += std::string("\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 10);
        b += "MTrk";
        for (int s = 24; s >= 0; s -= 8) b += char((t.size() >> s) & 0xFF);
        b += t;
        std::ofstream(p, std::ios::binary) << b;
        return p;
    }();
    return path;
}

void FirstBuffer(benchmark::State& state, const std::string& path) {
    NullWindow w;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!q::sound::PlayMusicFile(&w, path)) {
            state.SkipWithError("the track does not play (no audio, no sound font?)");
            return;
        }
        while (q::sound::CurrentOutput().buffers == 0) std::this_thread::yield();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        q::sound::StopMusic(&w);
    }
}

void BM_FirstBufferWave3Min(benchmark::State& state) { FirstBuffer(state, WaveFile()); }
void BM_FirstBufferMidi(benchmark::State& state) { FirstBuffer(state, MidiFile()); }
void BM_FirstBufferFlac3Min(benchmark::State& state) { FirstBuffer(state, FlacFile()); }

double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Plays for five seconds of real time; the counter is CPU time over wall time.
void CpuWhilePlaying(benchmark::State& state, const std::string& path) {
    NullWindow w;
    for (auto _ : state) {
        if (!q::sound::PlayMusicFile(&w, path)) {
            state.SkipWithError("the track does not play");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the start
        const double c0 = ProcessSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["cpu_percent"] = 100.0 * (ProcessSeconds() - c0) / wall;
        q::sound::StopMusic(&w);
    }
}

void BM_CpuWhileMidiPlays(benchmark::State& state) { CpuWhilePlaying(state, MidiFile()); }
void BM_CpuWhileWavePlays(benchmark::State& state) { CpuWhilePlaying(state, WaveFile()); }

}  // namespace

BENCHMARK(BM_FirstBufferWave3Min)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstBufferMidi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstBufferFlac3Min)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CpuWhileMidiPlays)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CpuWhileWavePlays)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    // The dummy driver paces itself as a sound card would; set another to hear it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
