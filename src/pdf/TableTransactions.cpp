// Transactions from tables: the header captions become column kinds, the table's flags and the
// statement type decide the signs, and each line becomes up to three transactions.
#include "model/AmountHelper.h"
#include "model/MatchHelper.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/ParserCommons.h"
#include "pdf/BalanceSigns.h"
#include "pdf/Cents.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/SignRules.h"
#include "pdf/StatementFigures.h"
#include "pdf/StatementKeywords.h"
#include "platform/DateTime.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// A set of columns that a header repeats further right, for a second or third transaction on the
// same line (check listings); -1 where the set has no such column.
struct RepeatedColumns {
    int date = -1, check = -1, reference = -1, memo = -1, type = -1, amount = -1, balance = -1;
};

struct Columns {
    int date = -1, postDate = -1, credit = -1, debit = -1, amount = -1, check = -1, memo = -1, type = -1,
        balance = -1, reference = -1, currency = -1, fee = -1;
    // The third set has no balance column: its balance stays -1.
    RepeatedColumns second, third;
};

// One pass of the column assignment: exact, prefix or anywhere.
struct Pass {
    const QStringList& captions;
    QStringList& taken;
    bool exact;
    bool start;

    int Find(const TKeywordList& list) const {
        return TMatchHelper::MatchList(captions, list, exact, start, &taken);
    }
    void FindIfMissing(int& index, const TKeywordList& list) const {
        if (index == -1) index = Find(list);
    }
};

const TKeywordList& PassDateList(int pass) {
    const TStatementKeywords& kw = Keywords();
    return pass == 0 ? kw.DateMatches : pass == 1 ? kw.DateStartMatches : kw.DateShortMatches;
}

// A posting date gives way to the transaction's own date, never to an effective or value date: the
// day the money counted for interest, which may lie before the posting ("POST DATE", "EFF DATE"),
// while the rows and their balance run in the order of posting.
void AssignPostDate(const Pass& p, int pass, const QStringList& captions, Columns& c) {
    const TStatementKeywords& kw = Keywords();
    if (c.postDate != -1 || c.date == -1) return;
    if (kw.PostDateMatches.StartsWith(captions[c.date])) {
        c.postDate = c.date;
        c.date = p.Find(PassDateList(pass));
        if (c.date == -1) {
            c.date = c.postDate;
            c.postDate = -1;
        } else if (kw.ValueDateMatches.StartsWith(captions[c.date]) &&
                   !kw.ValueDateMatches.StartsWith(captions[c.postDate])) {
            std::swap(c.date, c.postDate);
        }
    } else {
        c.postDate = TMatchHelper::MatchList(captions, kw.PostDateMatches, false, true, &p.taken);
        if (c.postDate > c.date + 1) c.postDate = -1;
    }
}

// How surely a date caption names the transaction's date: one naming the transaction most ("Trans
// Date", "Date of transaction"), one that says DATE less, a date word's fragment ("Tran", "Post")
// least.
int DateCaptionRank(const QString& caption) {
    const TStatementKeywords& kw = Keywords();
    if (kw.TransactionDateMatches.StartsWith(caption)) return 2;
    return kw.DateShortMatches.Contains(caption) ? 1 : 0;
}

// The surest date caption gives the transaction's date, the first of them when several are as
// sure: "Tran" over "seq no", a serial number, gives way to "Date", and "Date processed" to "Date
// of transaction". A posting date or a column taken for something else is never the date; the
// caption given way to counts as the posting date.
void PreferSurestDate(const QStringList& captions, Columns& c) {
    if (c.date == -1) return;
    const TStatementKeywords& kw = Keywords();
    const int taken[] = {c.credit, c.debit,   c.amount,    c.check,   c.memo,
                         c.type,   c.balance, c.reference, c.currency};
    int best = c.date;
    int bestRank = DateCaptionRank(captions[c.date]);
    for (int k = 0; k < captions.size(); ++k) {
        const int rank = DateCaptionRank(captions[k]);
        if (rank <= bestRank || kw.PostDateMatches.StartsWith(captions[k]) ||
            std::find(std::begin(taken), std::end(taken), k) != std::end(taken))
            continue;
        best = k;
        bestRank = rank;
    }
    if (best == c.date) return;
    if (c.second.date == best) c.second.date = c.date;
    if (c.third.date == best) c.third.date = c.date;
    if (c.postDate == -1 || c.postDate == best) c.postDate = c.date;
    c.date = best;
}

// Bank charges printed in a column of their own beside the debits ("Fees", "Charges") are money out
// as the debits are.
void FindFeeColumn(const QStringList& captions, Columns& c) {
    if (c.debit == -1) return;
    const TKeywordList& fees = Keywords().FeeColumnMatches;
    const int taken[] = {c.date,  c.postDate, c.credit, c.debit,   c.amount,
                         c.check, c.memo,     c.type,   c.balance, c.reference};
    for (int k = 0; k < captions.size(); ++k) {
        if (std::find(std::begin(taken), std::end(taken), k) != std::end(taken)) continue;
        if (fees.StartsWith(captions[k])) {
            c.fee = k;
            return;
        }
    }
}

