// Table headers and lines: under a found header every unused element starts a line; without one,
// a sure header word starts the header search, and a dated row makes a table of its own with a
// header made from the row.
#include "model/DateHelper.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

namespace {

// A table without a title takes title and flags from the last table that had one.
void InheritFrom(TCompleteTable& table, const TCompleteTable& good) {
    table.HeaderText = good.HeaderText;
    table.debits = good.debits;
    table.credits = good.credits;
    table.checks = good.checks;
}

// A date left of the header widens the date column to it, which keeps its right edge. A date that
// only starts left of it counts too: one whose middle lay left of the header stood under no column
// and its row took another row's date (captions centred over dates printed at the column's edge).
void WidenDateColumnTo(const TTextElement& t, TLine& header) {
    TTextElement* h0 = header.Texts.isEmpty() ? nullptr : header.Texts[0];
    if (t.isDate() && h0 && t.Left < header.Left && ContainsWord(Keywords().DateStartMatches, *h0)) {
        const int right = h0->Right();
        h0->Left = t.Left;
        h0->Width = right - h0->Left + 1;
        header.Left = t.Left;
    }
}

// Header words run together or dotted, unless an amount beside them says they are a row.
void PrepareHeaderWords(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (ContainsWord(Keywords().SerialSequenceMatches, *t) || (n && n->isAmount() && n->Top == t->Top))
        return;
    if (t->Value().contains(u'.') && !HasDigit(t->Value()) && ContainsWord(Keywords().ColumnTitleMatches, *t))
        t->SetValue(StringReplace(t->Value(), QStringLiteral("."), QStringLiteral(" ")));
    if (!n || !n->isAmount()) TTextElement::BreakHeader(t, i, page);
}

// A row that starts with a text where the table prints its dates, and prints a figure but no date,
// is a label with its figure ("Deposits and Additions  2  400.07" in an account's summary box, a
// cardholder's subtotal), not a transaction: a row without a date of its own starts right of the
// dates.
bool StartsUnderDates(const TTextElement& t, const TLine& header) {
    const TTextElement* h0 = header.Texts.isEmpty() ? nullptr : header.Texts[0];
    return t.isText() && !t.StartsWithDate() && h0 && TCompleteTable::IsDateColumn(h0->Value()) &&
           t.Left < h0->Left + h0->Width / 2;
}

// The date that ends a period starting at the date t at i: the next element, or the one after a
// dash or a "to" between them ("October 06, 2024 - November 05, 2024"). None when no date follows.
const TTextElement* PeriodEnd(const TPage& page, int i) {
    const TTextElement* n = At(page, i + 1);
    if (n && (n->Value() == u"-" || n->Value() == u"\u2013" || IsWord(Keywords().ThroughToMatches, *n)) &&
        n->Top <= page.Texts[i]->Bottom())
        n = At(page, i + 2);
    return n && n->isDate() ? n : nullptr;
}

// A period starts at t: a date and, next to it or after a dash or a "to", a date more than 20 days
// later; or a text holding both ("October 06, 2024 to November 05, 2024").
bool StartsPeriod(const TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    if (!t->isDate()) {
        TDateTime d1 = 0, d2 = 0;
        if (t->isText() && TDateHelper::FindDateRange(t->Value(), d1, d2) && d1 > 0 && d2 > 0)
            return d2 - d1 > 20;
        const TTextElement* n = At(page, i + 1);
        return n && n->isDate() && ElementDate(*n) - ElementDate(*t) > 20;
    }
    const TTextElement* end = PeriodEnd(page, i);
    return end && ElementDate(*end) - ElementDate(*t) > 20;
}

} // namespace

TPDFStatementParser::Turn TPDFStatementParser::TableStage(TPage& page, int& i) {
    TCompleteTable& table = *CurrentTable;
    if (table.HeaderFound()) return LineUnderHeader(page, i, table);
    PrepareHeaderWords(page, i);
    if (StartsHeaderSearch(page, i, table)) return SearchHeader(page, i, table);
    TLine* line = DatedRowWithoutHeader(page, i, table);
    if (!line) return Turn::Next;
    MakeTableOfRow(table, *line);
    return Turn::Again;
}

