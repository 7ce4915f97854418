// Small pieces of the window's drawing: the currency list that shows each code with its name,
// and keeping a stored window position on the screen.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QRect>
#include <QStyledItemDelegate>

// Draws a currency item as its code, " - " and the currency's description.
class TCurrencyItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QString ItemText(const QString& code);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The currency box: three letters at most, and a list three times as wide as the box.
class TCurrencyCombo : public QComboBox {
public:
    explicit TCurrencyCombo(QWidget* parent = nullptr);
    void showPopup() override;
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
