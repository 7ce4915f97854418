// The person's side of the main window's logic, with Qt's dialogs: the open and save dialogs,
// the PDF password box, the bank-identifier dialog, the first-run notice, the self-translation
// dialog and event pumping.
#pragma once

#include "ui/MainDocument.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class TfmFiDir;

class TQtWindowHost : public TMainWindowHost {
public:
    TQtWindowHost();
    ~TQtWindowHost() override;

    // The window the dialogs belong to.
    void SetWindow(QWidget* window) { window_ = window; }
    QWidget* Window() const { return window_; }

    QStringList AskOpenFileNames(TFileDialogState& dialog) override;
    QString AskSaveFileName(TFileDialogState& dialog) override;
    QString AskPassword(const QString& fileName) override;
    // Lets pending events run, except the user's input: nothing the user does can start another
    // load or change the list while one is running.
    void ProcessMessages() override;
    void SetBusy(bool busy) override;
    int SelectBankRow(TFiDirList& directory) override;
    void ShowFirstRunNotice() override;
    QString ShowSelfTranslate(const QString& language) override;
    void SendLanguageFile(const QString& language, const QString& fileName) override;
    bool DoCSVMapping(const QStringList& lines, TCSVConfig& config, QString& profileName) override;

    // "description|masks|description|masks" (masks joined by ";") as Qt's name filters.
    static QStringList NameFilters(const QString& filter);
    // The bank-identifier dialog, made on the first look-up and kept for the rest of the run.
    TfmFiDir* BankDialog(TFiDirList& directory);

private:
    QPointer<QWidget> window_;
    TfmFiDir* bankDialog_ = nullptr;
};