Columns AssignColumns(const QStringList& captions, bool checkTable) {
    const TStatementKeywords& kw = Keywords();
    Columns c;
    QStringList taken;
    for (int pass = 0; pass < 3; ++pass) {
        const Pass p{captions, taken, pass == 0, pass == 1};
        p.Find(kw.ExcludedColumnMatches);
        p.FindIfMissing(c.date, PassDateList(pass));
        AssignPostDate(p, pass, captions, c);
        p.FindIfMissing(c.credit, kw.CreditMatches);
        p.FindIfMissing(c.debit, kw.DebitMatches);
        if (c.amount == -1 && c.credit == -1 && c.debit == -1) c.amount = p.Find(kw.AmountMatches);
        p.FindIfMissing(c.check, kw.CheckMatches);
        if (c.check == -1 && checkTable) c.check = p.Find(kw.RowColumnMatches);
        p.FindIfMissing(c.memo, kw.MemoMatches);
        p.FindIfMissing(c.type, kw.TypeMatches);
        p.FindIfMissing(c.balance, kw.BalanceMatches);
        p.FindIfMissing(c.reference, kw.ReferenceMatches);
        p.FindIfMissing(c.currency, kw.CurrencyMatches);
        if (c.date != -1 &&
            (c.memo != -1 || c.type != -1 || c.check != -1 || c.amount != -1 || c.reference != -1)) {
            p.FindIfMissing(c.second.date, PassDateList(pass));
            p.FindIfMissing(c.second.check, kw.CheckMatches);
            p.FindIfMissing(c.second.reference, kw.ReferenceMatches);
            p.FindIfMissing(c.second.memo, kw.MemoMatches);
            p.FindIfMissing(c.second.type, kw.TypeMatches);
            p.FindIfMissing(c.second.amount, kw.AmountMatches);
            p.FindIfMissing(c.second.balance, kw.BalanceMatches);
            p.FindIfMissing(c.third.date, PassDateList(pass));
            p.FindIfMissing(c.third.check, kw.CheckMatches);
            p.FindIfMissing(c.third.memo, kw.MemoMatches);
            p.FindIfMissing(c.third.type, kw.TypeMatches);
            p.FindIfMissing(c.third.amount, kw.AmountMatches);
            p.FindIfMissing(c.third.reference, kw.ReferenceMatches);
        }
    }
    PreferSurestDate(captions, c);
    FindFeeColumn(captions, c);
    return c;
}

// The tables of a statement repeat one header on every page: its columns are assigned once.
class ColumnsByHeader {
public:
    Columns For(const QStringList& captions, bool checkTable) {
        const auto key = std::make_pair(checkTable, captions);
        auto it = known_.find(key);
        if (it == known_.end()) it = known_.emplace(key, AssignColumns(captions, checkTable)).first;
        return it->second;
    }

private:
    std::map<std::pair<bool, QStringList>, Columns> known_;
};

// The element of a line at a column; none when the line is shorter.
const TTextElement* Cell(const TLine& line, int column) {
    return column >= 0 && column < line.Texts.size() ? line.Texts[column] : nullptr;
}

void SurveySigns(TCompleteTable& table, const Columns& c) {
    for (const TLine* line : table.Lines) {
        const TTextElement* e = Cell(*line, c.amount);
        if (!e || !e->isAmount()) continue;
        const double a = e->AmountValue();
        if (a < 0) table.HasNegatives = true;
        if (a > 0) table.HasPositives = true;
    }
    if (table.HasNegatives && table.HasPositives) table.credits = table.debits = false;
}

void AppendMemo(TParsedTransaction& T, const QString& text) {
    T.SetRawMemo(T.RawMemo().isEmpty() ? text : T.RawMemo() + u' ' + text);
}

// A description's text joins the memo; a check number it names becomes the check number.
void AppendMemoText(TParsedTransaction& T, const QString& value) {
    AppendMemo(T, StripBankPhrases(value));
    if (T.CheckNum().isEmpty()) T.SetCheckNum(ExtractCheckNumber(T.RawMemo()));
}

void CheckCell(TParsedTransaction& T, const QString& value) {
    qsizetype p = Pos(QChar('^'), value);
    const qsizetype q = Pos(QChar('*'), value);
    if (p > 0 && q > p) p = q;
    if (p < 1) {
        T.SetCheckNum(StripMarkerChars(value));
    } else {
        AppendMemo(T, Trim(Copy(value, p + 1)));
        T.SetCheckNum(StripMarkerChars(Copy(value, 1, p - 1)));
    }
}

// The TransType text joins the memo, and a check without memo names itself.
void FinishTexts(TParsedTransaction& T) {
    if (!T.TransType().isEmpty()) {
        T.SetRawMemo(Trim(T.RawMemo() + u' ' + T.TransType()));
        T.SetTransType(QString());
    }
    if (T.RawMemo().isEmpty() && !T.CheckNum().isEmpty())
        T.SetRawMemo(QStringLiteral("Check #") + T.CheckNum());
}

// A balance or total line's text.
bool IsTotalText(const QString& s) {
    const TStatementKeywords& kw = Keywords();
    return kw.TotalLineMatches.Contains(s) && !kw.BalanceExceptionMatches.Contains(s);
}

// "Total service fees", "Total Transactions", "Total for this period": TOTAL and a word of what a
// statement totals, among a total row's first words (a cardholder's name and card may come first:
// "JORDAN MILLER #4421: Total Transactions"); and a count of items "totaling" their sum. The
// balance-line test lets the first through (its "SERVICE" exception) and knows the others not; a
// shop such as "TOTAL WINE & MORE" stays a transaction.
bool NamesATotal(const QString& description) {
    constexpr int kFirstWords = 5;
    const QStringList words = description.split(u' ', Qt::SkipEmptyParts);
    const TStatementKeywords& kw = Keywords();
    for (qsizetype k = 0; k < words.size() && k < kFirstWords; ++k) {
        if (kw.TotallingMatches.Is(words[k])) return true;
        if (k + 1 < words.size() && kw.TotalMatches.Is(words[k]) && kw.TotalledWordMatches.Is(words[k + 1]))
            return true;
    }
    return false;
}

// The words a line prints: its texts that are neither amounts nor dates.
QString LineWords(const TLine& line) {
    QStringList words;
    for (const TTextElement* e : line.Texts)
        if (!e->Value().isEmpty() && !e->isAmount() && !e->isDate()) words << e->Value();
    return words.join(u' ');
}

