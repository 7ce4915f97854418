// How the main window binds its logic: every command reads the widgets into the logic's control
// values, runs the logic's handler and draws the values it left.
#include "model/ParsedAccount.h"
#include "services/app3.h"
#include "services/forms/form_about.h"
#include "services/product_config.h"
#include "services/self_updater.h"
#include "services/settings_helper.h"
#include "services/utils.h"
#include "ui/forms/DocumentRows.h"
#include "ui/forms/OutputControls.h"
#include "ui/forms/QtWindowHost.h"
#include "ui/forms/SourceRowsModel.h"
#include "ui/forms/TransactionTableModel.h"
#include "ui/forms/form_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QStringList ItemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// `shown` are the texts the items show, when they differ from the logic's (a translated name).
void SetCombo(QComboBox* box, const TComboValue& value, const QStringList& shown = {}) {
    const QSignalBlocker block(box);
    const QStringList& items = shown.isEmpty() ? value.items : shown;
    if (ItemsOf(box) != items) {
        box->clear();
        box->addItems(items);
    }
    if (box->isEditable()) {
        // Only a changed text is set, so the cursor of a box being typed in stays where it is.
        if (box->currentText() != value.text) box->setEditText(value.text);
    } else {
        box->setCurrentIndex(value.index);
    }
}

// The width of a drop-down list `box` that shows each of `names` whole.
int WidthShowingWhole(const QComboBox* box, const QStringList& names) {
    int text = 0;
    for (const QString& name : names)
        text = std::max(text, box->fontMetrics().horizontalAdvance(name) + 4);
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QSize contents(text, box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width();
}

void GetCombo(const QComboBox* box, TComboValue& value) {
    if (box->isEditable())
        value.text = box->currentText();
    else
        value.index = box->currentIndex();
}

void SetCheck(QAbstractButton* box, bool checked) {
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

struct GridBinding {
    QTableWidget* widget;
    TMappingGrid& grid;
};

// The rows a grid widget shows; the last row is always an empty one for a new rule.
QList<TMappingGrid::Row> RowsOf(const QTableWidget* widget) {
    QList<TMappingGrid::Row> rows;
    for (int r = 0; r < widget->rowCount(); ++r) {
        const QTableWidgetItem* name = widget->item(r, 0);
        const QTableWidgetItem* value = widget->item(r, 1);
        rows.append({name ? name->text() : QString(), value ? value->text() : QString()});
    }
    while (rows.size() > 1 && rows.last().name.isEmpty() && rows.last().value.isEmpty())
        rows.removeLast();
    return rows;
}

bool SameRows(const QList<TMappingGrid::Row>& a, const QList<TMappingGrid::Row>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
    return true;
}

void ShowGridRows(QTableWidget* widget, const QList<TMappingGrid::Row>& rows) {
    const QSignalBlocker block(widget);
    widget->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r <= rows.size(); ++r) {
        const bool filled = r < rows.size();
        widget->setItem(r, 0, new QTableWidgetItem(filled ? rows[r].name : QString()));
        widget->setItem(r, 1, new QTableWidgetItem(filled ? rows[r].value : QString()));
    }
}

bool Within(const QWidget* widget, const QWidget* container) {
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// The control a hint is chosen for: the nearest widget named by the design (Qt's own inner
// widgets carry names starting with "qt_").
QString ControlNameOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name;
    }
    return {};
}

// A tooltip at most 200 pixels wide.
QString TooltipHtml(const QString& text) {
    return QStringLiteral("<table width=\"200\"><tr><td>") + text.toHtmlEscaped().replace('\n', "<br>") +
           QStringLiteral("</td></tr></table>");
}

} // namespace

// Commands ------------------------------------------------------------------------------------

void TfmMain::Run(const std::function<void()>& command) {
    if (busy_ > 0 || pushing_) return;
    Pull();
    ++busy_;
    command();
    --busy_;
    Push();
    if (closePending_) {
        closePending_ = false;
        close();
    }
}

void TfmMain::ConnectHandlers() {
    ConnectInputHandlers();
    ConnectListHandlers();
    ConnectOutputHandlers();
    ConnectMenuHandlers();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &TfmMain::OnFocusChanged);
}

