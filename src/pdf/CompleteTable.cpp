/*
 * Classifies header captions into column kinds, judges whether a header is complete, and builds a
 * made-up header from a data line when none was found. Caption tests read the shared statement
 * keywords on the normalised text and are remembered per text, so repeated captions are classified
 * once. AddDateToHeader and AddAmountToHeader extend an existing header by one caption.
 */
#include "pdf/CompleteTable.h"

#include "model/MatchHelper.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "pdf/TextMemo.h"

#include <algorithm>

TCompleteTable::TCompleteTable(TElementArena& arena, TPageTurns& turns) : arena_(&arena), turns_(&turns) {}

TTextElement* TCompleteTable::NewElement(const QString& value, int top, int left, int height,
                                         int width) const {
    return arena_->NewElement(value, top, left, height, width);
}

// The tests run in a fixed order and the first hit wins, so a caption matching both debit and
// amount words is a debit column. fullmatch requires the whole caption to match, start only its
// beginning, and neither allows a match anywhere.
std::uint8_t TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start) {
    const TStatementKeywords& kw = Keywords();
    const QString v = TMatchHelper::NormalizeValue(s);
    if (fullmatch && kw.MemoDateMatches.Test(v, true, false) && !kw.DateShortMatches.Test(v, false, false))
        return kColumnDate | kColumnMemo;
    if (fullmatch && kw.DateMatches.Test(v, true, false)) return kColumnDate;
    // "TRANS" starts "TRANSACTION DETAILS" only as the first letters of a memo word: a caption that
    // starts with a memo word and names no date is no date column.
    const bool memoNamingNoDate =
        kw.MemoMatches.Test(v, false, true) && !kw.DateWordMatches.Test(v, false, false);
    if (!fullmatch && start && kw.DateStartMatches.Test(v, false, true) && !memoNamingNoDate)
        return kColumnDate;
    if (!fullmatch && !start && kw.DateShortMatches.Test(v, false, false)) return kColumnDate;
    if (kw.DebitMatches.Test(v, fullmatch, start)) return kColumnDebit;
    if (kw.CreditMatches.Test(v, fullmatch, start)) return kColumnCredit;
    if (kw.AmountMatches.Test(v, fullmatch, start)) return kColumnAmount;
    if (kw.BalanceMatches.Test(v, fullmatch, start)) return kColumnBalance;
    if (kw.MemoCheckMatches.Test(v, fullmatch, start)) return kColumnMemo;
    return 0;
}

namespace {

// Answers about header texts, which repeat on every line of a table: each text is classified once.
// Header texts are few; the limit keeps hostile input from growing the memo.
template <typename Answer, typename Compute>
Answer Remembered(TextMemo<Answer>& memo, const QString& s, Compute compute) {
    // The memo hands the text back, but compute already holds it, so that argument is ignored.
    return memo.Of(s, [&compute](const QString&) { return compute(); });
}

} // namespace

std::uint8_t TCompleteTable::HeaderTextMap(const QString& s) {
    static TextMemo<std::uint8_t> memo(TextMemoLimit);
    // Three passes run from strictest to loosest and keep the first nonzero answer, so a caption
    // matched whole never falls to a looser reading with other bits.
    return Remembered(memo, s, [&] {
        std::uint8_t bits = HeaderTextMapPrecise(s, true, true);
        if (bits == 0) bits = HeaderTextMapPrecise(s, false, true);
        if (bits == 0) bits = HeaderTextMapPrecise(s, false, false);
        return bits;
    });
}

std::uint8_t TCompleteTable::HeaderMap() const {
    std::uint8_t bits = 0;
    for (const TTextElement* h : Header.Texts)
        bits |= HeaderTextMap(h->Value());
    return bits;
}

