// Handle-based memory blocks shared by the program and every codec library.
// A block made in one library is freed by the caller with MemFree: every copy of
// this code allocates through the same C heap.
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QMemBlock* MemHandle;

// Largest block we hand out; a lying size field in a file never gets further.
#define MEM_BLOCK_LIMIT ((size_t)1 << 30)

MemHandle MemAlloc(size_t size);                  // zero-filled; null on failure
MemHandle MemReAlloc(MemHandle h, size_t size);   // keeps contents, zero-fills growth; null on failure (h stays valid)
void* MemLock(MemHandle h);                       // address of the contents, null for a null handle
int MemUnlock(MemHandle h);                       // lock count left
size_t MemSize(MemHandle h);                      // 0 for a null handle
MemHandle MemFree(MemHandle h);                   // always returns null

#ifdef __cplusplus
}

#include <utility>

namespace q {

// Owns one block and frees it on destruction.
class Block {
public:
    Block() = default;
    explicit Block(MemHandle h) : h_(h) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Block(Block&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Block& operator=(Block&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, nullptr));
        return *this;
    }
    ~Block() { MemFree(h_); }

    MemHandle get() const { return h_; }
    MemHandle release() { return std::exchange(h_, nullptr); }
    void reset(MemHandle h = nullptr) {
        if (h_ != h) MemFree(h_);
        h_ = h;
    }
    size_t size() const { return MemSize(h_); }
    explicit operator bool() const { return h_ != nullptr; }

private:
    MemHandle h_ = nullptr;
};

// Locks a block for one scope.
template <class T = unsigned char>
class Locked {
public:
    explicit Locked(MemHandle h) : h_(h), p_(static_cast<T*>(MemLock(h))) {}
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() {
        if (p_) MemUnlock(h_);
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    size_t size() const { return MemSize(h_); }

private:
    MemHandle h_;
    T* p_;
};

}  // namespace q
#endif
