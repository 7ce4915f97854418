// The rows of the transaction list over the document: check marks and display order kept beside
// the loaded transactions.
#pragma once

#include "ui/MainDocument.h"
#include "ui/forms/TransactionTableModel.h"

#include <QList>

class TWindowRows final : public TTransactionRowSource {
public:
    int RowCount() const override { return int(order_.size()); }
    QStringList Header() const override;
    bool RightAligned(int column) const override;
    QString Cell(int row, int column) const override;
    bool Checked(int row) const override { return checked_.value(row); }
    void SetChecked(int row, bool checked) override;
    void SortByColumn(int column, bool ascending) override;

    void Clear();
    // Opens one statement file and appends its rows, checked. True when a reader took it.
    bool Open(const QString& fileName);
    // The text of the last statement file read.
    const QString& SourceText() const { return source_; }
    void ChangeSign(int row);
    // Checked rows in display order.
    QList<TParsedTransaction*> CheckedInOrder() const;
    bool Save(const QString& fileName, const QString& intuBid, const QString& encoding);

private:
    void Rebuild();

    TMainDocument doc_;
    QList<TParsedTransaction*> order_;
    QList<bool> checked_;
    QString source_;
};
