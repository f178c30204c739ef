// Materials: the record, its constructor and copies, and renderMaterial per kind.
#include <cmath>
#include <cstring>

#include "imaging/dib.h"
#include "tests/themes/test_support.h"
#include "themes/material.h"

namespace {

using qt::DataFolderTest;

struct Pixels {
    int32_t w = 0, h = 0, bits = 0;
    q::Block block;
    explicit Pixels(DibHandle dib) : block(dib) {
        if (dib) GetDibInfo(dib, &w, &h, &bits, nullptr);
    }
    uint32_t At(int x, int y) const {
        q::Locked<BitmapInfoHeader> p(block.get());
        return uint32_t(GetDibPixel(p.get(), x, y));
    }
};

MemHandle Material(int kind) {
    MemHandle h = NewMaterial(0x123456);
    q::Locked<MaterialRecord>(h)->kind = kind;
    return h;
}

class Materials : public DataFolderTest {};

TEST_F(Materials, ConstructorFillsTheRecord) {
    MemHandle h = NewMaterial(0x00A0B0C0, kMaterialTile);
    ASSERT_TRUE(h);
    EXPECT_EQ(MemSize(h), 729u);
    std::vector<uint8_t> bytes = MaterialFileBytes(h);
    ASSERT_EQ(bytes.size(), 729u);
    EXPECT_EQ(qt::Get32(bytes, 52), 0x05006117u);
    EXPECT_EQ(qt::Get32(bytes, 56), 0u);  // the kind argument is not used
    EXPECT_EQ(qt::Get32(bytes, 64), 0x00A0B0C0u);
    EXPECT_EQ(qt::Get32(bytes, 68), 0u);
    EXPECT_EQ(qt::Get32(bytes, 72), 0xFFFFFFu);
    for (size_t off : {76, 80, 84, 88, 92}) EXPECT_EQ(qt::Get32(bytes, off), 0u) << off;
    EXPECT_EQ(qt::Get32(bytes, 112 + 40), 1u);   // texture defaults
    EXPECT_EQ(qt::Get32(bytes, 112 + 72), 64u);  // MatrixSize
    EXPECT_EQ(qt::Get32(bytes, 112 + 96), 0xFF0000u);
    // Tile link: the current group's path, index 0; the image is run-time only.
    std::string path(reinterpret_cast<const char*>(&bytes[380]));
    EXPECT_EQ(path, Product("quellary.mtx"));
    EXPECT_EQ(qt::Get32(bytes, 641), 0u);
    for (size_t i = 645; i < 729; ++i) ASSERT_EQ(bytes[i], 0) << i;
    for (size_t i = 0; i < 52; ++i) ASSERT_EQ(bytes[i], 0) << i;
    {
        q::Locked<MaterialRecord> m(h);
        Pixels tile(DuplicateDib(m->tile.image));
        EXPECT_EQ(tile.w, 96);
        EXPECT_EQ(tile.h, 96);
        EXPECT_EQ(tile.bits, 24);
    }
    FreeMaterial(h);
}

TEST_F(Materials, DuplicateOwnsItsTileImageAndDropsThePreview) {
    MemHandle a = NewMaterial(1);
    {
        q::Locked<MaterialRecord> m(a);
        m->preview = CreateDib(4, 4, nullptr, 24);
        m->rotation = -45;
    }
    MemHandle b = DuplicateMaterial(a);
    ASSERT_TRUE(b);
    {
        q::Locked<MaterialRecord> ma(a), mb(b);
        EXPECT_EQ(V(mb->rotation), -45);
        EXPECT_EQ(V(mb->preview), nullptr);
        ASSERT_NE(V(mb->tile.image), nullptr);
        EXPECT_NE(V(mb->tile.image), V(ma->tile.image));
        EXPECT_EQ(V(MemSize(mb->tile.image)), V(MemSize(ma->tile.image)));
    }
    FreeMaterial(a);
    // b's image survives a's free.
    Pixels tile(DuplicateDib(q::Locked<MaterialRecord>(b)->tile.image));
    EXPECT_EQ(tile.w, 96);
    FreeMaterial(b);
}

TEST_F(Materials, SimpleFillsEveryPixel) {
    MemHandle h = Material(kMaterialSimple);
    Pixels one(renderMaterial(h, 1, 1));
    ASSERT_TRUE(one.block);
    EXPECT_EQ(one.w, 1);
    EXPECT_EQ(one.h, 1);
    EXPECT_EQ(one.At(0, 0), 0x123456u);
    Pixels odd(renderMaterial(h, 7, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(odd.At(x, y), 0x123456u) << x << "," << y;
    EXPECT_FALSE(renderMaterial(h, 0, 5));
    EXPECT_FALSE(renderMaterial(h, 5, -1));
    FreeMaterial(h);
}

TEST_F(Materials, GradientsThroughTheDrawingLibrary) {
    MemHandle h = Material(kMaterialGradient);
    for (int type : {kGradientLinear, kGradientElliptical, kGradientRectangular}) {
        {
            q::Locked<MaterialRecord> m(h);
            m->gradientType = type;
            m->startColour = 0x0000FF;
            m->endColour = 0xFF0000;
        }
        Pixels img(renderMaterial(h, 64, 40));
        ASSERT_TRUE(img.block) << type;
        EXPECT_EQ(img.w, 64);
        EXPECT_EQ(img.h, 40);
        EXPECT_EQ(img.bits, 24);
        if (type == kGradientLinear) {
            EXPECT_LT(img.At(0, 20) >> 16, 8u);
            EXPECT_GT(img.At(63, 20) >> 16, 247u);
        } else {
            EXPECT_EQ(img.At(32, 20), 0x0000FFu);  // the centre point
        }
    }
    FreeMaterial(h);
}

// The conical blend as defined, pixel by pixel, in single precision.
uint32_t ConicalReference(const MaterialRecord& m, int w, int h, int x, int y) {
    int r = 360 - m.rotation;
    if (r < 0) r += 360;
    int cx = int(w * (m.centreX * 0.01 + 0.5)), cy = int(h * (0.5 - m.centreY * 0.01));
    int dx = x - cx, dy = y - cy;
    float a;
    if (dx != 0) {
        a = float(std::atan(double(dy) / double(dx)) * 57.29577951308232);
        if (dx > 0) a += 180.0f;
        while (a < 0.0f) a += 360.0f;
    } else {
        a = dy > 0 ? 270.0f : 90.0f;
    }
    a = a + float(r);
    while (a >= 360.0f) a -= 360.0f;
    if (a >= 180.0f) a = 360.0f - a;
    float t = a * 0.005555555555555556f;
    t = float(int(t * 256.0f)) / 256.0f;
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        float s = float((m.startColour >> shift) & 0xFF), e = float((m.endColour >> shift) & 0xFF);
        out |= uint32_t(int((1.0f - t) * s + t * e)) << shift;
    }
    return out;
}

class Conical : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        h_ = Material(kMaterialGradient);
        Set(0, 0, 0);
    }
    void TearDown() override {
        FreeMaterial(h_);
        DataFolderTest::TearDown();
    }
    void Set(int rotation, int cx, int cy) {
        q::Locked<MaterialRecord> m(h_);
        m->gradientType = kGradientConical;
        m->startColour = 0x000000;
        m->endColour = 0xFFFFFF;
        m->rotation = rotation;
        m->centreX = cx;
        m->centreY = cy;
    }
    MaterialRecord Record() {
        MaterialRecord m;
        std::memcpy(&m, q::Locked<MaterialRecord>(h_).get(), sizeof m);
        return m;
    }
    MemHandle h_ = nullptr;
};

