// SHA-256 of a byte stream (FIPS 180-4), for the uninstaller's check that a file
// is still the one the installation wrote. The uninstaller links no other library.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace unin {

class Sha256 {
public:
    Sha256();
    void add(const void* data, size_t n);
    // Lower-case hex of the digest; the object is spent afterwards.
    std::string hex();

private:
    void block(const uint8_t* p);
    std::array<uint32_t, 8> h_;
    uint8_t buf_[64];
    size_t used_ = 0;
    uint64_t bits_ = 0;
};

}  // namespace unin
