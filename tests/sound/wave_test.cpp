#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/memblock.h"
#include "sound/midifile.h"
#include "sound/wave.h"
#include "sound_fixture.h"
#include "tests/support/scratch.h"

using namespace soundtest;
using q::sound::WaveFailure;

TEST(WaveLoader, ReadsWhatTheWalkerFinds) {
    const Bytes samples = {1, 2, 3, 4, 5, 6};
    const Bytes pcm = Chunk("data", samples);
    struct Case {
        const char* what;
        Bytes file;
        WaveFailure failure;
        uint16_t bits = 16;
    } cases[] = {
        {"plain", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), pcm}), WaveFailure::None},
        {"format with cbSize", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16, 18)), pcm}), WaveFailure::None},
        {"short format record", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16, 14)), pcm}), WaveFailure::None, 0},
        {"odd chunk before fmt", Riff({Chunk("LIST", Bytes(5, 'x')), Chunk("fmt ", Fmt(1, 2, 8000, 16)), pcm}),
         WaveFailure::None},
        {"chunk between fmt and data", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("fact", Bytes(4)), pcm}),
         WaveFailure::None},
        {"RIFF size past the end", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), pcm}, 0x7FFFFFFF), WaveFailure::None},
        {"data before fmt", Riff({pcm, Chunk("fmt ", Fmt(1, 2, 8000, 16))}), WaveFailure::NoData},
        {"no data", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16))}), WaveFailure::NoData},
        {"float", Riff({Chunk("fmt ", Fmt(3, 2, 8000, 32)), pcm}), WaveFailure::NotPcm, 32},
        {"extensible", Riff({Chunk("fmt ", Fmt(0xFFFE, 2, 8000, 16, 40)), pcm}), WaveFailure::NotPcm},
        {"truncated data", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", samples, 1000)}),
         WaveFailure::ShortData},
        {"huge declared data", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("data", samples, 0xFFFFFFF0u)}),
         WaveFailure::ShortData},
        {"RIFF size ends before fmt", Riff({Chunk("JUNK", Bytes(8)), Chunk("fmt ", Fmt(1, 2, 8000, 16)), pcm}, 12),
         WaveFailure::NoFormat},
        {"not a WAVE form", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), pcm}, {}, "AVI "), WaveFailure::NoRiff},
        {"empty", Bytes(), WaveFailure::NoRiff},
        {"junk", Bytes(64, 0xA5), WaveFailure::NoRiff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q::sound::WaveLoad w = q::sound::LoadWave(c.file);
        EXPECT_EQ(w.failure, c.failure);
        if (c.failure == WaveFailure::NotPcm) {
            EXPECT_EQ(w.format.wBitsPerSample, c.bits);
        }
        if (c.failure != WaveFailure::None) {
            EXPECT_FALSE(w.block);
            continue;
        }
        ASSERT_EQ(w.block.size(), 16 + samples.size());
        q::Locked<uint8_t> p(w.block.get());
        // The record as it lies in the file (zero-filled where the chunk is shorter), then the samples.
        const Bytes record = Fmt(1, 2, 8000, 16);
        EXPECT_EQ(0, std::memcmp(p.get(), record.data(), std::min<size_t>(record.size(), 14)));
        EXPECT_EQ(w.format.nChannels, 2);
        EXPECT_EQ(w.format.nSamplesPerSec, 8000u);
        EXPECT_EQ(w.format.wBitsPerSample, c.bits);
        EXPECT_EQ(0, std::memcmp(p.get() + 16, samples.data(), samples.size()));
    }
}

