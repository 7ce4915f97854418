/*
 * Shows a small dialog naming the file a search looks for and the folder being searched, with a
 * Stop button. TFileSearchProgressHook creates the dialog and frees it, and it paces the search's
 * event pumping. Time comes from an injectable tick source, Clock::TickCount by default. Events
 * run at most every 100 ms, and the dialog opens after 500 ms. Stop, or closing the dialog, sets
 * stopped_, which Poll reads at its next pump.
 */
#include "csvimport/forms/form_filesearchprogress.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

TfmFileSearchProgress::TfmFileSearchProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmFileSearchProgress"));
    setWindowTitle(QStringLiteral("File Search...."));
    setFixedSize(395, 149);
    laLookingFor = new QLabel(this);
    laLookingFor->setObjectName(QStringLiteral("laLookingFor"));
    laLookingFor->move(16, 16);
    laEnteredDirectory = new QLabel(this);
    laEnteredDirectory->setObjectName(QStringLiteral("laEnteredDirectory"));
    laEnteredDirectory->setGeometry(16, 48, 233, 81);
    laEnteredDirectory->setWordWrap(true);
    laEnteredDirectory->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Button1 = new QPushButton(QStringLiteral("Stop"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(288, 43, 75, 25);
    Button1->setFocus();
    // close() raises a close event, so closeEvent marks the dialog stopped.
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

void TfmFileSearchProgress::SetLookingFor(const QString& aFileName) {
    laLookingFor->setText(QStringLiteral("Looking for ") + aFileName);
    laLookingFor->adjustSize();
}

void TfmFileSearchProgress::SetEnteredDirectory(const QString& aDirectory) {
    laEnteredDirectory->setText(aDirectory);
    // Pumping here lets the label repaint while the search holds the event loop.
    QApplication::processEvents();
}

void TfmFileSearchProgress::Translate(int iKey, const QString& value) {
    if (iKey == 18001) setWindowTitle(value);
    if (iKey == 18002) Button1->setText(value);
}

void TfmFileSearchProgress::closeEvent(QCloseEvent* event) {
    // Covers both Stop and the window's own close button.
    stopped_ = true;
    QDialog::closeEvent(event);
}

void TfmFileSearchProgress::done(int r) {
    stopped_ = true; // Escape closes without a close event
    QDialog::done(r);
}

// An empty TickSource falls back to Clock::TickCount. first_ and last_ start at the same tick, so
// the first pump needs more than 100 ms.
TFileSearchProgressHook::TFileSearchProgressHook(QString lookingFor, TickSource ticks)
    : lookingFor_(std::move(lookingFor)), ticks_(ticks ? std::move(ticks) : TickSource(&Clock::TickCount)) {
    first_ = ticks_();
    last_ = first_;
}

TFileSearchProgressHook::~TFileSearchProgressHook() {
    // The dialog has no parent, so the hook frees it. If the dialog is already gone, the QPointer
    // is null and the delete does nothing.
    delete dialog_.data();
}

// Stop is noticed only inside a pump. Example: first_ = 0; a call at 120 ms pumps and checks Stop,
// and a call at 520 ms opens the dialog. Once set, stopped_ stays true.
bool TFileSearchProgressHook::Poll() {
    const qint64 now = ticks_();
    if (now - last_ > 100) {
        QApplication::processEvents();
        last_ = now;
        if (dialog_ && dialog_->Stopped()) stopped_ = true;
        if (stopped_) return true;
    }
    if (now - first_ > 500 && !dialog_) {
        dialog_ = new TfmFileSearchProgress();
        dialog_->SetLookingFor(lookingFor_);
        dialog_->show();
    }
    return stopped_;
}

void TFileSearchProgressHook::EnteredDirectory(const QString& folder) {
    if (dialog_) dialog_->SetEnteredDirectory(folder);
}

std::function<bool(const QString&)> TFileSearchProgressHook::SearchHook() {
    // Captures this. Returns true while the search should go on.
    return [this](const QString& folder) {
        EnteredDirectory(folder);
        return !Poll();
    };
}