void TfmMain::ConnectInputHandlers() {
    connect(btReadFile, &QPushButton::clicked, this, [this] { Run([this] { doc_.btReadFileClick(); }); });
    connect(edFileName, &QLineEdit::returnPressed, this,
            [this] { Run([this] { doc_.edFileNameEnterKey(); }); });
    connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this,
            [this](int i) { Run([this, i] { doc_.cbInputDateFormatChange(i); }); });
    connect(PDFLibrary, &QComboBox::currentIndexChanged, this,
            [this](int i) { Run([this, i] { doc_.PDFLibraryChange(i); }); });
    connect(edYear, &QSpinBox::valueChanged, this,
            [this](int y) { Run([this, y] { doc_.edYearChange(y); }); });
    connect(SwitchPayeeMemo, &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { doc_.SwitchPayeeMemoClick(on); }); });
    connect(btHint, &QPushButton::clicked, this, [this] { Run([this] { doc_.btHintClick(); }); });
}

void TfmMain::ConnectListHandlers() {
    connect(lvImport->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Run([this, column] { doc_.lvImportColumnClick(column); }); });
    connect(lvImport, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Run([this, index] { doc_.lvImportItemDblClick(index.row()); });
    });
    connect(lvImport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfmMain::OnSelectionChanged);
    // A check mark clicked in the list changes what there is to convert.
    connect(model_, &QAbstractItemModel::dataChanged, this, &TfmMain::PushConvertOffer);
    const QList<QPushButton*> buttons = {SelectedCheck, SelectedUncheck, SelectedChangeSign};
    for (int tag = 0; tag < buttons.size(); ++tag)
        connect(buttons[tag], &QPushButton::clicked, this,
                [this, tag] { Run([this, tag] { doc_.SelectedCheckClick(tag); }); });
    connect(ShowDates, &QComboBox::currentIndexChanged, this,
            [this](int i) { Run([this, i] { doc_.ShowDatesChange(i); }); });
    for (QTabWidget* pages : {pcMain, pcSource})
        connect(pages, &QTabWidget::currentChanged, this, [this] { PushSourceText(); });
    connect(btReviewMapping, &QPushButton::clicked, this,
            [this] { Run([this] { doc_.btReviewMappingClick(); }); });
    connect(CSVView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Run([this, column] { doc_.CSVViewColumnClick(column); }); });
    connect(DuplicateMemoPayee, &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { doc_.DuplicateMemoPayeeClick(on); }); });
    connect(AllowEmptyName, &QCheckBox::toggled, this,
            [this](bool on) { Run([this, on] { doc_.AllowEmptyNameClick(on); }); });
    for (QTableWidget* grid : {PayeeMapping, PayeeCategoryMapping, CategoryMapping}) {
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::cellChanged, this, [grid](int row) {
            // Typing into the empty last row opens the next one.
            if (row == grid->rowCount() - 1) grid->insertRow(grid->rowCount());
        });
    }
}

void TfmMain::ConnectOutputHandlers() {
    connect(btSave, &QPushButton::clicked, this, [this] { Run([this] { doc_.btSaveClick(); }); });
    connect(btSetUSINTUBID, &QPushButton::clicked, this,
            [this] { Run([this] { doc_.btSetUSINTUBIDClick(); }); });
    connect(btSetCanadaINTUBID, &QPushButton::clicked, this,
            [this] { Run([this] { doc_.btSetCanadaINTUBIDClick(); }); });
    connect(btLookUpINTUBID, &QPushButton::clicked, this,
            [this] { Run([this] { doc_.btLookUpINTUBIDClick(); }); });
    connect(edINTUBID->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { doc_.edINTUBIDExit(); }); });
    connect(edOFXBankID->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { doc_.edOFXBankIDExit(); }); });
}

