#include "imaging/imagepreview.h"

#include <algorithm>

#include "imaging/dib.h"
#include "imaging/formats.h"

namespace q {

std::string FormatThousands(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

int PreviewPercent(int boxWidth, int boxHeight, int imageWidth, int imageHeight) {
    if (imageWidth <= 0 || imageHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return 0;
    return int(std::min(int64_t(boxWidth) * 100 / imageWidth, int64_t(boxHeight) * 100 / imageHeight));
}

MemHandle PreviewImage(MemHandle image, int boxWidth, int boxHeight) {
    Block full(DibToTrueColour(image));
    int32_t w = 0, h = 0;
    if (!full || !GetDibInfo(full.get(), &w, &h, nullptr, nullptr)) return nullptr;
    const int percent = PreviewPercent(boxWidth, boxHeight, w, h);
    if (MemHandle scaled = percent > 0 ? ScaleDib(full.get(), percent, percent) : nullptr) return scaled;
    return full.release();
}

void ImagePreview::clear() {
    image_.reset();
    scaled_.reset();
    info_.clear();
}

MemHandle ImagePreview::scaled(int boxWidth, int boxHeight) {
    if (!image_) return nullptr;
    if (!scaled_ || scaledWidth_ != boxWidth || scaledHeight_ != boxHeight) {
        scaled_.reset(PreviewImage(image_.get(), boxWidth, boxHeight));
        scaledWidth_ = boxWidth;
        scaledHeight_ = boxHeight;
    }
    return scaled_.get();
}

bool ImagePreview::load(const std::string& path) {
    clear();
    uint16_t bits = 0;
    Block image(ReadImageFile(path.c_str(), &bits));
    int32_t width = 0, height = 0;
    int dibBits = 0;
    if (!image || !GetDibInfo(image.get(), &width, &height, &dibBits, nullptr)) return false;
    if (bits == 0) bits = uint16_t(dibBits);
    const uint64_t colours = bits >= 64 ? 0 : uint64_t(1) << bits;
    info_ = "Width: " + std::to_string(width) + "\nDepth: " + std::to_string(height) +
            "\nColors: " + FormatThousands(colours);
    image_ = std::move(image);
    return true;
}

}  // namespace q
