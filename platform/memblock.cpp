#include "platform/memblock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

struct QMemBlock {
    uint32_t magic;
    uint32_t locks;
    size_t size;
    alignas(16) unsigned char data[];
};

namespace {
constexpr uint32_t kMagic = 0x4B4C424Du;  // "MBLK"

bool Valid(MemHandle h) { return h && h->magic == kMagic; }
}  // namespace

extern "C" MemHandle MemAlloc(size_t size) {
    if (size > MEM_BLOCK_LIMIT) return nullptr;
    void* p = std::calloc(1, sizeof(QMemBlock) + size);
    if (!p) return nullptr;
    auto* b = static_cast<QMemBlock*>(p);
    b->magic = kMagic;
    b->size = size;
    return b;
}

extern "C" MemHandle MemReAlloc(MemHandle h, size_t size) {
    if (!Valid(h) || size > MEM_BLOCK_LIMIT) return nullptr;
    size_t old = h->size;
    void* p = std::realloc(h, sizeof(QMemBlock) + size);
    if (!p) return nullptr;
    auto* b = static_cast<QMemBlock*>(p);
    if (size > old) std::memset(b->data + old, 0, size - old);
    b->size = size;
    return b;
}

extern "C" void* MemLock(MemHandle h) {
    if (!Valid(h)) return nullptr;
    ++h->locks;
    return h->data;
}

extern "C" int MemUnlock(MemHandle h) {
    if (!Valid(h) || h->locks == 0) return 0;
    return static_cast<int>(--h->locks);
}

extern "C" size_t MemSize(MemHandle h) { return Valid(h) ? h->size : 0; }

extern "C" MemHandle MemFree(MemHandle h) {
    if (Valid(h)) {
        h->magic = 0;
        std::free(h);
    }
    return nullptr;
}
