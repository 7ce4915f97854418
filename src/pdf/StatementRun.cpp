// The statement run: page passes, the table break at a new page, and the element loop with its
// first stage, which repairs words and values that the extraction split or garbled.
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/Clock.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"

#include <QFileInfo>

namespace {

// An empty string also answers true, since the loop never runs; NothingToRead tests emptiness
// first anyway.
bool OnlyDots(const QString& s) {
    for (const QChar c : s)
        if (c != u'.') return false;
    return true;
}

// t's value, a blank and n's value; n leaves the page. A join (not a text join) widens t to n.
void TextJoin(TPage& page, int i) {
    // The caller must make sure an element stands at i + 1. After the removal, every later index
    // moves down by one, so the element at i + 1 is then the one that followed n.
    TTextElement* t = page.Texts[i];
    TTextElement* n = page.Texts[i + 1];
    t->SetValue(t->Value() + u' ' + n->Value());
    page.Texts.removeAt(i + 1);
}

void Join(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    // The right edge is read before TextJoin, because the removal puts a different element at i +
    // 1. For example, t with Left 100 and an n ending at 200 gives t a Width of 100, spanning both
    // boxes.
    const int right = page.Texts[i + 1]->Right();
    TextJoin(page, i);
    t->Width = right - t->Left;
}

// Empty values, dot leaders, and a lone minus not below its neighbour.
bool NothingToRead(const TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (t->Value().isEmpty() || OnlyDots(t->Value())) return true;
    // A lone "-" is skipped when another element follows it with a Top not smaller than its own. A
    // "-" that is the page's last element, or whose follower has a smaller Top, is kept.
    return t->Value() == u"-" && n && n->Top >= t->Top;
}

// Column titles and dates the extraction ran together become elements of their own.
void BreakRunTogetherValues(TPage& page, int i, const QString& headerText) {
    const TStatementKeywords& kw = Keywords();
    TTextElement* t = page.Texts[i];
    // A check-number title is split off only while the current header text begins a deposit or
    // check section. A text beginning with a section word is never split, even when it starts with
    // a column title.
    if ((StartsWithWord(kw.ColumnTitleMatches, *t) ||
         (StartsWithWord(kw.CheckMatches, *t) && (kw.DepositSectionMatches.StartsWith(headerText) ||
                                                  kw.CheckSectionMatches.StartsWith(headerText)))) &&
        !StartsWithWord(kw.SectionMatches, *t))
        TTextElement::BreakIt(t, i, page);
    // A text that begins with a date has the date split off into an element of its own.
    if (t->isText() && t->StartsWithDate()) TTextElement::BreakIt(t, i, page);
    // Only a dotted text without digits is changed, so amounts and dotted dates keep their dots.
    // The dots become blanks so that the title's words can be matched, and a text that then starts
    // with a date-start word is split as a header.
    if (t->isText() && t->Value().contains(u'.') && !HasDigit(t->Value()) &&
        ContainsWord(kw.ColumnTitleCheckMatches, *t)) {
        t->SetValue(StringReplace(t->Value(), QStringLiteral("."), QStringLiteral(" ")));
        if (StartsWithWord(kw.DateStartCheckMatches, *t)) TTextElement::BreakHeader(t, i, page);
    }
}

// Equals signs go; RBC prints some values twice, the dotted-dates bank writes dates with dots.
void CleanCharactersAndBankQuirks(TPage& page, int i) {
    const Bank bank = RecogniserState().bankId;
    TTextElement* t = page.Texts[i];
    TTextElement* n = At(page, i + 1);
    t->SetValue(RemoveAll(t->Value(), QStringLiteral("=")));
    const QString& v = t->Value();
    // A 12-character value whose first two characters equal its last two is cut to its first six.
    // Only those four characters are compared, not the two halves.
    if (bank == Bank::Rbc && v.size() == 12 && v.left(2) == v.right(2)) t->SetValue(v.left(6));
    if (bank == Bank::DottedDatesBank) {
        // A dotted value is exactly five characters with a dot at index 2, for example "15.03",
        // which becomes "15/03".
        auto dotted = [](TTextElement* e) { return e && e->Value().size() == 5 && e->Value()[2] == u'.'; };
        if (dotted(t)) {
            t->SetValue(StringReplace(t->Value(), QStringLiteral("."), QStringLiteral("/")));
            PDFTrace([&] { return t->Value(); });
        }
        // The following element is converted too, so look-ahead checks on this same turn already
        // see it with slashes.
        if (dotted(n)) n->SetValue(StringReplace(n->Value(), QStringLiteral("."), QStringLiteral("/")));
    }
}

// "15" "March" ("2024"), and "Mar" "15", become one date text.
void JoinDayAndMonth(TPage& page, int i) {
    const TStatementKeywords& kw = Keywords();
    TTextElement* t = page.Texts[i];
    // n is re-read through the lambda because each TextJoin removes the element after i.
    auto n = [&] { return At(page, i + 1); };
    const int day = IntegerValue(t->Value());
    // A number of at most two digits from 1 to 31 joins a month name on exactly the same Top. For
    // example, "15" "March" "2024" first becomes "15 March", then "15 March 2024", because the
    // year must be a whole number strictly between 2000 and 2100.
    if (n() && t->ElementType == tenumber && t->Value().size() <= 2 && day >= 1 && day <= 31 &&
        n()->Top == t->Top && IsWord(kw.MonthNameMatches, *n())) {
        TextJoin(page, i);
        if (n() && n()->isWholeNumber() && n()->AmountValue() > 2000 && n()->AmountValue() < 2100)
            TextJoin(page, i);
    }
    // The reverse order: an abbreviated month followed on the same Top by a day of 1 to 31, so
    // "Mar" "15" becomes "Mar 15".
    if (n() && t->isText() && n()->Top == t->Top && n()->Value().size() <= 2 &&
        IntegerValue(n()->Value()) >= 1 && IntegerValue(n()->Value()) <= 31 &&
        IsWord(kw.MonthAbbrevMatches, *t))
        TextJoin(page, i);
}

void JoinTrailingMinus(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    // Only an element that is exactly "-" is taken. For example, "123.45" followed by "-" becomes
    // "-123.45", widened to the minus sign's right edge.
    if (n && t->ElementType == tenumber && n->Value() == u"-") {
        t->SetValue(u'-' + t->Value());
        t->Width = n->Right() - t->Left;
        page.Texts.removeAt(i + 1);
    }
}

// t and n, the element after it, are the two words of `pair`.
bool IsWordPair(const KeywordPair& pair, const TTextElement& t, const TTextElement* n) {
    // With no following element (n null), the answer is false.
    return n && IsWord(pair.first, t) && IsWord(pair.second, *n);
}

// Element i joins the element after it while the two are a pair of `pairs`, tried in order.
void JoinPairs(TPage& page, int i, const std::vector<KeywordPair>& pairs) {
    // page.Texts[i] is re-read on each pass, so after one join, later pairs are tested against the
    // widened element and its new follower, and several pairs can chain into one title.
    for (const KeywordPair& pair : pairs)
        if (IsWordPair(pair, *page.Texts[i], At(page, i + 1))) Join(page, i);
}

// Pairs of words that are one title, section titles and column titles printed apart.
void JoinWordsPrintedApart(TPage& page, int i) {
    const TStatementKeywords& kw = Keywords();
    const TTextElement* t = page.Texts[i];
    auto n = [&] { return At(page, i + 1); };
    JoinPairs(page, i, kw.TitleWordPairs);
    // The two values are joined with a blank and cleaned like a section title before the prefix
    // test, and the two Tops must differ by less than 2.
    if (n() &&
        kw.SectionTitleMatches.StartsWith(
            TPDFStatementParser::SectionCleanUp(t->Value() + u' ' + n()->Value())) &&
        std::abs(t->Top - n()->Top) < 2)
        Join(page, i);
    // Here the values are joined without a blank, so a column title split inside a word is
    // recognised. The same Top tolerance of less than 2 applies.
    if (n() && kw.ColumnTitleMatches.Is(t->Value() + n()->Value()) && std::abs(t->Top - n()->Top) < 2)
        Join(page, i);
}

void JoinLaterTitlePairs(TPage& page, int i) {
    JoinPairs(page, i, Keywords().LaterTitleWordPairs);
}

// A month name followed by a year or a day.
void JoinMonthAndNumber(TPage& page, int i) {
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    // Unlike JoinDayAndMonth, no Top comparison is made: any text containing a month, followed by
    // a whole number, is joined, with both values trimmed.
    if (n && t->isText() && TDateHelper::HasMonth(t->Value()) && n->isWholeNumber()) {
        t->SetValue(Trim(t->Value()) + u' ' + Trim(n->Value()));
        t->Width = n->Right() - t->Left;
        page.Texts.removeAt(i + 1);
    }
}

} // namespace

