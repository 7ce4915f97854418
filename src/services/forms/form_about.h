// The About dialog: product name, version, a link to the product page and the copyright line.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TfmAbout : public QDialog {
public:
    explicit TfmAbout(QWidget* parent = nullptr);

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
};
