/*
 * Qt Test cases for the bank directory dialog TfmFiDir and the main window's look-up button that
 * opens it. Each case gets a fresh test home from init, which cleanup removes, and writes the
 * directory file into it. The dialog is modal, so a 50 ms single-shot timer set before the
 * blocking call clicks its buttons from inside the dialog's own event loop; SelectRow then returns
 * the chosen row, or -1 when nothing was chosen.
 */
#include "ui/FiDir.h"
#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/QtWindowHost.h"
#include "ui/forms/form_fidir.h"
#include "ui/forms/form_main.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// Two lines that are never rows, then three institutions in the directory's TAB-separated form.
const char kDirectory[] = "FIDIR\t2\n"
                          "ID\tNAME\n"
                          "3000\t12\t7\tWells Fargo\tx\tACTIVE\tBANKING&WEB-CONNECT\n"
                          "1234\t5\tFirst Credit Union\tACTIVE\tCREDIT&WEB-CONNECT\n"
                          "4321\tNorth Savings Bank\tINACTIVE\tBANKING\n";

// Creates missing parent folders before writing and returns the path so callers can pass it
// straight on.
QString WriteDirectory(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(kDirectory);
    return path;
}

// Column 0 of each top-level row holds the institution's ID.
QStringList Ids(const QTreeWidget* list) {
    QStringList ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids.append(list->topLevelItem(i)->text(0));
    return ids;
}

// Picks row `row` of the modal bank dialog once it shows and presses Select.
void SelectWhenShown(int row) {
    // If no modal dialog is up when the timer fires, it does nothing.
    QTimer::singleShot(50, [row] {
        auto* dialog = qobject_cast<TfmFiDir*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->ListView1->setCurrentItem(dialog->ListView1->topLevelItem(row));
        dialog->btSelect->click();
    });
}

} // namespace

class BankLookupTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetForTest();
        home_ = std::make_unique<FormsTestHome>();
    }
    void cleanup() { home_.reset(); }

    void NoteAndButtonsShowWhole() {
        TFiDirList directory;
        TfmFiDir dialog(directory);
        dialog.show();
        // A few event passes let the shown dialog finish its layout before its texts are measured.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(dialog.Label1->text(),
                 QStringLiteral(
                     "Please make sure a bank you choose supports the account type you are converting for"));
        // TextsCut lists the texts that do not fit; the failure message prints them.
        const QStringList cut = TextsCut(&dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QChar('\n'))));
        QVERIFY(
            dialog.rect().contains(QRect(dialog.Label1->mapTo(&dialog, QPoint()), dialog.Label1->size())));
    }

    void SearchFiltersAfterTheTypingStops() {
        const QString file = WriteDirectory(home_->Path(QStringLiteral("fidir.txt")));
        TFiDirList directory;
        TfmFiDir dialog(directory);
        // The list is loaded before the rows are shown; the file's first two lines do not become
        // rows.
        directory.PopulateList(file, QString(), true);
        dialog.ShowRows();
        QCOMPARE(Ids(dialog.ListView1), (QStringList{"3000", "1234", "4321"}));
        QCOMPARE(dialog.edSearch->placeholderText(), QStringLiteral("Type here to search..."));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.edSearch->setFocus();
        QTest::keyClicks(dialog.edSearch, QStringLiteral("credit"));
        // Typing alone does not filter; the filter runs after a pause, which QTRY waits up to 3000
        // ms for.
        QCOMPARE(dialog.ListView1->topLevelItemCount(), 3); // not before the pause
        QTRY_COMPARE_WITH_TIMEOUT(Ids(dialog.ListView1), QStringList{"1234"}, 3000);
        // The type column reads CREDITCARD for the row the file marks CREDIT&WEB-CONNECT.
        QCOMPARE(dialog.ListView1->topLevelItem(0)->text(2), QStringLiteral("CREDITCARD"));
    }

    void SelectAnswersTheRowAndCloseAnswersNone() {
        const QString file = WriteDirectory(home_->Path(QStringLiteral("fidir.txt")));
        TFiDirList directory;
        TfmFiDir dialog(directory);
        directory.PopulateList(file, QString(), true);
        SelectWhenShown(1);
        QCOMPARE(dialog.SelectRow(), 1);
        QTimer::singleShot(50, [&] { dialog.btClose->click(); });
        QCOMPARE(dialog.SelectRow(), -1);
        // The timer is set first but fires only inside SelectRow, after the selection and current
        // item are cleared, so Select has no row to answer with.
        QTimer::singleShot(50, [&] { dialog.btSelect->click(); }); // nothing selected
        dialog.ListView1->clearSelection();
        dialog.ListView1->setCurrentItem(nullptr);
        QCOMPARE(dialog.SelectRow(), -1);
    }

    void LookUpPutsTheChoiceIntoTheWindow() {
        // The directory goes into a share subfolder of the test home, where the look-up finds it.
        WriteDirectory(home_->Path(QStringLiteral("share/Quicken/fidir.txt")));
        auto form = std::make_unique<TfmMain>(QStringList{}, std::make_unique<ScriptedHost>());
        SelectWhenShown(1);
        form->btLookUpINTUBID->click();
        // Row 1 is ID 1234, which the look-up puts into the combo box; the box's hint ends with
        // that row's type.
        QCOMPARE(form->edINTUBID->currentText(), QStringLiteral("1234"));
        QVERIFY(form->HintFor(QStringLiteral("edINTUBID")).endsWith(QStringLiteral("CREDITCARD")));
    }

private:
    std::unique_ptr<FormsTestHome> home_;
};

QTEST_MAIN(BankLookupTest)
#include "BankLookupTest.moc"
