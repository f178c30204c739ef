// A real CalDAV server for the tests: Debian's radicale on 127.0.0.1 at a free
// port, with a scratch storage folder and a plain htpasswd user file.
#pragma once
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch.h"

extern char** environ;

namespace caltest {

inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

inline bool Accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

class Radicale {
public:
    Radicale(const std::filesystem::path& folder, const std::string& user, const std::string& password)
        : folder_(folder) {
        scratch::Spit(folder / "users", user + ":" + password + "\n");
        std::filesystem::create_directories(folder / "storage");
    }
    ~Radicale() { stop(); }

    // Starts the server; false when radicale is not installed or does not come up.
    bool start() {
        if (!std::filesystem::exists("/usr/bin/radicale")) return false;
        port_ = FreePort();
        scratch::Spit(folder_ / "config",
                      "[server]\nhosts = 127.0.0.1:" + std::to_string(port_) +
                          "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " + (folder_ / "users").string() +
                          "\nhtpasswd_encryption = plain\ndelay = 0\n[rights]\ntype = owner_only\n[storage]\nfilesystem_folder = " +
                          (folder_ / "storage").string() + "\n[logging]\nlevel = info\nmask_passwords = True\n");
        const std::string config = (folder_ / "config").string();
        const std::string log = (folder_ / "log").string();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const char* argv[] = {"/usr/bin/python3", "-m", "radicale", "--config", config.c_str(), nullptr};
        const int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            pid_ = 0;
            return false;
        }
        for (int i = 0; i < 200; ++i) {
            if (Accepts(port_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        stop();
        return false;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string log() const { return scratch::Slurp(folder_ / "log"); }
    std::filesystem::path storage() const { return folder_ / "storage"; }

private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = 0;
};

}  // namespace caltest
