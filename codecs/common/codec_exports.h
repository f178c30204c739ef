// The five C functions every codec library exports, declared for one prefix:
// CODEC_DECLARE_EXPORTS(BMP) declares BMPGetFileExtension ... BMPWriteGraphicFile.
//
// A format module defines them with CODEC_DEFINE_EXPORTS (or by hand between
// CODEC_EXPORTS_BEGIN and CODEC_EXPORTS_END).
// Built with CODEC_LOCAL_COPY, the same module instead defines C++ functions in
// namespace codec_local: a program can then link its own copy next to the shared
// libraries without a clash, and read that copy's `codec::error`.
#pragma once
#include <stdint.h>

#include "platform/memblock.h"

#define CODEC_EXPORT __attribute__((visibility("default")))

#define CODEC_EXPORT_LIST(P)                                                    \
    CODEC_EXPORT const char* P##GetFileExtension(void);                         \
    CODEC_EXPORT uint16_t P##GetLibraryVersion(void);                           \
    CODEC_EXPORT MemHandle P##GetFileInformation(const char* path);             \
    CODEC_EXPORT MemHandle P##ReadGraphicFile(const char* path);                \
    CODEC_EXPORT uint16_t P##WriteGraphicFile(const char* path, MemHandle dib);

#ifdef CODEC_LOCAL_COPY
#define CODEC_DECLARE_EXPORTS(P) namespace codec_local { CODEC_EXPORT_LIST(P) }
#define CODEC_EXPORTS_BEGIN namespace codec_local {
#define CODEC_EXPORTS_END }
#else
#define CODEC_DECLARE_EXPORTS(P) extern "C" { CODEC_EXPORT_LIST(P) }
#define CODEC_EXPORTS_BEGIN
#define CODEC_EXPORTS_END
#endif

// The five exports of a format module: `read(path, pixels)` answers information
// (pixels false: the header only) and reading, `write(path, dib)` writing. The
// extension is the prefix; every library is version 1.0.
#define CODEC_DEFINE_EXPORTS(P, read, write)                                                    \
    CODEC_EXPORTS_BEGIN                                                                         \
    const char* P##GetFileExtension(void) { return #P; }                                        \
    uint16_t P##GetLibraryVersion(void) { return 0x0100; }                                      \
    MemHandle P##GetFileInformation(const char* path) { return read(path, false); }             \
    MemHandle P##ReadGraphicFile(const char* path) { return read(path, true); }                 \
    uint16_t P##WriteGraphicFile(const char* path, MemHandle dib) { return write(path, dib); }  \
    CODEC_EXPORTS_END
