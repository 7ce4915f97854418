/*
 * Carries out each request of the window's logic with a Qt dialog belonging to the stored window,
 * or with an application-wide call. The two file dialogs read a TFileDialogState and write back
 * the directory, and for saving the name, only when the user accepts, so the next dialog opens
 * where the last one ended. The bank dialog is made on first use and deleted by the destructor.
 * Calls to SetBusy must pair: each true pushes a wait cursor that only a later false pops.
 */
#include "ui/forms/QtWindowHost.h"

#include "csvimport/forms/form_csv_mapper.h"
#include "platform/MessageTexts.h"
#include "services/app3.h"
#include "services/forms/form_selftranslate.h"
#include "services/product_config.h"
#include "ui/forms/converter_firstnotice.h"
#include "ui/forms/form_fidir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

TQtWindowHost::TQtWindowHost() = default;

TQtWindowHost::~TQtWindowHost() {
    // bankDialog_ is null until BankDialog first runs, and deleting null does nothing.
    delete bankDialog_;
}

QStringList TQtWindowHost::NameFilters(const QString& filter) {
    // Example: "Bank files|*.qfx;*.ofx|All Files (*.*)|*.*" gives "Bank files (*.qfx *.ofx)" and
    // "All Files (*.*)"; a last description with no masks after it is dropped by the loop's i + 1
    // check.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + masks + QLatin1Char(')');
        // "(*.qfx)" and "All Files (*.*)" name their masks already; a second copy would show too.
        if (parts[i].endsWith(shown))
            filters.append(parts[i]);
        else
            filters.append(parts[i] + QLatin1Char(' ') + shown);
    }
    return filters;
}

QStringList TQtWindowHost::AskOpenFileNames(TFileDialogState& dialog) {
    QFileDialog box(window_, dialog.title, dialog.initialDir);
    box.setObjectName(QStringLiteral("OpenDialog1"));
    box.setFileMode(QFileDialog::ExistingFiles);
    box.setNameFilters(NameFilters(dialog.filter));
    box.setDefaultSuffix(dialog.defaultExt);
    if (!dialog.fileName.isEmpty()) box.selectFile(dialog.fileName);
    // On cancel the state is left as it was and the empty list tells the caller nothing was
    // chosen.
    if (box.exec() != QDialog::Accepted) return {};
    dialog.initialDir = box.directory().absolutePath();
    return box.selectedFiles();
}

QString TQtWindowHost::AskSaveFileName(TFileDialogState& dialog) {
    QFileDialog box(window_, dialog.title, dialog.initialDir);
    box.setObjectName(QStringLiteral("SaveDialog1"));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setNameFilters(NameFilters(dialog.filter));
    box.setDefaultSuffix(dialog.defaultExt);
    if (!dialog.fileName.isEmpty()) box.selectFile(dialog.fileName);
    // An accepted dialog with no file selected is treated like a cancel, so constFirst below never
    // runs on an empty list.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
    dialog.initialDir = box.directory().absolutePath();
    // The full path chosen, with the default suffix added when the user typed none, is kept so the
    // next save dialog proposes it.
    dialog.fileName = box.selectedFiles().constFirst();
    return dialog.fileName;
}

// The prompt names the file: with several locked files chosen at once, the user must know which
// one the password is for.
QString TQtWindowHost::AskPassword(const QString& fileName) {
    return QInputDialog::getText(window_, App().Name,
                                 QDir::toNativeSeparators(fileName) + QLatin1Char('\n') +
                                     TUserText(MessageTexts::PasswordPrompt).Text(),
                                 QLineEdit::Password);
}

void TQtWindowHost::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQtWindowHost::SetBusy(bool busy) {
    // Override cursors stack, so two true calls need two false calls before the normal cursor
    // returns.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

TfmFiDir* TQtWindowHost::BankDialog(TFiDirList& directory) {
    // The directory is used only when the dialog is made; later calls reuse that dialog whatever
    // list they pass.
    if (!bankDialog_) bankDialog_ = new TfmFiDir(directory);
    return bankDialog_;
}

int TQtWindowHost::SelectBankRow(TFiDirList& directory) {
    return BankDialog(directory)->SelectRow();
}

void TQtWindowHost::ShowFirstRunNotice() {
    TConverterFirstNotice::Show(window_);
}

QString TQtWindowHost::ShowSelfTranslate(const QString& language) {
    return TfmSelfTranslate::ShowSelfTranslate(language, QStringLiteral("Nimbrell"), App().Version,
                                               ProductPageURL());
}

void TQtWindowHost::SendLanguageFile(const QString& language, const QString& fileName) {
    TfmSelfTranslate::SendLanguageFile(language, fileName, QStringLiteral("Nimbrell"), App().Version,
                                       ProductPageURL());
}

bool TQtWindowHost::DoCSVMapping(const QStringList& lines, TCSVConfig& config, QString& profileName) {
    return TfmCSVMapper::DoCSVMapping(lines, config, profileName, window_);
}
