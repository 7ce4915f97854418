// The column-mapping dialog and the file-search progress dialog, offscreen.
#include "csvimport/forms/form_csv_mapper.h"
#include "csvimport/forms/form_filesearchprogress.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every test calls this first, so widgets always have one application. argc and argv are static
// because QApplication keeps references to them for its lifetime.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "test_csvimport";
    static char* argv[] = {name, nullptr};
    // The registry of input devices is made first so that it outlives the application at exit: a
    // synthesised key event registers a keyboard that the application frees.
    static const qsizetype devices = QInputDevice::devices().size();
    Q_UNUSED(devices);
    static QApplication app(argc, argv);
    return app;
}

// The fourth column is named exactly like the combos' first item, so tests can show that a choice
// is bound by index, not by text.
const QStringList kFile{"Date,Description,Amount,Do not use", "01/02/2020,Coffee,-3.50,x",
                        "01/03/2020,Tea,-2.00,y"};

// Runs full detection with month-first dates, as the dialog tests need.
TCSVConfig Detected(const QStringList& lines) {
    TCSVConfig c;
    DetectCSVConfig(lines, QStringLiteral("m/d/y"), c);
    return c;
}

// Runs `act` on the mapping dialog once it is shown modally.
void WhenModal(std::function<void(TfmCSVMapper*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<TfmCSVMapper*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// The mapping combo of a caption (its label's buddy).
QComboBox* RowCombo(QWidget& dialog, const QString& caption) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == caption) return qobject_cast<QComboBox*>(label->buddy());
    return nullptr;
}

// Save stays disabled for an empty, whitespace-only or placeholder profile name.
TEST(CSVMapperDialog, SaveNeedsAProfileName) {
    Application();
    TfmCSVMapper dialog(kFile, Detected(kFile), QString());
    auto* save = dialog.findChild<QPushButton*>(QStringLiteral("btOk"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("edProfile"));
    ASSERT_TRUE(save && name);
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral("Enter profile name here"));
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral("  "));
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral("My bank"));
    EXPECT_TRUE(save->isEnabled());
}

// Cancel and Escape are each tried after the Memo combo has been set to its first item.
// DoCSVMapping returns false and leaves both the configuration and the profile as they were.
TEST(CSVMapperDialog, CancelAndEscapeLeaveEverythingUnchanged) {
    Application();
    for (bool escape : {false, true}) {
        TCSVConfig c = Detected(kFile);
        const TCSVConfig before = c;
        QString profile = QStringLiteral("P");
        WhenModal([escape](TfmCSVMapper* dialog) {
            RowCombo(*dialog, QStringLiteral("Memo"))->setCurrentIndex(0);
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(dialog, &key);
            } else {
                dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            }
        });
        EXPECT_FALSE(TfmCSVMapper::DoCSVMapping(kFile, c, profile));
        EXPECT_EQ(c, before);
        EXPECT_EQ(profile, QStringLiteral("P"));
    }
}

// "savings" shows upper-cased. Index 0 is the unused item and 1 to 4 are the file's columns, so
// index 4 picks the column named "Do not use". The saved profile name is trimmed.
TEST(CSVMapperDialog, SaveReturnsTheChoicesBoundByPosition) {
    Application();
    TCSVConfig c = Detected(kFile);
    c.OutputAccountOFXType = QStringLiteral("savings");
    QString profile;
    WhenModal([](TfmCSVMapper* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("AccountOFXType"))->currentText(),
                  QStringLiteral("SAVINGS"));
        // A column named like the first item is still a column.
        RowCombo(*dialog, QStringLiteral("Doc/Check #"))->setCurrentIndex(4);
        dialog->findChild<QLineEdit*>(QStringLiteral("AccountID"))->setText(QStringLiteral("12345"));
        dialog->findChild<QLineEdit*>(QStringLiteral("edProfile"))->setText(QStringLiteral(" Bank "));
        dialog->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    ASSERT_TRUE(TfmCSVMapper::DoCSVMapping(kFile, c, profile));
    EXPECT_EQ(profile, QStringLiteral("Bank"));
    EXPECT_EQ(c.CheckField, QStringLiteral("Do not use"));
    EXPECT_EQ(c.DateField, QStringLiteral("Date"));
    EXPECT_EQ(c.OutputAccountID, QStringLiteral("12345"));
    EXPECT_EQ(c.OutputAccountOFXType, QStringLiteral("SAVINGS"));
}

