#include "app/elements/paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace q::elements {
namespace {

// Rows of a locked packed DIB, counted from the top.
struct Rows {
    uint8_t* bits = nullptr;
    int width = 0, height = 0, bitsPerPixel = 0;
    size_t stride = 0;
    uint8_t* row(int y) const { return bits + size_t(height - 1 - y) * stride; }
};

bool View(BitmapInfoHeader* h, int wantBits, Rows& out) {
    if (!h || h->biBitCount != wantBits || h->biWidth <= 0 || h->biHeight <= 0) return false;
    out.bits = DibBits(h);
    out.width = h->biWidth;
    out.height = h->biHeight;
    out.bitsPerPixel = h->biBitCount;
    out.stride = DibStride(h->biWidth, h->biBitCount);
    return out.bits != nullptr && out.stride != 0;
}

inline uint8_t Mix(uint8_t background, uint8_t colour, unsigned a) {
    return uint8_t(background * (255 - a) / 255 + colour * a / 255);
}

void FillRect(const Rows& m, int l, int t, int r, int b, uint8_t value) {
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, m.width);
    b = std::min(b, m.height);
    for (int y = t; y < b; ++y)
        if (l < r) std::memset(m.row(y) + l, value, size_t(r - l));
}

// BGR triple of a colour value (red in the low byte).
void PutColour(uint8_t* p, uint32_t c) {
    p[0] = uint8_t(c >> 16);
    p[1] = uint8_t(c >> 8);
    p[2] = uint8_t(c);
}

void Outline(const Rows& c, int l, int t, int r, int b, uint32_t colour) {
    if (r <= l || b <= t) return;
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < c.width && y < c.height) PutColour(c.row(y) + 3 * x, colour);
    };
    for (int x = l; x < r; ++x) {
        put(x, t);
        put(x, b - 1);
    }
    for (int y = t; y < b; ++y) {
        put(l, y);
        put(r - 1, y);
    }
}

}  // namespace

std::vector<double> BlurKernel(int sizeParameter, int widthParameter) {
    const double r = sizeParameter * 0.1;
    const double sigma = widthParameter * 0.1;
    int n = 2 * int(std::ceil(r)) + 1;
    if (n < 1) n = 3;
    std::vector<double> k(size_t(n), 0.0);
    const int h = (3 * n) / 2;
    for (int x = -h; x <= h; ++x) {
        // A deviation of 0 leaves only the middle sub-sample.
        double v = sigma > 0 ? std::exp(-double(x) * x / (18.0 * sigma * sigma)) : (x == 0 ? 1.0 : 0.0);
        k[size_t((x + h) / 3)] += v;
    }
    double sum = 0;
    for (double v : k) sum += v;
    if (sum > 0)
        for (double& v : k) v /= sum;
    return k;
}

void BlurGreyRows(uint8_t* rows, int width, int height, ptrdiff_t stride, int sizeParameter, int widthParameter) {
    if (!rows || width <= 0 || height <= 0) return;
    const std::vector<double> k = BlurKernel(sizeParameter, widthParameter);
    const int n = int(k.size());
    const int c = n / 2;
    // Near an edge only the taps that fall inside count, and the sum is divided by
    // their weight. Each pixel adds its taps in order, first to last, as one pixel
    // at a time would; a whole row of pixels is summed side by side.
    auto weights = [&](int count) {
        std::vector<double> w(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int from = std::max(0, c - i), to = std::min(n, count - i + c);
            double weight = 0;
            for (int j = from; j < to; ++j) weight += k[size_t(j)];
            w[size_t(i)] = weight;
        }
        return w;
    };
    auto level = [](double sum, double weight) {
        const double v = weight > 0 ? sum / weight : 0.0;
        return uint8_t(std::min(255.0, v + 0.5));
    };
    std::vector<double> acc(static_cast<size_t>(width));
    const std::vector<double> across = weights(width), down = weights(height);
    std::vector<uint8_t> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows + ptrdiff_t(y) * stride;
        std::memcpy(line.data(), row, size_t(width));
        std::fill(acc.begin(), acc.end(), 0.0);
        for (int j = 0; j < n; ++j) {
            const double kj = k[size_t(j)];
            const int lo = std::max(0, c - j), hi = std::min(width, width + c - j);
            for (int i = lo; i < hi; ++i) acc[size_t(i)] += kj * line[size_t(i + j - c)];
        }
        for (int i = 0; i < width; ++i) row[i] = level(acc[size_t(i)], across[size_t(i)]);
    }
    // The columns, a row of them at a time, from the rows as the first pass left them.
    std::vector<uint8_t> out(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0);
        const int from = std::max(0, c - y), to = std::min(n, height - y + c);
        for (int j = from; j < to; ++j) {
            const double kj = k[size_t(j)];
            const uint8_t* src = rows + ptrdiff_t(y + j - c) * stride;
            for (int x = 0; x < width; ++x) acc[size_t(x)] += kj * src[x];
        }
        uint8_t* o = out.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) o[x] = level(acc[size_t(x)], down[size_t(y)]);
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(rows + ptrdiff_t(y) * stride, out.data() + size_t(y) * size_t(width), size_t(width));
}