void TfmMain::ConnectMenuHandlers() {
    connect(mnLoad, &QAction::triggered, btReadFile, &QPushButton::click);
    connect(mnSave, &QAction::triggered, btSave, &QPushButton::click);
    connect(mnExit, &QAction::triggered, this, &QWidget::close);
    connect(mnOnlineHelp, &QAction::triggered, this, [this] { Run([this] { doc_.mnOnlineHelpClick(); }); });
    connect(OpenMappingFolder1, &QAction::triggered, this,
            [this] { Run([this] { doc_.OpenMappingFolder1Click(); }); });
    connect(mnAddEditTranslation, &QAction::triggered, this,
            [this] { Run([this] { doc_.mnAddEditTranslationClick(); }); });
    connect(Submitselectedtranslation1, &QAction::triggered, this,
            [this] { Run([this] { doc_.Submitselectedtranslation1Click(); }); });
    connect(ConvertExcelwithIIFlayouttoIIFformat1, &QAction::triggered, this,
            [this] { Run([this] { doc_.ConvertExcelwithIIFlayouttoIIFformat1Click(); }); });
    connect(mnLanguage, &QMenu::aboutToShow, this, &TfmMain::mnLanguageClick);
    connect(mnCheckForUpdates, &QAction::triggered, this, [this] { Run([] { CheckForUpdatesNow(false); }); });
    connect(mnAbout, &QAction::triggered, this,
            [] { TfmAbout::ShowForm(QStringLiteral("Nimbrell"), App().Version, ProductPageURL(), 2008); });
}

void TfmMain::ApplicationEventsIdle() {
    // A failed update hand-over is told once, before anything else.
    if (TakeSetupFailureNotice()) MsgBox(SetupFailureText(), MB_ICONERROR);
    Run([this] { doc_.ApplicationEventsIdle(); });
}

void TfmMain::OnSelectionChanged() {
    if (pushing_) return;
    QList<int> rows;
    for (const QModelIndex& index : lvImport->selectionModel()->selectedRows())
        rows.append(index.row());
    doc_.SetSelection(rows);
    SelectedPanel->setVisible(doc_.controls().SelectedPanelVisible);
}

// Leaving a grid applies its rules to the list at once.
void TfmMain::OnFocusChanged(QWidget* old, QWidget* now) {
    for (QTableWidget* grid : {PayeeMapping, PayeeCategoryMapping, CategoryMapping})
        if (Within(old, grid) && !Within(now, grid)) Run([this] { doc_.PayeeMappingExit(); });
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // A load still running keeps the list; the window closes as soon as it ends.
    if (busy_ > 0) {
        closePending_ = true;
        event->ignore();
        return;
    }
    Pull();
    doc_.FormCloseQuery();
    event->accept();
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvImport && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) return ToggleCurrentRow();
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        if (auto* grid = qobject_cast<QTableWidget*>(watched)) return DeleteGridRows(grid);
    if (watched == gridSplitter_ && event->type() == QEvent::Show && !gridHeightsMoved_) ApplyGridHeights();
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        QWidget* widget = static_cast<QWidget*>(watched);
        if (widget->window() == this) return ShowHintTooltip(widget, event);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Space toggles the check of the current row wherever in the row the current cell is; the list's
// own handling reached only a cell of the first column, which holds the check box.
bool TfmMain::ToggleCurrentRow() {
    const QModelIndex current = lvImport->currentIndex();
    if (!current.isValid()) return true;
    const QModelIndex check = model_->index(current.row(), 0);
    const bool checked = check.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model_->setData(check, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}

// The Delete key removes the selected rules; the empty row for a new rule stays.
bool TfmMain::DeleteGridRows(QTableWidget* grid) {
    if (!grid->selectionModel()) return false; // keys of an open editor go to the editor, not here
    QList<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()) && index.row() < grid->rowCount() - 1) rows.append(index.row());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        grid->removeRow(row);
    return true;
}

// Reading the widgets -------------------------------------------------------------------------

void TfmMain::Pull() {
    TMainControls& c = doc_.controls();
    c.edFileName = edFileName->text();
    GetCombo(cbInputDateFormat, c.cbInputDateFormat);
    c.edYear = edYear->value();
    GetCombo(PDFLibrary, c.PDFLibrary);
    c.SwitchPayeeMemo = SwitchPayeeMemo->isChecked();
    c.DuplicateMemoPayee = DuplicateMemoPayee->isChecked();
    c.AllowEmptyName = AllowEmptyName->isChecked();
    GetCombo(ShowDates, c.ShowDates);
    GetCombo(cbTarget, c.cbTarget);
    GetCombo(edINTUBID, c.edINTUBID);
    GetCombo(edOFXCurrency, c.edOFXCurrency);
    c.ForceCurrency = ForceCurrency->isChecked();
    c.edOFXBalance = edOFXBalance->value();
    GetCombo(edOFXBankID, c.edOFXBankID);
    GetCombo(cbBranchID, c.cbBranchID);
    GetCombo(cbOFXOutputEncoding, c.cbOFXOutputEncoding);
    GetCombo(cbProfiles, c.cbProfiles);
    c.ckDeterministicReference = ckDeterministicReference->isChecked();
    c.ckOpenAfterSave = ckOpenAfterSave->isChecked();
    const QRect place = isMaximized() ? normalGeometry() : geometry();
    c.formLeft = place.left();
    c.formTop = place.top();
    c.formWidth = place.width();
    c.formHeight = place.height();
    c.maximized = isMaximized();
    PullGrids();
}

