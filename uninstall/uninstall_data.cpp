#include "uninstall/uninstall_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace unin {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'a' && a <= 'z') a = char(a - 32);
        if (b >= 'a' && b <= 'z') b = char(b - 32);
        if (a != b) return false;
    }
    return true;
}

bool IsComment(const DataLine& l) { return l.text.empty() || l.text[0] == ';'; }

}  // namespace

UninstallData UninstallData::FromBytes(std::span<const uint8_t> bytes) {
    UninstallData d;
    const size_t capacity = 2 * std::min(bytes.size(), kDataSizeLimit) + 16;
    if (bytes.empty()) return d;
    // The working copy: CR (and a LF that follows no CR) as CR LF, tab as space,
    // other control characters dropped, until the input ends or the copy is full.
    std::string copy;
    copy.reserve(capacity);
    uint8_t previous = 0;
    for (uint8_t c : bytes) {
        const uint8_t before = previous;
        previous = c;
        if (c == 13 || (c == 10 && before != 13)) {
            if (copy.size() + 2 > capacity) break;
            copy += "\r\n";
        } else if (c == 9) {
            if (copy.size() + 1 > capacity) break;
            copy += ' ';
        } else if (c >= 32) {
            if (copy.size() + 1 > capacity) break;
            copy += char(c);
        }
    }
    d.workingSize_ = copy.size();
    size_t start = 0;
    while (start < copy.size()) {
        size_t end = copy.find("\r\n", start);
        if (end == std::string::npos) end = copy.size();
        std::string_view line(copy.data() + start, end - start);
        if (!line.empty()) {
            DataLine l;
            l.truncated = line.size() > kLineLimit;
            l.text = std::string(line.substr(0, kLineLimit));
            d.lines_.push_back(std::move(l));
        }
        start = end + 2;
    }
    return d;
}

std::optional<std::string> UninstallData::find(std::string_view key, bool* truncated) const {
    for (const DataLine& l : lines_) {
        if (IsComment(l)) continue;
        std::string_view entry = std::string_view(l.text).substr(1);
        if (StartsWithNoCase(entry, key)) {
            if (truncated) *truncated = l.truncated;
            return std::string(entry.substr(key.size()));
        }
    }
    return std::nullopt;
}

std::vector<DataLine> UninstallData::files() const {
    constexpr std::string_view key = "FILESUM:";
    std::vector<DataLine> out;
    bool afterFile = false;
    for (const DataLine& l : lines_) {
        if (IsComment(l)) continue;
        std::string_view entry = std::string_view(l.text).substr(1);
        if (!entry.empty() && entry[0] == '/') {
            out.push_back({std::string(entry), l.truncated, {}});
            afterFile = true;
            continue;
        }
        if (afterFile && !l.truncated && StartsWithNoCase(entry, key)) out.back().sum = entry.substr(key.size());
        afterFile = false;
    }
    return out;
}

std::vector<DataLine> UninstallData::folders() const {
    constexpr std::string_view key = "MKDIR:";
    std::vector<DataLine> out;
    for (const DataLine& l : lines_) {
        if (IsComment(l)) continue;
        std::string_view entry = std::string_view(l.text).substr(1);
        if (StartsWithNoCase(entry, key)) out.push_back({std::string(entry.substr(key.size())), l.truncated});
    }
    return out;
}

std::optional<UninstallData> ReadUninstallData(const std::string& path) {
    // Only a regular file: a FIFO or device would block or never end.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return std::nullopt;
    }
    // The working copy holds at most 32782 bytes; only a file padded with
    // megabytes of dropped control characters could reach further, so reading
    // stops at 8 MiB and a huge file costs no more than that.
    const size_t want = std::min<uint64_t>(uint64_t(st.st_size), uint64_t(8) << 20);
    std::vector<uint8_t> bytes(want);
    size_t got = 0;
    while (got < want) {
        ssize_t n = ::read(fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    if (bytes.empty()) return std::nullopt;
    UninstallData d = UninstallData::FromBytes(bytes);
    if (d.empty()) return std::nullopt;
    return d;
}

}  // namespace unin
