/*
 * Checks the transactions read against the figures the statement prints and turns each
 * disagreement into a note. Check places the read rows and the balance-only lines on the printed
 * rows that rows_ and rowOf_ hold, and merges them with the printed balances into one sequence
 * ordered by row. It then runs the balance walk and the running-balance walk under one or both
 * sign readings, and checks the totals under the reading the figures bear out. Balance, total,
 * running-balance and lost-table notes follow in that order. OutsidePeriodNotes names the
 * transactions dated outside the printed period.
 */
#include "pdf/StatementFigures.h"

#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/StatementFiguresInternal.h"
#include "platform/DateTime.h"
#include "platform/MessageTexts.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace figures;

// The transactions read --------------------------------------------------------------------------

namespace {

// The cell's own marker wins; only an unmarked amount takes one from the word right after it on
// the line ("$3,093.91 CR"). A balance element missing from the line's texts gives -1 and keeps
// Unmarked.
std::optional<Money> BalanceCell(const TReadRow& r) {
    if (!r.balance) return std::nullopt;
    std::optional<Money> m = ReadMoney(r.balance->Value());
    const qsizetype at = r.line->Texts.indexOf(r.balance);
    if (m && m->mark == Unmarked && at >= 0 && at + 1 < r.line->Texts.size())
        m->mark = MarkWord(r.line->Texts[at + 1]->Value());
    return m;
}

// The transactions read in the order of the printed rows they start on (a counting sort: the rows
// are numbered already). A line none of whose words stood on a page keeps its predecessor's place.
std::vector<Placed> PlaceRows(const std::vector<TReadRow>& rows, const QHash<const TTextElement*, int>& rowOf,
                              const std::vector<PrintedRow>& printed) {
    std::vector<Placed> placed;
    placed.reserve(rows.size());
    QHash<const TCompleteTable*, int> headerRows;
    // Memoised per table: the lowest printed row any header word stood on (the largest row index),
    // or -1 when no header word reached a page.
    auto headerRow = [&](const TCompleteTable* table) {
        auto it = headerRows.constFind(table);
        if (it != headerRows.constEnd()) return *it;
        int row = -1;
        for (const TTextElement* h : table->Header.Texts)
            row = std::max(row, rowOf.value(h, -1));
        return *headerRows.insert(table, row);
    };
    int previous = 0;
    for (const TReadRow& r : rows) {
        int first = -1, last = -1;
        for (const TTextElement* e : r.line->Texts) {
            const auto it = rowOf.constFind(e);
            if (it == rowOf.constEnd()) continue;
            first = first < 0 ? *it : std::min(first, *it);
            last = std::max(last, *it);
        }
        // Such a line takes the last row of the line before it, so the sort leaves it right after
        // that line. The first line falls back to row 0, which exists because Check returns early
        // on an empty rows_.
        if (first < 0) first = last = previous;
        previous = last;
        placed.push_back({&r, first, last, printed[std::size_t(first)].page, headerRow(r.table),
                          r.transaction ? ToCents(r.transaction->Amount()) : 0, BalanceCell(r)});
    }
    // Counting sort on `first`: start[k+1] counts the lines on row k, and the prefix sums turn
    // start[k] into the first slot for row k. Example: firsts 2,0,2 give counts [0,1,0,2] and sums
    // [0,1,1,3], so the output is row 0, then both row-2 lines in their input order.
    std::vector<int> start(printed.size() + 1, 0);
    for (const Placed& p : placed)
        ++start[std::size_t(p.first) + 1];
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<Placed> ordered(placed.size());
    for (const Placed& p : placed)
        ordered[std::size_t(start[std::size_t(p.first)]++)] = p;
    return ordered;
}

// A three-way merge by row. Each input must already be in row order: FindBalances and PlaceRows
// both give that. On a tie a balance goes first, then a balance-only line, then a transaction.
// kNone makes an exhausted list lose every comparison.
std::vector<Event> Walk(const std::vector<Balance>& balances, const std::vector<Placed>& rows,
                        const std::vector<Placed>& balanceLines) {
    std::vector<Event> events;
    events.reserve(balances.size() + rows.size() + balanceLines.size());
    std::size_t b = 0, r = 0, l = 0;
    constexpr int kNone = std::numeric_limits<int>::max();
    while (b < balances.size() || r < rows.size() || l < balanceLines.size()) {
        const int atB = b < balances.size() ? balances[b].row : kNone;
        const int atL = l < balanceLines.size() ? balanceLines[l].first : kNone;
        const int atR = r < rows.size() ? rows[r].first : kNone;
        if (atB <= atL && atB <= atR)
            events.push_back({&balances[b++], nullptr, nullptr});
        else if (atL <= atR)
            events.push_back({nullptr, nullptr, &balanceLines[l++]});
        else
            events.push_back({nullptr, &rows[r++], nullptr});
    }
    return events;
}

// What the statement's figures say of one reading of its balances' signs.
struct Findings {
    bool card = false;
    std::vector<BalanceProblem> balances;
    std::vector<RunningProblem> running;
    int agreements = 0; // stretches and rows that the balances bear out
    std::size_t Count() const { return balances.size() + running.size(); }
};

// One sign reading for both walks; their agreements are added together so that readings can be
// compared.
Findings Find(const std::vector<Event>& events, bool card) {
    WalkResult<BalanceProblem> balances = WalkBalances(events, card);
    WalkResult<RunningProblem> running = WalkRunningBalances(events, card);
    return {card, std::move(balances.problems), std::move(running.problems),
            balances.agreements + running.agreements};
}

// A card's balances read the other way round. When the run did not decide the type, or the
// statement's own words do not bear it out, both readings stay open and the one the figures bear
// out more often is taken.
Findings FindEitherWay(const std::vector<Event>& events, bool card, bool open) {
    Findings findings = Find(events, card);
    // The opposite reading is tried only when the type is open and the given reading found
    // something to report.
    if (!open || findings.Count() == 0) return findings;
    Findings other = Find(events, !card);
    // More agreements decides; on equal agreements, fewer problems; on a full tie the given
    // reading stays.
    if (other.agreements != findings.agreements)
        return other.agreements > findings.agreements ? other : findings;
    return other.Count() < findings.Count() ? other : findings;
}

// Several accounts, or pages that each bring a balance forward: the notes say which balances.
bool SeveralOpenings(const std::vector<Balance>& balances) {
    // Distinct amounts: the same opening printed again on each page counts once, so it does not
    // make the notes name where they are.
    QSet<Cents> openings;
    for (const Balance& b : balances)
        if (b.opening) openings.insert(b.money.size);
    return openings.size() > 1;
}

QList<TUserText> BalanceNotes(const Findings& f, const std::vector<Balance>& balances,
                              const std::vector<PrintedRow>& printed) {
    const bool several = SeveralOpenings(balances);
    QList<TUserText> notes;
    for (const BalanceProblem& p : f.balances)
        notes << Describe(p, printed, f.card, several);
    return Capped(notes, MessageTexts::FiguresMoreBalances);
}

QList<TUserText> TotalNotes(const std::vector<TotalProblem>& problems,
                            const std::vector<PrintedRow>& printed) {
    QList<TUserText> notes;
    for (const TotalProblem& p : problems)
        notes << Describe(p, printed);
    return Capped(notes, MessageTexts::FiguresMoreTotals);
}

} // namespace

