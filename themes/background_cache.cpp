#include "themes/background_cache.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "drawwrap/drvkwrpr.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/material.h"

namespace q::themes {
namespace {

constexpr char kMagic[8] = {'Q', 'B', 'G', 'C', 'A', 'C', 'H', '1'};
constexpr uint32_t kLayout = 1;
constexpr char kExtension[] = ".bgc";
// Fixed part: magic, layout, key length, width, height, payload length, checksum.
constexpr size_t kFixed = 8 + 4 + 4 + 4 + 4 + 8 + 8;
constexpr size_t kKeyLimit = 4096;

void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint64_t Get(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// Four independent multiply-xor lanes: several gigabytes a second, and any change of
// a byte changes its lane (both steps are one-to-one).
uint64_t Checksum(const uint8_t* p, size_t n) {
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    uint64_t lane[4] = {1, 2, 3, 4};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int j = 0; j < 4; ++j) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * j, 8);
            lane[j] = ((lane[j] ^ w) * k) ^ (lane[j] >> 29);
        }
    uint64_t h = n;
    for (; i < n; ++i) h = (h ^ p[i]) * k;
    for (uint64_t l : lane) h = ((h ^ l) * k) ^ (h >> 31);
    return h;
}

// The files that make the pixels: this program (the generators are linked into it),
// the drawing library and FFTW. A rebuild or an upgrade names new files.
void PutFileIdentity(std::vector<uint8_t>& key, const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        Put(key, 0, 8);
        return;
    }
    Put(key, uint64_t(st.st_dev), 8);
    Put(key, uint64_t(st.st_ino), 8);
    Put(key, uint64_t(st.st_size), 8);
    Put(key, uint64_t(st.st_mtim.tv_sec), 8);
    Put(key, uint64_t(st.st_mtim.tv_nsec), 8);
}

const std::vector<uint8_t>& BuildIdentity() {
    static const std::vector<uint8_t> identity = [] {
        std::vector<uint8_t> id;
        PutFileIdentity(id, ExecutablePath());
        Dl_info info{};
        if (::dladdr(reinterpret_cast<void*>(&DRVKWRPR_proc), &info) && info.dli_fname)
            PutFileIdentity(id, info.dli_fname);
        // FFTW is loaded only at the first fractal, so its file is found beside the C
        // library (the system's library folder) rather than asked for its version.
        if (::dladdr(reinterpret_cast<void*>(&::strlen), &info) && info.dli_fname) {
            std::string dir = info.dli_fname;
            dir.erase(dir.find_last_of('/') + 1);
            PutFileIdentity(id, dir + "libfftw3f.so.3");
        }
        return id;
    }();
    return identity;
}

std::string Hex(uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

bool ReadAll(int fd, uint8_t* to, size_t n) {
    while (n) {
        const ssize_t got = ::read(fd, to, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        n -= size_t(got);
    }
    return true;
}

// Keeps the `keep` newest files of ours, and no more of them than kKeptBytes hold
// (the newest always stays); what else lives in the folder stays.
constexpr uint64_t kKeptBytes = uint64_t(96) << 20;
void Prune(const std::string& folder, int keep) {
    struct Kept {
        int64_t changed;
        uint64_t size;
        std::string path;
    };
    std::vector<Kept> files;
    for (const std::string& name : ListFilesNoCase(folder, std::string("*") + kExtension)) {
        struct stat st {};
        const std::string path = JoinPath(folder, name);
        if (::stat(path.c_str(), &st) == 0)
            files.push_back({int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, uint64_t(st.st_size), path});
    }
    std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.changed > b.changed; });
    uint64_t total = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        total += files[i].size;
        if (i > 0 && (int(i) >= keep || total > kKeptBytes)) RemoveFile(files[i].path);
    }
}

}  // namespace

std::string BackgroundCacheFolder() {
    const std::string cache = CacheFolder();
    if (cache.empty()) return {};
    return JoinPath(JoinPath(JoinPath(cache, "Brontvale"), "Quellary 3"), "Backgrounds");
}

