/*
 * Keeps a display order and a check mark for each transaction of one TMainDocument, as two
 * parallel lists indexed by display row. Open and Clear reset both lists from the document, and
 * sorting permutes them together. Save hands the document only the checked rows, in display order.
 * The lists hold pointers to the document's transactions, so ChangeSign edits what Save writes.
 */
#include "ui/forms/WindowRows.h"

#include "platform/DateTime.h"

#include <QFile>
#include <algorithm>
#include <numeric>

namespace {

// Column numbers in the order Header lists its titles; ColumnCount is 5.
enum Column { RowNo, Date, Payee, Amount, Memo, ColumnCount };

} // namespace

QStringList TWindowRows::Header() const {
    return {QStringLiteral("Row #"), QStringLiteral("Date"), QStringLiteral("Name (Payee/r)"),
            QStringLiteral("Amount"), QStringLiteral("Memo")};
}

bool TWindowRows::RightAligned(int column) const {
    return column == RowNo || column == Amount;
}

QString TWindowRows::Cell(int row, int column) const {
    const TParsedTransaction* t = order_.value(row);
    if (!t) return {};
    switch (column) {
    case RowNo:
        // Numbers a row by its place in the document, not on screen, so the number survives
        // sorting: the document's third transaction shows "3" wherever it sits.
        return QString::number(doc_.transactions().indexOf(t) + 1);
    case Date:
        return QString::number(t->Date());
    case Payee:
        return t->Payee();
    case Amount:
        return QString::number(t->Amount(), 'f', 2);
    case Memo:
        return t->Memo();
    default:
        return {};
    }
}

void TWindowRows::SetChecked(int row, bool checked) {
    if (row >= 0 && row < checked_.size()) checked_[row] = checked;
}

// Sorts row indices by their displayed cell text. The sort is stable, so rows with equal text keep
// their current order. Both lists are then rebuilt from those indices, so each check mark stays
// with its transaction.
void TWindowRows::SortByColumn(int column, bool ascending) {
    QList<int> index(order_.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
        const QString x = Cell(a, column), y = Cell(b, column);
        return ascending ? x < y : y < x;
    });
    QList<TParsedTransaction*> order;
    QList<bool> checked;
    for (int i : index) {
        order.append(order_[i]);
        checked.append(checked_[i]);
    }
    order_ = order;
    checked_ = checked;
}

void TWindowRows::Clear() {
    order_.clear();
    checked_.clear();
    doc_.Clear();
}

bool TWindowRows::Open(const QString& fileName) {
    const bool read = doc_.OpenStatementFile(fileName);
    if (read) {
        QFile file(fileName);
        // The source text changes only when a reader took the file and it can be read again;
        // otherwise the previous text stays.
        if (file.open(QIODevice::ReadOnly)) source_ = QString::fromLocal8Bit(file.readAll());
    }
    Rebuild();
    return read;
}

void TWindowRows::Rebuild() {
    order_ = doc_.transactions();
    // Puts the rows back in the document's order with every row checked, dropping any earlier sort
    // or unchecked rows.
    checked_ = QList<bool>(order_.size(), true);
}

void TWindowRows::ChangeSign(int row) {
    if (TParsedTransaction* t = order_.value(row)) t->SetAmount(-t->Amount());
}

QList<TParsedTransaction*> TWindowRows::CheckedInOrder() const {
    QList<TParsedTransaction*> rows;
    for (int i = 0; i < order_.size(); ++i)
        if (checked_[i]) rows.append(order_[i]);
    return rows;
}

bool TWindowRows::Save(const QString& fileName, const QString& intuBid, const QString& encoding) {
    return doc_.SaveOFXFile(fileName, CheckedInOrder(), intuBid, encoding);
}
