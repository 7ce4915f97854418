#include "ui/MappingGrid.h"

#include <algorithm>

TMappingGrid::TMappingGrid() : rows_{Row{}} {}

void TMappingGrid::SetTitles(const QString& nameTitle, const QString& valueTitle) {
    nameTitle_ = nameTitle;
    valueTitle_ = valueTitle;
}

namespace {

bool IsRule(const TMappingGrid::Row& r) {
    return !r.name.isEmpty() && !r.value.isEmpty();
}

// A name may hold "=": in the stored line it is escaped, so the line splits where the value starts.
QString StoredLine(const TMappingGrid::Row& r) {
    QString name = r.name;
    name.replace(QChar('\\'), QLatin1String("\\\\")).replace(QChar('='), QLatin1String("\\="));
    return name + QChar('=') + r.value;
}

// The row of a stored line: the name runs to the first "=" not escaped by "\"; a "\" before
// anything but "=" or "\" is kept as written, so a line without "\" splits at its first "=" as
// it always did. A line without "=" gives an empty row.
TMappingGrid::Row RowOfLine(const QString& line) {
    QString name;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QChar('=')) return {name, line.mid(i + 1)};
        const bool escape = c == QChar('\\') && i + 1 < line.size() &&
                            (line[i + 1] == QChar('=') || line[i + 1] == QChar('\\'));
        name += escape ? line[++i] : c;
    }
    return {};
}

} // namespace

void TMappingGrid::SetLines(const QStringList& lines) {
    rows_.clear();
    for (const QString& line : lines)
        rows_.append(RowOfLine(line));
    if (rows_.isEmpty()) rows_.append(Row{});
}

QStringList TMappingGrid::Lines() const {
    QStringList out;
    for (const Row& r : rows_)
        out << StoredLine(r);
    return out;
}

QList<TMappingGrid::Row> TMappingGrid::Rules() const {
    QList<Row> out;
    for (const Row& r : rows_)
        if (IsRule(r)) out << r;
    return out;
}

QStringList TMappingGrid::StoredRules() const {
    QStringList out;
    for (const Row& r : rows_)
        if (IsRule(r)) out << StoredLine(r);
    return out;
}

TextSet TMappingGrid::NameKeys() const {
    TextSet keys;
    for (const Row& r : rows_)
        keys.insert(NameKey(r.name));
    return keys;
}

void TMappingGrid::SortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

void TMappingGrid::Append(const QString& name, const QString& value) {
    if (rows_.size() == 1 && rows_[0].name.isEmpty() && rows_[0].value.isEmpty())
        rows_[0] = Row{name, value};
    else
        rows_.append(Row{name, value});
}

void TMappingGrid::MappingCleanup() {
    for (qsizetype i = 0; i < rows_.size();) {
        if (!rows_[i].name.isEmpty() && !rows_[i].value.isEmpty()) {
            ++i;
        } else if (rows_.size() > 1) {
            rows_.removeAt(i);
        } else {
            rows_[i] = Row{};
            ++i;
        }
    }
}
