// What each column means: by the words of its header name, then by the values under it.
#include "csvimport/CSVInternal.h"
#include "csvimport/CSVKeywords.h"
#include "model/AmountHelper.h"
#include "model/MatchHelper.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

using namespace csvimport;

namespace {

// Debit/credit markers and currency codes as the data shows them; a value counts only when it is
// one of them whole ("R" is no marker although "CR" is). Compared one by one: most values differ
// in length from all of them, and a comparison is cheaper than hashing the value.
constexpr QStringView kMarkers[] = {
    u"CRDITO", u"DBITO",  u"CRŽDITO", u"DŽBITO", u"DÉBIT", u"CRÉDIT",  u"DEBIT",  u"CREDIT", u"CHARGE", u"CR",
    u"DR",     u"KREDIT", u"D",       u"BIJ",    u"AF",    u"CRÉDITO", u"DÉBITO", u"CHK",    u"DEP"};
constexpr QStringView kCurrencyCodes[] = {u"EUR", u"USD", u"CAD", u"AUD", u"GBP"};

template <std::size_t N>
bool IsOneOf(QStringView v, const QStringView (&list)[N]) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

enum Kind {
    kDate,
    kCredit,
    kDebit,
    kAmount,
    kCheck,
    kPayee,
    kDescription,
    kBalance,
    kCurrency,
    kAccountType,
    kAddress,
    kBankId,
    kGross,
    kFee,
    kTransactionType,
    kCleared,
    kReference,
    kReimbursed,
    kInvestmentAction,
    kPrice,
    kSecurity,
    kQuantity,
    kCommission,
    kTransferred,
    kInvestmentItem,
    kTicker,
    kKindCount
};

const QString& ListOf(Kind kind, int pass) {
    using namespace keywords;
    switch (kind) {
    case kDate:
        return pass == 1 ? DatePass1() : pass == 2 ? DatePass2() : DatePass3();
    case kCredit:
        return Credit();
    case kDebit:
        return Debit();
    case kAmount:
        return Amount();
    case kCheck:
        return CheckNumber();
    case kPayee:
        return Payee();
    case kDescription:
        return Description();
    case kBalance:
        return Balance();
    case kCurrency:
        return Currency();
    case kAccountType:
        return AccountType();
    case kAddress:
        return Address();
    case kBankId:
        return BankID();
    case kGross:
        return Gross();
    case kFee:
        return Fee();
    case kTransactionType:
        return TransactionType();
    case kCleared:
        return Cleared();
    case kReference:
        return Reference();
    case kReimbursed:
        return Reimbursed();
    case kInvestmentAction:
        return InvestmentAction();
    case kPrice:
        return Price();
    case kSecurity:
        return Security();
    case kQuantity:
        return Quantity();
    case kCommission:
        return Commission();
    case kTransferred:
        return Transferred();
    case kInvestmentItem:
        return InvestmentItem();
    case kTicker:
        return Ticker();
    case kKindCount:
        break;
    }
    static const QString none;
    return none;
}

QString NegativesOf(Kind kind) {
    if (kind == kDate) return keywords::DateNegatives();
    if (kind == kCheck) return keywords::CheckNegatives();
    return QString();
}

using Found = std::array<QString, kKindCount>;

// Hands every value that column k holds in the data rows to `visit`, until it answers false;
// false when it was stopped.
template <class Visit>
bool VisitColumn(CSVLineViews lines, const TCSVConfig& config, qsizetype k, Visit visit) {
    FieldRow row;
    bool stopped = false;
    ForEachRecord(lines, FirstDataLine(config), [&](QStringView record, qsizetype, qsizetype end) {
        if (end < 0) return true;
        SplitFields(record, config.CFieldSeparator, row);
        stopped = k < row.fields.size() && !row.fields[k].isEmpty() && !visit(row.fields[k]);
        return !stopped;
    });
    return !stopped;
}

bool ColumnHoldsNothing(CSVLineViews lines, const TCSVConfig& config, qsizetype k) {
    return VisitColumn(lines, config, k, [](QStringView) { return false; });
}

// A date written with "/" or "-", or with two dots: amounts such as 1.25 never pass.
bool IsWrittenDate(QStringView v) {
    const bool slashOrDash = v.contains(u'/') || v.contains(u'-');
    if (!slashOrDash && v.count(u'.') < 2) return false;
    const bool dot = TDateHelper::IsDotConsideredAsSeparator();
    TDateHelper::ConsiderDotAsSeparator(!slashOrDash);
    const bool date = ProbeIsDate(v.toString());
    TDateHelper::ConsiderDotAsSeparator(dot);
    return date;
}

bool ColumnHoldsDates(CSVLineViews lines, const TCSVConfig& config, qsizetype k) {
    bool any = false;
    const bool all = VisitColumn(lines, config, k, [&any](QStringView v) {
        any = true;
        return IsWrittenDate(v);
    });
    return any && all;
}

bool IsMoneyKind(Kind kind) {
    return kind == kCredit || kind == kDebit || kind == kAmount;
}

// Every keyword of every kind and pass, and the exclusions.
const TKeywordList& AnyKeyword() {
    static const TKeywordList all = [] {
        QStringList lists{keywords::Exclusions()};
        for (int k = 0; k < kKindCount; ++k)
            for (int pass = 1; pass <= 3; ++pass)
                lists.append(ListOf(static_cast<Kind>(k), pass));
        lists.removeDuplicates();
        return TKeywordList(lists.join(u','));
    }();
    return all;
}

// The names that hold a keyword, with their positions: no look-up can take another name (each
// takes a name that is, starts with or holds one of its keywords), so a line of 150,000 fields
// is read once instead of once per kind and pass.
struct Candidates {
    QStringList names;
    QList<int> positions;
};

Candidates NamesHoldingKeywords(const QStringList& header) {
    Candidates c;
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (!AnyKeyword().Match(TNormalizedValue(header[i]), false, false)) continue;
        c.names.append(header[i]);
        c.positions.append(static_cast<int>(i));
    }
    return c;
}

