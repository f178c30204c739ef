// The uninstall data file: what an installation created, one entry per line.
//
// Each line begins with a lead character that is not part of the entry (our
// installer writes "*"; any character but ";" will do, ";" makes a comment).
// After it comes a key ("APPLICATION:", "MKDIR:", ... in any case) or an
// absolute path, which names a file the installation created:
//
//   *APPLICATION:Quellary 3          the name shown in the window
//   */usr/lib/quellary3/quellary3    a file: deleted
//   *FILESUM:1234 3a7bd3e2...        after a file: its size and SHA-256 as installed
//                                    (a symbolic link: those of its target text)
//   *MKDIR:/usr/lib/quellary3/html   a folder: removed if empty, in file order
//   *INSTALLPATH:/usr/lib/quellary3  the install folder: removed last, if empty
//   *INIFILE:name                    a settings file of the user: left alone
//   *LINKPATH:...desktop             the desktop entry, deleted when the next two
//   *LINKDESCRIPTION:text            are present as well
//   *LINKITEMPATH:/usr/bin/quellary3
//   *GROUPNAME:name                  a menu folder (NAME.directory)
//   *SCREENSAVER:hack                the xscreensaver hack that was installed
//
// The file is read as the Windows program read it: at most 16383 bytes decide
// the size of the working copy (twice that plus 16), CR becomes CR LF, tab a
// space, other control characters are dropped, lines are cut at 260
// characters. A LF that does not follow a CR ends a line too, so files
// written with Unix line ends read the same.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace unin {

constexpr size_t kDataSizeLimit = 16383;
constexpr size_t kLineLimit = 260;

struct DataLine {
    std::string text;        // lead character included, cut at kLineLimit
    bool truncated = false;  // the line was longer than kLineLimit
    std::string sum;         // files(): the "FILESUM:" value after it, or empty
};

class UninstallData {
public:
    // Builds the working copy from the bytes of a file, as they are read.
    static UninstallData FromBytes(std::span<const uint8_t> bytes);

    bool empty() const { return lines_.empty(); }
    const std::vector<DataLine>& lines() const { return lines_; }
    size_t workingSize() const { return workingSize_; }

    // The value of the first entry with this key ("INSTALLPATH:", any case), or nothing.
    // Truncated tells whether that line was cut.
    std::optional<std::string> find(std::string_view key, bool* truncated = nullptr) const;
    // Every absolute path line (the files), in file order, each with the sum that
    // follows it.
    std::vector<DataLine> files() const;
    // Every "MKDIR:" value, in file order.
    std::vector<DataLine> folders() const;

private:
    std::vector<DataLine> lines_;
    size_t workingSize_ = 0;
};

// Reads the file at `path`: nothing when it is missing, not a regular file,
// unreadable or empty. Never reads more than the working copy can use.
std::optional<UninstallData> ReadUninstallData(const std::string& path);

}  // namespace unin
