// Table headers and lines: under a found header every unused element starts a line; without one,
// a sure header word starts the header search, and a dated row makes a table of its own with a
// header made from the row.
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

namespace {

TTextElement* At(const TPage& page, qsizetype i) {
    return i >= 0 && i < page.Texts.size() ? page.Texts[i] : nullptr;
}

bool HasDigit(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// A table without a title takes title and flags from the last table that had one.
void InheritFrom(TCompleteTable& table, const TCompleteTable& good) {
    table.HeaderText = good.HeaderText;
    table.debits = good.debits;
    table.credits = good.credits;
    table.checks = good.checks;
}

} // namespace

TPDFStatementParser::Turn TPDFStatementParser::TableStage(TPage& page, int& i) {
    const TStatementKeywords& kw = Keywords();
    const TRecogniserState& st = RecogniserState();
    const int bank = st.bankId;
    TCompleteTable& table = *CurrentTable;
    TTextElement* t = page.Texts[i];
    TTextElement* n = At(page, i + 1);

    if (table.HeaderFound()) {
        TLine& header = table.Header;
        TTextElement* h0 = header.Texts.isEmpty() ? nullptr : header.Texts[0];
        // A date left of the header widens the date column to it, which keeps its right edge.
        if (t->isDate() && h0 && t->Right() < header.Left && ContainsWord(kw.DateStartMatches, *h0)) {
            const int right = h0->Right();
            h0->Left = t->Left;
            h0->Width = right - h0->Left + 1;
            header.Left = t->Left;
        }
        if (!t->UnderLine(header) || table.InLines(t)) return Turn::Next;
        if (t->ElementType == tedate) table.LastDate = t->Value();
        if (bank == 3 && t->ElementType != tedate) return Turn::Next;
        TLine* line = table.FindLine(page, t, i);
        table.Lines.append(line);
        if (!table.skip) {
            if (!table.HeaderText.isEmpty())
                LastGoodTable = &table;
            else if (LastGoodTable)
                InheritFrom(table, *LastGoodTable);
        }
        return Turn::Again;
    }

    // Header words run together or dotted.
    if (!ContainsWord(Words(uR"("SERIAL SEQUENCE")"), *t) && (!n || !n->isAmount() || n->Top != t->Top)) {
        if (t->Value().contains(u'.') && !HasDigit(t->Value()) && ContainsWord(kw.ColumnTitleMatches, *t))
            t->SetValue(StringReplace(t->Value(), QStringLiteral("."), QStringLiteral(" ")));
        if (!n || !n->isAmount()) TTextElement::BreakHeader(t, i, page);
        n = At(page, i + 1);
    }
    // Header search.
    if ((!st.HeaderSearchInChecksOnly || table.checks) && n &&
        HeaderMatchSure(t, n, static_cast<std::uint8_t>(bank), table.HeaderText) && bank != 32) {
        FindHeader(page, table, t, i);
        if (!table.HeaderFound()) return Turn::Next;
        const bool balance = table.Header.HasText(QStringLiteral("Balance"), -1);
        if (!table.alltransactions && !table.checks && balance) table.alltransactions = true;
        if (!table.alltransactions && !balance) ApplyBalanceTableRule();
        return Turn::Again;
    }
    // A dated row under no header: a table of its own.
    TLine* line = nullptr;
    const bool nDate = n && n->isDate();
    if ((t->isDate() || t->StartsWithDate() || table.checks || (n && t->isWholeNumber() && nDate)) &&
        !table.InLines(t) && table.FirstInLine(page, t, i)) {
        if (!(nDate && ElementDate(*n) - ElementDate(*t) > 20)) line = table.FindLine(page, t, i);
    }
    if (!line && t->isWholeNumber() && !table.InLines(t) && n && (nDate || n->StartsWithDate()) &&
        table.FirstInLine(page, t, i))
        line = table.FindLine(page, t, i);
    if (!line) return Turn::Next;
    table.Lines.append(line);
    if (!table.HeaderText.isEmpty())
        LastGoodTable = &table;
    else if (LastGoodTable && !LastGoodTable->skip)
        InheritFrom(table, *LastGoodTable);
    table.ArtificialHeader(*line);
    ApplyBalanceTableRule();
    SortByColumn(line->Texts);
    table.AdjustLineToHeader(*line);
    FlushTable(false, table.HeaderText, true);
    return Turn::Again;
}
