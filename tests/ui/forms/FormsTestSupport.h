// Shared set-up of the widget tests: a home of their own, so no test reads or writes the user's
// settings, and the start-up state of every process-wide value before each test.
#pragma once

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "ui/forms/QtWindowHost.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QTabBar>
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

// The name of `widget` or of the nearest named widget around it.
inline QString NameOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QStringLiteral("?");
}

// Why the value of a combo or spin box does not show whole; empty when it does. A value is
// drawn in the box's text field (an editable box's or a spin box's line edit, which keeps two
// pixels of margin on each side and one for the cursor).
inline QString ValueCut(const QWidget* widget) {
    const auto describe = [widget](const QString& text, int needed, int given) {
        return QStringLiteral("%1 \"%2\": needs %3, has %4").arg(NameOf(widget), text).arg(needed).arg(given);
    };
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        const QWidget* owner = edit->parentWidget();
        if (!qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner))
            return {};
        if (edit->text().isEmpty()) return {};
        const QMargins margins = edit->textMargins();
        const int given = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 1;
        return needed > given ? describe(edit->text(), needed, given) : QString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        if (combo->isEditable() || combo->currentText().isEmpty()) return {}; // its line edit is measured
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int needed = combo->fontMetrics().horizontalAdvance(combo->currentText()) + 2;
        return needed > field.width() ? describe(combo->currentText(), needed, field.width()) : QString();
    }
    return {};
}

// Why a tab of `bar` does not show its caption whole: shortened, or out of the bar's sight.
inline QString TabCut(const QTabBar* bar) {
    QStyleOptionTab option;
    option.initFrom(bar);
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        const int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, text).width() + space;
        const QRect tab = bar->tabRect(i);
        if (tab.width() < needed || !bar->rect().contains(tab))
            return QStringLiteral("%1 tab \"%2\": needs %3, has %4 at %5 of %6")
                .arg(NameOf(bar), text)
                .arg(needed)
                .arg(tab.width())
                .arg(tab.left())
                .arg(bar->width());
    }
    return {};
}

// Why `widget` does not show its text whole at its present size; empty when it does. Labels
// that wrap need every word to fit their width and all lines to fit their height; other
// buttons, labels and group boxes need the width their size hint asks for; boxes need their
// value to fit their text field, tabs their caption.
inline QString TextCut(const QWidget* widget) {
    const auto describe = [widget](const QString& text, int needed, int given) {
        return QStringLiteral("%1 \"%2\": needs %3, has %4")
            .arg(widget->objectName(), text)
            .arg(needed)
            .arg(given);
    };
    if (const QString why = ValueCut(widget); !why.isEmpty()) return why;
    if (const auto* bar = qobject_cast<const QTabBar*>(widget)) return TabCut(bar);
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