QStringList WordsOf(const QString& text) {
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (QString& w : words)
        while (w.endsWith(u':'))
            w.chop(1);
    return words;
}

// A caption that says it totals: TOTAL or SUBTOTAL among its first words ("Total", "Daily total",
// "TOTAL DANIEL R OKAFOR FOR THIS PERIOD", "JORDAN MILLER #4421: Total Transactions"), or a count of
// items that it totals ("3 Checks Cleared Totaling"). Words alone decide nothing: the amount must
// bear the caption out.
bool CaptionsATotal(const QString& words) {
    constexpr int kFirstWords = 5;
    const TStatementKeywords& kw = Keywords();
    const QStringList w = WordsOf(words);
    for (qsizetype k = 0; k < w.size() && k < kFirstWords; ++k)
        if (kw.TotalWordMatches.Is(w[k])) return true;
    int count = 0;
    if (w.isEmpty() || !TryStrToInt(w.front(), count) || count <= 0) return false;
    return std::any_of(w.begin(), w.end(), [&](const QString& word) { return kw.TotallingMatches.Is(word); });
}

// A caption that states a balance: opening, beginning, closing, ending, brought or carried
// forward.
bool CaptionsABalance(const QString& words) {
    const TStatementKeywords& kw = Keywords();
    return kw.OpeningBalanceMatches.StartsWith(words) || kw.ClosingBalanceMatches.StartsWith(words);
}

// A transaction joins its account ("Default") only once it is kept, with its final date: the
// account's date range never holds a date that was corrected afterwards or a dropped line's date.
TParsedTransaction* NewTransaction() {
    return new TParsedTransaction(static_cast<TParsedAccount*>(nullptr));
}

void JoinAccount(TParsedTransaction& T) {
    T.AssignAccount(TParsedAccount::GetAccountLabel(QString(), QString(), QString()), QString());
}

// The transactions of earlier tables by what a duplicate must share with them (date, amount,
// check number, reference), so that the duplicate test looks at a few candidates, not at all.
class EarlierTransactions {
public:
    void Add(TParsedTransaction* T) { byKey_[KeyOf(*T)].append(T); }
    bool HoldsDuplicateOf(const TParsedTransaction& T) const {
        const auto it = byKey_.find(KeyOf(T));
        return it != byKey_.end() && IsDuplicateTransaction(it->second, &T);
    }

private:
    // Date and amount by their bits, so that nothing is formatted as text for every line; -0 is 0,
    // as the duplicate test compares them.
    static quint64 BitsOf(double v) { return std::bit_cast<quint64>(v == 0 ? 0.0 : v); }
    using Key = std::tuple<quint64, quint64, QString, QString>;
    static Key KeyOf(const TParsedTransaction& T) {
        return {BitsOf(T.Date()), BitsOf(T.Amount()), T.CheckNum(), T.Reference()};
    }
    std::map<Key, QList<TParsedTransaction*>> byKey_;
};

// The last date a line printed, for the lines after it that print none.
struct LastValidDate {
    TDateTime date = 0;
    bool yearAssumed = false; // printed without its year
};

// A balance printed beside a row, from the holder's side: CR in the holder's favour, DR, OD or a
// minus against.
std::optional<qint64> PrintedBalance(const TTextElement& e, bool& signPrinted) {
    const QString text = e.Value().toUpper();
    const Cents size = ToCents(std::fabs(e.AmountValue()));
    signPrinted = true;
    if (text.contains(u"CR")) return size;
    if (text.contains(u"DR") || text.endsWith(u"OD")) return -size;
    signPrinted = e.AmountValue() < 0;
    return signPrinted ? -size : size;
}

// The lines of tables that print a running balance, for the balances to decide the rows' signs.
class BalanceSteps {
public:
    // The table's lines follow on from the last table's when it has the same captions and no other
    // section title; a table of lines between them, or one without a balance column, ends the run.
    void StartTable(const TCompleteTable& table, const QStringList& captions, bool hasBalance) {
        if (table.Lines.isEmpty()) return;
        ++tableCount_;
        if (table.skip || !hasBalance) return;
        newRun_ = newRun_ || balanceTable_ != tableCount_ - 1 || captions != captions_ ||
                  (!table.HeaderText.isEmpty() && table.HeaderText != headerText_);
        captions_ = captions;
        if (!table.HeaderText.isEmpty()) headerText_ = table.HeaderText;
        section_ = sections_.emplace(table.HeaderText, int(sections_.size())).first->second;
        balanceTable_ = tableCount_;
    }
    bool Collecting() const { return balanceTable_ == tableCount_; }
    void Add(TBalanceStep step) {
        step.section = section_;
        step.startsRun = newRun_;
        newRun_ = false;
        steps_.push_back(step);
    }
    const std::vector<TBalanceStep>& Steps() const { return steps_; }
    // Forgets the steps from `first` on (a table found to be no transactions after it was read);
    // the next table starts a run of its own.
    void DropFrom(std::size_t first) {
        if (first >= steps_.size()) return;
        steps_.resize(first);
        newRun_ = true;
    }

private:
    int tableCount_ = 0, balanceTable_ = -2;
    QStringList captions_;
    QString headerText_;
    bool newRun_ = true;
    int section_ = 0;
    std::map<QString, int> sections_;
    std::vector<TBalanceStep> steps_;
};

// The transactions of one table's lines: T with the first columns, T2 and T3 with the repeats.
// The rows a statement prints where a line of a table stands.
using PrintedRows = std::vector<const TStatementFigures::PrintedRow*>;

