// One QApplication for every GUI test of a test program (offscreen in ctest).
#pragma once
#include <QApplication>

inline void EnsureApplication() {
    static int argc = 1;
    static char arg0[] = "quellary-test";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}
