// The program's own pictures and cursors, drawn at build time into the program
// folder's "resources" folder: loaded once and kept for the run.
#pragma once
#include <QCursor>
#include <QIcon>
#include <cstdint>
#include <span>
#include <string>

#include "imaging/dib.h"
#include "imaging/resourcebmp.h"

namespace q::elements {

// Where the resources are: the program folder's "resources", unless set (tests).
void SetResourceFolder(const std::string& folder);
std::string ResourcePath(const std::string& name);

// A BMP file of ours as a packed DIB (new block, the caller's); null when it is
// missing or not a plain uncompressed bitmap.
DibHandle LoadResourceBitmap(const std::string& name);

// The moon strip (100 x 3000, 24-bit) and its mask (100 x 100, 8-bit), cached.
// Null when they cannot be loaded; the moon then shows its background.
DibHandle MoonStrip();
DibHandle MoonMask();
// The same strip with at least picture `phase` (0 to 29) read: the pictures are read
// from the file as they are first shown, so a start reads today's 30 KB of 900.
DibHandle MoonStripWith(int phase);

// Cursors by resource number (4000 move, 4003 to 4006 the sizing directions);
// the desktop's own shapes when our pictures are missing.
QCursor ResourceCursor(int id);
// The program's icon (100) and the tray icon (101/102).
QIcon ProgramIcon();
QIcon TrayIcon();

}  // namespace q::elements
