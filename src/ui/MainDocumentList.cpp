// The transaction list: rows, the payee and memo rules, the renaming grids, sorting, check marks,
// signs, the display date format and the statement year.
#include "model/DateHelper.h"
#include "model/ParserCommons.h"
#include "platform/StrUtils.h"
#include "ui/HintHelper.h"
#include "ui/MainDocument.h"
#include "ui/ParsedTransactionView.h"

#include <algorithm>
#include <numeric>

void TMainDocument::ClearListView() {
    // The rows own the transactions; a load under way may have appended some not shown yet.
    const QList<TParsedTransaction*> old = std::move(transactions_);
    transactions_.clear();
    rows_.clear();
    qDeleteAll(old);
    loadList_.clear();
    derivedCount_ = 0;
    derivedPayees_.clear();
    derivedCategories_.clear();
    ++listGeneration_;
    mappedAccounts_.clear();
    boxes_.clear();
    c_.SelectedPanelVisible = false;
    // Every road that fills or empties the list ends here or in UpdateTransactionsView, and both
    // caption the tab with the rows shown.
    c_.tsGridCaption = RowCountCaption(MainWindowTexts::Text(MainWindowTexts::Transactions));
}

QString TMainDocument::RowCountCaption(const QString& caption) const {
    return rows_.isEmpty() ? caption : CountedCaption(caption, rows_.size());
}

QString TMainDocument::CountedCaption(const QString& caption, qsizetype count) {
    return caption + QStringLiteral(" (") + QString::number(count) + QChar(')');
}

void TMainDocument::PopulateColumnHeader() {
    TParsedTransactionView::RebuildHeader();
    columns_ = TParsedTransactionView::Header();
    rightAligned_.clear();
    for (const QString& caption : columns_)
        rightAligned_ << TParsedTransactionView::RightColumns().contains(caption);
    // The rows keep their order, and the sort state with them: it names that order.
    if (!rows_.isEmpty()) RepopulateItems();
}

QString TListCells::value(qsizetype column) const {
    return column < 0 || column >= size() ? QString() : TParsedTransactionView::ViewValue(T_, int(column));
}

qsizetype TListCells::size() const {
    return TParsedTransactionView::ColumnCount();
}

TMainDocument::RuleSet TMainDocument::CurrentRules() const {
    return {payeeMapping_.Rules(), payeeCategoryMapping_.Rules(), categoryMapping_.Rules()};
}

TMainDocument::Derivation TMainDocument::CurrentDerivation() const {
    return {c_.SwitchPayeeMemo, c_.DuplicateMemoPayee, c_.AllowEmptyName, CurrentRules()};
}

// The payee and memo rules, then the renamings of the grids. They write into the transaction, so
// the QFX file carries what the list shows.
void TMainDocument::DeriveNames(TParsedTransaction& T, const Derivation& d) {
    // The raw texts are handed over in place (the setters leave them as they are): a transaction
    // that keeps them as its memo and payee then costs no copy of them.
    const QString* memo = &T.RawMemo();
    const QString* name = &T.RawName();
    if (d.switchPayeeMemo) std::swap(memo, name);
    T.SetMemo(*memo);
    if (!name->isEmpty())
        T.SetPayee(*name);
    else
        T.SetPayee(d.allowEmptyName ? QString() : SimplifyPayee(T.Memo()));
    if (memo->isEmpty() && d.duplicateMemoPayee) T.SetMemo(T.Payee());
    if (T.Memo().isEmpty() && !T.Reference().isEmpty())
        T.SetMemo(QStringLiteral("Reference ") + T.Reference());
    if (T.Payee().isEmpty() && !d.allowEmptyName)
        T.SetPayee(T.CheckNum().isEmpty() ? QStringLiteral("No payee")
                                          : QStringLiteral("CHECK ") + T.CheckNum());
    T.SetMappedPayee(ApplyMappingRules(T.Payee(), d.rules.payee, T.Payee()));
    const QString category = ApplyMappingRules(T.Payee(), d.rules.payeeCategory, T.RawJustCategory());
    T.SetMappedCategory(ApplyMappingRules(T.RawJustCategory(), d.rules.category, category));
}

// A transaction's derived names depend only on it and on the switches and grids, so each is
// derived once, and all again only when a switch or a grid has changed since. The payees and
// categories of the derived rows are gathered on the way, for the grids.
void TMainDocument::DeriveRows() {
    RestartDerivationIfChanged();
    for (qsizetype i = derivedCount_; i < transactions_.size(); ++i)
        DeriveRow(*transactions_[i]);
    derivedCount_ = transactions_.size();
}

