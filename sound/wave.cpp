#include "sound/wave.h"

#include "config/translate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"
#include "platform/files.h"

namespace q::sound {

WaveFormat ReadWaveFormat(const uint8_t* p) {
    WaveFormat f;
    f.wFormatTag = GetLE16(p);
    f.nChannels = GetLE16(p + 2);
    f.nSamplesPerSec = GetLE32(p + 4);
    f.nAvgBytesPerSec = GetLE32(p + 8);
    f.nBlockAlign = GetLE16(p + 12);
    f.wBitsPerSample = GetLE16(p + 14);
    return f;
}

void WriteWaveFormat(const WaveFormat& f, uint8_t* p) {
    PutLE16(p, f.wFormatTag);
    PutLE16(p + 2, f.nChannels);
    PutLE32(p + 4, f.nSamplesPerSec);
    PutLE32(p + 8, f.nAvgBytesPerSec);
    PutLE16(p + 12, f.nBlockAlign);
    PutLE16(p + 14, f.wBitsPerSample);
}

const char* WaveFailureText(WaveFailure f) {
    switch (f) {
    case WaveFailure::None: return "loaded";
    case WaveFailure::Open: return QT_TRANSLATE_NOOP("Sound", "cannot open the file");
    case WaveFailure::NoRiff: return QT_TRANSLATE_NOOP("Sound", "no RIFF WAVE chunk");
    case WaveFailure::NoFormat: return QT_TRANSLATE_NOOP("Sound", "no fmt chunk");
    case WaveFailure::ShortFormat: return QT_TRANSLATE_NOOP("Sound", "the format chunk is truncated");
    case WaveFailure::NotPcm: return QT_TRANSLATE_NOOP("Sound", "not PCM");
    case WaveFailure::NoData: return QT_TRANSLATE_NOOP("Sound", "no data chunk after the format");
    case WaveFailure::ShortData: return QT_TRANSLATE_NOOP("Sound", "the data chunk is truncated");
    case WaveFailure::Memory: return QT_TRANSLATE_NOOP("Sound", "not enough memory for the data chunk");
    }
    return QT_TRANSLATE_NOOP("Sound", "unknown failure");
}

namespace {

constexpr uint32_t FourCC(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

struct Chunk {
    uint32_t id = 0;
    uint32_t size = 0;
    uint64_t dataOffset = 0;  // after the 8-byte header
    uint64_t end() const { return dataOffset + size + (size & 1); }  // pad byte included
};

// Chunk headers come through a read-ahead window: a file of zeros is a chain of
// empty 8-byte chunks, and one read per header crawled through it.
class HeaderReader {
public:
    explicit HeaderReader(const ByteSource& src) : src_(src) {}
    bool read(uint64_t at, uint8_t* out, size_t n) {
        if (at < start_ || at - start_ + n > size_) {
            const uint64_t total = src_.size();
            if (at >= total || n > total - at) return false;
            size_ = size_t(std::min<uint64_t>(sizeof buf_, total - at));
            if (!src_.read(at, buf_, size_)) {
                size_ = 0;
                return false;
            }
            start_ = at;
        }
        std::memcpy(out, buf_ + (at - start_), n);
        return true;
    }

private:
    const ByteSource& src_;
    uint64_t start_ = 0;
    size_t size_ = 0;
    uint8_t buf_[4096];
};

// No real file has more chunks at one level; past this the walk gives up.
constexpr unsigned kMaxChunks = 4096;

// The first chunk `id` (with form type `form` for RIFF chunks) whose header starts at
// or after `from` and ends before `limit`; every other chunk is skipped whole.
bool FindChunk(const ByteSource& src, uint64_t from, uint64_t limit, uint32_t id, uint32_t form, Chunk& out) {
    HeaderReader reader(src);
    limit = std::min(limit, src.size());
    uint64_t at = from;
    for (unsigned n = 0; n < kMaxChunks && at + 8 <= limit; ++n) {
        uint8_t h[12];
        if (!reader.read(at, h, 8)) return false;
        Chunk c{GetLE32(h), GetLE32(h + 4), at + 8};
        if (c.id == id) {
            if (!form) {
                out = c;
                return true;
            }
            if (c.dataOffset + 4 <= limit && reader.read(c.dataOffset, h + 8, 4) && GetLE32(h + 8) == form) {
                out = c;
                return true;
            }
        }
        at = c.end();
    }
    return false;
}

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> b) : b_(b) {}
    uint64_t size() const override { return b_.size(); }
    bool read(uint64_t offset, void* out, size_t n) const override {
        if (offset > b_.size() || n > b_.size() - offset) return false;
        if (n) std::memcpy(out, b_.data() + offset, n);
        return true;
    }

private:
    std::span<const uint8_t> b_;
};

class FileSource : public ByteSource {
public:
    // A named pipe or a device in the music folder is refused, never waited on.
    explicit FileSource(const std::string& path) : fd_(OpenRegularFile(path)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = uint64_t(st.st_size);
    }
    ~FileSource() override {
        if (fd_ >= 0) ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, void* out, size_t n) const override {
        auto* p = static_cast<uint8_t*>(out);
        while (n) {
            ssize_t got = ::pread(fd_, p, n, off_t(offset));
            if (got <= 0) return false;
            p += got;
            n -= size_t(got);
            offset += uint64_t(got);
        }
        return true;
    }

private:
    int fd_;
    uint64_t size_ = 0;
};

WaveLoad Fail(WaveFailure f) {
    WaveLoad r;
    r.failure = f;
    return r;
}

}  // namespace