// Under a found header every element not yet in a line starts one.
TPDFStatementParser::Turn TPDFStatementParser::LineUnderHeader(TPage& page, int& i, TCompleteTable& table) {
    TTextElement* t = page.Texts[i];
    WidenDateColumnTo(*t, table.Header);
    // A skip table's rows are never transactions: assembling them would take its texts (a period,
    // a title) away from the rules that read them one by one.
    if (table.skip || !t->UnderLine(table.Header) || table.InLines(t)) return Turn::Next;
    if (t->ElementType == tedate) table.LastDate = t->Value();
    if (RecogniserState().bankId == Bank::TdCanadaCard && t->ElementType != tedate) return Turn::Next;
    const bool label = StartsUnderDates(*t, table.Header);
    TLine* line = table.FindLine(page, t, i);
    if (label && !line->DateText && line->AmountText) {
        PDFTrace([] { return QStringLiteral("label row, not a transaction"); });
        ++table.LabelRows;
        return Turn::Again;
    }
    table.Lines.append(line);
    if (!table.skip) {
        if (!table.HeaderText.isEmpty())
            LastGoodTable = &table;
        else if (LastGoodTable)
            InheritFrom(table, *LastGoodTable);
    }
    return Turn::Again;
}

bool TPDFStatementParser::StartsHeaderSearch(const TPage& page, int i, const TCompleteTable& table) const {
    const TRecogniserState& st = RecogniserState();
    const TTextElement* n = At(page, i + 1);
    return (!st.HeaderSearchInChecksOnly || table.checks) && n &&
           HeaderMatchSure(page.Texts[i], n, st.bankId, table.HeaderText) && st.bankId != Bank::TrueEarnings;
}

// A header with a balance column lists all transactions; one without may be listed by such a table.
TPDFStatementParser::Turn TPDFStatementParser::SearchHeader(TPage& page, int& i, TCompleteTable& current) {
    FindHeader(page, current, page.Texts[i], i);
    TCompleteTable& table = *CurrentTable; // the header may have started a table of its own
    if (!table.HeaderFound()) return Turn::Next;
    if (!table.skip) YearFromStatementDate(page, table);
    const bool balance = table.Header.HasText(QStringLiteral("Balance"), -1);
    if (!table.alltransactions && !table.checks && balance) table.alltransactions = true;
    if (!table.alltransactions && !balance) ApplyBalanceTableRule();
    return Turn::Again;
}

// A row under no header that starts with a date (or a number before a date) is read as a line; a
// period, two dates more than 20 days apart, is not.
TLine* TPDFStatementParser::DatedRowWithoutHeader(TPage& page, int& i, TCompleteTable& table) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    const bool nDate = n && n->isDate();
    if ((t->isDate() || t->StartsWithDate() || table.checks || (n && t->isWholeNumber() && nDate)) &&
        !table.InLines(t) && table.FirstInLine(page, t, i)) {
        if (!StartsPeriod(page, i)) return table.FindLine(page, t, i);
    }
    if (t->isWholeNumber() && !table.InLines(t) && n && (nDate || n->StartsWithDate()) &&
        table.FirstInLine(page, t, i))
        return table.FindLine(page, t, i);
    return nullptr;
}

// The row becomes a table of its own, with a header made from the row.
void TPDFStatementParser::MakeTableOfRow(TCompleteTable& table, TLine& line) {
    table.Lines.append(&line);
    if (!table.HeaderText.isEmpty())
        LastGoodTable = &table;
    else if (LastGoodTable && !LastGoodTable->skip)
        InheritFrom(table, *LastGoodTable);
    table.ArtificialHeader(line);
    ApplyBalanceTableRule();
    SortByColumn(line.Texts);
    table.AdjustLineToHeader(line);
    FlushTable(table.HeaderText, {.keepSkip = true});
}
