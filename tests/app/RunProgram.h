// Runs the built nimbrell program as a user runs it.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QByteArray err;
};

// Runs the program with its own empty home, so no test reads or writes the user's settings, and
// without a display, so a conversion is shown to need none and a window can never open.
ProgramRun RunProgram(const QStringList& args, const QString& home = QString()) {
    static QTemporaryDir emptyHome;
    const QString root = home.isEmpty() ? emptyHome.path() : home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NIMBRELL_PROGRAM), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    return r;
}

} // namespace