void TfmMain::PullGrids() {
    TMainControls& c = doc_.controls();
    const GridBinding grids[] = {{PayeeMapping, doc_.PayeeMapping()},
                                 {PayeeCategoryMapping, doc_.PayeeCategoryMapping()},
                                 {CategoryMapping, doc_.CategoryMapping()}};
    for (const GridBinding& g : grids)
        g.grid.Rows() = RowsOf(g.widget);
    // Heights the user did not choose are those of a page never laid out, or the stored ones
    // scaled into it: storing them shrank the grids a little at every start.
    if (!gridHeightsMoved_) return;
    if (PayeeMapping->height() > 0) c.PayeeMappingHeight = PayeeMapping->height();
    if (CategoryMapping->height() > 0) c.CategoryMappingHeight = CategoryMapping->height();
}

// Drawing the logic's values ------------------------------------------------------------------

void TfmMain::Push() {
    pushing_ = true;
    PushCombos();
    PushChecks();
    PushTexts();
    PushCaptions();
    PushGrids();
    PushRows();
    PushSourceRows();
    PushAccountBoxes();
    pushing_ = false;
}

void TfmMain::PushSourceRows() {
    const TMainControls& c = doc_.controls();
    if (c.CSVViewColumns != shownSourceHeader_ || c.CSVViewRows.size() != shownSourceRows_) {
        sourceModel_->Rebuild();
        shownSourceHeader_ = c.CSVViewColumns;
        shownSourceRows_ = c.CSVViewRows.size();
    } else if (!c.CSVViewRows.isEmpty()) {
        emit sourceModel_->dataChanged(
            sourceModel_->index(0, 0),
            sourceModel_->index(sourceModel_->rowCount() - 1, std::max(0, sourceModel_->columnCount() - 1)));
    }
    // The road brings a page to the front after a load; other commands leave the pages alone.
    const QString page = c.pcMainPage + u'/' + c.pcSourcePage;
    if (page == shownPage_) return;
    shownPage_ = page;
    if (QWidget* main = findChild<QWidget*>(c.pcMainPage); main && pcMain->indexOf(main) >= 0)
        pcMain->setCurrentWidget(main);
    if (QWidget* source = findChild<QWidget*>(c.pcSourcePage); source && pcSource->indexOf(source) >= 0)
        pcSource->setCurrentWidget(source);
}

// The translated text of a control that has no caption of its own (an item, a label made at run
// time); `english` until a language gives one.
QString TfmMain::TranslatedText(const QString& name, const QString& english) const {
    return doc_.controls().captions.value(name, english);
}

// The encodings keep their English names in the settings; only the list shows them translated.
QStringList TfmMain::ShownItems(const QString& name, const QStringList& items) const {
    QStringList shown;
    for (qsizetype i = 0; i < items.size(); ++i)
        shown << TranslatedText(QStringLiteral("%1[%2]").arg(name).arg(i), items[i]);
    return shown;
}

