#include "pdf/StatementFigures.h"

#include "model/MatchHelper.h"
#include "model/ParsedTransaction.h"
#include "model/currencies.h"
#include "pdf/CompleteTable.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/DateTime.h"
#include "platform/MessageTexts.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Amounts in cents, so that sums compare exactly.
using Cents = qint64;

// A total belongs to the rows it stands under (or, printed at a section's top, over): at most this
// many printed rows (memo lines, a closing balance, a title and a header) lie between them.
constexpr int kAttachRows = 4;
// A total is looked for among the first words of its row's caption ("Total", "JORDAN MILLER #4421:
// Total Transactions") and the last ones before its amount ("... 9 item(s) totaling"); in between
// it is part of a sentence.
constexpr int kTotalWordReach = 7;
constexpr int kTotalWordReachBack = 3;
// Places and rows named in the notes of one kind, then a count of the rest.
constexpr int kShown = 3;

Cents ToCents(double v) {
    return qRound64(v * 100);
}

// How a printed amount says its direction.
enum Mark { Unmarked = 0, MarkMinus, MarkPlus, MarkCredit, MarkDebit };

struct Money {
    Cents size = 0; // the amount without sign
    Mark mark = Unmarked;
};

// An amount as statements print their figures: a sign or a bracket, a currency, the number with
// two decimals (grouped by commas or dots), a trailing sign or a CR/DR marker. Reading it here
// keeps the check apart from the locale and from the date order the run learns.
std::optional<Money> ReadMoney(const QString& text) {
    if (text.size() < 4 || (!text.contains(u'.') && !text.contains(u','))) return std::nullopt;
    static const QRegularExpression re(
        QString::fromUtf16(uR"(^([-+(\x{2212}]?)[A-Z]{0,3}[$\x{00A3}\x{20AC}\x{00A5}\x{20B9}]?\s?([-+]?))"
                           uR"((\d{1,3}(?:,\d{3})+\.\d\d|\d+\.\d\d|\d{1,3}(?:\.\d{3})+,\d\d|\d+,\d\d))"
                           uR"((\)?)([-+]?)\s?(CR|DR|OD)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QStringView(text).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The captures are read as views: a figure is read for every cell of every page. The signs
    // and the bracket are one character each at most.
    qint64 digits = 0; // 0 when too long for the number, as QString::toLongLong gives it
    for (const QChar c : m.capturedView(3)) {
        if (c == u',' || c == u'.') continue;
        const int digit = c.unicode() - u'0';
        if (digits > (std::numeric_limits<qint64>::max() - digit) / 10) {
            digits = 0;
            break;
        }
        digits = digits * 10 + digit;
    }
    Money money{digits, Unmarked};
    const QStringView lead[] = {m.capturedView(1), m.capturedView(2)};
    const QStringView trail = m.capturedView(5); // the bracket (4) holds no sign
    const QStringView marker = m.capturedView(6);
    const auto leads = [&lead](QChar c) { return lead[0].contains(c) || lead[1].contains(c); };
    if (marker.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0)
        money.mark = MarkCredit;
    else if (!marker.isEmpty())
        money.mark = MarkDebit;
    else if (leads(u'-') || leads(u'(') || leads(QChar(0x2212)) || trail.contains(u'-'))
        money.mark = MarkMinus;
    else if (leads(u'+') || trail.contains(u'+'))
        money.mark = MarkPlus;
    return money;
}

// A marker printed as a word of its own beside the amount ("$3,093.91 CR", "- $650.00").
Mark MarkWord(const QString& text) {
    const QString s = text.trimmed().toUpper();
    if (s == QLatin1String("CR")) return MarkCredit;
    if (s == QLatin1String("DR") || s == QLatin1String("OD")) return MarkDebit;
    if (s == QLatin1String("-") || s == QString(QChar(0x2212))) return MarkMinus;
    if (s == QLatin1String("+")) return MarkPlus;
    return Unmarked;
}

// A balance from the holder's side: what the account holds, or on a card minus what is owed. CR
// marks a balance in the holder's favour and DR one against, on either kind of statement.
Cents HolderValue(const Money& m, bool card) {
    switch (m.mark) {
    case MarkCredit:
        return m.size;
    case MarkDebit:
        return -m.size;
    case MarkMinus:
        return card ? m.size : -m.size;
    case MarkPlus:
    case Unmarked:
        break;
    }
    return card ? -m.size : m.size;
}

// "−1,034.90": figures as the user finds them on the statement.
QString FormatCents(Cents c) {
    const Cents a = std::abs(c);
    QString whole = QString::number(a / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (c < 0 ? QString(QChar(0x2212)) : QString()) + whole + u'.' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QChar('0'));
}

TUserText Pages(int first, int last) {
    if (first == last) return TUserText(MessageTexts::FigurePage, {QString::number(first)});
    return TUserText(MessageTexts::FigurePages, {QString::number(first), QString::number(last)});
}

// A transaction as the user finds it in the list: date, text and amount.
QString NameOf(const TParsedTransaction& T) {
    QString text = T.RawMemo().simplified();
    if (text.size() > 40) text = text.left(39) + QChar(0x2026);
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), T.Date()) + QStringLiteral(" \"") + text +
           QStringLiteral("\" ") + FormatCents(ToCents(T.Amount()));
}

