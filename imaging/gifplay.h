// Playing an animation record as browsers show it: each frame is drawn over what the
// frames before it left, after the disposal the previous frame asked for. Optimised
// files (frames cut to what changed, unchanged pixels transparent) rely on that.
#pragma once
#include <cstdint>

#include "imaging/dib.h"
#include "imaging/gifanim.h"
#include "platform/memblock.h"

// How long the player shows a frame of `delay` milliseconds. Files that ask for less
// than 20 ms (0 and 10 are common) play at 100 ms, as browsers play them.
int GifPlayDelay(int32_t delay);

// The frame's image over a 24-bit canvas at the frame's offsets. With a mask (the
// reader's frames) the pixels of the transparent index take the alpha of the first
// transparency entry and every other pixel is opaque, whatever its colour; without
// one each pixel takes the alpha of the first entry of its colour. Pixels outside
// the canvas are skipped.
bool ComposeFrame(DibHandle canvas, const GifFrame& frame);

// Composes the frames of one animation, in play order, over a background the size
// of its logical screen.
class GifComposer {
public:
    // `background`: a 24-bit packed DIB, kept by the composer.
    explicit GifComposer(q::Block background);
    // A new 24-bit DIB (the caller's) of frame `index` as shown: the earlier frames,
    // each followed by its disposal, and this frame over them. Asked in play order
    // (0, 1, 2, ... and 0 again), each frame costs one frame's work; any other order
    // replays from the first frame. Null on failure.
    DibHandle compose(const GifAnimation* animation, int index);

private:
    void dispose(const GifFrame& frame);
    q::Block background_;
    q::Block work_;   // the composition showing frame shown_
    q::Block saved_;  // what lay under shown_, for a restore to previous
    int shown_ = -1;
};
