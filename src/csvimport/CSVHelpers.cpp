// Records over line breaks, date probes without learning, line trimming and the date memo.
#include "csvimport/CSVInternal.h"
#include "platform/StrUtils.h"

namespace csvimport {

// A line with an odd number of quotes leaves a field open (an escaped quote counts twice), and the
// next such line closes it. Only the last of them can stay open, so the look ahead stays linear.
namespace {

bool LeavesQuoteOpen(const QString& line) {
    return line.contains(u'"') && line.count(u'"') % 2 != 0; // most lines hold no quote
}

} // namespace

qsizetype RecordEnd(const QStringList& lines, qsizetype first) {
    if (!LeavesQuoteOpen(lines[first])) return first;
    for (qsizetype i = first + 1; i < lines.size(); ++i)
        if (LeavesQuoteOpen(lines[i])) return i;
    return -1;
}

QString RecordText(const QStringList& lines, qsizetype first, qsizetype last) {
    if (first == last) return lines[first];
    QString text = lines[first];
    for (qsizetype i = first + 1; i <= last; ++i) {
        text += u' ';
        text += lines[i];
    }
    return text;
}

bool HasPrintedSign(const QString& v) {
    return v.contains(u'-') || v.contains(u'+') || (v.contains(u'(') && v.contains(u')'));
}

bool ProbeIsDate(const QString& s) {
    TDateTime d = 0;
    return ProbeConvertDate(s, d, TDateHelper::GetCurrentDateFormat());
}

bool ProbeConvertDate(const QString& s, TDateTime& d, const QString& order) {
    TDateFinding notConfirmed;
    return TDateHelper::ConvertDate(s, d, order, 0, notConfirmed);
}

QStringView TrimLine(QStringView line, QChar sep) {
    auto trimmable = [sep](QChar c) { return IsBlankChar(c) && c != sep; };
    qsizetype b = 0;
    qsizetype e = line.size();
    while (b < e && trimmable(line[b]))
        ++b;
    while (e > b && trimmable(line[e - 1]))
        --e;
    return line.mid(b, e - b);
}

bool DateMemo::Convert(const QString& s, TDateTime& date, const QString& order) {
    if (order != order_) {
        entries_.Clear();
        order_ = order;
    }
    const Entry e = entries_.Of(s, [&order](const QString& text) {
        Entry read;
        read.ok = TDateHelper::ConvertDate(text, read.date, order, 0, read.found);
        return read;
    });
    // What the text proves is confirmed on every reading, as ConvertDate would confirm it.
    if (!e.found.provedOrder.isEmpty()) TDateHelper::SetConfirmedDateFormat(e.found.provedOrder);
    if (e.ok && e.found.orderIndex != TDateHelper::GetDateFormatIndex(order)) anotherOrder_ = true;
    date = e.date;
    return e.ok;
}

} // namespace csvimport

QString CSVRecordText(const QStringList& lines, qsizetype first) {
    const qsizetype end = csvimport::RecordEnd(lines, first);
    return end < 0 ? lines[first] : csvimport::RecordText(lines, first, end);
}
