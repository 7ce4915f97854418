// The types and helpers the files of the statement figures' checks share; not part of their interface.
#pragma once

#include "pdf/Cents.h"
#include "pdf/StatementFigures.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class TParsedTransaction;
class TTextKey;

namespace figures {

// How a printed amount says its direction.
enum Mark { Unmarked = 0, MarkMinus, MarkPlus, MarkCredit, MarkDebit };

struct Money {
    Cents size = 0; // the amount without sign
    Mark mark = Unmarked;
};

// An amount as statements print their figures: a sign or a bracket, a currency, the number with
// two decimals (grouped by commas or dots), a trailing sign or a CR/DR marker. Reading it here
// keeps the check apart from the locale and from the date order the run learns.
std::optional<Money> ReadMoney(const QString& text);

// A marker printed as a word of its own beside the amount ("$3,093.91 CR", "- $650.00").
Mark MarkWord(const QString& text);

// A balance from the holder's side: what the account holds, or on a card minus what is owed. CR
// marks a balance in the holder's favour and DR one against, on either kind of statement.
Cents HolderValue(const Money& m, bool card);

// "−1,034.90": figures as the user finds them on the statement.
QString FormatCents(Cents c);

TUserText Pages(int first, int last);

// A transaction as the user finds it in the list: date, text and amount.
QString NameOf(const TParsedTransaction& T);

// The first few texts, then a text of `more` that counts the rest.
QList<TUserText> Capped(const QList<TUserText>& texts, const TTextKey& more);

// The first few texts, then how many more, one after the other with "; " between them.
TUserText FirstFew(const QList<TUserText>& items);

using PrintedRow = TStatementFigures::PrintedRow;
using Cell = TStatementFigures::Cell;

// A balance the statement prints, its caption before it on the same row.
struct Balance {
    int row = 0;
    bool opening = false;
    Money money;
};

// A total the statement prints under or over a section: its caption and its amounts.
struct Total {
    struct Amount {
        Cents size = 0;
        int left = 0, right = 0;
        Mark mark = Unmarked; // a sign or CR/DR printed with it
    };
    int row = 0;
    QString caption;
    QList<Amount> amounts;
};

// Each run of words between two amounts that starts with a balance caption names the amount after
// it ("Beginning balance on March 1, 2025 $3,412.87", "New Balance $1,057.00 Previous Balance
// $650.00", "01 Jan 2025 OPENING BALANCE $1,234.56 CR"); so does a balance caption printed over a
// figure in a row of figures ("BALANCE LAST STATEMENT  ...  BALANCE THIS STATEMENT" over "217.00
// 6 168.21 ... 75.79"), or beside the first figure of a row on two lines.
std::vector<Balance> FindBalances(const std::vector<PrintedRow>& rows);

// Totals in reading order. A total repeated on a later page (same caption, same amounts) is left
// out: the first one checks the section.
std::vector<Total> FindTotals(const std::vector<PrintedRow>& rows);

// A card statement asks for a minimum payment by a due date; an account statement does not.
bool PrintsCardDues(const std::vector<PrintedRow>& rows);

// A transaction read, placed on the printed rows its line covers, with the balance printed beside
// it when the table has a balance column.
struct Placed {
    const TReadRow* source = nullptr;
    int first = 0; // first printed row of its line
    int last = 0;  // last printed row of its line
    int page = 0;
    int headerRow = -1; // the printed row of its table's header; -1 when none stood on a page
    Cents amount = 0;
    std::optional<Money> balance;
};

// One step of the walk through the statement: a balance it prints, a table's line of a balance
// only, or a transaction read. On one printed row the balance comes first: a row read as a
// transaction counts after its own figure.
struct Event {
    const Balance* balance = nullptr;
    const Placed* row = nullptr;
    const Placed* balanceLine = nullptr;
};

struct BalanceProblem {
    bool betweenAccounts = false; // rows read after one account's closing, before the next opening
    const Balance* from = nullptr;
    const Balance* to = nullptr;
    Cents read = 0;
    Cents shown = 0;
    int count = 0;
};

struct RunningProblem {
    const Placed* row = nullptr;
    Cents printed = 0;
    Cents expected = 0;
};

struct TotalProblem {
    const Total* total = nullptr;
    Cents read = 0;
    Cents shown = 0;
};

// What a walk through the statement found, and how many stretches or rows the printed figures bear
// out.
template <class Problem>
struct WalkResult {
    std::vector<Problem> problems;
    int agreements = 0;
};

// The balances the statement prints, checked against the rows read between them.
WalkResult<BalanceProblem> WalkBalances(const std::vector<Event>& events, bool card);
// The balances printed beside the rows, checked against the amounts read.
WalkResult<RunningProblem> WalkRunningBalances(const std::vector<Event>& events, bool card);
// The totals printed under or over sections, checked against the rows read in them.
std::vector<TotalProblem> CheckTotals(const std::vector<PrintedRow>& printed, const std::vector<Placed>& rows,
                                      const std::vector<Balance>& balances, const std::vector<Total>& totals,
                                      bool card);

// The notes that name what each check found.
TUserText Describe(const BalanceProblem& p, const std::vector<PrintedRow>& printed, bool card, bool several);
TUserText Describe(const std::vector<RunningProblem>& problems);
TUserText Describe(const TotalProblem& p, const std::vector<PrintedRow>& printed);

} // namespace figures
