// Animated GIF files for the animation element: our own reader (it does not go
// through the GIF codec library) and the animation record it hands to the player.
//
// The record is one memory block: a GifAnimation followed by frameCount GifFrame
// entries (GifFrames()). Every frame image is a 24-bit packed DIB the size of that
// GIF image, to be drawn at (left, top) of the logical screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/bytes.h"
#include "platform/dib_layout.h"

// Disposal codes of a frame: what the player does with the frame's area afterwards.
enum GifDisposal : int32_t {
    kGifDisposeNone = 0,        // leave it
    kGifDisposeBackground = 1,  // restore to background
    kGifDisposePrevious = 2,    // restore to what was there before
};

struct GifFrame {
    int32_t left;         // position of the image within the logical screen
    int32_t top;
    int32_t delay;        // milliseconds
    int32_t disposal;     // GifDisposal
    DibHandle image;      // 24-bit packed DIB
    MemHandle transparency;  // GifTransparency block, or null
    DibHandle composite;  // the frame as last painted (the player's cache), or null
    // Which pixels carry the transparent index: one byte a pixel of the image, rows
    // from the top, 1 = transparent; null without a transparent index. Another index
    // of the same colour stays opaque.
    MemHandle mask;
};

struct GifAnimation {
    int32_t frameCount;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t loopCount;     // NETSCAPE 2.0 loop count, 0 without one (stored, not obeyed)
    int32_t timer;         // the player's frame timer, -1 when none runs
    int32_t currentFrame;  // index of the frame shown
};
static_assert(sizeof(GifAnimation) % alignof(GifFrame) == 0, "frames follow the record directly");

inline GifFrame* GifFrames(GifAnimation* a) { return reinterpret_cast<GifFrame*>(a + 1); }
inline const GifFrame* GifFrames(const GifAnimation* a) { return reinterpret_cast<const GifFrame*>(a + 1); }

// Transparency list: a count, then colour values (red bits 0-7, green 8-15, blue
// 16-23) with an opacity in bits 24-31 (0 transparent, 255 opaque). The reader
// makes lists of one entry: the transparent colour with opacity 0.
struct GifTransparency {
    uint32_t count;
    uint32_t entries[1];
};

// Text ids the loader reports through its callback: "Error opening file" and
// "Memory error". Every other failure is silent (the load just gives null).
constexpr int kGifTextOpenError = 1;
constexpr int kGifTextMemoryError = 6;
using GifReport = std::function<void(int textId)>;

// Total bytes of frame images one animation may hold; a file asking for more is
// refused rather than allowed to exhaust memory.
constexpr size_t kGifMaxAnimationBytes = size_t(256) << 20;

// Loads an animation file (a 128-byte prefix before "GIF" is allowed). The record
// belongs to the caller (FreeGifAnimation). Null on failure.
MemHandle LoadGifAnimation(const char* path, const GifReport& report = {});
// The same from bytes already in memory.
MemHandle LoadGifAnimationFromBytes(std::span<const uint8_t> bytes, const GifReport& report = {},
                                    size_t maxImageBytes = kGifMaxAnimationBytes);
// Frees every frame's image, composite, transparency list and mask, then the record.
// 1, or 0 when the record cannot be locked.
int FreeGifAnimation(MemHandle animation);

// The 9 bytes that introduce a GIF image (after its 0x2C).
struct GifImageDescriptor {
    uint16_t left, top, width, height;
    uint8_t flags;  // bit 7 local colour table, bit 6 interlaced, bits 0-2 table depth - 1
};

// Results of DecodeGifImage.
enum GifDecodeResult : int {
    kGifDecodeCorrupt = 0,   // a code out of range: the stream cannot be trusted
    kGifDecodeOk = 1,        // finished, or the data ended (the rest stays index 0)
    kGifDecodeBadCodeSize = 2,  // minimum code size outside 2..8: nothing decoded
    kGifDecodeNoMemory = 6,
};

// Decodes the LZW data sub-blocks at the reader's position into `frame`, a packed
// DIB of desc.width x desc.height at 1, 4 or 8 bits. The reader ends up after the
// sub-blocks it consumed (up to the block terminator, or the end of the data).
int DecodeGifImage(q::ByteReader& file, int minCodeSize, const GifImageDescriptor& desc, DibHandle frame);
