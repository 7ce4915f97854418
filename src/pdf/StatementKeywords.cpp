/*
 * Builds the one compiled vocabulary that the recogniser tests text against. The constructor
 * compiles each keyword text list of KeywordLists.h into the TKeywordList member of the same name.
 * Each text pair, and each vector of pairs, goes through the two local Compiled helpers.
 * Keywords() returns a function-local static instance, so every list is compiled together on the
 * first call and all later callers share that one const object.
 */
#include "pdf/StatementKeywords.h"

#include "pdf/KeywordLists.h"

namespace {

// Each half of the text pair is compiled on its own. A title printed as two elements is then
// matched by testing one element against first and the element after it against second.
KeywordPair Compiled(const KeywordPairText& pair) {
    return KeywordPair{TKeywordList(pair.first), TKeywordList(pair.second)};
}

// Pairs are compiled in their given order, which JoinPairs keeps when it tries them one after
// another; an empty input yields an empty vector.
std::vector<KeywordPair> Compiled(const std::vector<KeywordPairText>& pairs) {
    std::vector<KeywordPair> compiled;
    for (const KeywordPairText& pair : pairs)
        compiled.push_back(Compiled(pair));
    return compiled;
}

} // namespace

// Each argument names the namespace-scope text list with the leading ::, because inside an
// initialiser argument the bare name would refer to the member itself. No member depends on
// another, so the order of initialisation does not matter. The five pair members go through
// Compiled; every other member builds its TKeywordList directly from its text list.
TStatementKeywords::TStatementKeywords()
    : DateMatches(::DateMatches), DateStartMatches(::DateStartMatches), DateShortMatches(::DateShortMatches),
      DateLooseMatches(::DateLooseMatches), DebitMatches(::DebitMatches), CreditMatches(::CreditMatches),
      AmountMatches(::AmountMatches), BalanceMatches(::BalanceMatches), MemoAltMatches(::MemoAltMatches),
      MemoMatches(::MemoMatches), MemoDateMatches(::MemoDateMatches), CheckMatches(::CheckMatches),
      TypeMatches(::TypeMatches), ReferenceMatches(::ReferenceMatches), CurrencyMatches(::CurrencyMatches),
      OtherColumnMatches(::OtherColumnMatches), HeaderWordMatches(::HeaderWordMatches),
      ColumnTitleMatches(::ColumnTitleMatches), DateAmountMatches(::DateAmountMatches),
      MoneyMatches(::MoneyMatches), DebitCreditMatches(::DebitCreditMatches),
      AmountBalanceMatches(::AmountBalanceMatches), NonMemoMatches(::NonMemoMatches),
      MemoCheckMatches(::MemoCheckMatches), ColumnTitleCheckMatches(::ColumnTitleCheckMatches),
      DateStartCheckMatches(::DateStartCheckMatches), NeverHeaderMatches(::NeverHeaderMatches),
      TotalsMatches(::TotalsMatches), SummaryMatches(::SummaryMatches),
      ActivitySectionMatches(::ActivitySectionMatches), CheckSectionMatches(::CheckSectionMatches),
      DepositSectionMatches(::DepositSectionMatches), WithdrawalSectionMatches(::WithdrawalSectionMatches),
      TransfersMatches(::TransfersMatches), TableEndMatches(::TableEndMatches),
      BalanceLineMatches(::BalanceLineMatches), SectionMatches(::SectionMatches),
      CheckDepositSectionMatches(::CheckDepositSectionMatches), TotalLineMatches(::TotalLineMatches),
      SectionTitleMatches(::SectionTitleMatches), TableStopMatches(::TableStopMatches),
      StatementInfoMatches(::StatementInfoMatches), CardSummaryMatches(::CardSummaryMatches),
      RatesTransitMatches(::RatesTransitMatches), PaymentsMatches(::PaymentsMatches),
      ContinuedMatches(::ContinuedMatches), StatementMatches(::StatementMatches),
      EndingBalanceMatches(::EndingBalanceMatches), CheckImagesMatches(::CheckImagesMatches),
      AccountSummaryMatches(::AccountSummaryMatches), MonthNameMatches(::MonthNameMatches),
      MonthAbbrevMatches(::MonthAbbrevMatches), DigitMatches(::DigitMatches),
      ThroughToMatches(::ThroughToMatches), YearHintMatches(::YearHintMatches), FromMatches(::FromMatches),
      ToMatches(::ToMatches), SerialSequenceMatches(::SerialSequenceMatches),
      NeverBreakHeaderMatches(::NeverBreakHeaderMatches), TranspostMatches(::TranspostMatches),
      InterestCurrencyMatches(::InterestCurrencyMatches), DescriptionTitleMatches(::DescriptionTitleMatches),
      DebitCreditTitleMatches(::DebitCreditTitleMatches), TransactionTitleMatches(::TransactionTitleMatches),
      PaymentTypeTitleMatches(::PaymentTypeTitleMatches), PaymentsDebitsMatches(::PaymentsDebitsMatches),
      ReceiptsCreditsMatches(::ReceiptsCreditsMatches), MoneyOutTitleMatches(::MoneyOutTitleMatches),
      MoneyInTitleMatches(::MoneyInTitleMatches), ChequesDebitsMatches(::ChequesDebitsMatches),
      DepositsCreditsMatches(::DepositsCreditsMatches), MoneyInOutMatches(::MoneyInOutMatches),
      TransactionMatches(::TransactionMatches), DueDateMatches(::DueDateMatches),
      DateWordMatches(::DateWordMatches), PaymentMatches(::PaymentMatches),
      TypeWordMatches(::TypeWordMatches), AndMatches(::AndMatches), DetailsMatches(::DetailsMatches),
      PostMatches(::PostMatches), PaymentTypeAndDetailsMatches(::PaymentTypeAndDetailsMatches),
      PaymentsAndCreditsMatches(::PaymentsAndCreditsMatches), ExcludedColumnMatches(::ExcludedColumnMatches),
      PostDateMatches(::PostDateMatches), TransactionDateMatches(::TransactionDateMatches),
      FeeColumnMatches(::FeeColumnMatches), RowColumnMatches(::RowColumnMatches),
      DebitCodeMatches(::DebitCodeMatches), CreditCodeMatches(::CreditCodeMatches),
      CrDbMatches(::CrDbMatches), HsbcCodeMatches(::HsbcCodeMatches), CashbackMatches(::CashbackMatches),
      BalanceExceptionMatches(::BalanceExceptionMatches), NilMatches(::NilMatches),
      NilTotalMatches(::NilTotalMatches), TotalMatches(::TotalMatches), TotallingMatches(::TotallingMatches),
      TotalledWordMatches(::TotalledWordMatches), DueMatches(::DueMatches),
      CardTypeMatches(::CardTypeMatches), CardTypeVetoMatches(::CardTypeVetoMatches),
      CardDueMatches(::CardDueMatches), BankTypeMatches(::BankTypeMatches),
      OpeningBalanceMatches(::OpeningBalanceMatches), ClosingBalanceMatches(::ClosingBalanceMatches),
      TotalWordMatches(::TotalWordMatches), TotalExceptionMatches(::TotalExceptionMatches),
      TitleWordPairs(Compiled(::TitleWordPairs)), LaterTitleWordPairs(Compiled(::LaterTitleWordPairs)),
      TdCanadaPair(Compiled(::TdCanadaPair)), CreditLimitPair(Compiled(::CreditLimitPair)),
      TransactionDetailsPair(Compiled(::TransactionDetailsPair)), ValueDateMatches(::ValueDateMatches),
      OwedBalanceMatches(::OwedBalanceMatches) {}

// The static is built on the first call, and C++ makes that initialisation happen once even under
// concurrent first calls. Every call returns a reference to the same object, valid until the
// program ends.
const TStatementKeywords& Keywords() {
    static const TStatementKeywords keywords;
    return keywords;
}
