#include "app/elements/fontsetup.h"

#include <system_error>
#include <thread>

#include "platform/system.h"

#ifdef QUELLARY_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace q::elements {

namespace {
// Never destroyed: a thread still running when the program ends is ended with it.
std::thread* reading = nullptr;
}  // namespace

void StartFontSetup() {
#ifdef QUELLARY_HAVE_FONTCONFIG
    if (reading || q::UsableCores() < 2) return;
    try {
        // The toolkit's own first call then finds the configuration made.
        reading = new std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        reading = nullptr;
    }
#endif
}

void FinishFontSetup() {
    if (reading && reading->joinable()) reading->join();
}

}  // namespace q::elements
