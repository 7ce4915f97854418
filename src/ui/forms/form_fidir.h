// The "Bank ID Lookup" dialog: the institutions of the bank-identifier directory in a list that a
// search field filters, 500 ms after the last keystroke.
#pragma once

#include "services/translator.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class TFiDirList;

class TfmFiDir : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmFiDir(TFiDirList& directory, QWidget* parent = nullptr);

    // Shows the directory's rows for its current search text and answers the index of the row
    // chosen with Select or a double-click, or -1.
    int SelectRow();
    // Draws the directory's current rows.
    void ShowRows();

    QTreeWidget* ListView1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* edSearch = nullptr;
    QPushButton* btSelect = nullptr;
    QPushButton* btClose = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmFiDir"); }
    void PostTranslate() override {}

private:
    QWidget* BuildPanel();
    void edSearchChange(const QString& text);
    void Timer1Timer();
    void ListView1DblClick();

    TFiDirList& directory_;
};
