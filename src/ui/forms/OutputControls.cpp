/*
 * Implements the window's small drawing pieces: a delegate that swaps each list item's text for
 * the text the logic gives for its row, a currency box that installs that delegate and opens a
 * drop-down three times its own width, a balance box sized by a sample amount instead of its
 * range, a check box whose caption is a word-wrapped label inside it, and the clamp of a stored
 * window rectangle into the screen. The box itself shows the item's own text, so the logic's
 * longer text appears only in the drop-down list.
 */
#include "ui/forms/OutputControls.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <algorithm>

void TCurrencyItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base fills in the model's text first and it is then replaced; only the row picks the new
    // text, so the column and the model's data play no part.
    if (index.isValid()) option->text = itemText_(index.row());
}

TCurrencyCombo::TCurrencyCombo(TCurrencyItemText itemText, QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TCurrencyItemDelegate(std::move(itemText), this));
}

void TCurrencyCombo::showPopup() {
    // Set before the base opens the list, so the width is in place when the popup is laid out;
    // this is a minimum, so the list may still come out wider.
    view()->setMinimumWidth(width() * 3);
    QComboBox::showPopup();
}

TBalanceBox::TBalanceBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // Twelve digits before the point, which is why sizeHint below does not measure this range.
    setRange(-999999999999.99, 999999999999.99);
    setDecimals(2);
    setGroupSeparatorShown(true);
}

// As the spin box measures its range's limits, with the sample balance instead.
QSize TBalanceBox::sizeHint() const {
    ensurePolished();
    const QString text = textFromValue(-9999999.99) + prefix() + suffix() + QLatin1Char(' ');
    const int cursor = 2;
    const QSize content(fontMetrics().horizontalAdvance(text) + cursor, lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

QSize TBalanceBox::minimumSizeHint() const {
    return sizeHint();
}

QRect KeepInsideScreen(const QRect& stored, const QRect& available) {
    if (available.isEmpty()) return stored;
    const int width = std::min(stored.width(), available.width());
    const int height = std::min(stored.height(), available.height());
    // right() is left + width - 1, hence the + 1. Example: stored 1800x900 at (1500, 100) on a
    // 1920x1080 area at (0, 0) keeps its size and moves left to 1920 - 1800 = 120; an empty area
    // returns the stored rectangle unchanged.
    const int left = std::clamp(stored.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(stored.top(), available.top(), available.bottom() + 1 - height);
    return QRect(left, top, width, height);
}

TWrappedCheckBox::TWrappedCheckBox(const QString& caption, QWidget* parent) : QCheckBox(parent) {
    caption_ = new QLabel(caption, this);
    caption_->setWordWrap(true);
    // Clicks on the caption go to the check box beneath, and hitButton counts the whole rectangle,
    // so a click anywhere toggles it.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QStyleOptionButton option;
    option.initFrom(this);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    QHBoxLayout* layout = new QHBoxLayout(this);
    // The left margin is the indicator plus its spacing, so the caption starts where the check
    // box's own text would and never covers the indicator.
    layout->setContentsMargins(indicator, 0, 0, 0);
    layout->addWidget(caption_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void TWrappedCheckBox::SetCaption(const QString& caption) {
    caption_->setText(caption);
    // The new caption may need a different number of lines; updateGeometry makes the layout ask
    // for the sizes again.
    updateGeometry();
}

QString TWrappedCheckBox::Caption() const {
    return caption_->text();
}

QSize TWrappedCheckBox::sizeHint() const {
    // expandedTo keeps the box at least as large as a plain check box, so a short or empty caption
    // never squeezes the indicator.
    return layout()->totalSizeHint().expandedTo(QCheckBox::sizeHint());
}

// A few characters wide: the caption takes more lines rather than widening its column.
QSize TWrappedCheckBox::minimumSizeHint() const {
    const int width =
        layout()->contentsMargins().left() + fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM"));
    return QSize(width, heightForWidth(width));
}

int TWrappedCheckBox::heightForWidth(int width) const {
    // A one-line caption can be shorter than the indicator; the check box's own height is the
    // floor.
    return std::max(layout()->totalHeightForWidth(width), QCheckBox::sizeHint().height());
}
