// The transaction list's model: one row per row of the window's logic, a check box in the first
// column and the cell texts the logic gives. The model keeps no rows of its own.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// What the list shows, answered by the window's logic.
class TTransactionRowSource {
public:
    virtual ~TTransactionRowSource() = default;
    virtual int RowCount() const = 0;
    virtual QStringList Header() const = 0;
    virtual bool RightAligned(int column) const = 0;
    virtual QString Cell(int row, int column) const = 0;
    virtual bool Checked(int row) const = 0;
    // False when the row cannot change now.
    virtual bool SetChecked(int row, bool checked) = 0;
};

class TTransactionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTransactionTableModel(TTransactionRowSource& source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows were added or removed, or the header changed: the view reads everything again.
    void Rebuild();
    // Texts or check marks changed in place: the view repaints every row.
    void Refresh();

private:
    TTransactionRowSource& source_;
    QStringList header_;
};