TEST(WaveLoader, ShortFormatChunkAndMissingFile) {
    Bytes file = Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16))});
    file.resize(file.size() - 10);  // the file ends inside the format record
    EXPECT_EQ(q::sound::LoadWave(file).failure, WaveFailure::ShortFormat);
    EXPECT_EQ(q::sound::LoadWaveFile(::testing::TempDir() + "no-such.wav").failure, WaveFailure::Open);
    EXPECT_EQ(q::sound::LoadWaveFile(::testing::TempDir()).failure, WaveFailure::Open);
    // A named pipe that nobody writes to is refused at once, not waited on.
    const scratch::TempDir dir("quellary-wave");
    const std::string pipe = dir.str("pipe.wav");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(q::sound::LoadWaveFile(pipe).failure, WaveFailure::Open);
}

TEST(WaveLoader, ReadsAFileWrittenByPython) {
    // tests/sound/fixtures/python-8bit.wav: Python's wave module, 8-bit mono 11025 Hz, 441 frames.
    q::sound::WaveLoad w = q::sound::LoadWaveFile(QUELLARY_SOURCE_DIR "/tests/sound/fixtures/python-8bit.wav");
    ASSERT_TRUE(w) << q::sound::WaveFailureText(w.failure);
    EXPECT_EQ(w.format.wBitsPerSample, 8);
    EXPECT_EQ(w.format.nSamplesPerSec, 11025u);
    EXPECT_EQ(w.format.nBlockAlign, 1);
    EXPECT_EQ(q::sound::BlockDataSize(w.block), 441u);
}

TEST(MidiHeader, AcceptsOnlyWholeFiles) {
    const Bytes good = Midi({60, 64});
    Bytes truncated = good;
    truncated.resize(good.size() - 3);
    Bytes noTracks = good;
    noTracks[11] = 0;
    Bytes badFormat = good;
    badFormat[9] = 3;
    struct Case {
        const char* what;
        Bytes file;
        bool ok;
    } cases[] = {
        {"good", good, true},          {"truncated track", truncated, false}, {"no tracks", noTracks, false},
        {"format 3", badFormat, false}, {"empty", {}, false},                  {"junk", Bytes(40, 'M'), false},
        {"header only", Bytes(good.begin(), good.begin() + 14), false},
    };
    for (const Case& c : cases) {
        q::sound::MidiHeader h;
        EXPECT_EQ(q::sound::ReadMidiHeader(c.file, h), c.ok) << c.what;
    }
}

namespace {
// Zeros of any length, counting the reads made of it.
class ZeroSource : public q::sound::ByteSource {
public:
    explicit ZeroSource(uint64_t size, Bytes head = {}) : size_(size), head_(std::move(head)) {}
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, void* out, size_t n) const override {
        ++reads;
        if (offset > size_ || n > size_ - offset) return false;
        auto* p = static_cast<uint8_t*>(out);
        for (size_t i = 0; i < n; ++i) p[i] = offset + i < head_.size() ? head_[offset + i] : 0;
        return true;
    }
    mutable uint64_t reads = 0;

private:
    uint64_t size_;
    Bytes head_;
};
}  // namespace

TEST(WaveLoader, ZeroFilledFilesAnswerAtOnce) {
    // Zeros are a chain of empty chunks: the walk reads them in windows and stops
    // after a number of chunks no real file has.
    const uint64_t big = uint64_t(64) << 20;
    ZeroSource zeros(big);
    EXPECT_EQ(q::sound::LoadWave(zeros).failure, WaveFailure::NoRiff);
    EXPECT_LT(zeros.reads, 64u);
    // A RIFF WAVE header over zeros: the search for "fmt " is bounded the same way.
    Bytes head = Riff({}, uint32_t(big - 8));
    ZeroSource riff(big, head);
    EXPECT_EQ(q::sound::LoadWave(riff).failure, WaveFailure::NoFormat);
    EXPECT_LT(riff.reads, 64u);
    // The same from a sparse file on disk.
    const scratch::TempDir dir("quellary-wave");
    const std::string path = dir.str("z.wav");
    scratch::Spit(path, "");
    ASSERT_EQ(::truncate(path.c_str(), off_t(big)), 0);
    EXPECT_EQ(q::sound::LoadWaveFile(path).failure, WaveFailure::NoRiff);
}
