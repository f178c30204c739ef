// SIGTERM, SIGINT and the end of the desktop session ask the main window to close,
// so the configuration is written as at any other exit.
#pragma once

class QWidget;

// Installs the signal handlers. Call first thing in main(): a signal that comes
// before the main window exists is kept and delivered once the event loop runs.
// Whatever the program is doing, it has ended one second after the first request.
void InstallCloseSignalHandlers();

// Routes the kept and future requests to `window` (its close()), once the
// application object exists.
void RouteCloseRequests(QWidget* window);

// The signal that asked the program to close (SIGTERM, SIGINT, SIGHUP), or 0.
int CloseRequestSignal();
// Ends the process by that signal's default action, as a screen-saver host expects
// of a hack it stopped: called after the orderly close.
[[noreturn]] void EndBySignal(int sig);
