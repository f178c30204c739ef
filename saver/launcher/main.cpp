// saver: what the desktop runs as the screen saver. It finds the almanac through
// ApplicationPath in the user's configuration and starts it with its own arguments;
// in full-screen mode it lasts as long as the saver does. Every failure ends it
// quietly with 0.
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "config/paths.h"
#include "platform/files.h"
#include "platform/system.h"
#include "saver/switches.h"

extern char** environ;

namespace {

volatile sig_atomic_t g_child = 0;

// A launcher told to stop passes it on, so the saver does not stay on the screen.
void Forward(int sig) {
    if (g_child > 0) ::kill(pid_t(g_child), sig);
}

bool IsProgram(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Settings settings;
    std::string applicationPath;
    const std::string config = ConfigurationFilePath();
    if (!config.empty() && ReadConfiguration(settings, config, false)) applicationPath = settings.ApplicationPath;
    const LaunchPlan plan = PlanLaunch(args, applicationPath, q::ExecutableFolder(), IsProgram);
    if (!plan.start) return 0;

    std::vector<char*> child;
    for (const std::string& a : plan.argv) child.push_back(const_cast<char*>(a.c_str()));
    child.push_back(nullptr);
    if (plan.replace) {
        ::execv(child[0], child.data());
        return 0;
    }
    struct sigaction sa {};
    sa.sa_handler = Forward;
    sigemptyset(&sa.sa_mask);
    if (plan.wait)
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, child[0], nullptr, nullptr, child.data(), environ) != 0) return 0;
    g_child = pid;
    if (plan.wait) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return 0;
}
