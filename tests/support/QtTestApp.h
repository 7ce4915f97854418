// The one QApplication of a test program, made by whichever test needs it first.
#pragma once

#include <QApplication>

namespace testsupport {

inline QApplication& Application() {
    static int argc = 1;
    static char name[] = "test_program";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace testsupport
