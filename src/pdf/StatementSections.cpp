// Section titles: each starts a table with the flags that say how its amounts read; totals,
// table stops and wide vertical gaps end a table.
#include "model/MatchHelper.h"
#include "model/ParserCommons.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// A section starts its table without the previous column header for these banks.
constexpr std::initializer_list<Bank> kWithdrawalBareBanks = {
    Bank::Chase, Bank::AmericanExpress, Bank::Bbt, Bank::BankOfAmerica, Bank::Citizens, Bank::Santander};
constexpr std::initializer_list<Bank> kCheckBareBanks = {
    Bank::TdBank,   Bank::Chase, Bank::AmericanExpress, Bank::Bbt, Bank::BankOfAmerica,
    Bank::Citizens, Bank::Pnc,   Bank::Santander};
constexpr std::initializer_list<Bank> kDepositBareBanks = {
    Bank::TdBank, Bank::Chase, Bank::Bbt, Bank::BankOfAmerica, Bank::Citizens, Bank::Santander};

void ClearFlags(TCompleteTable& table) {
    table.skip = table.debits = table.credits = table.checks = table.alltransactions = false;
}

// Appends to `title` the element at `index` and removes it from the page.
void JoinInto(TPage& page, TTextElement* title, qsizetype index) {
    TTextElement* e = page.Texts[index];
    title->SetValue(title->Value() + u' ' + e->Value());
    title->Width = e->Right() - title->Left;
    page.Texts.removeAt(index);
}

// The label of the section a title starts, then the title, as two trace lines.
void TraceSection(const char* label, const TTextElement& t) {
    PDFTrace([&] { return QString::fromLatin1(label); });
    PDFTrace([&] { return t.Value(); });
}

// Only what the title's own row added to the section text is joined into the title.
void JoinSectionTitle(TPage& page, int i, const QString& s, int joinable) {
    const TStatementKeywords& kw = Keywords();
    if (!kw.SectionMatches.Contains(s) ||
        (kw.DepositSectionMatches.Contains(s) && kw.WithdrawalSectionMatches.Contains(s)))
        return;
    for (; joinable > 0 && At(page, i + 1); --joinable)
        JoinInto(page, page.Texts[i], i + 1);
}

} // namespace

void TPDFStatementParser::ApplyBalanceTableRule() {
    for (const auto& table : CompleteTables) {
        if (table->alltransactions && table->Header.HasText(QStringLiteral("Balance"), -1) &&
            !table->Lines.isEmpty()) {
            CurrentTable->skip = true;
            return;
        }
    }
}

// A section title and what its rules look at: the two elements after it, the title's text, that
// text without a leading item count, and whether the next element is below it.
struct TPDFStatementParser::SectionTitle {
    TTextElement* t = nullptr;
    TTextElement* n = nullptr;
    TTextElement* m = nullptr;
    Bank bank = Bank::None;
    // The element's value, or what follows a cardholder's name ("JORDAN MILLER #4421: Transactions").
    QString text;
    // `text` as the keyword tests compare it.
    QString normalised;
    // "3 DEPOSITS" is a deposits title, "DEPOSITS 3" not.
    QString cleaned;
    bool ratesTransit = false;
    bool notBelow = false;
    bool payments = false;

    // Reads the title's text and what the rules derive from it.
    void Read(const QString& value, const QString& normalisedValue);
    std::optional<SectionTitle> AfterLeadingWord() const;
    bool StartsWith(const TKeywordList& list) const { return list.Test(normalised, false, true); }
    bool Contains(const TKeywordList& list) const { return list.Test(normalised, false, false); }
};

TPDFStatementParser::Turn TPDFStatementParser::Sections(TPage& page, int& i) {
    int joinable = 0;
    const QString s = SectionText(page, i, joinable);
    JoinSectionTitle(page, i, s, joinable);
    FlushAtSecondHeader(page, i);
    if (SectionTitleCandidate(page, i)) return ApplySectionRules(page, i);
    return ChecksTitleWithCount(page, i);
}

