#include "ui/MappingGrid.h"

#include "platform/StrUtils.h"

#include <algorithm>

TMappingGrid::TMappingGrid() : rows_{Row{}} {}

void TMappingGrid::SetTitles(const QString& nameTitle, const QString& valueTitle) {
    nameTitle_ = nameTitle;
    valueTitle_ = valueTitle;
}

void TMappingGrid::SetLines(const QStringList& lines) {
    rows_.clear();
    for (const QString& line : lines)
        rows_.append(Row{NameOfLine(line), ValueOfLine(line)});
    if (rows_.isEmpty()) rows_.append(Row{});
}

QStringList TMappingGrid::Lines() const {
    QStringList out;
    for (const Row& r : rows_)
        out << r.name + QChar('=') + r.value;
    return out;
}

QStringList TMappingGrid::Rules() const {
    QStringList out;
    for (const Row& r : rows_)
        if (!r.name.isEmpty() && !r.value.isEmpty()) out << r.name + QChar('=') + r.value;
    return out;
}

QSet<QString> TMappingGrid::NameKeys() const {
    QSet<QString> keys;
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
