// Line assembly: a transaction row gathered from the page, from the element that starts it until
// a sign of the next transaction.
#include "pdf/CompleteTable.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

#include <algorithm>

struct TCompleteTable::LineRun {
    TLine* line = nullptr;
    TTextElement* first = nullptr;
    int firstLeft = 0;
    int refYear = 0;
    bool yearPending = false; // no year read from the statement yet
    bool memoAfterAmount = false;
    bool dateSeen = false;
    bool secondDate = false;
    bool amountSeen = false;
    bool amountAgain = false;
    bool newRow = false;
};

namespace {

// The part of a width that `part` characters of `whole` take; 1 when either is empty.
int ShareOf(int width, qsizetype part, qsizetype whole) {
    if (part == 0 || whole == 0) return 1;
    return static_cast<int>(static_cast<qint64>(width) * part / whole);
}

// Moves the element's left edge by `offset` and keeps its right edge.
void ShiftLeftEdge(TTextElement& e, int offset) {
    const int right = e.Right();
    e.Left += offset;
    e.Width = std::max(right - e.Left + 1, 1);
}

bool IsMonthAbbreviation(const TTextElement& e) {
    return e.isText() && Keywords().MonthAbbrevMatches.Is(e.Value());
}

// "JAN" followed on its row by "15": one element "JAN 15".
void JoinMonthAndDay(TPage& page, TTextElement* t, int i) {
    TTextElement* next = At(page, i + 1);
    if (!IsMonthAbbreviation(*t) || !next || next->Top != t->Top || IntegerValue(next->Value()) <= 0) return;
    t->SetValue(t->Value() + u' ' + next->Value());
    page.Texts.removeAt(i + 1);
}

bool Overlaps(const TTextElement& a, const TTextElement& b) {
    return a.FitsElementVertically(b);
}

bool Inside(const TTextElement& n, const TTextElement& t) {
    return n.Left > t.Left && n.Left < t.Right();
}

} // namespace

// The reference year of the line goes on every element it places.
void TCompleteTable::Stamp(TTextElement& e, const LineRun& run) {
    e.Year = run.refYear;
    e.YearPending = run.yearPending;
}

// Row start -----------------------------------------------------------------------------------

bool TCompleteTable::FirstInLine(TPage& page, TTextElement* first, int ifirst) {
    TLine scratch;
    scratch.AddText(first);
    bool startsRow = ifirst == 0;
    if (!startsRow) {
        const TTextElement* before = At(page, ifirst - 1);
        if (before && before->ElementType == tenumber && ifirst > 1) before = At(page, ifirst - 2);
        startsRow = before && (before->Middle() < first->Top || first->Right() < before->Left);
    }
    if (startsRow) {
        for (qsizetype k = ifirst + 1; k < page.Texts.size(); ++k) {
            if (page.Texts[k]->Middle() > scratch.Bottom) break;
            scratch.AddText(page.Texts[k]);
        }
    }
    SortByColumn(scratch.Texts);
    const qsizetype n = scratch.Texts.size();
    return (n > 2 || (n == 2 && first->isDate())) && scratch.Texts[0] == first;
}

// Line assembly --------------------------------------------------------------------------------

bool TCompleteTable::MemoAfterAmount() const {
    const TStatementKeywords& kw = Keywords();
    for (qsizetype a = 0; a < Header.Texts.size(); ++a) {
        if (!IsWord(kw.AmountMatches, *Header.Texts[a])) continue;
        for (qsizetype m = a; m < Header.Texts.size(); ++m)
            if (IsWord(kw.MemoMatches, *Header.Texts[m])) return true;
    }
    return false;
}

