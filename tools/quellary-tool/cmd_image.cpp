#include "tools/quellary-tool/commands.h"

int ImageCommand(int, char**) { return NotAvailable("image"); }
