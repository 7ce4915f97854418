// The statement's own figures check what the recogniser read. A statement prints balances (opening,
// closing, brought and carried forward), totals under its sections ("Total deposits", "3 item(s)
// totaling $1,234.00") and a running balance beside its rows; the transactions read must add up
// to them. Where they do not, the user is told in a note naming the figures, the section or the
// rows. The check reads and changes nothing of the recogniser's work: a note is all it adds.
//
// The printed rows are taken from the pages before the run joins and splits their words, so the
// figures are read as printed, not as the recogniser understood them. A figure that cannot be
// found, or a total that stands apart from every row read, is no evidence and stays silent: a
// note on a statement read right would teach the user to ignore the notes.
//
// Cost: one pass over the elements of every page, one over the transactions read, and a hash
// lookup per total.
#pragma once

#include "pdf/TextElement.h"
#include "platform/UserText.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TParsedTransaction;
class TCompleteTable;
using TDateTime = double;

// One transaction the run made, with the table line it was read from and that line's balance
// cell (none when the table has no balance column or the line prints no balance there). A line
// of a table that prints a balance and no transaction ("B/F BALANCE") is kept the same way,
// without a transaction.
struct TReadRow {
    const TParsedTransaction* transaction = nullptr;
    const TCompleteTable* table = nullptr;
    const TLine* line = nullptr;
    const TTextElement* balance = nullptr;
};

// A table that printed rows of transactions of which no row was kept: the first of them, and how
// many.
struct TLostTable {
    const TCompleteTable* table = nullptr;
    const TLine* firstLine = nullptr;
    int rows = 0;
};

class TStatementFigures {
public:
    // The printed rows of `pages` as they stand now.
    explicit TStatementFigures(const TPageList& pages);

    // What the user must hear, one note each, without the file's name. `card`: the statement is a
    // card's (its balance is what the holder owes); `unknownType`: the run did not decide.
    // `balanceLines`: the tables' lines that print only a balance, each the balance before the
    // rows under it. `lostTables`: tables of which no row was kept, each named with its page.
    QList<TUserText> Check(const std::vector<TReadRow>& rows, bool card, bool unknownType,
                           const std::vector<TReadRow>& balanceLines = {},
                           const std::vector<TLostTable>& lostTables = {}) const;

    // How many times the statement prints `amount` (sign aside, to the cent) on its pages.
    int TimesPrinted(double amount) const;

    // A printed cell: one word of a row, read once as it stands on the page.
    struct Cell {
        QString text;
        int left = 0;
        int right = 0;
        qint64 cents = -1; // an amount with two decimals, without its sign; -1 for other words
        int mark = 0;      // how the amount marks its direction (a sign, CR or DR)
        bool date = false; // the extraction read the word as a date
        bool money() const { return cents >= 0; }
    };
    // A printed row of a page, its cells from left to right.
    struct PrintedRow {
        int page = 0;
        int top = 0, bottom = 0;
        QList<Cell> cells;
    };

    // The printed rows a line of the run covers, from its first to its last; none when the run
    // made all of its words.
    std::vector<const PrintedRow*> RowsOf(const TLine& line) const;

private:
    void AddPage(const TPage& page);
    TUserText NameLostTable(const TLostTable& lost) const;
    static Cell CellOf(const TTextElement& e, const QString& part);

    std::vector<PrintedRow> rows_;          // every page's rows in reading order
    QHash<const TTextElement*, int> rowOf_; // the row each element stood on
    QHash<qint64, int> timesPrinted_;       // the cells of each amount in cents
};

// The rows kept whose dates lie outside the period the statement prints (`from` to `to`), named in
// one note; none when every row lies inside. On a card's statement (`card`) a purchase made before
// the period and posted in it is no surprise: only rows after its end are named.
QList<TUserText> OutsidePeriodNotes(const std::vector<TReadRow>& rows, TDateTime from, TDateTime to,
                                    bool card);
