#include "app/core/startstate.h"

int ScreenDepth = 24;
bool IsNtPlatform = true;