bool TCompleteTable::HeaderComplete() const {
    const std::uint8_t map = HeaderMap();
    if (map > 25) return true;
    // A web report captions its descriptions "Reference" or "Narrative" beside a date and amounts:
    // a column that is no date, amount or balance column holds text.
    if (!(map & kColumnDate) || !(map & kColumnAmount)) return false;
    return std::any_of(Header.Texts.begin(), Header.Texts.end(),
                       [](const TTextElement* h) { return HeaderTextMap(h->Value()) == 0; });
}

namespace {

TTextElement* FirstStartingWith(const TLine& header, const TKeywordList& list) {
    for (TTextElement* h : header.Texts)
        if (StartsWithWord(list, *h)) return h;
    return nullptr;
}

} // namespace

// The first caption starting with a memo word, or null when there is none, which makes
// FitsMemoColumn false.
TTextElement* TCompleteTable::MemoColumn() const {
    return FirstStartingWith(Header, Keywords().MemoMatches);
}

bool TCompleteTable::IsDateColumn(const QString& s) {
    static TextMemo<bool> memo(TextMemoLimit);
    return Remembered(memo, s, [&] { return DateColumnText(s); });
}

bool TCompleteTable::IsAmountColumn(const QString& s) {
    static TextMemo<bool> memo(TextMemoLimit);
    return Remembered(memo, s, [&] { return AmountColumnText(s); });
}

bool TCompleteTable::DateColumnText(const QString& s) {
    const TStatementKeywords& kw = Keywords();
    const QString v = TMatchHelper::NormalizeValue(s);
    const bool date = kw.DateMatches.Test(v, true, false) || kw.DateStartMatches.Test(v, false, true) ||
                      kw.DateShortMatches.Test(v, false, false);
    // A caption containing a reference or memo word is no date column, even if it also contains a
    // date word.
    return date && !kw.ReferenceMatches.Test(v, false, false) && !kw.MemoMatches.Test(v, false, false);
}

bool TCompleteTable::AmountColumnText(const QString& s) {
    const TStatementKeywords& kw = Keywords();
    const QString v = TMatchHelper::NormalizeValue(s);
    // A money word alone is not enough: a caption that also reads as a date column, through the
    // remembered date test, is not an amount column.
    return kw.MoneyMatches.Test(v, false, false) && !kw.MemoMatches.Test(v, false, false) &&
           !kw.ReferenceMatches.Test(v, false, false) && !IsDateColumn(s);
}

bool TCompleteTable::InLines(const TTextElement* element) const {
    // Header elements are checked directly on each call. Lines are indexed lazily from where the
    // last call stopped, so lines appended since then are added without rescanning older ones.
    if (Header.Texts.contains(element)) return true;
    for (; linesIndexed_ < Lines.size(); ++linesIndexed_)
        for (const TTextElement* e : Lines[linesIndexed_]->Texts)
            inLines_.insert(e);
    return inLines_.contains(element);
}

bool TTextElement::FitsMemoColumn(const TCompleteTable& C) const {
    const TTextElement* memo = C.MemoColumn();
    return memo && FitsElementVertically(*memo);
}

// Made-up header -------------------------------------------------------------------------------

namespace {

// Width of the column a data element stands for: up to the next element when they touch.
int ColumnWidth(const TLine& line, qsizetype k) {
    const TTextElement* e = line.Texts[k];
    int width = e->Width;
    if (k + 1 < line.Texts.size()) {
        const TTextElement* next = line.Texts[k + 1];
        // Example: an element at Left 10 whose Right reaches 60, beside one at Left 40 on
        // overlapping rows, gets width 40 - 10 - 1 = 29. The next element must start more than 2
        // to the right, and any width is capped at 100.
        if (e->Right() >= next->Left && e->Bottom() > next->Top && next->Left > e->Left + 2)
            width = next->Left - e->Left - 1;
    }
    return std::min(width, 100);
}

// An empty header overlaps nothing.
bool OverlapsHeader(const TLine& header, const TTextElement& e) {
    if (header.Texts.isEmpty()) return false;
    return !(e.Left > header.Right || e.Right() < header.Left);
}

} // namespace

