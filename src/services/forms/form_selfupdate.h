// The update offer dialog: the offered version and its description, a link to the product's
// download page, "Update Now" with a progress bar and "Later", which also stops a running
// download.
#pragma once

#include "services/self_updater.h"
#include "services/translator.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfmSelfUpdate : public QDialog, public ITranslatable {
public:
    // Registers with the translator, which sets its texts at once; destroying it unregisters it.
    explicit TfmSelfUpdate(QWidget* parent = nullptr);
    ~TfmSelfUpdate() override;

    // Shows the offer modally; answers 1 when the new program was started, 2 for "Later" or a
    // closed dialog, 3 when the update failed or was stopped during the download.
    static int ShowUpdate(const QString& aVersion, const QString& Description,
                          const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
                          const QString& ProductURL, bool IsUpgrade);
    // Fills the dialog as ShowUpdate does, without showing it.
    void Prepare(const QString& aVersion, const QString& Description, const TUpdateProceedProc& aProceedProc,
                 const QString& ProductURLLabel, const QString& ProductURL);

    // 31001 caption, 31002 offer template, 31003 laDescription, 31004 btUpdate, 31005 btLater;
    // 31006 and 31007 change nothing visible.
    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }
    void PostTranslate() override {}

    // The offer text, "%s" standing for the version; shared by every dialog of the process.
    static QString OfferTemplate();
    static void SetOfferTemplate(const QString& text);

    // Closing the dialog or pressing Escape is "Later".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btUpdateClick();
    void btLaterClick();
    bool CheckForCancel();
    void Failure();
    void ProgressStatus(int aPosition);
    void wwwClick();
    void ShowOffer();

    QLabel* laVersion;
    QLabel* laDescription;
    QPlainTextEdit* meDescription;
    QLabel* www;
    QPushButton* btUpdate;
    QPushButton* btLater;
    QProgressBar* ProgressBar1;
    TUpdateProceedProc ProceedProc;
    QString FVersion;
};

// Makes the self-update offer through this dialog.
void InstallSelfUpdateDialog();
