/*
 * Builds the main converter window: a menu bar, a file-name bar, and three columns in a horizontal
 * splitter. The left and right columns are scrolling settings panels; the centre holds tabs for
 * the transaction list, the source view and the mapping grids. The constructor builds every widget
 * first, then sizes the window, adds the wheel guard, connects the handlers and runs SetUp. SetUp
 * hands over to the document logic, then restores geometry and translations. The transaction list
 * reads its rows through rows_, built over doc_ with a callback answering whether the window is
 * not busy.
 */
#include "ui/forms/form_main.h"

#include "ui/PDFRecogniserReader.h"
#include "ui/forms/DocumentRows.h"
#include "ui/forms/OutputControls.h"
#include "ui/forms/QtWindowHost.h"
#include "ui/forms/SourceRowsModel.h"
#include "ui/forms/TransactionTableModel.h"
#include "ui/forms/WheelGuard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* Label(const char* name, const QString& caption) {
    return Named(new QLabel(caption), name);
}

// A label of a narrow side column: a longer translation takes another line instead of widening
// the column past the window.
QLabel* WrappedLabel(const char* name, const QString& caption) {
    QLabel* label = Label(name, caption);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const char* name, const QString& caption) {
    return Named(new QPushButton(caption), name);
}

QCheckBox* CheckBox(const char* name, const QString& caption) {
    return Named(new QCheckBox(caption), name);
}

QCheckBox* WrappedCheckBox(const char* name, const QString& caption) {
    return Named(new TWrappedCheckBox(caption), name);
}

QComboBox* Combo(const char* name, bool editable, const QStringList& items = {}) {
    QComboBox* combo = Named(new QComboBox, name);
    combo->setEditable(editable);
    // Editable boxes take free text besides their items; the others offer only their items.
    combo->addItems(items);
    // The side columns are narrow: a box takes the width its column gives it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    return combo;
}

QGroupBox* Group(const char* name, const QString& caption = QString()) {
    return Named(new QGroupBox(caption), name);
}

QTableWidget* NameValueGrid(const char* name, const QString& nameTitle, const QString& valueTitle) {
    // One row and two columns: the value column stretches to fill the grid's width, and the row
    // numbers are hidden.
    QTableWidget* grid = Named(new QTableWidget(1, 2), name);
    grid->setHorizontalHeaderLabels({nameTitle, valueTitle});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

// A column that scrolls when the window is too low for it.
QScrollArea* ScrollColumn(const char* name, QWidget* content) {
    QScrollArea* area = Named(new QScrollArea, name);
    area->setWidget(content);
    // The content follows the area's size, and scroll bars appear only when the content's minimum
    // size no longer fits.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // Tab goes to its controls, which it scrolls into view
    return area;
}

// The design's client area is 756 by 491. The centre column gets what the side columns leave: 756
// − 164 − 215 = 377.
constexpr int kClientWidth = 756;
constexpr int kClientHeight = 491;
constexpr int kLeftWidth = 164;
constexpr int kRightWidth = 215;

} // namespace

// A missing host is replaced by a default TQtWindowHost. rows_ is built in the initialiser list,
// before the body, because BuildGridTab hands *rows_ to the table model.
TfmMain::TfmMain(const QStringList& args, std::unique_ptr<TQtWindowHost> host, QWidget* parent)
    : QMainWindow(parent), host_(host ? std::move(host) : std::make_unique<TQtWindowHost>()),
      rows_(std::make_unique<TDocumentRows>(doc_, [this] { return !Busy(); })) {
    setObjectName(QStringLiteral("fmMain"));
    // The host learns its window before the document is given the host.
    host_->SetWindow(this);
    doc_.SetHost(host_.get());
    // The PDF reader is in place before SetUp lets the logic open the files named in args.
    doc_.SetPDFReader(std::make_unique<TPDFRecogniserReader>());
    BuildMenus();
    QWidget* central = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(BuildTopBar());
    columns_ = new QSplitter(Qt::Horizontal);
    columns_->addWidget(BuildLeftColumn());
    columns_->addWidget(BuildCentre());
    columns_->addWidget(BuildRightColumn());
    // Only the centre column takes extra width, so the side columns keep the widths
    // ApplyDesignSizes gives them. No column can be dragged shut.
    columns_->setStretchFactor(1, 1);
    columns_->setChildrenCollapsible(false);
    layout->addWidget(columns_, 1);
    setCentralWidget(central);
    // Runs after the splitter has its three columns, since it sets their widths.
    ApplyDesignSizes();
    new TWheelGuard(this);
    ConnectHandlers();
    // SetUp runs last, once every widget that the handlers and the logic address exists.
    SetUp(args);
}

