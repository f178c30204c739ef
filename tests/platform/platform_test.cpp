#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "platform/memblock.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

using scratch::TempDir;

void Touch(const fs::path& p, const std::string& text = "x") { std::ofstream(p, std::ios::binary) << text; }

}  // namespace

TEST(MemBlock, ZeroFilledResizableAndRefusesAbsurdSizes) {
    MemHandle h = MemAlloc(64);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<unsigned char*>(MemLock(h));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0);
    p[63] = 7;
    EXPECT_EQ(MemUnlock(h), 0);
    h = MemReAlloc(h, 128);
    ASSERT_NE(h, nullptr);
    p = static_cast<unsigned char*>(MemLock(h));
    EXPECT_EQ(p[63], 7);
    EXPECT_EQ(p[127], 0);
    MemUnlock(h);
    EXPECT_EQ(MemSize(h), 128u);
    EXPECT_EQ(MemFree(h), nullptr);

    EXPECT_EQ(MemAlloc(MEM_BLOCK_LIMIT + 1), nullptr);
    EXPECT_EQ(MemLock(nullptr), nullptr);
    EXPECT_EQ(MemSize(nullptr), 0u);
}

// A field of the mapping holding `p` in /proc/self/smaps ("Rss", "THPeligible"),
// in its own unit (kB for sizes); -1 when not found.
long SmapsField(const void* p, const char* field) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(p);
    const std::string key = std::string(field) + ":";
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find('-')) {
            inside = at >= from && at < to;
        } else if (inside && line.rfind(key, 0) == 0) {
            return std::atol(line.c_str() + key.size());
        }
    }
    return -1;
}

// Whether the kernel makes pages at once on request (MADV_POPULATE_WRITE, 5.14).
bool KernelPopulates() {
    utsname u{};
    int major = 0, minor = 0;
    return ::uname(&u) == 0 && std::sscanf(u.release, "%d.%d", &major, &minor) == 2 &&
           (major > 5 || (major == 5 && minor >= 14));
}

TEST(MemBlock, LargeBlocksMadeAtOnceInSmallPagesAndResizeAcrossTheLimit) {
    constexpr size_t kHuge = size_t(2) << 20;
    // Small to large, large to larger, large to small: contents kept, growth zero.
    const size_t steps[] = {1000, kHuge, size_t(48) << 20, kHuge - 64, 100};
    MemHandle h = MemAlloc(10);
    ASSERT_NE(h, nullptr);
    static_cast<unsigned char*>(MemLock(h))[9] = 42;
    MemUnlock(h);
    size_t was = 10;
    for (size_t size : steps) {
        SCOPED_TRACE(size);
        h = MemReAlloc(h, size);
        ASSERT_NE(h, nullptr);
        auto* p = static_cast<unsigned char*>(MemLock(h));
        EXPECT_EQ(p[9], 42);
        EXPECT_EQ(MemSize(h), size);
        for (size_t i = was; i < size; i += 4093) ASSERT_EQ(p[i], 0) << i;
        if (size >= kHuge) {
            // The block's header lies at the huge-page boundary, the contents just after.
            EXPECT_LT(reinterpret_cast<uintptr_t>(p) % kHuge, 64u);
            // Small pages, all there before the first write (faults one by one
            // cost more; huge pages cost more after the machine has been idle).
            EXPECT_NE(SmapsField(p, "THPeligible"), 1);
            if (KernelPopulates()) {
                EXPECT_GE(SmapsField(p, "Rss"), long(size / 1024));
            }
        }
        p[size - 1] = 1;  // every byte is ours
        MemUnlock(h);
        was = size;
    }
    MemFree(h);
    // A fresh large block is zero throughout.
    q::Block big(MemAlloc(size_t(8) << 20));
    q::Locked<uint8_t> l(big.get());
    ASSERT_TRUE(l);
    size_t nonzero = 0;
    for (size_t i = 0; i < l.size(); ++i) nonzero += l.get()[i] != 0;
    EXPECT_EQ(nonzero, 0u);
}

TEST(MemBlock, OwnerFreesAndLockGuardUnlocks) {
    q::Block b(MemAlloc(16));
    {
        q::Locked<uint32_t> l(b.get());
        ASSERT_TRUE(l);
        l.get()[0] = 0xDEADBEEF;
    }
    EXPECT_EQ(MemUnlock(b.get()), 0);  // nothing left locked
    q::Block moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(moved.size(), 16u);
}

