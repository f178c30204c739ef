#include "tools/quellary-tool/commands.h"

int RenderCommand(int, char**) { return NotAvailable("render"); }
