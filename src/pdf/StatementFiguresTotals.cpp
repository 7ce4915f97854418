// The check of the totals printed under or over the sections: each is the sum of the rows read in
// its section.
#include "model/MatchHelper.h"
#include "pdf/CompleteTable.h"
#include "pdf/StatementFiguresInternal.h"
#include "pdf/StatementKeywords.h"
#include "platform/MessageTexts.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace figures {

namespace {

// A total belongs to the rows it stands under (or, printed at a section's top, over): at most this
// many printed rows (memo lines, a closing balance, a title and a header) lie between them.
constexpr int kAttachRows = 4;

// A total is the sum of the rows of its section: money in, money out, or both netted. Which rows
// form the section is left open: any run of rows read that ends right above the total (or starts
// right under it, for a total printed at the section's top) and adds up to it will do. Prefix
// sums and a lookup of the one prefix that would make the total keep that to one step per total.

struct PrefixSums {
    std::vector<Cents> in, out, net;
    std::vector<int> positive, negative;
    // Where each prefix value occurs first and last.
    QHash<Cents, int> firstIn, firstOut, firstNet, lastIn, lastOut, lastNet;

    explicit PrefixSums(const std::vector<Placed>& rows) {
        const std::size_t n = rows.size();
        in.assign(n + 1, 0);
        out.assign(n + 1, 0);
        net.assign(n + 1, 0);
        positive.assign(n + 1, 0);
        negative.assign(n + 1, 0);
        for (std::size_t k = 0; k < n; ++k) {
            const Cents a = rows[k].amount;
            in[k + 1] = in[k] + std::max<Cents>(a, 0);
            out[k + 1] = out[k] + std::max<Cents>(-a, 0);
            net[k + 1] = net[k] + a;
            positive[k + 1] = positive[k] + (a > 0);
            negative[k + 1] = negative[k] + (a < 0);
        }
        for (int k = int(n); k >= 0; --k) {
            firstIn.insert(in[std::size_t(k)], k);
            firstOut.insert(out[std::size_t(k)], k);
            firstNet.insert(net[std::size_t(k)], k);
        }
        for (int k = 0; k <= int(n); ++k) {
            lastIn.insert(in[std::size_t(k)], k);
            lastOut.insert(out[std::size_t(k)], k);
            lastNet.insert(net[std::size_t(k)], k);
        }
    }