struct HeaderMatcher {
    CSVLineViews lines;
    const TCSVConfig& config;
    const QStringList& header;
    const Candidates candidates;
    QStringList exclude;
    Found found;
    int pass = 1;
    std::optional<bool> inAndOutEmpty; // worked out once, when first asked
    QHash<int, bool> holdsDates;       // by column, worked out once

    // The position in the header of the name the look-up takes, or -1.
    int Look(const QString& list, const QString& negatives) {
        const int k = TMatchHelper::MatchList(candidates.names, list, pass == 1, pass <= 2, QString(),
                                              &exclude, negatives, false, false);
        return k < 0 ? -1 : candidates.positions[k];
    }
    void Find(Kind kind) {
        if (!found[kind].isEmpty()) return;
        QStringList notMoney;
        for (;;) {
            const int i = Look(ListOf(kind, pass), NegativesOf(kind));
            if (i < 0) break;
            // "Wert" (value date) is an amount word: a column of dates is passed over for money,
            // and left free for the other kinds.
            if (IsMoneyKind(kind) && HoldsDates(i)) {
                notMoney.append(exclude.last());
                continue;
            }
            found[kind] = header[i];
            break;
        }
        for (const QString& name : std::as_const(notMoney))
            exclude.removeOne(name);
    }
    bool HoldsDates(int i) {
        auto it = holdsDates.constFind(i);
        if (it == holdsDates.constEnd()) it = holdsDates.insert(i, ColumnHoldsDates(lines, config, i));
        return *it;
    }
    // Credit and debit columns both found leave no room for an amount column, unless neither
    // holds a value: an empty credit column beside "Amount" once made every row 0.00.
    bool AmountWanted() {
        if (found[kCredit].isEmpty() || found[kDebit].isEmpty()) return true;
        if (!inAndOutEmpty)
            inAndOutEmpty = ColumnHoldsNothing(lines, config, header.indexOf(found[kCredit])) &&
                            ColumnHoldsNothing(lines, config, header.indexOf(found[kDebit]));
        return *inAndOutEmpty;
    }
    void RunPass() {
        Look(keywords::Exclusions(), QString());
        for (int k = 0; k < kKindCount; ++k) {
            const Kind kind = static_cast<Kind>(k);
            if (kind == kAmount && !AmountWanted()) continue;
            Find(kind);
        }
    }
};

