#include "app/savermodes.h"

#include <QWindow>

#include "app/closerequests.h"
#include "app/commands.h"
#include "config/config.h"
#include "config/settings.h"
#include "config/strings.h"
#include "dialogs/messages.h"
#include "dialogs/setup.h"
#include "platform/system.h"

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
    // A close request ends the sheet as Cancel; the configuration is still written.
    RouteCloseRequests(&sheet);
    sheet.exec();
    if (sheet.restartNeeded()) ShowMessage(&sheet, LoadText(kTextRestartNeeded));
    WriteConfiguration();
    delete owner;
    return 0;
}

int RunSaverMode(const SaverRequest& request) {
    switch (request.mode) {
        case SaverSwitch::Configure:
            // No owner window: nothing to do, and the configuration stays untouched.
            if (request.window == 0) return 0;
            return RunSaverConfiguration(request.window);
        case SaverSwitch::FullScreen:  // Later: the full-screen saver.
        case SaverSwitch::Preview:     // Later: the preview inside the given window.
        case SaverSwitch::Password:    // Later: the password change.
        case SaverSwitch::None:
            return 0;
    }
    return 0;
}
