// The banks the recogniser knows by name: which texts select which bank, tried in order.
#pragma once

#include "pdf/StatementKeywords.h"

#include <QString>
#include <initializer_list>
#include <vector>

// The banks of the bank table, by the bank or card family whose keywords select them; the value is
// the bank id (28 is not used). Rules elsewhere in the recogniser apply to some of them.
enum class Bank {
    None = 0, // no bank recognised
    Rbc = 1,
    TdBank = 2,
    TdCanadaCard = 3, // TD Canada, Emerald
    Hsbc = 4,
    CapitalOne = 5,
    Chase = 6,
    Nab = 7,
    ServiceNumberIssuer = 8, // the issuer with service number 18662223456
    WebDomain9 = 9,
    AmericanExpress = 10,
    Ncb = 11,
    WebDomain12 = 12,
    Bbt = 13,
    WebDomain14 = 14,
    RbcCard = 15,
    KeyBank = 16,
    BankOfAmerica = 17,
    WebDomain18 = 18,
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
    WebDomain33 = 33,
    Guilford = 34,
};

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