// Hiding the widgets while they are destroyed moves the focus: the window stops listening first.
TfmMain::~TfmMain() {
    disconnect(focusWatch_);
    // Removes the application-wide filter that SetUp installs.
    qApp->removeEventFilter(this);
}

// The logic's set-up reads the settings and opens the named files; the window then takes the
// stored place and translates itself.
void TfmMain::SetUp(const QStringList& args) {
    Pull();
    // busy_ is raised only for the duration of the logic's own set-up.
    ++busy_;
    doc_.FormCreate(args);
    --busy_;
    JoinTranslator();
    ApplyStoredGeometry();
    Push();
    // The application-wide filter goes in only after set-up, so events during set-up do not reach
    // this window's filter.
    qApp->installEventFilter(this);
    // A zero-delay single shot runs ApplicationEventsIdle once control returns to the event loop.
    QTimer::singleShot(0, this, &TfmMain::ApplicationEventsIdle);
}

// The logic takes the window's texts from the translator; the window joins after it, so that each
// translation pass ends with the window drawing the new texts.
void TfmMain::JoinTranslator() {
    Translator().Translate(this);
}

// Layout -------------------------------------------------------------------------------------

void TfmMain::BuildMenus() {
    mnFile = Named(menuBar()->addMenu(tr("&File")), "mnFile");
    mnLoad = Named(mnFile->addAction(tr("Load...")), "mnLoad");
    mnSave = Named(mnFile->addAction(tr("Save...")), "mnSave");
    OpenMappingFolder1 = Named(mnFile->addAction(tr("Open Mapping Folder")), "OpenMappingFolder1");
    ConvertExcelwithIIFlayouttoIIFformat1 =
        Named(mnFile->addAction(tr("Convert Excel with IIF layout to IIF format")),
              "ConvertExcelwithIIFlayouttoIIFformat1");
    // The Excel-to-IIF entry exists in the menu but is hidden.
    ConvertExcelwithIIFlayouttoIIFformat1->setVisible(false);
    mnExit = Named(mnFile->addAction(tr("Exit")), "mnExit");
    mnEdit = Named(menuBar()->addMenu(tr("&Edit")), "mnEdit");
    mnLanguage = Named(menuBar()->addMenu(tr("&Language")), "mnLanguage");
    mnAddEditTranslation =
        Named(mnLanguage->addAction(tr("Add/Edit translation...")), "mnAddEditTranslation");
    Submitselectedtranslation1 =
        Named(mnLanguage->addAction(tr("Submit selected translation")), "Submitselectedtranslation1");
    mnLanguage->addSeparator();
    mnHelp = Named(menuBar()->addMenu(tr("&Help")), "mnHelp");
    mnOnlineHelp = Named(mnHelp->addAction(tr("Online Help")), "mnOnlineHelp");
    mnCheckForUpdates = Named(mnHelp->addAction(tr("Check For Updates...")), "mnCheckForUpdates");
    mnAbout = Named(mnHelp->addAction(tr("About")), "mnAbout");
}

QWidget* TfmMain::BuildTopBar() {
    QWidget* bar = new QWidget;
    QHBoxLayout* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    edFileName = Named(new QLineEdit, "edFileName");
    edFileName->setPlaceholderText(QStringLiteral("Type a file name here or browse and load..."));
    btReadFile = Button("btReadFile", QStringLiteral("Browse"));
    layout->addWidget(edFileName, 1);
    layout->addWidget(btReadFile);
    return bar;
}

