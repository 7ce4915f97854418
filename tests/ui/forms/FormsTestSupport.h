// Shared set-up of the widget tests: a home of their own, so no test reads or writes the user's
// settings, and the start-up state of every process-wide value before each test.
#pragma once

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "ui/forms/QtWindowHost.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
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

// A person who answers the window's dialogs as the test scripts them.
class ScriptedHost : public TQtWindowHost {
public:
    QList<QStringList> opens;
    QStringList saves;
    int openDialogs = 0;
    int notices = 0;
    int notifications = 0;

    QStringList AskOpenFileNames(TFileDialogState&) override {
        ++openDialogs;
        return opens.isEmpty() ? QStringList() : opens.takeFirst();
    }
    QString AskSaveFileName(TFileDialogState& dialog) override {
        dialog.fileName = saves.isEmpty() ? QString() : saves.takeFirst();
        return dialog.fileName;
    }
    void ShowFirstRunNotice() override { ++notices; }
    void NotifyInstalled(const QString&, const QString&, const QString&, const QString&) override {
        ++notifications;
    }
};
