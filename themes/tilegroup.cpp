#include "themes/tilegroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "config/paths.h"
#include "config/settings.h"
#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "themes/material.h"

using namespace tile_offsets;

namespace {

std::string g_currentGroup = kPrimaryTileGroup;

// Largest default-tile side that is converted to 24 bits; larger images are kept as read.
constexpr int32_t kTileConvertLimit = 512;

struct FileCloser {
    std::FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

uint64_t StreamSize(std::FILE* f) {
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end < 0 ? 0 : uint64_t(end);
}

bool ReadExact(std::FILE* f, void* out, size_t n) { return std::fread(out, 1, n, f) == n; }

enum class Walk { Found, NotFound, Damaged };

struct GroupHeader {
    int32_t count = 0;
    int32_t modifiable = 0;
};

bool ReadGroupHeader(std::FILE* f, GroupHeader& out) {
    uint8_t h[kTileGroupHeaderSize];
    if (!ReadExact(f, h, sizeof h)) return false;
    if (std::memcmp(h + kMagic, kTileGroupMagic, 8) != 0) return false;
    out.count = q::GetLE32s(h + kCount);
    out.modifiable = q::GetLE32s(h + kModifiable);
    return true;
}

struct RecordHeader {
    bool isTile = false;
    uint32_t size = 0;
    uint64_t dataPos = 0;
};

bool ReadRecordHeader(std::FILE* f, RecordHeader& out) {
    uint8_t r[kTileRecordHeaderSize];
    if (!ReadExact(f, r, sizeof r)) return false;
    out.isTile = std::memcmp(r, kTileRecordTag, 4) == 0;
    out.size = q::GetLE32(r + 4);
    long pos = std::ftell(f);
    if (pos < 0) return false;
    out.dataPos = uint64_t(pos);
    return true;
}

// Reads the image block that follows a record header: null when the file cannot
// hold it, memory runs out or the read comes up short.
DibHandle ReadImageBlock(std::FILE* f, const RecordHeader& rec, uint64_t fileSize) {
    if (rec.dataPos > fileSize || rec.size > fileSize - rec.dataPos || rec.size > MEM_BLOCK_LIMIT ||
        rec.size > kTileRecordLimit)
        return nullptr;
    MemHandle block = MemAlloc(rec.size);
    if (!block) return nullptr;
    void* p = MemLock(block);
    bool ok = p && ReadExact(f, p, rec.size);
    if (p) MemUnlock(block);
    if (!ok) return MemFree(block);
    return block;
}

bool SkipRecord(std::FILE* f, const RecordHeader& rec) {
    uint64_t next = rec.dataPos + rec.size;
    if (next > uint64_t(LONG_MAX)) return false;
    return std::fseek(f, long(next), SEEK_SET) == 0;
}

// Walks to the record at position `index`. A found tile whose image header does
// not fit its block comes back as Found with no image.
Walk WalkToTile(std::FILE* f, int32_t index, DibHandle& image) {
    image = nullptr;
    uint64_t fileSize = StreamSize(f);
    GroupHeader gh;
    if (!ReadGroupHeader(f, gh)) return Walk::Damaged;
    for (int32_t i = 0; i < gh.count; ++i) {
        RecordHeader rec;
        if (!ReadRecordHeader(f, rec)) return Walk::Damaged;
        if (rec.isTile && i == index) {
            image = ReadImageBlock(f, rec, fileSize);
            if (!image) return Walk::Damaged;
            if (!IsUsableTile(image)) image = MemFree(image);
            return Walk::Found;
        }
        if (!SkipRecord(f, rec)) return Walk::Damaged;
    }
    return Walk::NotFound;
}

void PutName(uint8_t* dst, std::string_view text) {
    size_t n = std::min(text.size(), kNameSize - 1);
    std::memcpy(dst, text.data(), n);
}

// The built-in tile: a woven pattern in slate blue and warm grey, periodic in 96
// pixels so that it repeats without seams.
void PaintBuiltInTile(BitmapInfoHeader* hdr) {
    const int n = kDefaultTileSide;
    size_t stride = DibStride(n, 24);
    uint8_t* bits = DibBits(hdr);
    const double k = 2 * M_PI / n;
    for (int y = 0; y < n; ++y) {
        uint8_t* row = bits + stride * size_t(n - 1 - y);
        for (int x = 0; x < n; ++x) {
            // Two sets of threads crossing; which one lies on top alternates per cell.
            double u = std::sin(k * 4 * x), v = std::sin(k * 4 * y);
            bool overX = ((x / 12) + (y / 12)) % 2 == 0;
            double warp = 0.5 + 0.5 * std::fabs(u);
            double weft = 0.5 + 0.5 * std::fabs(v);
            double t = overX ? warp * 0.8 + weft * 0.2 : weft * 0.8 + warp * 0.2;
            double fibre = 0.04 * std::sin(k * (3 * x + 7 * y)) + 0.03 * std::sin(k * (11 * x - 5 * y));
            t = std::clamp(t + fibre, 0.0, 1.0);
            double r = 52 + t * (150 - 52), g = 66 + t * (142 - 66), b = 92 + t * (128 - 92);
            row[3 * x] = uint8_t(b);
            row[3 * x + 1] = uint8_t(g);
            row[3 * x + 2] = uint8_t(r);
        }
    }
}

}  // namespace

// ---- current group ---------------------------------------------------------------
const std::string& CurrentTileGroup() { return g_currentGroup; }
void SetCurrentTileGroup(std::string_view name) { g_currentGroup = std::string(name); }
std::string CurrentTileGroupPath() { return ProductFolderPath(g_currentGroup); }

// ---- reading -----------------------------------------------------------------------
DibHandle LoadTileFromStream(std::FILE* f, int32_t index) {
    DibHandle image = nullptr;
    WalkToTile(f, index, image);
    return image;
}

DibHandle LoadTileByIndex(const std::string& path, int32_t index) {
    FileCloser fc{q::OpenRegularStream(path)};
    if (!fc.f) return nullptr;
    return LoadTileFromStream(fc.f, index);
}

int ReadTileGroupStream(std::FILE* f, TileGroupContents& out) {
    uint64_t fileSize = StreamSize(f);
    GroupHeader gh;
    if (!ReadGroupHeader(f, gh)) return 0;
    out.modifiable = gh.modifiable;
    out.tiles.clear();
    for (int32_t i = 0; i < gh.count; ++i) {
        RecordHeader rec;
        if (!ReadRecordHeader(f, rec)) return 0;
        if (rec.isTile) {
            // A damaged image keeps its bytes, so that saving the group moves no tile.
            DibHandle image = ReadImageBlock(f, rec, fileSize);
            if (!image) return 0;
            out.tiles.emplace_back(image);
        }
        if (!SkipRecord(f, rec)) return 0;
    }
    return 1;
}

int ReadTileGroup(const std::string& path, TileGroupContents& out) {
    FileCloser fc{q::OpenRegularStream(path)};
    if (!fc.f) {
        out.tiles.clear();
        return 1;
    }
    return ReadTileGroupStream(fc.f, out);
}

int ListTileGroup(TileGroupContents& out) { return ReadTileGroup(CurrentTileGroupPath(), out); }

// ---- writing --------------------------------------------------------------------------
std::vector<uint8_t> TileGroupHeaderBytes(uint32_t created, std::string_view owner, std::string_view organisation,
                                          int32_t count, int32_t modifiable) {
    std::vector<uint8_t> h(kTileGroupHeaderSize, 0);
    std::memcpy(h.data() + kMagic, kTileGroupMagic, 8);
    q::PutLE32(h.data() + kCreated, created);
    PutName(h.data() + kOwner, owner);
    PutName(h.data() + kOrganisation, organisation);
    q::PutLE32(h.data() + kConst5, 5);
    q::PutLE32(h.data() + kConst0, 0);
    q::PutLE32(h.data() + kConst97, 97);
    q::PutLE32(h.data() + kConst23, 23);
    q::PutLE32(h.data() + kCount, uint32_t(count));
    q::PutLE32(h.data() + kModifiable, uint32_t(modifiable));
    return h;
}

std::vector<uint8_t> TileGroupFileBytes(const std::vector<MemHandle>& tiles, uint32_t created,
                                        std::string_view owner, std::string_view organisation, int32_t modifiable) {
    q::ByteWriter body;
    int32_t count = 0;
    for (MemHandle t : tiles) {
        q::Locked<uint8_t> p(t);
        if (!p) continue;
        size_t n = MemSize(t);
        body.bytes(kTileRecordTag, 4);
        body.u32(uint32_t(n));
        body.zeros(64);
        body.bytes(p.get(), n);
        ++count;
    }
    std::vector<uint8_t> out = TileGroupHeaderBytes(created, owner, organisation, count, modifiable);
    out.insert(out.end(), body.data().begin(), body.data().end());
    return out;
}

int WriteTileGroup(const std::string& path, const std::vector<MemHandle>& tiles, bool backup, int32_t modifiable) {
    std::string owner, organisation;
    GetComputerOwner(owner, organisation);
    std::vector<uint8_t> bytes = TileGroupFileBytes(tiles, LocalTimeStamp(), owner, organisation, modifiable);
    if (backup && q::FileExists(path)) q::CopyFileAtomic(path, path + ".bak");
    return q::WriteFileAtomic(path, bytes) ? 1 : 0;
}

int SaveTileGroup(const std::vector<MemHandle>& tiles) {
    return WriteTileGroup(CurrentTileGroupPath(), tiles, Config().CreateBackups != 0, 1);
}

uint32_t LocalTimeStamp() {
    q::LocalTime t = q::CurrentLocalTime();
    int64_t s = q::DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return uint32_t(s);
}

int GetComputerOwner(std::string& owner, std::string& organisation) {
    owner = q::Utf8ToCp1252(q::RegisteredOwner()).substr(0, 260);
    organisation = q::Utf8ToCp1252(q::RegisteredOrganisation()).substr(0, 260);
    return owner.empty() ? 0 : 1;
}

// ---- tiles --------------------------------------------------------------------------------
bool IsUsableTile(DibHandle dib) {
    size_t size = MemSize(dib);
    if (size < 40) return false;
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h || h->biSize != 40 || h->biWidth <= 0 || h->biHeight <= 0 || h->biPlanes != 1) return false;
    int bits = h->biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    size_t table = bits <= 8 ? (size_t(4) << bits) : 0;
    size_t rows, need;
    size_t stride = DibStride(h->biWidth, bits);
    if (!stride || !q::MulSize(stride, size_t(h->biHeight), rows) || !q::AddSize(rows, 40 + table, need)) return false;
    return need <= size;
}

