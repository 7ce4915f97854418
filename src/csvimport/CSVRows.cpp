// Row splitting, reading values by column name, and the import loop.
#include "csvimport/CSVInternal.h"
#include "csvimport/CSVKeywords.h"
#include "model/AmountHelper.h"
#include "model/MatchHelper.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"

#include <QSet>
#include <cmath>
#include <memory>

using namespace csvimport;

namespace {

bool IsBlankLine(QStringView line) {
    for (QChar c : line)
        if (!IsBlankChar(c)) return false;
    return true;
}

// A whole line wrapped in one pair of quotes, holding separators but no other quote.
QStringView UnwrapQuotedLine(QStringView s, QChar sep) {
    if (s.size() < 2 || s.front() != u'"' || s.back() != u'"') return s;
    const QStringView inner = s.mid(1, s.size() - 2);
    if (inner.contains(sep) && !inner.contains(u'"')) return inner;
    return s;
}

// The field collected since `from` in the row's own text, trimmed and without its outer quote
// pairs. The pairs are counted and cut once: cutting them one by one copied a field of a million
// quote characters once per pair.
void AppendField(FieldRow& row, qsizetype from) {
    QStringView f = TrimView(QStringView(row.unquoted).mid(from));
    while (f.size() >= 3 && f.front() == u'"' && f.back() == u'"')
        f = TrimView(f.mid(1, f.size() - 2));
    row.fields.append(f);
}

// The splitter's date switch: a field that is a date written with "/" or "-" means the dot no
// longer separates date parts for this run. The cheap character test comes first.
void OfferToDateSwitch(const CSVFieldViews& fields) {
    if (!TDateHelper::IsDotConsideredAsSeparator()) return;
    for (const QStringView f : fields) {
        if (!f.contains(u'/') && !f.contains(u'-')) continue;
        if (ProbeIsDate(f.toString())) {
            TDateHelper::ConsiderDotAsSeparator(false);
            return;
        }
    }
}

// Most lines hold no quote and no no-break space: their fields are the trimmed pieces between
// separators, which the character loop of SplitFields would give as well. Split in one pass;
// false, with the fields left unfinished, at the first quote or no-break space.
bool SplitPlainLine(QStringView s, CSVFieldViews& fields, QChar sep) {
    const QChar* p = s.data();
    const qsizetype n = s.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (c == u'"' || c.unicode() == 0xA0) return false;
        if (c != sep) continue;
        fields.append(TrimView(s.mid(from, i - from)));
        from = i + 1;
    }
    fields.append(TrimView(s.mid(from)));
    return true;
}

bool AllFieldsEmpty(const CSVFieldViews& row) {
    for (const QStringView f : row)
        if (!f.isEmpty()) return false;
    return true;
}

int LastNonBlankLine(CSVLineViews lines) {
    for (auto i = static_cast<qsizetype>(lines.size()) - 1; i >= 0; --i)
        if (!IsBlankLine(lines[i])) return static_cast<int>(i);
    return -1;
}

bool HoldsTotalMark(const CSVFieldViews& row) {
    for (const QStringView f : row)
        if (f.contains(QLatin1String("TOTAL:"), Qt::CaseInsensitive)) return true;
    return false;
}

// One signed amount column: the sign of an unmarked row is the file's to decide.
bool HasOneSignedAmountColumn(const TCSVConfig& config) {
    if (!config.AmountField.isEmpty()) return true;
    return !config.AmountInField.isEmpty() &&
           config.AmountInField.compare(config.AmountOutField, Qt::CaseInsensitive) == 0;
}

// What one run of the loop keeps while it walks the rows.
struct LoopState {
    QString debitType;
    QString creditType;
    int count = 0;
    qsizetype firstAdded = 0;
    // Kept rows without a date, with the row they came from, for a second look after the loop.
    QList<QPair<TParsedTransaction*, RowAccount>> undated;
    QList<int> undatedLines;
};

void NoteTypes(const TParsedTransaction& t, LoopState& st) {
    if (t.TransactionType() == 1 && st.debitType.isEmpty()) st.debitType = t.TransType();
    if (t.TransactionType() == 2 && st.creditType.isEmpty()) st.creditType = t.TransType();
}

bool IsBalanceRow(const TParsedTransaction& t) {
    static const TKeywordList phrases(keywords::BalancePhrases());
    return t.Date() == 0 && t.Amount() == 0 && phrases.Match(t.RawMemo(), false, true);
}

