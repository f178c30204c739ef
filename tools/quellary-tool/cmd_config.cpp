#include "tools/quellary-tool/commands.h"

int ConfigCommand(int, char**) { return NotAvailable("config"); }
