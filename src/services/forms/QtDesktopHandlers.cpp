/*
 * Maps platform-style message-box flags onto QMessageBox and back. The low four bits pick the
 * button set, the next four pick the icon, and bits 8 to 11 give the index of the default button.
 * CreateMessageBox builds the box, MessageBoxAnswer turns the clicked button into the platform
 * answer, and ShowMessageBox, installed as the message-box handler, runs both around a modal exec.
 * The same installer routes opening addresses and documents to QDesktopServices.
 */
#include "services/forms/QtDesktopHandlers.h"

#include "services/utils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

struct ButtonKind {
    QMessageBox::StandardButton button;
    int answer;
};

// Any button-set value not listed, MB_OK included, yields a single OK button.
QList<ButtonKind> ButtonsOf(int flags) {
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Runs modally and deletes the box once the answer is read.
int ShowMessageBox(const QString& text, int flags, const QString& caption) {
    QMessageBox* box = CreateMessageBox(text, flags, caption);
    box->exec();
    const int answer = MessageBoxAnswer(box);
    delete box;
    return answer;
}

} // namespace

QMessageBox* CreateMessageBox(const QString& text, int flags, const QString& caption) {
    auto* box =
        new QMessageBox(IconOf(flags), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Texts can carry what a server or a file said: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    const QList<ButtonKind> buttons = ButtonsOf(flags);
    QMessageBox::StandardButtons all;
    for (const ButtonKind& b : buttons)
        all |= b.button;
    box->setStandardButtons(all);
    const int index = (flags >> 8) & 0xF;
    // QList::value falls back to the first button when the index is past the set, so an index of 2
    // on a two-button set selects its first button.
    box->setDefaultButton(buttons.value(index, buttons.first()).button);
    return box;
}

int MessageBoxAnswer(QMessageBox* box) {
    QAbstractButton* clicked = box->clickedButton();
    if (!clicked) return IDCANCEL;
    const QMessageBox::StandardButton standard = box->standardButton(clicked);
    // Scans each flag value from MB_OK to MB_RETRYCANCEL and returns the answer of the first pair
    // whose button matches; a button found in no set gives IDCANCEL.
    for (int flags = MB_OK; flags <= MB_RETRYCANCEL; ++flags)
        for (const ButtonKind& b : ButtonsOf(flags))
            if (b.button == standard) return b.answer;
    return IDCANCEL;
}

void InstallQtDesktopHandlers() {
    SetMsgBoxHandler(&ShowMessageBox);
    // The address is parsed in StrictMode; this opener drops openUrl's result, while the document
    // opener returns it.
    SetOpenURLHandler([](const QString& url) { QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)); });
    SetOpenDocumentHandler(
        [](const QString& fileName) { return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); });
}

void AddComboHistory(QComboBox* combo) {
    if (!combo) return;
    const QString text = combo->currentText();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    AddComboHistory(items, text);
    // Signals stay blocked while the list is rebuilt, so clearing and refilling emit no index
    // changes.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    if (combo->isEditable()) {
        // An editable combo gets no selected item and has its edit text set back to what was
        // typed. A non-editable one selects the case-insensitive match of the trimmed text, or
        // nothing when there is none.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(combo->findText(text.trimmed(), Qt::MatchFixedString));
    }
}
