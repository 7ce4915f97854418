#include "ui/forms/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

bool IsBox(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A box asks for the focus on a wheel turn by default; a click or Tab still gives it.
void NoWheelFocus(QWidget* box) {
    if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
}

bool HasFocus(const QWidget* box) {
    const QWidget* focused = QApplication::focusWidget();
    return box->hasFocus() || (focused && box->isAncestorOf(focused));
}

// The panel that scrolls the box into and out of view; none for a box outside a scrolled panel.
QAbstractScrollArea* PanelOf(const QWidget* box) {
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return nullptr;
}

} // namespace

TWheelGuard::TWheelGuard(QWidget* window) : QObject(window), window_(window) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsBox(w)) NoWheelFocus(w);
    qApp->installEventFilter(this);
}

// The search ends at the first window: an open drop-down list is a window of its own, whose
// wheel scrolls the list.
QWidget* TWheelGuard::GuardedBoxOf(QObject* object) const {
    if (!window_ || !object->isWidgetType()) return nullptr;
    for (QWidget* w = static_cast<QWidget*>(object); w && !w->isWindow(); w = w->parentWidget())
        if (IsBox(w)) return window_->isAncestorOf(w) ? w : nullptr;
    return nullptr;
}

// A box made at run time may be polished before it is placed in the window (the account boxes
// are made inside a group that has no parent yet): it is caught again when it is shown there.
bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Wheel) return false;
    QWidget* box = GuardedBoxOf(watched);
    if (!box) return false;
    if (type != QEvent::Wheel) {
        NoWheelFocus(box);
        return false;
    }
    if (HasFocus(box)) return false;
    if (QAbstractScrollArea* panel = PanelOf(box))
        QCoreApplication::sendEvent(panel->verticalScrollBar(), event);
    event->accept();
    return true;
}
