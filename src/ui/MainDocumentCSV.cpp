// The delimited-text road of the window. Its controls stay hidden, so nothing reaches it but the
// profile list; the road itself lives in the delimited-text import and this is its window side.
#include "csvimport/CSVImportRoad.h"
#include "model/DateHelper.h"
#include "platform/Clock.h"
#include "services/settings_helper.h"
#include "services/utils.h"
#include "ui/HintHelper.h"
#include "ui/MainDocument.h"
#include "ui/SpreadsheetToIIF.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace {

// LoadCSVRow shows the row number and lets the host process messages at most once per this many
// milliseconds of Clock::TickCount, so a large file is not slowed by a repaint for every row.
constexpr qint64 kRowPumpIntervalMs = 1000;
// The loads LoadList remembers: an entry per load for the whole run was all that grew as a window
// imported file after file, and only "any load at all" is asked of it.
constexpr qsizetype kLoadsKept = 100;

} // namespace

// The combo is reset to the auto entry alone and then refilled from the store. CurrentProfile is
// selected only if it is listed after the auto entry (index above 0) and the store still has it;
// otherwise index 0, the auto entry, stays selected.
void TMainDocument::SelectStoredProfile() {
    c_.cbProfiles.items = {MainWindowTexts::Text(MainWindowTexts::AutoProfile)};
    c_.cbProfiles.index = 0;
    UpdateProfileList();
    const TCSVProfileStore store(c_.ProfilesFolder);
    const qsizetype at = c_.cbProfiles.items.indexOf(c_.CurrentProfile);
    c_.cbProfiles.index = at > 0 && store.Exists(c_.CurrentProfile) ? static_cast<int>(at) : 0;
    c_.cbProfiles.text = c_.cbProfiles.Selected();
}

// With an empty store the items are left as they are, so the single auto entry set by
// SelectStoredProfile survives. The chosen name is looked up again in the rebuilt list, and a name
// that is gone falls back to index 0.
void TMainDocument::UpdateProfileList() {
    const QStringList names = TCSVProfileStore(c_.ProfilesFolder).ProfileNames();
    if (names.isEmpty()) return;
    const QString chosen = c_.cbProfiles.Selected();
    c_.cbProfiles.items = QStringList{MainWindowTexts::Text(MainWindowTexts::AutoProfile)} + names;
    const qsizetype at = c_.cbProfiles.items.indexOf(chosen);
    c_.cbProfiles.index = at < 0 ? 0 : static_cast<int>(at);
}

// Index 0 is the auto entry, so it and no selection both give an empty name, and LoadTransactions
// receives that empty name as the profile.
QString TMainDocument::GetSelectedProfileName() const {
    if (c_.cbProfiles.index <= 0) return QString();
    return c_.cbProfiles.Selected();
}

// Enabled once any load has been recorded; ClearListView empties loadList_ and so disables it
// again.
void TMainDocument::UpdateAvailableControls() {
    c_.btReviewMappingEnabled = !loadList_.isEmpty();
}

// The kept row offsets indexed the previous text's lines, so they are dropped with it.
void TSourceTableRows::SetSource(const CSVFileText& source) {
    source_ = source;
    rows_.clear();
}

void TSourceTableRows::Start(qsizetype width) {
    rows_.clear();
    width_ = width;
}

// Only the line where each record starts is kept. Every row is later split with the separator of
// the last row appended.
void TSourceTableRows::Append(qsizetype line, QChar separator) {
    rows_.append(line);
    separator_ = separator;
}

// The record is split each time it is read and padded to the header's width; a longer record keeps
// all its fields. A 4-column header and the record "a;b" give "a", "b", "" and "".
QStringList TSourceTableRows::operator[](qsizetype row) const {
    QStringList fields;
    SplitCSVLine(CSVRecordText(source_.Lines(), rows_.at(row)), fields, separator_);
    while (fields.size() < width_)
        fields.append(QString());
    return fields;
}