TEST(ByteReader, FailsPastTheEndAndStaysFailed) {
    const uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF};
    q::ByteReader r(data, sizeof data);
    uint32_t v = 0;
    ASSERT_TRUE(r.u32(v));
    EXPECT_EQ(v, 0x04030201u);
    int16_t s = 0;
    ASSERT_TRUE(r.i16(s));
    EXPECT_EQ(s, -1);
    uint8_t b;
    EXPECT_FALSE(r.u8(b));
    EXPECT_FALSE(r.ok());
    q::ByteReader r2(data, sizeof data);
    EXPECT_FALSE(r2.skip(7));
    EXPECT_TRUE(r2.take(100).empty());
    size_t out;
    EXPECT_FALSE(q::MulSize(SIZE_MAX / 2, 3, out));
    EXPECT_TRUE(q::MulSize(1000, 1000, out));
    EXPECT_EQ(out, 1000000u);
}

TEST(Paths, JoinAndNames) {
    struct Case { const char *base, *name, *joined; };
    const Case cases[] = {{"", "a", "a"}, {"/x", "a", "/x/a"}, {"/x/", "a", "/x/a"}, {"/x", "", "/x/"}};
    for (auto& c : cases) EXPECT_EQ(q::JoinPath(c.base, c.name), c.joined) << c.base << "+" << c.name;
    EXPECT_EQ(q::ExtensionOf("/a.b/c.Jpg"), "Jpg");
    EXPECT_EQ(q::ExtensionOf("/a.b/c"), "");
    EXPECT_EQ(q::FolderOf("/a/b.txt"), "/a/");
    for (const char* bad : {"", ".", "..", "a/b", "../x"}) EXPECT_FALSE(q::IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(q::IsPlainFileName("..hidden"));
}

TEST(Paths, GlobMatchingIgnoresCase) {
    struct Case { const char *pattern, *name; bool match; };
    const Case cases[] = {{"*.GIF", "unicorn.gif", true},  {"*.gif", "a.GIF.bak", false}, {"*.mid", "x.MID", true},
                          {"a?c", "ABC", true},            {"*", "", true},               {"*.year", "year", false},
                          {"*x*y", "aXbxY", true}};
    for (auto& c : cases) EXPECT_EQ(q::MatchesNoCase(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Files, LookupAndListingIgnoreCase) {
    TempDir d;
    Touch(d.path / "Unicorn.GIF");
    Touch(d.path / "other.gif");
    Touch(d.path / "notes.txt");
    fs::create_directory(d.path / "dir.gif");
    auto found = q::FindFileNoCase(d.str(), "unicorn.gif");
    ASSERT_TRUE(found);
    EXPECT_EQ(q::BaseName(*found), "Unicorn.GIF");
    EXPECT_FALSE(q::FindFileNoCase(d.str(), "../etc/passwd"));
    EXPECT_FALSE(q::FindFileNoCase(d.str(), "missing.gif"));
    auto list = q::ListFilesNoCase(d.str(), "*.gif");
    ASSERT_EQ(list.size(), 2u);  // the folder named dir.gif is no file
    EXPECT_EQ(list[0], "Unicorn.GIF");
}

TEST(Files, OnlyRegularFilesAreOpenedAndNothingWaitsOnAPipe) {
    TempDir d;
    Touch(d.path / "plain");
    ASSERT_EQ(::mkfifo(d.str("pipe").c_str(), 0600), 0);  // nobody ever writes to it
    fs::create_directory(d.path / "folder");
    fs::create_symlink(d.path / "pipe", d.path / "link-to-pipe");
    fs::create_symlink(d.path / "plain", d.path / "link-to-plain");
    struct Case {
        const char* name;
        bool opens;
    };
    const Case cases[] = {{"plain", true},   {"link-to-plain", true}, {"pipe", false},
                          {"link-to-pipe", false}, {"folder", false}, {"missing", false}};
    for (const Case& c : cases) {
        const std::string p = d.str(c.name);
        int fd = q::OpenRegularFile(p);
        EXPECT_EQ(fd >= 0, c.opens) << c.name;
        if (fd >= 0) ::close(fd);
        EXPECT_EQ(q::ReadFileBytes(p).has_value(), c.opens) << c.name;
        std::FILE* f = q::OpenRegularStream(p);
        EXPECT_EQ(f != nullptr, c.opens) << c.name;
        if (f) std::fclose(f);
    }
    EXPECT_LT(q::OpenRegularFile("/dev/zero"), 0);
}

TEST(Files, AtomicWriteReplacesWholeOrKeepsTheOld) {
    TempDir d;
    std::string p = d.str("file.ini");
    ASSERT_TRUE(q::WriteFileAtomic(p, std::string_view("first")));
    ASSERT_TRUE(q::WriteFileAtomic(p, std::string_view("second")));
    auto back = q::ReadFileBytes(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "second");
    // A folder we cannot write into: the save fails and nothing is left behind.
    EXPECT_FALSE(q::WriteFileAtomic(d.str("missing/file.ini"), std::string_view("x")));
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(d.path)) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1u);
    EXPECT_FALSE(q::ReadFileBytes(p, 3));  // larger than the limit
}

TEST(Files, TrashKeepsTheFileAndItsOrigin) {
    TempDir d;
    std::string data = d.str("data");
    fs::create_directory(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string victim = d.str("my file.txt");
    Touch(victim, "keep me");
    ASSERT_TRUE(q::MoveToTrash(victim));
    EXPECT_FALSE(fs::exists(victim));
    EXPECT_TRUE(fs::exists(fs::path(data) / "Trash/files/my file.txt"));
    auto info = q::ReadFileBytes(data + "/Trash/info/my file.txt.trashinfo");
    ASSERT_TRUE(info);
    std::string text(info->begin(), info->end());
    EXPECT_NE(text.find("Path=" + d.str("my%20file.txt")), std::string::npos);
    Touch(victim, "again");
    ASSERT_TRUE(q::MoveToTrash(victim));  // a second file of that name gets its own slot
    EXPECT_TRUE(fs::exists(fs::path(data) / "Trash/files/my file.txt.1"));
    EXPECT_FALSE(q::MoveToTrash(d.str("never-there")));
    unsetenv("XDG_DATA_HOME");
}

TEST(Seams, ClockAndKeysCanBeReplaced) {
    q::SetClockSource([] { return std::time_t(86400 * 365); });
    setenv("TZ", "UTC", 1);
    tzset();
    q::LocalTime t = q::CurrentLocalTime();
    EXPECT_EQ(t.year, 1971);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.weekday, 5);
    q::SetClockSource({});
    EXPECT_GT(q::CurrentTime(), std::time_t(1600000000));
    EXPECT_FALSE(q::CurrentKeyModifiers().shift);
    q::SetKeyModifierSource([] { return q::KeyModifiers {true, false}; });
    EXPECT_TRUE(q::CurrentKeyModifiers().shift);
    q::SetKeyModifierSource({});
}

TEST(Processes, StartWithoutAShell) {
    EXPECT_EQ(q::RunAndWait({"sh", "-c", "exit 3"}), 3);
    // Arguments are never interpreted: a ';' is just a character.
    EXPECT_EQ(q::RunAndWait({"test", "a;b", "=", "a;b"}), 0);
    EXPECT_EQ(q::RunAndWait({"/no/such/program"}), -1);
    EXPECT_FALSE(q::StartDetached({"/no/such/program"}));
}

namespace {

// Children of this process that have ended but were never waited for.
int ZombieChildren() {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) S ppid ...": the name may hold spaces, so read after its ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == long(::getpid()) &&
            state == 'Z')
            ++count;
    }
    return count;
}

}  // namespace

