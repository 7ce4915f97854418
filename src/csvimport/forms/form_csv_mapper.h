// The column-mapping dialog: which column of a delimited-text file holds each value, the output
// account, and the name the mapping is kept under. A preview of the file under the mapping it
// was opened with fills the right-hand table.
#pragma once

#include "csvimport/CSVParser.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStandardItemModel;
class QTableView;
class QWidget;

class TfmCSVMapper : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog modally. True when the user saved: `CSVConfig` and `profilename` then hold
    // the choices; false (both unchanged) when cancelled.
    static bool DoCSVMapping(const QStringList& CSV, TCSVConfig& CSVConfig, QString& profilename,
                             QWidget* parent = nullptr);

    TfmCSVMapper(const QStringList& CSV, const TCSVConfig& CSVConfig, const QString& profilename,
                 QWidget* parent = nullptr);

    // The record with the dialog's choices applied to the record it was opened with.
    TCSVConfig ChosenConfig() const;
    QString ChosenProfileName() const;

    // The TAB character for "[TAB]"; any other text is given back as it is.
    static QString IfTab(const QString& s);
    // How many rows the preview shows at most.
    static constexpr int kPreviewRows = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One mapping row: the record's field and the combo that edits it (bound by position).
    struct MappingRow {
        QString TCSVConfig::*field;
        QComboBox* combo;
    };

    void BuildFrame();
    void BuildMappingRows();
    void BuildOutputAccountRows();
    void AddLabelledRow(const QString& caption, QWidget* editor);
    QComboBox* NewMappingCombo(const QString& selected);
    void FillPreview();
    void FitHeightToScreen();
    void SetPreviewHeader(const QStringList& Header);
    bool AddPreviewRow(unsigned RowNumber, const QStringList& Header, const CSVFieldViews& Row,
                       const TCSVConfig& CSVConfig, const QString& aLabel);

    void edProfileChange();
    void edProfileEnter();
    void edProfileExit();
    void cbFieldSeparatorChange() {}

    QStringList CSVLines;
    TCSVConfig conf;
    QStringList header_;
    QList<MappingRow> rows_;
    QWidget* rowsWidget_ = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QTableView* CSVView = nullptr;
    QStandardItemModel* preview_ = nullptr;
    QLineEdit* edProfile = nullptr;
    QPushButton* btOk = nullptr;
    QComboBox* AccountOFXType = nullptr;
    QLineEdit* AccountID = nullptr;
    QComboBox* Currency = nullptr;
    qint64 lastPump_ = 0;
};
