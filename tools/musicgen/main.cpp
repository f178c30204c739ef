// quellary-musicgen DEFAULTS: writes the music a new user starts with into
// DEFAULTS/Music (two tunes as MIDI files, a chime as a Wave file) and the playlist
// naming them into DEFAULTS/MusicPlayList.txt.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::string;

void Be32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xFF);
}
void Be16(Bytes& b, uint32_t v) {
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}
void Le16(Bytes& b, uint32_t v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
void Le32(Bytes& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
void VarLen(Bytes& b, uint32_t v) {
    char tmp[5];
    int n = 0;
    tmp[n++] = char(v & 0x7F);
    while (v >>= 7) tmp[n++] = char(0x80 | (v & 0x7F));
    while (n) b += tmp[--n];
}

constexpr int kTicks = 96;  // per quarter note

// A note (0 = rest) and its length in eighths.
using Line = std::vector<std::pair<int, int>>;

// One track of a line on a channel with an instrument and a velocity.
Bytes Track(const Line& line, int channel, int program, int velocity) {
    Bytes t;
    VarLen(t, 0);
    t += char(0xC0 | channel);
    t += char(program);
    uint32_t wait = 0;
    for (auto [note, eighths] : line) {
        const uint32_t len = uint32_t(eighths) * kTicks / 2;
        if (!note) {
            wait += len;
            continue;
        }
        VarLen(t, wait);
        t += char(0x90 | channel);
        t += char(note);
        t += char(velocity);
        VarLen(t, len - 4);  // a breath between notes
        t += char(0x80 | channel);
        t += char(note);
        t += char(0);
        wait = 4;
    }
    VarLen(t, wait);
    t += "\xFF\x2F";
    t += char(0);
    return t;
}

// A format-1 file: a tempo track, then the melody and its accompaniment.
Bytes MidiFile(int bpm, const std::vector<Bytes>& tracks) {
    Bytes tempo;
    VarLen(tempo, 0);
    tempo += "\xFF\x51\x03";
    const uint32_t us = 60000000u / uint32_t(bpm);
    tempo += char((us >> 16) & 0xFF);
    tempo += char((us >> 8) & 0xFF);
    tempo += char(us & 0xFF);
    VarLen(tempo, 0);
    tempo += "\xFF\x2F";
    tempo += char(0);
    Bytes b = "MThd";
    Be32(b, 6);
    Be16(b, 1);
    Be16(b, uint32_t(tracks.size() + 1));
    Be16(b, kTicks);
    auto chunk = [&b](const Bytes& t) {
        b += "MTrk";
        Be32(b, uint32_t(t.size()));
        b += t;
    };
    chunk(tempo);
    for (const Bytes& t : tracks) chunk(t);
    return b;
}

enum : int { C3 = 48, F3 = 53, G3 = 55 };
enum : int { G4m = 55, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69 };

Bytes OdeToJoy() {
    const Line a = {{E4, 2}, {E4, 2}, {F4, 2}, {G4, 2}, {G4, 2}, {F4, 2}, {E4, 2}, {D4, 2},
                    {C4, 2}, {C4, 2}, {D4, 2}, {E4, 2}};
    Line melody;
    auto add = [&](const Line& l) { melody.insert(melody.end(), l.begin(), l.end()); };
    add(a);
    add({{E4, 3}, {D4, 1}, {D4, 4}});
    add(a);
    add({{D4, 3}, {C4, 1}, {C4, 4}});
    add({{D4, 2}, {D4, 2}, {E4, 2}, {C4, 2}, {D4, 2}, {E4, 1}, {F4, 1}, {E4, 2}, {C4, 2},
         {D4, 2}, {E4, 1}, {F4, 1}, {E4, 2}, {D4, 2}, {C4, 2}, {D4, 2}, {G4m, 4}});
    add(a);
    add({{D4, 3}, {C4, 1}, {C4, 4}});
    // One bass note a bar, held.
    Line bass;
    for (int n : {C3, G3, C3, G3, C3, G3, C3, C3, G3, C3, G3, G3, C3, G3, C3, C3}) bass.push_back({n, 8});
    return MidiFile(108, {Track(melody, 0, 0, 96), Track(bass, 1, 48, 60)});
}

Bytes LittleStar() {
    const Line a = {{C4, 2}, {C4, 2}, {G4, 2}, {G4, 2}, {A4, 2}, {A4, 2}, {G4, 4},
                    {F4, 2}, {F4, 2}, {E4, 2}, {E4, 2}, {D4, 2}, {D4, 2}, {C4, 4}};
    const Line b = {{G4, 2}, {G4, 2}, {F4, 2}, {F4, 2}, {E4, 2}, {E4, 2}, {D4, 4}};
    Line melody = a;
    melody.insert(melody.end(), b.begin(), b.end());
    melody.insert(melody.end(), b.begin(), b.end());
    melody.insert(melody.end(), a.begin(), a.end());
    // A bass note every half bar.
    Line bass;
    for (int n : {C3, C3, F3, C3, F3, C3, G3, C3, C3, G3, C3, G3, C3, G3, C3, G3, C3, C3, F3, C3, F3, C3, G3, C3})
        bass.push_back({n, 4});
    return MidiFile(100, {Track(melody, 0, 10, 100), Track(bass, 1, 0, 64)});  // music box over piano
}

// Struck bells of a pentatonic phrase: a few inharmonic partials each, dying away.
Bytes Chimes() {
    const int rate = 22050;
    const double notes[] = {659.26, 587.33, 523.25, 392.00, 440.00, 523.25, 392.00};
    const double spacing = 0.6, tail = 2.5;
    const size_t n = size_t(rate * (spacing * (std::size(notes) - 1) + tail));
    std::vector<double> mix(n, 0.0);
    for (size_t k = 0; k < std::size(notes); ++k) {
        const size_t start = size_t(rate * spacing * double(k));
        for (size_t i = start; i < n; ++i) {
            const double t = double(i - start) / rate;
            double v = 0;
            for (auto [ratio, level, decay] : {std::tuple{1.0, 1.0, 1.6}, {2.76, 0.45, 3.0}, {5.40, 0.2, 5.0}})
                v += level * std::exp(-decay * t) * std::sin(2 * M_PI * notes[k] * ratio * t);
            mix[i] += v * std::min(1.0, t * 400);  // no click at the strike
        }
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    Bytes b = "RIFF";
    Le32(b, uint32_t(36 + n * 2));
    b += "WAVEfmt ";
    Le32(b, 16);
    Le16(b, 1);
    Le16(b, 1);
    Le32(b, rate);
    Le32(b, rate * 2);
    Le16(b, 2);
    Le16(b, 16);
    b += "data";
    Le32(b, uint32_t(n * 2));
    for (double v : mix) Le16(b, uint16_t(int16_t(std::lround(v / peak * 20000))));
    return b;
}

bool Save(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(b.data(), std::streamsize(b.size()));
    f.close();  // a full disk may only show when the last bytes go out
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quellary-musicgen DEFAULTS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1], music = root / "Music";
    std::error_code ec;
    std::filesystem::create_directories(music, ec);
    const std::pair<const char*, Bytes> files[] = {
        {"Ode to Joy.mid", OdeToJoy()}, {"Little Star.mid", LittleStar()}, {"Evening Chimes.wav", Chimes()}};
    Bytes playlist;
    for (const auto& [name, bytes] : files) {
        if (!Save(music / name, bytes)) {
            std::fprintf(stderr, "quellary-musicgen: cannot write %s\n", (music / name).c_str());
            return 1;
        }
        playlist += name;
        playlist += "\r\n";
    }
    if (!Save(root / "MusicPlayList.txt", playlist)) {
        std::fprintf(stderr, "quellary-musicgen: cannot write the playlist\n");
        return 1;
    }
    return 0;
}