void TfmMain::PushCombos() {
    const TMainControls& c = doc_.controls();
    SetCombo(cbInputDateFormat, c.cbInputDateFormat);
    SetCombo(PDFLibrary, c.PDFLibrary);
    SetCombo(ShowDates, c.ShowDates);
    SetCombo(cbTarget, c.cbTarget);
    cbTarget->setMaxVisibleItems(std::max(10, cbTarget->count()));
    SetCombo(edINTUBID, c.edINTUBID);
    SetCombo(edOFXCurrency, c.edOFXCurrency);
    SetCombo(edOFXBankID, c.edOFXBankID);
    SetCombo(cbBranchID, c.cbBranchID);
    const QStringList encodings = ShownItems(cbOFXOutputEncoding->objectName(), c.cbOFXOutputEncoding.items);
    SetCombo(cbOFXOutputEncoding, c.cbOFXOutputEncoding, encodings);
    // The names change with the language: a box too narrow for the longest goes below its label.
    cbOFXOutputEncoding->setMinimumWidth(WidthShowingWhole(cbOFXOutputEncoding, encodings));
    SetCombo(cbProfiles, c.cbProfiles);
    btReviewMapping->setEnabled(c.btReviewMappingEnabled);
    const QSignalBlocker block(edYear);
    edYear->setRange(c.edYearMin, std::max(c.edYearMin, c.edYearMax));
    edYear->setValue(c.edYear);
    const QSignalBlocker blockBalance(edOFXBalance);
    edOFXBalance->setValue(c.edOFXBalance);
}

void TfmMain::PushChecks() {
    const TMainControls& c = doc_.controls();
    SetCheck(SwitchPayeeMemo, c.SwitchPayeeMemo);
    SetCheck(DuplicateMemoPayee, c.DuplicateMemoPayee);
    SetCheck(AllowEmptyName, c.AllowEmptyName);
    SetCheck(ForceCurrency, c.ForceCurrency);
    SetCheck(ckDeterministicReference, c.ckDeterministicReference);
    SetCheck(ckOpenAfterSave, c.ckOpenAfterSave);
    PDFLibrary->setEnabled(c.pdfReaderAvailable);
    PushConvertOffer();
}

// Convert is not offered without a checked row: there would be nothing to write.
void TfmMain::PushConvertOffer() {
    const bool any = doc_.CanConvert();
    btSave->setEnabled(any);
    mnSave->setEnabled(any);
}

void TfmMain::PushTexts() {
    const TMainControls& c = doc_.controls();
    setWindowTitle(c.caption);
    // The application title follows the caption, so the window system shows the caption alone.
    if (!c.caption.isEmpty()) QGuiApplication::setApplicationDisplayName(c.caption);
    // The box shows a real placeholder, so an empty box is empty for the logic too.
    const QString fileName = c.edFileName == doc_.Placeholder() ? QString() : c.edFileName;
    if (edFileName->text() != fileName) edFileName->setText(fileName);
    edFileName->setPlaceholderText(doc_.Placeholder());
    PushSourceText();
    laHelpHint->setText(c.laHelpHint);
    btHint->setVisible(c.btHintVisible);
    pcMain->setTabText(pcMain->indexOf(tsGrid), c.tsGridCaption);
    SelectedPanel->setVisible(c.SelectedPanelVisible);
}

// The raw view lays out every line of its text: a large file's text is given to it when its page
// is shown, so a load does not spend seconds (and a copy of the text) on lines nobody looks at.
void TfmMain::PushSourceText() {
    constexpr qsizetype kCharsShownAtOnce = 1 << 20;
    const QString& text = doc_.controls().meFileSource;
    if (text.isSharedWith(shownSource_) || text == shownSource_) return;
    if (text.size() > kCharsShownAtOnce && !meFileSource->isVisible()) return;
    shownSource_ = text;
    meFileSource->setPlainText(shownSource_);
}

void TfmMain::PushCaptions() {
    const TMainControls& c = doc_.controls();
    for (auto it = c.captions.cbegin(); it != c.captions.cend(); ++it) {
        if (it.key() == QLatin1String("tsGrid")) continue; // the logic keeps the count in it
        QObject* target = findChild<QObject*>(it.key());
        if (auto* action = qobject_cast<QAction*>(target))
            action->setText(it.value());
        else if (auto* menu = qobject_cast<QMenu*>(target))
            menu->menuAction()->setText(it.value());
        else if (auto* wrapped = dynamic_cast<TWrappedCheckBox*>(target))
            wrapped->SetCaption(it.value());
        else if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->setText(it.value());
        else if (auto* label = qobject_cast<QLabel*>(target))
            label->setText(it.value());
        else if (auto* group = qobject_cast<QGroupBox*>(target))
            group->setTitle(it.value());
        else if (auto* page = qobject_cast<QWidget*>(target))
            for (QTabWidget* tabs : {pcMain, pcSource})
                if (tabs->indexOf(page) >= 0) tabs->setTabText(tabs->indexOf(page), it.value());
    }
}