// "CHECKS PAID   3": a checks title with the count of checks beside it. Only the checks rule
// passes over the numbers right of the title; the count is then joined into the title.
TPDFStatementParser::Turn TPDFStatementParser::ChecksTitleWithCount(TPage& page, int& i) {
    const int count = NumbersBeside(page, i);
    if (count == 0 || !SectionTitleCandidate(page, i, count)) return Turn::Continue;
    const SectionTitle title = ReadSectionTitle(page, i, count);
    return IsChecksTitle(title) ? StartChecks(page, i, title) : Turn::Continue;
}

// How many numbers follow the element on its row, right of it, before the row ends.
int TPDFStatementParser::NumbersBeside(const TPage& page, int i) {
    const TTextElement* t = page.Texts[i];
    int count = 0;
    for (const TTextElement* e = At(page, i + 1); e && e->Top <= t->Bottom(); e = At(page, i + 1 + count)) {
        if (e->ElementType != tenumber || e->Left <= t->Right()) return 0;
        ++count;
    }
    return count;
}

// The title as printed on its row: t, and up to two texts beside it that start no column header.
QString TPDFStatementParser::SectionText(const TPage& page, int i, int& joinable) const {
    const Bank statement = RecogniserState().bankId;
    const TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1);
    const TTextElement* m = At(page, i + 2);
    auto sure = [&](const TTextElement* a, const TTextElement* b) {
        return HeaderMatchSure(a, b, statement, CurrentTable->HeaderText);
    };
    QString s = t->Value();
    if (t->isText() && n && n->isText() && n->Top == t->Top && !sure(t, n) && !sure(n, nullptr) &&
        (s + n->Value()).size() < 40) {
        s += n->Value();
        joinable = 1;
        if (m && m->isText() && m->Top == t->Top && !sure(m, nullptr) && (s + m->Value()).size() < 40) {
            s += m->Value();
            joinable = 2;
        }
    }
    return s;
}

// A second column header under a found one starts a new table.
void TPDFStatementParser::FlushAtSecondHeader(const TPage& page, int i) {
    const Bank bank = RecogniserState().bankId;
    if (CurrentTable->HeaderFound() && bank != Bank::TdCanadaCard &&
        HeaderRowAt(page, i, bank, CurrentTable->HeaderText)) {
        FlushTable(CurrentTable->HeaderText);
        PDFTrace([] { return QStringLiteral("non td new header found flush"); });
    }
}

// A text alone on its row (but for the `passed` elements right of it), not right of the header, and
// not one of two titles side by side.
bool TPDFStatementParser::SectionTitleCandidate(TPage& page, int i, int passed) const {
    const TStatementKeywords& kw = Keywords();
    const Bank bank = RecogniserState().bankId;
    TTextElement* t = page.Texts[i];
    const TTextElement* n = At(page, i + 1 + passed);
    const TTextElement* before = At(page, i - 1);
    const TLine& header = CurrentTable->Header;
    const bool withdrawalNext =
        n &&
        (StartsWithWord(kw.WithdrawalSectionMatches, *n) || StartsWithWord(kw.CheckSectionMatches, *n)) &&
        StartsWithWord(kw.DepositSectionMatches, *t);
    const bool depositBefore =
        before &&
        (StartsWithWord(kw.WithdrawalSectionMatches, *t) || StartsWithWord(kw.CheckSectionMatches, *t)) &&
        StartsWithWord(kw.DepositSectionMatches, *before);
    return t->isText() && (header.Right == 0 || header.Right >= t->Left) &&
           !BankIn(bank, {Bank::TdCanadaCard, Bank::RbcCard}) &&
           TTextElement::TextOnlyOnLine(t, i, page, passed) &&
           !(i > 0 && n && (withdrawalNext || depositBefore));
}

// The title at i; its next elements are those after the `passed` ones.
TPDFStatementParser::SectionTitle TPDFStatementParser::ReadSectionTitle(const TPage& page, int i,
                                                                        int passed) {
    SectionTitle title;
    title.t = page.Texts[i];
    title.n = At(page, i + 1 + passed);
    title.m = At(page, i + 2 + passed);
    title.bank = RecogniserState().bankId;
    title.notBelow = !title.n || title.n->isText() || title.t->Top < title.n->Top;
    // Titles were tested as they start: one after a name is tested from where it starts.
    const QString afterName = TitleAfterName(title.t->Value());
    if (afterName.isEmpty())
        title.Read(title.t->Value(), NormalisedValue(*title.t).toString());
    else
        title.Read(afterName, TMatchHelper::NormalizeValue(afterName));
    return title;
}