void TCompleteTable::StartLine(TPage& page, TTextElement* first, int ifirst, LineRun& run) {
    const TStatementKeywords& kw = Keywords();
    const Bank bank = RecogniserState().bankId;
    TLine& line = *run.line;
    const TTextElement* h0 = Header.Texts.isEmpty() ? nullptr : Header.Texts[0];
    QString sdate, smemo;
    if (first->ElementType == tenumber && bank == Bank::CapitalOne) {
        // A: the amount first, then the date that starts the description after it.
        line.AddText(first);
        TTextElement* n = ifirst < page.Texts.size() - 2 ? At(page, ifirst + 1) : nullptr;
        if (n && n->isText() && n->ExtractDate(sdate, smemo)) {
            const qsizetype whole = n->Value().size();
            line.AddText(NewElement(sdate, n->Top, n->Left, n->Height, 1));
            n->SetValue(smemo);
            if (Header.Texts.size() > 2 && ContainsWord(kw.DateShortMatches, *Header.Texts[1])) {
                n->Left = Header.Texts[2]->Left;
                n->Width = Header.Texts[2]->Width;
            } else {
                ShiftLeftEdge(*n, std::min(ShareOf(n->Width, sdate.size() + 1, whole), n->Width - 1));
            }
        }
    } else if (first->isText() && first->ExtractDate(sdate, smemo)) {
        // B: a date at the start of a text becomes an element of its own.
        const int offset = std::max(ShareOf(first->Width, sdate.size(), first->Value().size()), 1);
        TTextElement* memo = NewElement(smemo, first->Top, first->Left + offset, first->Height,
                                        std::max(first->Width - offset - 1, 1));
        page.Texts.insert(ifirst + 1, memo);
        first->SetValue(sdate);
        first->Width = offset;
        Stamp(*first, run);
        line.AddText(first);
    } else if (!first->isDate() && Header.Texts.size() > 1 && h0->Right() < first->Left &&
               StartsWithWord(kw.DateStartMatches, *h0) && !TTextElement::DateOnLine(first, ifirst, page)) {
        // C: a row without a date carries the last date seen.
        TTextElement* carried = NewElement(LastDate, first->Top, Header.Left, first->Height, h0->Width);
        Stamp(*carried, run);
        carried->IsArtificial = true;
        line.AddText(carried);
        line.AddText(first);
    } else if (first->isDate() && Header.Texts.size() > 1 && IsWord(kw.MemoDateMatches, *h0)) {
        // D: a description title that stands over the date too gets a date column of its own.
        TTextElement* old = Header.Texts[0];
        Header.Texts.prepend(
            NewElement(QStringLiteral("DATE"), old->Top, old->Left, first->Height, first->Width));
        old->Left += first->Width + 1;
        old->SetValue(QStringLiteral("MEMO"));
        line.AddText(first);
    } else {
        line.AddText(first);
    }
    Stamp(*first, run);
    PDFTrace([&] { return QStringLiteral("first to line: ") + first->Value(); });
    JoinMonthAndDay(page, first, ifirst);
}

TCompleteTable::Step TCompleteTable::WalkStep(TPage& page, int& i, LineRun& run) {
    TLine& line = *run.line;
    TTextElement& t = *page.Texts[i];
    if (EndsAtTotals(t, line) || EndsAtTitleOrHeader(page, i, line)) return Step::End;
    // A text that ends the row for standing lower stays whole: split into words, a section title
    // below the row ("JORDAN MILLER #4421:" "Transactions") would no longer read as one.
    if (t.isText() && !EndsLowerThanRow(t, run)) PrepareText(page, i);
    if (const auto guard = ColumnGuard(t, line)) return *guard;
    CountDatesAndAmounts(t, run);
    Stamp(t, run);
    if (RightOfColumns(t, line, run)) return Step::Skip;
    NoteWhereTextStarts(t, run);
    // Joining and splitting may put another element at i.
    JoinAmountPieces(page, i);
    SplitLeadingDateOrAmount(page, i, line);
    TTextElement& e = *page.Texts[i];
    JoinMonthAndDay(page, &e, i);
    if (EndsRow(page, i, run)) return Step::End;
    if (OutsideColumns(e, line)) return Step::Skip;
    return TakeIntoLine(e, run);
}

bool TCompleteTable::EndsAtTotals(const TTextElement& t, const TLine& line) const {
    const TStatementKeywords& kw = Keywords();
    return t.Top >= line.Bottom && line.AmountText &&
           (StartsWithWord(kw.TotalLineMatches, *line.Texts[0]) ||
            (t.Height > 0 && (t.Top - line.Bottom) / t.Height > 2 && ContainsWord(kw.TotalLineMatches, t)));
}

