// The transaction list as the window draws it: where a new load starts, and the cells the view
// asks for.
#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/form_main.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString kSample = QStringLiteral(NIMBRELL_SAMPLES_DIR "/sample.ofx");
const QString kBankQif = QStringLiteral(NIMBRELL_FIXTURES_DIR "/qif/bank.qif");

struct Window {
    ScriptedHost* host = nullptr;
    std::unique_ptr<TfmMain> form;
};

// A shown window whose first idle event opened `first`.
Window OpenWindow(const QString& first) {
    auto host = std::make_unique<ScriptedHost>();
    host->opens = {{first}};
    Window w;
    w.host = host.get();
    w.form = std::make_unique<TfmMain>(QStringList(), std::move(host));
    w.form->show();
    QCoreApplication::processEvents();
    return w;
}

using Action = std::function<void(Window&)>;

} // namespace

Q_DECLARE_METATYPE(Action)

class TransactionListFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetForTest();
        home_ = std::make_unique<FormsTestHome>();
    }
    void cleanup() { home_.reset(); }

    void ANewLoadStartsAtTheFirstColumn_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("newLoad");
        QTest::newRow("another file") << Action([](Window& w) {
            w.host->opens = {{kBankQif}};
            w.form->btReadFile->click();
        }) << true;
        QTest::newRow("the file read again in another date order")
            << Action([](Window& w) { w.form->cbInputDateFormat->setCurrentIndex(1); }) << true;
        QTest::newRow("a sort keeps the place")
            << Action([](Window& w) { emit w.form->lvImport->horizontalHeader()->sectionClicked(2); })
            << false;
        QTest::newRow("a new year keeps the place")
            << Action([](Window& w) { w.form->edYear->setValue(w.form->edYear->value() - 1); }) << false;
    }
    void ANewLoadStartsAtTheFirstColumn() {
        QFETCH(Action, action);
        QFETCH(bool, newLoad);
        Window w = OpenWindow(kSample);
        QScrollBar* bar = w.form->lvImport->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        action(w);
        QCoreApplication::processEvents();
        QVERIFY(w.form->lvImport->model()->rowCount() > 0);
        if (newLoad) {
            QCOMPARE(bar->value(), 0);
            QCOMPARE(w.form->lvImport->horizontalHeader()->offset(), 0);
        } else {
            QCOMPARE(bar->value(), bar->maximum());
        }
    }

private:
    std::unique_ptr<FormsTestHome> home_;
};

QTEST_MAIN(TransactionListFormTest)
#include "TransactionListFormTest.moc"