class TableReader {
public:
    TableReader(TCompleteTable& table, const Columns& c, QList<TParsedTransaction*>& out,
                const EarlierTransactions& earlier, LastValidDate& lastValidDate,
                std::vector<TReadRow>& sources, std::vector<TReadRow>& balanceLines,
                BalanceSteps& balanceSteps, const TStatementFigures* figures)
        : table_(table), c_(c), out_(out), earlier_(earlier), lastValidDate_(lastValidDate),
          sources_(sources), balanceLines_(balanceLines), balanceSteps_(balanceSteps), figures_(figures) {}

    void ReadLine(const TLine& line);
    // The table, when it printed rows of transactions and none of them was kept.
    std::optional<TLostTable> Lost() const {
        // One row alone may be a figure printed in the table's columns.
        if (kept_ > 0 || lost_.rows < 2) return std::nullopt;
        return lost_;
    }

private:
    void FillMain(TParsedTransaction& T, int j, const TTextElement& e);
    void FillRepeat(TParsedTransaction*& T, int j, const TTextElement& e, bool second);
    bool RepeatRead(bool second) const;
    bool ColumnRead(int j) const;
    void KeepWordsOfUnreadColumn(TParsedTransaction& T, int j, const TTextElement& e) const;
    bool Dropped(const TParsedTransaction& T) const;
    void Keep(TParsedTransaction* T);
    void KeepRepeat(TParsedTransaction* T);
    bool IsDuplicateOfEarlierTable(const TParsedTransaction& T) const;
    void Append(TParsedTransaction* T, const TTextElement* balance);
    void NoteBalanceStep(const TLine& line, TParsedTransaction* kept, bool unread);
    void NoteBalanceLine(const TLine& line, bool money);
    bool PrintsTransaction(const TLine& line) const;
    TMoneyColumn MoneyColumn(const TParsedTransaction& T) const;
    QString PrintedWords(const TLine& line, const PrintedRows& printed) const;
    bool StatesATotalOrBalance(const TParsedTransaction& T, const QString& words, bool captionsATotal) const;
    bool PrintedElsewhere(const TParsedTransaction& T) const;
    bool CaptionsBalanceColumn(const PrintedRows& printed) const;
    void StartGroup() { group_ = {}; }

    TCompleteTable& table_;
    const Columns& c_;
    QList<TParsedTransaction*>& out_;
    const EarlierTransactions& earlier_;
    LastValidDate& lastValidDate_;
    std::vector<TReadRow>& sources_;
    std::vector<TReadRow>& balanceLines_;
    BalanceSteps& balanceSteps_;
    const TStatementFigures* figures_;
    const TLine* line_ = nullptr;                                      // the line being read
    bool amountCell_ = false, debitCell_ = false, creditCell_ = false; // the line's money cells
    int kept_ = 0;
    TLostTable lost_; // the lines printed as transactions of which none was kept
    // The rows kept since the table began or since its last total: what a total sums.
    struct Group {
        Cents sum = 0, sizes = 0;
        int rows = 0;
    } group_;
    std::optional<Cents> lastBalance_; // the balance printed beside the last row kept
    bool balanceRows_ = false;         // the rows from here on are balances under a caption of theirs
    TParsedTransaction* P = nullptr;
    bool dateCarried_ = false;
    bool yearAssumed_ = false; // T's date was printed without its year
};

void TableReader::FillMain(TParsedTransaction& T, int j, const TTextElement& e) {
    const TStatementKeywords& kw = Keywords();
    const QString& value = e.Value();
    if (j == c_.date) {
        const TDateTime d = ElementDate(e);
        if (d > 0) {
            T.SetDate(d);
            lastValidDate_ = {d, !DatePrintsYear(value)};
            dateCarried_ = e.IsArtificial;
            yearAssumed_ = lastValidDate_.yearAssumed;
        } else if (T.Date() == 0) {
            T.SetDate(lastValidDate_.date);
            dateCarried_ = true;
            yearAssumed_ = lastValidDate_.yearAssumed;
        }
        PDFTrace([&] {
            return QStringLiteral("Date:") + value + QStringLiteral("::") +
                   FormatDateTime(QStringLiteral("yyyy/mmm/dd"), T.Date());
        });
    } else if ((j == c_.debit || j == c_.fee) && e.isAmount()) {
        T.SetAmountOut(T.AmountOut() + std::fabs(e.AmountValue()));
        debitCell_ = true;
    } else if (j == c_.credit && e.isAmount()) {
        T.SetAmountIn(std::fabs(e.AmountValue()));
        creditCell_ = true;
    } else if (j == c_.amount && e.isAmount()) {
        amountCell_ = true;
        const TSignCase sign{RecogniserState().statementType, table_.debits, table_.credits, table_.reversed,
                             value.toUpper().contains(u"CR")};
        T.SetAmount(SignedAmount(e.AmountValue(), sign));
        PDFTrace([&] {
            return QStringLiteral("Amount:") + value + QStringLiteral("::") +
                   QString::number(T.Amount(), 'f', 2);
        });
    } else if (j == c_.check) {
        CheckCell(T, value);
    } else if (j == c_.memo) {
        AppendMemoText(T, value);
    } else if (j == c_.reference) {
        T.SetReference2(value);
        if (T.CheckNum().isEmpty()) T.SetCheckNum(ExtractCheckNumber(T.RawMemo()));
    } else if (j == c_.type) {
        if (!value.isEmpty()) {
            if (IsWord(kw.DebitCodeMatches, e))
                T.SetTransactionType(1);
            else if (IsWord(kw.CreditCodeMatches, e))
                T.SetTransactionType(2);
            T.SetTransType(value);
        }
    } else if (j == c_.balance) {
        const double b = StrToAmount(value);
        T.SetBalance(table_.reversed ? -b : b);
    }
}

