// A high-DPI screen: the window is drawn at device pixels, its text laid out
// there rather than enlarged, while sizes and places stay in logical pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// Of the image's aligned 2 x 2 blocks, the share whose four pixels differ:
// none where a half-size picture was merely enlarged.
double DetailedBlocks(const QImage& img) {
    long detailed = 0, all = 0;
    for (int y = 0; y + 1 < img.height(); y += 2)
        for (int x = 0; x + 1 < img.width(); x += 2, ++all) {
            const QRgb p = img.pixel(x, y);
            detailed += p != img.pixel(x + 1, y) || p != img.pixel(x, y + 1) || p != img.pixel(x + 1, y + 1);
        }
    return all ? double(detailed) / all : 0;
}

}  // namespace

TEST(HighDpi, TextIsDrawnAtDevicePixelsAndSizesStayLogical) {
    char tmpl[] = "/tmp/quellary-hidpi-XXXXXX";
    const fs::path home = ::mkdtemp(tmpl);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    const std::string out = (home / "shot.png").string();
    int rc = q::RunAndWait({QUELLARY_PROGRAM_DIR "/quellary3", "--snapshot", out, "--at", "2026-12-24 10:00:00"});
    unsetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(rc, 0);
    QImage shot(QString::fromStdString(out));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(1520, 1140));
    // Enlarged text would leave about 1 % of the blocks detailed (the frame's
    // edges); text laid out at device pixels gives several times that.
    EXPECT_GT(DetailedBlocks(shot), 0.025);

    std::ifstream ini(home / "Brontvale/QUELLARY3.INI");
    std::stringstream settings;
    settings << ini.rdbuf();
    EXPECT_NE(settings.str().find("MainWide = 760"), std::string::npos);
    EXPECT_NE(settings.str().find("MainDeep = 570"), std::string::npos);
    fs::remove_all(home);
}
