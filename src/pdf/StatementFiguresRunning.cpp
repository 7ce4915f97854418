// The check of the running balance printed beside the rows: each is the one before plus the amounts
// read since.
#include "model/ParsedTransaction.h"
#include "pdf/CompleteTable.h"
#include "pdf/StatementFiguresInternal.h"
#include "platform/MessageTexts.h"

#include <algorithm>
#include <cmath>

namespace figures {

namespace {

// A balance printed beside a row is the balance before it plus the amounts read since (a statement
// may print it once a day only). Newest-first tables run the other way; the direction that
// explains more rows is the table's. An unmarked balance may be an overdrawn one printed without
// its sign. A balance column that explains fewer rows than it contradicts is no running balance,
// and nothing is said; unless the rows turned the other way explain most balances: then the rows
// were read against their balances, and those the balances contradict are named.

struct RunningPair {
    const Placed* row = nullptr;      // the row beside the balance
    const Placed* previous = nullptr; // the row beside the balance before it
    Cents printed = 0, before = 0;
    Cents forward = 0;  // the balance before plus the amounts read down to the row
    Cents backward = 0; // the same from below: the balance printed plus the amounts up to the one before
    bool forwardRight = false, backwardRight = false;
    bool turnedRight = false; // the balance before less the amounts read down to the row
};

class RunningWalk {
public:
    explicit RunningWalk(bool card) : card_(card) {}

    std::vector<RunningProblem> Run(const std::vector<Event>& events) {
        pairs_.clear();
        for (const Event& e : events) {
            if (e.balance) {
                known_ = false; // a printed balance starts afresh: another account may begin there
                figure_ = e.balance;
            } else if (e.balanceLine) {
                SeedFromLine(*e.balanceLine);
            } else {
                SeedFromFigure(*e.row);
                AtRow(*e.row);
                figure_ = nullptr;
            }
        }
        return Problems();
    }

    // How many balances beside rows the amounts read bear out, the better way round.
    int Agreements() const {
        int forwardRight = 0, backwardRight = 0;
        for (const RunningPair& p : pairs_) {
            forwardRight += p.forwardRight;
            backwardRight += p.backwardRight;
        }
        return std::max(forwardRight, backwardRight);
    }

private:
    static bool Same(Cents read, Cents printed, bool signUnknown) {
        return read == printed || (signUnknown && std::abs(read) == std::abs(printed));
    }

    // Tables with the same captions continue one another across pages; others start afresh.
    QString HeaderOf(const TCompleteTable* table) {
        auto it = headers_.constFind(table);
        if (it != headers_.constEnd()) return *it;
        QStringList captions;
        for (const TTextElement* h : table->Header.Texts)
            captions << h->Value();
        return *headers_.insert(table, captions.join(u'|'));
    }

    // A balance printed inside the row's table, under its header ("Beginning Balance" as a line of
    // the table), is the balance before the row. Only then is the row's table the one whose
    // balance is known: otherwise a table with other captions must not take the last one's.
    void SeedFromFigure(const Placed& row) {
        if (!figure_ || figure_->row <= row.headerRow) return;
        header_ = HeaderOf(row.source->table);
        known_ = true;
        balance_ = HolderValue(figure_->money, card_);
        previous_ = nullptr;
        forward_ = backward_ = 0;
    }

    // A line of the table that prints a balance and no transaction ("B/F BALANCE", an account's
    // opening under its own title) is the balance before the rows under it: the balance does not
    // run on from the table before, which may be another account's. Rows read since the last
    // balance keep theirs to be checked.
    void SeedFromLine(const Placed& line) {
        if (!line.balance) return;
        const QString header = HeaderOf(line.source->table);
        if (known_ && header == header_ && forward_ != 0) return;
        header_ = header;
        known_ = true;
        balance_ = HolderValue(*line.balance, card_);
        previous_ = nullptr;
        forward_ = backward_ = 0;
    }

    void AtRow(const Placed& row) {
        const QString header = HeaderOf(row.source->table);
        if (header != header_) known_ = false;
        header_ = header;
        forward_ += row.amount;
        if (!row.balance) {
            backward_ += row.amount;
            return;
        }
        const Cents printed = HolderValue(*row.balance, card_);
        const bool unknownSign = row.balance->mark == Unmarked;
        Cents next = printed;
        if (known_) {
            RunningPair p{&row, previous_, printed, balance_, balance_ + forward_, printed + backward_};
            p.forwardRight = Same(p.forward, printed, unknownSign);
            p.backwardRight = Same(balance_ - backward_, printed, unknownSign);
            p.turnedRight = Same(balance_ - forward_, printed, unknownSign);
            pairs_.push_back(p);
            if (p.forwardRight)
                next = p.forward;
            else if (p.backwardRight)
                next = balance_ - backward_;
        }
        known_ = true;
        balance_ = next;
        previous_ = &row;
        forward_ = 0;
        backward_ = row.amount;
    }

    std::vector<RunningProblem> Problems() const {
        int forwardRight = 0;
        for (const RunningPair& p : pairs_)
            forwardRight += p.forwardRight;
        const int right = Agreements();
        const bool forward = forwardRight == right;
        if (right <= int(pairs_.size()) - right) return RowsReadAgainstTheBalances();
        std::vector<RunningProblem> problems;
        for (const RunningPair& p : pairs_) {
            if (forward && !p.forwardRight) problems.push_back({p.row, p.printed, p.forward});
            if (!forward && !p.backwardRight && p.previous)
                problems.push_back({p.previous, p.before, p.backward});
        }
        return problems;
    }

    std::vector<RunningProblem> RowsReadAgainstTheBalances() const {
        const auto turned =
            std::count_if(pairs_.begin(), pairs_.end(), [](const RunningPair& p) { return p.turnedRight; });
        if (turned * 2 <= qsizetype(pairs_.size())) return {};
        std::vector<RunningProblem> problems;
        for (const RunningPair& p : pairs_)
            if (!p.forwardRight) problems.push_back({p.row, p.printed, p.forward});
        return problems;
    }

    const bool card_;
    const Balance* figure_ = nullptr; // a balance printed right before the row
    QHash<const TCompleteTable*, QString> headers_;
    QString header_;
    bool known_ = false;
    Cents balance_ = 0;                // the last balance printed beside a row
    const Placed* previous_ = nullptr; // that row
    Cents forward_ = 0;                // the amounts read after it
    Cents backward_ = 0;               // its own amount and those after it, but for the current row's
    std::vector<RunningPair> pairs_;
};

} // namespace

WalkResult<RunningProblem> WalkRunningBalances(const std::vector<Event>& events, bool card) {
    RunningWalk walk(card);
    std::vector<RunningProblem> problems = walk.Run(events);
    return {std::move(problems), walk.Agreements()};
}

TUserText Describe(const std::vector<RunningProblem>& problems) {
    // The row, the balance printed beside it and the one the amounts read give.
    const auto told = [](const RunningProblem& p) -> std::vector<TUserText> {
        return {NameOf(*p.row->source->transaction), FormatCents(p.printed), FormatCents(p.expected)};
    };
    if (problems.size() == 1) return TUserText(MessageTexts::FigureRunningBalance, told(problems.front()));
    QList<TUserText> rows;
    for (const RunningProblem& p : problems)
        rows << TUserText(MessageTexts::FigureRunningRow, told(p));
    return TUserText(MessageTexts::FigureRunningRows, {QString::number(problems.size()), FirstFew(rows)});
}

} // namespace figures
