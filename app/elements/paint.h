// The pixel work of the display elements, Qt-free: the picture's blurred shadow and
// frame, the moon blended through its mask.
// Canvases are 24-bit packed DIBs; rectangles and positions count from the top.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/dib.h"
#include "themes/theme.h"

namespace q::elements {

// The normalised blur kernel: n = 2 * ceil(size / 10) + 1 taps (3 when that is
// below 1), three Gaussian sub-samples of deviation width / 10 taps per tap.
std::vector<double> BlurKernel(int sizeParameter, int widthParameter);
// Filters rows, then columns; taps past an edge are left out and the rest
// renormalised; each pass rounds to bytes. `rows` may run either way.
void BlurGreyRows(uint8_t* rows, int width, int height, ptrdiff_t stride, int sizeParameter, int widthParameter);
// The same on an 8-bit packed DIB; false when it is not one.
bool BlurGrey(DibHandle image, int sizeParameter, int widthParameter);

// Mask of the shadow: canvas-sized 8-bit grey image, the rectangle (b + 10, b + 10)
// to (3b + 130, 3b + 175) at `opacity`, blurred with 100 and 80.
DibHandle MakeShadowMask(int32_t width, int32_t height, int frameSize, int opacity);

struct PictureLook {
    int frameSize = 1;
    uint32_t frameColour = 0;
    uint32_t shadowColour = 0x808080;
    int shadowOpacity = 160;
};
// Shadow, the picture at (b, b) and b nested outlines around it, on the canvas.
bool DrawFramedPicture(DibHandle canvas, DibHandle picture, const PictureLook& look);
// The picture element's look in a theme (its frame dark in placement mode).
PictureLook ThemePictureLook(const ThemeRecord& theme, bool placement);

// Each channel: background * (255 - a) / 255 + moon * a / 255, with the mask's
// value as a and picture `index` (rows 100 index .. 100 index + 99) of the strip.
inline constexpr int kMoonSize = 100;
inline constexpr int kMoonPictures = 30;
bool BlendMoon(DibHandle canvas, DibHandle strip, DibHandle mask, int index);

}  // namespace q::elements
