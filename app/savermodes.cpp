#include "app/savermodes.h"

#include <QWindow>
#include <cstdlib>

#include "app/closerequests.h"
#include "app/commands.h"
#include "app/saverwindow.h"
#include "config/config.h"
#include "config/settings.h"
#include "config/strings.h"
#include "dialogs/messages.h"
#include "dialogs/setup.h"
#include "platform/system.h"
#include "platform/text.h"
#include "saver/passwordchange.h"

// /C: the setup sheet for the screen-saver settings, owned by the window that asked.
int RunSaverConfiguration(unsigned long window) {
    ReadConfiguration();
    Config().ApplicationPath = q::ExecutableFolder();
    SetupSheet sheet(nullptr, SetupSelectActions());
    sheet.adjustSize();
    sheet.winId();
    // A foreign window that does not exist gives no owner; the sheet is centred then.
    QWindow* owner = QWindow::fromWinId(WId(window));
    if (owner && sheet.windowHandle()) sheet.windowHandle()->setTransientParent(owner);
    CentreOnScreen(&sheet);
    // A lock that is wanted but cannot be checked here is said where the saver is set up.
    if (const LockDecision lock = DecideSaverLock(); lock.mode == LockMode::CannotCheck)
        ShowMessage(&sheet, q::Utf8ToCp1252(CannotLockText(lock)));
    // A close request ends the sheet as Cancel; the configuration is still written.
    RouteCloseRequests(&sheet);
    sheet.exec();
    if (sheet.restartNeeded()) ShowMessage(&sheet, LoadText(kTextRestartNeeded));
    WriteConfiguration();
    delete owner;
    return 0;
}

int ChangeSaverPassword(unsigned long window) {
    QWidget anchor;
    anchor.setObjectName("SaverPasswordChange");
    QWindow* owner = window ? QWindow::fromWinId(WId(window)) : nullptr;
    anchor.winId();
    if (owner && anchor.windowHandle()) anchor.windowHandle()->setTransientParent(owner);
    QWidget* parent = owner ? &anchor : nullptr;
    const std::string explain =
        "Quellary 3 has no password of its own. When the desktop's screen lock is on, the screen saver "
        "asks for your login password before it ends.\n\nDo you want to change your login password now?";
    if (AskYesNo(parent, explain) == kAnswerYes) {
        const char* path = std::getenv("PATH");
        const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        const std::vector<std::string> command =
            PasswordChangeCommand(desktop ? desktop : "", [path](const std::string& name) { return OnPath(name, path); });
        if (command.empty()) ShowMessage(parent, "Error loading library");
        else if (!q::StartDetached(command)) ShowMessage(parent, "Damaged library");
    }
    delete owner;
    return 0;
}

HostRequest HostSwitches(const std::string& commandLine) {
    return ParseHostSwitches(commandLine, std::getenv("XSCREENSAVER_WINDOW"));
}

void PrepareSaverPlatform(const std::string& commandLine) {
    const bool hosted = HostSwitches(commandLine).mode != HostRequest::None ||
                        ParseSaverSwitch(commandLine).mode == SaverSwitch::Preview;
    if (hosted) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int RunSaverMode(const HostRequest& request) { return RunHostedSaver(request); }

int RunSaverMode(const SaverRequest& request) {
    switch (request.mode) {
        case SaverSwitch::Configure:
            // No owner window: nothing to do, and the configuration stays untouched.
            if (request.window == 0) return 0;
            return RunSaverConfiguration(request.window);
        case SaverSwitch::FullScreen: return RunScreenSaver();
        case SaverSwitch::Preview: return RunPreview(static_cast<unsigned long>(request.window));
        case SaverSwitch::Password: return ChangeSaverPassword(static_cast<unsigned long>(request.window));
        case SaverSwitch::None:
            return 0;
    }
    return 0;
}