// The second or third group of columns is read only when the header repeats a date, an amount
// and something that names the transaction.
bool TableReader::RepeatRead(bool second) const {
    const RepeatedColumns& r = second ? c_.second : c_.third;
    const int floor = second ? 2 : 5;
    return r.date > floor && (r.check > floor || r.memo > floor || r.type > floor || r.reference > floor) &&
           r.amount > floor;
}

void TableReader::FillRepeat(TParsedTransaction*& T, int j, const TTextElement& e, bool second) {
    const RepeatedColumns& r = second ? c_.second : c_.third;
    const int date = r.date, amount = r.amount, check = r.check, memo = r.memo, type = r.type,
              reference = r.reference;
    if (!RepeatRead(second)) return;
    if (j != date && j != amount && j != check && j != memo && j != type && j != reference) return;
    if (!T) T = NewTransaction();
    const QString& value = e.Value();
    if (j == date) {
        // A date without a printed year reads as the statement year in force.
        const TDateTime d = DateOfText(value, 0);
        if (d > 0) T->SetDate(d);
        if (d > 0 && !DatePrintsYear(value)) T->SetYearAssumed();
    } else if (j == amount) {
        const double a = StrToAmount(value);
        T->SetAmount(table_.debits ? -std::fabs(a) : a);
    } else if (j == check) {
        T->SetCheckNum(StripMarkerChars(value));
    } else if (j == memo) {
        T->SetRawMemo(value);
        if (T->CheckNum().isEmpty()) T->SetCheckNum(ExtractCheckNumber(T->RawMemo()));
    } else if (j == reference) {
        T->SetReference2(value);
        PDFTrace(
            [&] { return (second ? QStringLiteral("Reference2:") : QStringLiteral("Reference3:")) + value; });
    } else if (j == type) {
        T->SetTransType(value);
    }
}

// Whether some column kind reads column j of a line (a currency or posting date column is read
// and let go).
bool TableReader::ColumnRead(int j) const {
    const int first[] = {c_.date, c_.postDate, c_.credit,  c_.debit,     c_.amount,   c_.check,
                         c_.memo, c_.type,     c_.balance, c_.reference, c_.currency, c_.fee};
    if (std::find(std::begin(first), std::end(first), j) != std::end(first)) return true;
    const RepeatedColumns& s = c_.second;
    const RepeatedColumns& t = c_.third;
    const int second[] = {s.date, s.check, s.reference, s.memo, s.type, s.amount, s.balance};
    const int third[] = {t.date, t.check, t.memo, t.type, t.amount, t.reference};
    return (RepeatRead(true) && std::find(std::begin(second), std::end(second), j) != std::end(second)) ||
           (RepeatRead(false) && std::find(std::begin(third), std::end(third), j) != std::end(third));
}

// Words printed in a column that no kind reads still name the transaction: under captions the
// recogniser does not know, or when a title above the captions took the memo kind, the row's
// description would otherwise be lost.
void TableReader::KeepWordsOfUnreadColumn(TParsedTransaction& T, int j, const TTextElement& e) const {
    if (ColumnRead(j) || e.isDate() || e.isAmount() || !HasLetter(e.Value())) return;
    PDFTrace([&] { return QStringLiteral("words of an unread column: ") + e.Value(); });
    AppendMemoText(T, e.Value());
}

// Only a line repeating a transaction of an earlier table is a duplicate: two identical purchases
// in one table are two purchases.
bool TableReader::IsDuplicateOfEarlierTable(const TParsedTransaction& T) const {
    return earlier_.HoldsDuplicateOf(T);
}

bool TableReader::Dropped(const TParsedTransaction& T) const {
    const TStatementKeywords& kw = Keywords();
    const QString s = T.RawMemo() + T.CheckNum();
    const bool totalLine = IsTotalText(s);
    const bool moneyColumn = c_.amount != -1 || c_.debit != -1 || c_.credit != -1;
    const QString& title = table_.HeaderText;
    const bool untitled =
        title.isEmpty() || (kw.SummaryMatches.StartsWith(title) && !kw.RatesTransitMatches.Contains(title));
    return T.Amount() == 0 || (totalLine && dateCarried_ && moneyColumn) || kw.NilTotalMatches.Is(s) ||
           (dateCarried_ && s.isEmpty()) || (untitled && IsDuplicateOfEarlierTable(T)) || T.Date() == 0 ||
           (totalLine && T.AmountIn() != 0 && T.AmountOut() != 0) || NamesATotal(T.RawMemo());
}

void TableReader::Keep(TParsedTransaction* T) {
    if (T->TransactionType() == 1) T->SetAmount(-std::fabs(T->Amount()));
    if (T->TransactionType() == 2) T->SetAmount(std::fabs(T->Amount()));
    FinishTexts(*T);
    const bool yearEnd = table_.fromdate > 0 && table_.todate > 0;
    // A period across a year end places only the dates printed without a year: a printed year
    // stands, even where the period was read in another day order than the rows.
    if (yearEnd && yearAssumed_)
        T->SetDate(DateInPeriodAcrossYearEnd(T->Date(), table_.fromdate, table_.todate));
    // The window's year box moves only the years a statement did not print.
    if (yearAssumed_) T->SetYearAssumed(yearEnd ? table_.fromdate : 0, yearEnd ? table_.todate : 0);
    JoinAccount(*T);
    const TTextElement* balance = Cell(*line_, c_.balance);
    Append(T, balance && balance->isAmount() ? balance : nullptr);
    P = T;
}

// Where each transaction was read stays known for the check against the statement's own figures.
void TableReader::Append(TParsedTransaction* T, const TTextElement* balance) {
    out_.append(T);
    sources_.push_back({T, &table_, line_, balance});
    const Cents a = ToCents(T->Amount());
    group_.sum += a;
    group_.sizes += std::abs(a);
    ++group_.rows;
    if (balance) lastBalance_ = std::abs(ToCents(balance->AmountValue()));
}

