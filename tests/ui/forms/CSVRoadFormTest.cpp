// The delimited-text controls of the main window: present under their names, hidden, and the
// source table drawn from the logic's rows through a model.
#include "csvimport/CSVImportRoad.h"
#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/form_main.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <memory>

class CSVRoadFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        home_ = std::make_unique<FormsTestHome>();
        ResetForTest();
    }
    void cleanup() { home_.reset(); }

    void ControlsExistAndStayHidden() {
        TfmMain form({}, std::make_unique<ScriptedHost>());
        form.show();
        QVERIFY(form.findChild<QComboBox*>(QStringLiteral("cbProfiles")));
        QVERIFY(form.findChild<QPushButton*>(QStringLiteral("btReviewMapping")));
        QVERIFY(!form.cbProfiles->isVisibleTo(&form));
        QVERIFY(!form.btReviewMapping->isVisibleTo(&form));
        QVERIFY(!form.ConvertExcelwithIIFlayouttoIIFformat1->isVisible());
        QCOMPARE(form.cbProfiles->itemText(0), QStringLiteral("[auto]"));
        // A view over a model: no item per cell.
        QVERIFY(!qobject_cast<QTableWidget*>(form.CSVView));
        QVERIFY(form.CSVView->model());
    }

    void SourceTableShowsTheRowsOfALoad() {
        TfmMain form({}, std::make_unique<ScriptedHost>());
        form.show();
        form.Document().controls().meFileSource =
            QStringLiteral("Date,Description,Amount\n01/02/2020,Tea,-2.00\n01/03/2020,Coffee,-3.50\n");
        const QStringList lines = CSVTextLines(form.Document().controls().meFileSource);
        QCOMPARE(form.Document().LoadTransactions(QString(), &lines, QString(), false), 2);
        // Any command of the window draws the logic's values; sorting the source table is one.
        emit form.CSVView->horizontalHeader()->sectionClicked(1);
        const QAbstractItemModel* model = form.CSVView->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Coffee"));
        QCOMPARE(form.pcMain->currentWidget(), form.tsGrid);
        QVERIFY(form.btReviewMapping->isEnabled());
    }

private:
    std::unique_ptr<FormsTestHome> home_;
};

QTEST_MAIN(CSVRoadFormTest)
#include "CSVRoadFormTest.moc"