WaveLoad LoadWave(const ByteSource& src) {
    const uint64_t fileEnd = src.size();
    Chunk riff, fmt, data;
    if (!FindChunk(src, 0, fileEnd, FourCC("RIFF"), FourCC("WAVE"), riff)) return Fail(WaveFailure::NoRiff);
    // The sub-chunks lie inside the RIFF chunk, after its form type.
    const uint64_t riffEnd = std::min<uint64_t>(riff.dataOffset + riff.size, fileEnd);
    if (!FindChunk(src, riff.dataOffset + 4, riffEnd, FourCC("fmt "), 0, fmt)) return Fail(WaveFailure::NoFormat);
    uint8_t record[kWaveFormatSize] = {};
    const size_t want = std::min<uint32_t>(fmt.size, kWaveFormatSize);
    if (!src.read(fmt.dataOffset, record, want)) return Fail(WaveFailure::ShortFormat);
    WaveLoad r;
    r.format = ReadWaveFormat(record);
    if (r.format.wFormatTag != kWaveFormatPcm) {
        r.failure = WaveFailure::NotPcm;
        return r;
    }
    // Searched from the end of the format chunk on, as an ascent and a descent do.
    if (!FindChunk(src, fmt.end(), riffEnd, FourCC("data"), 0, data)) {
        r.failure = WaveFailure::NoData;
        return r;
    }
    // A size the file cannot hold fails before anything is allocated for it.
    if (data.dataOffset > fileEnd || data.size > fileEnd - data.dataOffset) {
        r.failure = WaveFailure::ShortData;
        return r;
    }
    Block block(MemAlloc(kWaveFormatSize + size_t(data.size)));
    if (!block) {
        r.failure = WaveFailure::Memory;
        return r;
    }
    {
        Locked<uint8_t> p(block.get());
        std::memcpy(p.get(), record, kWaveFormatSize);
        if (!src.read(data.dataOffset, p.get() + kWaveFormatSize, data.size)) {
            r.failure = WaveFailure::ShortData;
            return r;
        }
    }
    r.block = std::move(block);
    return r;
}

WaveLoad LoadWave(std::span<const uint8_t> bytes) { return LoadWave(MemorySource(bytes)); }

WaveLoad LoadWaveFile(const std::string& path) {
    FileSource f(path);
    if (!f.isOpen()) return Fail(WaveFailure::Open);
    return LoadWave(f);
}

WaveFormat BlockFormat(const Block& block) {
    if (block.size() < kWaveFormatSize) return {};
    Locked<uint8_t> p(block.get());
    return ReadWaveFormat(p.get());
}

size_t BlockDataSize(const Block& block) {
    return block.size() < kWaveFormatSize ? 0 : block.size() - kWaveFormatSize;
}

}  // namespace q::sound
