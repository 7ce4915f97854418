/*
 * Builds a modal dialog that binds each value field of a TCSVConfig to one column of the file's
 * header, sets the output account type, ID and currency, and previews the parsed file. The
 * constructor takes header_ from the lines the same way detection reads them. It then builds the
 * rows, each combo paired in rows_ with the member pointer it edits, and fills the preview through
 * ParseCSVLines callbacks. ChosenConfig turns each combo's index back into a name from header_, so
 * the combo items must keep header_'s order. The profile edit shows a placeholder while empty, and
 * Save is enabled only for a real name.
 */
#include "csvimport/forms/form_csv_mapper.h"

#include "csvimport/CSVInternal.h"
#include "model/OFXParser.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Item 0 of every mapping combo; ChosenConfig turns index 0 into an empty field value.
const QString kDoNotUse = QStringLiteral("Do not use");
// Shown in the separator list in place of the tab character; IfTab turns it back.
const QString kTabName = QStringLiteral("[TAB]");
// Written into the empty profile edit on focus-out. edProfileEnter takes it away and
// edProfileChange refuses it, so no profile can be saved under exactly this text.
const QString kProfilePlaceholder = QStringLiteral("Enter profile name here");

// Pairs a row caption with the TCSVConfig member that its combo edits.
struct Caption {
    const char* text;
    QString TCSVConfig::*field;
};

// One mapping row per column caption of the transaction list, in this order.
const Caption kCaptions[] = {
    {"Date", &TCSVConfig::DateField},
    {"Memo", &TCSVConfig::MemoField},
    {"Amount", &TCSVConfig::AmountField},
    {"Debit", &TCSVConfig::AmountOutField},
    {"Credit", &TCSVConfig::AmountInField},
    {"Name (Payee/r)", &TCSVConfig::NameField},
    {"Doc/Check #", &TCSVConfig::CheckField},
    {"Unique Trans. ID", &TCSVConfig::ReferenceField},
    {"Account Type", &TCSVConfig::AccountTypeField},
    {"Account #", &TCSVConfig::AccountIDField},
    {"DEBIT/CREDIT", &TCSVConfig::ColumnTypeField},
    {"Split 1", &TCSVConfig::Split1Field},
    {"Split 2", &TCSVConfig::Split2Field},
    {"Split 3", &TCSVConfig::Split3Field},
    {"Split 4", &TCSVConfig::Split4Field},
    {"Split 5", &TCSVConfig::Split5Field},
    {"Split 6", &TCSVConfig::Split6Field},
    {"Split 7", &TCSVConfig::Split7Field},
    {"Split 8", &TCSVConfig::Split8Field},
    {"Balance", &TCSVConfig::BalanceField},
};

// The saved type is looked up upper-cased in this list; a type not in it selects index 0,
// CHECKING.
const QStringList kAccountTypes{"CHECKING", "SAVINGS", "CREDIT CARD", "CREDITLINE", "INVESTMENT"};

// The preview lets the window breathe now and then, not after every row.
constexpr qint64 kPumpIntervalMs = 300;

// As many items as fit in half the available screen height at the widget's hint height, but at
// least 8. Example: 1080 px available and a 24 px hint give 540 / 24 = 22 items; with no screen,
// half counts as 400. qMax(1, ...) keeps a zero hint height from dividing by zero.
int DropDownCount(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const int half = screen ? screen->availableGeometry().height() / 2 : 400;
    return qMax(8, half / qMax(1, w->sizeHint().height()));
}

} // namespace

