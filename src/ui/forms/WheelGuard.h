// Keeps a turn of the mouse wheel from changing a value nobody picked. Scrolling a panel with the
// pointer over its right column used to change whatever combo or spin box the pointer passed
// (the output's encoding, its currency, the end balance), and the file then said something else.
//
// Every combo box and spin box (numbers and dates) of the window takes a wheel turn only while it
// has the keyboard focus, which a click or Tab gives it; without the focus the turn scrolls the
// panel the box sits in, as it does over the rest of that panel. The wheel itself never gives a
// box the focus. The guard covers boxes made later (the account boxes) as well.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class TWheelGuard : public QObject {
public:
    // Guards every box inside `window` from now on; lives as long as the window.
    explicit TWheelGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box `object` is or belongs to (an editable box's text field), inside the window.
    QWidget* GuardedBoxOf(QObject* object) const;

    QPointer<QWidget> window_;
};
