#include "tools/quellary-tool/commands.h"

int TextureCommand(int, char**) { return NotAvailable("texture"); }
