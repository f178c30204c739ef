#include "tools/quellary-tool/commands.h"

int GifCommand(int, char**) { return NotAvailable("gif"); }
