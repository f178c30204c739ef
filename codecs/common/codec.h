// Support routines compiled into every codec library: packed DIB allocation,
// palettes, error texts and buffered byte I/O over a file descriptor. Each library
// links its own copy, so `error` and the byte buffer are per library.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dib_layout.h"

namespace codec {

// Codes kept in `error` after every export.
enum ErrorCode : uint16_t {
    kNoError = 0,
    kOpenError = 1,
    kBadFile = 2,
    kReadError = 3,
    kMemoryError = 4,
    kUnsupported = 5,
    kCreateError = 6,
    kWriteError = 7,
    kTooManyBits = 8,
};

extern uint16_t error;

extern const uint8_t masktable[8];  // bit of pixel x (x mod 8) within a 1-bit row byte
extern const uint8_t bittable[8];   // bit of plane n in a planar pixel value

// Packed DIBs. `depth` is the height, as in the rest of the codecs.
DibHandle CreateDib(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits);
DibHandle CreateDibHeader(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits);
// What a library's GetFileInformation answers: CreateDibHeader's block with
// `error` kNoError, or null with kMemoryError.
DibHandle InformationDib(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits);
uint16_t AdjustDIBits(uint16_t bits);
// Where the rows of a locked DIB begin: header + biSize + 4 * biClrUsed.
uint8_t* DibRows(BitmapInfoHeader* dib);
const uint8_t* DibRows(const BitmapInfoHeader* dib);

// CreateDib, locked: the header, or null (and `dib` null) when memory runs out.
BitmapInfoHeader* CreateLockedDib(DibHandle& dib, uint16_t width, uint16_t depth, const uint8_t* rgbPalette,
                                  uint16_t bits);
// A decoded DIB handed over: unlocked, `dib` cleared, `error` kNoError.
DibHandle HandOverDib(DibHandle& dib);

// A DIB being decoded: made and locked at once, unlocked on the way out and
// freed unless Finish() hands it over. Not for readers that leave by longjmp,
// which would skip the destructor.
class NewDib {
public:
    NewDib(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits);
    ~NewDib();
    NewDib(const NewDib&) = delete;
    NewDib& operator=(const NewDib&) = delete;

