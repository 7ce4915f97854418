// The transaction list's rows as the window's logic holds them.
#pragma once

#include "ui/MainDocument.h"
#include "ui/forms/TransactionTableModel.h"

#include <functional>

class TDocumentRows final : public TTransactionRowSource {
public:
    // `canChange` answers whether the list may change now (not while a load runs).
    TDocumentRows(TMainDocument& doc, std::function<bool()> canChange)
        : doc_(doc), canChange_(std::move(canChange)) {}

    int RowCount() const override { return int(doc_.rows().size()); }
    QStringList Header() const override { return doc_.ColumnCaptions(); }
    bool RightAligned(int column) const override { return doc_.ColumnRightAligned().value(column); }
    QString Cell(int row, int column) const override { return doc_.rows().at(row).cells().value(column); }
    bool Checked(int row) const override { return doc_.rows().at(row).checked; }
    bool SetChecked(int row, bool checked) override {
        if (!canChange_()) return false;
        doc_.SetChecked(row, checked);
        return true;
    }

private:
    TMainDocument& doc_;
    std::function<bool()> canChange_;
};
