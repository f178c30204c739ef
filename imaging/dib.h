// The program's packed DIB utilities: creation, pixel access, palettes, conversion
// and scaling. Pixel values: red bits 0-7, green 8-15, blue 16-23; the palette
// index for 8 bits or fewer; -1 for no pixel. RGB palettes are 768 bytes.
#pragma once
#include <cstdint>

#include "platform/dib_layout.h"

struct DibRect {
    int32_t left, top, right, bottom;
};

DibHandle CreateDib(int32_t width, int32_t height, const uint8_t* rgbPalette, int bits);
DibHandle DuplicateDib(DibHandle dib);
int32_t GetDibPixel(const BitmapInfoHeader* dib, int32_t x, int32_t y);
void SetDibPixel(BitmapInfoHeader* dib, int32_t x, int32_t y, int32_t value);
int GetDibPalette(const BitmapInfoHeader* dib, uint8_t* rgbPaletteOut);
int GetDibInfo(DibHandle dib, int32_t* width, int32_t* height, int* bits, uint8_t* rgbPaletteOut);
int GetPaletteByType(uint8_t* rgbPaletteOut, int* bitsOut, int type);
DibHandle DibToTrueColour(DibHandle dib);
DibHandle DibToGrey(DibHandle dib);
DibHandle ScaleDib(DibHandle dib, int percentX, int percentY);
int CopyDibRect(BitmapInfoHeader* dst, int32_t dx, int32_t dy, const BitmapInfoHeader* src, int32_t sx, int32_t sy,
                int32_t width, int32_t height);
DibHandle CropDib(DibHandle dib, DibRect rect, int32_t fill);

// Where the pixel rows of a locked packed DIB begin (header + table).
uint8_t* DibBits(BitmapInfoHeader* dib);
const uint8_t* DibBits(const BitmapInfoHeader* dib);
