// The uninstall data file's reading rules: the working copy, lines, lead
// characters, comments, keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "uninstall/uninstall_data.h"

using unin::UninstallData;

namespace {

UninstallData Parse(const std::string& text) {
    return UninstallData::FromBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

TEST(UninstallData, KeysAndComments) {
    struct Case {
        const char* what;
        std::string data;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"plain entry", "*APPLICATION:Quellary 3\r\n", "APPLICATION:", "Quellary 3"},
        {"any lead character", "#INSTALLPATH:/opt/q\r\n", "INSTALLPATH:", "/opt/q"},
        {"key in lower case", "*installpath:/opt/q\r\n", "INSTALLPATH:", "/opt/q"},
        {"key in mixed case", "*InstallPath:/opt/q\r\n", "INSTALLPATH:", "/opt/q"},
        {"key at the very start", "INSTALLPATH:/opt/q\r\n", "INSTALLPATH:", std::nullopt},
        {"comment line", ";INSTALLPATH:/opt/q\r\n", "INSTALLPATH:", std::nullopt},
        {"first occurrence wins", "*INSTALLPATH:/a\r\n*INSTALLPATH:/b\r\n", "INSTALLPATH:", "/a"},
        {"comment before the real one", ";INSTALLPATH:/a\r\n*INSTALLPATH:/b\r\n", "INSTALLPATH:", "/b"},
        {"tab becomes space", "*APPLICATION:A\tB\r\n", "APPLICATION:", "A B"},
        {"other control characters dropped", std::string("*APPLI\x01" "CATION:A\x7f\x1b" "B\r\n"),
         "APPLICATION:", "A\x7f" "B"},
        {"CR alone ends a line", "*X:1\r*APPLICATION:A\r", "APPLICATION:", "A"},
        {"LF alone ends a line", "*X:1\n*APPLICATION:A\n", "APPLICATION:", "A"},
        {"no line end at the end", "*APPLICATION:A", "APPLICATION:", "A"},
        {"value after the key's colon", "*LINKDESCRIPTION:a: b\r\n", "LINKDESCRIPTION:", "a: b"},
        {"empty value", "*GROUPNAME:\r\n", "GROUPNAME:", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.data).find(c.key), c.value) << c.what;
}

TEST(UninstallData, FilesAndFoldersInFileOrder) {
    UninstallData d = Parse(
        "*APPLICATION:A\r\n*/opt/q/b\r\n;/opt/q/commented\r\n/no-lead\r\n*mkdir:/opt/q/x\r\n"
        "*relative/path\r\n*/opt/q/a\r\n*MKDIR:/opt/q\r\n");
    std::vector<std::string> files, folders;
    for (auto& l : d.files()) files.push_back(l.text);
    for (auto& l : d.folders()) folders.push_back(l.text);
    EXPECT_EQ(files, (std::vector<std::string> {"/opt/q/b", "/opt/q/a"}));
    EXPECT_EQ(folders, (std::vector<std::string> {"/opt/q/x", "/opt/q"}));
}

TEST(UninstallData, LinesAreCutAt260Characters) {
    const std::string path = "/opt/" + std::string(300, 'p');
    UninstallData d = Parse("*APPLICATION:A\r\n*" + path + "\r\n*INSTALLPATH:/opt\r\n");
    ASSERT_EQ(d.files().size(), 1u);
    EXPECT_EQ(d.files()[0].text.size(), 259u);  // 260 with the lead character
    EXPECT_TRUE(d.files()[0].truncated);
    EXPECT_EQ(d.find("INSTALLPATH:"), "/opt");  // the next line is whole
}

TEST(UninstallData, WorkingCopyReachesOnlySoFar) {
    // 20000 bytes: CRs double in the working copy, which holds 2 x 16383 + 16
    // bytes, so the entry at the end lies beyond it; one near the start is read.
    std::string data = "*APPLICATION:A\r";
    data += std::string(16390, '\r');
    const std::string tail = "*INSTALLPATH:/opt/q\r";
    data += std::string(20000 - data.size() - tail.size(), '\r') + tail;
    ASSERT_EQ(data.size(), 20000u);
    UninstallData d = Parse(data);
    EXPECT_EQ(d.find("APPLICATION:"), "A");
    EXPECT_EQ(d.find("INSTALLPATH:"), std::nullopt);
    EXPECT_EQ(d.workingSize(), 2u * 16383 + 16);

    // Plain text needs no more room than it has: a 20000-byte file reads whole.
    std::string text = "*APPLICATION:A\r\n";
    while (text.size() < 20000 - 20) text += "*MKDIR:/opt/q/x\r\n";
    text += "*INSTALLPATH:/q\r\n";
    EXPECT_EQ(Parse(text).find("INSTALLPATH:"), "/q");
}

TEST(UninstallData, FilesThatHoldNoData) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "unin_read";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    EXPECT_FALSE(unin::ReadUninstallData((dir / "missing").string()));
    EXPECT_FALSE(unin::ReadUninstallData(write("empty", "")));
    EXPECT_FALSE(unin::ReadUninstallData(write("controls", std::string("\x01\x02\x03\x00\x1f", 5))));
    EXPECT_FALSE(unin::ReadUninstallData((dir / "folder").string()));
    EXPECT_FALSE(unin::ReadUninstallData("/dev/null"));
    auto d = unin::ReadUninstallData(write("ok", "*APPLICATION:A\r\n"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->find("APPLICATION:"), "A");
    fs::remove_all(dir);
}