// A section title or a column header printed below the row begins what follows: the row never
// takes it (a credit's memo took in the next section's title and header, whose rows then stood
// under no header of theirs). It is read whole, as the section and header stages read it.
bool TCompleteTable::EndsAtTitleOrHeader(const TPage& page, int i, const TLine& line) const {
    const TTextElement& t = *page.Texts[i];
    if (!t.isText() || t.Top <= line.Bottom) return false;
    QString row = t.Value();
    for (qsizetype k = i + 1; k <= i + 2 && At(page, k) && At(page, k)->isText() && At(page, k)->Top == t.Top;
         ++k)
        row += u' ' + At(page, k)->Value();
    const QString title = TitleAfterName(row);
    if (Keywords().SectionMatches.StartsWith(title.isEmpty() ? row : title)) {
        PDFTrace([] { return QStringLiteral("break - section title below"); });
        return true;
    }
    const Bank statement = RecogniserState().bankId;
    if (TPDFStatementParser::HeaderRowAt(page, i, statement, HeaderText)) {
        PDFTrace([] { return QStringLiteral("break - column header below"); });
        return true;
    }
    if (TitleOverHeader(page, i, statement)) {
        PDFTrace([] { return QStringLiteral("break - title of the table below"); });
        return true;
    }
    return false;
}

// A text alone on its row with a column header right under it names the table that header starts,
// whatever its words ("NEW TRANSACTIONS"): it is no description of the row above.
bool TCompleteTable::TitleOverHeader(const TPage& page, int i, Bank statement) const {
    const TTextElement& t = *page.Texts[i];
    const TTextElement* below = At(page, i + 1);
    return below && below->Top > t.Bottom() && below->Top - t.Bottom() < t.Height &&
           TPDFStatementParser::HeaderRowAt(page, i + 1, statement, HeaderText);
}

// Titles lose their dots, run-together values are broken apart, and a cashback amount joins its
// label.
void TCompleteTable::PrepareText(TPage& page, int i) const {
    TTextElement* t = page.Texts[i];
    if (!t->Value().contains(u' ') && ContainsWord(Keywords().ColumnTitleMatches, *t))
        t->SetValue(StringReplace(t->Value(), QStringLiteral("."), QStringLiteral(" ")));
    TTextElement::BreakIt(t, i, page);
    TTextElement* a1 = At(page, i + 1);
    TTextElement* a2 = At(page, i + 2);
    if (a1 && a2 && StartsWithWord(Keywords().CashbackMatches, *t) && a1->isAmount() && a2->isAmount()) {
        t->SetValue(t->Value() + a1->Value());
        page.Texts.removeAt(i + 1);
    }
}

// A balance date, a total, a table end or a section heading below the row ends it; a text right of
// a balance column is passed over once the amount is found.
std::optional<TCompleteTable::Step> TCompleteTable::ColumnGuard(const TTextElement& t,
                                                                const TLine& line) const {
    const TStatementKeywords& kw = Keywords();
    if (line.Texts.isEmpty() || Header.Texts.isEmpty()) return std::nullopt;
    const TTextElement* hl = Header.Texts.last();
    const TTextElement* last = line.Texts.last();
    if (t.isDate() && t.Top > last->Bottom() && last->ElementType == tenumber &&
        IsWord(kw.BalanceMatches, *hl) && hl->Left < last->Right())
        return Step::End;
    if ((StartsWithWord(kw.TotalLineMatches, t) || StartsWithWord(kw.TableEndMatches, t)) &&
        t.Top > last->Bottom())
        return Step::End;
    const TTextElement* lead = line.Texts[0];
    if (StartsWithWord(kw.SectionMatches, t) && t.Left <= lead->Left && t.Top > lead->Bottom())
        return Step::End;
    if (hl->Right() < t.Left && ContainsWord(kw.AmountBalanceMatches, *hl) && line.AmountText)
        return Step::Skip;
    return std::nullopt;
}

