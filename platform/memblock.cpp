#include "platform/memblock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

struct QMemBlock {
    uint32_t magic;
    uint32_t locks;
    size_t size;
    size_t mapped;  // bytes of a block mapped on its own; 0 for one from the C heap
    alignas(16) unsigned char data[];
};

namespace {
constexpr uint32_t kMagic = 0x4B4C424Du;  // "MBLK"
// From this size on a block is mapped on its own (at a 2 MB boundary) and has
// its pages made at once, in one call, rather than one fault at a time. Measured
// on a 48 MB and a 201 MB image (decode after 2 s idle / back to back, against
// small pages faulted in): small pages made at once are never slower (0.8x /
// 0.7x at 48 MB, 0.75x / 0.6x at 201 MB); huge pages are far faster back to back
// (0.1x) but after the machine has been idle up to three times slower, faulted in
// or made at once alike (on a virtual machine the host takes back free 2 MB
// pieces and gives each back at its first touch). So: small pages, made at once.
constexpr size_t kHugePage = size_t(2) << 20;
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it and fault as before
#endif

// QUELLARY_LARGE_BLOCKS=plain (small pages, faulted in) or =lazy (huge pages,
// faulted in): the other ways, for the benchmarks that compare them.
enum class LargeBlocks { Prepared, Plain, Lazy };
LargeBlocks LargeBlockWay() {
    const char* v = std::getenv("QUELLARY_LARGE_BLOCKS");
    if (!v) return LargeBlocks::Prepared;
    if (!std::strcmp(v, "plain")) return LargeBlocks::Plain;
    if (!std::strcmp(v, "lazy")) return LargeBlocks::Lazy;
    return LargeBlocks::Prepared;
}

bool Valid(MemHandle h) { return h && h->magic == kMagic; }

size_t PageSize() {
    static const size_t page = [] {
        long p = ::sysconf(_SC_PAGESIZE);
        return p > 0 ? size_t(p) : size_t(4096);
    }();
    return page;
}

// Anonymous memory is zero already. The mapping is trimmed to start on a 2 MB
// boundary; its tail past the last whole huge page stays in small pages.
QMemBlock* MapLarge(size_t size) {
    const size_t page = PageSize();
    const size_t length = (sizeof(QMemBlock) + size + page - 1) / page * page;
    void* p = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto raw = reinterpret_cast<uintptr_t>(p);
    const uintptr_t start = (raw + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    if (start > raw) ::munmap(p, start - raw);
    const uintptr_t end = start + length, rawEnd = raw + length + kHugePage;
    if (rawEnd > end) ::munmap(reinterpret_cast<void*>(end), rawEnd - end);
    const LargeBlocks way = LargeBlockWay();
    if (way == LargeBlocks::Lazy) ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);  // advice only: fine if refused
    if (way == LargeBlocks::Prepared) {
        ::madvise(reinterpret_cast<void*>(start), length, MADV_NOHUGEPAGE);  // also where huge pages are the default
        ::madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE);  // zero pages, as faults make them
    }
    auto* b = reinterpret_cast<QMemBlock*>(start);
    b->mapped = length;
    return b;
}

void Release(QMemBlock* b) {
    b->magic = 0;
    if (b->mapped) ::munmap(b, b->mapped);
    else std::free(b);
}
}  // namespace

extern "C" MemHandle MemAlloc(size_t size) {
    if (size > MEM_BLOCK_LIMIT) return nullptr;
    QMemBlock* b = nullptr;
    if (sizeof(QMemBlock) + size >= kHugePage) {
        b = MapLarge(size);
    } else {
        b = static_cast<QMemBlock*>(std::calloc(1, sizeof(QMemBlock) + size));
        if (b) b->mapped = 0;
    }
    if (!b) return nullptr;
    b->magic = kMagic;
    b->locks = 0;
    b->size = size;
    return b;
}

extern "C" MemHandle MemReAlloc(MemHandle h, size_t size) {
    if (!Valid(h) || size > MEM_BLOCK_LIMIT) return nullptr;
    const size_t old = h->size;
    const size_t total = sizeof(QMemBlock) + size;
    // A block stays where it is while it keeps its kind (large blocks that still
    // fit their mapping); otherwise it moves between the heap and a mapping.
    if (h->mapped ? total <= h->mapped && total >= kHugePage : total < kHugePage) {
        if (!h->mapped) {
            void* p = std::realloc(h, sizeof(QMemBlock) + size);
            if (!p) return nullptr;
            h = static_cast<QMemBlock*>(p);
        }
        if (size > old) std::memset(h->data + old, 0, size - old);
        h->size = size;
        return h;
    }
    // Between the heap and a mapping of its own: a new block and a copy.
    MemHandle b = MemAlloc(size);
    if (!b) return nullptr;
    std::memcpy(b->data, h->data, old < size ? old : size);
    b->locks = h->locks;
    Release(h);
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
    if (Valid(h)) Release(h);
    return nullptr;
}
