// The source table of the delimited-text road as a model over the logic's rows: one column per
// header name, one row per data row, no item per cell.
#pragma once

#include "ui/MainDocument.h"

#include <QAbstractTableModel>

class TSourceRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSourceRowsModel(const TMainControls& controls, QObject* parent = nullptr)
        : QAbstractTableModel(parent), c_(controls) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The logic's rows changed shape or content.
    void Rebuild();

private:
    const TMainControls& c_;
};