QWidget* TfmMain::BuildLeftColumn() {
    paLeftContainer = Named(new QWidget, "paLeftContainer");
    QVBoxLayout* layout = new QVBoxLayout(paLeftContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    // The input groups sit in a scroll column, so a low window scrolls them instead of squeezing
    // them. The help panel below stays outside the scrolling.
    paInput = ScrollColumn("paInput", BuildInputGroups());
    layout->addWidget(paInput, 1);
    layout->addWidget(BuildHelpPanel());
    return paLeftContainer;
}

QWidget* TfmMain::BuildInputGroups() {
    QWidget* content = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);

    paInputDateFormat = Group("paInputDateFormat");
    QVBoxLayout* dates = new QVBoxLayout(paInputDateFormat);
    dates->setContentsMargins(4, 4, 4, 4);
    laCSVDateFormat = WrappedLabel("laCSVDateFormat", QStringLiteral("Input Dates:"));
    cbInputDateFormat = Combo("cbInputDateFormat", false, {"M/D/Y", "D/M/Y", "Y/M/D"});
    laDefaultYear = WrappedLabel("laDefaultYear", QStringLiteral("Set year if missing:"));
    edYear = Named(new QSpinBox, "edYear");
    edYear->setMinimumWidth(60);
    // Without keyboard tracking, the box reports a new value only on Enter or focus loss, so
    // typing 2024 does not pass through 2, 20 and 202.
    edYear->setKeyboardTracking(false);
    // The casts give the braced list one element type, QWidget*, for the range loop.
    for (QWidget* w : {static_cast<QWidget*>(laCSVDateFormat), static_cast<QWidget*>(cbInputDateFormat),
                       static_cast<QWidget*>(laDefaultYear), static_cast<QWidget*>(edYear)})
        dates->addWidget(w);

    paPDFParser = Group("paPDFParser");
    QVBoxLayout* pdf = new QVBoxLayout(paPDFParser);
    pdf->setContentsMargins(4, 4, 4, 4);
    laPDFLibrary = WrappedLabel("laPDFLibrary", QStringLiteral("PDF Library:"));
    PDFLibrary = Combo("PDFLibrary", false);
    pdf->addWidget(laPDFLibrary);
    pdf->addWidget(PDFLibrary);

    paSwitchPayeeMemo = Group("paSwitchPayeeMemo");
    QVBoxLayout* sw = new QVBoxLayout(paSwitchPayeeMemo);
    sw->setContentsMargins(4, 4, 4, 4);
    SwitchPayeeMemo = WrappedCheckBox("SwitchPayeeMemo", QStringLiteral("Switch Payee and Memo"));
    sw->addWidget(SwitchPayeeMemo);

    layout->addWidget(paInputDateFormat);
    layout->addWidget(paPDFParser);
    layout->addWidget(paSwitchPayeeMemo);
    // The stretch keeps the groups at the top of the column when the column is taller than they
    // need.
    layout->addStretch(1);
    return content;
}

QWidget* TfmMain::BuildHelpPanel() {
    paHelp = Named(new QWidget, "paHelp");
    QVBoxLayout* layout = new QVBoxLayout(paHelp);
    layout->setContentsMargins(2, 2, 2, 2);
    laHelpHint = Label("laHelpHint", QString());
    laHelpHint->setWordWrap(true);
    // Plain text keeps a hint that contains angle brackets from being read as markup.
    laHelpHint->setTextFormat(Qt::PlainText);
    btHint = Button("btHint", QStringLiteral("Help"));
    btHint->hide();
    layout->addWidget(laHelpHint);
    layout->addWidget(btHint, 0, Qt::AlignRight);
    return paHelp;
}

QWidget* TfmMain::BuildCentre() {
    pcMain = Named(new QTabWidget, "pcMain");
    pcMain->addTab(BuildGridTab(), QStringLiteral("Transactions"));
    pcMain->addTab(BuildSourceTab(), QStringLiteral("Source"));
    pcMain->addTab(BuildMappingTab(), QStringLiteral("Payee and Category Mapping"));
    return pcMain;
}

