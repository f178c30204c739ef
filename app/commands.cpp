#include "app/commands.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/aboutbox.h"
#include "app/daycommands.h"
#include "app/elements/desktop.h"
#include "app/elements/resources.h"
#include "app/music.h"
#include "app/printcommand.h"
#include "calendars/qt/calendarsbox.h"
#include "daydata/qt/yearselect.h"
#include "desktop/qt/startupbox.h"
#include "dialogs/setup.h"
#include "dialogs/sysinfo.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/qt/themeboxes.h"
#include "themes/qt/randomthemes.h"

using q::elements::SetCommandHandler;

SetupActions SetupSelectActions() {
    SetupActions actions;
    actions.selectRandomThemes = [](QWidget* owner) { SelectRandomThemes(owner); };
    actions.selectYearFile = [](QWidget* owner) { return q::dayqt::SelectYearFile(owner) == 1; };
    return actions;
}

std::string ProgramFilePath() {
    const std::string self = q::ExecutablePath();
    return self.empty() ? "quellary3" : self;
}

void RegisterCommandHandlers() {
    // One line per command; each subsystem binds its own dialog here.

    // 55 "&Setup"
    SetCommandHandler(q::elements::kCmdSetup, [](QWidget* w, q::MainState*) { return RunSetup(w, SetupSelectActions()); });

    // 62 "S&tartup manager"
    SetCommandHandler(q::elements::kCmdStartupManager, [](QWidget* w, q::MainState*) {
        return StartupManagerDialog(w, ProgramFilePath(), q::elements::ResourcePath("quellary.png")) == 1;
    });

    // 67 "&Theme"
    SetCommandHandler(67, [](QWidget* window, q::MainState* state) { return EditTheme(window, state->Theme); });

    SetCommandHandler(q::elements::kCmdCalendar, RunCalendarCommand);  // 68 "&Calendar"

    SetCommandHandler(q::elements::kCmdPersonalDays, RunPersonalDaysCommand);  // 71 "&Personal days"

    // 72 "M&usic"
    SetCommandHandler(q::elements::kCmdMusic, RunMusicCommand);

    SetCommandHandler(q::elements::kCmdSearch, RunSearchCommand);  // 73 "Sea&rch"

    SetCommandHandler(q::elements::kCmdPrint, RunPrintCommand);  // 80 "Pri&nt..."
    // 75 "Calen&dars"
    SetCommandHandler(q::elements::kCmdCalendars, [](QWidget* w, q::MainState*) { return q::calqt::CalendarsDialog(w) == 1; });

    // 997 "S&ystem information"
    SetCommandHandler(q::elements::kCmdSystemInformation, [](QWidget* w, q::MainState*) {
        ShowSystemInfo(w, q::elements::ProgramIcon().pixmap(96, 96));
        return true;
    });

    // 999 "&About"
    SetCommandHandler(q::elements::kCmdAbout, [](QWidget* w, q::MainState*) {
        ShowAbout(w);
        return true;
    });
}

namespace {

// A visible top-level window other than the main window: the dialog the command opened.
QWidget* OpenedWindow(QWidget* mainWindow) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == mainWindow || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        return w;
    }
    return nullptr;
}

}  // namespace

int SnapshotCommandDialog(QWidget* mainWindow, q::elements::Desktop* desktop, int command, const std::string& file) {
    if (!q::elements::IsAvailable(command)) {
        std::fprintf(stderr, "quellary3: menu command %d is not available in this build\n", command);
        return 1;
    }
    struct Capture {
        bool done = false;
        bool saved = false;
        int polls = 0;
    };
    auto capture = std::make_shared<Capture>();
    const QString target = QString::fromLocal8Bit(file.c_str());
    // The dialog runs its own loop inside the command; this timer looks for it there.
    auto* watcher = new QTimer(mainWindow);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, mainWindow, [=] {
        if (capture->done) return;
        QWidget* w = OpenedWindow(mainWindow);
        // Give the window a few turns of the loop to lay itself out and start what it loads.
        if (!w || ++capture->polls < 5) return;
        capture->done = true;
        capture->saved = w->grab().save(target);
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    });
    watcher->start();
    desktop->command(command);
    watcher->stop();
    delete watcher;
    if (!capture->done) {
        std::fprintf(stderr, "quellary3: menu command %d opened no window\n", command);
        return 1;
    }
    if (!capture->saved) {
        std::fprintf(stderr, "quellary3: cannot save the snapshot to %s\n", file.c_str());
        return 1;
    }
    return 0;
}