void TCompleteTable::ArtificialHeader(const TLine& line) {
    if (HeaderFound()) return;
    const TStatementKeywords& kw = Keywords();
    const TRecogniserState& st = RecogniserState();
    const int top = Header.Texts.isEmpty() ? line.Top - 2 : Header.Top;
    Header.Clear();
    auto add = [&](const QString& title, int left, int width) {
        Header.AddText(NewElement(title, top, left, 1, width));
    };
    // When both a debit and a credit column are known, their captions come first, and the line's
    // amounts then get no Amount caption of their own.
    if (DebitColumn && CreditColumn) {
        add(QStringLiteral("Debit"), DebitColumn->Left, DebitColumn->Width);
        add(QStringLiteral("Credit"), CreditColumn->Left, CreditColumn->Width);
    }
    int amounts = 0, dates = 0, memos = 0;
    for (qsizetype k = 0; k < line.Texts.size(); ++k) {
        const TTextElement* e = line.Texts[k];
        if (e->Value() == u"^" || e->Value() == u"*") continue;
        if (OverlapsHeader(Header, *e)) continue;
        const int width = ColumnWidth(line, k);
        const TTextElement* next = k + 1 < line.Texts.size() ? line.Texts[k + 1] : nullptr;
        const TTextElement* after = k + 2 < line.Texts.size() ? line.Texts[k + 2] : nullptr;
        // A whole number shorter than seven characters is a check number on bank statements other
        // than Capital One's. This holds when the caption starts like a check section, or when the
        // number is followed by a date and then an amount. A first element of up to four
        // characters that fails this test is a row number.
        if (e->isWholeNumber() && e->Value().size() < 7 && st.bankId != Bank::CapitalOne &&
            st.statementType != StatementType::Card &&
            (kw.CheckSectionMatches.StartsWith(HeaderText) ||
             (next && next->isDate() && after && after->isAmount()))) {
            add(QStringLiteral("Check"), e->Left, width);
        } else if (k == 0 && e->isWholeNumber() && e->Value().size() < 5) {
            add(QStringLiteral("Row #"), e->Left, width);
        } else if (e->isAmount() && !(DebitColumn && CreditColumn)) {
            ++amounts;
            add(amounts == 1 ? QStringLiteral("Amount") : QStringLiteral("Amount %1").arg(amounts), e->Left,
                width);
        } else if (e->isDate() && !(st.bankId == Bank::Chase && dates > 0)) {
            ++dates;
            add(dates == 1 ? QStringLiteral("Date") : QStringLiteral("Date %1").arg(dates), e->Left, width);
        } else if (++memos == 1) {
            add(QStringLiteral("Memo"), e->Left, width);
        }
    }
    SortByColumn(Header.Texts);
    IsHeaderArtificial = true;
}

void TCompleteTable::AddDateToHeader(const TLine& line) {
    if (line.Texts.size() < 2 || !line.Texts[0]->isDate() || Header.Texts.isEmpty()) return;
    // The Date caption takes the header's left edge and the date's width. The former first caption
    // moves to where the line's second element starts, so the date no longer falls under it.
    TTextElement* date = NewElement(QStringLiteral("Date"), Header.Top, Header.Left, Header.Texts[0]->Height,
                                    line.Texts[0]->Width);
    Header.Texts.prepend(date);
    Header.Texts[1]->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(const TLine& line) {
    // The Amount caption is appended at the last element's position, with the height of the first
    // caption.
    if (line.Texts.size() < 2 || !line.Texts.last()->isAmount() || Header.Texts.isEmpty()) return;
    const TTextElement* last = line.Texts.last();
    Header.AddText(
        NewElement(QStringLiteral("Amount"), Header.Top, last->Left, Header.Texts[0]->Height, last->Width));
}