// The first few texts, then a text of `more` that counts the rest.
QList<TUserText> Capped(const QList<TUserText>& texts, const TTextKey& more) {
    QList<TUserText> shown = texts.mid(0, kShown);
    if (texts.size() > kShown) shown << TUserText(more, {QString::number(texts.size() - kShown)});
    return shown;
}

// The first few texts, then how many more, one after the other with "; " between them.
TUserText FirstFew(const QList<TUserText>& items) {
    const QList<TUserText> shown = Capped(items, MessageTexts::FiguresAndMore);
    TUserText text;
    for (qsizetype i = 0; i < shown.size(); ++i)
        text = i == 0 ? shown[i] : TUserText::Pattern(QStringLiteral("%1; %2"), {text, shown[i]});
    return text;
}

using PrintedRow = TStatementFigures::PrintedRow;
using Cell = TStatementFigures::Cell;

// Figures the statement prints -------------------------------------------------------------------

// A balance the statement prints, its caption before it on the same row.
struct Balance {
    int row = 0;
    bool opening = false;
    Money money;
};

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

bool HasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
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

// Each run of words between two amounts that starts with a balance caption names the amount after
// it ("Beginning balance on March 1, 2025 $3,412.87", "New Balance $1,057.00 Previous Balance
// $650.00", "01 Jan 2025 OPENING BALANCE $1,234.56 CR"); so does a balance caption printed over a
// figure in a row of figures ("BALANCE LAST STATEMENT  ...  BALANCE THIS STATEMENT" over "217.00
// 6 168.21 ... 75.79"), or beside the first figure of a row on two lines.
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

// Totals in reading order. A total repeated on a later page (same caption, same amounts) is left
// out: the first one checks the section.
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

// A card statement asks for a minimum payment by a due date; an account statement does not.
bool PrintsCardDues(const std::vector<PrintedRow>& rows) {
    const TStatementKeywords& kw = Keywords();
    for (const PrintedRow& r : rows)
        if (kw.CardDueMatches.Contains(WordsOf(r, 0, int(r.cells.size())).join(u' '))) return true;
    return false;
}

} // namespace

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

// The transactions read --------------------------------------------------------------------------

namespace {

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
        if (first < 0) first = last = previous;
        previous = last;
        placed.push_back({&r, first, last, printed[std::size_t(first)].page, headerRow(r.table),
                          r.transaction ? ToCents(r.transaction->Amount()) : 0, BalanceCell(r)});
    }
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

// One step of the walk through the statement: a balance it prints, a table's line of a balance
// only, or a transaction read. On one printed row the balance comes first: a row read as a
// transaction counts after its own figure.
struct Event {
    const Balance* balance = nullptr;
    const Placed* row = nullptr;
    const Placed* balanceLine = nullptr;
};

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

// Balances ---------------------------------------------------------------------------------------
//
// Every balance the statement prints is the account's balance at that place, so the rows read
// between two balances add up to their difference. Three layouts bend the rule: a summary prints
// an opening and a closing balance before the rows, which then run from that opening to that
// closing; a newest-first table prints its closing balance above its rows and its opening below;
// a statement of several accounts starts each at an opening balance that follows from nothing
// before it.