// Makes the transaction of one row and keeps it when it is one. Its account is assigned once
// it is kept; a row without a date waits for the second look after the loop.
void ImportRow(int lineIndex, const CSVFieldViews& row, const RowMapping& map, const TCSVConfig& config,
               const QString& aLabel, RowMemos& memos, QList<TParsedTransaction*>& transactions,
               LoopState& st) {
    auto t = std::make_unique<TParsedTransaction>();
    if (!FillRowValues(map, row, *t, config, &memos)) return;
    if (IsBalanceRow(*t)) return;
    const RowAccount facts = ReadRowAccount(map, row);
    TParsedTransaction* kept = t.release();
    transactions.append(kept);
    kept->SetRow(static_cast<int>(transactions.size()));
    ++st.count;
    if (kept->Date() == 0) {
        TDateTime ignored = 0;
        TDateHelper::ConvertDate(kept->RawDate(), ignored, 0); // the recogniser notes the order it sees
        st.undated.append({kept, facts});
        st.undatedLines.append(lineIndex);
    } else {
        AssignRowAccount(facts, *kept, aLabel);
    }
    NoteTypes(*kept, st);
}

// A file that marks only its credits: the unmarked rows of this run are money out.
void SignUnmarkedRows(const TCSVConfig& config, QList<TParsedTransaction*>& transactions,
                      const LoopState& st) {
    if (!st.debitType.isEmpty() || st.creditType.isEmpty() || !HasOneSignedAmountColumn(config)) return;
    for (qsizetype i = st.firstAdded; i < transactions.size(); ++i) {
        TParsedTransaction* t = transactions[i];
        if (t->TransType().isEmpty()) t->SetAmount(-qAbs(t->Amount()));
    }
}

// True when the data proved another order, which every transaction of the list is read in again.
bool RedateWithConfirmedOrder(QList<TParsedTransaction*>& transactions) {
    if (!TDateHelper::RescanNeeded()) return false;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    for (TParsedTransaction* t : std::as_const(transactions)) {
        TDateTime d = 0;
        if (TDateHelper::ConvertDate(t->RawDate(), d, 0)) t->SetDate(d);
    }
    return true;
}

// The order in which every date of the run reads, trying `order` first and then the orders after
// it in the list; when none reads them all, the one that reads the most rows.
QString OrderOfTheColumn(const TextMap<int>& rowsOfText, const QString& order) {
    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    const qsizetype start = qMax<qsizetype>(0, orders.indexOf(order.toLower()));
    int total = 0;
    for (const auto& [text, n] : rowsOfText)
        total += n;
    QString best;
    int bestRows = -1;
    for (qsizetype k = 0; k < orders.size(); ++k) {
        const QString& candidate = orders[(start + k) % orders.size()];
        int rows = 0;
        for (const auto& [text, n] : rowsOfText) {
            TDateTime d = 0;
            if (TDateHelper::ConvertDateInOrder(text, d, candidate, 0)) rows += n;
        }
        if (rows == total) return candidate;
        if (rows > bestRows) {
            best = candidate;
            bestRows = rows;
        }
    }
    return best;
}

// The rows of one date column are read in one order: "03/01/18" was read month-first beside
// "13/01/18" day-first, as two-digit years of long ago prove no order to the recogniser. A date
// that does not read in that order keeps the reading of the order that reads it.
void ReadDatesInOneOrder(const TCSVConfig& config, const QString& firstOrder,
                         QList<TParsedTransaction*>& transactions, qsizetype firstAdded) {
    if (config.DateField.isEmpty()) return;
    TextMap<int> rowsOfText;
    for (qsizetype i = firstAdded; i < transactions.size(); ++i)
        if (!transactions[i]->RawDate().isEmpty()) ++rowsOfText[transactions[i]->RawDate()];
    if (rowsOfText.empty()) return;
    const QString order = OrderOfTheColumn(rowsOfText, firstOrder);
    // The rows were read in the first order already, which every text that reads in it got.
    if (TDateHelper::GetDateFormatIndex(order) == TDateHelper::GetDateFormatIndex(firstOrder)) return;
    TextMap<TDateTime> dateOfText;
    for (const auto& [text, n] : rowsOfText) {
        TDateTime d = 0;
        if (TDateHelper::ConvertDateInOrder(text, d, order, 0)) dateOfText.emplace(text, d);
    }
    for (qsizetype i = firstAdded; i < transactions.size(); ++i) {
        const auto it = dateOfText.find(transactions[i]->RawDate());
        if (it != dateOfText.end() && it->second != transactions[i]->Date())
            transactions[i]->SetDate(it->second);
    }
}

