// The transaction list: rows, the payee and memo rules, the renaming grids, sorting, check marks,
// signs, the display date format and the statement year.
#include "model/DateHelper.h"
#include "model/ParserCommons.h"
#include "platform/DateTime.h"
#include "platform/StrUtils.h"
#include "ui/HintHelper.h"
#include "ui/MainDocument.h"
#include "ui/ParsedTransactionView.h"

#include <QSet>
#include <algorithm>

void TMainDocument::ClearListView() {
    // The rows own the transactions; a load under way may have appended some not shown yet.
    const QList<TParsedTransaction*> old = std::move(transactions_);
    transactions_.clear();
    rows_.clear();
    qDeleteAll(old);
    loadList_.clear();
    ++listGeneration_;
    mappedAccounts_.clear();
    boxes_.clear();
    c_.SelectedPanelVisible = false;
    c_.tsGridCaption = RowCountCaption(MainWindowTexts::Text(MainWindowTexts::Transactions));
}

// Every road that fills or empties the list ends here or in UpdateTransactionsView, so the tab
// counts the rows shown; before, only the text road's progress set the count.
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
    sortColumn_ = 0;
    sortAscending_ = true;
    if (!rows_.isEmpty()) RepopulateItems();
}

void TMainDocument::FillTransactionListItem(TListRow& row) {
    FillTransactionListItem(row, CurrentRules());
}

TMainDocument::RuleSet TMainDocument::CurrentRules() const {
    return {payeeMapping_.Rules(), payeeCategoryMapping_.Rules(), categoryMapping_.Rules()};
}

void TMainDocument::FillTransactionListItem(TListRow& row, const RuleSet& rules) {
    TParsedTransaction* T = row.T;
    if (!T) return;
    QString memo = T->RawMemo();
    QString name = T->RawName();
    if (c_.SwitchPayeeMemo) std::swap(memo, name);
    T->SetMemo(memo);
    if (!name.isEmpty())
        T->SetPayee(name);
    else
        T->SetPayee(c_.AllowEmptyName ? QString() : SimplifyPayee(T->Memo()));
    if (memo.isEmpty() && c_.DuplicateMemoPayee) T->SetMemo(T->Payee());
    if (T->Memo().isEmpty() && !T->Reference().isEmpty())
        T->SetMemo(QStringLiteral("Reference ") + T->Reference());
    if (T->Payee().isEmpty() && !c_.AllowEmptyName)
        T->SetPayee(T->CheckNum().isEmpty() ? QStringLiteral("No payee")
                                            : QStringLiteral("CHECK ") + T->CheckNum());
    T->SetMappedPayee(ApplyMappingRules(T->Payee(), rules.payee, T->Payee()));
    const QString category = ApplyMappingRules(T->Payee(), rules.payeeCategory, T->RawJustCategory());
    T->SetMappedCategory(ApplyMappingRules(T->RawJustCategory(), rules.category, category));
    row.cells = TParsedTransactionView::Row(T, false);
}

void TMainDocument::RefillRow(TListRow& row) {
    FillTransactionListItem(row);
}

void TMainDocument::UpdateTransactionsView() {
    rows_.clear();
    rows_.reserve(transactions_.size());
    const RuleSet rules = CurrentRules();
    for (TParsedTransaction* T : transactions_) {
        TListRow row;
        row.T = T;
        T->SetRow(static_cast<int>(rows_.size()) + 1);
        FillTransactionListItem(row, rules);
        row.checked = true;
        rows_.append(std::move(row));
    }
    c_.SelectedPanelVisible = false;
    c_.tsGridCaption = RowCountCaption(MainWindowTexts::Text(MainWindowTexts::Transactions));
}

void TMainDocument::RepopulateItems() {
    const RuleSet rules = CurrentRules();
    for (TListRow& row : rows_)
        FillTransactionListItem(row, rules);
}

namespace {

void AddMissingNames(TMappingGrid& grid, const QStringList& sortedNames) {
    QSet<QString> known = grid.NameKeys();
    for (const QString& name : sortedNames) {
        const QString key = TMappingGrid::NameKey(name);
        if (known.contains(key)) continue;
        known.insert(key);
        grid.Append(name, QString());
    }
}

} // namespace

void TMainDocument::FillPayeeCategoryMapping() {
    categoryMapping_.MappingCleanup();
    payeeCategoryMapping_.MappingCleanup();
    payeeMapping_.MappingCleanup();
    QStringList payees, categories;
    for (const TParsedTransaction* T : transactions_) {
        if (!T->Payee().isEmpty()) payees << T->Payee();
        if (!T->RawJustCategory().isEmpty()) categories << T->RawJustCategory();
    }
    payees.sort();
    categories.sort();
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

void TMainDocument::SelectedCheckClick(int tag) {
    for (TListRow& r : rows_) {
        if (!r.selected) continue;
        if (tag == 0) r.checked = true;
        if (tag == 1) r.checked = false;
        if (tag == 2 && r.T) {
            ChangeSign(r.T);
            RefillRow(r);
        }
    }
}

void TMainDocument::lvImportItemDblClick(int row) {
    // Does what "Change + / -" does for the row, split parts too, so the sign shown is written.
    if (row < 0 || row >= rows_.size() || !rows_[row].T) return;
    ChangeSign(rows_[row].T);
    RefillRow(rows_[row]);
}

namespace {

// The compared value of a sortable column; false for a column sorted by its text.
bool SortValue(ColumnNames::Caption c, const TParsedTransaction* T, double& v) {
    using namespace ColumnNames;
    switch (c) {
    case RowNo:
        v = T->Row();
        return true;
    case Date:
        v = T->Date();
        return true;
    case Amount:
        v = T->Amount();
        return true;
    case Deposit:
        v = T->AmountIn();
        return true;
    case Withdrawal:
        v = T->AmountOut();
        return true;
    case Price:
        v = T->Price();
        return true;
    case Quantity:
        v = T->Quantity();
        return true;
    case Commission:
        v = T->Commission();
        return true;
    default:
        return false;
    }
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
    const int col = sortColumn_;
    auto compare = [&](const TListRow& a, const TListRow& b) {
        if (!a.T || !b.T) return 0;
        double va = 0, vb = 0;
        if (SortValue(caption, a.T, va) && SortValue(caption, b.T, vb))
            return direction * ((va > vb) - (va < vb));
        const QString ta = col < a.cells.size() ? a.cells[col] : QString();
        const QString tb = col < b.cells.size() ? b.cells[col] : QString();
        const int r = QString::compare(ta, tb, Qt::CaseInsensitive);
        return direction * ((r > 0) - (r < 0));
    };
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const TListRow& a, const TListRow& b) { return compare(a, b) < 0; });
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

namespace {

// The same day and month in `year`; 29 February becomes 28 February in a common year. The time
// of day is kept.
TDateTime InYear(TDateTime d, int year) {
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    if (m == 2 && day == 29 && !IsLeapYear(year)) day = 28;
    const TDateTime moved = EncodeDate(year, m, day);
    return moved == 0 ? d : moved + (d - DateOf(d));
}

} // namespace

void TMainDocument::AdjustYear(int newyear) {
    for (TParsedTransaction* T : transactions_)
        if (T->Date() != 0) T->SetDate(InYear(T->Date(), newyear)); // an undated row stays undated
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