void TPDFStatementParser::Run(TPageList& pages, QList<TParsedTransaction*>& transactions) {
    // The arena is kept so that CleanUpPass can create the second element when it splits two dates
    // that were printed together.
    arena_ = &pages.Arena();
    figures_.emplace(pages); // as printed, before the run joins and splits words
    printedPeriod_.clear();
    // Dots are accepted as date separators for the whole run, so values such as "15.03.2025" can
    // be read as dates.
    TDateHelper::ConsiderDotAsSeparator(true);
    ResetRecogniserRun();
    RunPages(pages);
    // Once the rows have proved a day order different from the one first assumed, that order
    // becomes the preferred format. The periods already stored in the tables are then read again
    // in it.
    if (TDateHelper::RescanNeeded()) {
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        RereadPeriodsInProvenOrder();
    }
    printedFrom_ = printedTo_ = 0;
    // The printed period is kept only when it reads as a range whose start lies strictly before
    // its end; otherwise both bounds stay 0, and the outside-period check below is skipped.
    if (!TDateHelper::FindDateRange(printedPeriod_, printedFrom_, printedTo_) || printedFrom_ >= printedTo_)
        printedFrom_ = printedTo_ = 0;
    // The list may already hold transactions from earlier files, so only those from index first
    // onwards belong to this run.
    const qsizetype first = transactions.size();
    MakeTransactions(transactions);
    NoteAssumedYear(transactions, first);
    statementType_ = RecogniserState().statementType;
    figureNotes_ = CheckFigures(readRows_);
    if (printedFrom_ > 0)
        figureNotes_ << OutsidePeriodNotes(readRows_, printedFrom_, printedTo_,
                                           statementType_ == StatementType::Card);
}

