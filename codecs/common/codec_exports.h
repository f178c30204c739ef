// The five C functions every codec library exports, declared for one prefix:
// CODEC_DECLARE_EXPORTS(BMP) declares BMPGetFileExtension ... BMPWriteGraphicFile.
#pragma once
#include <stdint.h>

#include "platform/memblock.h"

#define CODEC_EXPORT __attribute__((visibility("default")))

#define CODEC_DECLARE_EXPORTS(P)                                              \
    extern "C" {                                                              \
    CODEC_EXPORT const char* P##GetFileExtension(void);                       \
    CODEC_EXPORT uint16_t P##GetLibraryVersion(void);                         \
    CODEC_EXPORT MemHandle P##GetFileInformation(const char* path);           \
    CODEC_EXPORT MemHandle P##ReadGraphicFile(const char* path);              \
    CODEC_EXPORT uint16_t P##WriteGraphicFile(const char* path, MemHandle dib); \
    }
