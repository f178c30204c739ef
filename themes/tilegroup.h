// Tile groups ("MTX" files): a 1082-byte header, then tile records of a 72-byte
// header and a packed DIB each. A tile material repeats one tile over the window.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dib_layout.h"
#include "platform/memblock.h"

constexpr size_t kTileGroupHeaderSize = 1082;
constexpr size_t kTileRecordHeaderSize = 72;
inline constexpr char kTileGroupMagic[] = "KRYNMTXf";  // 8 bytes, no terminator in the file
inline constexpr char kTileRecordTag[] = "MTXi";        // 4 bytes
inline constexpr const char* kPrimaryTileGroup = "quellary.mtx";
constexpr int32_t kDefaultTileSide = 96;

// Header field offsets.
namespace tile_offsets {
constexpr size_t kMagic = 0, kCreated = 8, kOwner = 12, kOrganisation = 274, kReserved = 536, kConst5 = 802,
                 kConst0 = 806, kConst97 = 810, kConst23 = 814, kCount = 818, kModifiable = 822, kTail = 826;
constexpr size_t kNameSize = 262;
static_assert(kTail + 256 == kTileGroupHeaderSize);
}  // namespace tile_offsets

// ---- the current tile group -------------------------------------------------
// A file name without folder, "quellary.mtx" at start.
const std::string& CurrentTileGroup();
void SetCurrentTileGroup(std::string_view name);
// The current group's full path in the per-user data folder.
std::string CurrentTileGroupPath();

// The largest tile record the tile editor writes: a 24-bit DIB 512 pixels on one
// side and at most 65535 on the other. A record claiming more is refused unread.
inline constexpr size_t kTileRecordLimit = 40 + size_t(196608) * 512;

// ---- reading ---------------------------------------------------------------------
// Tile (position n, counting every record) of a group file, or null: a missing
// file, short header, wrong magic, short record, missing index, a size the file
// cannot hold or an image whose header does not fit its block.
DibHandle LoadTileByIndex(const std::string& path, int32_t index);
// The same walk over an open stream (tests and the fuzzer read from memory).
DibHandle LoadTileFromStream(std::FILE* f, int32_t index);

// The dialog's list of a group: one entry per "MTXi" record, holding the record's
// bytes. An entry whose image is damaged (IsUsableTile false) keeps its bytes, so a
// save writes it back and the positions other themes point at stay where they are.
struct TileGroupContents {
    std::vector<q::Block> tiles;
    int32_t modifiable = 1;
};
// 1 on success (a group that cannot be opened gives 1 and an empty list), 0 on a
// damaged group (short header, wrong magic, short record, no memory).
int ReadTileGroup(const std::string& path, TileGroupContents& out);
int ReadTileGroupStream(std::FILE* f, TileGroupContents& out);
// The current group, as the dialog lists it.
int ListTileGroup(TileGroupContents& out);

// ---- writing -----------------------------------------------------------------------
// The header bytes: magic, `created`, owner and organisation (Windows-1252, cut to
// 261 bytes), the constants 5, 0, 97, 23, the count and the modifiable flag.
std::vector<uint8_t> TileGroupHeaderBytes(uint32_t created, std::string_view owner, std::string_view organisation,
                                          int32_t count, int32_t modifiable);
// The whole file for the entries that have an image. The header's count is the
// number of records written.
std::vector<uint8_t> TileGroupFileBytes(const std::vector<MemHandle>& tiles, uint32_t created,
                                        std::string_view owner, std::string_view organisation, int32_t modifiable);
// Writes a group atomically (the previous file survives a failed save); with
// `backup` the previous file is first copied to PATH.bak. 1 on success.
int WriteTileGroup(const std::string& path, const std::vector<MemHandle>& tiles, bool backup, int32_t modifiable = 1);
// The current group, with a backup when CreateBackups is on; modifiable 1.
int SaveTileGroup(const std::vector<MemHandle>& tiles);

// Seconds since 1970 of the local time read as if it were universal time.
uint32_t LocalTimeStamp();
// Owner and organisation names of this computer (Windows-1252, at most 260
// characters each); 1 when an owner name was found.
int GetComputerOwner(std::string& owner, std::string& organisation);

// ---- tiles and materials ---------------------------------------------------------------
// A 24-bit packed DIB that RenderTiledBackground can use safely: a 40-byte header,
// positive sides and rows that fit the block.
bool IsUsableTile(DibHandle dib);
// The built-in 96 x 96 24-bit tile.
DibHandle BuiltInTile();
// The default tile: the MatrixDefaultTile image when set and readable (made 24-bit
// unless it is larger than 512 on a side), else the built-in tile.
DibHandle DefaultTileImage();

struct MaterialRecord;
// Tile `index` of the current group into the material; the default tile when the
// group has no such tile. 1, or 0 when the group is damaged or memory runs out; a
// group that cannot be opened gives 1 and no image.
int LoadMaterialTile(MemHandle material);
int LoadMaterialTile(MaterialRecord& m);
// Clears the tile link, points it at the current group (index 0) and gives it the
// default tile. 1, or 0 with no image.
int LoadDefaultTile(MemHandle material);
int LoadDefaultTile(MaterialRecord& m);
// The tile repeated from the top-left corner over the tile link's rectangle: a
// new 24-bit DIB of the rectangle's size, or null (also when there is no tile).
DibHandle RenderTiledBackground(const MaterialRecord& m);
DibHandle RenderTiledBackground(MemHandle material);
