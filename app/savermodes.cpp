#include "app/savermodes.h"

int RunSaverMode(const SaverRequest& request) {
    switch (request.mode) {
        case SaverSwitch::Configure:
            // No owner window: nothing to do, and the configuration stays untouched.
            if (request.window == 0) return 0;
            // Later: read the configuration, the setup pages owned by that window, write it.
            return 0;
        case SaverSwitch::FullScreen:  // Later: the full-screen saver.
        case SaverSwitch::Preview:     // Later: the preview inside the given window.
        case SaverSwitch::Password:    // Later: the password change.
        case SaverSwitch::None:
            return 0;
    }
    return 0;
}
