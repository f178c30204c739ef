// Tile group files: the walk to a tile, the dialog's list, saving and the default tile.
#include <cstdio>
#include <unistd.h>

#include "imaging/dib.h"
#include "tests/themes/test_support.h"
#include "themes/material.h"
#include "themes/tilegroup.h"

namespace {

using qt::DataFolderTest;
using qt::GroupRecord;

std::vector<uint8_t> Solid(int w, int h, uint32_t c) {
    return qt::Dib24(w, h, [c](int, int) { return c; });
}

uint32_t FirstPixel(DibHandle dib) {
    q::Locked<BitmapInfoHeader> p(dib);
    return uint32_t(GetDibPixel(p.get(), 0, 0));
}

class TileGroups : public DataFolderTest {
protected:
    std::string Group(const std::vector<uint8_t>& bytes, const std::string& name = "g.mtx") {
        std::string path = Product(name);
        WriteFile(path, bytes);
        return path;
    }
};

TEST_F(TileGroups, IndexCountsEveryRecord) {
    // A foreign record between two tiles still takes a position.
    std::string path = Group(qt::TileGroup(
        {{"MTXi", Solid(2, 2, 0x0000FF)}, {"XXXX", std::vector<uint8_t>(33, 7)}, {"MTXi", Solid(3, 1, 0x00FF00)}}));
    q::Block a(LoadTileByIndex(path, 0)), b(LoadTileByIndex(path, 1)), c(LoadTileByIndex(path, 2));
    ASSERT_TRUE(a);
    EXPECT_EQ(FirstPixel(a.get()), 0x0000FFu);
    EXPECT_FALSE(b);
    ASSERT_TRUE(c);
    EXPECT_EQ(FirstPixel(c.get()), 0x00FF00u);
    EXPECT_FALSE(LoadTileByIndex(path, 3));
    EXPECT_FALSE(LoadTileByIndex(path, -1));
    // The block is stored whole: its size is the record's.
    EXPECT_EQ(c.size(), Solid(3, 1, 0).size());
}

TEST_F(TileGroups, DamagedGroupsGiveNoTile) {
    auto good = Solid(4, 4, 0xFFFFFF);
    auto wrongMagic = qt::TileGroup({{"MTXi", good}});
    wrongMagic[7] = 'F';
    auto shortHeader = qt::TileGroup({});
    shortHeader.resize(1000);
    auto hugeCount = qt::TileGroup({{"XXXX", {}}}, 1, 0x7FFFFFFF);
    auto sizeBeyondFile = qt::TileGroup({{"MTXi", good, 0xFFFFFFF0}});
    auto truncatedImage = qt::TileGroup({{"MTXi", good}});
    truncatedImage.resize(truncatedImage.size() - 10);
    // A DIB whose header claims far more rows than its block holds.
    auto lying = good;
    qt::Put32(lying, 8, 100000);
    auto lyingHeader = qt::TileGroup({{"MTXi", lying}});
    auto tooSmall = qt::TileGroup({{"MTXi", std::vector<uint8_t>(20, 0)}});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {{"wrong magic", wrongMagic},       {"short header", shortHeader},   {"huge count", hugeCount},
                 {"size beyond file", sizeBeyondFile}, {"truncated", truncatedImage}, {"lying header", lyingHeader},
                 {"block too small", tooSmall}};
    for (const auto& c : cases) {
        std::string path = Group(c.bytes);
        EXPECT_FALSE(LoadTileByIndex(path, 0)) << c.what;
        EXPECT_FALSE(LoadTileByIndex(path, 5)) << c.what;
    }
    EXPECT_FALSE(LoadTileByIndex(Product("missing.mtx"), 0));
}

TEST_F(TileGroups, ListKeepsPositionsAndFailsOnDamage) {
    auto lying = Solid(4, 4, 0);
    qt::Put32(lying, 4, 5000);
    std::string path = Group(qt::TileGroup(
        {{"MTXi", Solid(2, 2, 1)}, {"ABCD", {1, 2, 3}}, {"MTXi", lying}, {"MTXi", Solid(1, 1, 3)}}, 0));
    TileGroupContents list;
    ASSERT_EQ(ReadTileGroup(path, list), 1);
    EXPECT_EQ(list.modifiable, 0);
    ASSERT_EQ(list.tiles.size(), 3u);  // the foreign record is not listed
    EXPECT_TRUE(list.tiles[0]);
    // A damaged image keeps its stored bytes, so saving the list moves no tile.
    ASSERT_TRUE(list.tiles[1]);
    EXPECT_FALSE(IsUsableTile(list.tiles[1].get()));
    EXPECT_EQ(list.tiles[1].size(), lying.size());
    EXPECT_EQ(FirstPixel(list.tiles[2].get()), 3u);

    TileGroupContents empty;
    ASSERT_EQ(ReadTileGroup(Group(qt::TileGroup({})), empty), 1);
    EXPECT_TRUE(empty.tiles.empty());
    EXPECT_EQ(ReadTileGroup(Product("none.mtx"), empty), 1);
    EXPECT_TRUE(empty.tiles.empty());

    auto cut = qt::TileGroup({{"MTXi", Solid(2, 2, 1)}}, 1, 2);  // a record short
    EXPECT_EQ(ReadTileGroup(Group(cut), empty), 0);
    auto bad = qt::TileGroup({});
    bad[0] = 'x';
    EXPECT_EQ(ReadTileGroup(Group(bad), empty), 0);
}

TEST_F(TileGroups, SavingThreeTiles) {
    Config().CreateBackups = 1;
    std::string path = Product("quellary.mtx");
    WriteFile(path, {'o', 'l', 'd'});
    std::vector<q::Block> tiles;
    tiles.emplace_back(qt::ToBlock(Solid(2, 2, 0x0000FF)));
    tiles.emplace_back(qt::ToBlock(Solid(5, 3, 0x00FF00)));
    tiles.emplace_back(qt::ToBlock(Solid(1, 7, 0xFF0000)));
    std::vector<MemHandle> handles;
    for (auto& t : tiles) handles.push_back(t.get());
    handles.insert(handles.begin() + 1, nullptr);  // an entry without an image is skipped
    ASSERT_EQ(SaveTileGroup(handles), 1);

    auto file = ReadFile(path);
    size_t blocks = MemSize(handles[0]) + MemSize(handles[2]) + MemSize(handles[3]);
    EXPECT_EQ(file.size(), 1082 + 3 * 72 + blocks);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "KRYNMTXf");
    EXPECT_EQ(qt::Get32(file, 818), 3u);
    EXPECT_EQ(qt::Get32(file, 822), 1u);
    EXPECT_EQ(qt::Get32(file, 802), 5u);
    EXPECT_EQ(qt::Get32(file, 806), 0u);
    EXPECT_EQ(qt::Get32(file, 810), 97u);
    EXPECT_EQ(qt::Get32(file, 814), 23u);
    EXPECT_NE(file[12], 0);  // an owner name
    for (size_t i = 536; i < 802; ++i) ASSERT_EQ(file[i], 0) << i;
    for (size_t i = 826; i < 1082; ++i) ASSERT_EQ(file[i], 0) << i;
    EXPECT_EQ(std::string(file.begin() + 1082, file.begin() + 1086), "MTXi");
    EXPECT_EQ(qt::Get32(file, 1086), MemSize(handles[0]));
    for (size_t i = 1090; i < 1154; ++i) ASSERT_EQ(file[i], 0) << i;
    EXPECT_EQ(ReadFile(path + ".bak"), (std::vector<uint8_t>{'o', 'l', 'd'}));

