// tile list GROUP: the header of a tile group and one line per record.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "themes/tilegroup.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/data_lookup.h"

namespace {

std::string Name(const uint8_t* p) {
    size_t n = strnlen(reinterpret_cast<const char*>(p), tile_offsets::kNameSize);
    return q::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

}  // namespace

int TileCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        std::printf("usage: quellary-tool tile list GROUP\n"
                    "  GROUP is an .mtx file, or a name looked up in the user's folder and the defaults.\n");
        return 0;
    }
    if (argc != 2 || std::strcmp(argv[0], "list") != 0) {
        std::fprintf(stderr, "usage: quellary-tool tile list GROUP\n");
        return 2;
    }
    std::string path = tool::FindDataFile(argv[1]);
    auto bytes = q::ReadFileBytes(path);
    if (!bytes) {
        std::fprintf(stderr, "quellary-tool tile: cannot read %s\n", path.c_str());
        return 1;
    }
    using namespace tile_offsets;
    const std::vector<uint8_t>& b = *bytes;
    if (b.size() < kTileGroupHeaderSize || std::memcmp(b.data(), kTileGroupMagic, 8) != 0) {
        std::fprintf(stderr, "quellary-tool tile: %s is not a tile group\n", path.c_str());
        return 1;
    }
    int32_t count = q::GetLE32s(&b[kCount]);
    std::time_t created = std::time_t(q::GetLE32(&b[kCreated]));
    std::tm tm{};
    gmtime_r(&created, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
    std::printf("file=%s\ncreated=%s\nowner=%s\norganisation=%s\ncount=%d\nmodifiable=%d\n", path.c_str(), when,
                Name(&b[kOwner]).c_str(), Name(&b[kOrganisation]).c_str(), count, q::GetLE32s(&b[kModifiable]));
    q::ByteReader r(b);
    r.seek(kTileGroupHeaderSize);
    for (int32_t i = 0; i < count; ++i) {
        auto head = r.take(kTileRecordHeaderSize);
        if (!r.ok()) {
            std::printf("%d: record header cut short\n", i);
            return 1;
        }
        uint32_t size = q::GetLE32(head.data() + 4);
        std::string tag(reinterpret_cast<const char*>(head.data()), 4);
        for (char& c : tag)
            if (c < 32 || c > 126) c = '?';
        auto data = r.take(size);
        if (!r.ok()) {
            std::printf("%d: %s, %u bytes: image cut short\n", i, tag.c_str(), size);
            return 1;
        }
        if (tag != kTileRecordTag) {
            std::printf("%d: %s, %u bytes (skipped)\n", i, tag.c_str(), size);
            continue;
        }
        q::Block block(MemAlloc(size));
        if (block) std::memcpy(MemLock(block.get()), data.data(), size), MemUnlock(block.get());
        if (!block || !IsUsableTile(block.get())) {
            std::printf("%d: MTXi, %u bytes: damaged image\n", i, size);
            continue;
        }
        int32_t w = q::GetLE32s(data.data() + 4), h = q::GetLE32s(data.data() + 8);
        std::printf("%d: MTXi, %u bytes: %dx%d, %u bits\n", i, size, w, h, q::GetLE16(data.data() + 14));
    }
    return 0;
}