void TMainDocument::RestartDerivationIfChanged() {
    Derivation now = CurrentDerivation();
    if (now == derivedWith_ && derivedCount_ <= transactions_.size()) return;
    derivedWith_ = std::move(now);
    derivedCount_ = 0;
    derivedPayees_.clear();
    derivedCategories_.clear();
}

void TMainDocument::DeriveRow(TParsedTransaction& T) {
    DeriveNames(T, derivedWith_);
    AddNamesOf(T, derivedPayees_, derivedCategories_);
}

void TMainDocument::AddNamesOf(const TParsedTransaction& T, TextSet& payees, TextSet& categories) {
    if (!T.Payee().isEmpty()) payees.insert(T.Payee());
    if (!T.RawJustCategory().isEmpty()) categories.insert(T.RawJustCategory());
}

// One walk numbers, lists and derives the rows: a walk over a million transactions' memory costs
// more than the work on each.
void TMainDocument::UpdateTransactionsView() {
    RestartDerivationIfChanged();
    rows_.clear();
    rows_.reserve(transactions_.size());
    for (qsizetype i = 0; i < transactions_.size(); ++i) {
        TParsedTransaction* T = transactions_[i];
        T->SetRow(static_cast<int>(i) + 1);
        rows_.append(TListRow(T));
        if (i >= derivedCount_) DeriveRow(*T);
    }
    derivedCount_ = transactions_.size();
    // Load order is the order of the first column, Row #.
    sortColumn_ = 0;
    sortAscending_ = true;
    c_.SelectedPanelVisible = false;
    c_.tsGridCaption = RowCountCaption(MainWindowTexts::Text(MainWindowTexts::Transactions));
}

// The cells are made when read, so only the derived names can be out of date.
void TMainDocument::RepopulateItems() {
    DeriveRows();
}

namespace {

void AddMissingNames(TMappingGrid& grid, const QStringList& sortedNames) {
    TextSet known = grid.NameKeys();
    for (const QString& name : sortedNames) {
        const QString key = TMappingGrid::NameKey(name);
        if (known.contains(key)) continue;
        known.insert(key);
        grid.Append(name, QString());
    }
}

} // namespace

void TMainDocument::FillPayeeCategoryMapping() {
    // Each text once: a statement repeats its payees, and the grids take a name only once. Deriving
    // the rows gathers their names (the rows are derived already when the list is up to date).
    DeriveRows();
    categoryMapping_.MappingCleanup();
    payeeCategoryMapping_.MappingCleanup();
    payeeMapping_.MappingCleanup();
    QStringList payees(derivedPayees_.begin(), derivedPayees_.end());
    QStringList categories(derivedCategories_.begin(), derivedCategories_.end());
    TMappingGrid::SortNames(payees);
    TMappingGrid::SortNames(categories);
    // Rows are matched without regard to case, and appended in sorted order.
    AddMissingNames(payeeCategoryMapping_, payees);
    AddMissingNames(payeeMapping_, payees);
    AddMissingNames(categoryMapping_, categories);
}

void TMainDocument::SetChecked(int row, bool checked) {
    if (row >= 0 && row < rows_.size()) rows_[row].checked = checked;
}

void TMainDocument::SetSelection(const QList<int>& selectedRows) {
    for (TListRow& r : rows_)
        r.selected = false;
    for (int i : selectedRows)
        if (i >= 0 && i < rows_.size()) rows_[i].selected = true;
    c_.SelectedPanelVisible =
        std::any_of(rows_.begin(), rows_.end(), [](const TListRow& r) { return r.selected; });
}

namespace {

// Reverses the sign of a transaction and of each of its split parts.
void ChangeSign(TParsedTransaction* T) {
    T->SetAmount(-T->Amount());
    for (TParsedTransaction* part : T->Split())
        part->SetSplitAmount(-part->SplitAmount());
}

} // namespace

// Rows changed in place (their signs) show what the switches and grids make of them now. Their
// cells are made when read; names derived with other switches or grids are made again, and then
// for every row, so the list never mixes two sets of rules.
void TMainDocument::SelectedCheckClick(int tag) {
    for (TListRow& r : rows_) {
        if (!r.selected) continue;
        if (tag == 0) r.checked = true;
        if (tag == 1) r.checked = false;
        if (tag == 2 && r.T) ChangeSign(r.T);
    }
    if (tag == 2) DeriveRows();
}

