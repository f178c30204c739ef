// Wave and MIDI files built byte by byte, a music window that hands the audio
// thread's message to the test's thread, and a look at what SDL's disk driver wrote.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sound/music.h"

namespace soundtest {

using Bytes = std::vector<uint8_t>;

inline void Le16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Le32(Bytes& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
inline void Tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A chunk: its id, a size (the real one unless given) and its bytes, padded to even.
inline Bytes Chunk(const char* id, const Bytes& body, std::optional<uint32_t> size = {}) {
    Bytes b;
    Tag(b, id);
    Le32(b, size ? *size : uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}
inline Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t recordSize = 16) {
    Bytes b;
    Le16(b, tag);
    Le16(b, channels);
    Le32(b, rate);
    Le32(b, rate * channels * bits / 8);
    Le16(b, uint16_t(channels * bits / 8));
    Le16(b, bits);
    b.resize(recordSize, 0);  // 14 drops the bit depth, 18 adds cbSize
    return b;
}
inline Bytes Riff(const std::vector<Bytes>& chunks, std::optional<uint32_t> size = {}, const char* form = "WAVE") {
    Bytes body;
    Tag(body, form);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body, size);
}
// Mono 16-bit samples of a sine tone.
inline Bytes Tone(double hz, uint32_t rate, double seconds, double amplitude = 12000) {
    Bytes b;
    const size_t n = size_t(rate * seconds);
    for (size_t i = 0; i < n; ++i)
        Le16(b, uint16_t(int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / rate)))));
    return b;
}
inline Bytes ToneWave(double hz, uint32_t rate, double seconds) {
    return Riff({Chunk("fmt ", Fmt(1, 1, rate, 16)), Chunk("data", Tone(hz, rate, seconds))});
}

// A format-0 MIDI file: piano notes of `ticks` each at 96 ticks a quarter (120 bpm).
inline Bytes Midi(const std::vector<uint8_t>& notes, uint32_t ticks = 48) {
    Bytes track;
    auto delta = [&](uint32_t v) {
        uint8_t tmp[5];
        int n = 0;
        tmp[n++] = v & 0x7F;
        while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
        while (n) track.push_back(tmp[--n]);
    };
    track.insert(track.end(), {0x00, 0xC0, 0x00});  // program 0
    for (uint8_t note : notes) {
        delta(0);
        track.insert(track.end(), {0x90, note, 100});
        delta(ticks);
        track.insert(track.end(), {0x80, note, 0});
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes b;
    Tag(b, "MThd");
    b.insert(b.end(), {0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
    Tag(b, "MTrk");
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(track.size() >> s));
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

inline void Write(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}
inline Bytes Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The audio thread's message, waited for on the test's thread.
class WaitingWindow : public q::sound::MusicWindow {
public:
    ~WaitingWindow() override { q::sound::ReleaseMusicWindow(this); }
    void postDeviceDone(q::sound::DeviceDone d) override {
        std::lock_guard<std::mutex> l(m_);
        done_ = d;
        cv_.notify_all();
    }
    void postTrackEnded() override { ++trackEnded; }
    std::optional<q::sound::DeviceDone> wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_for(l, limit, [&] { return done_.has_value(); });
        return std::exchange(done_, std::nullopt);
    }
    int trackEnded = 0;

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<q::sound::DeviceDone> done_;
};

// SDL's disk driver, writing as fast as it can into a file of the test's own
// (in its scratch folder).
inline std::string UseDiskOutput(const std::string& out) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::filesystem::remove(out);
    return out;
}

// The first channel of 16-bit interleaved output.
inline std::vector<double> Channel0(const Bytes& raw, int channels) {
    std::vector<double> s;
    for (size_t i = 0; i + 1 < raw.size(); i += size_t(2 * channels))
        s.push_back(int16_t(raw[i] | raw[i + 1] << 8));
    return s;
}
inline double Rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}
// The frequency (20 Hz steps from 100 to 4000 Hz) with the most energy in the window.
inline double DominantFrequency(const std::vector<double>& s, size_t from, size_t n, int rate) {
    double best = 0, bestHz = 0;
    for (double hz = 100; hz <= 4000; hz += 20) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n && from + i < s.size(); ++i) {
            re += s[from + i] * std::cos(2 * M_PI * hz * double(i) / rate);
            im += s[from + i] * std::sin(2 * M_PI * hz * double(i) / rate);
        }
        if (re * re + im * im > best) {
            best = re * re + im * im;
            bestHz = hz;
        }
    }
    return bestHz;
}

}  // namespace soundtest
