// Wave files read by our own RIFF walker: the RIFF "WAVE" chunk, its "fmt " chunk
// (at most 16 bytes of it, into a zeroed record) and its "data" chunk whole, searched
// as the multimedia file services search them. PCM only. Qt-free.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/memblock.h"

namespace q::sound {

// The 16-byte PCM format record at the start of a loaded sound block.
inline constexpr size_t kWaveFormatSize = 16;
inline constexpr uint16_t kWaveFormatPcm = 1;
struct WaveFormat {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
};
WaveFormat ReadWaveFormat(const uint8_t* record16);
void WriteWaveFormat(const WaveFormat& f, uint8_t* record16);

enum class WaveFailure {
    None,
    Open,         // the file cannot be opened
    NoRiff,       // no RIFF chunk of form type "WAVE"
    NoFormat,     // no "fmt " chunk in it
    ShortFormat,  // the file ends inside the format record
    NotPcm,       // a format tag other than 1
    NoData,       // no "data" chunk after the format
    ShortData,    // the file ends inside the sample data
    Memory,       // no block of that size
};
const char* WaveFailureText(WaveFailure f);

// Random access to the bytes of a file or of memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Exactly n bytes at `offset`, or false.
    virtual bool read(uint64_t offset, void* out, size_t n) const = 0;
};

struct WaveLoad {
    WaveFailure failure = WaveFailure::None;
    WaveFormat format;
    // 16 + n bytes: the format record and the n bytes of the data chunk. Empty on failure.
    Block block;
    explicit operator bool() const { return failure == WaveFailure::None; }
};

WaveLoad LoadWave(const ByteSource& source);
WaveLoad LoadWave(std::span<const uint8_t> bytes);
WaveLoad LoadWaveFile(const std::string& path);

// The format record of a loaded block and its sample bytes.
WaveFormat BlockFormat(const Block& block);
size_t BlockDataSize(const Block& block);

}  // namespace q::sound