void TCompleteTable::CountDatesAndAmounts(const TTextElement& t, LineRun& run) {
    if (t.isDate()) (run.dateSeen ? run.secondDate : run.dateSeen) = true;
    if (t.isAmount()) {
        if (!run.secondDate && !run.amountSeen)
            run.amountSeen = true;
        else if (run.amountSeen && run.dateSeen)
            run.amountAgain = true;
    }
    run.newRow = run.secondDate || run.amountAgain;
}

bool TCompleteTable::RightOfColumns(const TTextElement& t, const TLine& line, const LineRun& run) const {
    if (Header.Texts.isEmpty()) return false;
    const Bank bank = RecogniserState().bankId;
    const TTextElement* hl = Header.Texts.last();
    return ContainsWord(Keywords().DateAmountMatches, *hl) && line.AmountText &&
           (t.Left > Header.Right + hl->Width ||
            (t.Left > Header.Right && BankIn(bank, {Bank::CapitalOne, Bank::RbcCard}))) &&
           !run.memoAfterAmount;
}

// A date alone so far: the row's text starts where this text does.
void TCompleteTable::NoteWhereTextStarts(const TTextElement& t, LineRun& run) {
    const TLine& line = *run.line;
    if (t.isText() && line.Texts.size() == 1 && line.Texts[0] == run.first && run.first->isDate())
        run.firstLeft = t.Left;
}

// Signs, credit markers, decimals and overprinted zeros printed apart from their amount.
void TCompleteTable::JoinAmountPieces(TPage& page, int i) {
    AttachSignOrMarker(page, i);
    AttachDecimals(page, i);
    DropOverprintedZero(page, i);
    AttachLeadingMinus(page, i);
}

void TCompleteTable::AttachSignOrMarker(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (t->ElementType != tenumber || !n || (n->Value() != u"-" && !IsWord(Keywords().CrDbMatches, *n)) ||
        (n->Top != t->Top && !Inside(*n, *t)))
        return;
    // A credit marker printed apart reads as one printed with the amount.
    if (IsWord(Keywords().CrDbMatches, *n) && n->Value().toUpper().contains(u"CR"))
        t->SetValue(t->Value() + QStringLiteral("CR"));
    else
        t->SetValue(u'-' + t->Value());
    page.Texts.removeAt(i + 1);
}

void TCompleteTable::AttachDecimals(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (n && t->ElementType == tenumber && n->ElementType == tenumber && n->Value().startsWith(u'.') &&
        !t->Value().contains(u'.') && (n->Top == t->Top || Inside(*n, *t))) {
        t->SetValue(t->Value() + n->Value());
        t->Width = n->Right() - t->Left;
        page.Texts.removeAt(i + 1);
    }
}

void TCompleteTable::DropOverprintedZero(TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (n && t->Value() == u"0" && n->ElementType == tenumber && std::abs(n->Top - t->Top) < 3 &&
        Inside(*n, *t))
        page.Texts.removeAt(i);
}

void TCompleteTable::AttachLeadingMinus(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (n && t->Value() == u"-" && n->isAmount() && n->Top == t->Top) {
        t->SetValue(u'-' + n->Value());
        t->Width += n->Width;
        page.Texts.removeAt(i + 1);
    }
}

// A date or an amount at the start of a text becomes an element of its own, which takes the text's
// place at i.
void TCompleteTable::SplitLeadingDateOrAmount(TPage& page, int i, const TLine& line) {
    QString head, rest;
    if (page.Texts[i]->isText() && !line.DateText && page.Texts[i]->ExtractDate(head, rest))
        SplitOffHead(page, i, head, rest);
    if (page.Texts[i]->isText() && page.Texts[i]->ExtractAmount(head, rest))
        SplitOffHead(page, i, head, rest);
}

void TCompleteTable::SplitOffHead(TPage& page, int i, const QString& head, const QString& rest) const {
    TTextElement* t = page.Texts[i];
    const int offset = std::max(ShareOf(t->Width, head.size(), t->Value().size()), 1);
    TTextElement* split = NewElement(head, t->Top, t->Left, t->Height, offset);
    page.Texts.insert(i, split);
    t->SetValue(rest);
    ShiftLeftEdge(*t, std::min(offset, t->Width - 1));
}

