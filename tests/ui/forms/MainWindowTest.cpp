/*
 * Drives the main window from start to close through a ScriptedHost, which answers the open and
 * save dialogs from queued lists and counts notices. OpenWindow builds and shows the window, then
 * runs one round of events so the start-up work has happened before a test looks. The helpers read
 * the import list through its model by header caption, click header sections with the mouse, and
 * read files whole. init resets the process state and then makes a fresh home, so each test starts
 * with no stored settings; a test that closes a window and opens another reads back what the first
 * one stored. The tests cover control names, loading, sorting, the selection panel, output that
 * matches the logic's own save, the mapping grids, stored settings, languages and text fitting,
 * menus, hints, dialogs and closing during a load.
 */
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "services/app3.h"
#include "services/forms/form_about.h"
#include "services/settings_helper.h"
#include "services/translator.h"
#include "services/utils.h"
#include "ui/HintHelper.h"
#include "ui/forms/FormsTestSupport.h"
#include "ui/forms/OutputControls.h"
#include "ui/forms/QtWindowHost.h"
#include "ui/forms/converter_firstnotice.h"
#include "ui/forms/form_main.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

namespace {

// The paths come from directory macros set at build time. The sample OFX gives four rows in the
// import list, which later tests rely on.
const QString kSample = QStringLiteral(NIMBRELL_SAMPLES_DIR "/sample.ofx");
const QString kBankQif = QStringLiteral(NIMBRELL_FIXTURES_DIR "/qif/bank.qif");

// The window owns the host once it is built, so `host` may be used only while `form` is alive.
struct Window {
    ScriptedHost* host = nullptr;
    std::unique_ptr<TfmMain> form;
};

// A shown window whose first idle event has run; `opens` answers its open dialogs in turn.
Window OpenWindow(const QList<QStringList>& opens = {}, const QStringList& args = {}) {
    // The host is made first so the test can queue the answers to its open dialogs before the
    // window's start-up asks for them.
    auto host = std::make_unique<ScriptedHost>();
    host->opens = opens;
    Window w;
    // The raw pointer must be taken before the move below, which leaves `host` empty.
    w.host = host.get();
    w.form = std::make_unique<TfmMain>(args, std::move(host));
    w.form->show();
    // One round of events runs the window's start-up work: the first-run notice, the install
    // notification and the open dialog that FirstStartShowsTheNoticeThenTheOpenDialog counts.
    QCoreApplication::processEvents();
    return w;
}

// Matches the shown header text, so the lookup follows the current language. It returns -1 when no
// column has that caption.
int ColumnOf(const TfmMain& form, const QString& caption) {
    const QAbstractItemModel* model = form.lvImport->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
    return -1;
}

// Rows are read in the model's order, which is the order a header sort rearranges, so after a sort
// the list comes back sorted.
QStringList Column(const TfmMain& form, const QString& caption) {
    const QAbstractItemModel* model = form.lvImport->model();
    const int column = ColumnOf(form, caption);
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        cells.append(model->index(r, column).data().toString());
    return cells;
}

// Clicks the middle of the section, at its position in the viewport plus half its width. The click
// goes through the header's own mouse handling, the same way a user's click would.
void ClickHeader(TfmMain& form, int column) {
    QHeaderView* header = form.lvImport->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QByteArray ReadAll(const QString& name) {
    QFile f(name);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of the grid cell whose other cell (the rule's name) is `name`.
QTableWidgetItem* ValueCellOf(QTableWidget* grid, const QString& name) {
    // Looks for the rule name in column 0 and returns the column-1 item of that row. Rows with no
    // item in column 0 are skipped, and nullptr means there is no such rule.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == name) return grid->item(r, 1);
    return nullptr;
}

// This is the same character that MarkedLanguage writes as UTF-8 bytes, so a text that contains it
// came from the marked language file.
const QString kMark = QStringLiteral("\u00AB");

// A language file whose every text is the English one behind a mark.
QByteArray MarkedLanguage(const QByteArray& english) {
    QByteArray marked;
    for (const QByteArray& line : english.split('\n')) {
        // Only lines of the form key=text are changed. Lines without '=', such as section headers,
        // pass through as they are.
        const qsizetype eq = line.indexOf('=');
        // The key and '=' are kept, and the text is written after a space and the mark. trimmed()
        // also removes a trailing carriage return, so key=Text becomes key= followed by the mark
        // and Text.
        marked += eq < 0 ? line : line.left(eq + 1) + " \xC2\xAB" + line.mid(eq + 1).trimmed();
        marked += '\n';
    }
    return marked;
}

// Every text the window shows as a caption, a title, a menu item, a column title or an item of a
// list of fixed names, with where it is; the values of boxes and the accounts' own names are data.
QList<QPair<QString, QString>> ShownTexts(TfmMain& form) {
    QList<QPair<QString, QString>> texts;
    // Texts that are blank or only whitespace are skipped, so empty captions never count as
    // untranslated.
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty()) texts.append({where, text});
    };
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // isVisibleTo keeps controls the window would show even when the window is covered, and
        // drops hidden ones.
        if (!w->isVisibleTo(&form)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) add(NameOf(label), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(NameOf(button), button->text());
        // The titles of the AccountMapping groups and of paINTUBID are left out of the check.
        if (auto* group = qobject_cast<QGroupBox*>(w))
            if (!group->objectName().startsWith(QLatin1String("AccountMapping")) && group != form.paINTUBID)
                add(NameOf(group), group->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) add(NameOf(tabs), tabs->tabText(i));
    }
    // Only one level below the menu bar is walked: each menu's title and its visible,
    // non-separator items. Checkable items, such as the entries of the language menu, are left
    // out.
    for (QAction* menu : form.menuBar()->actions()) {
        add(QStringLiteral("menu"), menu->text());
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->isVisible() && !item->isSeparator() && !item->isCheckable())
                    add(menu->text(), item->text());
    }
    for (QTableWidget* grid : {form.PayeeMapping, form.PayeeCategoryMapping, form.CategoryMapping})
        for (int c = 0; c < grid->columnCount(); ++c)
            add(grid->objectName(), grid->horizontalHeaderItem(c)->text());
    const QAbstractItemModel* list = form.lvImport->model();
    for (int c = 0; c < list->columnCount(); ++c)
        add(QStringLiteral("lvImport"), list->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    // Every encoding name is expected to carry the mark, except the item Unicode.
    for (int i = 0; i < form.cbOFXOutputEncoding->count(); ++i)
        if (form.cbOFXOutputEncoding->itemText(i) != QLatin1String("Unicode"))
            add(QStringLiteral("cbOFXOutputEncoding"), form.cbOFXOutputEncoding->itemText(i));
    return texts;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The reset comes before the new home. The home's constructor points HOME and the XDG
        // variables at a fresh temporary directory, so every window in the test reads and writes
        // settings there.
        ResetForTest();
        home_ = std::make_unique<FormsTestHome>();
    }
    void cleanup() { home_.reset(); }

    void ControlsCarryTheirDesignNames() {
        Window w = OpenWindow();
        // findChild is called over QObject, so actions such as mnLoad count as well as widgets.
        // QVERIFY2 prints the name that is missing.
        for (const char* name : {"edFileName",
                                 "btReadFile",
                                 "cbInputDateFormat",
                                 "edYear",
                                 "PDFLibrary",
                                 "SwitchPayeeMemo",
                                 "laHelpHint",
                                 "btHint",
                                 "pcMain",
                                 "tsGrid",
                                 "lvImport",
                                 "SelectedPanel",
                                 "ShowDates",
                                 "btSave",
                                 "tsSource",
                                 "meFileSource",
                                 "tsPayeeMapping",
                                 "PayeeMapping",
                                 "PayeeCategoryMapping",
                                 "CategoryMapping",
                                 "cbTarget",
                                 "edINTUBID",
                                 "btLookUpINTUBID",
                                 "edOFXCurrency",
                                 "ForceCurrency",
                                 "edOFXBalance",
                                 "edOFXBankID",
                                 "cbBranchID",
                                 "cbOFXOutputEncoding",
                                 "ckDeterministicReference",
                                 "DuplicateMemoPayee",
                                 "AllowEmptyName",
                                 "ckOpenAfterSave",
                                 "mnLoad",
                                 "mnSave",
                                 "mnExit",
                                 "mnAbout",
                                 "mnCheckForUpdates"})
            QVERIFY2(w.form->findChild<QObject*>(QLatin1String(name)), name);
        QCOMPARE(w.form->windowTitle(), App().Caption());
        QVERIFY(w.form->edFileName->text().isEmpty());
        // The file box starts empty, so its placeholder is what the user sees.
        QCOMPARE(w.form->edFileName->placeholderText(),
                 QStringLiteral("Type a file name here or browse and load..."));
    }

    void FirstStartShowsTheNoticeThenTheOpenDialog() {
        // The home is new and holds no stored settings, so the window shows the notice, sends one
        // install notification and asks once for a file, which is answered with the sample.
        Window first = OpenWindow({{kSample}});
        QCOMPARE(first.host->notices, 1);
        QCOMPARE(first.host->notifications, 1);
        QCOMPARE(first.host->openDialogs, 1);
        // Closing stores settings, so the second window no longer counts as a first start.
        first.form->close();
        Window second = OpenWindow({}, {kSample}); // a named file: no open dialog, no notice
        QCOMPARE(second.host->notices, 0);
        QCOMPARE(second.host->openDialogs, 0);
        // The file named on the command line is loaded at start, and the sample gives four rows.
        QCOMPARE(second.form->lvImport->model()->rowCount(), 4);
    }

    void TwoFilesFromTheDialogGiveCheckedRows() {
        // One dialog answer carries both files, and they are loaded together into a single list.
        Window w = OpenWindow({{kSample, kBankQif}});
        const QAbstractItemModel* model = w.form->lvImport->model();
        QVERIFY(model->rowCount() > 4);
        // There is one model row for each transaction of the logic, and every row starts checked.
        QCOMPARE(model->rowCount(), int(w.form->Document().transactions().size()));
        for (int r = 0; r < model->rowCount(); ++r)
            QCOMPARE(model->index(r, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The file box and the source view show the last file given, here the QIF one.
        QCOMPARE(w.form->edFileName->text(), kBankQif);
        QVERIFY(w.form->meFileSource->toPlainText().contains(QStringLiteral("!Type:Bank")));
    }

    void HeaderClicksSort() {
        Window w = OpenWindow({{kSample}});
        const int amount = ColumnOf(*w.form, QStringLiteral("Amount"));
        QVERIFY(amount >= 0);
        // The sort is by numeric value. A text sort would put -0.99 before -1,200.00, but here
        // -1,200.00 comes first and 2,500.00 last.
        ClickHeader(*w.form, amount);
        QCOMPARE(Column(*w.form, QStringLiteral("Amount")),
                 (QStringList{"-1,200.00", "-54.23", "-0.99", "2,500.00"}));
        QCOMPARE(w.form->lvImport->horizontalHeader()->sortIndicatorSection(), amount);
        // A second click on the same column reverses the order, so the largest amount comes first.
        ClickHeader(*w.form, amount);
        QCOMPARE(Column(*w.form, QStringLiteral("Amount")).first(), QStringLiteral("2,500.00"));
        QCOMPARE(w.form->lvImport->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void SelectionPanelChecksAndChangesSigns() {
        Window w = OpenWindow({{kSample}});
        // The selection panel appears only while a row is selected.
        QVERIFY(!w.form->SelectedPanel->isVisible());
        w.form->lvImport->selectRow(1);
        QVERIFY(w.form->SelectedPanel->isVisible());
        // Uncheck acts on the selected row, row 1.
        w.form->SelectedUncheck->click();
        QCOMPARE(w.form->lvImport->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        w.form->SelectedChangeSign->click();
        // Change Sign flips row 1 from -54.23 to 54.23.
        QCOMPARE(Column(*w.form, QStringLiteral("Amount"))[1], QStringLiteral("54.23"));
        QVERIFY(w.form->lvImport->selectionModel()->isRowSelected(1, {})); // the selection stays
        w.form->SelectedCheck->click();
        QCOMPARE(w.form->lvImport->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void ConvertWritesWhatTheLogicWrites() {
        // The fixed clock, together with deterministic references below, makes two writes at
        // different moments give the same bytes.
        Clock::SetFixed(EncodeDateTime(2026, 3, 4, 10, 20, 30, 0), 0);
        Window w = OpenWindow({{kSample, kBankQif}});
        const QString out = home_->Path(QStringLiteral("out.qfx"));
        const QString reference = home_->Path(QStringLiteral("reference.qfx"));
        w.form->ckDeterministicReference->setChecked(true);
        QAbstractItemModel* model = w.form->lvImport->model();
        // Row 0 is the one that carries ACME CORP PAYROLL.
        QVERIFY(model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        // The next save dialog is answered with `out`, so the button writes there without any
        // user.
        w.host->saves = {out};
        w.form->btSave->click();
        QVERIFY(QFile::exists(out));
        // The logic's own save is the reference that the button's output must match byte for byte.
        QVERIFY(w.form->Document().SaveOFXFile(reference));
        QCOMPARE(ReadAll(out), ReadAll(reference));
        // There is one STMTTRN per written transaction, which is every row less the one that was
        // unchecked.
        QCOMPARE(ReadAll(out).count("<STMTTRN>"), qsizetype(model->rowCount() - 1));
        QVERIFY(!ReadAll(out).contains("ACME CORP PAYROLL")); // the unchecked row
    }

    // Convert is offered only while a row is checked: an empty or wholly unchecked list has nothing
    // to write over the file the save dialog would name.
    void ConvertIsOfferedOnlyWithCheckedRows() {
        Window w = OpenWindow();
        QAction* save = w.form->findChild<QAction*>(QStringLiteral("mnSave"));
        QVERIFY(save);
        // With nothing loaded, the button and the menu item are both off.
        QVERIFY(!w.form->btSave->isEnabled());
        QVERIFY(!save->isEnabled());
        w.host->opens = {{kSample}};
        // The click reads the queued answer, loads the sample and turns both on.
        w.form->btReadFile->click();
        QVERIFY(w.form->btSave->isEnabled());
        QVERIFY(save->isEnabled());
        QAbstractItemModel* model = w.form->lvImport->model();
        for (int r = 0; r < model->rowCount(); ++r)
            QVERIFY(model->setData(model->index(r, 0), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!w.form->btSave->isEnabled());
        QVERIFY(!save->isEnabled());
        // Checking a single row is enough to offer Convert again.
        QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(w.form->btSave->isEnabled());
    }

    void GridEditsRenamePayees() {
        Window w = OpenWindow({{kSample}});
        // The mapping tab is shown so its grid can take focus.
        w.form->pcMain->setCurrentWidget(w.form->tsPayeeMapping);
        QTableWidgetItem* cell = ValueCellOf(w.form->PayeeMapping, QStringLiteral("CORNER GROCERY #112"));
        QVERIFY(cell);
        w.form->PayeeMapping->setFocus();
        cell->setText(QStringLiteral("Corner Grocery"));
        w.form->edFileName->setFocus(); // leaving the grid applies it
        // The focus change is handled before the list is read.
        QCoreApplication::processEvents();
        // Row 1 of the list is the CORNER GROCERY #112 transaction, now shown under the rule's new
        // name.
        QCOMPARE(Column(*w.form, QStringLiteral("Name (Payee/r)"))[1], QStringLiteral("Corner Grocery"));
        // Deleting the rule brings the payee back.
        w.form->PayeeMapping->setFocus();
        w.form->PayeeMapping->selectRow(cell->row());
        // Delete on a selected row removes the whole rule, not just its text.
        QTest::keyClick(w.form->PayeeMapping, Qt::Key_Delete);
        QVERIFY(!ValueCellOf(w.form->PayeeMapping, QStringLiteral("CORNER GROCERY #112")));
        w.form->edFileName->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(Column(*w.form, QStringLiteral("Name (Payee/r)"))[1], QStringLiteral("CORNER GROCERY #112"));
    }

    void AccountBoxChangesTheWrittenAccount() {
        Window w = OpenWindow({{kSample}});
        QComboBox* id = w.form->findChild<QComboBox*>(QStringLiteral("AccountID0"));
        QVERIFY(id);
        // Text set in the editable box's line edit, with no Enter pressed, is what the next save
        // writes as the account.
        id->lineEdit()->setText(QStringLiteral("987654"));
        const QString out = home_->Path(QStringLiteral("accounts.qfx"));
        w.host->saves = {out};
        w.form->btSave->click();
        QVERIFY(ReadAll(out).contains("<ACCTID>987654"));
    }

    void AccountIdBoxShowsATwelveDigitIdentifierWhole() {
        Window w = OpenWindow({{kSample}});
        QComboBox* id = w.form->findChild<QComboBox*>(QStringLiteral("AccountID0"));
        QVERIFY(id);
        QTRY_VERIFY(id->isVisible()); // boxes made by a load show with the next events
        QLineEdit* edit = id->lineEdit();
        const QString twelve = QStringLiteral("123456789012");
        edit->setText(twelve);
        // Shown whole, the text runs from the first cursor place to the last without scrolling
        // (the box scrolls its text when it paints).
        const auto cursorAt = [edit](int position) {
            edit->setCursorPosition(position);
            edit->repaint();
            return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        };
        const int last = cursorAt(int(twelve.size()));
        const int first = cursorAt(0);
        // If the text had to scroll, moving the cursor from one end to the other would shift the
        // text, and the distance would no longer equal the text's width.
        QCOMPARE(last - first, edit->fontMetrics().horizontalAdvance(twelve));
    }

    void TabFollowsTheLayoutAndLeavesTheList() {
        Window w = OpenWindow({{kSample}}); // an account box is part of the right column
        // Each Tab is sent to QApplication::focusWidget, which is null until the window is active,
        // so the test waits for activation.
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTRY_VERIFY(w.form->findChild<QWidget*>(QStringLiteral("AccountID0"))->isVisible());
        // SelectedCheck and the other buttons of the selection panel are missing from this list
        // because the panel is hidden while the walks run.
        const QStringList order = {"edFileName",
                                   "btReadFile",
                                   "cbInputDateFormat",
                                   "edYear",
                                   "PDFLibrary",
                                   "SwitchPayeeMemo",
                                   "pcMain",
                                   "lvImport",
                                   "ShowDates",
                                   "btSave",
                                   "cbTarget",
                                   "AccountID0",
                                   "AccountType0",
                                   "edINTUBID",
                                   "btLookUpINTUBID",
                                   "btSetUSINTUBID",
                                   "btSetCanadaINTUBID",
                                   "edOFXCurrency",
                                   "ForceCurrency",
                                   "edOFXBalance",
                                   "edOFXBankID",
                                   "cbBranchID",
                                   "cbOFXOutputEncoding",
                                   "ckDeterministicReference",
                                   "DuplicateMemoPayee",
                                   "AllowEmptyName",
                                   "ckOpenAfterSave"};
        // The control that has the focus, by the name of the nearest named widget.
        const auto focused = [] {
            for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
                if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
                    return widget->objectName();
            return QString();
        };
        // Presses Tab once for each name and records the focus after every press, so a full walk
        // comes back to where it started.
        const auto walk = [&](Qt::KeyboardModifiers modifiers) {
            QStringList seen;
            for (int press = 0; press < order.size(); ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                seen << focused();
            }
            return seen;
        };
        w.form->edFileName->setFocus(Qt::TabFocusReason);
        // Starting on edFileName, the forward walk visits the others and ends on edFileName again:
        // the order turned by one.
        QCOMPARE(walk(Qt::NoModifier), order.mid(1) + order.mid(0, 1));
        QStringList backwards = order;
        std::reverse(backwards.begin(), backwards.end());
        // Shift+Tab from edFileName reaches ckOpenAfterSave first and ends on edFileName, which is
        // the list reversed exactly.
        QCOMPARE(walk(Qt::ShiftModifier), backwards); // from the file box back round to it
        // Inside the list the arrows move and Space toggles the check; Tab leaves it.
        w.form->lvImport->setFocus(Qt::TabFocusReason);
        w.form->lvImport->setCurrentIndex(w.form->lvImport->model()->index(0, 0));
        QTest::keyClick(w.form->lvImport, Qt::Key_Down);
        QCOMPARE(w.form->lvImport->currentIndex().row(), 1);
        QTest::keyClick(w.form->lvImport, Qt::Key_Space);
        // Space unchecks row 1, which had started checked.
        QCOMPARE(w.form->lvImport->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::keyClick(w.form->lvImport, Qt::Key_Tab);
        QVERIFY(w.form->SelectedPanel->isVisible()); // the moves selected a row
        // Tab leaves the list for the first button of the panel that the arrow keys made appear.
        QCOMPARE(focused(), QStringLiteral("SelectedCheck"));
    }

    void YearBoxKeepsPrintedYearsAndIgnoresTheWheel() {
        Window w = OpenWindow({{kSample}});
        const QStringList printed = Column(*w.form, QStringLiteral("Date"));
        // The sample is OFX, so setting 2019 must leave the Date column unchanged.
        w.form->edYear->setValue(2019);
        // An OFX file's dates carry their year: the box moves only years a statement left out.
        QCOMPARE(Column(*w.form, QStringLiteral("Date")), printed);
        // An angle delta of 120 is one notch of the wheel. If the box took it, the year would
        // change, so the value staying at 2019 shows the wheel is ignored.
        QWheelEvent wheel(QPointF(5, 5), w.form->edYear->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.form->edYear, &wheel);
        QCOMPARE(w.form->edYear->value(), 2019);
    }

    void SettingsWrittenAtCloseComeBack() {
        {
            Window w = OpenWindow();
            w.form->cbOFXOutputEncoding->setCurrentText(QStringLiteral("Hebrew"));
            w.form->ckOpenAfterSave->setChecked(true);
            w.form->edINTUBID->setEditText(QStringLiteral("1234"));
            w.form->cbInputDateFormat->setCurrentIndex(1);
            // Closing stores the changed settings, and the block ends this window before the next
            // one starts.
            w.form->close();
        }
        // No file was loaded, so no load path is stored and the default "?" comes back.
        QCOMPARE(AppStorage().ReadString(QStringLiteral("loadpath"), QStringLiteral("?")),
                 QStringLiteral("?"));
        Window again = OpenWindow();
        QCOMPARE(again.form->cbOFXOutputEncoding->currentText(), QStringLiteral("Hebrew"));
        QVERIFY(again.form->ckOpenAfterSave->isChecked());
        QCOMPARE(again.form->edINTUBID->currentText(), QStringLiteral("1234"));
        // Index 1 of the date format list is D/M/Y.
        QCOMPARE(again.form->cbInputDateFormat->currentText(), QStringLiteral("D/M/Y"));
    }

    // Starting and closing without touching anything stores what the start read: before, the
    // mapping grids came back a few pixels shorter every time.
    void StartsAndClosesChangeNoStoredValue() {
        { OpenWindow().form->close(); }
        // These heights are written after one start and close, so the settings file already
        // exists.
        AppStorage().WriteInteger(QStringLiteral("PayeeMapping.height"), 170);
        AppStorage().WriteInteger(QStringLiteral("CategoryMapping.height"), 136);
        const QString ini = AppStorage().FileName();
        // Reads the settings file as raw lines, so what is stored can be compared between starts.
        const auto stored = [&ini] {
            QFile file(ini);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                                  : QStringList();
        };
        const QStringList first = stored();
        QVERIFY(first.contains(QStringLiteral("PayeeMapping.height=170")));
        // Five more starts and closes must keep every line and add none. A height that is read and
        // then written back must not change.
        for (int start = 1; start <= 5; ++start) {
            { OpenWindow().form->close(); }
            const QStringList now = stored();
            for (const QString& line : first)
                QVERIFY2(now.contains(line),
                         qPrintable(QStringLiteral("start %1 lost %2").arg(start).arg(line)));
            QCOMPARE(now.size(), first.size());
        }
        // The grids show at the heights stored, and a height the user drags to is stored.
        Window w = OpenWindow();
        w.form->pcMain->setCurrentWidget(w.form->tsPayeeMapping);
        // The heights are applied as the tab's layout settles over later events, so the comparison
        // is retried.
        QTRY_COMPARE(w.form->PayeeMapping->height(), 170);
        QCOMPARE(w.form->CategoryMapping->height(), 136);
        auto* grids = static_cast<QSplitter*>(w.form->PayeeMapping->parentWidget());
        QList<int> sizes = grids->sizes();
        sizes[0] -= 20;
        sizes[1] += 20;
        grids->setSizes(sizes);
        // setSizes does not emit splitterMoved, so the signal is emitted here, as a user's drag
        // would emit it, and the window then stores the size.
        emit grids->splitterMoved(sizes[0], 1);
        w.form->close();
        // The stored height is 170 - 20 = 150, and CategoryMapping keeps its 136.
        QCOMPARE(AppStorage().ReadInteger(QStringLiteral("PayeeMapping.height"), 0), 150);
        QCOMPARE(AppStorage().ReadInteger(QStringLiteral("CategoryMapping.height"), 0), 136);
    }

    void StoredPlaceOffScreenOpensOnScreen() {
        { OpenWindow().form->close(); }
        // This place lies far beyond any screen, so the window must move itself onto the available
        // area.
        AppStorage().WriteInteger(QStringLiteral("formleft"), 50000);
        AppStorage().WriteInteger(QStringLiteral("formtop"), -50000);
        Window w = OpenWindow();
        const QRect screen = w.form->screen()->availableGeometry();
        // On failure the message shows where the window ended up.
        QVERIFY2(screen.contains(w.form->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(w.form->x())
                                                                     .arg(w.form->y())
                                                                     .arg(w.form->width())
                                                                     .arg(w.form->height())));
    }

    void LanguageSwitchChangesCaptionsColumnsAndHints() {
        QFile lng(home_->Path(QStringLiteral(".config/Brindlecot/de.lng")));
        QVERIFY(lng.open(QIODevice::WriteOnly));
        // This partial language file translates only these keys, so the rest stay in English.
        lng.write("[TfmMain]\n10003=Durchsuchen\n10022=Betrag\n10084=Nach dem Speichern offnen\n"
                  "10456=INTU.BID-Hinweis\n");
        lng.close();
        Window w = OpenWindow({{kSample}});
        // The hint is read before the switch so it can be compared with the one after.
        const QString before = w.form->HintFor(QStringLiteral("edINTUBID"));
        Translator().SetLanguage(QStringLiteral("de"));
        QCOMPARE(w.form->btReadFile->text(), QStringLiteral("Durchsuchen"));
        // The wrapped check box keeps its caption in a label of its own, so Caption() is read
        // rather than text().
        QCOMPARE(static_cast<TWrappedCheckBox*>(w.form->ckOpenAfterSave)->Caption(),
                 QStringLiteral("Nach dem Speichern offnen"));
        // The import list's column titles follow the switch, so ColumnOf finds the translated
        // Amount title.
        QVERIFY(ColumnOf(*w.form, QStringLiteral("Betrag")) >= 0);
        const QString after = w.form->HintFor(QStringLiteral("edINTUBID"));
        QVERIFY(after.startsWith(QStringLiteral("INTU.BID-Hinweis")));
        QVERIFY(after != before);
        // The translator is process-wide, so the default language is put back before the test
        // ends.
        Translator().SetLanguage(kDefaultLanguage);
    }

    // At the window's first size and at a common laptop screen's, with the account boxes shown
    // and a four-digit end balance typed: every caption, tab and value shows whole, and so does
    // the first-run notice over the window.
    void EveryTextShowsWholeInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        const QStringList languages = BuiltInLanguages();
        // There are exactly ten built-in languages, each tried at the window's first size (an
        // empty QSize) and at 1366x768: twenty rows in all.
        QCOMPARE(languages.size(), 10);
        for (const QString& language : languages) {
            QTest::newRow(qPrintable(language + QStringLiteral(" first size"))) << language << QSize();
            QTest::newRow(qPrintable(language + QStringLiteral(" 1366x768"))) << language << QSize(1366, 768);
        }
    }
    void EveryTextShowsWholeInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Window w = OpenWindow({{kSample}}); // the account boxes show too
        Translator().SetLanguage(language);
        // An invalid QSize means the window keeps its first size.
        if (size.isValid()) w.form->resize(size);
        w.form->edOFXBalance->setFocus();
        w.form->edOFXBalance->selectAll();
        QTest::keyClicks(w.form->edOFXBalance, QStringLiteral("3120.78"));
        QTest::keyClick(w.form->edOFXBalance, Qt::Key_Tab);
        // The typed balance is committed by Tab and shown with a thousands separator, so 3120.78
        // becomes 3,120.78.
        QCOMPARE(w.form->edOFXBalance->text(), QStringLiteral("3,120.78"));
        // Each pass lets the layouts of one more level take the new texts' sizes.
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        QStringList cut = TextsCut(w.form.get());
        // The notice is made with the window as its parent, so its size comes from the window's
        // size.
        std::unique_ptr<QDialog> notice(TConverterFirstNotice::Create(w.form.get()));
        notice->show();
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        cut << TextsCut(notice.get());
        // The language is put back before the verdict, because a failing QVERIFY2 returns at once.
        Translator().SetLanguage(kDefaultLanguage);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // With a language every text of which is marked, every text the window shows carries the mark:
    // none is left in the English it was designed with.
    void EveryTextTheWindowShowsComesFromTheLanguage() {
        QFile lng(home_->Path(QStringLiteral(".config/Brindlecot/de.lng")));
        QVERIFY(lng.open(QIODevice::WriteOnly));
        // The file is built from the built-in English resource, so every key has a marked text.
        lng.write(MarkedLanguage(*BuiltInLanguageResource(QStringLiteral("LNG_EN"))));
        lng.close();
        // Two files give two account boxes, and the second one, AccountID1, appears only with
        // later events.
        Window w = OpenWindow({{kSample, QStringLiteral(NIMBRELL_FIXTURES_DIR "/ofx/bank_xml.ofx")}});
        QTRY_VERIFY(w.form->findChild<QWidget*>(QStringLiteral("AccountID1")) != nullptr);
        Translator().SetLanguage(QStringLiteral("de"));
        QCoreApplication::processEvents();
        QStringList english;
        for (const auto& [where, text] : ShownTexts(*w.form))
            if (!text.contains(kMark)) english << where + QStringLiteral(": ") + text;
        // These two controls' hints are checked on their own; the window's other hints are not
        // read here.
        for (const QString& hidden : {QStringLiteral("AllowEmptyName"), QStringLiteral("PDFLibrary")})
            if (!w.form->HintFor(hidden).contains(kMark)) english << QStringLiteral("hint of ") + hidden;
        // This message shows only when a look-up fails, so its text is read directly.
        if (!MainWindowTexts::Text(MainWindowTexts::BankDirectoryMissing).contains(kMark))
            english << QStringLiteral("the look-up failure");
        TfmAbout about;
        // Placeholder arguments are enough, since only the dialog's title, version label and OK
        // caption are checked.
        about.Prepare(QStringLiteral("Nimbrell"), QStringLiteral("1.0"), QStringLiteral("https://x"), 2008);
        for (const QString& text :
             {about.windowTitle(), about.findChild<QLabel*>(QStringLiteral("laVersion"))->text(),
              about.findChild<QPushButton*>(QStringLiteral("OKButton"))->text()})
            if (!text.contains(kMark)) english << QStringLiteral("About: ") + text;
        // The language is put back before the verdict, for the same reason as in the test above.
        Translator().SetLanguage(kDefaultLanguage);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("\n"))));
    }

    void LanguageMenuListsTranslationsAndSwitches() {
        Window w = OpenWindow();
        // Emitting aboutToShow builds the language items the same way that opening the menu does.
        emit w.form->mnLanguage->aboutToShow();
        QList<QAction*> languages;
        for (QAction* item : w.form->mnLanguage->actions())
            if (item->isCheckable()) languages.append(item);
        QVERIFY(languages.size() > 1);
        QAction* other = nullptr;
        // Keeps the last unchecked item, which is any language other than the current one.
        for (QAction* item : languages)
            if (!item->isChecked()) other = item;
        QVERIFY(other);
        const QString before = Translator().Language();
        other->trigger();
        QVERIFY(Translator().Language() != before);
        // The chosen language is stored in the settings.
        QCOMPARE(AppStorage().ReadString(QStringLiteral("language"), QString()), Translator().Language());
        emit w.form->mnLanguage->aboutToShow(); // rebuilt, not appended
        int again = 0;
        for (QAction* item : w.form->mnLanguage->actions())
            again += item->isCheckable() ? 1 : 0;
        // A second build has as many checkable items as the first.
        QCOMPARE(again, int(languages.size()));
        Translator().SetLanguage(kDefaultLanguage);
    }

    void MenusOpenHelpAndTheMappingFolder() {
        QStringList urls, documents;
        SetOpenURLHandler([&](const QString& url) { urls.append(url); });
        SetOpenDocumentHandler([&](const QString& name) {
            documents.append(name);
            return true;
        });
        Window w = OpenWindow();
        w.form->mnOnlineHelp->trigger();
        w.form->OpenMappingFolder1->trigger();
        // The handlers are cleared before the checks, since a failing check returns at once and
        // would leave them in place.
        SetOpenURLHandler({});
        SetOpenDocumentHandler({});
        QCOMPARE(urls.size(), 1);
        QVERIFY(urls[0].startsWith(QLatin1String("http")));
        // The mapping folder is opened as a document at the logic's ProfilesFolder.
        QCOMPARE(documents, QStringList{w.form->Document().controls().ProfilesFolder});
        QVERIFY(documents[0].contains(QLatin1String("CSV Mappings")));
    }

    void HoveringShowsTheControlsHint() {
        Window w = OpenWindow();
        const auto hover = [&](QWidget* widget) {
            // A ToolTip help event at (2,2) inside the widget is what hovering sends, and the
            // window answers by putting the hint text into laHelpHint.
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(widget, &help);
            return w.form->laHelpHint->text();
        };
        QVERIFY(hover(w.form->AllowEmptyName).startsWith(QLatin1String("QBO/QFX/OFX files require name")));
        QVERIFY(hover(w.form->ShowDates).startsWith(QLatin1String("Hover your mouse"))); // no key word
        QVERIFY(hover(w.form->btLookUpINTUBID).startsWith(QLatin1String("INTU.BID defines bank label")));
    }

    void IntuBidTooltipNamesTheSupportedKinds() {
        Window w = OpenWindow();
        // Choosing the Canada INTU.BID changes the hint, which then ends with the list of
        // supported account kinds.
        w.form->btSetCanadaINTUBID->click();
        const QString hint = w.form->HintFor(QStringLiteral("edINTUBID"));
        QVERIFY(hint.endsWith(QStringLiteral("CHECKING,SAVINGS,CREDITLINE,CREDITCARD,INVESTMENT")));
        // The hint label shows only the hint's first line.
        QCOMPARE(w.form->laHelpHint->text(), hint.section('\n', 0, 0));
        // HintFor gives nothing for ShowDates, which is why hovering over it shows the general
        // text.
        QVERIFY(w.form->HintFor(QStringLiteral("ShowDates")).isEmpty());
    }

    void AboutAndTranslationDialogsOpenAndClose() {
        Window w = OpenWindow();
        const struct {
            QAction* item;
            const char* dialog;
        } cases[] = {{w.form->mnAbout, "fmAbout"}, {w.form->mnAddEditTranslation, "fmSelfTranslate"}};
        for (const auto& c : cases) {
            QString seen;
            // The dialog's exec blocks trigger(), so this timer runs inside the dialog's own event
            // loop, records its name and closes it. If no modal widget is up when the timer fires,
            // `seen` stays empty.
            QTimer::singleShot(50, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog) return;
                seen = dialog->objectName();
                dialog->close();
            });
            c.item->trigger();
            QCOMPARE(seen, QLatin1String(c.dialog));
            // Closing returns control to the window, with no modal widget left.
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    // The password box says which file it asks for (several locked files may be opened at once),
    // in the window's language.
    void PasswordPromptNamesTheFile() {
        // A host with no window is enough to ask for a password.
        TQtWindowHost host;
        TMainDocument logic; // takes the window's texts from the translator
        Translator().Translate(&logic);
        const QString file = QStringLiteral("/statements/locked card.pdf");
        for (const QString& language : {kDefaultLanguage, QStringLiteral("de")}) {
            Translator().SetLanguage(language);
            QString label;
            // The timer fires inside the input box's loop, keeps its label and rejects the box.
            QTimer::singleShot(50, [&] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!box) return;
                label = box->labelText();
                box->reject();
            });
            // A rejected box gives an empty password.
            QCOMPARE(host.AskPassword(file), QString());
            // The label shows the file with the platform's native separators.
            QVERIFY2(label.contains(QDir::toNativeSeparators(file)), qPrintable(label));
            const QString prompt = language == kDefaultLanguage ? QStringLiteral("PDF Password:")
                                                                : QStringLiteral("PDF-Kennwort:");
            QVERIFY2(label.endsWith(prompt), qPrintable(label));
        }
        Translator().SetLanguage(kDefaultLanguage);
    }

    void CloseDuringALoadWaitsForIt() {
        Window w = OpenWindow();
        w.host->opens = {{kSample}};
        bool busyAtClose = false;
        bool visibleAfterClose = false;
        // Fires while the load lets pending events run: the close must wait for the load.
        QTimer::singleShot(0, [&] {
            // The queued answer makes the click below start a load, and Busy reports it while
            // pending events run.
            busyAtClose = w.form->Busy();
            w.form->close();
            // The window is still visible right after close, because the close is put off until
            // the load ends.
            visibleAfterClose = w.form->isVisible();
        });
        w.form->btReadFile->click();
        QVERIFY(busyAtClose);
        QVERIFY(visibleAfterClose);
        // Once the click returns, the load has finished and the close that was put off has hidden
        // the window.
        QVERIFY(!w.form->isVisible());
        // The load ran to the end, so all four of the sample's rows are there.
        QCOMPARE(w.form->Document().rows().size(), qsizetype(4));
    }

private:
    // The home is rebuilt in init for each test, so every test has its own settings.
    std::unique_ptr<FormsTestHome> home_;
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
