// The running balance a table prints decides the signs of its rows. The rows between two printed
// balances must bridge them to the cent; where the signs read do not, and exactly one choice of
// signs does, the rows take that choice, whatever the captions or the section said. A choice is
// the sign of a whole money column, of a whole section, or of one row standing alone between two
// balances; never a search over the combinations of a day's rows. Without printed balances, or
// when the figures leave the choice open, nothing changes.
#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

class TParsedTransaction;

// Where a row's amount was printed: what a column flip turns over together.
enum class TMoneyColumn { Amount, Debit, Credit, Both, TypeCode };

// One line of a table that prints a running balance, in reading order.
struct TBalanceStep {
    TParsedTransaction* transaction = nullptr; // the row kept from the line; none for a balance line
    bool unread = false;                       // the line printed an amount no kept row carries
    TMoneyColumn column = TMoneyColumn::Amount;
    int section = 0;                 // the section of the statement the line stands in
    std::optional<qint64> balance;   // in cents, from the holder's side, after the line
    bool balanceSignPrinted = false; // the balance printed a minus, CR or DR
    bool startsRun = false;          // first line of a table that continues no earlier one
};

// Turns the rows over where the balances say so.
void BridgeSignsByBalance(const std::vector<TBalanceStep>& steps);