void WriteFound(const Found& f, TCSVConfig& c) {
    c.DateField = f[kDate];
    c.MemoField = f[kDescription];
    c.CheckField = f[kCheck];
    const bool oneSide = f[kCredit].isEmpty() != f[kDebit].isEmpty();
    if (oneSide && f[kAmount].isEmpty()) {
        // Withdrawals alone, or deposits alone, carry signed amounts.
        c.AmountField = f[kCredit].isEmpty() ? f[kDebit] : f[kCredit];
    } else {
        c.AmountField = f[kAmount];
        c.AmountInField = f[kCredit];
        c.AmountOutField = f[kDebit];
    }
    c.ReferenceField = f[kReference];
    c.AccountTypeField = f[kAccountType];
    c.AddressField = f[kAddress];
    c.ClearedField = f[kCleared];
    c.ReimbursedField = f[kReimbursed];
    c.InvestmentActionField = f[kInvestmentAction];
    c.SecurityNameField = f[kSecurity];
    c.PriceField = f[kPrice];
    c.QuantityField = f[kQuantity];
    c.CommissionField = f[kCommission];
    c.AmountTransferredField = f[kTransferred];
    c.CurrencyField = f[kCurrency];
    c.BankIDField = f[kBankId];
    c.ColumnTypeField = f[kTransactionType];
    c.BalanceField = f[kBalance];
    c.NameField = f[kPayee];
    c.InvItemFIeld = f[kInvestmentItem];
    c.TickerField = f[kTicker];
    if (!f[kGross].isEmpty() && !f[kFee].isEmpty()) {
        c.Split1Field = f[kGross];
        c.Split2Field = f[kFee];
    }
}

// What the scan of the data rows has seen so far.
struct DataScan {
    QStringList taken;
    QString firstMoney;
    QString secondMoney;
    QString balanceColumn; // a money column that runs as the balance of another column
    QString paidOut;       // of two money columns, the one the printed signs show as paid out
    QString textColumn;
    qsizetype bestLength = 0;
    bool typeRejected = false;
    bool rowDecided = false;
    // The records the scan passed over for an opening balance, by their first line: the pass over
    // the money columns after it passes over the same ones without asking again.
    std::vector<bool> openingBalanceLines;
};

bool IsMarker(QStringView v) {
    return IsOneOf(v, kMarkers);
}

bool NoAmountColumnMapped(const TCSVConfig& c) {
    return c.AmountField.isEmpty() && c.AmountInField.isEmpty() && c.AmountOutField.isEmpty();
}

bool ThirdFromEnd(const QString& s, QChar c) {
    const qsizetype i = s.indexOf(c);
    return i >= 0 && i == s.size() - 3;
}

// A type column whose values are no markers (and whose name is no bank code) loses its mapping.
void RejectFalseTypeColumn(const QString& name, QStringView v, TCSVConfig& c, DataScan& scan) {
    if (name != c.ColumnTypeField || !scan.taken.contains(name) || IsMarker(v)) return;
    const QString upper = name.toUpper();
    if (upper.contains(QLatin1String("BAI")) || upper.contains(QLatin1String("CODE"))) return;
    c.ColumnTypeField.clear();
    scan.taken.removeOne(name);
    scan.typeRejected = true;
}

void NoteMoney(const QString& name, qsizetype k, const QStringList& header, const QString& cleaned,
               DataScan& scan) {
    const QChar decimal = CurrentLocale().decimalSeparator;
    const bool looksLikeMoney = ThirdFromEnd(cleaned, u'.') || ThirdFromEnd(cleaned, u',') ||
                                (!scan.firstMoney.isEmpty() && k >= 2 && header[k - 1] == scan.firstMoney) ||
                                (decimal != u'.' && ThirdFromEnd(cleaned, decimal));
    if (!looksLikeMoney) return;
    if (name != scan.firstMoney && name != scan.secondMoney) {
        if (scan.firstMoney.isEmpty())
            scan.firstMoney = name;
        else
            scan.secondMoney = name;
    }
    scan.rowDecided = true;
}