void TPDFStatementParser::SectionTitle::Read(const QString& value, const QString& normalisedValue) {
    text = value;
    normalised = normalisedValue;
    cleaned = SectionCleanUp(text);
    ratesTransit = Contains(Keywords().RatesTransitMatches);
    payments = StartsWith(Keywords().PaymentsMatches);
}

// "Your payments", "NEW TRANSACTIONS": a word before a section title ("Your", "New", "Other")
// says whose or which rows follow, not what they are. The title after it, when it is one.
std::optional<TPDFStatementParser::SectionTitle> TPDFStatementParser::SectionTitle::AfterLeadingWord() const {
    const TStatementKeywords& kw = Keywords();
    const qsizetype blank = text.indexOf(u' ');
    if (blank <= 0) return std::nullopt;
    const QString word = text.left(blank);
    for (const QChar c : word)
        if (!c.isLetter()) return std::nullopt;
    // "Credits Debits": a caption or a title of its own is no leading word.
    if (kw.SectionMatches.StartsWith(word) || kw.HeaderWordMatches.StartsWith(word)) return std::nullopt;
    const QString rest = text.mid(blank + 1).trimmed();
    const QString restNormalised = TMatchHelper::NormalizeValue(rest);
    if (!kw.SectionMatches.Test(restNormalised, true, false) &&
        !kw.PaymentsMatches.Test(restNormalised, true, false))
        return std::nullopt;
    SectionTitle title = *this;
    title.Read(rest, restNormalised);
    return title;
}

// The first section rule that applies to the title, or to the title after its leading word; a
// title no rule knows may still name the table under it.
TPDFStatementParser::Turn TPDFStatementParser::ApplySectionRules(TPage& page, int& i) {
    const SectionTitle title = ReadSectionTitle(page, i);
    if (StartsTotals(title) || StopsTable(title)) return Turn::Next;
    // Rows of the section in force were read: in its table, or in one it made of a row.
    const bool rowsAbove =
        !CurrentTable->Lines.isEmpty() || (LastGoodTable && !CurrentTable->HeaderText.isEmpty() &&
                                           LastGoodTable->HeaderText == CurrentTable->HeaderText);
    FlushAtVerticalGap(*title.t);
    Turn turn = ApplyTitleRules(page, i, title);
    if (turn != Turn::Continue) return turn;
    const std::optional<SectionTitle> bare = title.AfterLeadingWord();
    if (bare) turn = ApplyTitleRules(page, i, *bare);
    if (turn != Turn::Continue) return turn;
    return StartsTitledTable(page, i, title, rowsAbove) ? Turn::Next : turn;
}

// A title alone on its row right above a column header ("Checkwriting Activity" over "Check No.
// Date Paid Amount"), under rows of another table, names the table it starts: the table takes its
// sign from its captions and the amounts as printed, not from the section above. A section that
// goes on under a repeated header keeps its sign: after a page break its table starts afresh
// (nothing above the title), and a title saying it continues is no title of its own. A caption's
// upper row ("Date of" over "Transaction") is no title either.
bool TPDFStatementParser::StartsTitledTable(TPage& page, int i, const SectionTitle& title, bool rowsAbove) {
    constexpr int kTitleWords = 8; // a row of more words is no title
    if (!rowsAbove) return false;
    const TTextElement& t = *title.t;
    int next = i + 1; // the first element below the title's row
    QString text = t.Value();
    for (; At(page, next) && At(page, next)->Top <= t.Bottom() && next - i < kTitleWords; ++next)
        text += u' ' + At(page, next)->Value();
    const TTextElement* below = At(page, next);
    if (!below || below->Top <= t.Bottom() || below->Top - t.Bottom() >= t.Height ||
        !HeaderRowAt(page, next, title.bank, CurrentTable->HeaderText) ||
        TCompleteTable::HeaderTextMapPrecise(text, true, false) != 0 ||
        Keywords().ContinuedMatches.Contains(text))
        return false;
    for (int k = i + 1; k < next; ++k)
        JoinInto(page, page.Texts[i], i + 1);
    FlushTable(page.Texts[i]->Value());
    CurrentTable->debits = CurrentTable->credits = CurrentTable->checks = false;
    TraceSection("title of its own", *page.Texts[i]);
    return true;
}