    TileGroupContents back;
    ASSERT_EQ(ListTileGroup(back), 1);
    ASSERT_EQ(back.tiles.size(), 3u);
    EXPECT_EQ(FirstPixel(back.tiles[1].get()), 0x00FF00u);

    // Without backups no .bak is made.
    Config().CreateBackups = 0;
    std::filesystem::remove(path + ".bak");
    ASSERT_EQ(SaveTileGroup(handles), 1);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST_F(TileGroups, MaterialTilesFromTheCurrentGroup) {
    SetCurrentTileGroup("Mine.MTX");
    WriteFile(Product("Mine.MTX"), qt::TileGroup({{"MTXi", Solid(3, 3, 0x00FF00)}}));
    MemHandle h = NewMaterial(0);
    ASSERT_TRUE(h);
    auto width = [&] {
        q::Locked<MaterialRecord> m(h);
        int32_t w = 0;
        GetDibInfo(m->tile.image, &w, nullptr, nullptr, nullptr);
        return m->tile.image ? w : -1;
    };
    EXPECT_EQ(std::string(q::Locked<MaterialRecord>(h)->tile.path), Product("Mine.MTX"));
    EXPECT_EQ(width(), 96);
    EXPECT_EQ(LoadMaterialTile(h), 1);
    EXPECT_EQ(width(), 3);
    // An index beyond the count gives the default tile.
    q::Locked<MaterialRecord>(h)->tile.index = 4;
    EXPECT_EQ(LoadMaterialTile(h), 1);
    EXPECT_EQ(width(), 96);
    // A damaged group fails; a missing one leaves the material without an image.
    WriteFile(Product("Mine.MTX"), {1, 2, 3});
    EXPECT_EQ(LoadMaterialTile(h), 0);
    std::filesystem::remove(Product("Mine.MTX"));
    q::Locked<MaterialRecord>(h)->tile.image = MemFree(q::Locked<MaterialRecord>(h)->tile.image);
    EXPECT_EQ(LoadMaterialTile(h), 1);
    EXPECT_EQ(width(), -1);
    FreeMaterial(h);
}

TEST_F(TileGroups, DefaultTileFromTheSettingOrBuiltIn) {
    q::Block builtIn(DefaultTileImage());
    int32_t w = 0, h = 0;
    int bits = 0;
    GetDibInfo(builtIn.get(), &w, &h, &bits, nullptr);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 96);
    EXPECT_EQ(bits, 24);
    EXPECT_TRUE(IsUsableTile(builtIn.get()));
    // A setting naming an image that cannot be read falls back to the built-in tile.
    Config().MatrixDefaultTile = "nothing-here.bmp";
    q::Block fallback(DefaultTileImage());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback.size(), builtIn.size());
}

