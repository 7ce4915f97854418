// The printed-row model: the words of every page in rows as printed, and the balances and totals
// found among them.
#include "model/MatchHelper.h"
#include "model/currencies.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementFiguresInternal.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace figures {

namespace {

// A total is looked for among the first words of its row's caption ("Total", "JORDAN MILLER #4421:
// Total Transactions") and the last ones before its amount ("... 9 item(s) totaling"); in between
// it is part of a sentence.
constexpr int kTotalWordReach = 7;
constexpr int kTotalWordReachBack = 3;

// A word that can stand before a caption on its row: a date, a day, a month, a serial number.
bool LeadsCaption(const QString& word) {
    return HasDigit(word) || Keywords().MonthNameMatches.Is(word);
}

// The amount of cell `at`; its marker may stand beside it as a word of its own.
Money MoneyAt(const PrintedRow& r, int at) {
    Money m{r.cells[at].cents, Mark(r.cells[at].mark)};
    if (m.mark == Unmarked && at + 1 < r.cells.size()) m.mark = MarkWord(r.cells[at + 1].text);
    if (m.mark == Unmarked && at > 0) m.mark = MarkWord(r.cells[at - 1].text);
    return m;
}

// The words of cells [from, to).
QStringList WordsOf(const PrintedRow& r, int from, int to) {
    QStringList words;
    for (int w = from; w < to; ++w)
        words << r.cells[w].text;
    return words;
}

// The words of cells [from, to) with the leading date, day or number left out.
QString CaptionOf(const PrintedRow& r, int from, int to) {
    while (from < to && LeadsCaption(r.cells[from].text))
        ++from;
    return WordsOf(r, from, to).join(u' ');
}

// A row of figures and nothing else: amounts, counts and rules ("123.34-OD | 53 | 96,106.34"), no
// word and no date. A currency code says in what the figures are ("USD | 52.40 | 496.49"), not
// what they are: their captions stand above them.
bool FiguresOnly(const PrintedRow& r) {
    bool money = false;
    for (const Cell& c : r.cells) {
        if (c.date || (!c.money() && HasLetter(c.text) && !TCurrencyList::IsBuiltInCode(c.text)))
            return false;
        money = money || c.money();
    }
    return money;
}

// The words printed over cell `at` of row `i` on the rows right above it, top to bottom ("BALANCE"
// over "LAST STATEMENT" over "217.00"). Rows of rules only are passed over; a row with a figure or
// with nothing over the cell ends the caption, and so does a gap higher than a row.
QString CaptionAbove(const std::vector<PrintedRow>& rows, int i, int at) {
    constexpr int kCaptionRows = 3;
    const Cell& figure = rows[std::size_t(i)].cells[at];
    QStringList words;
    int below = rows[std::size_t(i)].top;
    for (int j = i - 1, seen = 0; j >= 0 && seen < kCaptionRows; --j) {
        const PrintedRow& r = rows[std::size_t(j)];
        if (r.page != rows[std::size_t(i)].page || below - r.bottom > r.bottom - r.top) break;
        below = r.top;
        if (std::none_of(r.cells.begin(), r.cells.end(), [](const Cell& c) { return HasLetter(c.text); }))
            continue;
        QStringList over;
        for (const Cell& c : r.cells) {
            if (c.money()) return words.join(u' ');
            if (c.left <= figure.right && c.right >= figure.left && HasLetter(c.text)) over << c.text;
        }
        if (over.isEmpty()) break;
        words.prepend(over.join(u' '));
        ++seen;
    }
    return words.join(u' ');
}

// The words left of cell `at` of row `i` on the row above when that row reaches down into row i:
// a caption printed on two lines with its figure between them ("Beginning Balance on" over
// "09/01/2024", "$508.78" beside both). A row above with figures of its own has none to lend.
QString CaptionBeside(const std::vector<PrintedRow>& rows, int i, int at) {
    if (i == 0) return QString();
    const PrintedRow& r = rows[std::size_t(i)];
    const PrintedRow& above = rows[std::size_t(i - 1)];
    if (above.page != r.page || above.bottom < r.top) return QString();
    QStringList words;
    for (const Cell& c : above.cells) {
        if (c.money()) return QString();
        if (c.right < r.cells[at].left) words << c.text;
    }
    return words.join(u' ');
}

} // namespace

