// The recogniser's vocabulary: column titles, section names and the run's own word lists, each
// parsed once into the candidates that TMatchHelper::Match compares with, so that testing a value
// against a list costs one pass over the value.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// One keyword list. The three tests are those of TMatchHelper::Match without extra value:
// contains a word, starts with a word, is exactly a word.
class TKeywordList {
public:
    explicit TKeywordList(const QString& matchesAsString);

    // The list as one comma-separated string of quoted candidates (for TMatchHelper::MatchList).
    const QString& Text() const { return text_; }

    bool Contains(const QString& value) const;
    bool StartsWith(const QString& value) const;
    bool Is(const QString& value) const;
    // The same tests on a value already normalised by TMatchHelper::NormalizeValue.
    bool Test(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const;

private:
    bool StartsAt(QStringView v, qsizetype at, bool whole) const;
    // The group of candidates that start with `c`, or -1.
    qsizetype GroupOf(QChar c) const;

    QString text_;
    // Candidates of one first unit, grouped again by their second unit (index in secondUnits): a
    // text is compared only with the candidates that share its first two units.
    struct Group {
        void Add(const QString& candidate);
        bool single = false; // the first unit alone is a candidate
        QString secondUnits;
        std::vector<std::vector<QString>> bySecond;
    };
    // Candidates grouped by their first unit (index in firstUnits_).
    QString firstUnits_;
    std::vector<Group> groups_;
    // The group of each ASCII unit: the recogniser tests every position of every text.
    std::array<qint16, 128> asciiGroup_;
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