TEST_F(TileGroups, ReadsFromMemoryStreams) {
    auto bytes = qt::TileGroup({{"MTXi", Solid(2, 1, 0x00FFFF)}});
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_TRUE(f);
    q::Block tile(LoadTileFromStream(f, 0));
    std::fclose(f);
    ASSERT_TRUE(tile);
    EXPECT_EQ(FirstPixel(tile.get()), 0x00FFFFu);
}

}  // namespace

TEST_F(TileGroups, ARecordLargerThanTheEditorMakesIsRefusedUnread) {
    // A valid header of a tile 65535 wide and 600 high (more than the editor's 512 on
    // both sides), its rows left to a sparse file: refused before the block is made.
    std::vector<uint8_t> head = Solid(1, 1, 0);
    head.resize(40);
    qt::Put32(head, 4, 65535);
    qt::Put32(head, 8, 600);
    const uint32_t size = uint32_t(40 + size_t(196608) * 600);
    std::vector<uint8_t> bytes = qt::TileGroup({{"MTXi", head, size}});
    const std::string path = Group(bytes);
    ASSERT_EQ(::truncate(path.c_str(), off_t(bytes.size() - head.size() + size)), 0);
    EXPECT_FALSE(LoadTileByIndex(path, 0));
    TileGroupContents contents;
    EXPECT_EQ(ReadTileGroup(path, contents), 0);
}