TEST_F(Conical, LeftRightAndTheCentreColumn) {
    Pixels img(renderMaterial(h_, 41, 31));  // centre (20, 15)
    ASSERT_TRUE(img.block);
    EXPECT_EQ(img.At(5, 15), 0x000000u);   // straight left: start colour
    EXPECT_EQ(img.At(19, 15), 0x000000u);
    EXPECT_EQ(img.At(35, 15), 0xFFFFFFu);  // straight right: end colour
    EXPECT_EQ(img.At(21, 15), 0xFFFFFFu);
    for (int y : {0, 14, 16, 30}) EXPECT_EQ(img.At(20, y), 0x7F7F7Fu) << y;  // half way (t = 128 / 256)
}

TEST_F(Conical, FullTurnsGiveTheSameImage) {
    Pixels zero(renderMaterial(h_, 33, 21));
    for (int rot : {-360, 360}) {
        Set(rot, 0, 0);
        Pixels turned(renderMaterial(h_, 33, 21));
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 33; ++x) ASSERT_EQ(turned.At(x, y), zero.At(x, y)) << rot << " " << x << "," << y;
    }
}

TEST_F(Conical, EveryPixelFollowsTheBlend) {
    struct Case {
        int rot, cx, cy, w, h;
    } cases[] = {{0, 0, 0, 97, 61}, {45, 20, -30, 80, 80}, {-135, -50, 50, 64, 33}, {270, 50, -50, 120, 9},
                 {1, 13, 7, 200, 150}};
    for (auto c : cases) {
        Set(c.rot, c.cx, c.cy);
        {
            q::Locked<MaterialRecord> m(h_);
            m->startColour = 0x3060F0;
            m->endColour = 0xF02010;
        }
        MaterialRecord rec = Record();
        Pixels img(renderMaterial(h_, c.w, c.h));
        ASSERT_TRUE(img.block);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) wrong += img.At(x, y) != ConicalReference(rec, c.w, c.h, x, y);
        EXPECT_EQ(wrong, 0) << c.rot << " " << c.cx << " " << c.cy;
    }
}

