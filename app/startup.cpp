#include "app/startup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/closerequests.h"
#include "app/commands.h"
#include "config/config.h"
#include "config/firststart.h"
#include "config/paths.h"
#include "config/placement.h"
#include "config/settings.h"
#include "config/startstate.h"
#include "config/strings.h"
#include "app/driverbox.h"
#include "app/elements/desktop.h"
#include "app/elements/resources.h"
#include "app/elements/startupscreen.h"
#include "drawwrap/drvkwrpr.h"
#include "app/mainwindow.h"
#include "app/savermodes.h"
#include "dialogs/messages.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/system.h"

const char* UsageText() {
    return "usage: quellary3 [--snapshot FILE [--at \"YYYY-MM-DD HH:MM:SS\"] [--command N]]\n"
           "                 [--screenshot FILE]\n"
           "                 [/S | /P ID | /C[:ID] | /A]\n"
           "\n"
           "Quellary 3, a desktop almanac.\n"
           "\n"
           "  --snapshot FILE    start as usual, wait until every element has painted,\n"
           "                     save the main window to FILE (by its extension) and exit\n"
           "                     as at a normal exit\n"
           "  --at MOMENT        with --snapshot: show \"YYYY-MM-DD HH:MM:SS\" instead of now\n"
           "  --command N        with --snapshot: run menu command N once the window is up\n"
           "                     and save the dialog it opens instead, closed as Cancel\n"
           "  --screenshot FILE  show the main window, save it to FILE (PNG) and exit,\n"
           "                     saving the configuration as at a normal exit\n"
           "  --help             this text\n"
           "  /S                 run as a full-screen screen saver\n"
           "  /P ID              screen-saver preview inside window ID\n"
           "  /C ID              screen-saver settings owned by window ID\n"
           "  /A                 change the screen-saver password\n"
           "\n"
           "Settings: $XDG_DATA_HOME/Brontvale/QUELLARY3.INI (default ~/.local/share).\n"
           "Hold Shift while starting to reset them. SIGTERM or SIGINT close the program\n"
           "as a normal exit does.\n";
}

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
    StartOptions o;
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--screenshot") {
            if (i + 1 >= args.size() || args[i + 1].empty()) o.error = "--screenshot needs a file name";
            else o.screenshot = args[++i];
        } else if (a == "--snapshot" || a == "--at") {
            std::string& target = a == "--at" ? o.at : o.snapshot;
            if (i + 1 >= args.size() || args[i + 1].empty()) o.error = a + " needs a value";
            else target = args[++i];
        } else if (a.rfind("--snapshot=", 0) == 0) {
            o.snapshot = a.substr(11);
            if (o.snapshot.empty()) o.error = "--snapshot needs a file name";
        } else if (a == "--command" || a.rfind("--command=", 0) == 0) {
            std::string value;
            if (a == "--command") {
                if (i + 1 < args.size()) value = args[++i];
            } else {
                value = a.substr(10);
            }
            // Command numbers are small positive integers; anything else is refused.
            if (auto n = q::ParseWholeNumber(value, 1, 65535)) o.command = static_cast<int>(*n);
            else o.error = "--command needs a number from 1 to 65535";
        } else if (a.rfind("--at=", 0) == 0) {
            o.at = a.substr(5);
        } else if (a.rfind("--screenshot=", 0) == 0) {
            o.screenshot = a.substr(13);
            if (o.screenshot.empty()) o.error = "--screenshot needs a file name";
        } else {
            if (!line.empty()) line += ' ';
            line += a;
        }
    }
    o.commandLine = line;
    std::time_t t;
    if (o.error.empty() && !o.at.empty() && !ParseMoment(o.at, t)) o.error = "--at needs \"YYYY-MM-DD HH:MM:SS\"";
    if (o.error.empty() && !o.at.empty() && o.snapshot.empty()) o.error = "--at goes with --snapshot";
    if (o.error.empty() && o.command != 0 && o.snapshot.empty()) o.error = "--command goes with --snapshot";
    return o;
}

bool ParseMoment(const std::string& text, std::time_t& out) {
    std::tm tm{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail);
    if (n != 6 && n != 3) return false;
    if (n == 3 && text.size() != 10) return false;
    if (y < 1601 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59 || h < 0 ||
        mi < 0 || sec < 0)
        return false;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;
    std::tm check = tm;
    out = std::mktime(&tm);
    // 31 February and friends roll over: refuse them.
    return out != std::time_t(-1) && tm.tm_mday == check.tm_mday && tm.tm_mon == check.tm_mon;
}

namespace {

// Bits per pixel of the screen; anything above 8 counts as 24.
int MeasureScreenDepth(QScreen* screen) {
    int depth = screen ? screen->depth() : 24;
    return depth > 8 ? 24 : depth;
}

}  // namespace