// The order of steps matters. header_ must be filled before BuildMappingRows, which lists it in
// every combo. BuildFrame must create edProfile and btOk before the profile calls. lastPump_
// starts at construction time, so the preview's first event pump waits a full interval.
TfmCSVMapper::TfmCSVMapper(const QStringList& CSV, const TCSVConfig& CSVConfig, const QString& profilename,
                           QWidget* parent)
    : QDialog(parent), CSVLines(CSV), conf(CSVConfig), lastPump_(Clock::TickCount()) {
    setObjectName(QStringLiteral("fmCSVMapper"));
    setWindowTitle(QStringLiteral("CSV Mapper"));
    resize(617, 352);
    // The names as detection and the import read them: from the lines without their blank top,
    // where the start line counts. Read from the raw lines, a blank first line offered Field1..N.
    QStringList lines = CSVLines;
    TrimLeadingEmptyLines(lines);
    GetCSVHeader(lines, header_, conf);
    BuildFrame();
    BuildMappingRows();
    BuildOutputAccountRows();
    FillPreview();
    // Runs after all rows exist, so sizeHint includes them.
    FitHeightToScreen();
    edProfile->setText(profilename);
    edProfileEnter();
    // setText with an empty name emits no textChanged, so this explicit call is what disables Save
    // in that case.
    edProfileChange();
}

