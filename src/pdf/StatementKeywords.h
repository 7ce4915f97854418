// The recogniser's vocabulary compiled: every list of KeywordLists.h once, so that testing a value
// against a list costs one pass over the value.
#pragma once

#include "model/MatchHelper.h"

#include <QString>
#include <QStringView>
#include <vector>

// Two lists that name one title printed as two elements (KeywordLists.h: KeywordPairText).
struct KeywordPair {
    TKeywordList first, second;
};

// Every list of the recogniser, compiled once from the texts of KeywordLists.h, under the same
// names.
struct TStatementKeywords {
    TStatementKeywords();

    // Column titles.
    TKeywordList DateMatches, DateStartMatches, DateShortMatches, DateLooseMatches, DebitMatches,
        CreditMatches, AmountMatches, BalanceMatches, MemoAltMatches, MemoMatches, MemoDateMatches,
        CheckMatches, TypeMatches, ReferenceMatches, CurrencyMatches, OtherColumnMatches;

    // Unions of column titles.
    TKeywordList HeaderWordMatches, ColumnTitleMatches, DateAmountMatches, MoneyMatches, DebitCreditMatches,
        AmountBalanceMatches, NonMemoMatches, MemoCheckMatches, ColumnTitleCheckMatches,
        DateStartCheckMatches;

    // Sections, summaries and totals.
    TKeywordList NeverHeaderMatches, TotalsMatches, SummaryMatches, ActivitySectionMatches,
        CheckSectionMatches, DepositSectionMatches, WithdrawalSectionMatches, TransfersMatches,
        TableEndMatches, BalanceLineMatches, SectionMatches, CheckDepositSectionMatches, TotalLineMatches,
        SectionTitleMatches, TableStopMatches, StatementInfoMatches, CardSummaryMatches, RatesTransitMatches,
        PaymentsMatches, ContinuedMatches, StatementMatches, EndingBalanceMatches, CheckImagesMatches,
        AccountSummaryMatches;

    // The statement run's own lists.
    TKeywordList MonthNameMatches, MonthAbbrevMatches, DigitMatches, ThroughToMatches, YearHintMatches,
        FromMatches, ToMatches, SerialSequenceMatches;

    // Header titles.
    TKeywordList NeverBreakHeaderMatches, TranspostMatches, InterestCurrencyMatches, DescriptionTitleMatches,
        DebitCreditTitleMatches, TransactionTitleMatches, PaymentTypeTitleMatches, PaymentsDebitsMatches,
        ReceiptsCreditsMatches, MoneyOutTitleMatches, MoneyInTitleMatches, ChequesDebitsMatches,
        DepositsCreditsMatches, MoneyInOutMatches, TransactionMatches, DueDateMatches, DateWordMatches;

    // Words of the header's join rules.
    TKeywordList PaymentMatches, TypeWordMatches, AndMatches, DetailsMatches, PostMatches,
        PaymentTypeAndDetailsMatches, PaymentsAndCreditsMatches;

    // Transactions.
    TKeywordList ExcludedColumnMatches, PostDateMatches, TransactionDateMatches, FeeColumnMatches,
        RowColumnMatches, DebitCodeMatches, CreditCodeMatches, CrDbMatches, HsbcCodeMatches, CashbackMatches,
        BalanceExceptionMatches, NilMatches, NilTotalMatches, TotalMatches, TotallingMatches,
        TotalledWordMatches, DueMatches;

    // Statement type.
    TKeywordList CardTypeMatches, CardTypeVetoMatches, CardDueMatches, BankTypeMatches;

    // The statement's own figures.
    TKeywordList OpeningBalanceMatches, ClosingBalanceMatches, TotalWordMatches, TotalExceptionMatches;

    // Titles printed as two elements.
    std::vector<KeywordPair> TitleWordPairs, LaterTitleWordPairs;
    KeywordPair TdCanadaPair, CreditLimitPair, TransactionDetailsPair;

    // Effective or value dates, which never take a posting date's place.
    TKeywordList ValueDateMatches;
    // A balance owed, which rises with the money drawn.
    TKeywordList OwedBalanceMatches;
};

// The one compiled vocabulary (made on first use).
const TStatementKeywords& Keywords();
