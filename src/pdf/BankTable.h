// The banks the recogniser knows by name: which texts select which bank, tried in order.
#pragma once

#include "pdf/StatementKeywords.h"

#include <QString>
#include <initializer_list>
#include <vector>

// The banks of the bank table, by the bank or card family whose keywords select them; the value is
// the bank id (28 is not used). Rules elsewhere in the recogniser apply to some of them. The banks
// known only by their web host carry no name of their own: each is named by what marks it, the rule
// the recogniser keeps for it, or where its row stands among the rows that select a bank.
enum class Bank {
    None = 0, // no bank recognised
    Rbc = 1,
    TdBank = 2,
    TdCanadaCard = 3, // TD Canada, Emerald
    Hsbc = 4,
    CapitalOne = 5,
    Chase = 6,
    Nab = 7,
    Issuer18662223456 = 8, // the issuer whose statements print service number 18662223456
    WebHostBank = 9,       // known by its web host name, tried after the service number
    AmericanExpress = 10,
    Ncb = 11,
    WebDomainBankAfterNcb = 12, // known by its web domain, tried after NCB
    Bbt = 13,
    DottedDatesBank = 14, // known by its web domain; prints its dates with dots (12.31)
    RbcCard = 15,
    KeyBank = 16,
    BankOfAmerica = 17,
    WebDomainBankAfterBankOfAmerica = 18, // known by its web domain, tried after Bank of America
    Citizens = 19,
    Fnb = 20,
    Pnc = 21,
    SmileCurrentAccount = 22,
    Santander = 23,
    AAdvantage = 24,
    Achievacu = 25,
    Bmo = 26,
    Absa = 27,
    Discover = 29,
    BmoHarris = 30,
    Barclays = 31,
    TrueEarnings = 32,
    HeaderPerTableBank = 33, // known by its web domain; a new table never keeps the previous header
    Guilford = 34,
};

// Whether a statement is a bank account's or a credit card's; Unknown while nothing decided it.
enum class StatementType { Unknown = 0, Bank = 1, Card = 2 };

inline bool BankIn(Bank bank, std::initializer_list<Bank> banks) {
    for (const Bank b : banks)
        if (b == bank) return true;
    return false;
}

enum class TBankMatch { Contains, StartsWith, Is };

struct TBankRule {
    // The row applies while no bank is known, and with this bank known (None: only then).
    Bank alsoFrom;
    TKeywordList keywords;
    TBankMatch match;
    Bank result;
};

// The 34 rows in the order they are tried. Rows keyed by a bank's web host name hold it with its
// dots removed; where the table names no bank the host is left empty (such a row never matches).
const std::vector<TBankRule>& BankRules();

// The bank that text `s` shows given the bank known so far; `currentOption` when no row applies.
Bank DetermineBankByRules(const QString& s, Bank currentOption);