struct BalanceProblem {
    bool betweenAccounts = false; // rows read after one account's closing, before the next opening
    const Balance* from = nullptr;
    const Balance* to = nullptr;
    Cents read = 0;
    Cents shown = 0;
    int count = 0;
};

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

// Running balance -------------------------------------------------------------------------------
//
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

struct RunningProblem {
    const Placed* row = nullptr;
    Cents printed = 0;
    Cents expected = 0;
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

// Totals -----------------------------------------------------------------------------------------
//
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

struct TotalProblem {
    const Total* total = nullptr;
    Cents read = 0;
    Cents shown = 0;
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

TUserText Describe(const TotalProblem& p, const std::vector<PrintedRow>& printed) {
    return TUserText(MessageTexts::FigureTotal,
                     {p.total->caption, QString::number(printed[std::size_t(p.total->row)].page),
                      FormatCents(p.read), FormatCents(p.shown)});
}

// What the statement's figures say of one reading of its balances' signs.
struct Findings {
    bool card = false;
    std::vector<BalanceProblem> balances;
    std::vector<RunningProblem> running;
    int agreements = 0; // stretches and rows that the balances bear out
    std::size_t Count() const { return balances.size() + running.size(); }
};

Findings Find(const std::vector<Event>& events, bool card) {
    BalanceWalk balances(card);
    RunningWalk running(card);
    Findings f{card, balances.Run(events), running.Run(events), 0};
    f.agreements = balances.Agreements() + running.Agreements();
    return f;
}

// A card's balances read the other way round. When the run did not decide the type, or the
// statement's own words do not bear it out, both readings stay open and the one the figures bear
// out more often is taken.
Findings FindEitherWay(const std::vector<Event>& events, bool card, bool open) {
    Findings findings = Find(events, card);
    if (!open || findings.Count() == 0) return findings;
    Findings other = Find(events, !card);
    if (other.agreements != findings.agreements)
        return other.agreements > findings.agreements ? other : findings;
    return other.Count() < findings.Count() ? other : findings;
}

// Several accounts, or pages that each bring a balance forward: the notes say which balances.
bool SeveralOpenings(const std::vector<Balance>& balances) {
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
    QString title = lost.table->HeaderText.simplified();
    if (title.isEmpty()) {
        QStringList captions;
        for (const TTextElement* h : lost.table->Header.Texts)
            captions << h->Value().simplified();
        title = captions.join(u' ');
    }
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
    if (rows_.empty() || rows.empty()) return {};
    const std::vector<Balance> balances = FindBalances(rows_);
    const std::vector<Total> totals = FindTotals(rows_);
    const std::vector<Placed> placed = PlaceRows(rows, rowOf_, rows_);
    const std::vector<Placed> placedLines = PlaceRows(balanceLines, rowOf_, rows_);
    const std::vector<Event> events = Walk(balances, placed, placedLines);
    const Findings findings = FindEitherWay(events, card, unknownType || card != PrintsCardDues(rows_));
    QList<TUserText> notes = BalanceNotes(findings, balances, rows_);
    // Totals printed with a sign read it as the balances bear out the statement's kind.
    notes << TotalNotes(TotalCheck(rows_, placed, balances, totals, findings.card).Run(totals), rows_);
    if (!findings.running.empty()) notes << Describe(findings.running);
    for (const TLostTable& lost : lostTables)
        notes << NameLostTable(lost);
    return notes;
}

QList<TUserText> OutsidePeriodNotes(const std::vector<TReadRow>& rows, TDateTime from, TDateTime to,
                                    bool card) {
    QList<TUserText> outside;
    for (const TReadRow& r : rows) {
        const TDateTime day = std::floor(r.transaction->Date());
        if ((!card && day < std::floor(from)) || day > std::floor(to)) outside << NameOf(*r.transaction);
    }
    if (outside.isEmpty()) return {};
    const QString pattern = QStringLiteral("yyyy-mm-dd");
    return {TUserText(MessageTexts::FiguresOutsidePeriod,
                      {QString::number(outside.size()), FormatDateTime(pattern, from),
                       FormatDateTime(pattern, to), FirstFew(outside)})};
}
