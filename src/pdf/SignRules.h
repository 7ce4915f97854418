// The sign an amount of a table's amount column receives.
#pragma once

struct TSignCase {
    int statementType; // 0 unknown, 1 bank account, 2 credit card
    bool debits;
    bool credits;
    bool reversed;
    bool textHasCR; // the printed amount carries "CR"
};

// The amount `a` as read from the text, signed by the table's flags and the statement type.
double SignedAmount(double a, const TSignCase& c);