TEST_F(Materials, TileRepeatsFromTheTopLeft) {
    MemHandle h = Material(kMaterialTile);
    // A 100 x 3 tile whose pixel says where it came from.
    auto tile = qt::Dib24(100, 3, [](int x, int y) { return uint32_t(x | (y << 8) | 0x400000); });
    {
        q::Locked<MaterialRecord> m(h);
        MemFree(m->tile.image);
        m->tile.image = qt::ToBlock(tile);
    }
    Pixels img(renderMaterial(h, 250, 7));
    ASSERT_TRUE(img.block);
    EXPECT_EQ(img.w, 250);
    EXPECT_EQ(img.h, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 250; ++x)
            ASSERT_EQ(img.At(x, y), uint32_t((x % 100) | ((y % 3) << 8) | 0x400000)) << x << "," << y;
    // The material keeps its own image.
    EXPECT_NE(V(q::Locked<MaterialRecord>(h)->tile.image), nullptr);
    FreeMaterial(h);
}

TEST_F(Materials, TileWithoutImageLoadsFromTheCurrentGroup) {
    auto red = qt::Dib24(2, 2, [](int, int) { return 0x0000FFu; });
    auto blue = qt::Dib24(3, 1, [](int, int) { return 0xFF0000u; });
    WriteFile(Product("quellary.mtx"), qt::TileGroup({{"MTXi", red}, {"MTXi", blue}}));
    MemHandle h = Material(kMaterialTile);
    {
        q::Locked<MaterialRecord> m(h);
        m->tile.image = MemFree(m->tile.image);
        m->tile.index = 1;
    }
    Pixels img(renderMaterial(h, 5, 2));
    ASSERT_TRUE(img.block);
    EXPECT_EQ(img.At(4, 1), 0xFF0000u);
    // The loaded image was only borrowed for the render.
    EXPECT_EQ(V(q::Locked<MaterialRecord>(h)->tile.image), nullptr);
    // Without a group file there is nothing to tile.
    std::filesystem::remove(Product("quellary.mtx"));
    EXPECT_FALSE(renderMaterial(h, 5, 2));
    FreeMaterial(h);
}

TEST_F(Materials, UnknownKindsAndBadBlocksFailCleanly) {
    MemHandle h = Material(7);
    EXPECT_FALSE(renderMaterial(h, 10, 10));
    FreeMaterial(h);
    EXPECT_FALSE(renderMaterial(nullptr, 10, 10));
    MemHandle small = MemAlloc(100);
    EXPECT_FALSE(renderMaterial(small, 10, 10));
    MemFree(small);
}

}  // namespace
