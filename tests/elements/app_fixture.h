// One QApplication for every GUI test of this program (offscreen).
#pragma once
#include <QApplication>

inline void EnsureApplication() {
    static int argc = 1;
    static char arg0[] = "test_elements";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}