bool TCompleteTable::EndsRow(TPage& page, int i, const LineRun& run) const {
    const TTextElement& t = *page.Texts[i];
    return EndsBelowRow(t, run) || EndsAtLowerTitle(t, *run.line) ||
           (run.line->AmountText && EndsBelowAmount(page, i, run));
}

// A date under the first column, a text under the amount, a text lower than a row's height, or any
// text once Capital One has its amount.
bool TCompleteTable::EndsBelowRow(const TTextElement& t, const LineRun& run) const {
    const Bank bank = RecogniserState().bankId;
    const TLine& line = *run.line;
    const TTextElement* amount = line.AmountText;
    if (t.Top >= line.Bottom && t.isDate() && Header.Texts.size() > 1 && Header.Texts[0]->Right() > t.Left)
        return true;
    if (t.Top >= line.Bottom && amount && !run.memoAfterAmount && Overlaps(t, *amount) &&
        !t.FitsMemoColumn(*this))
        return true;
    if (t.Top - line.Bottom > line.LastLineHeight) {
        PDFTrace([] { return QStringLiteral("break because lower"); });
        if (EndsLowerThanRow(t, run)) return true;
    }
    if (bank == Bank::CapitalOne && amount && !run.memoAfterAmount) {
        PDFTrace([] { return QStringLiteral("capital one break"); });
        return true;
    }
    return false;
}

// More than a row's height below the row, and not a description continued under its column.
bool TCompleteTable::EndsLowerThanRow(const TTextElement& t, const LineRun& run) const {
    const TLine& line = *run.line;
    const TTextElement* hl = Header.Texts.isEmpty() ? nullptr : Header.Texts.last();
    return t.Top - line.Bottom > line.LastLineHeight && !(run.memoAfterAmount && hl && t.Left >= hl->Left);
}

bool TCompleteTable::EndsAtLowerTitle(const TTextElement& t, const TLine& line) {
    const TStatementKeywords& kw = Keywords();
    if (t.Top <= line.Middle) return false;
    if (StartsWithWord(kw.SectionMatches, t) || StartsWithWord(kw.TotalLineMatches, t)) {
        PDFTrace([] { return QStringLiteral("break - lower balance line"); });
        return true;
    }
    if (t.Left < line.Texts[0]->Left && !line.Texts[0]->isText()) {
        PDFTrace(
            [] { return QStringLiteral("break - new line because it is lefter than the first in line"); });
        return true;
    }
    return false;
}

// Below a row that has its amount: a new date, a total, a shifted column, another amount, or a
// bank's row mark starts the next row.
bool TCompleteTable::EndsBelowAmount(TPage& page, int i, const LineRun& run) const {
    const Bank bank = RecogniserState().bankId;
    const TLine& line = *run.line;
    const TTextElement& amount = *line.AmountText;
    TTextElement& t = *page.Texts[i];
    if (!((t.Top > line.Middle && !run.newRow) || t.Top > amount.Middle())) return false;
    if ((t.isDate() || t.StartsWithDate()) && t.Left == line.Left) {
        PDFTrace([] { return QStringLiteral("break - date on new line"); });
        return true;
    }
    if (StartsWithWord(Keywords().TotalMatches, t)) {
        PDFTrace([] { return QStringLiteral("break total line"); });
        return true;
    }
    if (bank == Bank::Rbc && std::abs(t.Left - run.firstLeft) < 2) {
        PDFTrace([] { return QStringLiteral("break rbc shifter column"); });
        return true;
    }
    if (TTextElement::AmountOnLine(&t, i, page) && !ContinuesBesideAmount(t, run)) return true;
    if (bank == Bank::Hsbc && (IsWord(Keywords().HsbcCodeMatches, t) || t.Value() == u")))")) {
        PDFTrace([] { return QStringLiteral("break for HSBC"); });
        return true;
    }
    if (BankIn(bank, {Bank::CapitalOne, Bank::Issuer18662223456}) && t.Top > line.Middle) {
        PDFTrace([] { return QStringLiteral("break for td or capitalone"); });
        return true;
    }
    return t.isText() && t.Left > line.Left && AmountFollowsText(page, i, line);
}