bool AnyMoneyKnown(const TCSVConfig& c, const DataScan& scan) {
    return !NoAmountColumnMapped(c) || !scan.firstMoney.isEmpty() || !scan.secondMoney.isEmpty();
}

// What a value is, apart from the scan's state: worked out once per distinct value. Whether it is
// a date is asked once: IsDate reads in the same current order with the same year, so a value
// that does not convert as a date is no date to it either.
struct ValueFacts {
    QString cleaned;
    bool isAmount = false;
    bool isDate = false;
    bool isExponent = false;
};

ValueFacts FactsOf(const QString& v) {
    ValueFacts f;
    f.cleaned = CleanAmountText(v);
    double x = 0;
    f.isAmount = TryParseAmount(f.cleaned, x, true);
    TDateTime d = 0;
    f.isDate = ProbeConvertDate(v, d, TDateHelper::GetCurrentDateFormat());
    f.isExponent = IsExponentNumber(v);
    return f;
}

using ValueFactsMemo = ValueMemo<ValueFacts>;

void NoteText(const QString& name, QStringView v, const ValueFacts& facts, const TCSVConfig& c,
              DataScan& scan) {
    if (!c.MemoField.isEmpty() || !c.NameField.isEmpty() || v.size() <= scan.bestLength) return;
    if (facts.isAmount || facts.isDate || facts.isExponent) return;
    if (name.toUpper().contains(QLatin1String("TYPE")) && !scan.typeRejected) return;
    if (TMatchHelper::Match(name, keywords::NoTextColumn())) return;
    scan.textColumn = name;
    scan.bestLength = v.size();
}