QList<TUserText> TPDFStatementParser::CheckFigures(const std::vector<TReadRow>& rows) const {
    // figures_ is filled only by Run; before that there is nothing to check, and the result is
    // empty.
    if (!figures_) return {};
    return figures_->Check(rows, statementType_ == StatementType::Card,
                           statementType_ == StatementType::Unknown, balanceLines_, lostTables_);
}

// Dates printed without a year took the working year, and nothing on the statement said it was
// right: the caller tells the user which year was used.
void TPDFStatementParser::NoteAssumedYear(const QList<TParsedTransaction*>& transactions, qsizetype first) {
    assumedYear_ = 0;
    // A year read anywhere on the statement means no year was assumed, even when rows carry the
    // assumed flag.
    if (RecogniserState().yearFound != 0) return;
    for (qsizetype k = first; k < transactions.size(); ++k)
        if (transactions[k]->YearAssumed()) {
            assumedYear_ = StatementYear();
            return;
        }
}

void TPDFStatementParser::RunPages(TPageList& pages) {
    for (qsizetype p = 0; p < pages.Count(); ++p)
        ProcessPage(pages, p);
}

void TPDFStatementParser::ProcessPage(TPageList& pages, qsizetype index) {
    TPage& page = *pages[index];
    TRecogniserState& st = RecogniserState();
    PDFTrace([] { return QString(77, u'='); });
    PDFTrace([] { return QString(77, u'='); });
    PDFTrace([&] { return QStringLiteral("processing page:") + QString::number(page.Number); });
    // The date-header flag is per page: a date column title seen on one page does not let dates on
    // the next page set the year.
    st.DateHeaderSeen = false;
    // turns_ bounds the work done on a page. CleanUpPass and ElementLoop each take a turn per step
    // and stop when none is left, and the page is then reported as not read to its end.
    turns_.Start(page.Texts.size());
    // CurrentTable is still null only before the first page of the run has been broken, so this
    // must be read before NewPageBreak creates a table.
    const bool firstOfRun = CurrentTable == nullptr;
    if (page.Number == 1) {
        DetectBankAndType(page);
        // When page 1 leaves the statement type unknown, the last pages are searched for the bank
        // as well.
        if (st.statementType == StatementType::Unknown && pages.Count() > 1) DetectBankOnLastPages(pages);
    } else {
        LaterPagePass(page);
    }
    DropPageNumbers(page);
    CleanUpPass(page);
    NewPageBreak(page, firstOfRun);
    ElementLoop(page, index == 0);
    if (turns_.Exhausted()) AbandonPage(page);
}

