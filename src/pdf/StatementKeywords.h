// The recogniser's vocabulary: column titles, section names and the run's own word lists, each
// parsed once into the candidates that TMatchHelper::Match compares with, so that testing a value
// against a list costs one pass over the value.
#pragma once

#include "model/MatchHelper.h"

#include <QString>
#include <QStringView>

// One keyword list. The three tests are those of TMatchHelper::Match without extra value:
// contains a word, starts with a word, is exactly a word. No empty value is or holds a word.
class TKeywordList {
public:
    explicit TKeywordList(const QString& matchesAsString) : text_(matchesAsString), set_(matchesAsString) {}

    // The list as one comma-separated string of quoted candidates (for TMatchHelper::MatchList).
    const QString& Text() const { return text_; }

    bool Contains(const QString& value) const;
    bool StartsWith(const QString& value) const;
    bool Is(const QString& value) const;
    // The same tests on a value already normalised by TMatchHelper::NormalizeValue.
    bool Test(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const {
        return !normalised.isEmpty() && set_.Test(normalised, HasToBeExact, HastoStartWith);
    }

private:
    QString text_;
    KeywordSet set_;
};

// Every list of the recogniser. Unions are the concatenations the lists' comments name.
struct TStatementKeywords {
    TStatementKeywords();

    // Column titles.
    TKeywordList DateMatches, DateStartMatches, DateShortMatches, DateLooseMatches, DebitMatches,
        CreditMatches, AmountMatches, BalanceMatches, MemoMatches, MemoDateMatches, CheckMatches, TypeMatches,
        ReferenceMatches, CurrencyMatches, OtherColumnMatches, MemoAltMatches;
    // Unions of column titles.
    TKeywordList HeaderWordMatches, ColumnTitleMatches, DateAmountMatches, MoneyMatches, DebitCreditMatches,
        AmountBalanceMatches, NonMemoMatches, MemoCheckMatches;
    // Sections, summaries and totals.
    TKeywordList NeverHeaderMatches, TotalsMatches, SummaryMatches, ActivitySectionMatches,
        CheckSectionMatches, DepositSectionMatches, WithdrawalSectionMatches, TableEndMatches,
        BalanceLineMatches;
    TKeywordList SectionMatches, CheckDepositSectionMatches, TotalLineMatches;
    // The statement run's own lists.
    TKeywordList MonthNameMatches, MonthAbbrevMatches, DigitMatches, ThroughToMatches,
        ColumnTitleCheckMatches, DateStartCheckMatches, SectionTitleMatches, YearHintMatches;
    // Sections.
    TKeywordList TableStopMatches, StatementInfoMatches, CardSummaryMatches, RatesTransitMatches;
    // Transactions.
    TKeywordList ExcludedColumnMatches, PostDateMatches, DebitCodeMatches, CreditCodeMatches,
        BalanceExceptionMatches, NilTotalMatches;
    // Statement type. CardDueMatches: card words that no veto word explains away.
    TKeywordList CardTypeMatches, CardTypeVetoMatches, CardDueMatches, BankTypeMatches;
    // Labels that header splitting never breaks.
    TKeywordList NeverBreakHeaderMatches;
    // The statement's own figures: captions of the balance it starts and ends with (brought and
    // carried forward too), the words of a total's caption, and captions of totals that sum no
    // section's rows (balances, limits, year-to-date figures).
    TKeywordList OpeningBalanceMatches, ClosingBalanceMatches, TotalWordMatches, TotalExceptionMatches;
};

// The one compiled vocabulary (made on first use).
const TStatementKeywords& Keywords();

// A small list of the recogniser written in place (one comma-separated string of quoted words),
// compiled on its first use and kept.
const TKeywordList& Words(const char16_t* quotedList);