DibHandle BuiltInTile() {
    DibHandle dib = CreateDib(kDefaultTileSide, kDefaultTileSide, nullptr, 24);
    q::Locked<BitmapInfoHeader> h(dib);
    if (!h) return MemFree(dib);
    PaintBuiltInTile(h.get());
    return dib;
}

DibHandle DefaultTileImage() {
    const std::string& name = Config().MatrixDefaultTile;
    if (!name.empty()) {
        std::string path = name[0] == '/' ? name : ProductFolderPath(name);
        DibHandle img = ReadImageFile(path.c_str());
        if (img && IsUsableTile(img)) {
            int32_t w = 0, h = 0;
            int bits = 0;
            GetDibInfo(img, &w, &h, &bits, nullptr);
            if (w > kTileConvertLimit || h > kTileConvertLimit || bits == 24) return img;
            DibHandle conv = DibToTrueColour(img);
            MemFree(img);
            if (conv) return conv;
        } else {
            MemFree(img);
        }
    }
    return BuiltInTile();
}

int LoadDefaultTile(MaterialRecord& m) {
    MemFree(m.tile.image);
    std::memset(&m.tile, 0, sizeof m.tile);
    std::string path = CurrentTileGroupPath();
    std::memcpy(m.tile.path, path.data(), std::min(path.size(), kTilePathSize - 1));
    m.tile.image = DefaultTileImage();
    return m.tile.image ? 1 : 0;
}

