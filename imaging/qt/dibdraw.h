// Drawing packed DIBs through QPainter.
#pragma once
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>

#include "platform/dib_layout.h"

// `count` pixels of blue, green, red bytes as 32-bit RGB (alpha 255). Reads no
// byte past the last pixel.
void BgrToRgb32(const uint8_t* bgr, QRgb* out, int count);

// A top-down copy of the image (1, 4, 8, 24 or 32 bits) as Format_RGB32; a null
// QImage when the block cannot be locked or holds another depth.
QImage DibToQImage(DibHandle dib);

// Draws the whole image with its top-left corner at (x, y). Nothing is drawn
// when the image cannot be locked.
void DrawDib(QPainter& painter, int x, int y, DibHandle dib,
             QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);

// Draws the image centred in `rect` (never left of or above its corner) and,
// when asked, stores where it went: (0, 0, 0, 0) when nothing could be drawn.
void DrawDibCentred(QPainter& painter, const QRect& rect, DibHandle dib, QRect* drawn = nullptr);

// Copies the part (sx, sy, width, height) of the image, y counted from the top,
// to (x, y). 1, or 0 when the block cannot be locked.
int DibBlt(QPainter& painter, int x, int y, int width, int height, DibHandle dib, int sx, int sy);
