// The About dialog: product name, version, a link to the product page and the copyright line.
#pragma once

#include "services/translator.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TfmAbout : public QDialog, public ITranslatable {
public:
    // Registers with the translator, which sets its texts at once; destroying it unregisters it.
    explicit TfmAbout(QWidget* parent = nullptr);
    ~TfmAbout() override;

    // 33001 caption, 33002 the word before the version, 33003 the OK button.
    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmAbout"); }
    void PostTranslate() override;

    static void ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                         int FirstYear);
    // "Copyright © <first>-<this year> Brindlecot", one year when they are equal.
    static QString GetCopyright(int FirstYear);
    // The product page with the campaign keys; the values are percent-encoded.
    static QString LinkAddress(const QString& ProductName, const QString& ProductVersion,
                               const QString& ProductURL);
    // Fills the dialog as ShowForm does, without showing it.
    void Prepare(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                 int FirstYear);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wwwClick();

    QLabel* Image1;
    QLabel* laProductName;
    QLabel* laVersion;
    QLabel* www;
    QLabel* laCopyright;
    QPushButton* OKButton;
    QString versionWord_ = QStringLiteral("Version");
    QString version_;
};
