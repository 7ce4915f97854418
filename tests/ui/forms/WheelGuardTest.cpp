// A turn of the mouse wheel over the window changes no value the user did not pick: every combo
// and spin box takes it only with the keyboard focus; without it the panel scrolls.
#include "ui/forms/WheelGuard.h"

#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/form_main.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <memory>

namespace {

const QString kSample = QStringLiteral(NIMBRELL_SAMPLES_DIR "/sample.ofx");
const QString kOtherBank = QStringLiteral(NIMBRELL_FIXTURES_DIR "/ofx/bank_xml.ofx");

// What a box shows: its text (an editable combo's or a spin box's) or its chosen item.
QString ValueOf(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    return static_cast<const QAbstractSpinBox*>(box)->text();
}

constexpr int kDown = -120;
constexpr int kUp = 120;

// One notch over the box.
void Turn(QWidget* box, int delta) {
    const QPoint at = box->rect().center();
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
}

// One notch of a real mouse over the box: delivered to the widget under the pointer (an editable
// box's text field) and given the focus there as the box's focus policy allows.
void TurnByHand(QWidget* box, int delta) {
    const QPoint center = box->rect().center();
    QWidget* under = box->childAt(center) ? box->childAt(center) : box;
    const QPoint at = under->mapFrom(box, center);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel); // as QTest delivers its key events: sendEvent would clear the mark
}

// A turn that changes the value: towards the previous item when a combo shows its last one.
int Changing(const QWidget* box) {
    const auto* combo = qobject_cast<const QComboBox*>(box);
    return combo && combo->currentIndex() == combo->count() - 1 ? kUp : kDown;
}

// The names of the side columns' boxes and the list's date order, as the window shows them with
// one account. A changed input setting reads the file again, which makes new account boxes.
QStringList BoxNames(const TfmMain& form) {
    QStringList names;
    for (QWidget* column : {form.paLeftContainer, form.paOutputContainer})
        for (QWidget* w : column->findChildren<QWidget*>())
            if ((qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) && w->isVisible())
                names.append(w->objectName());
    names.append(form.ShowDates->objectName());
    return names;
}

} // namespace

class WheelGuardTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetForTest();
        home_ = std::make_unique<FormsTestHome>();
    }
    void cleanup() { home_.reset(); }

    void OnlyAFocusedBoxTakesTheWheel() {
        auto host = std::make_unique<ScriptedHost>();
        host->opens = {{kSample}}; // one account box in the right column
        TfmMain form({}, std::move(host));
        // Histories give the editable boxes somewhere to turn to; the first idle event shows them.
        const QStringList history = {QStringLiteral("1001"), QStringLiteral("1002")};
        form.Document().memorizedAccounts() = history;
        for (TComboValue* box :
             {&form.Document().controls().edINTUBID, &form.Document().controls().edOFXBankID,
              &form.Document().controls().cbBranchID})
            box->items = history;
        form.show();
        QCoreApplication::processEvents();
        QTRY_VERIFY(form.findChild<QWidget*>(QStringLiteral("AccountID0"))->isVisible());
        const QStringList names = BoxNames(form);
        QCOMPARE(names.size(), 13);
        QScrollBar* panel = form.paOutputBox->verticalScrollBar();
        QVERIFY(panel->maximum() > 0); // at the window's first size the right column scrolls
        for (const QString& name : names) {
            QWidget* box = form.findChild<QWidget*>(name);
            QVERIFY2(box, qPrintable(name));
            form.edFileName->setFocus();
            panel->setValue(0);
            const QString before = ValueOf(box);
            Turn(box, kDown);
            QVERIFY2(ValueOf(box) == before, qPrintable(name + QStringLiteral(" changed without the focus")));
            if (form.paOutputContainer->isAncestorOf(box))
                QVERIFY2(panel->value() > 0, qPrintable(name + QStringLiteral(": the panel did not scroll")));
            box->setFocus();
            Turn(box, Changing(box));
            QVERIFY2(ValueOf(box) != before,
                     qPrintable(name + QStringLiteral(" ignored the wheel with the focus")));
        }
    }

    // The boxes made for the accounts of loaded statements are the ones a scrolling hand passes
    // most: a turn over them leaves the keyboard where it was, so typing never reaches them.
    void TheWheelGivesNoBoxTheFocus() {
        auto host = std::make_unique<ScriptedHost>();
        host->opens = {{kSample, kOtherBank}};
        TfmMain form({}, std::move(host));
        form.show();
        QCoreApplication::processEvents();
        QTRY_VERIFY(form.findChild<QWidget*>(QStringLiteral("AccountID1")) &&
                    form.findChild<QWidget*>(QStringLiteral("AccountID1"))->isVisible());
        QStringList names = BoxNames(form);
        for (const QString& made : {QStringLiteral("AccountID0"), QStringLiteral("AccountType0"),
                                    QStringLiteral("AccountID1"), QStringLiteral("AccountType1")})
            QVERIFY2(names.contains(made), qPrintable(made));
        for (const QString& name : names) {
            QWidget* box = form.findChild<QWidget*>(name);
            form.edFileName->setFocus();
            form.paOutputBox->ensureWidgetVisible(box);
            const QString before = ValueOf(box);
            TurnByHand(box, kDown);
            QVERIFY2(form.edFileName->hasFocus(), qPrintable(name + QStringLiteral(" took the focus")));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("XY"));
            QVERIFY2(ValueOf(box) == before, qPrintable(name + QStringLiteral(" changed")));
        }
    }

    // A real turn over a box would give it the focus first; a box made later is guarded too.
    void NoBoxTakesTheFocusFromTheWheel() {
        QWidget window;
        TWheelGuard guard(&window);
        auto* early = new QComboBox(&window);
        window.show();
        auto* late = new QComboBox(&window);
        late->show();
        QCoreApplication::processEvents();
        for (QWidget* box : {static_cast<QWidget*>(early), static_cast<QWidget*>(late)})
            QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    }

    // An open drop-down list is a window of its own: the wheel scrolls it.
    void AnOpenListScrolls() {
        QWidget window;
        TWheelGuard guard(&window);
        auto* box = new QComboBox(&window);
        for (int i = 0; i < 100; ++i)
            box->addItem(QString::number(i));
        window.show();
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        Turn(list->viewport(), kDown);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        box->hidePopup();
    }

private:
    std::unique_ptr<FormsTestHome> home_;
};

QTEST_MAIN(WheelGuardTest)
#include "WheelGuardTest.moc"
