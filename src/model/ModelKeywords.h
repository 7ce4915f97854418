// Keyword lists of the statement model: the phrases its text clean-up and payee rules look for.
// Each is named once here; the recognisers' own lists stand beside their code (PDF, delimited text).
#pragma once

#include "model/MatchHelper.h"

#include <QStringList>

// Transaction-kind phrases that a payee may be or start with, in which case the memo says more
// (TParsedTransaction::EnhanceMemo).
const TKeywordList& TransactionKindPhrases();

// Merchants where a small amount is a purchase, and the words of a card payment received
// (TParsedTransaction::NeedReverse).
const TKeywordList& SmallPurchaseMerchants();
const TKeywordList& PaymentThankYouMatches();

// Transfer phrases that StripBankPhrases removes (any case), in this order.
const QStringList& BankPhrases();

// Phrases after which a bank writes a reference, a card number, a date or a time; SimplifyPayee
// drops each phrase together with the reference that follows it.
const QStringList& ReferencePhrases();

// Generic transaction-kind words that SimplifyPayee removes (any case) before "PURCHASE".
const QStringList& GenericWords();