// Each row's text is taken once and the positions are sorted stably and without regard to case, so
// rows with equal texts keep their order. A column beyond a row's fields sorts as empty.
void TSourceTableRows::SortByColumn(int column) {
    QStringList texts;
    texts.reserve(rows_.size());
    for (qsizetype i = 0; i < rows_.size(); ++i)
        texts << (*this)[i].value(column);
    QList<qsizetype> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&texts](qsizetype a, qsizetype b) {
        return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0;
    });
    QList<qsizetype> sorted;
    sorted.reserve(rows_.size());
    for (qsizetype i : order)
        sorted << rows_[i];
    rows_ = std::move(sorted);
}

void TMainDocument::LoadCSVHeader(const QStringList& Header) {
    c_.CSVViewColumns = Header;
    c_.CSVViewRows.Start(Header.size());
}

// The row is appended before the time check, so the table holds every row even when no hint is
// shown for it.
bool TMainDocument::LoadCSVRow(unsigned RowNumber, qsizetype line, QChar separator) {
    c_.CSVViewRows.Append(line, separator);
    const qint64 now = Clock::TickCount();
    if (now - csvRowTick_ >= kRowPumpIntervalMs) {
        csvRowTick_ = now;
        c_.laHelpHint = QStringLiteral("Loaded row: ") + QString::number(RowNumber);
        host_->ProcessMessages();
    }
    return false;
}

int TMainDocument::LoadTransactions(const QString& aLabel, const QStringList* Lines,
                                    const QString& ProfileName, bool RemapOnEmpty) {
    // A null list returns 0 without touching the label, the list or the table.
    if (!Lines) return 0;
    // The source table keeps what it shows: the lines as one text of its own.
    return LoadTransactions(aLabel, CSVFileText(*Lines), ProfileName, RemapOnEmpty);
}

int TMainDocument::LoadTransactions(const QString& aLabel, const CSVFileText& source,
                                    const QString& ProfileName, bool RemapOnEmpty) {
    LastLabel = aLabel;
    TCSVRoadSettings settings;
    settings.label = aLabel;
    settings.inputDateFormat = c_.cbInputDateFormat.Selected();
    settings.creditCardPositive = c_.rgCreditCardSwitch == 1;
    const TCSVProfileStore store(c_.ProfilesFolder);
    // The import numbers its rows by the lines after the blank lines on top; a row is the record
    // that starts there, which may run on over line breaks.
    const qsizetype blankTop = LeadingEmptyLines(source.Lines());
    // Set before the import starts, so the rows the callback appends index this text.
    c_.CSVViewRows.SetSource(source);
    // The import's row n starts at line blankTop + n: with two blank lines on top, row n starts at
    // line n + 2.
    const TCSVRoadResult result = LoadCSVTransactions(
        source.Lines(), ProfileName, &store, settings, transactions_,
        [this, blankTop](unsigned n, const QStringList&, const CSVFieldViews&, const TCSVConfig& config,
                         const QString&) { return LoadCSVRow(n, blankTop + n, config.CFieldSeparator); },
        [this](const QStringList& header) { LoadCSVHeader(header); });
    // Kept so btReviewMappingClick can hand the import's configuration to ReviewMapping.
    conf_ = result.config;
    // A retry read the file with a detected mapping: the combo no longer names the profile used.
    if (result.retried) c_.cbProfiles.text.clear();
    ReportReadReport(result.report);
    UpdateTransactionsView();
    // ReloadCSVFile passes false, so a reload never shows this message.
    if (RemapOnEmpty && result.count == 0)
        MsgBox(MainWindowTexts::Text(MainWindowTexts::NoTransactionsFound), 0);
    UpdateAccountMapping();
    // The row count after each load is recorded; past kLoadsKept entries the oldest is dropped.
    loadList_.append(QString::number(rows_.size()));
    if (loadList_.size() > kLoadsKept) loadList_.removeFirst();
    UpdateAvailableControls();
    ShowLoadOutcome(result.count);
    return result.count;
}

