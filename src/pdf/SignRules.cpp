/*
 * Signs an amount by the statement type, the table's debit and credit marks, and a CR in its text.
 */
#include "pdf/SignRules.h"

#include "pdf/RecogniserState.h"

#include <cmath>

double SignedAmount(double a, const TSignCase& c) {
    if (c.statementType == StatementType::Card) {
        if (c.debits) return c.textHasCR ? std::fabs(a) : -std::fabs(a);
        if (c.credits) return std::fabs(a);
        // A card amount in neither column flips: 12.5 becomes -12.5.
        return -a;
    }
    if (c.reversed) return -a;
    if (c.debits && !c.textHasCR) return -std::fabs(a);
    if (c.credits && a < 0) return std::fabs(a);
    return a;
}