int RunQuellary(int argc, char** argv) {
    InstallCloseSignalHandlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    StartOptions options = ParseStartOptions(args);
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "quellary3: %s\n%s", options.error.c_str(), UsageText());
        return 2;
    }

    QApplication app(argc, argv);
    // The toolkit has taken out its own options ("-platform", "-display" and their
    // values), so a value such as a path with "/s" in it is not read as a switch.
    options.commandLine = ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc)).commandLine;
    QApplication::setApplicationName(QString::fromLatin1("Quellary 3"));
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's end quits
    q::SetKeyModifierSource([] {
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        return q::KeyModifiers {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)};
    });

    QScreen* screen = QGuiApplication::primaryScreen();
    ScreenDepth = MeasureScreenDepth(screen);
    IsNtPlatform = true;
    if (ScreenDepth <= 8) {
        Config().ApplicationPath = q::ExecutableFolder();
        ShowScreenDepthWarning();
        return 0;
    }
    // The dialog fonts and brushes are Qt's own. The drawing library's start-up request:
    // a zeroed block whose command field (offset 24) is 1.
    {
        alignas(8) unsigned char request[1000] = {};
        request[24] = 1;
        DRVKWRPR_proc(request);
    }
    const bool unattended = !options.snapshot.empty() || !options.screenshot.empty();
    MainWindow::setInteractive(!unattended);
    if (unattended) {
        // Nobody is there to answer a message box: it goes to stderr, answered No.
        SetMessageHook([](const char*, const std::string& text) {
            std::fprintf(stderr, "quellary3: %s\n", text.c_str());
            return kAnswerNo;
        });
    }
    if (!options.at.empty()) {
        std::time_t moment = 0;
        ParseMoment(options.at, moment);
        q::SetClockSource([moment] { return moment; });
    }

    // A new user gets the per-user folders, filled from the installed defaults.
    SeedUserFolders(q::JoinPath(q::ExecutableFolder(), "defaults"));
    RemoveLeftoverTemporaryFiles();

    bool shift = q::CurrentKeyModifiers().shift;
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), shift);
    if (!early.IgnoreScreenDimensions && screen) {
        QRect g = screen->geometry();
        ClampToScreen(early, g.width(), g.height());
    }
    ApplyEarlySettings(early, Config());

    SaverRequest saver = ParseSaverSwitch(options.commandLine);
    if (!saver.error.empty()) {
        std::fprintf(stderr, "quellary3: %s\n", saver.error.c_str());
        return 2;
    }
    if (saver.mode != SaverSwitch::None) return RunSaverMode(saver);

    RegisterCommandHandlers();
    MainWindow window(early);
    RouteCloseRequests(&window);
    Config().ApplicationPath = q::ExecutableFolder();
    if (Config().OpenPath.empty()) Config().OpenPath = DocumentsPath();
    window.finishCreation();
    if (window.shutDown()) return 0;

    window.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window.raise();
        window.activateWindow();
    }
    window.setWindowTitle(QString::fromLatin1(LoadText(kTextProductTitle).c_str()));
    window.setWindowIcon(q::elements::ProgramIcon());
    q::elements::Desktop* desktop = window.desktop();
    desktop->addTrayIcon();
    desktop->createElements();
    if (Config().ShowStartupWindow && !unattended) q::elements::StartupScreen::Show(&window);

    int exitCode = 0;
    if (!options.snapshot.empty() && options.command != 0) {
        QTimer::singleShot(0, &window, [&window, desktop, &exitCode, &options] {
            exitCode = SnapshotCommandDialog(&window, desktop, options.command, options.snapshot);
            window.close();
        });
    } else if (!options.snapshot.empty()) {
        // Queued behind the first paints; the grab itself runs every element's paint.
        QTimer::singleShot(0, &window, [&window, desktop, &exitCode, &options] {
            // For scripts/startup-time: the wall clock when every element had painted
            // (before the snapshot is encoded, which is no part of starting).
            const bool saved = desktop->saveSnapshot(options.snapshot, [] {
                if (!std::getenv("QUELLARY_TIMING")) return;
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::fprintf(stderr, "quellary3: painted at %lld us\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
            });
            if (!saved) {
                std::fprintf(stderr, "quellary3: cannot save the snapshot to %s\n", options.snapshot.c_str());
                exitCode = 1;
            }
            window.close();
        });
    } else if (!options.screenshot.empty()) {
        QString file = QString::fromLocal8Bit(options.screenshot.c_str());
        QTimer::singleShot(300, &window, [&window, &exitCode, file] {
            if (!window.grab().save(file, "PNG")) {
                std::fprintf(stderr, "quellary3: cannot save the screenshot to %s\n", file.toLocal8Bit().constData());
                exitCode = 1;
            }
            window.close();
        });
    }

    // A close request during start-up (inside one of its boxes) has ended the program.
    if (!window.shutDown()) app.exec();
    if (!window.shutDown()) {
        // The loop ended some other way (the session manager quit us): save anyway.
        window.close();
    }
    desktop->removeTrayIcon();
    return exitCode;
}