QWidget* TfmMain::BuildGridTab() {
    tsGrid = Named(new QWidget, "tsGrid");
    QVBoxLayout* layout = new QVBoxLayout(tsGrid);
    layout->setContentsMargins(2, 2, 2, 2);

    lvImport = Named(new QTableView, "lvImport");
    model_ = new TTransactionTableModel(*rows_, this);
    lvImport->setModel(model_);
    lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets Shift and Ctrl pick several rows at once.
    lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvImport->setShowGrid(true);
    // No edit triggers, so cells cannot be edited in place.
    lvImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvImport->setTabKeyNavigation(false); // Tab leaves the list; the arrows move inside it
    lvImport->verticalHeader()->hide();
    // With clickable sections and a shown indicator, a header click flips the indicator and emits
    // sortIndicatorChanged. The list starts marked as sorted ascending by its first column.
    lvImport->horizontalHeader()->setSectionsClickable(true);
    lvImport->horizontalHeader()->setSortIndicatorShown(true);
    lvImport->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);

    SelectedPanel = Named(new QWidget, "SelectedPanel");
    QHBoxLayout* selected = new QHBoxLayout(SelectedPanel);
    selected->setContentsMargins(0, 0, 0, 0);
    SelectedCheck = Button("SelectedCheck", QStringLiteral("Check"));
    SelectedUncheck = Button("SelectedUncheck", QStringLiteral("Uncheck"));
    SelectedChangeSign = Button("SelectedChangeSign", QStringLiteral("Change + / -"));
    selected->addWidget(SelectedCheck);
    selected->addWidget(SelectedUncheck);
    selected->addWidget(SelectedChangeSign);
    selected->addStretch(1);
    // Starts hidden.
    SelectedPanel->hide();

    QWidget* bottom = new QWidget;
    QHBoxLayout* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    laShowDates = Label("laShowDates", QStringLiteral("Show Dates:"));
    ShowDates = Combo("ShowDates", false, {"MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD", "DD.MM.YYYY"});
    // Widened from the helper's 4 characters to 10, so a whole pattern such as DD/MM/YYYY fits.
    ShowDates->setMinimumContentsLength(10);
    btSave = Button("btSave", QStringLiteral("Convert"));
    bar->addWidget(laShowDates);
    bar->addWidget(ShowDates);
    bar->addStretch(1);
    bar->addWidget(btSave);

    layout->addWidget(lvImport, 1);
    layout->addWidget(SelectedPanel);
    layout->addWidget(bottom);
    return tsGrid;
}

QWidget* TfmMain::BuildSourceTab() {
    tsSource = Named(new QWidget, "tsSource");
    QVBoxLayout* layout = new QVBoxLayout(tsSource);
    layout->setContentsMargins(2, 2, 2, 2);
    pcSource = Named(new QTabWidget, "pcSource");
    tsSourceTableView = Named(new QWidget, "tsSourceTableView");
    QVBoxLayout* table = new QVBoxLayout(tsSourceTableView);
    paCSVProfile = Named(new QWidget, "paCSVProfile");
    QHBoxLayout* profile = new QHBoxLayout(paCSVProfile);
    profile->setContentsMargins(0, 0, 0, 0);
    cbProfiles = Named(new QComboBox, "cbProfiles");
    btReviewMapping = Named(new QPushButton(tr("Review Mapping")), "btReviewMapping");
    profile->addWidget(cbProfiles);
    profile->addWidget(btReviewMapping);
    profile->addStretch(1);
    paCSVProfile->hide(); // the window does not offer the delimited-text import
    table->addWidget(paCSVProfile);
    CSVView = Named(new QTableView, "CSVView");
    CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model is parented to the view, so it is freed with the view.
    sourceModel_ = new TSourceRowsModel(doc_.controls(), CSVView);
    CSVView->setModel(sourceModel_);
    table->addWidget(CSVView);
    tsSourceRawView = Named(new QWidget, "tsSourceRawView");
    QVBoxLayout* raw = new QVBoxLayout(tsSourceRawView);
    meFileSource = Named(new QPlainTextEdit, "meFileSource");
    meFileSource->setReadOnly(true);
    // NoWrap keeps each line of the file on one line of the view; long lines scroll sideways.
    meFileSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    raw->addWidget(meFileSource);
    pcSource->addTab(tsSourceTableView, QStringLiteral("Table View"));
    pcSource->addTab(tsSourceRawView, QStringLiteral("Raw View"));
    layout->addWidget(pcSource);
    return tsSource;
}

