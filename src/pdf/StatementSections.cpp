// Section titles: each starts a table with the flags that say how its amounts read; totals,
// table stops and wide vertical gaps end a table.
#include "model/ParserCommons.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <initializer_list>

namespace {

TTextElement* At(const TPage& page, qsizetype i) {
    return i >= 0 && i < page.Texts.size() ? page.Texts[i] : nullptr;
}

bool HasDigit(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

bool In(int bank, std::initializer_list<int> banks) {
    return std::find(banks.begin(), banks.end(), bank) != banks.end();
}

// A section starts its table without the previous column header for these banks.
constexpr std::initializer_list<int> kWithdrawalBareBanks = {6, 10, 13, 17, 19, 23};
constexpr std::initializer_list<int> kCheckBareBanks = {2, 6, 10, 13, 17, 19, 21, 23};
constexpr std::initializer_list<int> kDepositBareBanks = {2, 6, 13, 17, 19, 23};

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

TPDFStatementParser::Turn TPDFStatementParser::Sections(TPage& page, int& i) {
    const TStatementKeywords& kw = Keywords();
    TRecogniserState& st = RecogniserState();
    const int bank = st.bankId;
    const auto statement = static_cast<std::uint8_t>(bank);
    TTextElement* t = page.Texts[i];
    auto n = [&] { return At(page, i + 1); };
    auto m = [&] { return At(page, i + 2); };
    auto nNotBelow = [&] { return !n() || n()->isText() || t->Top < n()->Top; };
    auto sure = [&](const TTextElement* a, const TTextElement* b) {
        return HeaderMatchSure(a, b, statement, CurrentTable->HeaderText);
    };

    // 1. The title as printed on its row: t, and the texts beside it that start no column header.
    QString s = t->Value();
    int joinable = 0;
    if (t->isText() && n() && n()->isText() && n()->Top == t->Top && !sure(t, n()) && !sure(n(), nullptr) &&
        (s + n()->Value()).size() < 40) {
        s += n()->Value();
        joinable = 1;
        if (m() && m()->isText() && m()->Top == t->Top && !sure(m(), nullptr) &&
            (s + m()->Value()).size() < 40) {
            s += m()->Value();
            joinable = 2;
        }
    }
    // 2. Title join: only what step 1 took from the title's own row.
    if (kw.SectionMatches.Contains(s) &&
        !(kw.DepositSectionMatches.Contains(s) && kw.WithdrawalSectionMatches.Contains(s)))
        for (; joinable > 0 && n(); --joinable)
            JoinInto(page, t, i + 1);
    // 3. A second column header under a found one starts a new table.
    if (CurrentTable->HeaderFound() && bank != 3 && n() && sure(t, n()) && sure(n(), nullptr)) {
        FlushTable(false, CurrentTable->HeaderText, false);
        Trace([] { return QStringLiteral("non td new header found flush"); });
    }
    // 4. Title candidate.
    const TLine& header = CurrentTable->Header;
    const TTextElement* before = At(page, i - 1);
    const bool withdrawalNext =
        n() &&
        (StartsWithWord(kw.WithdrawalSectionMatches, *n()) || StartsWithWord(kw.CheckSectionMatches, *n())) &&
        StartsWithWord(kw.DepositSectionMatches, *t);
    const bool depositBefore =
        before &&
        (StartsWithWord(kw.WithdrawalSectionMatches, *t) || StartsWithWord(kw.CheckSectionMatches, *t)) &&
        StartsWithWord(kw.DepositSectionMatches, *before);
    if (!t->isText() || (header.Right != 0 && header.Right < t->Left) || bank == 3 || bank == 15 ||
        !TTextElement::TextOnlyOnLine(t, i, page) || (i > 0 && n() && (withdrawalNext || depositBefore)))
        return Turn::Continue;

    auto start = [&](bool keepheader, const QString& headerText, const char* label) {
        FlushTable(keepheader, headerText, false);
        return [label, t] {
            Trace([&] { return QString::fromLatin1(label); });
            Trace([&] { return t->Value(); });
        };
    };
    const bool ratesTransit = ContainsWord(kw.RatesTransitMatches, *t);
    // The title without a leading item count: "3 DEPOSITS" is a deposits title, "DEPOSITS 3" not.
    const QString cleaned = SectionCleanUp(t->Value());
    // 5.1 Totals.
    if (ContainsWord(kw.TotalsMatches, *t) && bank != 6 && bank != 10 && nNotBelow()) {
        start(false, t->Value(), "totals")();
        return Turn::Next;
    }
    // 5.2 Table stop.
    if (ContainsWord(kw.TableStopMatches, *t) && !ratesTransit && !CurrentTable->Lines.isEmpty()) {
        start(false, t->Value(), "tablestop")();
        return Turn::Next;
    }
    // 5.3 A wide vertical gap ends the table; the rules below still apply.
    if (!CurrentTable->Lines.isEmpty() && !CurrentTable->Lines.last()->Texts.isEmpty()) {
        const TLine& last = *CurrentTable->Lines.last();
        const int height = last.Texts.last()->Height;
        if (t->Top - last.Bottom > 2 * height) {
            Trace([&] {
                return QStringLiteral("flush:%1:%2;%3;%4")
                    .arg(t->Value())
                    .arg(t->Top)
                    .arg(last.Bottom)
                    .arg(height);
            });
            FlushTable(true, QString(), false);
        }
    }
    // 5.4 Summaries and other blocks without transactions.
    if (StartsWithWord(kw.SummaryMatches, *t) && !ratesTransit) {
        auto trace = start(false, t->Value(), "non transactions");
        CurrentTable->skip = CurrentTable->debits = CurrentTable->credits = true;
        LastGoodTable = nullptr;
        trace();
        return Turn::Next;
    }
    // 5.5 Statement information.
    if (StartsWithWord(kw.StatementInfoMatches, *t) && bank != 22 && !ratesTransit) {
        FlushTable(false, CurrentTable->HeaderText, false);
        CurrentTable->debits = CurrentTable->credits = CurrentTable->checks = false;
        return Turn::Next;
    }
    // 5.6 Account activity.
    if (StartsWithWord(kw.ActivitySectionMatches, *t) && StripDigitsAndSeparators(t->Value()).size() < 40 &&
        nNotBelow() && !ratesTransit) {
        auto trace = start(StartsWithWord(Words(uR"("STATEMENT")"), *t), t->Value(), "transactions");
        ClearFlags(*CurrentTable);
        trace();
        return Turn::Next;
    }
    // 5.7 Transfers.
    if (Words(uR"("TRANSFERS")").Is(cleaned) && nNotBelow() && !ratesTransit) {
        const bool wereDebits = CurrentTable->debits;
        auto trace = start(st.KeepHeaderAcrossSections, t->Value(), "transfers");
        ClearFlags(*CurrentTable);
        if (bank == 16) (wereDebits ? CurrentTable->debits : CurrentTable->credits) = true;
        trace();
        return Turn::Next;
    }
    // 5.8 Withdrawals.
    const bool payments = StartsWithWord(Words(uR"("PAYMENTS")"), *t);
    if ((kw.WithdrawalSectionMatches.StartsWith(cleaned) ||
         (payments && st.statementType != kStatementTypeCard)) &&
        !In(bank, {3, 5, 10}) && !HasDigit(cleaned) && nNotBelow() && !ratesTransit) {
        const bool bare =
            (n() && m() && HeaderMatchSure(n(), m(), statement, QString())) || In(bank, kWithdrawalBareBanks);
        auto trace = start(bare ? false : st.KeepHeaderAcrossSections, t->Value(), "withdrawals");
        ClearFlags(*CurrentTable);
        CurrentTable->debits = true;
        ApplyBalanceTableRule();
        trace();
        return Turn::Next;
    }
    // 5.9 Card summary.
    if (StartsWithWord(kw.CardSummaryMatches, *t)) {
        auto trace = start(false, t->Value(), "hard brake");
        ClearFlags(*CurrentTable);
        trace();
        return Turn::Next;
    }
    // 5.10 Checks.
    if (kw.CheckSectionMatches.StartsWith(cleaned) &&
        (StripDigitsAndSeparators(t->Value()).size() < 40 || StartsWithWord(Words(uR"("CONTINUED")"), *t)) &&
        !ContainsWord(Words(uR"("ENDING","BALANCE")"), *t) &&
        ((!HasDigit(cleaned) && nNotBelow()) || WebPrinted)) {
        if (In(bank, kCheckBareBanks)) {
            FlushTable(false, t->Value(), false);
        } else {
            if (n() && HeaderMatchSure(n(), m(), statement, t->Value())) st.KeepHeaderAcrossSections = false;
            FlushTable(st.KeepHeaderAcrossSections, t->Value(), false);
        }
        ClearFlags(*CurrentTable);
        CurrentTable->debits = CurrentTable->checks = true;
        ApplyBalanceTableRule();
        Trace([] { return QStringLiteral("checks"); });
        Trace([&] { return t->Value(); });
        // The rest of the title's row belongs to the title.
        for (int j = i + 1; j < page.Texts.size() - 1;) {
            TTextElement* e = page.Texts[j];
            if (e->Top == t->Top) {
                JoinInto(page, t, j);
            } else if (e->Top > t->Bottom() ||
                       (e->Top > t->Top && HeaderMatchSure(e, nullptr, statement, QString()))) {
                i = j;
                return Turn::Again;
            } else {
                ++j;
            }
        }
        return Turn::Next;
    }
    // 5.11 Deposits.
    if ((kw.DepositSectionMatches.StartsWith(cleaned) ||
         (payments && st.statementType == kStatementTypeCard)) &&
        !ContainsWord(kw.WithdrawalSectionMatches, *t) && !ratesTransit && bank != 5 && bank != 10 &&
        !HasDigit(cleaned) && nNotBelow()) {
        auto trace =
            start(In(bank, kDepositBareBanks) ? false : st.KeepHeaderAcrossSections, t->Value(), "deposits");
        ClearFlags(*CurrentTable);
        CurrentTable->credits = true;
        trace();
        return Turn::Next;
    }
    // 5.12 Check images fill the rest of the page.
    if (StartsWithWord(Words(uR"("IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT")"), *t)) {
        st.SkipRestOfPage = true;
        Trace([] { return QStringLiteral("IMAGES FOR CHECKS - SKIPPING PAGE"); });
        return Turn::EndPage;
    }
    return Turn::Continue;
}
