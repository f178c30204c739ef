#include "tools/quellary-tool/commands.h"

int DayCommand(int, char**) { return NotAvailable("day"); }