// The words of the line as the statement prints them: the column alignment may have left a word
// out ("3 Checks Cleared Totaling", whose last word stands under a date column).
QString TableReader::PrintedWords(const TLine& line, const PrintedRows& printed) const {
    if (printed.empty()) return LineWords(line);
    QStringList words;
    for (const TStatementFigures::PrintedRow* row : printed)
        for (const TStatementFigures::Cell& c : row->cells)
            if (!c.money() && !c.date) words << c.text;
    return words.join(u' ');
}

bool TableReader::PrintedElsewhere(const TParsedTransaction& T) const {
    return figures_ && figures_->TimesPrinted(T.Amount()) >= 2;
}

// A row without a date of its own whose caption says it totals, and whose amount is the sum of the
// rows above it in its group (signed or not) or a figure the statement prints elsewhere (in its
// summary, or twice in a box of totals); or a row whose caption states a balance and whose amount
// is that balance: beside it, on the row before, or printed elsewhere.
bool TableReader::StatesATotalOrBalance(const TParsedTransaction& T, const QString& words,
                                        bool captionsATotal) const {
    const Cents a = std::abs(ToCents(T.Amount()));
    if (a == 0) return false;
    if (dateCarried_ && captionsATotal)
        return (group_.rows > 0 && (a == std::abs(group_.sum) || a == group_.sizes)) || PrintedElsewhere(T);
    if (!CaptionsABalance(words)) return false;
    const TTextElement* own = Cell(*line_, c_.balance);
    return (own && own->isAmount() && std::abs(ToCents(own->AmountValue())) == a) || lastBalance_ == a ||
           PrintedElsewhere(T);
}

// "Plan balance" printed over a money column on a row that prints no money: the captions of a
// table of balances printed under the transactions' columns (installment plans), whether the line
// assembly read them as a line of their own or with the table's first row. A row stating a balance
// ("Balance forward") is none.
bool TableReader::CaptionsBalanceColumn(const PrintedRows& printed) const {
    if (printed.empty()) return false;
    const TStatementKeywords& kw = Keywords();
    std::vector<const TTextElement*> money;
    for (const int column : {c_.amount, c_.debit, c_.credit})
        if (column >= 0 && column < table_.Header.Texts.size()) money.push_back(table_.Header.Texts[column]);
    const auto overMoney = [&](const TStatementFigures::Cell& cell) {
        return std::any_of(money.begin(), money.end(), [&](const TTextElement* h) {
            return cell.left <= h->Right() && cell.right >= h->Left;
        });
    };
    for (const TStatementFigures::PrintedRow* row : printed) {
        const auto& cells = row->cells;
        if (std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c.money(); })) continue;
        QStringList words;
        for (const auto& c : cells)
            words << c.text;
        if (CaptionsABalance(words.join(u' '))) continue;
        for (const auto& c : cells)
            if (overMoney(c) && kw.BalanceMatches.Is(c.text)) return true;
    }
    return false;
}

void TableReader::KeepRepeat(TParsedTransaction* T) {
    if (!T) return;
    if (T->Amount() == 0 || T->Date() == 0) {
        delete T;
        return;
    }
    FinishTexts(*T);
    JoinAccount(*T);
    Append(T, nullptr);
}

// Where a row's amount was printed: a type code ("DR", "CR") signs it whatever the column.
TMoneyColumn TableReader::MoneyColumn(const TParsedTransaction& T) const {
    if (T.TransactionType() != 0) return TMoneyColumn::TypeCode;
    if (amountCell_) return TMoneyColumn::Amount;
    if (debitCell_ && creditCell_) return TMoneyColumn::Both;
    return debitCell_ ? TMoneyColumn::Debit : TMoneyColumn::Credit;
}

void TableReader::NoteBalanceStep(const TLine& line, TParsedTransaction* kept, bool unread) {
    if (!balanceSteps_.Collecting()) return;
    TBalanceStep step{kept, unread, kept ? MoneyColumn(*kept) : TMoneyColumn::Amount, 0, {}, false, false};
    const TTextElement* balance = Cell(line, c_.balance);
    if (balance && balance->isAmount()) step.balance = PrintedBalance(*balance, step.balanceSignPrinted);
    if (kept || unread || step.balance) balanceSteps_.Add(step);
}

// A line that prints a balance and no money ("B/F BALANCE") stays known for the figure check.
void TableReader::NoteBalanceLine(const TLine& line, bool money) {
    const TTextElement* balance = Cell(line, c_.balance);
    if (!money && balance && balance->isAmount()) balanceLines_.push_back({nullptr, &table_, &line, balance});
}

// A line printing a date and an amount (besides its balance) as a transaction's row does, and no
// words of a total or a balance.
bool TableReader::PrintsTransaction(const TLine& line) const {
    bool date = false, amount = false;
    QString words;
    for (int j = 0; j < line.Texts.size(); ++j) {
        const TTextElement& e = *line.Texts[j];
        date = date || (e.isDate() && !e.IsArtificial);
        amount = amount || (j != c_.balance && e.isAmount());
        words += e.Value() + u' ';
    }
    return date && amount && !IsTotalText(words) && !NamesATotal(words);
}

