#include "imaging/qt/dibdraw.h"

#include <cstring>

#include "imaging/dib.h"
#include "platform/memblock.h"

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
            case 24:
                for (int x = 0; x < w; ++x, s += 3) d[x] = qRgb(s[2], s[1], s[0]);
                break;
            default:
                for (int x = 0; x < w; ++x, s += 4) d[x] = qRgb(s[2], s[1], s[0]);
                break;
        }
    }
    return img;
}

void DrawDib(QPainter& painter, int x, int y, DibHandle dib, QPainter::CompositionMode mode) {
    QImage img = DibToQImage(dib);
    if (img.isNull()) return;
    QPainter::CompositionMode old = painter.compositionMode();
    painter.setCompositionMode(mode);
    painter.drawImage(x, y, img);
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
