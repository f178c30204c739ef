#include "tools/quellary-tool/commands.h"

int DayInfoCommand(int, char**) { return NotAvailable("dayinfo"); }