void TMainDocument::ShowLoadOutcome(int count) {
    // A count of zero or below shows the raw source; any other count shows the grid and the table
    // view, with "%d" in the hint replaced by the count.
    if (count <= 0) {
        c_.pcMainPage = QStringLiteral("tsSource");
        c_.pcSourcePage = QStringLiteral("tsSourceRawView");
        SetHint(MainWindowTexts::Text(MainWindowTexts::NoBankTransactions), true);
    } else {
        c_.pcMainPage = QStringLiteral("tsGrid");
        c_.pcSourcePage = QStringLiteral("tsSourceTableView");
        SetHint(QString(MainWindowTexts::Text(MainWindowTexts::BankTransactionsFound))
                    .replace(QStringLiteral("%d"), QString::number(count)),
                true);
    }
}

void TMainDocument::ReloadCSVFile() {
    // An empty source means nothing was loaded. The list, and the transactions it owns, are
    // cleared before the text is read again with the combo's profile.
    if (c_.meFileSource.isEmpty()) return;
    ClearListView();
    LoadTransactions(LastLabel, CSVFileText(c_.meFileSource), GetSelectedProfileName(), false);
}

// The first two parameters are unused, and every path returns 0. A saved profile becomes current,
// is written to settings and selected if listed after the auto entry, and the file is then
// reloaded so the new mapping applies.
int TMainDocument::ReviewMapping(bool doResetToPreviousState, const QString& aLabel, const QStringList& Lines,
                                 TCSVConfig& CSVConfig) {
    Q_UNUSED(doResetToPreviousState);
    Q_UNUSED(aLabel);
    const TCSVProfileStore store(c_.ProfilesFolder);
    const TCSVReviewResult review =
        ReviewCSVMapping(store, GetSelectedProfileName(), Lines, CSVConfig,
                         [this](const QStringList& lines, TCSVConfig& config, QString& name) {
                             return host_->DoCSVMapping(lines, config, name);
                         });
    if (!review.error.isEmpty()) {
        Report(QString(), review.error);
        return 0;
    }
    // A mapping closed without saving changes nothing.
    if (!review.saved) return 0;
    c_.CurrentProfile = review.profileName;
    AppStorage().WriteString(QStringLiteral("CurrentProfile"), review.profileName);
    UpdateProfileList();
    const qsizetype at = c_.cbProfiles.items.indexOf(review.profileName);
    if (c_.cbProfiles.Selected() != review.profileName && at > 0) c_.cbProfiles.index = static_cast<int>(at);
    c_.cbProfiles.text = c_.cbProfiles.Selected();
    ReloadCSVFile();
    return 0;
}

void TMainDocument::btReviewMappingClick() {
    // The text and configuration of the last load are reviewed again.
    ReviewMapping(true, LastLabel, CSVTextLines(c_.meFileSource), conf_);
}

void TMainDocument::CSVViewColumnClick(int column) {
    if (column < 0) return;
    c_.CSVViewRows.SortByColumn(column);
}

void TMainDocument::ConvertExcelwithIIFlayouttoIIFformat1Click() {
    // Only the first chosen file is converted.
    const QStringList chosen = host_->AskOpenFileNames(c_.OpenDialog1);
    if (chosen.isEmpty()) return;
    host_->SetBusy(true);
    const TIIFConversion r =
        ConvertSpreadsheetToIIF(chosen.first(), [](const QString& question) { return Confirm(question); });
    // Busy is cleared before any message box, on every outcome.
    host_->SetBusy(false);
    // Declined means the user said no to a question asked through Confirm, so no message follows.
    if (r.declined) return;
    if (!r.written) {
        MsgBox(MainWindowTexts::Text(MainWindowTexts::ExcelCannotOpen), 64);
        return;
    }
    MsgBox(r.outputFile + QStringLiteral(" is created."), 64);
}
