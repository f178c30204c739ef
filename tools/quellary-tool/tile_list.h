// The record walk of `quellary-tool tile list`, apart from its file reading so the
// fuzz target walks untrusted bytes exactly as the command does.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>
#include <string>

#include "platform/bytes.h"
#include "platform/memblock.h"
#include "platform/text.h"
#include "themes/tilegroup.h"

namespace tool {

inline std::string TileName(const uint8_t* p) {
    size_t n = strnlen(reinterpret_cast<const char*>(p), tile_offsets::kNameSize);
    return q::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

// Appends the listing of a tile group's bytes to `out`: the header, then a line per
// record. Returns the command's exit code: 0, or 1 for no group or a group cut short.
inline int ListTileRecords(std::span<const uint8_t> b, const std::string& path, std::string& out) {
    using namespace tile_offsets;
    auto line = [&out](const char* fmt, auto... args) {
        char buf[1024];
        int n = std::snprintf(buf, sizeof buf, fmt, args...);
        if (n > 0) out.append(buf, std::min(size_t(n), sizeof buf - 1));
    };
    if (b.size() < kTileGroupHeaderSize || std::memcmp(b.data(), kTileGroupMagic, 8) != 0) return 1;
    int32_t count = q::GetLE32s(&b[kCount]);
    std::time_t created = std::time_t(q::GetLE32(&b[kCreated]));
    std::tm tm{};
    gmtime_r(&created, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
    out += "file=" + path + "\ncreated=" + when + "\nowner=" + TileName(&b[kOwner]) +
           "\norganisation=" + TileName(&b[kOrganisation]) + "\n";
    line("count=%d\nmodifiable=%d\n", count, q::GetLE32s(&b[kModifiable]));
    q::ByteReader r(b.data(), b.size());
    r.seek(kTileGroupHeaderSize);
    for (int32_t i = 0; i < count; ++i) {
        auto head = r.take(kTileRecordHeaderSize);
        if (!r.ok()) {
            line("%d: record header cut short\n", i);
            return 1;
        }
        uint32_t size = q::GetLE32(head.data() + 4);
        std::string tag(reinterpret_cast<const char*>(head.data()), 4);
        for (char& c : tag)
            if (c < 32 || c > 126) c = '?';
        auto data = r.take(size);
        if (!r.ok()) {
            line("%d: %s, %u bytes: image cut short\n", i, tag.c_str(), size);
            return 1;
        }
        if (tag != kTileRecordTag) {
            line("%d: %s, %u bytes (skipped)\n", i, tag.c_str(), size);
            continue;
        }
        q::Block block(MemAlloc(size));
        if (block) std::memcpy(MemLock(block.get()), data.data(), size), MemUnlock(block.get());
        if (!block || !IsUsableTile(block.get())) {
            line("%d: MTXi, %u bytes: damaged image\n", i, size);
            continue;
        }
        int32_t w = q::GetLE32s(data.data() + 4), h = q::GetLE32s(data.data() + 8);
        line("%d: MTXi, %u bytes: %dx%d, %u bits\n", i, size, w, h, unsigned(q::GetLE16(data.data() + 14)));
    }
    return 0;
}

}  // namespace tool