    // Some rows [j, e) add up to t.
    bool EndsAt(int e, Cents t) const {
        const std::size_t i = std::size_t(e);
        return Before(firstIn, in[i] - t, e) || Before(firstOut, out[i] - t, e) ||
               Before(firstNet, net[i] - t, e) || Before(firstNet, net[i] + t, e);
    }
    // Some rows [s, j) add up to t.
    bool StartsAt(int s, Cents t) const {
        const std::size_t i = std::size_t(s);
        return After(lastIn, in[i] + t, s) || After(lastOut, out[i] + t, s) ||
               After(lastNet, net[i] + t, s) || After(lastNet, net[i] - t, s);
    }
    // Some rows [j, e) add up to the signed total v: netted, or as money in (out) only when v is
    // money in (out).
    bool EndsAtSigned(int e, Cents v) const {
        const std::size_t i = std::size_t(e);
        return Before(firstNet, net[i] - v, e) || (v > 0 && Before(firstIn, in[i] - v, e)) ||
               (v < 0 && Before(firstOut, out[i] + v, e));
    }
    // Some rows [s, j) add up to the signed total v.
    bool StartsAtSigned(int s, Cents v) const {
        const std::size_t i = std::size_t(s);
        return After(lastNet, net[i] + v, s) || (v > 0 && After(lastIn, in[i] + v, s)) ||
               (v < 0 && After(lastOut, out[i] - v, s));
    }
    // What rows [from, to) add up to with their signs: their net, or with both signs among them
    // their money in for money in (v above 0), their money out for money out.
    Cents NearestSigned(int from, int to, Cents v) const {
        const std::size_t f = std::size_t(from), e = std::size_t(to);
        if (!BothSigns(f, e)) return net[e] - net[f];
        return v > 0 ? in[e] - in[f] : out[f] - out[e];
    }
    // What rows [from, to) add up to, read as the kind of sum nearest to t; with both signs among
    // them, under a column of money in (out) their money in (out).
    Cents Nearest(int from, int to, Cents t, Mark column = Unmarked) const {
        const std::size_t f = std::size_t(from), e = std::size_t(to);
        if (BothSigns(f, e) && column == MarkCredit) return in[e] - in[f];
        if (BothSigns(f, e) && column == MarkDebit) return out[e] - out[f];
        return Closest(std::abs(net[e] - net[f]), in[e] - in[f], out[e] - out[f], BothSigns(f, e), t);
    }

private:
    bool BothSigns(std::size_t f, std::size_t e) const {
        return positive[e] != positive[f] && negative[e] != negative[f];
    }
    // The net, or when the rows hold both signs whichever of the three sums is nearest to t.
    static Cents Closest(Cents sumNet, Cents sumIn, Cents sumOut, bool bothSigns, Cents t) {
        Cents best = sumNet;
        if (!bothSigns) return best;
        for (const Cents c : {sumIn, sumOut})
            if (std::abs(c - t) < std::abs(best - t)) best = c;
        return best;
    }
    static bool Before(const QHash<Cents, int>& first, Cents value, int e) {
        const auto it = first.constFind(value);
        return it != first.constEnd() && *it < e;
    }
    static bool After(const QHash<Cents, int>& last, Cents value, int s) {
        const auto it = last.constFind(value);
        return it != last.constEnd() && *it > s;
    }
};

class TotalCheck {
public:
    // `card`: a sign printed with a total reads as on a card's statement, whose balance is what
    // the holder owes.
    TotalCheck(const std::vector<PrintedRow>& printed, const std::vector<Placed>& rows,
               const std::vector<Balance>& balances, const std::vector<Total>& totals, bool card)
        : printed_(printed), rows_(rows), sums_(rows), card_(card), figure_(printed.size(), false) {
        for (const Balance& b : balances)
            figure_[std::size_t(b.row)] = true;
        for (const Total& t : totals)
            figure_[std::size_t(t.row)] = true;
        // A row read as a transaction is one ("TOTAL WINE & MORE"), whatever its words say.
        for (const Placed& p : rows)
            figure_[std::size_t(p.first)] = false;
        MarkBlocks();
    }

    std::vector<TotalProblem> Run(const std::vector<Total>& totals) {
        std::vector<TotalProblem> problems;
        const std::vector<int> windowEnds = WindowEndsBelow(totals);
        int windowStart = 0, lastBlockEnd = -1, lastAfter = 0;
        for (std::size_t q = 0; q < totals.size(); ++q) {
            const Total& t = totals[q];
            if (!figure_[std::size_t(t.row)]) continue;
            const int blockStart = blockStart_[std::size_t(t.row)], blockEnd = blockEnd_[std::size_t(t.row)];
            if (blockStart > lastBlockEnd)
                windowStart = lastAfter; // a new block: its rows start after the last
            const int before = RowsBefore(blockStart), after = RowsBefore(blockEnd + 1);
            const bool above = AttachedAbove(before, blockStart),
                       below = AttachedBelow(after, blockStart, blockEnd);
            if (above || below) {
                const Placed& near = above ? rows_[std::size_t(before - 1)] : rows_[std::size_t(after)];
                const std::vector<Cents> parts = PartsPrintedApart(t);
                for (const Total::Amount& a : t.amounts) {
                    const std::optional<Mark> column = ColumnOf(a, *near.source->table);
                    if (!column) continue;
                    const int from = above ? windowStart : after, to = above ? before : windowEnds[q];
                    if (from >= to && !MoneyBetween(lastBlockEnd, blockStart)) continue;
                    const Mark mark = a.mark != Unmarked ? a.mark : CaptionDirection(t.caption);
                    if (mark != Unmarked) {
                        CheckSigned(t, a.size, mark, {above, below, from, to}, parts, problems);
                        continue;
                    }
                    if ((above && sums_.EndsAt(before, a.size)) || (below && sums_.StartsAt(after, a.size)) ||
                        std::any_of(parts.begin(), parts.end(), [&](Cents part) {
                            return (above && sums_.EndsAt(before, a.size + part)) ||
                                   (below && sums_.StartsAt(after, a.size + part));
                        }))
                        continue;
                    problems.push_back({&t, sums_.Nearest(from, to, a.size, *column), a.size});
                }
            }
            lastBlockEnd = blockEnd;
            lastAfter = after;
        }
        return problems;
    }

private:
    // A total of deposits or credits is money in, one of withdrawals, debits, charges or checks
    // money out, whichever sign it is printed with; others may be either.
    static Mark CaptionDirection(const QString& caption) {
        const TStatementKeywords& kw = Keywords();
        const QString v = TMatchHelper::NormalizeValue(caption);
        const bool in = kw.DepositSectionMatches.Test(v, false, false);
        const bool out =
            kw.WithdrawalSectionMatches.Test(v, false, false) || kw.CheckSectionMatches.Test(v, false, false);
        if (in == out) return Unmarked;
        return in ? MarkCredit : MarkDebit;
    }

