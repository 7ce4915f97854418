#include "ui/forms/OutputControls.h"

#include "model/currencies.h"

#include <QAbstractItemView>
#include <algorithm>

QString TCurrencyItemDelegate::ItemText(const QString& code) {
    return code + QStringLiteral(" - ") + TCurrencyList::GetDescription(code);
}

void TCurrencyItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.isValid()) option->text = ItemText(index.data(Qt::DisplayRole).toString());
}

TCurrencyCombo::TCurrencyCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TCurrencyItemDelegate(this));
}

void TCurrencyCombo::showPopup() {
    view()->setMinimumWidth(width() * 3);
    QComboBox::showPopup();
}

QRect KeepInsideScreen(const QRect& stored, const QRect& available) {
    if (available.isEmpty()) return stored;
    const int width = std::min(stored.width(), available.width());
    const int height = std::min(stored.height(), available.height());
    const int left = std::clamp(stored.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(stored.top(), available.top(), available.bottom() + 1 - height);
    return QRect(left, top, width, height);
}