void TPDFStatementParser::AbandonPage(const TPage& page) {
    warnings_.append(
        FileNote(fileName_, TUserText(MessageTexts::PageNotToItsEnd, {QString::number(page.Number)})));
}

// Bank and statement type -----------------------------------------------------------------------

void TPDFStatementParser::DetectBankAndType(TPage& page) {
    const TStatementKeywords& kw = Keywords();
    TRecogniserState& st = RecogniserState();
    // Only the file's own name counts: folder names say nothing about the statement.
    st.bankId = DetermineBank(QFileInfo(page.Filename).fileName(), st.bankId);
    // k counts the dates met so far; the bank is looked for in texts only until ten dates have
    // passed, and only in the upper half of the page.
    int k = 0;
    for (int i = 0; i < page.Texts.size(); ++i) {
        TTextElement* e = page.Texts[i];
        if (e->ElementType == tedate) ++k;
        if (i == 0 && StartsText(QStringLiteral("https://"), e->Value())) WebPrinted = true;
        TTextElement* n = At(page, i + 1);
        // After the pair is joined, n is re-read, because the element that followed the pair now
        // stands at i + 1.
        if (IsWordPair(kw.TdCanadaPair, *e, n)) {
            TextJoin(page, i);
            n = At(page, i + 1);
        }
        if (StartsText(QStringLiteral("RBPDA"), e->Value()) && e->Value().size() > 20) {
            // Decrementing i before continue makes the loop's ++i land on the same index again, so
            // the element that moved into slot i is examined.
            page.Texts.removeAt(i--);
            continue;
        }
        if (n && IsWord(kw.CreditLimitPair.first, *e) && StartsWithWord(kw.CreditLimitPair.second, *n))
            TextJoin(page, i);
        // Texts may refine the bank only while it is unknown, RBC or TD Bank; once another bank is
        // found, later texts no longer change it.
        if (k < 10 && e->Top < page.Height / 2 && BankIn(st.bankId, {Bank::None, Bank::Rbc, Bank::TdBank})) {
            st.bankId = DetermineBank(e->Value(), st.bankId);
            if (BankIn(st.bankId, {Bank::Chase, Bank::Bbt, Bank::KeyBank}))
                st.KeepHeaderAcrossSections = false;
            if (st.bankId == Bank::Chase) st.HeaderSearchInChecksOnly = true;
            if (BankIn(st.bankId, {Bank::TdCanadaCard, Bank::RbcCard}))
                st.statementType = StatementType::Card;
            if (st.bankId == Bank::Fnb) st.statementType = StatementType::Bank;
        }
        if (st.bankId == Bank::CapitalOne) {
            // Capital One prints bank and card statements alike: the last deciding element wins.
            const StatementType answer = DetermineType(e->Value(), StatementType::Unknown);
            if (answer != StatementType::Unknown) st.statementType = answer;
        } else if (st.statementType == StatementType::Unknown) {
            st.statementType = DetermineType(e->Value(), st.statementType);
        }
    }
}

void TPDFStatementParser::DetectBankOnLastPages(TPageList& pages) {
    TRecogniserState& st = RecogniserState();
    const qsizetype last = pages.Count() - 1;
    // At most the last three pages are searched, and never page 0, which DetectBankAndType has
    // already read. With two pages, only the page at index 1 is searched.
    for (qsizetype p = last; p >= 1 && p >= last - 2; --p)
        for (const TTextElement* e : pages[p]->Texts)
            if (e->ElementType == tetext) st.bankId = DetermineBank(e->Value(), st.bankId);
}

// Page passes ----------------------------------------------------------------------------------

void TPDFStatementParser::LaterPagePass(TPage& page) {
    for (int i = 0; i < page.Texts.size();) {
        const TTextElement* e = page.Texts[i];
        if (StartsText(QStringLiteral("RBPDA"), e->Value()) && e->Value().size() > 20) {
            page.Texts.removeAt(i);
            continue;
        }
        // Values made only of pairs of dots, including empty ones, are dropped; "...." goes, while
        // "..." leaves "." and stays. i is not advanced, so the element that moved up is checked
        // next.
        if (RemoveAll(e->Value(), QStringLiteral("..")).isEmpty()) {
            page.Texts.removeAt(i);
            continue;
        }
        // When the first element left on the page is a web address, the pass ends at once, leaving
        // the rest of the page as it is.
        if (i == 0 && StartsText(QStringLiteral("https://"), e->Value())) {
            WebPrinted = true;
            return;
        }
        ++i;
    }
}

