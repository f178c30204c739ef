#include "tools/quellary-tool/commands.h"

int TileCommand(int, char**) { return NotAvailable("tile"); }
