// Small pieces of the window's drawing: the currency list that shows each code with its name,
// and keeping a stored window position on the screen.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>

// The text of item `index` of the currency list as the logic gives it ("USD - US Dollar").
using TCurrencyItemText = std::function<QString(int index)>;

// Draws each currency item with the text the logic gives for it.
class TCurrencyItemDelegate : public QStyledItemDelegate {
public:
    TCurrencyItemDelegate(TCurrencyItemText itemText, QObject* parent)
        : QStyledItemDelegate(parent), itemText_(std::move(itemText)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TCurrencyItemText itemText_;
};

// The currency box: the bare code in the box, code and name in a list three times as wide.
class TCurrencyCombo : public QComboBox {
public:
    explicit TCurrencyCombo(TCurrencyItemText itemText, QWidget* parent = nullptr);
    void showPopup() override;
};

// The end-balance box. Sized by its range, a box for twelve-digit amounts would widen the narrow
// output column; at a fixed small width a long caption beside it left a four-digit balance cut.
// Its width is that of a balance below ten million, "-9,999,999.99", as this box writes it; a
// caption that leaves less than that puts the box on a line of its own.
class TBalanceBox : public QDoubleSpinBox {
public:
    explicit TBalanceBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class QLabel;

// A check box whose caption wraps onto further lines, for the narrow side columns.
class TWrappedCheckBox : public QCheckBox {
public:
    explicit TWrappedCheckBox(const QString& caption, QWidget* parent = nullptr);
    void SetCaption(const QString& caption);
    QString Caption() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QLabel* caption_;
};

// A stored window rectangle moved, and shrunk when it must be, so that it lies wholly inside the
// available screen area: a window never opens off screen after a change of monitors.
QRect KeepInsideScreen(const QRect& stored, const QRect& available);
