// Background materials: the 729-byte record a theme carries, and renderMaterial,
// which turns a material into an image of any size.
//
// A material lives in its own zero-filled memory block (MemHandle) of at least
// kMaterialRecordSize bytes, laid out as MaterialRecord. Two run-time handles ride
// in it: the preview image and the tile link's loaded image. Their 32-bit slots
// (92 and 645) cannot hold a 64-bit handle, so they stay zero and the handles live
// in 8-byte fields in bytes the record leaves unused: the preview at 697 (the
// record's reserved tail) and the tile image at 665 (the tile link's trailing
// zero bytes). Files never carry them: MaterialFileBytes clears all four.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/dib.h"
#include "platform/memblock.h"
#include "themes/texture_params.h"

static_assert(std::endian::native == std::endian::little, "records are stored little-endian, as in memory");

constexpr size_t kMaterialRecordSize = 729;
constexpr uint32_t kMaterialTag = 0x05006117;
constexpr size_t kTilePathSize = 261;

enum MaterialKind : int32_t {
    kMaterialSimple = 0,
    kMaterialGradient = 1,
    kMaterialTexture = 2,
    kMaterialTile = 3,
};

enum GradientType : int32_t {
    kGradientLinear = 0,
    kGradientElliptical = 1,
    kGradientRectangular = 2,
    kGradientConical = 3,
};

#pragma pack(push, 1)
// Which tile of which tile group a material shows (317 bytes).
struct TileLink {
    char path[kTilePathSize];  // 0: full path of the tile group file
    int32_t index;             // 261: the tile's position in the group
    uint32_t imageSlot;        // 265: 32-bit handle slot, always 0 here
    DibRect rect;              // 269: the rectangle to fill
    DibHandle image;           // 285: the loaded tile image (run-time, owned by the material)
    uint8_t zero[24];          // 293
};

struct MaterialRecord {
    uint8_t reserved0[52];      // 0
    uint32_t tag;               // 52
    int32_t kind;               // 56: MaterialKind
    uint32_t pressState;        // 60: the material button's pressed parts
    uint32_t simpleColour;      // 64
    uint32_t startColour;       // 68
    uint32_t endColour;         // 72
    int32_t gradientType;       // 76: GradientType
    int32_t rotation;           // 80: -360 to 360 degrees
    int32_t centreX;            // 84: -50 to 50 percent
    int32_t centreY;            // 88
    uint32_t previewSlot;       // 92: 32-bit handle slot, always 0 here
    DibRect renderRect;         // 96
    uint8_t texture[TextureParams::kSize];  // 112: packed TextureParams
    TileLink tile;              // 380
    DibHandle preview;          // 697: last preview rendered for the material button (run-time)
    uint8_t reserved705[24];    // 705
};
#pragma pack(pop)

static_assert(sizeof(TileLink) == 317);
static_assert(offsetof(TileLink, index) == 261 && offsetof(TileLink, rect) == 269 && offsetof(TileLink, image) == 285);
static_assert(sizeof(MaterialRecord) == kMaterialRecordSize);
static_assert(offsetof(MaterialRecord, tag) == 52 && offsetof(MaterialRecord, centreY) == 88);
static_assert(offsetof(MaterialRecord, renderRect) == 96 && offsetof(MaterialRecord, texture) == 112);
static_assert(offsetof(MaterialRecord, tile) == 380 && offsetof(MaterialRecord, preview) == 697);

// A new Simple material of `colour` (the constructor): end colour white, the
// texture at its defaults, the tile link from LoadDefaultTile. The kind argument
// callers pass is not used. Null when memory runs out.
MemHandle NewMaterial(uint32_t colour, int32_t kind = kMaterialSimple);
// Frees the tile image, the preview and the block.
void FreeMaterial(MemHandle material);
// A new 729-byte block with the same bytes, no preview and its own copy of the
// tile image. Null on failure.
MemHandle DuplicateMaterial(MemHandle material);

// The material's bytes as a file stores them (the whole block, run-time slots zero).
std::vector<uint8_t> MaterialFileBytes(MemHandle material);
// Zeroes the run-time handles without freeing them (after a load or a byte copy).
void ClearMaterialRuntime(MaterialRecord& m);

TextureParams MaterialTexture(const MaterialRecord& m);
void SetMaterialTexture(MaterialRecord& m, const TextureParams& params);

// A new 24-bit packed DIB of exactly width by height, or null. The caller owns it.
DibHandle renderMaterial(MemHandle material, int32_t width, int32_t height);

// The gradient of a material whose renderRect is set: types 0 to 2 through the
// drawing library, 3 (conical) computed here. A new DIB of the rectangle's size.
DibHandle RenderGradient(const MaterialRecord& m);
DibHandle RenderConicalGradient(const MaterialRecord& m, int32_t width, int32_t height);
