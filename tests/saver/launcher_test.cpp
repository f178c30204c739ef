// The launcher with a stand-in program that writes down how it was started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LauncherFixture : ::testing::Test {
    fs::path root, data, folder, record;
    void SetUp() override {
        root = fs::temp_directory_path() / ("launcher-" + std::to_string(::getpid()));
        data = root / "data";
        folder = root / "prog";
        record = root / "record";
        fs::create_directories(data / "Brontvale");
        fs::create_directories(folder);
        // Writes its own path and arguments, lingers, then says it has ended.
        std::ofstream(folder / "quellary3") << "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > '" << record.string()
                                            << "'\nsleep 1\necho ended >> '" << record.string() << "'\n";
        fs::permissions(folder / "quellary3", fs::perms::owner_all);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    void TearDown() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fs::remove_all(root);
    }
    void configure(const std::string& applicationPath) {
        std::ofstream(data / "Brontvale" / "QUELLARY3.INI")
            << ";Quellary 3 configuration file\r\n[Quellary]\r\nApplicationPath = " << applicationPath << "\r\n";
    }
    int launch(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(QUELLARY_PROGRAM_DIR) + "/saver");
        return q::RunAndWait(args);
    }
    // The record once the stand-in has ended (it may still be running).
    std::string finished() {
        for (int i = 0; i < 100 && Slurp(record).find("ended") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Slurp(record);
    }
};

}  // namespace

TEST_F(LauncherFixture, FullScreenWaitsForTheProgram) {
    configure(folder.string() + "/");
    ASSERT_EQ(launch({"/s"}), 0);
    // Back only once the program has ended; the folder's own separator is not doubled.
    EXPECT_EQ(Slurp(record), (folder / "quellary3").string() + "|/s|ended\n");
}

TEST_F(LauncherFixture, PreviewReturnsAtOnceWithTheArgumentsUnchanged) {
    configure(folder.string());
    ASSERT_EQ(launch({"/p", "1234"}), 0);
    EXPECT_EQ(Slurp(record).find("ended"), std::string::npos);
    EXPECT_EQ(finished(), (folder / "quellary3").string() + "|/p|1234|ended\n");
}

TEST_F(LauncherFixture, StartsNothingWithoutASwitchOrAProgram) {
    configure(folder.string());
    EXPECT_EQ(launch({"/x"}), 0);
    EXPECT_EQ(launch({}), 0);
    configure((root / "nowhere").string());
    EXPECT_EQ(launch({"/s"}), 0);
    configure("");
    EXPECT_EQ(launch({"/s"}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record));
}