// The row as it is reported: the label, the line number counted in the file as it was given.
QString SkippedRow(CSVLineViews lines, int line, int trimmedTop, const QString& aLabel) {
    return QStringLiteral("%1: row %2: %3").arg(aLabel).arg(line + trimmedTop + 1).arg(lines[line]);
}

void ReportUnclosedRecord(CSVLineViews lines, int line, int trimmedTop, const QString& aLabel,
                          TCSVImportReport* report) {
    if (!report) return;
    report->skippedRows.append(SkippedRow(lines, line, trimmedTop, aLabel));
    report->notes.append(
        QStringLiteral(
            "row %1: a quoted field does not close before the end of the file; the row is left out")
            .arg(line + trimmedTop + 1));
}

// Rows still without a date are left out and reported; the others get their accounts now.
void SettleUndatedRows(CSVLineViews lines, int trimmedTop, const QString& aLabel, const QString& dateColumn,
                       QList<TParsedTransaction*>& transactions, LoopState& st, TCSVImportReport* report) {
    if (st.undated.isEmpty()) return;
    QList<TParsedTransaction*> dropped;
    for (qsizetype k = 0; k < st.undated.size(); ++k) {
        TParsedTransaction* t = st.undated[k].first;
        if (t->Date() != 0) {
            AssignRowAccount(st.undated[k].second, *t, aLabel);
            continue;
        }
        const int line = st.undatedLines[k];
        if (report) {
            report->skippedRows.append(SkippedRow(lines, line, trimmedTop, aLabel));
            report->undated.append(
                {line + trimmedTop + 1, dateColumn, t->RawDate(), QStringLiteral("row left out")});
        }
        dropped.append(t);
    }
    if (dropped.isEmpty()) return;
    const QSet<TParsedTransaction*> gone(dropped.begin(), dropped.end());
    qsizetype out = st.firstAdded;
    for (qsizetype i = st.firstAdded; i < transactions.size(); ++i) {
        if (gone.contains(transactions[i])) continue;
        transactions[out] = transactions[i];
        transactions[out]->SetRow(static_cast<int>(out + 1));
        ++out;
    }
    transactions.resize(out);
    st.count -= static_cast<int>(dropped.size());
    qDeleteAll(dropped);
}

} // namespace

void csvimport::SplitFields(QStringView line, QChar sep, FieldRow& row) {
    row.fields.clear();
    if (line.isEmpty()) return;
    const QStringView s = UnwrapQuotedLine(TrimLine(line, sep), sep);
    if (SplitPlainLine(s, row.fields, sep)) {
        OfferToDateSwitch(row.fields);
        return;
    }
    row.fields.clear();
    // The fields are collected one after another in the row's own text, which has room for them
    // all before the first is collected: it never moves, and the views into it stay valid.
    row.unquoted.resize(0);
    row.unquoted.reserve(s.size());
    qsizetype from = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c.unicode() == 0xA0) c = QChar(u' ');
        if (c == u'"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 < s.size() && s[i + 1] == u'"') {
                row.unquoted.append(c);
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == sep && !inQuotes) {
            AppendField(row, from);
            from = row.unquoted.size();
        } else {
            row.unquoted.append(c);
        }
    }
    AppendField(row, from);
    OfferToDateSwitch(row.fields);
}

void SplitCSVLine(const QString& line, QStringList& fields, QChar sep) {
    FieldRow row;
    SplitFields(line, sep, row);
    fields = TextsOf(row.fields);
}

QString RowTypeSignature(const QStringList& fields, const QString& emptyMark) {
    return RowSignature(ViewsOf(fields), emptyMark);
}

QString csvimport::RowSignature(const CSVFieldViews& fields, const QString& emptyMark) {
    const QChar decimal = CurrentLocale().decimalSeparator;
    const QString order = TDateHelper::GetCurrentDateFormat();
    QString sig;
    for (const QStringView raw : fields) {
        const QString f = TrimView(raw).toString();
        TDateTime d = 0;
        double v = 0;
        if (f.isEmpty())
            sig += emptyMark;
        else if (ProbeConvertDate(f, d, order))
            sig += u'D';
        else if (TryParseAmount(f, v, true))
            sig += (v != std::trunc(v) || f.contains(u'.') || (decimal != u'.' && f.contains(decimal)))
                       ? u'F'
                       : u'N';
        else
            sig += u'S';
    }
    return sig;
}

