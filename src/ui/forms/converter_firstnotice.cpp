/*
 * Builds the first-run notice as a dialog: an HTML view of Lines on top, and below it a row with
 * the guide button and Ok. Show builds the dialog, runs it modally and deletes it; Create leaves
 * showing and deleting to the caller. Links in the text and the guide button both go through
 * OpenURL and leave the dialog open.
 */
#include "ui/forms/converter_firstnotice.h"

#include "services/app3.h"
#include "services/utils.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const char* const TConverterFirstNotice::Lines[7] = {
    "IMPORTANT! Please read below.",
    "<br>Before converting, make sure to set the following:",
    "- Account Type - Checking or Credit Card, make sure to select it before converting",
    "- Account # - Enter actual account number, change for different accounts",
    "- INTU.BID - Click the Look Up button to locate your bank or keep default value 3000 (Wells Fargo).",
    "- Bank ID - Leave empty unless you know you need to set it</li>",
    "- Backup your Quicken data file before importing",
};

namespace {

QString NoticeText() {
    QStringList lines;
    for (const char* line : TConverterFirstNotice::Lines)
        lines.append(QString::fromUtf8(line));
    // Newlines collapse in HTML, so the lines are joined by the view's own line breaks.
    return lines.join(QStringLiteral("<br>"));
}

QTextBrowser* NoticeView(QDialog* dialog) {
    QTextBrowser* view = new QTextBrowser;
    view->setObjectName(QStringLiteral("NoticeText"));
    // The view does not follow links itself; each clicked anchor goes to OpenURL instead.
    view->setOpenLinks(false);
    QObject::connect(view, &QTextBrowser::anchorClicked, dialog,
                     [](const QUrl& url) { OpenURL(url.toString()); });
    view->setFrameShape(QFrame::NoFrame);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setAlignment(Qt::AlignLeading);
    QPalette palette = view->palette();
    // Giving the view's background the dialog's window colour makes the text read as part of the
    // dialog rather than as a separate white box.
    palette.setColor(QPalette::Base, dialog->palette().color(QPalette::Window));
    view->setPalette(palette);
    view->setHtml(NoticeText());
    return view;
}

QWidget* ButtonPanel(QDialog* dialog) {
    QWidget* panel = new QWidget;
    QHBoxLayout* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 8, 0, 8);
    QPushButton* guide = new QPushButton(QStringLiteral("Open guide"));
    guide->setObjectName(QStringLiteral("btOpenGuide"));
    // With autoDefault off, only Ok is the default button, so Enter closes the notice rather than
    // opening the guide.
    guide->setAutoDefault(false);
    QPushButton* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    QObject::connect(guide, &QPushButton::clicked, dialog, &TConverterFirstNotice::OpenGuideClick);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(guide);
    layout->addStretch(1);
    layout->addWidget(ok);
    return panel;
}

} // namespace

QDialog* TConverterFirstNotice::Create(QWidget* mainForm) {
    QDialog* dialog = new QDialog(mainForm);
    dialog->setObjectName(QStringLiteral("ConverterFirstNotice"));
    dialog->setWindowTitle(App().Caption());
    QVBoxLayout* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(NoticeView(dialog), 1);
    layout->addWidget(ButtonPanel(dialog));
    // The notice takes 70% of the main window's width and 80% of its height. For a 756 by 540
    // window that is 529 by 432, with integer division dropping the fraction.
    if (mainForm)
        dialog->resize(mainForm->width() * 7 / 10, mainForm->height() * 8 / 10);
    else
        dialog->resize(300, 200);
    return dialog;
}

void TConverterFirstNotice::Show(QWidget* mainForm) {
    QDialog* dialog = Create(mainForm);
    dialog->exec();
    // The dialog is parented to mainForm, so without the delete each showing would stay alive
    // until the main window goes.
    delete dialog;
}

void TConverterFirstNotice::OpenGuideClick() {
    OpenURL(App().ManualURL);
}
