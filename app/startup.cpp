#include "app/startup.h"

#include "sky/almanac.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QTimer>
#include <QLocale>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/closerequests.h"
#include "app/dayinfo/dayinfo.h"
#include "app/commands.h"
#include "config/config.h"
#include "config/firststart.h"
#include "config/paths.h"
#include "config/placement.h"
#include "config/settings.h"
#include "config/startstate.h"
#include "config/strings.h"
#include "config/translate.h"
#include "app/driverbox.h"
#include "app/elements/desktop.h"
#include "app/elements/elements.h"
#include "app/elements/fontsetup.h"
#include "calendars/qt/calendarsbox.h"
#include "app/elements/resources.h"
#include "app/elements/startupscreen.h"
#include "drawwrap/drvkwrpr.h"
#include "app/mainwindow.h"
#include "app/music.h"
#include "sound/qt/musicendpoint.h"
#include "app/savermodes.h"
#include "app/sessionbus.h"
#include "themes/theme.h"
#include "dialogs/conventions.h"
#include "app/testseams.h"
#include "app/visibility.h"
#include "dialogs/language.h"
#include "dialogs/messages.h"
#include "notify/calendars/calendarreminders.h"
#include "dialogs/qtext.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "sound/music.h"

const char* ChoosePlatform(const char* qpaPlatform, const char* waylandDisplay, bool platformArgument) {
    if ((qpaPlatform && *qpaPlatform) || platformArgument || !waylandDisplay || !*waylandDisplay) return nullptr;
    return "xcb;wayland";  // Wayland itself when there is no XWayland
}

