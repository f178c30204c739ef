// Calendar passwords in a real Secret Service (gnome-keyring on a private session
// bus), found again by the next run; without one they live in memory only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calendars/secrets.h"
#include "tests/support/scratch.h"

namespace {

using namespace q::cal;

const char* Step() {
    const char* s = std::getenv("QUELLARY_SECRET_STEP");
    return s ? s : "";
}

// Run inside the private session by the test below.
TEST(SecretServiceStep, Store) {
    if (std::string(Step()) != "store") GTEST_SKIP() << "a step of SecretService.KeptAndFoundByTheNextRun";
    ASSERT_TRUE(SecretServiceAvailable());
    EXPECT_EQ(KeepPassword("https://calendar.example.org/anna/", "anna", "Keyring-pw-42", "Quellary calendar Work"),
              SecretStore::Service);
}

TEST(SecretServiceStep, Lookup) {
    if (std::string(Step()) != "lookup") GTEST_SKIP() << "a step of SecretService.KeptAndFoundByTheNextRun";
    auto p = FindPassword("https://calendar.example.org/anna/", "anna");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, "Keyring-pw-42");
    EXPECT_FALSE(FindPassword("https://calendar.example.org/anna/", "ben"));
    ForgetPassword("https://calendar.example.org/anna/", "anna");
}

TEST(SecretServiceStep, Forgotten) {
    if (std::string(Step()) != "forgotten") GTEST_SKIP() << "a step of SecretService.KeptAndFoundByTheNextRun";
    EXPECT_FALSE(FindPassword("https://calendar.example.org/anna/", "anna"));
}

TEST(SecretService, KeptAndFoundByTheNextRun) {
    if (*Step()) GTEST_SKIP();
    if (::access("/usr/bin/dbus-run-session", X_OK) != 0 || ::access("/usr/bin/gnome-keyring-daemon", X_OK) != 0)
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    scratch::TempDir dir("keyring");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    auto run = [&](const char* step) {
        return "QUELLARY_SECRET_STEP=" + std::string(step) + " '" + self + "' --gtest_filter=SecretServiceStep.* ";
    };
    const std::string line = "cd '" + dir.str() + "' && HOME='" + dir.str() + "' XDG_DATA_HOME='" + dir.str("data") +
                             "' timeout 60 dbus-run-session -- sh -c \"printf unlock | gnome-keyring-daemon --unlock "
                             "--components=secrets >/dev/null 2>&1 && " + run("store") + " && " + run("lookup") + " && " +
                             run("forgotten") + "\" 2>&1";
    auto r = scratch::RunCommand(line);
    if (r.out.find("SecretServiceAvailable()") != std::string::npos && r.code != 0)
        GTEST_SKIP() << "gnome-keyring does not start here:\n" << r.out;
    EXPECT_EQ(r.code, 0) << r.out;
    size_t passed = 0;
    for (size_t p = r.out.find("[       OK ]"); p != std::string::npos; p = r.out.find("[       OK ]", p + 1)) ++passed;
    EXPECT_EQ(passed, 3u) << r.out;
    // The keyring file holds the secret encrypted, never as it was typed.
    for (auto& f : std::filesystem::recursive_directory_iterator(dir.path))
        if (f.is_regular_file()) {
            EXPECT_EQ(scratch::Slurp(f.path()).find("Keyring-pw-42"), std::string::npos) << f.path();
        }
}

TEST(SecretService, WithoutOneThePasswordStaysInMemoryOnly) {
    if (*Step()) GTEST_SKIP();
    scratch::EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", std::string());  // empty: no bus
    EXPECT_FALSE(SecretServiceAvailable());
    EXPECT_EQ(KeepPassword("https://h/", "u", "mem-pw", "x"), SecretStore::MemoryOnly);
    EXPECT_EQ(FindPassword("https://h/", "u").value_or(""), "mem-pw");
    ForgetPassword("https://h/", "u");
    EXPECT_FALSE(FindPassword("https://h/", "u"));
}

}  // namespace
