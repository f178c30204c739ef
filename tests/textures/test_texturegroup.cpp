#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "themes/texturegroup.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

const std::string kHead = "BRONTVALE DRAVIK TEXTURE FILE\r\n";

struct Parsed {
    bool ok;
    std::vector<TextureItem> items;
    int32_t writeable;
};
Parsed Parse(const std::string& text, int32_t writeableBefore = 7) {
    Parsed p{false, {}, writeableBefore};
    p.ok = ParseTextureGroup(Bytes(text), p.items, p.writeable);
    return p;
}

TEST(TextureGroupReader, FirstLineMustMatchExactly) {
    EXPECT_TRUE(Parse(kHead).ok);
    EXPECT_TRUE(Parse("BRONTVALE DRAVIK TEXTURE FILE   \t\n").ok);  // trailing blanks go
    EXPECT_FALSE(Parse("brontvale dravik texture file\n:BEGINITEM\nTextureName=A\n:ENDITEM\n").ok);
    EXPECT_FALSE(Parse(" BRONTVALE DRAVIK TEXTURE FILE\n").ok);
    EXPECT_FALSE(Parse("").ok);
    auto bad = Parse("XBRONTVALE DRAVIK TEXTURE FILE\n:BEGINITEM\n:ENDITEM\n");
    EXPECT_TRUE(bad.items.empty());
    EXPECT_EQ(bad.writeable, 7);
}

// One item, one line of interest: what that line does to the record.
struct LineCase {
    const char* line;
    bool (*check)(const TextureItem&);
};

TEST(TextureGroupReader, KeyAndValueForms) {
    const LineCase cases[] = {
        {"Power1==  0.5", [](const TextureItem& i) { return i.params.Power[0] == 0.5f; }},
        {"power1=0.5", [](const TextureItem& i) { return i.params.Power[0] == 0.5f; }},
        {"POWER1 \t= \t=0.5  ", [](const TextureItem& i) { return i.params.Power[0] == 0.5f; }},
        {"SeedValue3=1234", [](const TextureItem& i) { return i.params.SeedValue[2] == 1234; }},
        {"BackColour=16777215", [](const TextureItem& i) { return i.params.BackColour == 0xFFFFFFu; }},
        {"ForeColour5=4294967295", [](const TextureItem& i) { return i.params.ForeColour[4] == 0xFFFFFFFFu; }},
        {"SeedValue1=-5", [](const TextureItem& i) { return i.params.SeedValue[0] == -5; }},
        {"SeedValue1=4294967291", [](const TextureItem& i) { return i.params.SeedValue[0] == -5; }},
        {"SeedValue1=999999999999999999999", [](const TextureItem& i) { return i.params.SeedValue[0] == -1; }},
        {"SeedValue1=12abc", [](const TextureItem& i) { return i.params.SeedValue[0] == 12; }},
        {"SeedValue1=abc", [](const TextureItem& i) { return i.params.SeedValue[0] == 0; }},
        {"CreaterDepth=1e999", [](const TextureItem& i) { return std::isinf(i.params.CreaterDepth); }},
        {"CreaterDepth=nan", [](const TextureItem& i) { return std::isnan(i.params.CreaterDepth); }},
        {"CreaterDepth=2,5", [](const TextureItem& i) { return i.params.CreaterDepth == 2.0f; }},
        {"MatrixSize=1", [](const TextureItem& i) { return i.params.MatrixSize == 32; }},
        {"MatrixSize=-100", [](const TextureItem& i) { return i.params.MatrixSize == 32; }},
        {"MatrixSize=100000", [](const TextureItem& i) { return i.params.MatrixSize == 1024; }},
        {"MatrixSize=100", [](const TextureItem& i) { return i.params.MatrixSize == 100; }},
        {"TextureName= =My clouds ", [](const TextureItem& i) { return i.name == "My clouds"; }},
        {"texturename=A=B", [](const TextureItem& i) { return i.name == "A=B"; }},
        // Ignored lines leave the defaults.
        {";Power1=0.1", [](const TextureItem& i) { return i.params.Power[0] == 0.75f; }},
        {"Power1 0.1", [](const TextureItem& i) { return i.params.Power[0] == 0.75f; }},
        {"Writeable=0", [](const TextureItem& i) { return i.params == TextureParams{}; }},
        {"Unused40=5", [](const TextureItem& i) { return i.params == TextureParams{}; }},
    };
    for (const auto& c : cases) {
        if (!c.check) continue;
        SCOPED_TRACE(c.line);
        auto p = Parse(kHead + ":BEGINITEM\r\nTextureName=T\r\n" + c.line + "\r\n:ENDITEM\r\n");
        ASSERT_TRUE(p.ok);
        ASSERT_EQ(p.items.size(), 1u);
        EXPECT_TRUE(c.check(p.items[0]));
        EXPECT_EQ(p.writeable, 7);
    }
}