// The value trimmed and upper-cased as AnsiUpperCase makes it, written into `buffer`: a string is
// made only of a value the memo has not seen.
QStringView UpperValue(QStringView field, QVarLengthArray<char16_t, 64>& buffer) {
    const QStringView t = TrimView(field);
    buffer.resize(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        buffer[i] = AnsiUpperChar(t[i].unicode());
    return QStringView(buffer.constData(), buffer.size());
}

void ScanField(qsizetype k, QStringView field, const QStringList& header, TCSVConfig& c, DataScan& scan,
               ValueFactsMemo& memo) {
    const QString& name = header[k];
    // A taken column needs no look unless it is the type column, whose values are checked.
    if (scan.taken.contains(name) && name != c.ColumnTypeField) return;
    QVarLengthArray<char16_t, 64> buffer;
    const QStringView v = UpperValue(field, buffer);
    if (v.isEmpty()) return;
    RejectFalseTypeColumn(name, v, c, scan);
    if (scan.taken.contains(name)) return;
    const ValueFacts facts = memo.Of(v, FactsOf);
    if (facts.isDate) {
        if (c.DateField.isEmpty()) {
            c.DateField = name;
            scan.taken.append(name);
        }
        return;
    }
    if (NoAmountColumnMapped(c) && facts.isAmount && scan.secondMoney.isEmpty() && !scan.rowDecided) {
        NoteMoney(name, k, header, facts.cleaned, scan);
        return;
    }
    if (v == QStringLiteral("*") && c.ClearedField.isEmpty()) {
        c.ClearedField = name;
        scan.taken.append(name);
        return;
    }
    if (IsOneOf(v, kCurrencyCodes) && c.CurrencyField.isEmpty()) return;
    if (IsMarker(v) && AnyMoneyKnown(c, scan) && c.ColumnTypeField.isEmpty() && !scan.typeRejected) {
        c.ColumnTypeField = name;
        scan.taken.append(name);
        return;
    }
    NoteText(name, v, facts, c, scan);
}

// TMatchHelper's test for "OPENING BALANCE" anywhere. Only a line that holds a B, a G and a P in
// some case can pass it (no other character upper-cases into them): three quick searches rule
// out most lines without the test.
bool MentionsOpeningBalance(QStringView line) {
    for (const char16_t upper : {u'P', u'B', u'G'})
        if (!line.contains(QChar(upper)) && !line.contains(QChar(upper | 0x20))) return false;
    static const TKeywordList openingBalance(keywords::OpeningBalance());
    return openingBalance.Match(TNormalizedValue(line), false, false);
}

// The strict reading of a money value, as the scan tells money apart; none for an empty field or
// one that is no amount.
std::optional<double> ReadMoney(const QString& field) {
    const QString v = AnsiUpperCase(Trim(field));
    double x = 0;
    if (v.isEmpty() || !TryParseAmount(CleanAmountText(v), x, true)) return std::nullopt;
    return x;
}

using MoneyMemo = ValueMemo<std::optional<double>>;

// Whether a column runs as the balance of another. The balance of each row is the one before it
// plus (a file listed newest first: minus) the other column's value in the same row (the balance
// after the booking) or in the row before (the balance before it): four ways, each kept while
// every step agrees to the cent. Balances that never move, and bookings that never change (a
// count of 1 on each row of a two-row file), prove nothing.
class RunningBalance {
public:
    void Add(double balance, double value) {
        constexpr double kHalfCent = 0.005;
        if (rows_ > 0) {
            const double step = balance - lastBalance_;
            for (int way = 0; way < 4; ++way) {
                const double sign = way < 2 ? 1.0 : -1.0;
                const double booked = way % 2 == 0 ? value : lastValue_;
                holds_[way] = holds_[way] && qAbs(step - sign * booked) < kHalfCent;
            }
            moved_ = moved_ || qAbs(step) >= kHalfCent;
            varied_ = varied_ || qAbs(value - lastValue_) >= kHalfCent;
        }
        lastBalance_ = balance;
        lastValue_ = value;
        ++rows_;
    }
    // A row with only one of the two values: a balance and its bookings fill the same rows.
    void Break() { broken_ = true; }
    bool Failed() const {
        return broken_ || std::none_of(holds_.begin(), holds_.end(), [](bool h) { return h; });
    }
    bool Runs() const { return !Failed() && rows_ >= 2 && moved_ && varied_; }

private:
    std::array<bool, 4> holds_{true, true, true, true};
    double lastBalance_ = 0;
    double lastValue_ = 0;
    int rows_ = 0;
    bool moved_ = false;
    bool varied_ = false;
    bool broken_ = false;
};

// A money column of the scan beside one other column: does either run as the balance of the other?
struct BalancePair {
    int money = 0; // 0: the scan's first money column, 1: its second
    qsizetype other = 0;
    RunningBalance moneyRuns;
    RunningBalance otherRuns;
};

// How the values of one of the scan's money columns are printed.
struct PrintedSigns {
    int values = 0;
    int negatives = 0; // printed with a minus or in brackets
};

struct MoneyColumnsRead {
    QList<BalancePair> pairs; // those whose money column may still run as a balance
    std::array<bool, 2> paired{false, false};
    std::array<QSet<qsizetype>, 2> heldAlone; // columns holding a number on a row before pairing
                                              // that the money column leaves empty
    std::array<PrintedSigns, 2> signs;

    // Column i of two is printed negative throughout, and the other never is.
    bool PrintedOut(int i) const {
        return signs[i].values > 0 && signs[i].negatives == signs[i].values && signs[1 - i].negatives == 0;
    }
    // Nothing more to learn: no pair left to fail, and the signs of two columns already tell
    // that neither is printed out (or there is one column only).
    bool Done(const std::array<qsizetype, 2>& money) const {
        if (!pairs.isEmpty() || !paired[0] || (money[1] >= 0 && !paired[1])) return false;
        if (money[1] < 0) return true;
        for (int i = 0; i < 2; ++i)
            if (signs[i].negatives == signs[i].values && signs[1 - i].negatives == 0) return false;
        return true;
    }
};

// One pass over the data rows, linear in their fields: which money columns of the scan run as a
// balance, and how their values are printed.
MoneyColumnsRead ReadMoneyColumns(CSVLineViews lines, const TCSVConfig& c, const QStringList& header,
                                  const std::array<qsizetype, 2>& money, const DataScan& scan) {
    const std::vector<bool>& passedOver = scan.openingBalanceLines;
    MoneyColumnsRead read;
    MoneyMemo memo;
    FieldRow split;
    const CSVFieldViews& row = split.fields;
    auto valueAt = [&](qsizetype k) {
        return k < row.size() && k < header.size() ? memo.Of(row[k], ReadMoney) : std::optional<double>();
    };
    // A money column is paired on the first row that holds it, with the columns that hold a number
    // there too and held none on a row before that: any other has failed already.
    auto pair = [&](int i) {
        read.paired[i] = true;
        for (qsizetype k = 0; k < row.size() && k < header.size(); ++k)
            if (k != money[i] && !scan.taken.contains(header[k]) && !read.heldAlone[i].contains(k) &&
                valueAt(k))
                read.pairs.append({i, k, {}, {}});
        read.heldAlone[i].clear();
    };
    auto noteHeldAlone = [&](int i) {
        for (qsizetype k = 0; k < row.size() && k < header.size(); ++k)
            if (k != money[i] && valueAt(k)) read.heldAlone[i].insert(k);
    };
    ForEachRecord(lines, FirstDataLine(c), [&](QStringView record, qsizetype line, qsizetype end) {
        if (end < 0 || passedOver[static_cast<std::size_t>(line)]) return true;
        SplitFields(record, c.CFieldSeparator, split);
        std::array<std::optional<double>, 2> values;
        for (int i = 0; i < 2; ++i) {
            if (money[i] < 0) continue;
            values[i] = valueAt(money[i]);
            if (!values[i] && !read.paired[i]) noteHeldAlone(i);
            if (!values[i]) continue;
            ++read.signs[i].values;
            if (*values[i] < 0 && HasPrintedSign(row[money[i]])) ++read.signs[i].negatives;
            if (!read.paired[i]) pair(i);
        }
        for (BalancePair& p : read.pairs) {
            const std::optional<double>& m = values[p.money];
            const std::optional<double> o = valueAt(p.other);
            if (m.has_value() != o.has_value()) {
                p.moneyRuns.Break();
                p.otherRuns.Break();
            }
            if (!m || !o) continue;
            p.moneyRuns.Add(*m, *o);
            p.otherRuns.Add(*o, *m);
        }
        read.pairs.removeIf([](const BalancePair& p) { return p.moneyRuns.Failed(); });
        return !read.Done(money);
    });
    return read;
}

// The column whose values run as the balance of money column i, preferring the other money
// column, else the leftmost; -1 when none does (or when each runs as the balance of the other).
qsizetype ExplainingColumn(const MoneyColumnsRead& read, int i, qsizetype otherMoney) {
    qsizetype found = -1;
    for (const BalancePair& p : read.pairs) {
        if (p.money != i || !p.moneyRuns.Runs() || p.otherRuns.Runs()) continue;
        if (p.other == otherMoney) return p.other;
        if (found < 0) found = p.other;
    }
    return found;
}

// A running balance is no transaction amount: a money column of the scan that runs as the
// balance of another column is the balance, and that other column the amount, wherever the two
// stand and whether or not the scan saw the amount as money (the first money field of a row
// decides it, and whole numbers do not look like money). Of two money columns left, one printed
// negative throughout while the other never is, is paid out.
void SettleMoneyColumns(CSVLineViews lines, const TCSVConfig& c, const QStringList& header, DataScan& scan) {
    if (scan.firstMoney.isEmpty()) return;
    const std::array<qsizetype, 2> money{header.indexOf(scan.firstMoney),
                                         scan.secondMoney.isEmpty() ? -1 : header.indexOf(scan.secondMoney)};
    const MoneyColumnsRead read = ReadMoneyColumns(lines, c, header, money, scan);
    for (int i = 0; i < 2; ++i) {
        if (money[i] < 0) continue;
        const qsizetype amount = ExplainingColumn(read, i, money[1 - i]);
        if (amount < 0) continue;
        scan.balanceColumn = header[money[i]];
        scan.firstMoney = header[amount];
        scan.secondMoney.clear();
        return;
    }
    if (money[1] < 0) return;
    if (read.PrintedOut(0)) scan.paidOut = scan.firstMoney;
    if (read.PrintedOut(1)) scan.paidOut = scan.secondMoney;
}

void WriteGuesses(const DataScan& scan, const QStringList& header, TCSVConfig& c) {
    if (!scan.balanceColumn.isEmpty() && c.BalanceField.isEmpty()) c.BalanceField = scan.balanceColumn;
    if (!scan.firstMoney.isEmpty() && !scan.secondMoney.isEmpty()) {
        // Paid out is the column printed negative, else the left one, not the one a row met
        // first: a file that starts with a deposit had every sign reversed.
        const bool firstIsOut = scan.paidOut.isEmpty()
                                    ? header.indexOf(scan.firstMoney) < header.indexOf(scan.secondMoney)
                                    : scan.paidOut == scan.firstMoney;
        c.AmountOutField = firstIsOut ? scan.firstMoney : scan.secondMoney;
        c.AmountInField = firstIsOut ? scan.secondMoney : scan.firstMoney;
    } else if (!scan.firstMoney.isEmpty()) {
        c.AmountField = scan.firstMoney;
    }
    if (scan.textColumn.isEmpty()) return;
    if (c.MemoField.isEmpty())
        c.MemoField = scan.textColumn;
    else if (c.NameField.isEmpty() &&
             !TMatchHelper::Match(scan.textColumn, keywords::NoNameColumn(), false, true))
        c.NameField = scan.textColumn;
}

} // namespace

