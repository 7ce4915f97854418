// Runs the built nimbrell program as a user runs it.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QByteArray err;
    QByteArray out;
};

// Runs the program with its own empty home, so no test reads or writes the user's settings, and
// without a display, so a conversion is shown to need none and a window can never open.
// `workingDir`, when given, is the folder the program starts in; `launcher`, when given, starts
// it (a shell script gets the program as $0 and the arguments as "$@").
ProgramRun RunProgram(const QStringList& args, const QString& home = QString(),
                      const QString& workingDir = QString(), const QStringList& launcher = {}) {
    static QTemporaryDir emptyHome;
    const QString root = home.isEmpty() ? emptyHome.path() : home;
    // A first start would send the first-run notification over the network: every home has run
    // the program before.
    const QString ini = root + QStringLiteral("/.config/Brindlecot/Nimbrell.ini");
    if (!QFileInfo::exists(ini)) {
        QDir().mkpath(QFileInfo(ini).path());
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly)) f.write("[main]\ninstalled=46000\n");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    if (launcher.isEmpty())
        p.start(QStringLiteral(NIMBRELL_PROGRAM), args);
    else
        p.start(launcher.first(), launcher.mid(1) + QStringList{QStringLiteral(NIMBRELL_PROGRAM)} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    r.out = p.readAllStandardOutput();
    return r;
}

} // namespace