TEST(TextureGroupReader, MissingKeysKeepDefaults) {
    auto p = Parse(kHead + ":beginitem\nTextureName=Only seed\nSeedValue2=42\n:enditem\n");
    ASSERT_EQ(p.items.size(), 1u);
    TextureParams want;
    want.SeedValue[1] = 42;
    EXPECT_EQ(p.items[0].params, want);
}

TEST(TextureGroupReader, WriteableFlag) {
    EXPECT_EQ(Parse(kHead + "Writeable=0\n").writeable, 0);
    EXPECT_EQ(Parse(kHead + "WRITEABLE = 1\n").writeable, 1);
    EXPECT_EQ(Parse(kHead + "Itemcount=3\n").writeable, 7);  // missing: unchanged
}

TEST(TextureGroupReader, ItemsSortedNamedAndEndedAtEndOfFile) {
    auto p = Parse(kHead +
                   ":BEGINITEM\nTextureName=beta\n:ENDITEM\n"
                   ":BEGINITEM\nPower2=0.25\n:ENDITEM\n"
                   ":BEGINITEM\nTextureName=Alpha\n:ENDITEM\n"
                   ":BEGINITEM\nTextureName=gamma\nSeedValue1=77");
    ASSERT_EQ(p.items.size(), 4u);
    EXPECT_EQ(p.items[0].name, "Alpha");
    EXPECT_EQ(p.items[1].name, "beta");
    EXPECT_EQ(p.items[2].name, "gamma");
    EXPECT_EQ(p.items[2].params.SeedValue[0], 77);
    EXPECT_EQ(p.items[3].name, kUnnamedTexture);
    EXPECT_EQ(p.items[3].params.Power[1], 0.25f);
}

TEST(TextureGroupReader, LongLinesAndBinaryBytes) {
    // A line longer than the line buffer arrives in pieces: the key's piece counts.
    std::string longName(9000, 'x');
    auto p = Parse(kHead + ":BEGINITEM\nTextureName=" + longName + "\n:ENDITEM\n");
    ASSERT_EQ(p.items.size(), 1u);
    EXPECT_EQ(p.items[0].name, std::string(kTextureNameMax, 'x'));

    std::string bin = kHead + ":BEGINITEM\nTextureName=Bin";
    bin += std::string("\0\xff\x01=", 4);
    bin += "\nPower1=0.5\n\xff\xfe\x80=\x90\n:ENDITEM\n";
    p = Parse(bin);
    ASSERT_EQ(p.items.size(), 1u);
    EXPECT_EQ(p.items[0].name, "Bin");
    EXPECT_EQ(p.items[0].params.Power[0], 0.5f);
}

TEST(TextureGroupReader, ItemCountIsCapped) {
    std::string text = kHead;
    for (size_t i = 0; i < kTextureGroupMaxItems + 50; ++i) text += ":BEGINITEM\n:ENDITEM\n";
    auto p = Parse(text);
    EXPECT_EQ(p.items.size(), kTextureGroupMaxItems);
}

TEST(TextureGroupWriter, ExactTextOfOneItem) {
    TextureItem item;
    item.name = "Sky";
    item.params.TextureType = 3;
    item.params.SeedValue[0] = -1;
    std::vector<TextureItem> items{item};
    TextureGroupStamp stamp{"Thu Dec 24 00:48:58 2026", "Ann Owner", "Org"};
    std::string text = FormatTextureGroup(items, stamp);
    std::string want =
        "BRONTVALE DRAVIK TEXTURE FILE\r\n"
        ";This is a machine-generated text file. If you edit it by hand, you\r\n"
        ";run the very real and tangible risk of causing all time and space to\r\n"
        ";implode upon itself and bring about the extinction of reality as we\r\n"
        ";know it. Think carefully...\r\n"
        "Version=5.0a\r\nPatch=23\r\nItemcount=1\r\nWriteable=1\r\n"
        "UpdateTimeDate=Thu Dec 24 00:48:58 2026\r\nMachineName=Ann Owner\r\nMachineOrganization=Org\r\n"
        ";Items begin\r\n:BEGINITEM\r\nTextureName=Sky\r\n"
        "Power1=0.750000\r\nPower2=0.750000\r\nPower3=0.750000\r\nPower4=0.750000\r\nPower5=0.750000\r\n"
        "SeedValue1=4294967295\r\nSeedValue2=10001\r\nSeedValue3=10002\r\nSeedValue4=10003\r\nSeedValue5=10004\r\n"
        "Dimension1=2.150000\r\nDimension2=2.150000\r\nDimension3=2.150000\r\nDimension4=2.150000\r\n"
        "Dimension5=2.150000\r\nMatrixSize=64\r\nTextureType=3\r\n"
        "ForeColour1=16777215\r\nForeColour2=16769248\r\nForeColour3=16752800\r\nForeColour4=16744576\r\n"
        "ForeColour5=16736352\r\nBackColour=16711680\r\nCreaterCount=5000\r\nCreaterDepth=1.500000\r\n"
        "ColorRed0=0.000000\r\nColorRed1=0.330000\r\nColorRed2=0.670000\r\nColorRed3=1.000000\r\n"
        "ColorGreen0=0.000000\r\nColorGreen1=0.330000\r\nColorGreen2=0.670000\r\nColorGreen3=1.000000\r\n"
        "ColorBlue0=0.000000\r\nColorBlue1=0.330000\r\nColorBlue2=0.670000\r\nColorBlue3=1.000000\r\n"
        "BubbleCount=64\r\nBubbleSize=4\r\nBubblePower=0.250000\r\nBubbleShape=0\r\nPerturbationPower=1.000000\r\n"
        ":ENDITEM\r\n;Items end -- beyond this point be dragons.\r\n";
    EXPECT_EQ(text, want);
}

