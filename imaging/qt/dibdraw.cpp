#include "imaging/qt/dibdraw.h"

#include <algorithm>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <cstring>

#include "imaging/dib.h"
#include "platform/memblock.h"

namespace {

void BgrToRgb32Plain(const uint8_t* s, QRgb* d, int count) {
    for (int x = 0; x < count; ++x, s += 3) d[x] = qRgb(s[2], s[1], s[0]);
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step; each 16-byte read stays inside the row (two pixels spare).
__attribute__((target("ssse3"))) void BgrToRgb32Ssse3(const uint8_t* s, QRgb* d, int count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int x = 0;
    for (; x + 6 <= count; x += 4, s += 12) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_shuffle_epi8(v, spread), opaque));
    }
    BgrToRgb32Plain(s, d + x, count - x);
}
#endif

}  // namespace

void BgrToRgb32(const uint8_t* bgr, QRgb* out, int count) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) return BgrToRgb32Ssse3(bgr, out, count);
#endif
    BgrToRgb32Plain(bgr, out, count);
}

QImage DibToQImage(DibHandle dib) {
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h) return {};
    const int w = h->biWidth, ht = h->biHeight, bits = h->biBitCount;
    if (w <= 0 || ht <= 0 || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)) return {};
    // Never read past the block, whatever the header says.
    const size_t stride = DibStride(w, bits);
    const size_t rowsAt = size_t(DibBits(h.get()) - reinterpret_cast<const uint8_t*>(h.get()));
    if (rowsAt + stride * size_t(ht) > h.size()) return {};
    QImage img(w, ht, QImage::Format_RGB32);
    if (img.isNull()) return {};
    QRgb table[256] = {};
    if (bits <= 8) {
        const uint8_t* t = reinterpret_cast<const uint8_t*>(h.get()) + 40;
        for (int i = 0; i < (1 << bits); ++i) table[i] = qRgb(t[4 * i + 2], t[4 * i + 1], t[4 * i]);
    }
    const uint8_t* rows = DibBits(h.get());
    for (int y = 0; y < ht; ++y) {
        const uint8_t* s = rows + size_t(ht - 1 - y) * stride;
        auto* d = reinterpret_cast<QRgb*>(img.scanLine(y));
        switch (bits) {
            case 1:
                for (int x = 0; x < w; ++x) d[x] = table[(s[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                for (int x = 0; x < w; ++x) d[x] = table[(x & 1) ? (s[x >> 1] & 15) : (s[x >> 1] >> 4)];
                break;
            case 8:
                for (int x = 0; x < w; ++x) d[x] = table[s[x]];
                break;
            case 24: BgrToRgb32(s, d, w); break;
            default:
                for (int x = 0; x < w; ++x, s += 4) d[x] = qRgb(s[2], s[1], s[0]);
                break;
        }
    }
    return img;
}

namespace {

// A large 24-bit image drawn a band of rows at a time through one small buffer: the
// same pixels as one whole copy, without first touching megabytes of new memory.
// Only where the painter maps pixels one to one, so bands cannot meet at a seam.
bool DrawDibInBands(QPainter& painter, int x, int y, DibHandle dib) {
    constexpr size_t kLarge = size_t(256) << 10;
    const QPaintDevice* device = painter.device();
    if (!device || device->devicePixelRatioF() != 1.0 || painter.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h || h->biBitCount != 24 || h->biWidth <= 0 || h->biHeight <= 0) return false;
    const int w = h->biWidth, ht = h->biHeight;
    const size_t stride = DibStride(w, 24);
    const size_t rowsAt = size_t(DibBits(h.get()) - reinterpret_cast<const uint8_t*>(h.get()));
    if (rowsAt + stride * size_t(ht) > h.size() || stride * size_t(ht) < kLarge) return false;
    const int band = std::max(1, int(kLarge / 4 / size_t(w)) / 4);
    QImage strip(w, std::min(band, ht), QImage::Format_RGB32);
    if (strip.isNull()) return false;
    const uint8_t* rows = DibBits(h.get());
    for (int top = 0; top < ht; top += band) {
        const int n = std::min(band, ht - top);
        for (int r = 0; r < n; ++r) {
            const uint8_t* s = rows + size_t(ht - 1 - (top + r)) * stride;
            BgrToRgb32(s, reinterpret_cast<QRgb*>(strip.scanLine(r)), w);
        }
        painter.drawImage(QPoint(x, y + top), strip, QRect(0, 0, w, n));
    }
    return true;
}

}  // namespace

void DrawDib(QPainter& painter, int x, int y, DibHandle dib, QPainter::CompositionMode mode) {
    QPainter::CompositionMode old = painter.compositionMode();
    painter.setCompositionMode(mode);
    if (!DrawDibInBands(painter, x, y, dib)) {
        QImage img = DibToQImage(dib);
        if (!img.isNull()) painter.drawImage(x, y, img);
    }
    painter.setCompositionMode(old);
}

void DrawDibCentred(QPainter& painter, const QRect& rect, DibHandle dib, QRect* drawn) {
    if (drawn) *drawn = QRect();
    QImage img = DibToQImage(dib);
    if (img.isNull()) {
        if (drawn) drawn->setCoords(0, 0, -1, -1);  // the empty rectangle (0, 0, 0, 0)
        return;
    }
    // Truncating division, never moving left of or above the rectangle.
    int x = rect.left() + std::max(0, (rect.width() - img.width()) / 2);
    int y = rect.top() + std::max(0, (rect.height() - img.height()) / 2);
    painter.drawImage(x, y, img);
    if (drawn) *drawn = QRect(x, y, img.width(), img.height());
}

int DibBlt(QPainter& painter, int x, int y, int width, int height, DibHandle dib, int sx, int sy) {
    QImage img = DibToQImage(dib);
    if (img.isNull()) return 0;
    painter.drawImage(QPoint(x, y), img, QRect(sx, sy, width, height));
    return 1;
}
