/*
 * Checks how TQtWindowHost::NameFilters splits a "description|masks" filter into Qt name filters.
 * Masks separated by ";" are shown space-separated in parentheses after the description.
 */
#include "ui/forms/QtWindowHost.h"

#include "ui/forms/FormsTestSupport.h"

#include <QtTest>

class QtWindowHostTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetForTest(); }

    // Each filter shows its masks once: a description that already names them is shown as it is.
    void NameFiltersShowTheirMasksOnce_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        // The description already is "(*.qfx)", so it is kept as it is rather than gaining a
        // second copy of the mask.
        QTest::newRow("save dialog") << QStringLiteral("(*.qfx)|*.qfx") << QStringList{"(*.qfx)"};
        // The open-dialog filter yields two entries: the statement types with all their masks,
        // then the given "All Files" label with "(*.*)".
        QTest::newRow("open dialog") << OpenDialogFilter(QStringLiteral("All Files"))
                                     << QStringList{
                                            "(PDF, MS Money, Quicken, QuickBooks) (*.PDF *.QFX *.QBO *.OFX "
                                            "*.QIF *.OFC *.ASO *.QMTF)",
                                            "All Files (*.*)"};
        // Here the masks are appended: "*.ofx;*.qfx" becomes "(*.ofx *.qfx)".
        QTest::newRow("description without masks")
            << QStringLiteral("Statements|*.ofx;*.qfx") << QStringList{"Statements (*.ofx *.qfx)"};
    }
    void NameFiltersShowTheirMasksOnce() {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QCOMPARE(TQtWindowHost::NameFilters(filter), shown);
    }
};

QTEST_MAIN(QtWindowHostTest)
#include "QtWindowHostTest.moc"
