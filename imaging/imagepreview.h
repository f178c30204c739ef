// What the image open dialogs show of the selected file: the picture, scaled into
// the preview box, and a line of information about it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/memblock.h"

namespace q {

// The decimal digits with a ',' between every group of three from the right:
// 16777216 gives "16,777,216".
std::string FormatThousands(uint64_t number);

// The scale that fits an image into a box keeping its proportions: the smaller of
// box width x 100 / image width and box height x 100 / image height, in percent
// (small images are enlarged). 0 for an empty image.
int PreviewPercent(int boxWidth, int boxHeight, int imageWidth, int imageHeight);

// The image as the preview box shows it: 24 bits, scaled by PreviewPercent to fit a
// box of that size (unscaled when scaling fails). A new DIB, or null.
MemHandle PreviewImage(MemHandle image, int boxWidth, int boxHeight);

// The file previewed in an open dialog: one image at a time.
class ImagePreview {
public:
    // Reads the file through the codec of its extension; the previous image is
    // freed first. False (no image, empty text) when no codec reads it.
    bool load(const std::string& path);
    void clear();
    MemHandle image() const { return image_.get(); }
    // PreviewImage of the loaded image, made once for each box size.
    MemHandle scaled(int boxWidth, int boxHeight);
    // "Width: %d\nDepth: %d\nColors: %s" (width, height, the number of colours of
    // the file's depth), or empty when nothing is loaded.
    const std::string& info() const { return info_; }

private:
    Block image_;
    std::string info_;
    Block scaled_;
    int scaledWidth_ = 0, scaledHeight_ = 0;
};

}  // namespace q
