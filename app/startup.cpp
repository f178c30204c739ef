#include "app/startup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/closerequests.h"
#include "app/core/config.h"
#include "app/core/firststart.h"
#include "app/core/paths.h"
#include "app/core/placement.h"
#include "app/core/settings.h"
#include "app/core/startstate.h"
#include "app/core/strings.h"
#include "app/driverbox.h"
#include "app/mainwindow.h"
#include "app/savermodes.h"
#include "platform/files.h"
#include "platform/system.h"

const char* UsageText() {
    return "usage: quellary3 [--screenshot FILE] [/S | /P ID | /C[:ID] | /A]\n"
           "\n"
           "Quellary 3, a desktop almanac.\n"
           "\n"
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
        } else if (a.rfind("--screenshot=", 0) == 0) {
            o.screenshot = a.substr(13);
            if (o.screenshot.empty()) o.error = "--screenshot needs a file name";
        } else {
            if (!line.empty()) line += ' ';
            line += a;
        }
    }
    o.commandLine = line;
    return o;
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
    // Later: the dialog fonts and brushes, and the drawing library's start-up request.

    // A new user gets the per-user folders, filled from the installed defaults.
    SeedUserFolders(q::JoinPath(q::ExecutableFolder(), "defaults"));

    bool shift = q::CurrentKeyModifiers().shift;
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), shift);
    if (!early.IgnoreScreenDimensions && screen) {
        QRect g = screen->geometry();
        ClampToScreen(early, g.width(), g.height());
    }
    ApplyEarlySettings(early, Config());

    SaverRequest saver = ParseSaverSwitch(options.commandLine);
    if (saver.mode != SaverSwitch::None) return RunSaverMode(saver);

    MainWindow window(early);
    RouteCloseRequests(&window);

    Config().ApplicationPath = q::ExecutableFolder();
    if (Config().OpenPath.empty()) Config().OpenPath = DocumentsPath();

    window.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window.raise();
        window.activateWindow();
    }
    window.setWindowTitle(QString::fromLatin1(LoadText(kTextProductTitle).c_str()));
    // Later, in this order: the tray icon when AddToSystemTray, the five display
    // elements, the startup screen when ShowStartupWindow.

    int exitCode = 0;
    if (!options.screenshot.empty()) {
        QString file = QString::fromLocal8Bit(options.screenshot.c_str());
        QTimer::singleShot(300, &window, [&window, &exitCode, file] {
            if (!window.grab().save(file, "PNG")) {
                std::fprintf(stderr, "quellary3: cannot save the screenshot to %s\n", file.toLocal8Bit().constData());
                exitCode = 1;
            }
            window.close();
        });
    }

    app.exec();
    if (!window.shutDown()) {
        // The loop ended some other way (the session manager quit us): save anyway.
        window.close();
    }
    // Later: remove the tray icon.
    return exitCode;
}