void TfmMain::PushGrids() {
    const GridBinding grids[] = {{PayeeMapping, doc_.PayeeMapping()},
                                 {PayeeCategoryMapping, doc_.PayeeCategoryMapping()},
                                 {CategoryMapping, doc_.CategoryMapping()}};
    for (const GridBinding& g : grids) {
        g.widget->setHorizontalHeaderLabels({g.grid.NameTitle(), g.grid.ValueTitle()});
        if (!SameRows(RowsOf(g.widget), g.grid.Rows())) ShowGridRows(g.widget, g.grid.Rows());
    }
}

void TfmMain::PushRows() {
    const bool reshaped = doc_.ColumnCaptions() != shownHeader_ || doc_.rows().size() != shownRowCount_;
    if (reshaped) {
        model_->Rebuild();
        lvImport->resizeColumnsToContents();
        shownHeader_ = doc_.ColumnCaptions();
        shownRowCount_ = doc_.rows().size();
    } else {
        model_->Refresh();
    }
    // A new load starts at the first column; before, the next file opened where the last one was
    // scrolled to, often past every filled column.
    if (doc_.ListGeneration() != shownGeneration_) {
        shownGeneration_ = doc_.ListGeneration();
        lvImport->horizontalScrollBar()->setValue(0);
    }
    lvImport->horizontalHeader()->setSortIndicator(
        doc_.SortColumn(), doc_.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    PushSelection();
}

void TfmMain::PushSelection() {
    QItemSelection selection;
    const QList<TListRow>& rows = doc_.rows();
    const int lastColumn = std::max(0, model_->columnCount() - 1);
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].selected) selection.select(model_->index(r, 0), model_->index(r, lastColumn));
    lvImport->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Account mapping -----------------------------------------------------------------------------

void TfmMain::PushAccountBoxes() {
    QList<const TParsedAccount*> accounts;
    for (const TAccountBox& box : doc_.AccountBoxes())
        accounts.append(box.account);
    if (accounts != shownAccounts_) {
        shownAccounts_ = accounts;
        RebuildAccountBoxes();
    }
    const QList<TAccountBox>& boxes = doc_.AccountBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        if (auto* id = paAccountMapping->findChild<QComboBox*>(QStringLiteral("AccountID%1").arg(i)))
            SetCombo(id, boxes[i].id);
        if (auto* type = paAccountMapping->findChild<QComboBox*>(QStringLiteral("AccountType%1").arg(i)))
            SetCombo(type, boxes[i].type);
        if (auto* group = paAccountMapping->findChild<QGroupBox*>(QStringLiteral("AccountMapping%1").arg(i)))
            group->setTitle(AccountCaption(boxes[i].caption));
        if (auto* label = paAccountMapping->findChild<QLabel*>(QStringLiteral("laAccountID%1").arg(i)))
            label->setText(TranslatedText(QStringLiteral("laAccountID"), QStringLiteral("Account ID:")));
        if (auto* label = paAccountMapping->findChild<QLabel*>(QStringLiteral("laAccountType%1").arg(i)))
            label->setText(TranslatedText(QStringLiteral("laAccountType"), QStringLiteral("Account Type:")));
    }
}

