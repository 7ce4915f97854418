// Helpers shared by the files of the delimited-text import; not part of its interface.
#pragma once

#include "csvimport/CSVParser.h"
#include "model/DateHelper.h"
#include "platform/TextMemo.h"
#include "platform/texthash/TextHash.h"

#include <QString>
#include <QStringView>

namespace csvimport {

// Restores the date order the recogniser has learned: detection must not teach it an order (only
// the mapped date column does). Its date probes convert without learning; this keeps it so.
class LearnedOrderGuard {
public:
    LearnedOrderGuard() : saved_(TDateHelper::ConfirmedDateFormat()) {}
    ~LearnedOrderGuard() { TDateHelper::SetConfirmedDateFormat(saved_); }
    LearnedOrderGuard(const LearnedOrderGuard&) = delete;
    LearnedOrderGuard& operator=(const LearnedOrderGuard&) = delete;

private:
    QString saved_;
};

// Index of the first data line: the line after the header, or the start line itself.
inline int FirstDataLine(const TCSVConfig& config) {
    return (config.CHasHeader ? 1 : 0) + config.FirstLine() - 1;
}

// A record is one line, or several when a quoted field runs on over line breaks until its closing
// quote. The index of the last line of the record that starts at line `first`, or -1 when its
// quote never closes.
qsizetype RecordEnd(CSVLineViews lines, qsizetype first);
// The text of lines first..last, a line break inside a field becoming a blank.
QString RecordText(CSVLineViews lines, qsizetype first, qsizetype last);

// Hands every record from line `from` on to visit(text, firstLine, lastLine) until it answers
// false; the text is the line itself, or the joined lines of a record that runs on. A line whose
// quote never closes comes alone, with lastLine -1, and the next record starts on the line after
// it.
template <class Visit>
void ForEachRecord(CSVLineViews lines, qsizetype from, Visit visit) {
    const auto count = static_cast<qsizetype>(lines.size());
    for (qsizetype i = from; i < count;) {
        const qsizetype end = RecordEnd(lines, i);
        if (end < 0) {
            if (!visit(lines[i], i, qsizetype(-1))) return;
            ++i;
            continue;
        }
        if (end == i) {
            if (!visit(lines[i], i, end)) return;
        } else {
            const QString joined = RecordText(lines, i, end);
            if (!visit(QStringView(joined), i, end)) return;
        }
        i = end + 1;
    }
}

// Views of the strings of a list, valid while the list is left as it is.
QList<QStringView> ViewsOf(const QStringList& texts);
inline CSVLineViews LineViews(const QList<QStringView>& views) {
    return {views.constData(), static_cast<std::size_t>(views.size())};
}
// The strings of views.
QStringList TextsOf(const CSVFieldViews& views);

// A record split into fields, as SplitCSVLine splits it (and offering them to the date switch as
// it does), without a string per field.
struct FieldRow {
    CSVFieldViews fields;
    QString unquoted; // the text of fields that lost quote characters: their views point into it
};
void SplitFields(QStringView line, QChar sep, FieldRow& row);

// MatchColumnsByHeader and GuessColumnsFromData with the header names made once by the caller.
void MatchColumns(CSVLineViews lines, const QStringList& header, TCSVConfig& config);
bool GuessColumns(CSVLineViews lines, const QStringList& header, TCSVConfig& config);
// GetCSVHeader and RowTypeSignature over views.
bool GetHeader(CSVLineViews lines, QStringList& header, const TCSVConfig& config);
QString RowSignature(const CSVFieldViews& fields, const QString& emptyMark);

// TDateHelper::IsDate and ConvertDate without their learning effect.
bool ProbeIsDate(const QString& s);
bool ProbeConvertDate(const QString& s, TDateTime& d, const QString& order);

// Answers about the values of a file, worked out once per distinct value.
template <class Answer>
class ValueMemo : public TextMemo<Answer> {
public:
    ValueMemo() : TextMemo<Answer>(100000) {}
};

// What the header line tests ask of a field: whether it is a date or an amount (a line holding
// one is no header) and whether it holds a header word.
struct FieldFacts {
    bool dateOrAmount = false;
    bool headerWord = false;
};
// Room for the fields of a whole line of 1 MB, so that its second look finds them all.
class FieldFactsMemo : public TextMemo<FieldFacts> {
public:
    FieldFactsMemo() : TextMemo<FieldFacts>(std::size_t(1) << 18) {}
};
int DetectHeaderLine(CSVLineViews lines, QChar sep, FieldFactsMemo& memo);
bool IsHeaderLine(CSVLineViews lines, QChar sep, int StartLine, FieldFactsMemo& memo);

// Trims blanks and control characters at both ends, but never the separator itself (a tab
// separator with an empty first or last column keeps that column).
QStringView TrimLine(QStringView line, QChar sep);

// Reads the date column's texts, remembering each text's answer and the order it proves, so a
// date that repeats is read once. Answers and what they teach the recogniser are those of
// ConvertDate.
class DateMemo {
public:
    struct Reading {
        bool ok = false;
        TDateTime date = 0;
        QString text; // the text read, one string for all the rows that hold it
        TDateFinding found;
        bool inAnotherOrder = false; // read in an order other than `order`
    };
    // The reading of a (non-empty) date text in `order`.
    Reading Read(QStringView s, const QString& order);
    // Some text read as a date only in an order other than the one it was read with.
    bool ReadInAnotherOrder() const { return anotherOrder_; }

private:
    TextMemo<Reading> entries_{200000};
    QString order_;
    bool anotherOrder_ = false;
};

// What the import loop remembers from row to row: the dates it read, and the texts of columns
// that repeat (a description or a category holds a few texts over many rows), so that the rows
// that hold one share a string.
struct RowMemos {
    DateMemo dates;
    TextMemo<QString> texts{200000};
};

// The columns of a mapping resolved to positions in the header (-1: not in the header).
struct RowMapping {
    explicit RowMapping(const TCSVConfig& config, const QStringList& header);
    int date = -1, check = -1, amount = -1, amountIn = -1, amountOut = -1, reference = -1, reference2 = -1;
    int account = -1, accountId = -1, accountType = -1, address = -1, category = -1, tag = -1, cls = -1;
    int iifType = -1, cleared = -1, reimbursed = -1, investmentAction = -1, securityName = -1, price = -1;
    int quantity = -1, commission = -1, amountTransferred = -1, currency = -1, bankId = -1, columnType = -1;
    int balance = -1, name = -1, memo = -1, parentClass = -1, invItem = -1, ticker = -1;
    int split[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // The further memo columns (Description2, Description3, ...) of a memo column ending in 1.
    QList<int> memoContinuation;
    // The in and out columns are one and the same column.
    bool sameInOut = false;
};

// The account facts of a row, assigned once the row is kept.
struct RowAccount {
    QString bankId, name, id, currency, type;
};

// Steps of FillTransactionFromRow without the account: the row's values into `t`. Only the values
// of mapped columns become strings.
bool FillRowValues(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
                   const TCSVConfig& config, RowMemos* memos);
RowAccount ReadRowAccount(const RowMapping& map, const CSVFieldViews& row);
void AssignRowAccount(const RowAccount& facts, TParsedTransaction& t, const QString& AFileName);

// A minus, a plus or brackets printed with an amount; a DR or CR marker is none (a card export
// writes CR in its credit column).
bool HasPrintedSign(QStringView v);

// Index of the header name equal to `name` without regard to case, or -1.
int IndexOfColumn(const QStringList& header, const QString& name);

} // namespace csvimport