// The table by its title, or by its captions when it printed none, and the page of its first row.
TUserText TStatementFigures::NameLostTable(const TLostTable& lost) const {
    // simplified() collapses runs of blanks, so a title of blanks only falls back to the header
    // captions.
    QString title = lost.table->HeaderText.simplified();
    if (title.isEmpty()) {
        QStringList captions;
        for (const TTextElement* h : lost.table->Header.Texts)
            captions << h->Value().simplified();
        title = captions.join(u' ');
    }
    // Page 0 when no word of the table's first line stood on a page.
    int page = 0;
    for (const TTextElement* e : lost.firstLine->Texts) {
        const auto it = rowOf_.constFind(e);
        if (it != rowOf_.constEnd()) {
            page = rows_[std::size_t(*it)].page;
            break;
        }
    }
    return TUserText(MessageTexts::FigureTableLost,
                     {title, QString::number(page), QString::number(lost.rows)});
}

QList<TUserText> TStatementFigures::Check(const std::vector<TReadRow>& rows, bool card, bool unknownType,
                                          const std::vector<TReadRow>& balanceLines,
                                          const std::vector<TLostTable>& lostTables) const {
    // Also guards the printed[first] lookup in PlaceRows, which needs at least one printed row.
    if (rows_.empty() || rows.empty()) return {};
    const std::vector<Balance> balances = FindBalances(rows_);
    const std::vector<Total> totals = FindTotals(rows_);
    const std::vector<Placed> placed = PlaceRows(rows, rowOf_, rows_);
    const std::vector<Placed> placedLines = PlaceRows(balanceLines, rowOf_, rows_);
    const std::vector<Event> events = Walk(balances, placed, placedLines);
    // Both readings stay open when the run left the type undecided, or when its card flag
    // disagrees with whether the pages ask for card dues.
    const Findings findings = FindEitherWay(events, card, unknownType || card != PrintsCardDues(rows_));
    QList<TUserText> notes = BalanceNotes(findings, balances, rows_);
    // Totals printed with a sign read it as the balances bear out the statement's kind.
    notes << TotalNotes(CheckTotals(rows_, placed, balances, totals, findings.card), rows_);
    // The running-balance problems make a single note, however many rows they cover.
    if (!findings.running.empty()) notes << Describe(findings.running);
    for (const TLostTable& lost : lostTables)
        notes << NameLostTable(lost);
    return notes;
}

QList<TUserText> OutsidePeriodNotes(const std::vector<TReadRow>& rows, TDateTime from, TDateTime to,
                                    bool card) {
    QList<TUserText> outside;
    for (const TReadRow& r : rows) {
        // TDateTime counts days, so floor drops the time of day before comparing whole days. This
        // dereferences r.transaction, so balance-only lines must not be passed in.
        const TDateTime day = std::floor(r.transaction->Date());
        if ((!card && day < std::floor(from)) || day > std::floor(to)) outside << NameOf(*r.transaction);
    }
    if (outside.isEmpty()) return {};
    // Lowercase mm in this pattern is the month, by the format FormatDateTime also uses in NameOf.
    const QString pattern = QStringLiteral("yyyy-mm-dd");
    return {TUserText(MessageTexts::FiguresOutsidePeriod,
                      {QString::number(outside.size()), FormatDateTime(pattern, from),
                       FormatDateTime(pattern, to), FirstFew(outside)})};
}