    BitmapInfoHeader* header() const { return header_; }  // null when memory ran out
    uint8_t* Row(size_t y) const { return rows_ + y * stride_; }  // bottom row first
    uint8_t* RowFromTop(size_t y) const { return Row(size_t(header_->biHeight) - 1 - y); }
    // The finished image, unlocked, with `error` kNoError.
    DibHandle Finish() { return HandOverDib(dib_); }

private:
    DibHandle dib_ = nullptr;
    BitmapInfoHeader* header_ = nullptr;
    uint8_t* rows_ = nullptr;
    size_t stride_ = 0;
};

// Scratch memory: false, not an exception, when there is not enough.
bool TryResize(std::vector<uint8_t>& v, size_t n);

// Palettes: RGB runs of 3 bytes (red, green, blue).
int GetDibPalette(const BitmapInfoHeader* dib, uint8_t* rgbOut);
int PutDibPalette(BitmapInfoHeader* dib, const uint8_t* rgbIn);
const uint8_t* GetMonoPalette(uint8_t* rgbOut);
uint8_t* GetGreyPalette(uint8_t* rgbOut);
const uint8_t* GetOrthoPalette(uint8_t* rgbOut);

const char* GetErrorText(int code);

// A packed DIB a writer can trust: 40-byte header, 1/4/8/24/32 bits, no
// compression, sizes 1..65535, and a block that holds its table and rows.
bool DibIsWellFormed(const BitmapInfoHeader* dib, size_t blockSize);
// Whether `imageBytes` of decoded pixels can plausibly come from a file of
// `fileSize` bytes whose format packs at most `ratio` output bytes per input byte
// (with a margin for small files). Guards allocations against lying headers.
bool PlausibleImage(uint64_t imageBytes, int64_t fileSize, uint64_t ratio);

// Removes a file (the partly written output of a failed write).
int DeleteFileA(const char* path);

// Plain binary files. Descriptors are POSIX; -1 is "no file".
int FileOpen(const char* path);  // regular files only, read-only
// Reads up to n bytes (retrying short reads); bytes read, or -1 on an error.
long FileRead(int fd, void* buf, size_t n);
bool FileReadExact(int fd, void* buf, size_t n);
bool FileWriteExact(int fd, const void* buf, size_t n);
// Reads `count` rows of `rowBytes` bytes straight into place, few calls for the
// lot: file row k goes to `first + k * step` (a negative step fills upwards).
// False on a short read.
bool FileReadRows(int fd, uint8_t* first, ptrdiff_t step, size_t count, size_t rowBytes);
int64_t FileSeek(int fd, int64_t offset, int whence);

// Reads a file in large blocks for a reader that asks for many small pieces (a
// library's callbacks): a few hundred read calls for a large file, not one per
// 2 KB. Pieces of a block's size or more go straight to the file.
class BlockReader {
public:
    static constexpr size_t kBlockSize = size_t(256) << 10;
    void Start(int fd) { fd_ = fd, at_ = end_ = 0; }
    // False when the file ends (or fails) first.
    bool Read(void* dst, size_t n);

private:
    int fd_ = -1;
    size_t at_ = 0, end_ = 0;
    std::vector<uint8_t> block_;
};
int64_t FileSize(int fd);  // -1 when unknown
void FileClose(int fd);

// An output file is written beside its target under a temporary name and renamed
// over it only when complete, so a failed write never leaves a partial file and
// never destroys an older file of the same name.
struct OutputFile {
    int fd = -1;
    char temp[4096] = {};
    char target[4096] = {};
};
bool FileCreate(OutputFile& out, const char* path);
bool FileCommit(OutputFile& out);   // close and rename; false on failure (temp removed)
void FileAbandon(OutputFile& out);  // close and remove the temp file

// A checked DIB (see DibIsWellFormed) as a writer sees it.
struct DibImage {
    explicit DibImage(const BitmapInfoHeader* dib);
    // Row `y` counted from the top (a DIB stores the bottom row first).
    const uint8_t* RowFromTop(size_t y) const { return rows + (height - 1 - y) * stride; }

    const BitmapInfoHeader* header;
    int bits;
    size_t width;
    size_t height;
    size_t stride;
    const uint8_t* rows;
    int colours;                // entries GetDibPalette gave (0 above 8 bits)
    uint8_t palette[768] = {};  // red, green, blue; zeros past the table
};

// What every writer does around its format: the temporary file is created, the
// block locked and checked with DibIsWellFormed, `body` writes the file to `fd`
// and answers kNoError or a failure code; then the block is unlocked and the file
// renamed into place, or removed. Sets `error`; 1 on success, 0 on failure.
using DibWriter = uint16_t (*)(const DibImage& image, int fd);
uint16_t WriteDibFile(const char* path, DibHandle dib, DibWriter body);
// WriteDibFile with its body fixed, for CODEC_DEFINE_EXPORTS.
template <DibWriter body>
uint16_t WriteWith(const char* path, DibHandle dib) {
    return WriteDibFile(path, dib, body);
}

// The shared 2048-byte buffer, used for reading or writing one file at a time.
constexpr int kByteBufferSize = 2048;
extern uint8_t bytebuffer[kByteBufferSize];
extern int bytesleft;
extern int nextbyte;

int getbyte(int fd);            // one byte straight from the file, or -1
void resetbuffer();
int refillbuffer(int fd);       // slow path of getbufferedbyte
inline int getbufferedbyte(int fd) {
    if (bytesleft == 0 && refillbuffer(fd) < 0) return -1;
    --bytesleft;
    return bytebuffer[nextbyte++];
}
int putbyte(int value, int fd);  // the byte, or -1
// Stores one byte (the value is returned), or with -1 writes what is waiting
// (0 is returned); -1 on a write failure.
int putbufferedbyte(int value, int fd);

}  // namespace codec
