// What start-up measures once and other parts read (the system information box,
// the tray icon).
#pragma once

// Bits per pixel of the screen; every depth above 8 is recorded as 24.
extern int ScreenDepth;
// Always true here: the tray icon and tip use the newer platform's look.
extern bool IsNtPlatform;