// "Page 1 of 2" at a page's foot joined the last row's description once the look-ahead of an
// earlier row had split it into words: page numbers leave the page before anything reads it.
void TPDFStatementParser::DropPageNumbers(TPage& page) {
    page.Texts.removeIf([](const TTextElement* e) { return IsPageNumber(*e); });
}

void TPDFStatementParser::CleanUpPass(TPage& page) {
    const TStatementKeywords& kw = Keywords();
    TRecogniserState& st = RecogniserState();
    const int now = YearOf(Clock::Today());
    const TDueDates due(page);
    // The bound leaves room for n and m at i + 1 and i + 2, so the last two elements of the page
    // go through none of these steps.
    for (int i = 0; i < page.Texts.size() - 2;) {
        if (!turns_.Take()) return;
        TTextElement* t = page.Texts[i];
        // Classifying a text twice answers as once: without "_" one write stands for both.
        if (t->Value().contains(u'_'))
            t->SetValue(Trim(StringReplace(t->Value(), QStringLiteral("_"), QStringLiteral(" "))));
        t->SetValue(Trim(StringReplace(t->Value(), QStringLiteral("|"), QStringLiteral(" "))));
        // An emptied element is removed without advancing i.
        if (t->Value().isEmpty()) {
            page.Texts.removeAt(i);
            continue;
        }
        if (StartsWithWord(kw.ColumnTitleMatches, *t) && !StartsWithWord(kw.SectionMatches, *t))
            TTextElement::BreakIt(t, i, page);
        if (t->isText() && t->StartsWithDate()) TTextElement::BreakIt(t, i, page);
        // The flag is set only while no period or sentence has decided the year, and it lets later
        // dates of this page set the year.
        if (!st.YearDecided && StartsWithWord(kw.DateMatches, *t)) st.DateHeaderSeen = true;
        if (st.DateHeaderSeen && t->isDate()) {
            const int y = YearOf(ElementDate(*t));
            // "Payment Due Date January 25, 2025": the date after that title says when to pay.
            if (y != st.statementYear && now - 5 < y && y <= now && !due.IsDueDate(*t)) {
                SetYearFromStatement(y);
                st.DateHeaderSeen = false;
            }
        }
        QString d1, d2;
        // Two dates printed together become two elements, each half as wide, the second starting
        // where the first now ends. For example, Left 100 and Width 80 give boxes at 100 and 140,
        // each 40 wide. i is not advanced, so the first date goes through these steps again.
        if (TDateHelper::TwoDatesTogether(t->Value(), d1, d2)) {
            t->Width = t->Width / 2;
            t->SetValue(d1);
            page.Texts.insert(i + 1, arena_->NewElement(d2, t->Top, t->Left + t->Width, t->Height, t->Width));
            continue;
        }
        TTextElement* n = page.Texts[i + 1];
        TTextElement* m = page.Texts[i + 2];
        // Tops that differ by at most 2 are snapped onto the line of the other two elements, so
        // the row matches exactly later on. For example, Tops 500, 501 and 500 set n's Top to 500.
        // At most one element is moved per position.
        if (t->Top == m->Top && n->Top != t->Top && std::abs(n->Top - t->Top) <= 2)
            n->Top = t->Top;
        else if (n->Top == m->Top && t->Top != n->Top && std::abs(t->Top - n->Top) <= 2)
            t->Top = n->Top;
        else if (t->Top == n->Top && m->Top != n->Top && std::abs(m->Top - n->Top) <= 2)
            m->Top = n->Top;
        // An amount box that spans a date on the same line is moved to start 2 to the right of the
        // date's right edge.
        if (t->Top == n->Top && t->isAmount() && n->isDate() && t->Left < n->Left && t->Right() > n->Right())
            t->Left = n->Right() + 2;
        ++i;
    }
}