TPDFStatementParser::Turn TPDFStatementParser::ApplyTitleRules(TPage& page, int& i,
                                                               const SectionTitle& title) {
    if (StartsSummary(title) || StartsStatementInformation(title) || StartsActivity(title) ||
        StartsTransfers(title) || StartsWithdrawals(title) || StartsCardSummary(title))
        return Turn::Next;
    if (IsChecksTitle(title)) return StartChecks(page, i, title);
    if (StartsDeposits(title)) return Turn::Next;
    if (title.StartsWith(Keywords().CheckImagesMatches)) {
        // Check images fill the rest of the page.
        RecogniserState().SkipRestOfPage = true;
        PDFTrace([] { return QStringLiteral("IMAGES FOR CHECKS - SKIPPING PAGE"); });
        return Turn::EndPage;
    }
    return Turn::Continue;
}

bool TPDFStatementParser::StartsTotals(const SectionTitle& title) {
    if (!title.Contains(Keywords().TotalsMatches) ||
        BankIn(title.bank, {Bank::Chase, Bank::AmericanExpress}) || !title.notBelow)
        return false;
    FlushTable(title.text);
    TraceSection("totals", *title.t);
    return true;
}

bool TPDFStatementParser::StopsTable(const SectionTitle& title) {
    if (!title.Contains(Keywords().TableStopMatches) || title.ratesTransit || CurrentTable->Lines.isEmpty())
        return false;
    FlushTable(title.text);
    TraceSection("tablestop", *title.t);
    return true;
}

// A wide vertical gap ends the table; the rules after it still apply.
void TPDFStatementParser::FlushAtVerticalGap(const TTextElement& t) {
    if (CurrentTable->Lines.isEmpty() || CurrentTable->Lines.last()->Texts.isEmpty()) return;
    const TLine& last = *CurrentTable->Lines.last();
    const int height = last.Texts.last()->Height;
    if (t.Top - last.Bottom <= 2 * height) return;
    PDFTrace([&] {
        return QStringLiteral("flush:%1:%2;%3;%4").arg(t.Value()).arg(t.Top).arg(last.Bottom).arg(height);
    });
    FlushTable(QString(), {.keepHeader = true});
}

// Summaries and other blocks without transactions.
bool TPDFStatementParser::StartsSummary(const SectionTitle& title) {
    if (!title.StartsWith(Keywords().SummaryMatches) || title.ratesTransit) return false;
    FlushTable(title.text);
    CurrentTable->skip = CurrentTable->debits = CurrentTable->credits = true;
    LastGoodTable = nullptr;
    TraceSection("non transactions", *title.t);
    return true;
}

bool TPDFStatementParser::StartsStatementInformation(const SectionTitle& title) {
    if (!title.StartsWith(Keywords().StatementInfoMatches) || title.bank == Bank::SmileCurrentAccount ||
        title.ratesTransit)
        return false;
    FlushTable(CurrentTable->HeaderText);
    CurrentTable->debits = CurrentTable->credits = CurrentTable->checks = false;
    return true;
}

bool TPDFStatementParser::StartsActivity(const SectionTitle& title) {
    if (!title.StartsWith(Keywords().ActivitySectionMatches) ||
        StripDigitsAndSeparators(title.text).size() >= 40 || !title.notBelow || title.ratesTransit)
        return false;
    FlushTable(title.text, {.keepHeader = title.StartsWith(Keywords().StatementMatches)});
    ClearFlags(*CurrentTable);
    TraceSection("transactions", *title.t);
    return true;
}

bool TPDFStatementParser::StartsTransfers(const SectionTitle& title) {
    if (!Keywords().TransfersMatches.Is(title.cleaned) || !title.notBelow || title.ratesTransit) return false;
    const bool wereDebits = CurrentTable->debits;
    FlushTable(title.text, {.keepHeader = RecogniserState().KeepHeaderAcrossSections});
    ClearFlags(*CurrentTable);
    if (title.bank == Bank::KeyBank) (wereDebits ? CurrentTable->debits : CurrentTable->credits) = true;
    TraceSection("transfers", *title.t);
    return true;
}

