#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/memblock.h"
#include "themes/texture_generate.h"
#include "tools/texturegen/default_textures.h"

namespace {

TEST(DefaultTextureGroup, ReadsBackLockedWithEveryItem) {
    auto items = texturegen::DefaultTextures();
    std::string text = FormatTextureGroup(items, {"Thu Dec 24 00:00:00 2026", "Brontvale", "Brontvale"}, 0);
    std::vector<TextureItem> back;
    int32_t writeable = 1;
    ASSERT_TRUE(ParseTextureGroup({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, back, writeable));
    EXPECT_EQ(writeable, 0);
    ASSERT_GE(back.size(), 12u);
    std::set<std::string> names;
    std::set<int> types;
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].params, items[i].params) << items[i].name;
        names.insert(back[i].name);
        types.insert(back[i].params.TextureType);
        TextureParams p = back[i].params;
        p.SetOutputSize(40, 30);
        DibHandle d = GenerateTexture(p);
        EXPECT_NE(d, nullptr) << back[i].name;
        MemFree(d);
    }
    EXPECT_EQ(names.size(), back.size());  // no two alike
    EXPECT_EQ(types.size(), 6u);           // every generator shown
}

TEST(DefaultTextureGroup, GalleryThemesShowItemsOfTheGroup) {
    auto items = texturegen::DefaultTextures();
    for (const auto& t : texturegen::TextureThemes()) {
        bool found = std::any_of(items.begin(), items.end(), [&](const TextureItem& i) { return i.name == t.texture; });
        EXPECT_TRUE(found) << t.texture;
    }
}

TEST(TextureTypeFields, WhatEachTypeReads) {
    struct Case {
        int type;
        const char* key;
        bool used;
    } const cases[] = {
        {0, "BackColour", true},   {0, "ForeColour1", true},  {0, "foreColour2", false}, {1, "Power2", true},
        {1, "Power3", false},      {3, "Dimension4", true},   {3, "SeedValue5", false},  {0, "MatrixSize", true},
        {4, "CreaterDepth", true}, {4, "MatrixSize", false},  {4, "ForeColour2", false}, {5, "ColorBlue3", true},
        {5, "ColorRed4", false},   {5, "BackColour", false},  {5, "MatrixSize", true},   {5, "BubbleShape", true},
        {2, "CreaterCount", false}, {6, "BackColour", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TextureTypeUsesField(c.type, c.key), c.used) << c.type << " " << c.key;
}

}  // namespace