void TPDFStatementParser::NewPageBreak(TPage& page, bool firstOfRun) {
    // The first page of the run always starts a fresh table.
    if (firstOfRun) {
        FlushTable(QString());
        PDFTrace([] { return QStringLiteral("flush for new page"); });
        return;
    }
    const Bank bank = RecogniserState().bankId;
    // The first sure header that stands alone on its line ends the current table. Web-printed
    // statements and Barclays keep the header text for the table that follows, and then no further
    // headers on the page are looked for.
    for (int i = 0; i + 2 < page.Texts.size(); ++i) {
        TTextElement* t = page.Texts[i];
        if (!HeaderMatchSure(t, page.Texts[i + 1], bank, QString()) ||
            !TTextElement::TextOnlyOnLine(t, i, page))
            continue;
        if (WebPrinted || bank == Bank::Barclays)
            FlushTable(CurrentTable->HeaderText, {.keepHeader = true});
        else
            FlushTable(QString());
        return;
    }
}

// Element loop ---------------------------------------------------------------------------------

void TPDFStatementParser::ElementLoop(TPage& page, bool firstPage) {
    TRecogniserState& st = RecogniserState();
    st.SkipRestOfPage = false;
    int i = 0;
    // The loop stops before the last element, so every turn can look at least one element ahead.
    while (i < page.Texts.size() - 1 && !st.SkipRestOfPage) {
        if (!turns_.Take()) return;
        Turn turn = NormaliseAndJoin(page, i);
        // The stages run in order only while each answers Continue. Again repeats the same index
        // without advancing, Next moves on, and EndPage leaves the page.
        if (turn == Turn::Continue) turn = PeriodAndYear(page, i, firstPage);
        if (turn == Turn::Continue) turn = Sections(page, i);
        if (turn == Turn::Continue) turn = TableStage(page, i);
        if (turn == Turn::EndPage) return;
        if (turn == Turn::Next) ++i;
    }
}

TPDFStatementParser::Turn TPDFStatementParser::NormaliseAndJoin(TPage& page, int& i) {
    if (NothingToRead(page, i)) return Turn::Next;
    BreakRunTogetherValues(page, i, CurrentTable->HeaderText);
    ReorderDateDateThrough(page, i);
    CleanCharactersAndBankQuirks(page, i);
    JoinDayAndMonth(page, i);
    JoinTrailingMinus(page, i);
    JoinWordsPrintedApart(page, i);
    if (StartsTransactionDetails(page, i)) return Turn::Again;
    JoinLaterTitlePairs(page, i);
    JoinPeriodInOneElement(page, i);
    JoinMonthAndNumber(page, i);
    return Turn::Continue;
}

// date date THROUGH: the period reads date, THROUGH, date.
void TPDFStatementParser::ReorderDateDateThrough(TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    TTextElement* n = At(page, i + 1);
    TTextElement* m = At(page, i + 2);
    // The two values are swapped so that the elements read date, word, date;
    // JoinPeriodInOneElement later in the same turn can then join them into one period. The date
    // moved into m takes n's Top.
    if (n && m && t->isDate() && n->isDate() && IsWord(Keywords().ThroughToMatches, *m)) {
        const QString through = m->Value();
        m->SetValue(n->Value());
        n->SetValue(through);
        m->Top = n->Top;
        // A table that has no rows yet is replaced by a fresh one when a period turns up.
        if (CurrentTable->Lines.isEmpty()) FlushTable(QString());
    }
}

// "Transaction details" starts a table of its own.
bool TPDFStatementParser::StartsTransactionDetails(TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    if (!IsWordPair(Keywords().TransactionDetailsPair, *t, n)) return false;
    // The pair is joined before the flush, so the new table is opened under the whole title. Its
    // skip, credits and checks flags are cleared, and Again makes the loop read the joined element
    // once more.
    Join(page, i);
    FlushTable(t->Value());
    CurrentTable->HeaderText = t->Value();
    CurrentTable->skip = CurrentTable->credits = CurrentTable->checks = false;
    PDFTrace([] { return QStringLiteral("special Transaction details flush"); });
    return true;
}

// A period in one element: date, word, date.
void TPDFStatementParser::JoinPeriodInOneElement(TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    const TTextElement* m = At(page, i + 2);
    if (n && m && t->isDate() && IsWord(Keywords().ThroughToMatches, *n) && m->isDate()) {
        // Two joins in a row: the first adds the word and the second adds the closing date, so
        // "01/03/2025" "to" "31/03/2025" becomes "01/03/2025 to 31/03/2025", spanning all three
        // boxes.
        Join(page, i);
        Join(page, i);
        PDFTrace([&] { return t->Value(); });
        if (CurrentTable->Lines.isEmpty()) FlushTable(QString());
    }
}
