/*
 * Answers every query straight from the logic's CSVViewRows and CSVViewColumns, copying nothing,
 * so Rebuild only has to tell the views to read everything again.
 */
#include "ui/forms/SourceRowsModel.h"

int TSourceRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(c_.CSVViewRows.size());
}

int TSourceRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(c_.CSVViewColumns.size());
}

QVariant TSourceRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= c_.CSVViewRows.size()) return {};
    // value() gives an empty text for a row shorter than the header, instead of reading past its
    // end.
    return c_.CSVViewRows[index.row()].value(index.column());
}

QVariant TSourceRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    return c_.CSVViewColumns.value(section);
}

void TSourceRowsModel::Rebuild() {
    beginResetModel();
    endResetModel();
}
