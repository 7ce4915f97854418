// Keyword lists of the delimited-text import (quoted, comma-separated, as TMatchHelper reads them).
#pragma once

#include <QString>

namespace csvimport::keywords {

const QString& HeaderWords();
const QString& Exclusions();
const QString& DatePass1();
const QString& DatePass2();
const QString& DatePass3();
const QString& Credit();
const QString& Debit();
const QString& Amount();
const QString& CheckNumber();
const QString& Payee();
const QString& Description();
const QString& Balance();
const QString& Currency();
const QString& AccountType();
const QString& TransactionType();
const QString& Cleared();
const QString& Reference();
const QString& InvestmentAction();
const QString& Price();
const QString& Security();
const QString& Quantity();
const QString& Commission();
const QString& Ticker();
const QString& DateNegatives();
const QString& CheckNegatives();
const QString& Address();
const QString& BankID();
const QString& Gross();
const QString& Fee();
const QString& Reimbursed();
const QString& Transferred();
const QString& InvestmentItem();

// Lines before or after the rows: an opening balance, a total.
const QString& OpeningBalance();
const QString& Total();

// Columns that are never taken for the memo text found in the data, and text columns that are
// never taken for the payee's name.
const QString& NoTextColumn();
const QString& NoNameColumn();

// A row whose memo starts with one of these, with neither date nor amount, is a balance or a
// total, not a transaction.
const QString& BalancePhrases();

} // namespace csvimport::keywords
