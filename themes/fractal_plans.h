// Transform plans kept in the program for the fractal textures (FFTW wisdom text).
#pragma once

const char* FractalPlanWisdom();