namespace csvimport {

void MatchColumns(CSVLineViews lines, const QStringList& header, TCSVConfig& config) {
    CopyCSVFormat(config, config);
    if (lines.empty()) return;
    HeaderMatcher m{lines, config, header, NamesHoldingKeywords(header), {}, {}, 1, {}, {}};
    for (m.pass = 1; m.pass <= 3; ++m.pass)
        m.RunPass();
    WriteFound(m.found, config);
}

bool GuessColumns(CSVLineViews lines, const QStringList& header, TCSVConfig& config) {
    const int first = FirstDataLine(config);
    if (first >= static_cast<qsizetype>(lines.size())) return false;
    LearnedOrderGuard guard;
    DataScan scan;
    ListMappedColumns(config, scan.taken);
    FieldRow row;
    ValueFactsMemo memo;
    bool allTaken = false;
    scan.openingBalanceLines.resize(lines.size());
    ForEachRecord(lines, first, [&](QStringView record, qsizetype line, qsizetype end) {
        if (end < 0) return true;
        if (MentionsOpeningBalance(record)) {
            scan.openingBalanceLines[static_cast<std::size_t>(line)] = true;
            return true;
        }
        SplitFields(record, config.CFieldSeparator, row);
        while (row.fields.size() < header.size())
            row.fields.append(QStringView());
        scan.rowDecided = false;
        for (qsizetype k = 0; k < row.fields.size() && k < header.size(); ++k)
            ScanField(k, row.fields[k], header, config, scan, memo);
        allTaken = scan.taken.size() >= header.size();
        return !allTaken;
    });
    if (allTaken) return true;
    SettleMoneyColumns(lines, config, header, scan);
    WriteGuesses(scan, header, config);
    return false;
}

} // namespace csvimport

void MatchColumnsByHeader(const QStringList& lines, TCSVConfig& config) {
    QStringList header;
    GetCSVHeader(lines, header, config);
    MatchColumns(LineViews(ViewsOf(lines)), header, config);
}

bool GuessColumnsFromData(const QStringList& lines, TCSVConfig& config) {
    if (lines.isEmpty()) return false;
    QStringList header;
    GetCSVHeader(lines, header, config);
    return GuessColumns(LineViews(ViewsOf(lines)), header, config);
}
