#include "imaging/gifplay.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Rows of a locked 24-bit packed DIB, counted from the top.
struct Rows24 {
    uint8_t* bits = nullptr;
    int width = 0, height = 0;
    size_t stride = 0;
    uint8_t* row(int y) const { return bits + size_t(height - 1 - y) * stride; }
};

bool View24(BitmapInfoHeader* h, Rows24& out) {
    if (!h || h->biBitCount != 24 || h->biWidth <= 0 || h->biHeight <= 0) return false;
    out.bits = DibBits(h);
    out.width = h->biWidth;
    out.height = h->biHeight;
    out.stride = DibStride(h->biWidth, 24);
    return out.bits != nullptr && out.stride != 0;
}

inline uint8_t Mix(uint8_t background, uint8_t colour, unsigned a) {
    return uint8_t(background * (255 - a) / 255 + colour * a / 255);
}

std::vector<uint32_t> TransparencyList(MemHandle block) {
    std::vector<uint32_t> list;
    if (!block) return list;
    q::Locked<uint8_t> t(block);
    const size_t size = t.size();
    if (!t || size < 4) return list;
    uint32_t count = 0;
    std::memcpy(&count, t.get(), 4);
    list.resize(std::min<size_t>(count, (size - 4) / 4));
    if (!list.empty()) std::memcpy(list.data(), t.get() + 4, 4 * list.size());
    return list;
}

// Copies the frame's rectangle of the logical screen from `src` to `dst` (same size).
void CopyFrameArea(MemHandle dst, MemHandle src, const GifFrame& frame) {
    q::Locked<BitmapInfoHeader> d(dst), s(src), image(frame.image);
    if (!d || !s || !image) return;
    CopyDibRect(d.get(), frame.left, frame.top, s.get(), frame.left, frame.top, image->biWidth, image->biHeight);
}

}  // namespace

int GifPlayDelay(int32_t delay) { return delay < 20 ? 100 : delay; }

bool ComposeFrame(DibHandle canvas, const GifFrame& frame) {
    q::Locked<BitmapInfoHeader> ch(canvas), fh(frame.image);
    Rows24 c, f;
    if (!View24(ch.get(), c) || !View24(fh.get(), f)) return false;
    const std::vector<uint32_t> list = TransparencyList(frame.transparency);
    q::Locked<uint8_t> maskLock(frame.mask);
    const uint8_t* mask =
        maskLock && maskLock.size() >= size_t(f.width) * size_t(f.height) ? maskLock.get() : nullptr;
    const unsigned maskAlpha = list.empty() ? 0 : list.front() >> 24;
    // Only the part of the frame inside the canvas.
    const int x0 = std::max(0, -frame.left), x1 = std::min(f.width, c.width - frame.left);
    const int y0 = std::max(0, -frame.top), y1 = std::min(f.height, c.height - frame.top);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* s = f.row(y) + 3 * x0;
        uint8_t* d = c.row(y + frame.top) + 3 * (x0 + frame.left);
        for (int x = x0; x < x1; ++x, s += 3, d += 3) {
            const uint32_t colour = uint32_t(s[2]) | uint32_t(s[1]) << 8 | uint32_t(s[0]) << 16;
            unsigned alpha = 255;
            if (mask) {
                if (mask[size_t(y) * size_t(f.width) + size_t(x)]) alpha = maskAlpha;
            } else {
                for (uint32_t e : list) {
                    if ((e & 0xFFFFFF) == colour) {
                        alpha = e >> 24;
                        break;
                    }
                }
            }
            if (alpha == 255) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            } else if (alpha) {
                d[0] = Mix(d[0], s[0], alpha);
                d[1] = Mix(d[1], s[1], alpha);
                d[2] = Mix(d[2], s[2], alpha);
            }
        }
    }
    return true;
}

GifComposer::GifComposer(q::Block background) : background_(std::move(background)) {}

void GifComposer::dispose(const GifFrame& frame) {
    if (frame.disposal == kGifDisposeBackground) CopyFrameArea(work_.get(), background_.get(), frame);
    else if (frame.disposal == kGifDisposePrevious) CopyFrameArea(work_.get(), saved_.get(), frame);
}

DibHandle GifComposer::compose(const GifAnimation* animation, int index) {
    if (!animation || !background_ || index < 0 || index >= animation->frameCount) return nullptr;
    const GifFrame* frames = GifFrames(animation);
    if (!work_ || index != shown_ + 1) {
        // The first frame (a new round included) starts from the bare background.
        work_.reset(DuplicateDib(background_.get()));
        shown_ = -1;
        if (!work_) return nullptr;
    }
    while (shown_ < index) {
        if (shown_ >= 0) dispose(frames[shown_]);
        const GifFrame& next = frames[shown_ + 1];
        if (next.disposal == kGifDisposePrevious) {
            if (!saved_) saved_.reset(DuplicateDib(work_.get()));
            else CopyFrameArea(saved_.get(), work_.get(), next);
        }
        ComposeFrame(work_.get(), next);
        ++shown_;
    }
    return DuplicateDib(work_.get());
}