QWidget* TfmMain::BuildMappingTab() {
    tsPayeeMapping = Named(new QWidget, "tsPayeeMapping");
    QVBoxLayout* layout = new QVBoxLayout(tsPayeeMapping);
    layout->setContentsMargins(2, 2, 2, 2);
    PayeeMapping =
        NameValueGrid("PayeeMapping", QStringLiteral("Input Payee"), QStringLiteral("Output Payee"));
    PayeeCategoryMapping = NameValueGrid("PayeeCategoryMapping", QStringLiteral("Input Payee"),
                                         QStringLiteral("Output Category"));
    CategoryMapping =
        NameValueGrid("CategoryMapping", QStringLiteral("Input Category"), QStringLiteral("Output Category"));
    laMappingForms = Label("laMappingForms", QStringLiteral("Input names: Payee, Payee*, *Payee, *Payee*"));
    laMappingForms->setWordWrap(true); // a longer translation would widen the whole middle column
    // The three grids, each starting with one empty row, share the tab's height through a vertical
    // splitter.
    QSplitter* grids = gridSplitter_ = new QSplitter(Qt::Vertical);
    grids->addWidget(PayeeMapping);
    grids->addWidget(PayeeCategoryMapping);
    grids->addWidget(CategoryMapping);
    // splitterMoved comes only from the user dragging a handle, so the flag records that the grid
    // heights were set by hand.
    connect(grids, &QSplitter::splitterMoved, this, [this] { gridHeightsMoved_ = true; });
    layout->addWidget(grids, 1);
    layout->addWidget(laMappingForms);
    return tsPayeeMapping;
}

QWidget* TfmMain::BuildRightColumn() {
    QWidget* content = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(BuildTargetGroup());
    paAccountMapping = Named(new QWidget, "paAccountMapping");
    QVBoxLayout* accounts = new QVBoxLayout(paAccountMapping);
    accounts->setContentsMargins(0, 0, 0, 0);
    // paAccountMapping starts with no widgets, between the target group and the INTU.BID group.
    layout->addWidget(paAccountMapping);
    layout->addWidget(BuildINTUBIDGroup());
    layout->addWidget(BuildOutputOFXGroup());
    layout->addWidget(BuildOutputExtrasGroup());
    // The stretch holds the groups at the top of the scrolling column.
    layout->addStretch(1);

    paOutputContainer = Named(new QWidget, "paOutputContainer");
    QVBoxLayout* outer = new QVBoxLayout(paOutputContainer);
    outer->setContentsMargins(0, 0, 0, 0);
    // The whole right column scrolls as one.
    paOutputBox = ScrollColumn("paOutputBox", content);
    outer->addWidget(paOutputBox);
    return paOutputContainer;
}

QGroupBox* TfmMain::BuildTargetGroup() {
    paTarget = Group("paTarget");
    QVBoxLayout* layout = new QVBoxLayout(paTarget);
    layout->setContentsMargins(4, 4, 4, 4);
    laTarget1 = Label("laTarget1", QStringLiteral("Target:"));
    cbTarget = Combo("cbTarget", false);
    layout->addWidget(laTarget1);
    layout->addWidget(cbTarget);
    return paTarget;
}

QGroupBox* TfmMain::BuildINTUBIDGroup() {
    paINTUBID = Group("paINTUBID", QStringLiteral("INTU.BID:"));
    QVBoxLayout* layout = new QVBoxLayout(paINTUBID);
    layout->setContentsMargins(4, 4, 4, 4);
    edINTUBID = Combo("edINTUBID", true);
    // The box has no items and starts with the edit text 3000.
    edINTUBID->setEditText(QStringLiteral("3000"));
    btLookUpINTUBID = Button("btLookUpINTUBID", QStringLiteral("Look up"));
    btSetUSINTUBID = Button("btSetUSINTUBID", QStringLiteral("US"));
    btSetCanadaINTUBID = Button("btSetCanadaINTUBID", QStringLiteral("Canada"));
    // Three buttons in one row would be narrower than their captions in the column's width: the
    // look-up sits beside the box it fills, the two country buttons below.
    QHBoxLayout* lookUp = new QHBoxLayout;
    lookUp->addWidget(edINTUBID, 1);
    lookUp->addWidget(btLookUpINTUBID);
    QHBoxLayout* countries = new QHBoxLayout;
    countries->addWidget(btSetUSINTUBID);
    countries->addWidget(btSetCanadaINTUBID);
    layout->addLayout(lookUp);
    layout->addLayout(countries);
    return paINTUBID;
}

