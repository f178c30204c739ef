#include "tools/quellary-tool/commands.h"

int YearCommand(int, char**) { return NotAvailable("year"); }