bool BlurGrey(DibHandle image, int sizeParameter, int widthParameter) {
    q::Locked<BitmapInfoHeader> h(image);
    Rows m;
    if (!View(h.get(), 8, m)) return false;
    // Bottom-up storage: walk from the top row downwards with a negative stride.
    BlurGreyRows(m.row(0), m.width, m.height, -ptrdiff_t(m.stride), sizeParameter, widthParameter);
    return true;
}

DibHandle MakeShadowMask(int32_t width, int32_t height, int b, int opacity) {
    uint8_t grey[768];
    for (int i = 0; i < 256; ++i) grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = uint8_t(i);
    q::Block mask(CreateDib(width, height, grey, 8));
    if (!mask) return nullptr;
    {
        q::Locked<BitmapInfoHeader> h(mask.get());
        Rows m;
        if (!View(h.get(), 8, m)) return nullptr;
        FillRect(m, b + 10, b + 10, 3 * b + 130, 3 * b + 175, uint8_t(std::clamp(opacity, 0, 255)));
    }
    if (!BlurGrey(mask.get(), 100, 80)) return nullptr;
    return mask.release();
}

bool DrawFramedPicture(DibHandle canvas, DibHandle picture, const PictureLook& look) {
    const int b = std::clamp(look.frameSize, 0, 1000);
    q::Locked<BitmapInfoHeader> ch(canvas);
    Rows c;
    if (!View(ch.get(), 24, c)) return false;
    q::Block mask(MakeShadowMask(c.width, c.height, b, look.shadowOpacity));
    if (!mask) return false;
    {
        q::Locked<BitmapInfoHeader> mh(mask.get());
        Rows m;
        if (!View(mh.get(), 8, m)) return false;
        const uint8_t sb = uint8_t(look.shadowColour >> 16), sg = uint8_t(look.shadowColour >> 8),
                      sr = uint8_t(look.shadowColour);
        for (int y = 0; y < c.height; ++y) {
            uint8_t* p = c.row(y);
            const uint8_t* a = m.row(y);
            for (int x = 0; x < c.width; ++x, p += 3) {
                if (!a[x]) continue;
                p[0] = Mix(p[0], sb, a[x]);
                p[1] = Mix(p[1], sg, a[x]);
                p[2] = Mix(p[2], sr, a[x]);
            }
        }
    }
    q::Locked<BitmapInfoHeader> ph(picture);
    if (!ph) return false;
    const int pw = ph->biWidth, pdh = ph->biHeight;
    CopyDibRect(ch.get(), b, b, ph.get(), 0, 0, pw, pdh);
    for (int i = 0; i < b; ++i) Outline(c, i, i, pw + 2 * b - i, pdh + 2 * b - i, look.frameColour);
    return true;
}

bool BlendMoon(DibHandle canvas, DibHandle strip, DibHandle mask, int index) {
    if (index < 0 || index >= kMoonPictures) return false;
    q::Locked<BitmapInfoHeader> ch(canvas), sh(strip), mh(mask);
    Rows c, s, m;
    if (!View(ch.get(), 24, c) || !View(sh.get(), 24, s) || !View(mh.get(), 8, m)) return false;
    if (s.width < kMoonSize || s.height < kMoonSize * kMoonPictures || m.width < kMoonSize || m.height < kMoonSize)
        return false;
    const int w = std::min(c.width, kMoonSize), h = std::min(c.height, kMoonSize);
    for (int y = 0; y < h; ++y) {
        uint8_t* p = c.row(y);
        const uint8_t* moon = s.row(kMoonSize * index + y);
        const uint8_t* a = m.row(y);
        for (int x = 0; x < w; ++x, p += 3, moon += 3) {
            const unsigned alpha = a[x];
            p[0] = Mix(p[0], moon[0], alpha);
            p[1] = Mix(p[1], moon[1], alpha);
            p[2] = Mix(p[2], moon[2], alpha);
        }
    }
    return true;
}

PictureLook ThemePictureLook(const ThemeRecord& theme, bool placement) {
    PictureLook look;
    look.frameSize = UsableFrameSize(theme.frameSize);
    look.frameColour = placement ? 0x202020 : theme.frameColour;
    look.shadowColour = theme.shadowColour;
    look.shadowOpacity = UsableShadowOpacity(theme.shadowOpacity);
    return look;
}

}  // namespace q::elements