void TableReader::ReadLine(const TLine& line) {
    PDFTrace([] { return QStringLiteral("line==================================="); });
    line_ = &line;
    TParsedTransaction* T = NewTransaction();
    TParsedTransaction* T2 = nullptr;
    TParsedTransaction* T3 = nullptr;
    dateCarried_ = false;
    yearAssumed_ = false;
    amountCell_ = debitCell_ = creditCell_ = false;
    for (int j = 0; j < line.Texts.size(); ++j) {
        const TTextElement& e = *line.Texts[j];
        PDFTrace([&] { return QString::number(e.Left) + u':' + e.Value(); });
        FillMain(*T, j, e);
        KeepWordsOfUnreadColumn(*T, j, e);
        FillRepeat(T2, j, e, true);
        FillRepeat(T3, j, e, false);
    }
    // The rows the statement prints where the line stands, read once for the tests below.
    const PrintedRows printed = figures_ ? figures_->RowsOf(line) : PrintedRows();
    // From a caption row of balances on, the table's rows are balances (installment plans).
    const bool balanceCaptions = !balanceRows_ && CaptionsBalanceColumn(printed);
    if (balanceCaptions) PDFTrace([] { return QStringLiteral("captions of a table of balances"); });
    balanceRows_ = balanceRows_ || balanceCaptions;
    // A dated line without an amount continues the previous transaction's description; a balance
    // or total line ("Ending Balance" with only a balance) is no part of it.
    if (P && !balanceRows_ && T->Amount() == 0 && T->Date() > 0 && !T->RawMemo().isEmpty() &&
        !IsTotalText(T->RawMemo()))
        P->SetRawMemo(P->RawMemo() + u' ' + T->RawMemo());
    const bool repeats = T2 || T3;
    const QString words = PrintedWords(line, printed);
    const bool captionsATotal = CaptionsATotal(words);
    const bool total = StatesATotalOrBalance(*T, words, captionsATotal);
    if (total) PDFTrace([] { return QStringLiteral("total or balance row"); });
    if (balanceRows_ || total || Dropped(*T)) {
        PDFTrace([] { return QStringLiteral("pt.free") + QString(33, u'!'); });
        NoteBalanceStep(line, nullptr, T->Amount() != 0 || repeats);
        NoteBalanceLine(line, T->Amount() != 0 || repeats);
        // Totals, balances and rows an earlier table holds were not lost.
        if (PrintsTransaction(line) && !IsDuplicateOfEarlierTable(*T) && lost_.rows++ == 0)
            lost_ = {&table_, &line, 1};
        delete T;
        P = nullptr;
        if (total || captionsATotal) StartGroup();
        if (balanceRows_) {
            delete T2;
            delete T3;
            return;
        }
    } else {
        Keep(T);
        ++kept_;
        NoteBalanceStep(line, repeats ? nullptr : T, repeats);
    }
    KeepRepeat(T2);
    KeepRepeat(T3);
}

QStringList CaptionsOf(const TCompleteTable& table) {
    QStringList captions;
    for (const TTextElement* h : table.Header.Texts)
        captions.append(h->Value());
    return captions;
}

// A check number as a number: "001043" and "1046*" are checks 1043 and 1046.
QString CheckDigits(const QString& check) {
    QString digits;
    for (const QChar c : check)
        if (c.isDigit()) digits += c;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

bool SameRow(const TParsedTransaction& a, const TParsedTransaction& b) {
    if (a.Date() != b.Date() || ToCents(a.Amount()) != ToCents(b.Amount())) return false;
    const QString ca = CheckDigits(a.CheckNum()), cb = CheckDigits(b.CheckNum());
    return ca.isEmpty() || cb.isEmpty() || ca == cb;
}

// The rows of the tables read so far, found by their day of the year and the size of their amount,
// each bucket in reading order: what a table's rows are compared with, without a walk over every
// row read before it.
class ReadRowIndex {
public:
    // Takes in the rows read since the last call (those of the tables kept).
    void Add(const std::vector<TReadRow>& rows) {
        for (; added_ < rows.size(); ++added_) {
            const TParsedTransaction& T = *rows[added_].transaction;
            rows_[Key(T.Date(), std::abs(ToCents(T.Amount())))].push_back(added_);
        }
    }
    // The rows read on that day of the year (any year) whose amount has that size, in reading order;
    // a bucket may hold rows of other days or sizes, which the caller tells apart.
    const std::vector<std::size_t>& At(TDateTime day, Cents size) const {
        static const std::vector<std::size_t> none;
        const auto found = rows_.find(Key(day, size));
        return found == rows_.end() ? none : found->second;
    }

private:
    static quint64 Key(TDateTime day, Cents size) {
        return (quint64(MonthOf(day) * 32 + DayOf(day)) << 50) ^ quint64(size);
    }
    std::unordered_map<quint64, std::vector<std::size_t>> rows_;
    std::size_t added_ = 0;
};

// A row read from a list printed several to a row ("1043 03/06 125.00 1044 03/10 42.00"), which
// the column alignment of another table's header may have read as one row with a date carried:
// every amount its printed rows show, after the date printed before it, is that of a row read
// before on that day, its own amount among them. A row of a history prints one date and one amount
// (and a balance after them, which no date precedes).
bool PrintedPairsRepeat(const TReadRow& row, const std::vector<TReadRow>& rows, const ReadRowIndex& index,
                        const TStatementFigures* figures) {
    if (!figures) return false;
    const auto readBefore = [&](const QString& date, qint64 cents) {
        const TDateTime day = DateOfText(date, YearOf(row.transaction->Date()));
        if (day <= 0) return false;
        for (const std::size_t j : index.At(day, cents)) {
            const TParsedTransaction& E = *rows[j].transaction;
            if (day > 0 && MonthOf(E.Date()) == MonthOf(day) && DayOf(E.Date()) == DayOf(day) &&
                std::abs(ToCents(E.Amount())) == cents)
                return true;
        }
        return false;
    };
    int pairs = 0;
    bool own = false;
    for (const TStatementFigures::PrintedRow* printed : figures->RowsOf(*row.line)) {
        QString date;
        for (const TStatementFigures::Cell& c : printed->cells) {
            if (c.date) date = c.text;
            if (!c.money()) continue;
            if (date.isEmpty() || !readBefore(date, c.cents)) return false;
            own = own || c.cents == std::abs(ToCents(row.transaction->Amount()));
            ++pairs;
            date.clear();
        }
    }
    return pairs > 1 && own;
}

// A list printed twice is read once: a table under captions of its own (cleared checks, drafts
// paid) whose every row repeats a row already read from a table under other captions, with the
// same date, amount and check number, each row of the history once. The continuation of one table
// on the next page keeps its captions, and a transfer between two accounts differs in sign.
bool RepeatsEarlierRows(const std::vector<TReadRow>& rows, std::size_t first, const ReadRowIndex& index,
                        const TStatementFigures* figures) {
    if (first == 0 || first == rows.size()) return false;
    const QStringList captions = CaptionsOf(*rows[first].table);
    std::unordered_set<std::size_t> used;
    for (std::size_t k = first; k < rows.size(); ++k) {
        const TParsedTransaction& T = *rows[k].transaction;
        bool found = false;
        for (const std::size_t j : index.At(T.Date(), std::abs(ToCents(T.Amount())))) {
            if (used.count(j) || !SameRow(T, *rows[j].transaction) || CaptionsOf(*rows[j].table) == captions)
                continue;
            used.insert(j);
            found = true;
            break;
        }
        if (!found && !PrintedPairsRepeat(rows[k], rows, index, figures)) return false;
    }
    return true;
}

// Pending items, or items after the statement date: a table whose every row is dated after the
// period the statement prints, on a statement whose rows before it lie inside that period.
bool AfterThePeriod(const std::vector<TReadRow>& rows, std::size_t first, TDateTime from, TDateTime to) {
    if (to <= 0 || first == rows.size()) return false;
    const auto inside = [&](const TReadRow& r) {
        return std::floor(r.transaction->Date()) >= std::floor(from) &&
               std::floor(r.transaction->Date()) <= std::floor(to);
    };
    const auto after = [&](const TReadRow& r) { return std::floor(r.transaction->Date()) > std::floor(to); };
    return std::all_of(rows.begin() + std::ptrdiff_t(first), rows.end(), after) &&
           std::any_of(rows.begin(), rows.begin() + std::ptrdiff_t(first), inside);
}

} // namespace

