#include "config/startstate.h"

int ScreenDepth = 24;
bool IsNtPlatform = true;
