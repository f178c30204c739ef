// The program's table of image formats: six rows in a fixed order, each bound to
// one codec library's entry points.
#pragma once
#include <cstdint>

#include "platform/dib_layout.h"

constexpr int kImageFormatCount = 6;  // jpg, bmp, gif, pcx, tga, png

// Row of a path's extension (case-insensitive), or -1.
int ImageFormatOfPath(const char* path);
// Copies the row's lower-case extension into out (at least 4 bytes) and returns 6;
// -1 for a row of 6 or more.
int ImageFormatExtension(int row, char* out);
// Reads an image through the row of its extension; null when there is none or the
// read fails. When bitsOut is given it receives the file's depth.
DibHandle ReadImageFile(const char* path, uint16_t* bitsOut = nullptr);
// The same through the row of the extension `asExtension` ("jpg"), whatever the
// path's own name: for images that are no named file (an anonymous memory file).
DibHandle ReadImageFileAs(const char* path, const char* asExtension);
// The file's information record: 1 and the values asked for, or 0.
int ImageFileInformation(const char* path, int32_t* width, int32_t* height, uint16_t* bits,
                         uint8_t* rgbPaletteOut);
// Writes through the row of the path's extension: 1 on success.
int WriteImageFile(const char* path, DibHandle dib);