// The unknown column "Posted" shows as unused, and ChosenConfig clears it. The unknown type
// "brokerage" shows as CHECKING.
TEST(CSVMapperDialog, MissingColumnShowsAsUnusedAndIsClearedOnSave) {
    Application();
    TCSVConfig c = Detected(kFile);
    c.DateField = QStringLiteral("Posted");
    c.OutputAccountOFXType = QStringLiteral("brokerage");
    TfmCSVMapper dialog(kFile, c, QStringLiteral("P"));
    EXPECT_EQ(RowCombo(dialog, QStringLiteral("Date"))->currentText(), QStringLiteral("Do not use"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("AccountOFXType"))->currentText(),
              QStringLiteral("CHECKING"));
    EXPECT_TRUE(dialog.ChosenConfig().DateField.isEmpty());
    EXPECT_EQ(dialog.ChosenConfig().MemoField, QStringLiteral("Description"));
}

// Both cases must show and save the file's own spelling: the first after leading blank lines, the
// second from names held in another case.
TEST(CSVMapperDialog, KeepsTheMappingTheImportReads) {
    Application();
    struct Case {
        const char* name;
        QStringList lines;
        TCSVConfig config;
    };
    const QStringList blankFirst{"", "Date,Description,Amount", "01/02/2020,Coffee,-3.50"};
    TCSVConfig otherCase = Detected(kFile);
    otherCase.DateField = QStringLiteral("DATE");
    otherCase.MemoField = QStringLiteral("description");
    const Case cases[] = {
        {"blank first line, as detected", blankFirst, Detected(blankFirst)},
        {"names in another case", kFile, otherCase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfmCSVMapper dialog(c.lines, c.config, QStringLiteral("P"));
        QComboBox* date = RowCombo(dialog, QStringLiteral("Date"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->itemText(1), QStringLiteral("Date")) << "the file's own names are offered";
        EXPECT_EQ(date->currentText(), QStringLiteral("Date"));
        EXPECT_EQ(RowCombo(dialog, QStringLiteral("Memo"))->currentText(), QStringLiteral("Description"));
        const TCSVConfig saved = dialog.ChosenConfig();
        EXPECT_EQ(saved.DateField, QStringLiteral("Date"));
        EXPECT_EQ(saved.MemoField, QStringLiteral("Description"));
        EXPECT_EQ(saved.AmountField, QStringLiteral("Amount"));
    }
}

// Forty columns give twenty mapping rows. Each row has 41 items, the unused one plus forty
// columns, and the dialog fits the available screen height.
TEST(CSVMapperDialog, ManyColumnsScrollInsteadOfGrowing) {
    Application();
    QStringList names;
    QStringList values;
    for (int i = 1; i <= 40; ++i) {
        names.append(QStringLiteral("Column %1").arg(i));
        values.append(QString::number(i));
    }
    const QStringList lines{names.join(u','), values.join(u','), values.join(u',')};
    TfmCSVMapper dialog(lines, Detected(lines), QString());
    const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
    int mappingRows = 0;
    for (QComboBox* combo : combos)
        if (combo->itemText(0) == QStringLiteral("Do not use")) {
            ++mappingRows;
            EXPECT_EQ(combo->count(), 41);
        }
    EXPECT_EQ(mappingRows, 20);
    EXPECT_LE(dialog.height(), QGuiApplication::primaryScreen()->availableGeometry().height());
}

// The model shows the file's three header names and kPreviewRows rows, starting at "Row 0", so the
// blank line and header are not rows. IfTab turns "[TAB]" into a tab and passes other text
// through.
TEST(CSVMapperDialog, PreviewShowsTheRowsOfTheMappingItWasOpenedWith) {
    Application();
    QStringList lines{"", "Date,Description,Amount"};
    for (int i = 0; i < 1500; ++i)
        lines.append(QStringLiteral("01/02/2020,Row %1,-1.00").arg(i));
    const QStringList before = lines;
    TfmCSVMapper dialog(lines, Detected(lines), QString());
    const QAbstractItemModel* model = dialog.findChild<QTableView*>(QStringLiteral("CSVView"))->model();
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    EXPECT_EQ(model->rowCount(), TfmCSVMapper::kPreviewRows);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Row 0"));
    EXPECT_EQ(lines, before);
    EXPECT_EQ(TfmCSVMapper::IfTab(QStringLiteral("[TAB]")), QStringLiteral("\t"));
    EXPECT_EQ(TfmCSVMapper::IfTab(QStringLiteral(";")), QStringLiteral(";"));
}

// The injected clock reads `now` by reference. Five polls 90 ms apart total 450 ms, so no dialog
// opens. At 600 ms it opens. After a stop, a poll 50 ms later still returns false, and one 110 ms
// later returns true.
TEST(FileSearchProgress, DialogOpensAfterHalfASecondAndStopsTheSearch) {
    Application();
    qint64 now = 1000;
    {
        TFileSearchProgressHook quick(QStringLiteral("fidir.txt"), [&now] { return now; });
        for (int i = 0; i < 5; ++i) {
            now += 90;
            EXPECT_FALSE(quick.Poll());
        }
        EXPECT_EQ(quick.Dialog(), nullptr) << "a search within 500 ms shows nothing";
    }
    for (bool byButton : {true, false}) {
        TFileSearchProgressHook slow(QStringLiteral("fidir.txt"), [&now] { return now; });
        now += 600;
        EXPECT_FALSE(slow.Poll());
        TfmFileSearchProgress* dialog = slow.Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("laLookingFor"))->text(),
                  QStringLiteral("Looking for fidir.txt"));
        slow.EnteredDirectory(QStringLiteral("/home/user/docs"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("laEnteredDirectory"))->text(),
                  QStringLiteral("/home/user/docs"));
        if (byButton)
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        else
            dialog->close();
        now += 50;
        EXPECT_FALSE(slow.Poll()) << "messages and the stop request are looked at every 100 ms";
        now += 60;
        EXPECT_TRUE(slow.Poll());
    }
}

