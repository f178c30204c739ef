// quellary3: the desktop almanac.
#include "app/startup.h"

int main(int argc, char** argv) { return RunQuellary(argc, argv); }
