#pragma once

// The one application object of a window test program. Every test file of
// a program asks here, so the first call makes it and later calls, from
// any file and in any order, get the same object. It is never destroyed:
// an application object destroyed among the exit handlers runs after Qt's
// own global objects it still uses are gone, and crashes the program at
// its end.

#include <QApplication>

namespace kantibo::test {

inline QApplication& TestApplication() {
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

}  // namespace kantibo::test
