// The one QApplication of a widget test program, made on first use.
#pragma once

#include <QApplication>

namespace testsupport {

inline QApplication& Application() {
    static int argc = 1;
    static char name[] = "nimbrell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace testsupport