void TPDFStatementParser::MakeTransactions(QList<TParsedTransaction*>& transactions) {
    const TRecogniserState& st = RecogniserState();
    readRows_.clear();
    balanceLines_.clear();
    lostTables_.clear();
    LastValidDate lastValidDate;
    EarlierTransactions earlier;
    ColumnsByHeader columnsByHeader;
    BalanceSteps balanceSteps;
    ReadRowIndex readRowIndex;
    rowsFound_ = 0;
    for (const auto& owned : CompleteTables) {
        TCompleteTable& table = *owned;
        if (table.skip) {
            balanceSteps.StartTable(table, {}, false);
            PDFTrace([] { return QStringLiteral("skip"); });
            continue;
        }
        rowsFound_ += static_cast<int>(table.Lines.size()) + table.LabelRows;
        if (st.bankId == Bank::Fnb && st.statementType == StatementType::Bank) table.reversed = true;
        if (st.bankId == Bank::Bmo && st.statementType == StatementType::Card) table.credits = false;
        PDFTrace([&] { return table.HeaderText; });
        QStringList captions;
        for (const TTextElement* h : table.Header.Texts)
            captions.append(h->Value());
        Columns c = columnsByHeader.For(captions, table.checks);
        SurveySigns(table, c);
        if (st.statementType == StatementType::Card) table.reversed = true;
        // A reversed table's unmarked balance may be owed or held, and a balance owed rises with
        // the money drawn: neither decides signs.
        const bool owed =
            c.balance != -1 && Keywords().OwedBalanceMatches.Contains(captions.value(c.balance));
        balanceSteps.StartTable(table, captions, c.balance != -1 && !table.reversed && !owed);
        if (c.check != -1) {
            if (!table.credits) {
                // Money in both directions stays signed as printed, check column or not.
                if (!(table.HasNegatives && table.HasPositives)) table.debits = true;
                table.checks = true;
            } else {
                c.check = -1;
            }
        }
        const qsizetype tableStart = transactions.size();
        TableReader reader(table, c, transactions, earlier, lastValidDate, readRows_, balanceLines_,
                           balanceSteps, figures_ ? &*figures_ : nullptr);
        const std::size_t firstRow = readRows_.size();
        const std::size_t firstStep = balanceSteps.Steps().size();
        for (const TLine* line : table.Lines)
            reader.ReadLine(*line);
        if (const std::optional<TLostTable> lost = reader.Lost()) lostTables_.push_back(*lost);
        const bool repeats =
            RepeatsEarlierRows(readRows_, firstRow, readRowIndex, figures_ ? &*figures_ : nullptr);
        if (repeats || AfterThePeriod(readRows_, firstRow, printedFrom_, printedTo_)) {
            PDFTrace([&] {
                return repeats ? QStringLiteral("every row read before: a list printed twice")
                               : QStringLiteral("every row after the statement period: pending items");
            });
            balanceSteps.DropFrom(firstStep); // they would name the rows deleted here
            for (qsizetype k = tableStart; k < transactions.size(); ++k)
                delete transactions[k];
            transactions.resize(tableStart);
            readRows_.resize(firstRow);
        }
        readRowIndex.Add(readRows_);
        for (qsizetype k = tableStart; k < transactions.size(); ++k)
            earlier.Add(transactions[k]);
    }
    BridgeSignsByBalance(balanceSteps.Steps());
}
