// The sign an amount of a table's amount column receives.
#pragma once

#include "pdf/BankTable.h"

struct TSignCase {
    StatementType statementType;
    bool debits;
    bool credits;
    bool reversed;
    bool textHasCR; // the printed amount carries "CR"
};

// The amount `a` as read from the text, signed by the table's flags and the statement type.
double SignedAmount(double a, const TSignCase& c);