void TfmMain::RebuildAccountBoxes() {
    QLayout* layout = paAccountMapping->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (shownAccounts_.isEmpty()) return;
    QLabel* label =
        new QLabel(TranslatedText(QStringLiteral("AccountMappingLabel"), QStringLiteral("Map Accounts:")));
    label->setObjectName(QStringLiteral("AccountMappingLabel"));
    layout->addWidget(label);
    // Boxes made now would come last in the Tab order: they follow "Target" as they are shown.
    QWidget* previous = cbTarget;
    for (int i = 0; i < shownAccounts_.size(); ++i) {
        QGroupBox* group = new QGroupBox;
        group->setObjectName(QStringLiteral("AccountMapping%1").arg(i));
        QFormLayout* form = new QFormLayout(group);
        form->setContentsMargins(6, 2, 2, 2);
        // A box too narrow beside its label gets the label above it.
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        QComboBox* id = new QComboBox;
        id->setObjectName(QStringLiteral("AccountID%1").arg(i));
        id->setEditable(true);
        QComboBox* type = new QComboBox;
        type->setObjectName(QStringLiteral("AccountType%1").arg(i));
        type->setMaxVisibleItems(10);
        for (QComboBox* box : {id, type})
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        id->setMinimumContentsLength(12); // a 12-digit identifier shows whole
        type->setMinimumContentsLength(4);
        // Named, so that a change of language reaches them (their texts are set with the boxes').
        QLabel* idLabel = new QLabel;
        idLabel->setObjectName(QStringLiteral("laAccountID%1").arg(i));
        QLabel* typeLabel = new QLabel;
        typeLabel->setObjectName(QStringLiteral("laAccountType%1").arg(i));
        form->addRow(idLabel, id);
        form->addRow(typeLabel, type);
        connect(id, &QComboBox::editTextChanged, this, [this, i](const QString& text) {
            Run([this, i, text] { doc_.MappingAccountChange(i, text); });
        });
        connect(type, &QComboBox::currentIndexChanged, this,
                [this, i](int index) { Run([this, i, index] { doc_.MappingAccountTypeChange(i, index); }); });
        layout->addWidget(group);
        setTabOrder(previous, id);
        setTabOrder(id, type);
        previous = type;
    }
}

// An account that the file names in no way is shown as "Default", in the window's language.
QString TfmMain::AccountCaption(const QString& label) const {
    return label == QLatin1String("Default") ? TranslatedText(QStringLiteral("DefaultAccount"), label)
                                             : label;
}

void TfmMain::ApplyStoredGeometry() {
    const TMainControls& c = doc_.controls();
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    setGeometry(KeepInsideScreen(QRect(c.formLeft, c.formTop, c.formWidth, c.formHeight), available));
    ApplyGridHeights();
}

// The grids take their stored heights when their page shows (before, the page has no height to
// share); the middle grid takes the rest.
void TfmMain::ApplyGridHeights() {
    const TMainControls& c = doc_.controls();
    const int total = std::max(1, gridSplitter_->height() - 2 * gridSplitter_->handleWidth());
    gridSplitter_->setSizes({c.PayeeMappingHeight,
                             std::max(1, total - c.PayeeMappingHeight - c.CategoryMappingHeight),
                             c.CategoryMappingHeight});
}

// Language, hints -----------------------------------------------------------------------------

// The logic, registered before the window, has taken the texts already.
void TfmMain::Translate(quint16, const QString&) {}

QString TfmMain::GetTranslateSectionName() const {
    return doc_.GetTranslateSectionName();
}

void TfmMain::PostTranslate() {
    shownHeader_.clear(); // the column captions changed
    if (!pushing_) Push();
}

void TfmMain::mnLanguageClick() {
    qDeleteAll(languageItems_);
    languageItems_.clear();
    bool submitEnabled = false;
    for (const TLanguageMenuItem& entry : doc_.mnLanguageClick(submitEnabled)) {
        QAction* item = mnLanguage->addAction(entry.caption);
        item->setCheckable(true);
        item->setChecked(entry.checked);
        connect(item, &QAction::triggered, this,
                [this, id = entry.id] { Run([this, id] { doc_.LanguageItemClick(id); }); });
        languageItems_.append(item);
    }
    Submitselectedtranslation1->setEnabled(submitEnabled);
}

QString TfmMain::HintFor(const QString& name) {
    QString hint = doc_.SetHint(name, false);
    // The box's supports list would otherwise never be seen: the hint takes the tooltip.
    if (name == QLatin1String("edINTUBID") && !doc_.controls().edINTUBIDHint.isEmpty())
        hint += (hint.isEmpty() ? QString() : QStringLiteral("\n")) + doc_.controls().edINTUBIDHint;
    laHelpHint->setText(doc_.controls().laHelpHint);
    btHint->setVisible(doc_.controls().btHintVisible);
    return hint;
}

bool TfmMain::ShowHintTooltip(QWidget* widget, QEvent* event) {
    const QString hint = HintFor(ControlNameOf(widget));
    if (hint.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), TooltipHtml(hint), widget, QRect(),
                       10000);
    return true;
}
