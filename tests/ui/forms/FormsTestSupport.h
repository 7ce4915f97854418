// Shared set-up of the widget tests: a home of their own, so no test reads or writes the user's
// settings, and the start-up state of every process-wide value before each test.
#pragma once

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class FormsTestHome {
public:
    FormsTestHome() {
        qputenv("HOME", dir_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (dir_.path() + QStringLiteral("/share")).toLocal8Bit());
        QDir(dir_.path()).mkpath(QStringLiteral(".config/Brindlecot"));
    }
    QString Path(const QString& name = QString()) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

inline void ResetForTest() {
    SetCurrentLocale(PlatformLocale::posix());
    Clock::Reset();
    ResetProcessState();
}