// A text on a line with an amount continues this row only in a description after the amount.
bool TCompleteTable::ContinuesBesideAmount(const TTextElement& t, const LineRun& run) const {
    const TTextElement* last = run.line->Texts.last();
    const int edge = Header.Texts.isEmpty() ? last->Left : std::min(last->Left, Header.Texts.last()->Left);
    if (!(run.memoAfterAmount && t.Left >= edge)) {
        PDFTrace([] {
            return QStringLiteral("text on new line, but this line has amount, and amount is already found");
        });
        return false;
    }
    PDFTrace([] { return QStringLiteral("text continues on next line"); });
    return true;
}

bool TCompleteTable::AmountFollowsText(const TPage& page, int i, const TLine& line) const {
    const TTextElement& t = *page.Texts[i];
    const TTextElement& amount = *line.AmountText;
    if (amount.Bottom() > line.Bottom + amount.Height / 2) {
        PDFTrace([] { return QStringLiteral("break because amount is already found"); });
        return true;
    }
    for (qsizetype k = i + 1; k < page.Texts.size() && page.Texts[k]->Top <= t.Middle(); ++k) {
        const TTextElement* e = page.Texts[k];
        if (e->isAmount() && (Header.Texts.isEmpty() || e->Left < Header.Right)) {
            PDFTrace([] { return QStringLiteral("break do break"); });
            return true;
        }
    }
    return false;
}

bool TCompleteTable::OutsideColumns(const TTextElement& t, const TLine& line) const {
    const TTextElement* h0 = Header.Texts.isEmpty() ? nullptr : Header.Texts[0];
    if (!h0 || h0->Left <= t.Right() || (!line.Texts.isEmpty() && line.Texts[0]->Left <= t.Right()))
        return false;
    PDFTrace([&] {
        return t.Value() + QStringLiteral(" - skipping this because outside header and line boundaries");
    });
    return true;
}

TCompleteTable::Step TCompleteTable::TakeIntoLine(TTextElement& t, const LineRun& run) {
    if (!HeaderFound() || run.memoAfterAmount || t.FitsLineVertically(Header) || t.Left > Header.Right) {
        PDFTrace([&] { return QStringLiteral("added to line: ") + t.Value(); });
        run.line->AddText(&t);
        return Step::Take;
    }
    return Step::Skip;
}

void TCompleteTable::FinishLine(TLine& line) {
    PDFTrace([] { return QStringLiteral("line complete"); });
    SortByColumn(line.Texts);
    if (Header.Texts.size() > 1 && !(HeaderMap() & kColumnDate)) AddDateToHeader(line);
    if (Header.Texts.size() > 1 && !(HeaderMap() & kColumnAmount)) AddAmountToHeader(line);
    if (Header.Texts.size() > 2) AdjustLineToHeader(line);
    if (line.AmountText) {
        const QString text = line.AmountText->Value().toUpper();
        if (text.contains(u"CR"))
            credits = true;
        else if (text.contains(u"DR"))
            debits = true;
    }
}

TLine* TCompleteTable::FindLine(TPage& page, TTextElement* first, int& ifirst) {
    LineRun run;
    run.line = arena_->NewLine();
    run.first = first;
    run.firstLeft = first->Left;
    run.refYear = StatementYear();
    run.yearPending = RecogniserState().yearFound == 0;
    StartLine(page, first, ifirst, run);
    run.memoAfterAmount = MemoAfterAmount();
    int i = ifirst;
    while (i + 1 < page.Texts.size()) {
        if (!turns_->Take()) break;
        ++i;
        if (WalkStep(page, i, run) == Step::End) break;
    }
    FinishLine(*run.line);
    ifirst = std::min<int>(i, static_cast<int>(page.Texts.size()) - 1);
    return run.line;
}
