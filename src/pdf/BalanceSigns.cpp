#include "pdf/BalanceSigns.h"

#include "model/ParsedTransaction.h"
#include "pdf/Cents.h"
#include "pdf/PDFTrace.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The rows read between two printed balances of one run.
struct Stretch {
    Cents start = 0, end = 0;
    int startLine = -1;            // the step whose line printed the starting balance
    std::vector<std::size_t> rows; // steps with a kept row
};

// Which rows a choice turns over, by step of the run.
using Flips = std::vector<bool>;

class RunBridge {
public:
    RunBridge(const std::vector<TBalanceStep>& steps, std::size_t begin, std::size_t end)
        : steps_(steps), begin_(begin), end_(end) {
        CollectStretches();
    }

    // The steps to turn over; empty when the balances decide nothing.
    Flips Decide() const {
        const Flips none(end_ - begin_, false);
        if (stretches_.empty() || BridgedCount(none) == int(stretches_.size())) return {};
        if (NewestFirst()) return {};
        int found = 0;
        Flips chosen;
        for (const Flips& f : WholeChoices()) {
            if (BridgedCount(f) != int(stretches_.size())) continue;
            ++found;
            chosen = f;
        }
        if (found == 1) return chosen;
        if (found > 1) return {}; // several whole choices fit: the figures leave it open
        return SingleRows();
    }

private:
    Cents Amount(std::size_t step, const Flips& flips) const {
        const Cents a = ToCents(steps_[step].transaction->Amount());
        return flips[step - begin_] ? -a : a;
    }
    Cents Sum(const Stretch& s, const Flips& flips) const {
        Cents sum = 0;
        for (const std::size_t r : s.rows)
            sum += Amount(r, flips);
        return sum;
    }
    bool Bridges(const Stretch& s, const Flips& flips) const { return s.start + Sum(s, flips) == s.end; }
    int BridgedCount(const Flips& flips) const {
        return int(std::count_if(stretches_.begin(), stretches_.end(),
                                 [&](const Stretch& s) { return Bridges(s, flips); }));
    }

    // Stretches with rows between two balances; one holding a line whose amount no row kept says
    // nothing. A balance printed without its sign may be an overdrawn one: where the rows read
    // reach it only with its sign dropped, it and the balances that follow on below zero say
    // nothing of the rows' signs.
    void CollectStretches() {
        std::optional<std::size_t> from;
        bool fromBelowZero = false; // the balance at `from` may be an overdrawn one without its sign
        Stretch current;
        bool unread = false;
        const Flips none(end_ - begin_, false);
        for (std::size_t k = begin_; k < end_; ++k) {
            const TBalanceStep& step = steps_[k];
            if (step.transaction) current.rows.push_back(k);
            unread = unread || step.unread;
            if (!step.balance) continue;
            bool belowZero = false;
            if (from && !current.rows.empty() && !unread) {
                current.start = *steps_[*from].balance;
                current.end = *step.balance;
                current.startLine = steps_[*from].transaction ? int(*from) : -1;
                const Cents sum = Sum(current, none);
                const bool unsigned_ = !step.balanceSignPrinted;
                if (fromBelowZero) {
                    belowZero = unsigned_ && -current.start + sum == -current.end;
                } else if (current.start + sum != current.end && unsigned_ &&
                           std::abs(current.start + sum) == std::abs(current.end)) {
                    belowZero = true;
                } else if (steps_[*from].balanceSignPrinted || -current.start + sum != current.end) {
                    stretches_.push_back(current);
                }
            } else if (from && current.rows.empty()) {
                belowZero = fromBelowZero && *step.balance == *steps_[*from].balance;
            }
            from = k;
            fromBelowZero = belowZero;
            current = Stretch();
            unread = false;
        }
    }

    // A table printed newest first runs its balance upwards: the row beside a balance leads to it
    // from the balance below. Rows standing alone tell the direction by their size.
    bool NewestFirst() const {
        int forward = 0, backward = 0;
        for (const Stretch& s : stretches_) {
            const Cents step = std::abs(s.end - s.start);
            if (s.rows.size() == 1 && std::abs(ToCents(steps_[s.rows[0]].transaction->Amount())) == step)
                ++forward;
            if (s.startLine >= 0 &&
                std::abs(ToCents(steps_[std::size_t(s.startLine)].transaction->Amount())) == step)
                ++backward;
        }
        return backward > 0 && backward >= forward;
    }

    // Every money column, every section and the whole run turned over, each once.
    std::vector<Flips> WholeChoices() const {
        std::vector<Flips> choices;
        auto add = [&](auto&& turns) {
            Flips f(end_ - begin_, false);
            bool any = false;
            for (std::size_t k = begin_; k < end_; ++k)
                if (steps_[k].transaction && turns(steps_[k])) any = f[k - begin_] = true;
            if (any && std::find(choices.begin(), choices.end(), f) == choices.end()) choices.push_back(f);
        };
        for (const TMoneyColumn c : {TMoneyColumn::Amount, TMoneyColumn::Debit, TMoneyColumn::Credit,
                                     TMoneyColumn::Both, TMoneyColumn::TypeCode})
            add([c](const TBalanceStep& s) { return s.column == c; });
        std::vector<int> sections;
        for (std::size_t k = begin_; k < end_; ++k)
            if (std::find(sections.begin(), sections.end(), steps_[k].section) == sections.end())
                sections.push_back(steps_[k].section);
        for (const int section : sections)
            add([section](const TBalanceStep& s) { return s.section == section; });
        add([](const TBalanceStep&) { return true; });
        return choices;
    }

    // A row standing alone between two balances that its sign read does not bridge and the other
    // sign does. The balances must run through the table: most stretches bridged afterwards.
    Flips SingleRows() const {
        Flips flips(end_ - begin_, false);
        for (const Stretch& s : stretches_) {
            if (s.rows.size() != 1 || Bridges(s, flips)) continue;
            flips[s.rows[0] - begin_] = true;
            if (!Bridges(s, flips)) flips[s.rows[0] - begin_] = false;
        }
        const int bridged = BridgedCount(flips);
        if (bridged <= int(stretches_.size()) - bridged) return {};
        return flips;
    }

    const std::vector<TBalanceStep>& steps_;
    const std::size_t begin_, end_;
    std::vector<Stretch> stretches_;
};

void Apply(const std::vector<TBalanceStep>& steps, std::size_t begin, const Flips& flips) {
    for (std::size_t k = 0; k < flips.size(); ++k) {
        if (!flips[k]) continue;
        TParsedTransaction& T = *steps[begin + k].transaction;
        T.SetAmount(-T.Amount());
        PDFTrace([&] {
            return QStringLiteral("balance turns sign: ") + T.RawMemo() + QStringLiteral("::") +
                   QString::number(T.Amount(), 'f', 2);
        });
    }
}

} // namespace

void BridgeSignsByBalance(const std::vector<TBalanceStep>& steps) {
    for (std::size_t begin = 0; begin < steps.size();) {
        std::size_t end = begin + 1;
        while (end < steps.size() && !steps[end].startsRun)
            ++end;
        const Flips flips = RunBridge(steps, begin, end).Decide();
        Apply(steps, begin, flips);
        begin = end;
    }
}