bool IsCachedMaterial(MemHandle material) {
    if (MemSize(material) < kMaterialRecordSize) return false;
    Locked<MaterialRecord> m(material);
    return m && (m->kind == kMaterialTexture || m->kind == kMaterialGradient);
}

std::vector<uint8_t> BackgroundKey(MemHandle material, int32_t width, int32_t height) {
    std::vector<uint8_t> key;
    Put(key, uint32_t(width), 4);
    Put(key, uint32_t(height), 4);
    const std::vector<uint8_t> record = MaterialFileBytes(material);
    key.insert(key.end(), record.begin(), record.end());
    const std::vector<uint8_t>& build = BuildIdentity();
    key.insert(key.end(), build.begin(), build.end());
    return key;
}

std::string BackgroundCacheFile(const std::string& folder, const std::vector<uint8_t>& key) {
    return JoinPath(folder, Hex(Checksum(key.data(), key.size())) + kExtension);
}

DibHandle LoadCachedBackground(const std::string& folder, const std::vector<uint8_t>& key, int32_t width,
                               int32_t height) {
    if (folder.empty() || width <= 0 || height <= 0 || key.size() > kKeyLimit) return nullptr;
    const int fd = OpenRegularFile(BackgroundCacheFile(folder, key));
    if (fd < 0) return nullptr;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const size_t payload = 40 + DibStride(width, 24) * size_t(height);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || uint64_t(st.st_size) != kFixed + key.size() + payload) return nullptr;
    std::vector<uint8_t> head(kFixed + key.size());
    if (!ReadAll(fd, head.data(), head.size())) return nullptr;
    const uint8_t* h = head.data();
    if (std::memcmp(h, kMagic, 8) != 0 || Get(h + 8, 4) != kLayout || Get(h + 12, 4) != key.size() ||
        Get(h + 16, 4) != uint32_t(width) || Get(h + 20, 4) != uint32_t(height) || Get(h + 24, 8) != payload ||
        std::memcmp(h + kFixed, key.data(), key.size()) != 0)
        return nullptr;
    Block dib(MemAlloc(payload));
    {
        Locked<uint8_t> p(dib.get());
        if (!p || !ReadAll(fd, p.get(), payload) || Checksum(p.get(), payload) != Get(h + 32, 8)) return nullptr;
        const auto* bi = reinterpret_cast<const BitmapInfoHeader*>(p.get());
        if (bi->biSize != 40 || bi->biWidth != width || bi->biHeight != height || bi->biBitCount != 24) return nullptr;
    }
    return dib.release();
}

bool StoreCachedBackground(const std::string& folder, const std::vector<uint8_t>& key, DibHandle dib, int keep) {
    if (folder.empty() || key.size() > kKeyLimit) return false;
    Locked<uint8_t> p(dib);
    if (!p || p.size() < 40) return false;
    const auto* bi = reinterpret_cast<const BitmapInfoHeader*>(p.get());
    if (bi->biSize != 40 || bi->biBitCount != 24 || bi->biWidth <= 0 || bi->biHeight <= 0) return false;
    const size_t payload = 40 + DibStride(bi->biWidth, 24) * size_t(bi->biHeight);
    if (p.size() < payload) return false;
    std::vector<uint8_t> out;
    out.reserve(kFixed + key.size() + payload);
    out.insert(out.end(), kMagic, kMagic + 8);
    Put(out, kLayout, 4);
    Put(out, key.size(), 4);
    Put(out, uint32_t(bi->biWidth), 4);
    Put(out, uint32_t(bi->biHeight), 4);
    Put(out, payload, 8);
    Put(out, Checksum(p.get(), payload), 8);
    out.insert(out.end(), key.begin(), key.end());
    out.insert(out.end(), p.get(), p.get() + payload);
    if (!MakeFolders(folder) || !WriteFileAtomic(BackgroundCacheFile(folder, key), out)) return false;
    Prune(folder, keep);
    return true;
}

}  // namespace q::themes
