// The banks the recogniser knows by name: which texts select which bank id, tried in order.
#pragma once

#include "pdf/StatementKeywords.h"

#include <QString>
#include <vector>

enum class TBankMatch { Contains, StartsWith, Is };

struct TBankRule {
    std::vector<int> allowedCurrent; // bank ids known so far under which the row applies
    TKeywordList keywords;
    TBankMatch match;
    int result;
};

// The 34 rows in the order they are tried. Rows keyed by a bank's web host name hold it with its
// dots removed; where the table names no bank the host is left empty (such a row never matches).
const std::vector<TBankRule>& BankRules();

// The bank id that text `s` shows given the id known so far; `currentOption` when no row applies.
int DetermineBankByRules(const QString& s, int currentOption);