// The hook returns true to keep searching. At 700 ms the dialog has opened and shows each folder
// reported, and after the dialog is closed, the 900 ms call returns false.
TEST(FileSearchProgress, SearchHookReportsFoldersAndStops) {
    Application();
    qint64 now = 0;
    TFileSearchProgressHook progress(QStringLiteral("fidir.txt"), [&now] { return now; });
    const auto hook = progress.SearchHook();
    EXPECT_TRUE(hook(QStringLiteral("/a")));
    now = 700;
    EXPECT_TRUE(hook(QStringLiteral("/a/b")));
    ASSERT_NE(progress.Dialog(), nullptr);
    hook(QStringLiteral("/a/c"));
    EXPECT_EQ(progress.Dialog()->findChild<QLabel*>(QStringLiteral("laEnteredDirectory"))->text(),
              QStringLiteral("/a/c"));
    progress.Dialog()->close();
    now = 900;
    EXPECT_FALSE(hook(QStringLiteral("/a/d")));
}

// Only keys 18001 (title) and 18002 (button) change text; 18003 is ignored. A new dialog is not
// stopped.
TEST(FileSearchProgress, TranslatesItsTwoKeys) {
    Application();
    TfmFileSearchProgress dialog;
    dialog.Translate(18001, QStringLiteral("Dateisuche"));
    dialog.Translate(18002, QStringLiteral("Halt"));
    dialog.Translate(18003, QStringLiteral("ignored"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dateisuche"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("Halt"));
    EXPECT_EQ(dialog.GetTranslateSectionName(), QStringLiteral("TfmFileSearchProgress"));
    EXPECT_FALSE(dialog.Stopped());
}

} // namespace