std::vector<Balance> FindBalances(const std::vector<PrintedRow>& rows) {
    const TStatementKeywords& kw = Keywords();
    std::vector<Balance> found;
    for (int i = 0; i < int(rows.size()); ++i) {
        const PrintedRow& r = rows[std::size_t(i)];
        const int n = int(r.cells.size());
        const bool figures = FiguresOnly(r);
        for (int j = 0; j < n;) {
            int k = j;
            while (k < n && !r.cells[k].money())
                ++k;
            if (k == n) break;
            QString caption = figures ? CaptionAbove(rows, i, k) : CaptionOf(r, j, k);
            if (caption.isEmpty() && j == 0) caption = CaptionBeside(rows, i, k);
            const bool opening = kw.OpeningBalanceMatches.StartsWith(caption);
            if (opening || kw.ClosingBalanceMatches.StartsWith(caption))
                found.push_back({i, opening, MoneyAt(r, k)});
            j = k + 1;
        }
    }
    return found;
}

namespace {

bool NamesAYear(const QString& caption) {
    static const QRegularExpression year(QStringLiteral("\\b(19|20)\\d\\d\\b"));
    return year.match(caption).hasMatch();
}

// The caption of a total, from its row's words before the amount: all of them when a total word
// stands among the first, the last few when it stands among those (the rest is another column's
// text); empty when the words name no total, or one that sums no section's rows.
QString TotalCaption(const QStringList& words) {
    const TStatementKeywords& kw = Keywords();
    const int n = int(words.size());
    QString caption;
    for (int w = 0; w < n && caption.isEmpty(); ++w) {
        if (!kw.TotalWordMatches.StartsWith(words[w])) continue;
        if (w < kTotalWordReach)
            caption = words.join(u' ');
        else if (w >= n - kTotalWordReachBack)
            caption = words.mid(n - kTotalWordReachBack).join(u' ');
    }
    // Balances summed over accounts, limits and year-to-date figures are no section's sum.
    if (kw.TotalExceptionMatches.Contains(caption) || NamesAYear(caption)) return QString();
    return caption;
}

// The row's words before its first amount make the caption; the amounts that follow it, up to the
// next word, are its totals (one per column).
std::optional<Total> TotalOf(const PrintedRow& r, int index) {
    int firstMoney = 0;
    while (firstMoney < r.cells.size() && !r.cells[firstMoney].money())
        ++firstMoney;
    if (firstMoney == 0 || firstMoney == r.cells.size()) return std::nullopt;
    Total t{index, TotalCaption(WordsOf(r, 0, firstMoney)), {}};
    if (t.caption.isEmpty()) return std::nullopt;
    for (int j = firstMoney; j < r.cells.size(); ++j) {
        const Cell& c = r.cells[j];
        if (!c.money() && MarkWord(c.text) == Unmarked) break;
        if (c.money() && c.cents != 0) t.amounts.append({c.cents, c.left, c.right, MoneyAt(r, j).mark});
    }
    if (t.amounts.isEmpty()) return std::nullopt;
    return t;
}

} // namespace

std::vector<Total> FindTotals(const std::vector<PrintedRow>& rows) {
    std::vector<Total> found;
    QSet<QString> seen;
    for (int i = 0; i < int(rows.size()); ++i) {
        std::optional<Total> t = TotalOf(rows[std::size_t(i)], i);
        if (!t) continue;
        QString key = TMatchHelper::NormalizeValue(t->caption);
        for (const Total::Amount& a : t->amounts)
            key += u'|' + QString::number(a.size);
        if (seen.contains(key)) continue;
        seen.insert(key);
        found.push_back(*t);
    }
    return found;
}

