#include "app/closerequests.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_request = 0;  // the first close signal, 0 before one came

// A close request must end the program within a second whatever it is doing
// (inside a box, blocked in a read): the orderly close gets that long, then the
// request's own signal ends the process.
// Ends the process by `sig`'s default action (only async-signal-safe calls).
[[noreturn]] void RaiseDefault(int sig) {
    ::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

void OnDeadline(int) { RaiseDefault(g_request ? int(g_request) : SIGTERM); }

void OnSignal(int sig) {
    int saved = errno;
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &c, 1);
    if (!g_request) {
        g_request = sig;
        ::alarm(1);
    }
    errno = saved;
}

}  // namespace

void InstallCloseSignalHandlers() {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    struct sigaction deadline {};
    deadline.sa_handler = OnDeadline;
    sigemptyset(&deadline.sa_mask);
    ::sigaction(SIGALRM, &deadline, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    // SIGINT and SIGHUP (the terminal went away) too, unless whoever started us
    // chose to ignore them (nohup, background jobs).
    for (int sig : {SIGINT, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(sig, &sa, nullptr);
    }
}

void RouteCloseRequests(QWidget* window) {
    QPointer<QWidget> target(window);
    auto request = [target] {
        if (target) QMetaObject::invokeMethod(target, "close", Qt::QueuedConnection);
    };
    if (g_pipe[0] >= 0) {
        auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, window);
        QObject::connect(notifier, &QSocketNotifier::activated, window, [request] {
            char buf[64];
            while (::read(g_pipe[0], buf, sizeof buf) > 0) {
            }
            request();
        });
    }
#ifndef QT_NO_SESSIONMANAGER
    // The session is ending: agree, and close as if the user had asked.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, window, [request](QSessionManager&) { request(); },
                     Qt::DirectConnection);
#endif
}

int CloseRequestSignal() { return int(g_request); }

void EndBySignal(int sig) {
    ::alarm(0);
    std::fflush(stdout);
    std::fflush(stderr);
    RaiseDefault(sig);
}