bool TPDFStatementParser::StartsWithdrawals(const SectionTitle& title) {
    const TRecogniserState& st = RecogniserState();
    const Bank bank = title.bank;
    if (!(Keywords().WithdrawalSectionMatches.StartsWith(title.cleaned) ||
          (title.payments && st.statementType != StatementType::Card)) ||
        BankIn(bank, {Bank::TdCanadaCard, Bank::CapitalOne, Bank::AmericanExpress}) ||
        HasDigit(title.cleaned) || !title.notBelow || title.ratesTransit)
        return false;
    const bool bare = (title.n && title.m && HeaderMatchSure(title.n, title.m, bank, QString())) ||
                      BankIn(bank, kWithdrawalBareBanks);
    FlushTable(title.text, {.keepHeader = !bare && st.KeepHeaderAcrossSections});
    ClearFlags(*CurrentTable);
    CurrentTable->debits = true;
    ApplyBalanceTableRule();
    TraceSection("withdrawals", *title.t);
    return true;
}

bool TPDFStatementParser::StartsCardSummary(const SectionTitle& title) {
    if (!title.StartsWith(Keywords().CardSummaryMatches)) return false;
    FlushTable(title.text);
    ClearFlags(*CurrentTable);
    TraceSection("hard brake", *title.t);
    return true;
}

bool TPDFStatementParser::IsChecksTitle(const SectionTitle& title) const {
    return Keywords().CheckSectionMatches.StartsWith(title.cleaned) &&
           (StripDigitsAndSeparators(title.text).size() < 40 ||
            title.StartsWith(Keywords().ContinuedMatches)) &&
           !title.Contains(Keywords().EndingBalanceMatches) &&
           ((!HasDigit(title.cleaned) && title.notBelow) || WebPrinted);
}

TPDFStatementParser::Turn TPDFStatementParser::StartChecks(TPage& page, int& i, const SectionTitle& title) {
    TRecogniserState& st = RecogniserState();
    TTextElement* t = title.t;
    if (BankIn(title.bank, kCheckBareBanks)) {
        FlushTable(title.text);
    } else {
        if (title.n && HeaderMatchSure(title.n, title.m, title.bank, title.text))
            st.KeepHeaderAcrossSections = false;
        FlushTable(title.text, {.keepHeader = st.KeepHeaderAcrossSections});
    }
    ClearFlags(*CurrentTable);
    CurrentTable->debits = CurrentTable->checks = true;
    ApplyBalanceTableRule();
    TraceSection("checks", *t);
    return AbsorbRestOfTitleRow(page, i, title.bank);
}

// The rest of the title's row belongs to the title; the loop goes on at the first element below it,
// or with the next element when the page ends first. A caption lower than the title starts the
// header, read as under this title ("Check Nbr" under "Checks Cleared" is a caption).
TPDFStatementParser::Turn TPDFStatementParser::AbsorbRestOfTitleRow(TPage& page, int& i, Bank statement) {
    TTextElement* t = page.Texts[i];
    for (int j = i + 1; j < page.Texts.size() - 1;) {
        TTextElement* e = page.Texts[j];
        if (e->Top == t->Top) {
            JoinInto(page, t, j);
        } else if (e->Top > t->Bottom() ||
                   (e->Top > t->Top && HeaderMatchSure(e, nullptr, statement, CurrentTable->HeaderText))) {
            i = j;
            return Turn::Again;
        } else {
            ++j;
        }
    }
    return Turn::Next;
}

bool TPDFStatementParser::StartsDeposits(const SectionTitle& title) {
    const TRecogniserState& st = RecogniserState();
    const Bank bank = title.bank;
    if (!(Keywords().DepositSectionMatches.StartsWith(title.cleaned) ||
          (title.payments && st.statementType == StatementType::Card)) ||
        title.Contains(Keywords().WithdrawalSectionMatches) || title.ratesTransit ||
        BankIn(bank, {Bank::CapitalOne, Bank::AmericanExpress}) || HasDigit(title.cleaned) || !title.notBelow)
        return false;
    FlushTable(title.text, {.keepHeader = !BankIn(bank, kDepositBareBanks) && st.KeepHeaderAcrossSections});
    ClearFlags(*CurrentTable);
    CurrentTable->credits = true;
    TraceSection("deposits", *title.t);
    return true;
}