    // A total printed with its sign ("-$1,970.00", "$620.00 DR"), or whose caption says its
    // direction, is money in or out: rows read the other way add up to its size, not to it. The
    // rows from `from` to `to` are those the total sums, ending above it (`above`) or starting
    // under it.
    struct Window {
        bool above, below;
        int from, to;
    };
    void CheckSigned(const Total& t, Cents size, Mark mark, const Window& w, const std::vector<Cents>& parts,
                     std::vector<TotalProblem>& problems) const {
        const Cents value = HolderValue({size, mark}, card_);
        const auto sums = [&](Cents v) {
            return (w.above && sums_.EndsAtSigned(w.to, v)) || (w.below && sums_.StartsAtSigned(w.from, v));
        };
        if (sums(value) || std::any_of(parts.begin(), parts.end(), [&](Cents part) {
                return sums(value < 0 ? value - part : value + part);
            }))
            return;
        const int from = w.from, to = w.to;
        // The note speaks as the statement prints the total: a minus where it prints one, money
        // out as a size of its own when it prints none.
        const Cents printed = mark == MarkMinus ? -size : size;
        const Cents read = sums_.NearestSigned(from, to, value);
        problems.push_back({&t, (value > 0) == (printed > 0) ? read : -read, printed});
    }

    // Figures printed apart from a total, on the total rows beside it ("Total deposits" over "Total
    // interest paid 06/04/2024 to 05/04/2025", of rows the deposits column also holds): the rows
    // may add up to the total and one of them.
    std::vector<Cents> PartsPrintedApart(const Total& t) const {
        const TStatementKeywords& kw = Keywords();
        std::vector<Cents> parts;
        const int first = std::max(0, t.row - kAttachRows);
        const int last = std::min(int(printed_.size()) - 1, t.row + kAttachRows);
        for (int i = first; i <= last; ++i) {
            const PrintedRow& r = printed_[std::size_t(i)];
            if (i == t.row || r.page != printed_[std::size_t(t.row)].page) continue;
            const bool totalRow = std::any_of(r.cells.begin(), r.cells.end(), [&](const Cell& c) {
                return !c.money() && kw.TotalWordMatches.StartsWith(c.text);
            });
            if (!totalRow) continue;
            for (const Cell& c : r.cells)
                if (c.money() && c.cents != 0) parts.push_back(c.cents);
        }
        return parts;
    }

    // Rows of totals and balances printed one under the other (a closing balance and the totals of
    // both columns, say) form one block: every total of it sums the same rows.
    void MarkBlocks() {
        const std::size_t n = printed_.size();
        blockStart_.assign(n, 0);
        blockEnd_.assign(n, 0);
        auto joined = [&](std::size_t upper) {
            return figure_[upper] && figure_[upper + 1] && printed_[upper].page == printed_[upper + 1].page;
        };
        for (std::size_t r = 0; r < n; ++r)
            blockStart_[r] = r > 0 && joined(r - 1) ? blockStart_[r - 1] : int(r);
        for (std::size_t r = n; r-- > 0;)
            blockEnd_[r] = r + 1 < n && joined(r) ? blockEnd_[r + 1] : int(r);
    }

