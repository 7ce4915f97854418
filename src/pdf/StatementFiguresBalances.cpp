// The check of the balances the statement prints: the rows read between two of them add up to their
// difference.
#include "pdf/StatementFiguresInternal.h"
#include "platform/MessageTexts.h"

namespace figures {

namespace {

// Every balance the statement prints is the account's balance at that place, so the rows read
// between two balances add up to their difference. Three layouts bend the rule: a summary prints
// an opening and a closing balance before the rows, which then run from that opening to that
// closing; a newest-first table prints its closing balance above its rows and its opening below;
// a statement of several accounts starts each at an opening balance that follows from nothing
// before it.

class BalanceWalk {
public:
    explicit BalanceWalk(bool card) : card_(card) {}

    std::vector<BalanceProblem> Run(const std::vector<Event>& events) {
        for (const Event& e : events) {
            if (e.row) {
                sum_ += e.row->amount;
                ++count_;
            } else if (e.balance) {
                AtBalance(*e.balance);
            }
        }
        if (count_ > 0 && target_) {
            if (sum_ == Value(*target_) - b_)
                ++agreements_;
            else
                Problem(start_, target_, Value(*target_) - b_);
        }
        return problems_;
    }

    // How many stretches of rows the balances bear out.
    int Agreements() const { return agreements_; }

private:
    Cents Value(const Balance& b) const { return HolderValue(b.money, card_); }

    void AtBalance(const Balance& f) {
        const Cents v = Value(f);
        // The same balance again without rows between (a page carried over, a summary's figure
        // in the table) changes nothing.
        const bool again = v == b_ || (target_ && v == Value(*target_));
        if (!last_)
            Start(f);
        else if (count_ > 0)
            AfterRows(f, v);
        else if (!again && last_->opening && !f.opening)
            target_ = &f; // a summary's opening and closing: the rows run from the opening
        else if (!again)
            Start(f);
        last_ = &f;
        sum_ = 0;
        count_ = 0;
    }

    void Start(const Balance& f) {
        b_ = Value(f);
        start_ = &f;
        target_ = nullptr;
    }

    void AfterRows(const Balance& f, Cents v) {
        const bool flows = b_ + sum_ == v;
        const bool newestFirst = !last_->opening && f.opening && b_ - sum_ == v;
        const bool closesSummary = target_ && b_ + sum_ == Value(*target_);
        if (flows || newestFirst || closesSummary) {
            ++agreements_;
            if (closesSummary && !flows) target_ = nullptr;
            Continue(f, v);
        } else if (!f.opening) {
            Problem(start_, &f, v - b_);
            Continue(f, v);
        } else if (target_) {
            Problem(start_, target_, Value(*target_) - b_);
            Start(f);
        } else if (!last_->opening) {
            problems_.push_back({true, last_, &f, sum_, 0, count_});
            Start(f);
        } else {
            Start(f); // a new account after one whose closing balance the statement does not print
        }
    }

    void Continue(const Balance& f, Cents v) {
        b_ = v;
        start_ = &f;
        if (target_ && v == Value(*target_)) target_ = nullptr;
    }

    void Problem(const Balance* from, const Balance* to, Cents shown) {
        problems_.push_back({false, from, to, sum_, shown, count_});
    }

    const bool card_;
    const Balance* last_ = nullptr;   // the balance met last
    const Balance* start_ = nullptr;  // where the rows being summed start from
    const Balance* target_ = nullptr; // a summary's closing balance not reached yet
    Cents b_ = 0;                     // the balance the rows being summed start from
    Cents sum_ = 0;
    int count_ = 0;
    int agreements_ = 0;
    std::vector<BalanceProblem> problems_;
};

} // namespace

WalkResult<BalanceProblem> WalkBalances(const std::vector<Event>& events, bool card) {
    BalanceWalk walk(card);
    std::vector<BalanceProblem> problems = walk.Run(events);
    return {std::move(problems), walk.Agreements()};
}

TUserText Describe(const BalanceProblem& p, const std::vector<PrintedRow>& printed, bool card, bool several) {
    const QString from = FormatCents(HolderValue(p.from->money, card));
    const QString to = FormatCents(HolderValue(p.to->money, card));
    const TUserText where =
        Pages(printed[std::size_t(p.from->row)].page, printed[std::size_t(p.to->row)].page);
    const QString read = FormatCents(p.read);
    if (p.betweenAccounts)
        return TUserText(MessageTexts::FiguresBetweenAccounts,
                         {QString::number(p.count), read, from, to, where});
    const QString shown = FormatCents(p.shown);
    if (!p.from->opening || p.to->opening)
        return TUserText(MessageTexts::FiguresBetweenBalances, {read, shown, from, to, where});
    if (several) return TUserText(MessageTexts::FiguresOpeningClosingWhere, {read, shown, from, to, where});
    return TUserText(MessageTexts::FiguresOpeningClosing, {read, shown});
}

} // namespace figures