int csvimport::IndexOfColumn(const QStringList& header, const QString& name) {
    if (name.isEmpty()) return -1;
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

bool TryGetFieldByName(const QString& name, const QStringList& header, const QStringList& row,
                       QString& value) {
    value.clear();
    const int i = IndexOfColumn(header, name);
    if (i < 0) return false;
    if (i < row.size()) value = Trim(row[i]);
    return true;
}

QString GetFieldByName(const QString& name, const QStringList& header, const QStringList& row) {
    QString value;
    TryGetFieldByName(name, header, row, value);
    return value;
}

qsizetype LeadingEmptyLines(CSVLineViews lines) {
    qsizetype n = 0;
    while (n < static_cast<qsizetype>(lines.size()) && IsBlankLine(lines[n]))
        ++n;
    return n;
}

void TrimLeadingEmptyLines(QStringList& lines) {
    qsizetype n = 0;
    while (n < lines.size() && IsBlankLine(std::as_const(lines)[n]))
        ++n;
    if (n > 0) lines.remove(0, n); // a list with nothing to lose is not copied
}

int ParseCSVLines(QStringList& lines, const TCSVConfig& config, QStringList* header, const QString& aLabel,
                  const TCSVRowCallback& RowCallback, const TCSVHeaderCallback& HeaderCallback,
                  QList<TParsedTransaction*>* transactions, TCSVImportReport* report) {
    const int count = ParseCSVLines(LineViews(ViewsOf(lines)), config, header, aLabel, RowCallback,
                                    HeaderCallback, transactions, report);
    TrimLeadingEmptyLines(lines);
    return count;
}

int ParseCSVLines(CSVLineViews allLines, const TCSVConfig& config, QStringList* header, const QString& aLabel,
                  const TCSVRowCallback& RowCallback, const TCSVHeaderCallback& HeaderCallback,
                  QList<TParsedTransaction*>* transactions, TCSVImportReport* report) {
    TDateHelper::ConsiderDotAsSeparator(true);
    QStringList ownHeader;
    QStringList& hdr = header ? *header : ownHeader;
    const qsizetype blankTop = LeadingEmptyLines(allLines);
    const CSVLineViews lines = allLines.subspan(static_cast<std::size_t>(blankTop));
    const int trimmedTop = static_cast<int>(blankTop);
    GetHeader(lines, hdr, config);
    if (HeaderCallback) HeaderCallback(hdr);

    const RowMapping map(config, hdr);
    const int first = FirstDataLine(config);
    const int last = LastNonBlankLine(lines);
    const QChar sep = config.CFieldSeparator;
    RowMemos memos;
    LoopState st;
    if (transactions) st.firstAdded = transactions->size();
    FieldRow row;
    ForEachRecord(lines, first, [&](QStringView record, qsizetype i, qsizetype end) {
        if (end < 0) {
            // A quote that never closes would swallow the rest of the file: the line is left out.
            ReportUnclosedRecord(lines, static_cast<int>(i), trimmedTop, aLabel, report);
            return true;
        }
        if (!record.contains(sep)) return true;
        SplitFields(record, sep, row);
        while (row.fields.size() < hdr.size())
            row.fields.append(QStringView());
        if (AllFieldsEmpty(row.fields)) return true;
        // A closing total row ends the data wherever the data began.
        if (end == last && HoldsTotalMark(row.fields)) return false;
        if (RowCallback) RowCallback(static_cast<unsigned>(i), hdr, row.fields, config, aLabel);
        if (transactions)
            ImportRow(static_cast<int>(i), row.fields, map, config, aLabel, memos, *transactions, st);
        return true;
    });
    if (!transactions) return 0;
    SignUnmarkedRows(config, *transactions, st);
    const bool rescanned = RedateWithConfirmedOrder(*transactions);
    // Rows that all read in the order they were read with need no second look.
    if (rescanned || memos.dates.ReadInAnotherOrder()) {
        const QString firstOrder = rescanned || config.CDateFormat.isEmpty()
                                       ? TDateHelper::GetCurrentDateFormat()
                                       : config.CDateFormat;
        ReadDatesInOneOrder(config, firstOrder, *transactions, st.firstAdded);
    }
    SettleUndatedRows(lines, trimmedTop, aLabel, config.DateField, *transactions, st, report);
    return st.count;
}
