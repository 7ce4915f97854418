// Records over line breaks, date probes without learning, line trimming, the date memo, and the
// line texts of a file.
#include "csvimport/CSVInternal.h"
#include "platform/CodePage.h"
#include "platform/StrUtils.h"

namespace csvimport {

// A line with an odd number of quotes leaves a field open (an escaped quote counts twice), and the
// next such line closes it. Only the last of them can stay open, so the look ahead stays linear.
namespace {

bool LeavesQuoteOpen(QStringView line) {
    return line.contains(u'"') && line.count(u'"') % 2 != 0; // most lines hold no quote
}

} // namespace

qsizetype RecordEnd(CSVLineViews lines, qsizetype first) {
    if (!LeavesQuoteOpen(lines[first])) return first;
    for (qsizetype i = first + 1; i < static_cast<qsizetype>(lines.size()); ++i)
        if (LeavesQuoteOpen(lines[i])) return i;
    return -1;
}

QString RecordText(CSVLineViews lines, qsizetype first, qsizetype last) {
    QString text = lines[first].toString();
    for (qsizetype i = first + 1; i <= last; ++i) {
        text += u' ';
        text += lines[i];
    }
    return text;
}

QList<QStringView> ViewsOf(const QStringList& texts) {
    QList<QStringView> views;
    views.reserve(texts.size());
    for (const QString& t : texts)
        views.append(t);
    return views;
}

QStringList TextsOf(const CSVFieldViews& views) {
    QStringList texts;
    texts.reserve(views.size());
    for (const QStringView v : views)
        texts.append(v.toString());
    return texts;
}

bool HasPrintedSign(QStringView v) {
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

DateMemo::Reading DateMemo::Read(QStringView s, const QString& order) {
    if (order != order_) {
        entries_.Clear();
        order_ = order;
    }
    Reading r = entries_.Of(s, [&order](const QString& text) {
        Reading read;
        read.ok = TDateHelper::ConvertDate(text, read.date, order, 0, read.found);
        read.inAnotherOrder = read.ok && read.found.orderIndex != TDateHelper::GetDateFormatIndex(order);
        read.text = text;
        return read;
    });
    // What the text proves is confirmed on every reading, as ConvertDate would confirm it.
    if (!r.found.provedOrder.isEmpty()) TDateHelper::SetConfirmedDateFormat(r.found.provedOrder);
    if (r.inAnotherOrder) anotherOrder_ = true;
    return r;
}

} // namespace csvimport

QString CSVRecordText(CSVLineViews lines, qsizetype first) {
    const qsizetype end = csvimport::RecordEnd(lines, first);
    return csvimport::RecordText(lines, first, end < 0 ? first : end);
}

CSVFileText::CSVFileText(const QString& text) : text_(text), lines_(SplitLineViews(text_)) {}

CSVFileText::CSVFileText(const QStringList& lines) {
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size();
    text_.reserve(length);
    for (const QString& line : lines)
        text_ += line;
    lines_.reserve(lines.size());
    qsizetype at = 0;
    for (const QString& line : lines) {
        lines_.append(QStringView(text_).mid(at, line.size()));
        at += line.size();
    }
}
