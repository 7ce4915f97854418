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
    LearnedOrderGuard guard;
    return TDateHelper::IsDate(s);
}

bool ProbeConvertDate(const QString& s, TDateTime& d, const QString& order) {
    LearnedOrderGuard guard;
    return TDateHelper::ConvertDate(s, d, order, 0);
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
    // The answer of a text depends on the order, the dot switch and the working year.
    const bool dot = TDateHelper::IsDotConsideredAsSeparator();
    const int year = TDateHelper::CurrentYear();
    if (order != order_ || dot != dotSwitch_ || year != year_ || entries_.size() > 200000) {
        entries_.clear();
        order_ = order;
        dotSwitch_ = dot;
        year_ = year;
    }
    const auto it = entries_.find(s);
    if (it != entries_.end()) {
        if (!it->second.taught.isEmpty()) TDateHelper::SetConfirmedDateFormat(it->second.taught);
        date = it->second.date;
        return it->second.ok;
    }
    // An empty learned order marks "nothing taught": the conversion sets it only when it learns.
    const QString before = TDateHelper::ConfirmedDateFormat();
    TDateHelper::SetConfirmedDateFormat(QString());
    Entry e;
    int readIn = -1;
    e.ok = TDateHelper::ConvertDate(s, e.date, order, 0, readIn);
    e.taught = TDateHelper::ConfirmedDateFormat();
    if (e.taught.isEmpty()) TDateHelper::SetConfirmedDateFormat(before);
    if (e.ok && readIn != TDateHelper::GetDateFormatIndex(order)) anotherOrder_ = true;
    entries_.emplace(s, e);
    date = e.date;
    return e.ok;
}

} // namespace csvimport

QString CSVRecordText(const QStringList& lines, qsizetype first) {
    const qsizetype end = csvimport::RecordEnd(lines, first);
    return end < 0 ? lines[first] : csvimport::RecordText(lines, first, end);
}
