// The preview: a strip of 52 pictures of 105 x 105, one below the other, shown one
// after the other centred in a small host window, ten a second.
#pragma once
#include <algorithm>
#include <cstdint>

inline constexpr int32_t kPreviewFrameSize = 105;
inline constexpr int32_t kPreviewFrames = 52;
inline constexpr int32_t kPreviewPeriodMs = 100;

// The frame after `frame`, wrapping from the last to 0.
inline int32_t NextPreviewFrame(int32_t frame) { return frame + 1 >= kPreviewFrames ? 0 : frame + 1; }

// Where a frame goes in a window of that size: centred, never left of or above 0.
inline int32_t PreviewOffset(int32_t windowSide) { return std::max<int32_t>(0, (windowSide - kPreviewFrameSize) / 2); }