TEST(TextureGroupWriter, RoundTripAndEmptyGroup) {
    std::vector<TextureItem> items;
    for (int k = 0; k < 3; ++k) {
        TextureItem it;
        it.name = std::string("Item ") + char('A' + k);
        it.params.TextureType = k + 2;
        it.params.Power[k] = 0.125f * k;
        it.params.SeedValue[k] = 31000 + k;
        it.params.ForeColour[k] = 0x123456u * (k + 1);
        it.params.BubbleShape = k;
        it.params.ColorGreen[k] = 0.5f;
        it.params.MatrixSize = 256 << k >> 1;
        items.push_back(it);
    }
    TextureGroupStamp stamp{"Mon Jan  1 00:00:00 2001", "", ""};
    std::vector<TextureItem> back;
    int32_t w = 0;
    std::string text = FormatTextureGroup(items, stamp);
    ASSERT_TRUE(ParseTextureGroup(Bytes(text), back, w));
    EXPECT_EQ(w, 1);
    ASSERT_EQ(back.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(back[i].name, items[i].name);
        EXPECT_EQ(back[i].params, items[i].params);
    }

    // No items still makes a readable file.
    w = 5;
    text = FormatTextureGroup({}, stamp);
    EXPECT_NE(text.find("Itemcount=0\r\n"), std::string::npos);
    EXPECT_TRUE(ParseTextureGroup(Bytes(text), back, w));
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(w, 1);
}

TEST(TextureGroupWriter, BackupKeepsThePreviousFile) {
    auto dir = std::filesystem::temp_directory_path() / ("texgroup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "mine.FFT").string();
    TextureItem it;
    it.name = "first";
    ASSERT_TRUE(WriteTextureGroupFile(path, {it}, true));
    EXPECT_FALSE(q::FileExists(path + ".bak"));  // nothing to back up yet
    it.name = "second";
    ASSERT_TRUE(WriteTextureGroupFile(path, {it}, true));
    std::vector<TextureItem> got;
    int32_t w = 0;
    ASSERT_TRUE(ReadTextureGroupFile(path + ".bak", got, w));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "first");
    ASSERT_TRUE(ReadTextureGroupFile(path, got, w));
    EXPECT_EQ(got[0].name, "second");
    it.name = "third";
    ASSERT_TRUE(WriteTextureGroupFile(path, {it}, false));
    ASSERT_TRUE(ReadTextureGroupFile(path + ".bak", got, w));
    EXPECT_EQ(got[0].name, "first");  // no backup asked for: the old one stays
    EXPECT_FALSE(ReadTextureGroupFile((dir / "missing.fft").string(), got, w));
    std::filesystem::remove_all(dir);
}

TEST(TextureGroupWriter, CtimeForm) {
    EXPECT_EQ(CtimeText(2026, 12, 4, 5, 7, 8, 9), "Fri Dec  4 07:08:09 2026");
}

}  // namespace

#include "config/settings.h"

namespace {

TEST(CurrentTextureGroup, LivesInTheProductFolderUnderItsConfiguredName) {
    auto dir = std::filesystem::temp_directory_path() / ("texhome-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Brontvale" / "Quellary 3");
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    Settings keep = Config();
    Config().DefaultTextureFileName = "Mine.FFT";
    Config().CreateBackups = 1;

    EXPECT_EQ(CurrentTextureGroupPath(), (dir / "Brontvale" / "Quellary 3" / "Mine.FFT").string());
    TextureItem it;
    it.name = "one";
    ASSERT_TRUE(WriteCurrentTextureGroup({it}));
    ASSERT_TRUE(WriteCurrentTextureGroup({it, it}));
    std::vector<TextureItem> got;
    int32_t w = 0;
    ASSERT_TRUE(ReadCurrentTextureGroup(got, w));
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(w, 1);
    EXPECT_TRUE(q::FileExists(CurrentTextureGroupPath() + ".bak"));

    Config().DefaultTextureFileName = "../escape.fft";  // must stay a plain name
    EXPECT_FALSE(WriteCurrentTextureGroup({it}));
    EXPECT_FALSE(ReadCurrentTextureGroup(got, w));

    Config() = keep;
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(dir);
}

}  // namespace