TEST(Processes, ADetachedProgramIsNotLeftAsAZombie) {
    ASSERT_EQ(ZombieChildren(), 0);
    ASSERT_TRUE(q::StartDetached({"true"}));
    // It ends at once; give the one who waits for it time on a busy machine.
    bool reaped = false;
    for (int i = 0; i < 200 && !reaped; ++i) {
        ::usleep(50 * 1000);
        reaped = i >= 10 && ZombieChildren() == 0;
    }
    EXPECT_TRUE(reaped);
}

TEST(Text, Windows1252RoundTrip) {
    EXPECT_EQ(q::Cp1252ToUtf8("\x97"), "\xE2\x80\x94");  // em dash
    EXPECT_EQ(q::Cp1252ToUtf8("\x85"), "\xE2\x80\xA6");  // ellipsis
    EXPECT_EQ(q::Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(q::Utf8ToCp1252("\xE2\x80\x94 caf\xC3\xA9 \xE2\x98\x83"), "\x97 caf\xE9 ?");
}

TEST(Text, ThousandsText) {
    struct {
        unsigned long long n;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {4294967295u, "4,294,967,295"},
                 {16777216, "16,777,216"}, {100000, "100,000"}};
    for (auto& c : cases) EXPECT_EQ(q::ThousandsText(c.n), c.text) << c.n;
}

TEST(Text, LineEnds) {
    struct {
        const char* text;
        const char* lf;
        const char* crlf;
    } cases[] = {
        {"", "", ""},
        {"a\r\nb", "a\nb", "a\r\nb"},
        {"a\nb\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\rb", "a\rb", "a\r\nb"},
        {"\r\r\n\n", "\r\n\n", "\r\n\r\n\r\n"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(q::DropCrBeforeLf(c.text), c.lf) << c.text;
        EXPECT_EQ(q::ToCrLfLineEnds(c.text), c.crlf) << c.text;
    }
}

TEST(Machine, OsReleaseNamePrefersThePrettyName) {
    EXPECT_EQ(q::OsReleaseName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(q::OsReleaseName("NAME=Fedora\r\nVERSION=40\r\n"), "Fedora");
    EXPECT_EQ(q::OsReleaseName("PRETTY_NAME='Arch Linux'\n"), "Arch Linux");
    EXPECT_EQ(q::OsReleaseName("garbage\n\n"), "");
    EXPECT_FALSE(q::SystemVersionText().empty());
}

TEST(Numbers, WholeNumbersInRangeOrNothing) {
    struct Case {
        const char* text;
        int64_t min, max;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {
        {"0", 0, 10, true, 0},
        {"10", 0, 10, true, 10},
        {"-7", -10, 10, true, -7},
        {"11", 0, 10, false, 0},
        {"-1", 0, 10, false, 0},
        {"4294967396", 0, 4294967295, false, 0},         // would wrap to 100 in 32 bits
        {"99999999999999999999", 0, INT64_MAX, false, 0},  // past 64 bits
        {"", 0, 10, false, 0},
        {" 5", 0, 10, false, 0},
        {"5 ", 0, 10, false, 0},
        {"+5", 0, 10, false, 0},
        {"5x", 0, 10, false, 0},
        {"0x5", 0, 10, false, 0},
    };
    for (const Case& c : cases) {
        auto v = q::ParseWholeNumber(c.text, c.min, c.max);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    int64_t n = 0, w = 0, h = 0;
    std::string why;
    EXPECT_FALSE(q::ParseWholeNumber("70000", 1, 65535, n, why));
    EXPECT_EQ(why, "'70000' is not a number from 1 to 65535");
    EXPECT_TRUE(q::ParseSize("760x570", 1, 16384, w, h, why));
    EXPECT_EQ(w, 760);
    EXPECT_EQ(h, 570);
    EXPECT_TRUE(q::ParseSize("3X4", 1, 16384, w, h, why));
    for (const char* bad : {"760", "x570", "760x", "760x570x1", "4294967396x4294967396"})
        EXPECT_FALSE(q::ParseSize(bad, 1, 16384, w, h, why)) << bad;
}

TEST(Environment, HostileFolderValuesNeverGiveARelativeFolder) {
    // Relative or empty values are not folders: the data, settings and cache go
    // where the user's home says, never below wherever the program was started.
    scratch::EnvOverride home("HOME", std::string("/home/someone"));
    struct Case {
        const char* value;
        const char* data;
    } cases[] = {
        {"relative/dir", "/home/someone/.local/share"},
        {"../../etc", "/home/someone/.local/share"},
        {"", "/home/someone/.local/share"},
        {"/srv/data", "/srv/data"},
    };
    for (const Case& c : cases) {
        scratch::EnvOverride data("XDG_DATA_HOME", std::string(c.value));
        scratch::EnvOverride cache("XDG_CACHE_HOME", std::string(c.value));
        EXPECT_EQ(q::AppDataFolder(), c.data) << c.value;
        EXPECT_EQ(q::CacheFolder()[0], '/') << c.value;
    }
    // A relative HOME is passed over for the password database's home folder.
    scratch::EnvOverride relative("HOME", std::string("."));
    scratch::EnvOverride data("XDG_DATA_HOME", std::nullopt);
    const std::string folder = q::AppDataFolder();
    EXPECT_TRUE(folder.empty() || folder[0] == '/') << folder;
}