void TMainDocument::lvImportItemDblClick(int row) {
    // Does what "Change + / -" does for the row, split parts too, so the sign shown is written.
    if (row < 0 || row >= rows_.size() || !rows_[row].T) return;
    ChangeSign(rows_[row].T);
    DeriveRows();
}

namespace {

// The value a column is sorted by; none for a column sorted by its text.
using SortKey = double (*)(const TParsedTransaction* T);
SortKey SortKeyOf(ColumnNames::Caption c) {
    using namespace ColumnNames;
    switch (c) {
    case RowNo:
        return [](const TParsedTransaction* T) -> double { return T->Row(); };
    case Date:
        return [](const TParsedTransaction* T) { return T->Date(); };
    case Amount:
        return [](const TParsedTransaction* T) { return T->Amount(); };
    case Deposit:
        return [](const TParsedTransaction* T) { return T->AmountIn(); };
    case Withdrawal:
        return [](const TParsedTransaction* T) { return T->AmountOut(); };
    case Price:
        return [](const TParsedTransaction* T) { return T->Price(); };
    case Quantity:
        return [](const TParsedTransaction* T) { return T->Quantity(); };
    case Commission:
        return [](const TParsedTransaction* T) { return T->Commission(); };
    default:
        return nullptr;
    }
}

// -1, 0 or 1.
template <typename V>
int Compare(const V& a, const V& b) {
    return (a > b) - (a < b);
}

// Sorts the rows stably by `less` over their positions; a row without a transaction is never
// before another.
template <typename Less>
void StableSortRows(QList<TListRow>& rows, Less less) {
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return rows[a].T && rows[b].T && less(a, b); });
    QList<TListRow> sorted;
    sorted.reserve(rows.size());
    for (qsizetype i : order)
        sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}

} // namespace

void TMainDocument::lvImportColumnClick(int column) {
    if (column < 0 || column >= columns_.size()) return;
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    SortRows();
}

void TMainDocument::SortRows() {
    const ColumnNames::Caption caption = TParsedTransactionView::ColumnCaption(sortColumn_);
    const int direction = sortAscending_ ? 1 : -1;
    // Each row's value (or the cell's text, for the list's text comparison) is taken once, and
    // the sort compares them side by side.
    if (const SortKey key = SortKeyOf(caption)) {
        QList<double> values;
        values.reserve(rows_.size());
        for (const TListRow& r : rows_)
            values << (r.T ? key(r.T) : 0);
        StableSortRows(
            rows_, [&](qsizetype a, qsizetype b) { return direction * Compare(values[a], values[b]) < 0; });
        return;
    }
    QStringList texts;
    texts.reserve(rows_.size());
    for (const TListRow& r : rows_)
        texts << r.cells().value(sortColumn_);
    StableSortRows(rows_, [&](qsizetype a, qsizetype b) {
        return direction * Compare(QString::compare(texts[a], texts[b], Qt::CaseInsensitive), 0) < 0;
    });
}

void TMainDocument::ShowDatesChange(int index) {
    c_.ShowDates.index = index;
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(c_.ShowDates.Selected()));
    RepopulateItems();
}

void TMainDocument::edYearChange(int year) {
    c_.edYear = year;
    TDateHelper::SetCurrentYear(year);
    AdjustYear(year);
}

void TMainDocument::AdjustYear(int newyear) {
    // A year a statement printed is data: only the dates whose year was assumed move (an undated
    // row stays undated), and a period across a year end places them again.
    for (TParsedTransaction* T : transactions_)
        T->MoveAssumedYear(newyear);
    for (TParsedAccount* a : ParsedAccountList::Items())
        a->RefreshMinMaxDate();
    UpdateTransactionsView();
}

void TMainDocument::PayeeMappingExit() {
    RepopulateItems();
}

void TMainDocument::DuplicateMemoPayeeClick(bool checked) {
    c_.DuplicateMemoPayee = checked;
    if (!transactions_.isEmpty()) UpdateTransactionsView();
}

void TMainDocument::SwitchPayeeMemoClick(bool checked) {
    c_.SwitchPayeeMemo = checked;
    if (!transactions_.isEmpty()) UpdateTransactionsView();
}

void TMainDocument::AllowEmptyNameClick(bool checked) {
    c_.AllowEmptyName = checked;
    if (!transactions_.isEmpty()) UpdateTransactionsView();
}
