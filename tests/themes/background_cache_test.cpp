// The background cache: what it reads back is exactly what was rendered, under the
// same material and size only; damaged or foreign files are ignored and rewritten;
// the folder keeps only the newest files.
#include <sys/stat.h>
#include <sys/time.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "imaging/dib.h"
#include "tests/themes/test_support.h"
#include "themes/background_cache.h"
#include "themes/material.h"

namespace {

using qt::DataFolderTest;
using namespace q::themes;

std::vector<uint8_t> Bytes(DibHandle dib) {
    q::Locked<uint8_t> p(dib);
    if (!p) return {};
    const auto* h = reinterpret_cast<const BitmapInfoHeader*>(p.get());
    return std::vector<uint8_t>(p.get(), p.get() + 40 + DibStride(h->biWidth, 24) * size_t(h->biHeight));
}

MemHandle Gradient(uint32_t start, uint32_t end) {
    MemHandle m = NewMaterial(start);
    q::Locked<MaterialRecord> r(m);
    r->kind = kMaterialGradient;
    r->startColour = start;
    r->endColour = end;
    r->gradientType = kGradientConical;
    r->rotation = 30;
    return m;
}

MemHandle Texture(int32_t seed) {
    MemHandle m = NewMaterial(0);
    q::Locked<MaterialRecord> r(m);
    r->kind = kMaterialTexture;
    TextureParams t = MaterialTexture(*r.get());
    t.TextureType = kTexturePerturbation;
    t.SeedValue[0] = seed;
    SetMaterialTexture(*r.get(), t);
    return m;
}

class BackgroundCache : public DataFolderTest {
protected:
    std::string folder() const { return root_ + "/cache/Backgrounds"; }
};

TEST_F(BackgroundCache, GivesBackWhatWasRenderedForTheSameMaterialAndSizeOnly) {
    for (MemHandle material : {Gradient(0x102030, 0xF0E0D0), Texture(4711)}) {
        q::Block rendered(renderMaterial(material, 61, 37));
        ASSERT_TRUE(rendered);
        ASSERT_TRUE(IsCachedMaterial(material));
        const std::vector<uint8_t> key = BackgroundKey(material, 61, 37);
        EXPECT_FALSE(LoadCachedBackground(folder(), key, 61, 37));
        ASSERT_TRUE(StoreCachedBackground(folder(), key, rendered.get()));
        q::Block back(LoadCachedBackground(folder(), key, 61, 37));
        ASSERT_TRUE(back);
        EXPECT_EQ(Bytes(back.get()), Bytes(rendered.get()));
        // Another size, or the same size under another material's key, is no hit.
        EXPECT_FALSE(LoadCachedBackground(folder(), BackgroundKey(material, 62, 37), 62, 37));
        q::Locked<MaterialRecord>(material)->endColour ^= 1;
        TextureParams t = MaterialTexture(*q::Locked<MaterialRecord>(material).get());
        t.SeedValue[0] += 1;
        SetMaterialTexture(*q::Locked<MaterialRecord>(material).get(), t);
        EXPECT_FALSE(LoadCachedBackground(folder(), BackgroundKey(material, 61, 37), 61, 37));
        FreeMaterial(material);
    }
    MemHandle plain = NewMaterial(0x336699);
    EXPECT_FALSE(IsCachedMaterial(plain));  // quicker filled than read
    FreeMaterial(plain);
}

TEST_F(BackgroundCache, DamagedFilesAreIgnoredAndWrittenAgain) {
    MemHandle material = Gradient(0x000000, 0xFFFFFF);
    q::Block rendered(renderMaterial(material, 40, 30));
    const std::vector<uint8_t> key = BackgroundKey(material, 40, 30);
    ASSERT_TRUE(StoreCachedBackground(folder(), key, rendered.get()));
    const std::string file = BackgroundCacheFile(folder(), key);
    const std::vector<uint8_t> good = ReadFile(file);
    ASSERT_GT(good.size(), 3600u);
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    const std::vector<Damage> damages = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 7); }},
        {"one more byte", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"a pixel changed", [](std::vector<uint8_t>& b) { b[b.size() - 100] ^= 0x10; }},
        {"the header of the image changed", [](std::vector<uint8_t>& b) { b[b.size() - 3600 - 40 + 14] = 32; }},
        {"another magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"another layout", [](std::vector<uint8_t>& b) { b[8] = 9; }},
        {"the key changed", [](std::vector<uint8_t>& b) { b[45] ^= 1; }},
        {"the checksum changed", [](std::vector<uint8_t>& b) { b[32] ^= 1; }},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        d.apply(bad);
        WriteFile(file, bad);
        EXPECT_FALSE(LoadCachedBackground(folder(), key, 40, 30)) << d.what;
        ASSERT_TRUE(StoreCachedBackground(folder(), key, rendered.get())) << d.what;
        EXPECT_EQ(ReadFile(file), good) << d.what;
        q::Block back(LoadCachedBackground(folder(), key, 40, 30));
        EXPECT_EQ(Bytes(back.get()), Bytes(rendered.get())) << d.what;
    }
    // Something that is no regular file in its place is never waited on.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(LoadCachedBackground(folder(), key, 40, 30));
    FreeMaterial(material);
}

TEST_F(BackgroundCache, KeepsOnlyTheNewestFiles) {
    MemHandle material = Gradient(0x204060, 0x806040);
    q::Block rendered(renderMaterial(material, 8, 8));
    std::filesystem::create_directories(folder());
    WriteFile(folder() + "/notes.txt", {1, 2, 3});  // not ours: stays
    std::vector<std::vector<uint8_t>> keys;
    for (int i = 0; i < 4; ++i) {
        q::Locked<MaterialRecord>(material)->startColour = uint32_t(i);
        keys.push_back(BackgroundKey(material, 8, 8));
        ASSERT_TRUE(StoreCachedBackground(folder(), keys.back(), rendered.get(), 2));
        // Older by whole seconds, whatever the file system's clock resolution.
        const std::string f = BackgroundCacheFile(folder(), keys.back());
        struct timeval t[2] = {{1000000 + i, 0}, {1000000 + i, 0}};
        ASSERT_EQ(::utimes(f.c_str(), t), 0);
    }
    q::Locked<MaterialRecord>(material)->startColour = 9;
    keys.push_back(BackgroundKey(material, 8, 8));
    ASSERT_TRUE(StoreCachedBackground(folder(), keys.back(), rendered.get(), 2));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(BackgroundCacheFile(folder(), keys[i])), i >= 3) << i;
    EXPECT_TRUE(std::filesystem::exists(folder() + "/notes.txt"));
    FreeMaterial(material);
}

}  // namespace
