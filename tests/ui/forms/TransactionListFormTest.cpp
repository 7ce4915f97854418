// The transaction list and the source text as the window draws them: where a new load starts,
// and a large file's text shown when its page is.
#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/form_main.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The sample and fixture directories come from build macros joined to the literal paths.
const QString kSample = QStringLiteral(NIMBRELL_SAMPLES_DIR "/sample.ofx");
const QString kBankQif = QStringLiteral(NIMBRELL_FIXTURES_DIR "/qif/bank.qif");

// The form owns the host. The raw pointer lets a test script more opens after the host has been
// moved into the form.
struct Window {
    ScriptedHost* host = nullptr;
    std::unique_ptr<TfmMain> form;
};

// A shown window whose first idle event opened `first`.
Window OpenWindow(const QString& first) {
    // The scripted first open is played by the form's first idle event, which the processEvents
    // call below lets run before the window is returned.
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

// The metatype declaration lets a std::function be a QTest data column.
Q_DECLARE_METATYPE(Action)

class TransactionListFormTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh FormsTestHome, which cleanup destroys.
    void init() {
        ResetForTest();
        home_ = std::make_unique<FormsTestHome>();
    }
    void cleanup() { home_.reset(); }

    // Each row acts on a window scrolled fully to the right. Reading another file, or re-reading
    // after a date-format change, must return the list to column 0. A sort or a year change must
    // leave it at the right edge.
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
        // The sample must be wider than the view, or the scroll checks would prove nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        action(w);
        QCoreApplication::processEvents();
        QVERIFY(w.form->lvImport->model()->rowCount() > 0);
        if (newLoad) {
            QCOMPARE(bar->value(), 0);
            // The header offset is checked as well as the scroll bar, since the drawn columns
            // follow the header.
            QCOMPARE(w.form->lvImport->horizontalHeader()->offset(), 0);
        } else {
            QCOMPARE(bar->value(), bar->maximum());
        }
    }

    void SpaceTogglesTheCheckFromAnyColumn() {
        Window w = OpenWindow(kSample);
        QTableView* list = w.form->lvImport;
        const QAbstractItemModel* model = list->model();
        const auto checked = [model](int row) {
            return model->index(row, 0).data(Qt::CheckStateRole).toInt() == int(Qt::Checked);
        };
        list->setFocus();
        // Space is pressed from the first, the third and the last column. Row 1 is expected to
        // start checked: the first press clears it and the second restores it.
        for (int column : {0, 2, model->columnCount() - 1}) {
            list->setCurrentIndex(model->index(1, column));
            QTest::keyClick(list, Qt::Key_Space);
            QVERIFY2(!checked(1), qPrintable(QStringLiteral("column %1").arg(column)));
            QTest::keyClick(list, Qt::Key_Space);
            QVERIFY2(checked(1), qPrintable(QStringLiteral("column %1").arg(column)));
        }
        // Space must toggle only the current row, so rows 0 and 2 stay checked.
        QVERIFY(checked(0) && checked(2)); // only the current row
    }

    void TheSortArrowFollowsARebuild() {
        Window w = OpenWindow(kSample);
        QHeaderView* header = w.form->lvImport->horizontalHeader();
        // Emitting sectionClicked sorts by column 2 as a header click would.
        emit header->sectionClicked(2);
        QCOMPARE(header->sortIndicatorSection(), 2);
        w.form->SwitchPayeeMemo->click(); // the rows go back to load order
        // After the rows are rebuilt, the indicator must be back on column 0 in ascending order.
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void ALargeFilesTextIsShownWithItsPage() {
        // A QIF file of more than a million characters.
        const QString qif = home_->Path(QStringLiteral("large.qif"));
        QFile f(qif);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("!Type:Bank\n");
        // Each record is about 46 characters, so 30000 records give roughly 1.4 million.
        for (int i = 0; i < 30000; ++i)
            f.write("D03/04/2024\nT-1.00\nPCORNER SHOP NUMBER " + QByteArray::number(i) + "\n^\n");
        f.close();
        Window w = OpenWindow(qif);
        // Each "^"-terminated record becomes one row.
        QCOMPARE(w.form->lvImport->model()->rowCount(), 30000);
        // The text is put in when its page is shown, not with every load.
        QVERIFY(w.form->meFileSource->toPlainText().isEmpty());
        // Both the outer page and the inner raw-view tab must be made current before the text is
        // filled in.
        w.form->pcMain->setCurrentWidget(w.form->tsSource);
        w.form->pcSource->setCurrentWidget(w.form->tsSourceRawView);
        QCoreApplication::processEvents();
        const QString shown = w.form->meFileSource->toPlainText();
        QVERIFY(shown.startsWith(QStringLiteral("!Type:Bank")));
        // The last record must appear, so the whole file is shown without truncation.
        QVERIFY(shown.contains(QStringLiteral("PCORNER SHOP NUMBER 29999")));
    }

private:
    std::unique_ptr<FormsTestHome> home_;
};

QTEST_MAIN(TransactionListFormTest)
#include "TransactionListFormTest.moc"
