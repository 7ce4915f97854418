/*
 * Tests two helpers for the output side of the window. KeepInsideScreen moves a stored window
 * rectangle into the screen area that is available. The currency combo and its item delegate show
 * text made by a callback in the list rows, while the closed box keeps the bare code. Every test
 * starts from ResetForTest.
 */
#include "ui/forms/OutputControls.h"

#include "ui/forms/FormsTestSupport.h"

#include <QAbstractItemView>
#include <QRect>
#include <QtTest>

// The delegate with its item text reachable.
class ShownDelegate : public TCurrencyItemDelegate {
public:
    // The using declaration below makes the protected initStyleOption public, so the test can read
    // the text the delegate would draw for a row.
    explicit ShownDelegate(TCurrencyItemText text) : TCurrencyItemDelegate(std::move(text), nullptr) {}
    using TCurrencyItemDelegate::initStyleOption;
};

class OutputControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetForTest(); }

    // The expected rectangles keep their size and are shifted to fit. For example, x 2000 with
    // width 756 on a 1280-wide screen becomes 1280 - 756 = 524. A rectangle larger than the screen
    // becomes the screen itself. An empty available rectangle leaves the stored one unchanged.
    void StoredWindowStaysOnScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1280, 800);
        QTest::newRow("inside stays") << QRect(100, 50, 756, 491) << screen << QRect(100, 50, 756, 491);
        QTest::newRow("right of a monitor that is gone")
            << QRect(2000, 100, 756, 491) << screen << QRect(524, 100, 756, 491);
        QTest::newRow("above and left") << QRect(-900, -300, 756, 491) << screen << QRect(0, 0, 756, 491);
        QTest::newRow("larger than the screen") << QRect(10, 10, 3000, 2000) << screen << screen;
        QTest::newRow("screen not at the origin")
            << QRect(0, 0, 756, 491) << QRect(1280, 0, 1024, 768) << QRect(1280, 0, 756, 491);
        QTest::newRow("no screen known") << QRect(5, 5, 756, 491) << QRect() << QRect(5, 5, 756, 491);
    }
    void StoredWindowStaysOnScreen() {
        QFETCH(QRect, stored);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(KeepInsideScreen(stored, available), expected);
    }

    void CurrencyItemsShowTheirNames() {
        // Both the combo and the delegate get the same callback, which turns index 1 into "item
        // 1".
        TCurrencyCombo combo([](int index) { return QStringLiteral("item %1").arg(index); });
        combo.addItems({QStringLiteral("USD"), QStringLiteral("CAD")});
        ShownDelegate shown([](int index) { return QStringLiteral("item %1").arg(index); });
        QStyleOptionViewItem option;
        shown.initStyleOption(&option, combo.model()->index(1, 0));
        QCOMPARE(option.text, QStringLiteral("item 1"));
        QCOMPARE(combo.currentText(), QStringLiteral("USD")); // the box itself keeps the bare code
        combo.resize(60, 20);
        combo.show();
        combo.showPopup();
        // The box is only 60 pixels wide, yet its open list must be at least 180 wide.
        QCOMPARE(combo.view()->minimumWidth(), 180);
        combo.hidePopup();
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(OutputControlsTest)
#include "OutputControlsTest.moc"
