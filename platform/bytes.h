// Bounded little-endian access to untrusted bytes. Every read can fail; a failed
// read leaves the reader failed, so a parser can check once at the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace q {

inline uint16_t GetLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t GetLE32s(const uint8_t* p) { return static_cast<int32_t>(GetLE32(p)); }
inline float GetLEFloat(const uint8_t* p) {
    uint32_t v = GetLE32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
inline void PutLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void PutLEFloat(uint8_t* p, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutLE32(p, v);
}

// Checked size arithmetic: false when the result does not fit.
inline bool MulSize(size_t a, size_t b, size_t& out) { return !__builtin_mul_overflow(a, b, &out); }
inline bool AddSize(size_t a, size_t b, size_t& out) { return !__builtin_add_overflow(a, b, &out); }

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
    ByteReader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data), size) {}

    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t size() const { return data_.size(); }
    size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    bool seek(size_t pos) {
        if (pos > data_.size()) return fail();
        pos_ = pos;
        return ok_;
    }
    bool skip(size_t n) {
        if (n > remaining()) return fail();
        pos_ += n;
        return ok_;
    }
    bool u8(uint8_t& v) {
        if (remaining() < 1) return fail();
        v = data_[pos_++];
        return ok_;
    }
    bool u16(uint16_t& v) {
        if (remaining() < 2) return fail();
        v = GetLE16(data_.data() + pos_);
        pos_ += 2;
        return ok_;
    }
    bool u32(uint32_t& v) {
        if (remaining() < 4) return fail();
        v = GetLE32(data_.data() + pos_);
        pos_ += 4;
        return ok_;
    }
    bool i16(int16_t& v) {
        uint16_t u;
        if (!u16(u)) return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool f32(float& v) {
        uint32_t u;
        if (!u32(u)) return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool bytes(void* out, size_t n) {
        if (n > remaining()) return fail();
        if (n) std::memcpy(out, data_.data() + pos_, n);
        pos_ += n;
        return ok_;
    }
    // A view of the next n bytes, consumed; empty (and failed) when they are not there.
    std::span<const uint8_t> take(size_t n) {
        if (n > remaining()) {
            fail();
            return {};
        }
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    std::span<const uint8_t> rest() const { return data_.subspan(pos_); }

private:
    bool fail() {
        ok_ = false;
        return false;
    }
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    void u8(uint8_t v) { buf_.push_back(v); }
    void u16(uint16_t v) { PutLE16(grow(2), v); }
    void u32(uint32_t v) { PutLE32(grow(4), v); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float f) { PutLEFloat(grow(4), f); }
    void bytes(const void* p, size_t n) {
        if (n) std::memcpy(grow(n), p, n);
    }
    void zeros(size_t n) { grow(n); }
    void text(std::string_view s) { bytes(s.data(), s.size()); }
    size_t size() const { return buf_.size(); }
    std::vector<uint8_t>& data() { return buf_; }
    const std::vector<uint8_t>& data() const { return buf_; }

private:
    // Room for n more bytes (zeroed), at the end.
    uint8_t* grow(size_t n) {
        size_t at = buf_.size();
        buf_.resize(at + n);
        return buf_.data() + at;
    }
    std::vector<uint8_t> buf_;
};

}  // namespace q