    // Where the rows under each total end, for one printed at its section's top: at the next block.
    std::vector<int> WindowEndsBelow(const std::vector<Total>& totals) const {
        std::vector<int> ends(totals.size(), int(rows_.size()));
        for (std::size_t q = totals.size(); q-- > 0;) {
            if (q + 1 == totals.size()) continue;
            const int next = totals[q + 1].row;
            const bool sameBlock = blockStart_[std::size_t(next)] <= blockEnd_[std::size_t(totals[q].row)];
            ends[q] = sameBlock ? ends[q + 1] : RowsBefore(blockStart_[std::size_t(next)]);
        }
        return ends;
    }

    // A summary's totals printed under a section's own total, nothing read and no amount printed
    // between them, sum no rows of their own: they stand apart.
    bool MoneyBetween(int upper, int lower) const {
        for (int r = upper + 1; r < lower; ++r)
            for (const Cell& c : printed_[std::size_t(r)].cells)
                if (c.money()) return true;
        return false;
    }

    // How many rows read start above printed row `row`.
    int RowsBefore(int row) const {
        return int(std::lower_bound(rows_.begin(), rows_.end(), row,
                                    [](const Placed& p, int r) { return p.first < r; }) -
                   rows_.begin());
    }

    bool AttachedAbove(int before, int blockStart) const {
        if (before == 0) return false;
        const Placed& last = rows_[std::size_t(before - 1)];
        return last.page == printed_[std::size_t(blockStart)].page &&
               blockStart - last.last <= kAttachRows + 1;
    }

    // A total over its rows stands inside their table, under its header: a summary's totals above
    // the table are not its.
    bool AttachedBelow(int after, int blockStart, int blockEnd) const {
        if (after == int(rows_.size())) return false;
        const Placed& next = rows_[std::size_t(after)];
        return next.page == printed_[std::size_t(blockEnd)].page &&
               next.first - blockEnd <= kAttachRows + 1 && next.headerRow >= 0 && next.headerRow < blockStart;
    }

    // A total sums the column it stands under: money in (MarkCredit), money out (MarkDebit) or the
    // amount (Unmarked). Under the balance column a total row repeats the last balance, and beside
    // the table it may give a year's figure; neither sums the rows (none).
    static std::optional<Mark> ColumnOf(const Total::Amount& a, const TCompleteTable& table) {
        const TStatementKeywords& kw = Keywords();
        for (const TTextElement* h : table.Header.Texts) {
            if (a.left > h->Right() || a.right < h->Left || kw.BalanceMatches.Contains(h->Value())) continue;
            if (!kw.DebitCreditMatches.Contains(h->Value()) && !kw.AmountMatches.Contains(h->Value()))
                continue;
            const std::uint8_t kind = TCompleteTable::HeaderTextMap(h->Value());
            if (kind == kColumnDebit) return MarkDebit;
            if (kind == kColumnCredit) return MarkCredit;
            return Unmarked;
        }
        return std::nullopt;
    }

    const std::vector<PrintedRow>& printed_;
    const std::vector<Placed>& rows_;
    const PrefixSums sums_;
    const bool card_;
    std::vector<bool> figure_;               // per printed row: a balance or a total, not a row read
    std::vector<int> blockStart_, blockEnd_; // per printed row
};

} // namespace

std::vector<TotalProblem> CheckTotals(const std::vector<PrintedRow>& printed, const std::vector<Placed>& rows,
                                      const std::vector<Balance>& balances, const std::vector<Total>& totals,
                                      bool card) {
    return TotalCheck(printed, rows, balances, totals, card).Run(totals);
}

TUserText Describe(const TotalProblem& p, const std::vector<PrintedRow>& printed) {
    return TUserText(MessageTexts::FigureTotal,
                     {p.total->caption, QString::number(printed[std::size_t(p.total->row)].page),
                      FormatCents(p.read), FormatCents(p.shown)});
}

} // namespace figures
