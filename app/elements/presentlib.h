// The X server's Present extension through libxcb-present, loaded at its first use:
// most starts never queue an animation's frames.
#pragma once
#if __has_include(<xcb/present.h>)
#define QUELLARY_HAVE_XCB_PRESENT 1
#include <xcb/present.h>

namespace q::elements {
// The extension's handle for xcb (null when the library cannot be loaded).
xcb_extension_t* PresentExtension();
}  // namespace q::elements
#endif