int LoadDefaultTile(MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return 0;
    q::Locked<MaterialRecord> m(material);
    return m ? LoadDefaultTile(*m.get()) : 0;
}

int LoadMaterialTile(MaterialRecord& m) {
    FileCloser fc{q::OpenRegularStream(CurrentTileGroupPath())};
    if (!fc.f) return 1;
    DibHandle image = nullptr;
    switch (WalkToTile(fc.f, m.tile.index, image)) {
        case Walk::Damaged:
            return 0;
        case Walk::NotFound:
            return LoadDefaultTile(m);
        case Walk::Found:
            break;
    }
    MemFree(m.tile.image);
    m.tile.image = image;
    return 1;
}

int LoadMaterialTile(MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return 0;
    q::Locked<MaterialRecord> m(material);
    return m ? LoadMaterialTile(*m.get()) : 0;
}

DibHandle RenderTiledBackground(const MaterialRecord& m) {
    int32_t w = m.tile.rect.right - m.tile.rect.left, h = m.tile.rect.bottom - m.tile.rect.top;
    if (w <= 0 || h <= 0 || !IsUsableTile(m.tile.image)) return nullptr;
    // Tiles are 24-bit; any other depth is converted first rather than copied as indexes.
    q::Block converted;
    DibHandle tile = m.tile.image;
    {
        int bits = 0;
        GetDibInfo(tile, nullptr, nullptr, &bits, nullptr);
        if (bits != 24) {
            converted.reset(DibToTrueColour(tile));
            if (!converted) return nullptr;
            tile = converted.get();
        }
    }
    uint8_t palette[768];
    GetPaletteByType(palette, nullptr, 6);
    DibHandle out = CreateDib(w, h, palette, 24);
    q::Locked<BitmapInfoHeader> dst(out);
    q::Locked<BitmapInfoHeader> src(tile);
    if (!dst || !src) return MemFree(out);
    const int32_t tw = src->biWidth, th = src->biHeight;
    const size_t sstride = DibStride(tw, 24), dstride = DibStride(w, 24);
    const uint8_t* sbits = DibBits(src.get());
    uint8_t* dbits = DibBits(dst.get());
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* srow = sbits + sstride * size_t(th - 1 - (y % th));
        uint8_t* drow = dbits + dstride * size_t(h - 1 - y);
        for (int32_t x = 0; x < w; x += tw) {
            int32_t n = std::min(tw, w - x);
            std::memcpy(drow + 3 * size_t(x), srow, 3 * size_t(n));
        }
    }
    return out;
}

DibHandle RenderTiledBackground(MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return nullptr;
    q::Locked<MaterialRecord> m(material);
    return m ? RenderTiledBackground(*m.get()) : nullptr;
}