QGroupBox* TfmMain::BuildOutputOFXGroup() {
    paOutputOFX = Group("paOutputOFX");
    QFormLayout* form = new QFormLayout(paOutputOFX);
    form->setContentsMargins(4, 4, 4, 4);
    // Fields grow to the column's width, and a row whose label and field do not fit side by side
    // puts the field below its label.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    laOFXDefaultCurrency = Label("laOFXDefaultCurrency", QStringLiteral("Currency:"));
    // The currency box gets each item's text from the document, by index, through this callback.
    edOFXCurrency = Named(new TCurrencyCombo([this](int index) { return doc_.CurrencyItemText(index); }),
                          "edOFXCurrency");
    edOFXCurrency->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    edOFXCurrency->setMinimumContentsLength(3);
    ForceCurrency = CheckBox("ForceCurrency", QStringLiteral("Force"));
    QHBoxLayout* currency = new QHBoxLayout;
    // The currency box takes the spare width; Force keeps its own width.
    currency->addWidget(edOFXCurrency, 1);
    currency->addWidget(ForceCurrency);
    form->addRow(laOFXDefaultCurrency, currency);
    laBalance = Label("laBalance", QStringLiteral("End balance:"));
    edOFXBalance = Named(new TBalanceBox, "edOFXBalance");
    form->addRow(laBalance, edOFXBalance);
    laOFXBankID = Label("laOFXBankID", QStringLiteral("Bank ID:"));
    edOFXBankID = Combo("edOFXBankID", true);
    form->addRow(laOFXBankID, edOFXBankID);
    laOFXBranchID = Label("laOFXBranchID", QStringLiteral("Branch ID:"));
    cbBranchID = Combo("cbBranchID", true);
    form->addRow(laOFXBranchID, cbBranchID);
    laOFXEncoding = Label("laOFXEncoding", QStringLiteral("Encoding:"));
    cbOFXOutputEncoding = Combo("cbOFXOutputEncoding", false, {"Western", "Unicode", "Hebrew", "Japanese"});
    form->addRow(laOFXEncoding, cbOFXOutputEncoding);
    ckDeterministicReference = WrappedCheckBox(
        "ckDeterministicReference", QStringLiteral("Generate the reference from date, amount, payee, check"));
    DuplicateMemoPayee = WrappedCheckBox("DuplicateMemoPayee", QStringLiteral("Get Memo from Name"));
    // Checked at start, unlike the other check boxes of the group.
    DuplicateMemoPayee->setChecked(true);
    AllowEmptyName = WrappedCheckBox("AllowEmptyName", QStringLiteral("Allow empty name"));
    // A row with a single widget spans both columns of the form.
    form->addRow(ckDeterministicReference);
    form->addRow(DuplicateMemoPayee);
    form->addRow(AllowEmptyName);
    return paOutputOFX;
}

QGroupBox* TfmMain::BuildOutputExtrasGroup() {
    paOutputExtras = Group("paOutputExtras");
    QVBoxLayout* layout = new QVBoxLayout(paOutputExtras);
    layout->setContentsMargins(4, 4, 4, 4);
    ckOpenAfterSave = WrappedCheckBox("ckOpenAfterSave", QStringLiteral("Open After Save"));
    layout->addWidget(ckOpenAfterSave);
    return paOutputExtras;
}

// The design's client area and 8-point text, centred on the screen.
void TfmMain::ApplyDesignSizes() {
    QFont text = font();
    text.setPointSize(8);
    // The font is set before the resize because the menu bar's size hint, added to the height,
    // depends on it.
    setFont(text);
    // Adding the menu bar's height keeps the area below it at the design's 491 pixels.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    columns_->setSizes({kLeftWidth, kClientWidth - kLeftWidth - kRightWidth, kRightWidth});
    // rect() starts at 0,0, so subtracting its centre from the screen's centre gives the top-left
    // corner. For an available area 1920 wide starting at 0, x becomes 959 − 377 = 582.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
