/*
 * Forwards every query to the row source except the header, which it copies when built and on each
 * Rebuild, so a header change shows only after Rebuild. Check marks live only in the first column.
 * setData asks the source first and signals a change only when the source accepts, so a click
 * refused while a load runs leaves the box as it was.
 */
#include "ui/forms/TransactionTableModel.h"

TTransactionTableModel::TTransactionTableModel(TTransactionRowSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), header_(source.Header()) {}

int TTransactionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_.RowCount();
}

int TTransactionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(header_.size());
}

QVariant TTransactionTableModel::data(const QModelIndex& index, int role) const {
    // The live row count guards indexes that a view still holds after the source shrank and before
    // Rebuild ran.
    if (!index.isValid() || index.row() >= source_.RowCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return source_.Cell(index.row(), index.column());
    case Qt::CheckStateRole:
        if (index.column() != 0) return {};
        return source_.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (source_.RightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

bool TTransactionTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= source_.RowCount()) return false;
    // Only Qt::Checked counts as checked; a partly checked state is stored as unchecked.
    if (!source_.SetChecked(index.row(), value.toInt() == Qt::Checked)) return false;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TTransactionTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TTransactionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Columns are bounded by the copied header, the same count columnCount reports.
    if (orientation != Qt::Horizontal || section < 0 || section >= header_.size()) return {};
    if (role == Qt::DisplayRole) return header_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (source_.RightAligned(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void TTransactionTableModel::Rebuild() {
    beginResetModel();
    header_ = source_.Header();
    endResetModel();
}

void TTransactionTableModel::Refresh() {
    // With no rows or no columns, index(rowCount() - 1, ...) would not be a valid index, so
    // nothing is emitted.
    if (rowCount() == 0 || columnCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