bool PrintsCardDues(const std::vector<PrintedRow>& rows) {
    const TStatementKeywords& kw = Keywords();
    for (const PrintedRow& r : rows)
        if (kw.CardDueMatches.Contains(WordsOf(r, 0, int(r.cells.size())).join(u' '))) return true;
    return false;
}

} // namespace figures

using namespace figures;

// The printed rows --------------------------------------------------------------------------------

TStatementFigures::TStatementFigures(const TPageList& pages) {
    for (const auto& page : pages)
        AddPage(*page);
}

// The page's words from top to bottom (a page may hold them column by column), a new row where a
// word no longer reaches the row's middle. A word group may hold a caption and its amount in one
// ("Credit Limit $7,500.00", "= $1,057.00"): the cells are its blank-separated parts.
void TStatementFigures::AddPage(const TPage& page) {
    int top = 0, bottom = -1;
    const std::size_t firstRow = rows_.size();
    std::vector<const TTextElement*> downwards(page.Texts.begin(), page.Texts.end());
    std::stable_sort(downwards.begin(), downwards.end(),
                     [](const TTextElement* a, const TTextElement* b) { return a->Top < b->Top; });
    std::vector<const TTextElement*> words;
    auto flush = [&] {
        std::stable_sort(words.begin(), words.end(),
                         [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
        for (const TTextElement* e : words)
            for (const QString& part : e->Value().split(u' ', Qt::SkipEmptyParts)) {
                rows_.back().cells.append(CellOf(*e, part));
                if (rows_.back().cells.back().money()) ++timesPrinted_[rows_.back().cells.back().cents];
            }
        words.clear();
    };
    for (const TTextElement* e : downwards) {
        const int middle = e->Top + e->Height / 2;
        if (rows_.size() == firstRow || middle < top || middle > bottom) {
            if (!words.empty()) flush();
            top = e->Top;
            bottom = e->Bottom();
            rows_.push_back({page.Number, top, bottom, {}});
        } else {
            bottom = std::max(bottom, e->Bottom());
            rows_.back().bottom = bottom;
        }
        words.push_back(e);
        rowOf_.insert(e, int(rows_.size()) - 1);
    }
    if (!words.empty()) flush();
}

std::vector<const TStatementFigures::PrintedRow*> TStatementFigures::RowsOf(const TLine& line) const {
    int first = -1, last = -1;
    for (const TTextElement* e : line.Texts) {
        const auto it = rowOf_.constFind(e);
        if (it == rowOf_.constEnd()) continue;
        first = first < 0 ? *it : std::min(first, *it);
        last = std::max(last, *it);
    }
    if (first < 0) return {};
    // Words joined into others have left the line; its bottom still covers their rows.
    const int page = rows_[std::size_t(first)].page;
    while (std::size_t(last) + 1 < rows_.size() && rows_[std::size_t(last) + 1].page == page &&
           rows_[std::size_t(last) + 1].top <= line.Bottom)
        ++last;
    std::vector<const PrintedRow*> rows;
    for (int r = first; r <= last; ++r)
        rows.push_back(&rows_[std::size_t(r)]);
    return rows;
}

int TStatementFigures::TimesPrinted(double amount) const {
    return timesPrinted_.value(std::abs(ToCents(amount)), 0);
}

TStatementFigures::Cell TStatementFigures::CellOf(const TTextElement& e, const QString& part) {
    Cell cell{part, e.Left, e.Right()};
    cell.date = e.ElementType == tedate;
    // A word the extraction took for a date ("12.03") is none of the figures.
    const std::optional<Money> m = cell.date ? std::nullopt : ReadMoney(part);
    if (m) {
        cell.cents = m->size;
        cell.mark = m->mark;
    }
    return cell;
}
