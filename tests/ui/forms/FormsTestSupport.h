// Shared set-up of the widget tests: a home of their own, so no test reads or writes the user's
// settings, and the start-up state of every process-wide value before each test.
#pragma once

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "ui/forms/QtWindowHost.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QScrollArea>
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

// Why `widget` does not show its text whole at its present size; empty when it does. Labels
// that wrap need every word to fit their width and all lines to fit their height; other
// buttons, labels and group boxes need the width their size hint asks for.
inline QString TextCut(const QWidget* widget) {
    const auto describe = [widget](const QString& text, int needed, int given) {
        return QStringLiteral("%1 \"%2\": needs %3, has %4")
            .arg(widget->objectName(), text)
            .arg(needed)
            .arg(given);
    };
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) return {};
        if (!label->wordWrap()) {
            const int needed = label->sizeHint().width();
            return needed > label->width() ? describe(label->text(), needed, label->width()) : QString();
        }
        const int width = label->contentsRect().width();
        for (const QString& word : label->text().split(QChar(' '), Qt::SkipEmptyParts))
            if (label->fontMetrics().horizontalAdvance(word) > width)
                return describe(word, label->fontMetrics().horizontalAdvance(word), width);
        const int height = label->heightForWidth(label->width());
        return height > label->height() ? describe(label->text(), height, label->height()) : QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) return {}; // a wrapped check box: its caption is a label
        const int needed = button->sizeHint().width();
        return needed > button->width() ? describe(button->text(), needed, button->width()) : QString();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty()) return {};
        const int needed = group->minimumSizeHint().width();
        return needed > group->width() ? describe(group->title(), needed, group->width()) : QString();
    }
    if (const auto* area = qobject_cast<const QScrollArea*>(widget)) {
        // A column wider than its place hides its right edge behind a scroll bar.
        const int needed = area->widget()->minimumSizeHint().width();
        const int given = area->viewport()->width();
        return needed > given ? describe(QStringLiteral("column"), needed, given) : QString();
    }
    return {};
}

// What TextCut finds in every shown widget of `window`, one line each.
inline QStringList TextsCut(const QWidget* window) {
    QStringList cut;
    for (const QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->window() == window)
            if (const QString why = TextCut(widget); !why.isEmpty()) cut << why;
    return cut;
}
