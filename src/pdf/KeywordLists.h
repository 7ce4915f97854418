// The recogniser's vocabulary: every keyword list of the PDF recogniser, each given once and named.
// Each list is one comma-separated string of quoted keywords for TMatchHelper::Match; entries keep
// their stored order, repeats included. Unions are the concatenations their definitions name.
// StatementKeywords.h compiles every list once for the recogniser's tests.
#pragma once

#include <QString>
#include <vector>

// Column titles.
extern const QString DateMatches;
extern const QString DateStartMatches;
extern const QString DateShortMatches;
extern const QString DateLooseMatches;
extern const QString DebitMatches;
extern const QString CreditMatches;
extern const QString AmountMatches;
extern const QString BalanceMatches;
// The last 27 entries of MemoMatches.
extern const QString MemoAltMatches;
extern const QString MemoMatches;
// Memo titles that name a date column too ("Transaction").
extern const QString MemoDateMatches;
extern const QString CheckMatches;
extern const QString TypeMatches;
extern const QString ReferenceMatches;
extern const QString CurrencyMatches;
extern const QString OtherColumnMatches;

// Unions of column titles; HeaderWordMatches holds every one.
extern const QString HeaderWordMatches;
extern const QString ColumnTitleMatches;
extern const QString DateAmountMatches;
extern const QString MoneyMatches;
extern const QString DebitCreditMatches;
extern const QString AmountBalanceMatches;
extern const QString NonMemoMatches;
extern const QString MemoCheckMatches;
extern const QString ColumnTitleCheckMatches;
extern const QString DateStartCheckMatches;

// Sections, summaries and totals.
extern const QString NeverHeaderMatches;
extern const QString TotalsMatches;
extern const QString SummaryMatches;
extern const QString ActivitySectionMatches;
extern const QString CheckSectionMatches;
extern const QString DepositSectionMatches;
extern const QString WithdrawalSectionMatches;
extern const QString TransfersMatches;
extern const QString TableEndMatches;
extern const QString BalanceLineMatches;
extern const QString SectionMatches;
extern const QString CheckDepositSectionMatches;
extern const QString TotalLineMatches;
extern const QString SectionTitleMatches;
extern const QString TableStopMatches;
extern const QString StatementInfoMatches;
extern const QString CardSummaryMatches;
extern const QString RatesTransitMatches;
// A payments title.
extern const QString PaymentsMatches;
// A section or table continued from before.
extern const QString ContinuedMatches;
// A title that starts with it ends the table without a header.
extern const QString StatementMatches;
// Words of a balance line, never of a section title.
extern const QString EndingBalanceMatches;
// Pages of check images.
extern const QString CheckImagesMatches;
// Summaries of an account's balances.
extern const QString AccountSummaryMatches;

// The statement run's own lists.
extern const QString MonthNameMatches;
extern const QString MonthAbbrevMatches;
extern const QString DigitMatches;
// The word between the two dates of a period.
extern const QString ThroughToMatches;
extern const QString YearHintMatches;
// A period written "from ... to ...".
extern const QString FromMatches;
extern const QString ToMatches;
// A check listing's caption that header splitting leaves whole.
extern const QString SerialSequenceMatches;

// Header titles.
// Labels that hold a title word but that header splitting never breaks.
extern const QString NeverBreakHeaderMatches;
// A date and a posting date title run together.
extern const QString TranspostMatches;
// Titles the header scan takes beside any header.
extern const QString InterestCurrencyMatches;
// Joined titles that are the description column.
extern const QString DescriptionTitleMatches;
// One title over signed amounts.
extern const QString DebitCreditTitleMatches;
// Titles that are the description beside a date title.
extern const QString TransactionTitleMatches;
extern const QString PaymentTypeTitleMatches;
// Money out and money in titles side by side.
extern const QString PaymentsDebitsMatches;
extern const QString ReceiptsCreditsMatches;
extern const QString MoneyOutTitleMatches;
extern const QString MoneyInTitleMatches;
extern const QString ChequesDebitsMatches;
extern const QString DepositsCreditsMatches;
// One title over money in and out.
extern const QString MoneyInOutMatches;
// A date title that names the transaction.
extern const QString TransactionMatches;
// A table of amounts due.
extern const QString DueDateMatches;
// A memo title that names a date.
extern const QString DateWordMatches;

// Words of the header's join rules.
extern const QString PaymentMatches;
extern const QString TypeWordMatches;
extern const QString AndMatches;
extern const QString DetailsMatches;
extern const QString PostMatches;
extern const QString PaymentTypeAndDetailsMatches;
extern const QString PaymentsAndCreditsMatches;

// Transactions.
extern const QString ExcludedColumnMatches;
extern const QString PostDateMatches;
// Date titles that name the transaction's date.
extern const QString TransactionDateMatches;
extern const QString ValueDateMatches;
// A balance column that tells what is owed (a loan's or a line of credit's).
extern const QString OwedBalanceMatches;
// Bank charges in a column of their own.
extern const QString FeeColumnMatches;
// The number column of a check table.
extern const QString RowColumnMatches;
extern const QString DebitCodeMatches;
extern const QString CreditCodeMatches;
// A sign printed after an amount.
extern const QString CrDbMatches;
// Transaction codes HSBC prints before the description.
extern const QString HsbcCodeMatches;
extern const QString CashbackMatches;
extern const QString BalanceExceptionMatches;
// An amount printed as a word.
extern const QString NilMatches;
extern const QString NilTotalMatches;
extern const QString TotalMatches;
// A count of items and their sum.
extern const QString TotallingMatches;
// What a statement totals, the word after TOTAL.
extern const QString TotalledWordMatches;
// A date printed as when to pay.
extern const QString DueMatches;

// Statement type.
extern const QString CardTypeMatches;
extern const QString CardTypeVetoMatches;
// Card words that no veto word explains away.
extern const QString CardDueMatches;
extern const QString BankTypeMatches;

// The statement's own figures: captions of the balance it starts and ends with (brought and
// carried forward too), the words of a total's caption, and captions of totals that sum no
// section's rows (balances, limits, year-to-date figures).
extern const QString OpeningBalanceMatches;
extern const QString ClosingBalanceMatches;
extern const QString TotalWordMatches;
extern const QString TotalExceptionMatches;

// Two lists that name one title printed as two elements: a word of `first`, then a word of `second`.
struct KeywordPairText {
    QString first, second;
};
// Titles the statement run joins where they were printed apart ("Daily" "Balance"), ...
extern const std::vector<KeywordPairText> TitleWordPairs;
// ... and those it joins after it looked for "Transaction details".
extern const std::vector<KeywordPairText> LaterTitleWordPairs;
// A bank's name on two elements; a credit limit's caption; the title of a table of its own.
extern const KeywordPairText TdCanadaPair, CreditLimitPair, TransactionDetailsPair;
