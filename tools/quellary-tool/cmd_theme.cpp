#include "tools/quellary-tool/commands.h"

int ThemeCommand(int, char**) { return NotAvailable("theme"); }
