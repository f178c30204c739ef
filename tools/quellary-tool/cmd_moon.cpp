#include "tools/quellary-tool/commands.h"

int MoonCommand(int, char**) { return NotAvailable("moon"); }