namespace {

// GNOME's accessibility switch, or a high-contrast GTK theme chosen for the session.
// Asked only on a user's first start.
bool DesktopAsksForHighContrast() {
    if (const char* theme = std::getenv("GTK_THEME")) {
        QString t = QString::fromUtf8(theme).toLower().remove('-').remove(' ');
        if (t.contains("highcontrast")) return true;
    }
    QProcess gsettings;
    gsettings.start("gsettings", {"get", "org.gnome.desktop.a11y.interface", "high-contrast"});
    if (!gsettings.waitForFinished(1000)) {
        gsettings.kill();
        gsettings.waitForFinished(200);
        return false;
    }
    return gsettings.exitCode() == 0 && gsettings.readAllStandardOutput().trimmed() == "true";
}

// Bits per pixel of the screen; anything above 8 counts as 24.
int MeasureScreenDepth(QScreen* screen) {
    int depth = screen ? screen->depth() : 24;
    return depth > 8 ? 24 : depth;
}

// "Freitag, 25. Dezember 2026" by LC_TIME; English keeps the program's own form.
std::string LocaleDateLine(const q::DayInfoTime& t, bool withDayName) {
    static const QLocale locale = TimeLocale();
    return q::Cp(LocaleDateText(locale, t.year, t.month, t.day, withDayName));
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
    if (options.version && options.error.empty()) {
        std::fputs(VersionText(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "quellary3: %s\n%s", options.error.c_str(), UsageText());
        return 2;
    }

    q::elements::StartFontSetup();
    struct FontSetupEnd {
        ~FontSetupEnd() { q::elements::FinishFontSetup(); }
    } fontSetupEnd;
    PrepareSaverPlatform(options.commandLine);
    bool platformArgument = false;
    for (int i = 1; i < argc; ++i) platformArgument = platformArgument || !std::strcmp(argv[i], "-platform");
    if (const char* p = ChoosePlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), platformArgument))
        setenv("QT_QPA_PLATFORM", p, 1);
    QApplication app(argc, argv);
    const EarlySessionBus sessionBus;
    // The toolkit has taken out its own options ("-platform", "-display" and their
    // values), so a value such as a path with "/s" in it is not read as a switch.
    options.commandLine = ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc)).commandLine;
    QApplication::setApplicationName(QString::fromLatin1("Quellary 3"));
    // Wayland docks tie the window to the menu entry by its name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1("com.brontvale.Quellary3"));
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's end quits
    const QString language = InstallTranslations(ProgramTranslationsFolder());
    q::SetDateLineHook(&LocaleDateLine);
    q::SetLongDateHook([](int year, int month, int day, bool withDayName) {
        static const QLocale locale = TimeLocale();
        return q::Cp(LocaleDateText(locale, year, month, day, withDayName));
    });
    ApplyLocaleDefaults(Config());
    InstallDialogConventions(&app);
    auto liveKeys = [] {
        Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        return q::KeyModifiers {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)};
    };
    // Until the window is made, the keys held at the start are read once: each look
    // asks the X server and waits for its answer.
    q::SetKeyModifierSource([liveKeys, held = std::optional<q::KeyModifiers>()]() mutable {
        if (!held) held = liveKeys();
        return *held;
    });

    if (!InstallTestSeams()) return 2;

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

    // A new user gets the per-user folders, filled from the installed defaults; on a
    // desktop set to high contrast, the High Contrast theme is the one they start on.
    const bool newUser = !q::FolderExists(ProductFolderPath());
    SeedUserFolders(q::JoinPath(q::ExecutableFolder(), "defaults"));
    if (newUser && DesktopAsksForHighContrast() && !q::FileExists(ThemesPath(kCurrentThemeFile)))
        q::CopyFileAtomic(ThemesPath("High Contrast.theme"), ThemesPath(kCurrentThemeFile));
    // A new user reads the almanac of their language, where there is one.
    if (newUser && !language.isEmpty() && !q::FileExists(ConfigurationFilePath())) {
        const std::string year = "Quellary3_" + language.toStdString() + ".year";
        if (q::FileExists(q::JoinPath(q::ExecutableFolder(), year))) Config().YearPath = year;
    }
    RemoveLeftoverTemporaryFiles();

    bool shift = q::CurrentKeyModifiers().shift;
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), shift);
    if (!early.IgnoreScreenDimensions && screen) {
        QRect g = screen->geometry();
        ClampToScreen(early, g.width(), g.height());
    }
    ApplyEarlySettings(early, Config());

    if (HostRequest host = HostSwitches(options.commandLine); host.mode != HostRequest::None) {
        q::SetKeyModifierSource(liveKeys);
        const int rc = RunSaverMode(host);
        // A hack that xscreensaver stopped ends by the signal, as other hacks do: an
        // exit status would read as a hack that failed.
        if (const int sig = CloseRequestSignal()) EndBySignal(sig);
        return rc;
    }
    SaverRequest saver = ParseSaverSwitch(options.commandLine);
    if (!saver.error.empty()) {
        std::fprintf(stderr, "quellary3: %s\n", saver.error.c_str());
        return 2;
    }
    if (saver.mode != SaverSwitch::None) {
        q::SetKeyModifierSource(liveKeys);
        return RunSaverMode(saver);
    }

    RegisterCommandHandlers();
    sky::RegisterMovableDays();
    MainWindow window(early);
    q::SetKeyModifierSource(liveKeys);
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
    window.setWindowTitle(q::Q(LoadText(kTextProductTitle)));
    q::elements::Desktop* desktop = window.desktop();
    // Nothing of the first frame: loading the icon's picture waits for it.
    desktop->afterFirstPaint([&window] { window.setWindowIcon(q::elements::ProgramIcon()); });
    // Asking for the tray (the session bus, then the X server) and docking the icon
    // wait for their answers: after the first frame.
    desktop->afterFirstPaint([desktop] { desktop->addTrayIcon(); });
    desktop->createElements();
    // The reminder's chime never cuts a tune short.
    desktop->setReminderChime([&window] {
        if (q::sound::MusicPlaying()) return;
        if (MusicSequencer* s = MusicSequencerOf(&window)) q::sound::PlayMusicFile(s->endpoint(), MusicPath("Evening Chimes.wav"));
    });
    // The calendars' events from their cached copies at once; fetched in the background.
    QObject::connect(&q::calqt::Refresher::instance(), &q::calqt::Refresher::changed, &window, [desktop, &window] {
        if (q::elements::DisplayElement* e = desktop->element(q::elements::kTextElement)) e->update();
        window.update();
    });
    q::calqt::Refresher::instance().start(!unattended, !unattended);
    q::notify::UseCalendarEventsForReminders();
    // Asking the X server what covers the window waits for its answer: after the first frame.
    desktop->afterFirstPaint([&window, desktop] {
        WatchVisibility(&window, [desktop](bool on) { desktop->setOnScreen(on); });
    });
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