// Left side: a scroll area of captioned rows. Right side: the preview table above a bar holding
// the profile name, Save (accept) and Cancel (reject).
void TfmCSVMapper::BuildFrame() {
    auto* outer = new QVBoxLayout(this);
    auto* paTop = new QWidget(this);
    paTop->setObjectName(QStringLiteral("paTop"));
    auto* top = new QHBoxLayout(paTop);
    auto* label1 = new QLabel(QStringLiteral("Separator:"), paTop);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* cbFieldSeparator = new QComboBox(paTop);
    cbFieldSeparator->setObjectName(QStringLiteral("cbFieldSeparator"));
    cbFieldSeparator->addItems({",", ";", ":", "|", kTabName});
    connect(cbFieldSeparator, &QComboBox::currentIndexChanged, this, [this] { cbFieldSeparatorChange(); });
    auto* label2 = new QLabel(QStringLiteral("Start Line:"), paTop);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* edStartLine = new QLineEdit(QStringLiteral("1"), paTop);
    edStartLine->setObjectName(QStringLiteral("edStartLine"));
    auto* upDown = new QSpinBox(paTop);
    upDown->setObjectName(QStringLiteral("UpDownStartLine"));
    upDown->setRange(1, 10000000);
    auto* ckHasHeader = new QCheckBox(QStringLiteral("Has the header"), paTop);
    ckHasHeader->setObjectName(QStringLiteral("ckHasHeader"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{label1, cbFieldSeparator, label2, edStartLine, upDown, ckHasHeader})
        top->addWidget(w);
    paTop->hide(); // the file format is detected, never chosen here
    outer->addWidget(paTop);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    ScrollBox1 = new QScrollArea(splitter);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setMinimumWidth(249);
    rowsWidget_ = new QWidget(ScrollBox1);
    // This becomes rowsWidget_'s layout; AddLabelledRow relies on that when it casts
    // rowsWidget_->layout() to QFormLayout.
    new QFormLayout(rowsWidget_);
    ScrollBox1->setWidget(rowsWidget_);

    auto* panel1 = new QWidget(splitter);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* right = new QVBoxLayout(panel1);
    CSVView = new QTableView(panel1);
    CSVView->setObjectName(QStringLiteral("CSVView"));
    CSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
    CSVView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_ = new QStandardItemModel(CSVView);
    CSVView->setModel(preview_);
    right->addWidget(CSVView);
    auto* panel2 = new QWidget(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedHeight(36);
    auto* bottom = new QHBoxLayout(panel2);
    bottom->setContentsMargins(0, 0, 0, 0);
    edProfile = new QLineEdit(panel2);
    edProfile->setObjectName(QStringLiteral("edProfile"));
    edProfile->setFixedWidth(153);
    // The dialog watches edProfile's focus changes to show or remove the placeholder (see
    // eventFilter).
    edProfile->installEventFilter(this);
    connect(edProfile, &QLineEdit::textChanged, this, [this] { edProfileChange(); });
    btOk = new QPushButton(QStringLiteral("Save"), panel2);
    btOk->setObjectName(QStringLiteral("btOk"));
    // Enter pressed in the dialog triggers Save, but only while it is enabled.
    btOk->setDefault(true);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel2);
    cancel->setObjectName(QStringLiteral("Button1"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(edProfile);
    bottom->addStretch();
    bottom->addWidget(btOk);
    bottom->addWidget(cancel);
    right->addWidget(panel2);
    outer->addWidget(splitter);
}

void TfmCSVMapper::AddLabelledRow(const QString& caption, QWidget* editor) {
    auto* label = new QLabel(caption, rowsWidget_);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(editor);
    // This cast is valid only because BuildFrame gave rowsWidget_ a QFormLayout.
    static_cast<QFormLayout*>(rowsWidget_->layout())->addRow(label, editor);
}

// The items are "Do not use" followed by header_ in order, so combo index i > 0 stands for
// header_[i-1]. Example: header Date,Text,Value with selected "value" gives column 2, which is set
// as index 3.
QComboBox* TfmCSVMapper::NewMappingCombo(const QString& selected) {
    auto* combo = new QComboBox(rowsWidget_);
    combo->addItem(kDoNotUse);
    combo->addItems(header_);
    combo->setMaxVisibleItems(DropDownCount(combo));
    // A column the file does not have shows as "Do not use"; names are found as the import finds
    // them, without regard to case.
    const int at = csvimport::IndexOfColumn(header_, selected);
    combo->setCurrentIndex(at < 0 ? 0 : at + 1);
    return combo;
}

// Each combo's "tag" property holds its caption's position, 0 to 19. rows_ keeps the kCaptions
// order, and ChosenConfig walks it in that order.
void TfmCSVMapper::BuildMappingRows() {
    int tag = 0;
    for (const Caption& c : kCaptions) {
        QComboBox* combo = NewMappingCombo(conf.*(c.field));
        combo->setProperty("tag", tag++);
        AddLabelledRow(QLatin1String(c.text), combo);
        rows_.append({c.field, combo});
    }
}

void TfmCSVMapper::BuildOutputAccountRows() {
    AccountOFXType = new QComboBox(rowsWidget_);
    AccountOFXType->setObjectName(QStringLiteral("AccountOFXType"));
    AccountOFXType->addItems(kAccountTypes);
    // An unmatched type or currency falls back to the first item. Because ChosenConfig writes
    // currentText back, Save then replaces the unknown saved value with that item.
    const int type = static_cast<int>(kAccountTypes.indexOf(conf.OutputAccountOFXType.toUpper()));
    AccountOFXType->setCurrentIndex(type < 0 ? 0 : type);
    AddLabelledRow(QStringLiteral("Output account Type:"), AccountOFXType);

    AccountID = new QLineEdit(conf.OutputAccountID, rowsWidget_);
    AccountID->setObjectName(QStringLiteral("AccountID"));
    AddLabelledRow(QStringLiteral("Output Account ID:"), AccountID);

    Currency = new QComboBox(rowsWidget_);
    Currency->setObjectName(QStringLiteral("Currency"));
    QStringList currencies;
    TOFXParser::FillCurrencies(currencies);
    Currency->addItems(currencies);
    const int cur = static_cast<int>(currencies.indexOf(conf.OutputCurrency));
    Currency->setCurrentIndex(cur < 0 ? 0 : cur);
    AddLabelledRow(QStringLiteral("Output currency:"), Currency);
}

void TfmCSVMapper::FillPreview() {
    // The preview reads a copy: the caller's lines stay as they are.
    QStringList lines = CSVLines;
    // The header callback resets the model before rows arrive; the row callback appends each
    // parsed row.
    ParseCSVLines(
        lines, conf, nullptr, QString(),
        [this](unsigned n, const QStringList& h, const CSVFieldViews& row, const TCSVConfig& c,
               const QString& l) { return AddPreviewRow(n, h, row, c, l); },
        [this](const QStringList& h) { SetPreviewHeader(h); }, nullptr);
    // Runs once after all rows are in, rather than once per row.
    CSVView->resizeColumnsToContents();
}

void TfmCSVMapper::SetPreviewHeader(const QStringList& Header) {
    // clear() drops the rows as well, so each header leaves an empty table of that width.
    preview_->clear();
    preview_->setColumnCount(static_cast<int>(Header.size()));
    preview_->setHorizontalHeaderLabels(Header);
}

bool TfmCSVMapper::AddPreviewRow(unsigned, const QStringList&, const CSVFieldViews& Row, const TCSVConfig&,
                                 const QString&) {
    // Once kPreviewRows (1000) rows are shown, further rows are dropped. Every path returns true.
    if (preview_->rowCount() >= kPreviewRows) return true;
    QList<QStandardItem*> items;
    for (const QStringView field : Row)
        items.append(new QStandardItem(field.toString()));
    preview_->appendRow(items);
    const qint64 now = Clock::TickCount();
    // Events run at most once every 300 ms. Example: rows arriving at 0 to 299 ms trigger no pump;
    // the row at 300 ms pumps and restarts the interval.
    if (now - lastPump_ >= kPumpIntervalMs) {
        lastPump_ = now;
        QApplication::processEvents();
    }
    return true;
}

// Grows to the size hint but never shrinks below the current height, and never goes past the
// available screen height. Example: hint 700, current 352, available 1040 gives 700; with
// available 600 it gives 600.
void TfmCSVMapper::FitHeightToScreen() {
    const int wanted = sizeHint().height();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() : wanted;
    resize(width(), qMin(qMax(wanted, height()), available));
}

void TfmCSVMapper::edProfileEnter() {
    if (edProfile->text() == kProfilePlaceholder) edProfile->clear();
    QFont f = edProfile->font();
    f.setItalic(false);
    edProfile->setFont(f);
    // Resetting font and palette undoes the grey italic look that edProfileExit sets.
    edProfile->setPalette(QPalette());
}

void TfmCSVMapper::edProfileExit() {
    if (!edProfile->text().isEmpty()) return;
    QPalette p = edProfile->palette();
    // The placeholder is drawn in the palette's disabled text colour. The setText below emits
    // textChanged, so edProfileChange disables Save.
    p.setColor(QPalette::Text, p.color(QPalette::Disabled, QPalette::Text));
    edProfile->setPalette(p);
    QFont f = edProfile->font();
    f.setItalic(true);
    edProfile->setFont(f);
    edProfile->setText(kProfilePlaceholder);
}

void TfmCSVMapper::edProfileChange() {
    const QString name = edProfile->text().trimmed();
    // Uses the same trimming as ChosenProfileName, so a name of only spaces cannot be saved.
    btOk->setEnabled(!name.isEmpty() && name != kProfilePlaceholder);
}

bool TfmCSVMapper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edProfile && event->type() == QEvent::FocusIn) edProfileEnter();
    if (watched == edProfile && event->type() == QEvent::FocusOut) edProfileExit();
    // Always defers to the base class, so no event is swallowed here.
    return QDialog::eventFilter(watched, event);
}

TCSVConfig TfmCSVMapper::ChosenConfig() const {
    // Starts from the opening record, so members without a row keep their values. Index 0 gives an
    // empty name; header_.value gives an empty string for an index past its end.
    TCSVConfig c = conf;
    for (const MappingRow& row : rows_) {
        const int i = row.combo->currentIndex();
        c.*(row.field) = i <= 0 ? QString() : header_.value(i - 1);
    }
    c.OutputAccountOFXType = AccountOFXType->currentText();
    c.OutputAccountID = AccountID->text();
    c.OutputCurrency = Currency->currentText();
    return c;
}

QString TfmCSVMapper::ChosenProfileName() const {
    return edProfile->text().trimmed();
}

QString TfmCSVMapper::IfTab(const QString& s) {
    return s == kTabName ? QStringLiteral("\t") : s;
}

// The dialog lives on the stack and runs modally. On Cancel neither output argument is written.
bool TfmCSVMapper::DoCSVMapping(const QStringList& CSV, TCSVConfig& CSVConfig, QString& profilename,
                                QWidget* parent) {
    TfmCSVMapper dialog(CSV, CSVConfig, profilename, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    profilename = dialog.ChosenProfileName();
    CSVConfig = dialog.ChosenConfig();
    return true;
}
