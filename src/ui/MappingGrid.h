// A name/value grid of renaming rules ("Input Payee" -> "Output Payee"). A name may start and/or
// end with "*". The grid always keeps at least one data row, possibly empty.
#pragma once

#include "model/ParserCommons.h"
#include "platform/texthash/TextHash.h"

#include <QList>
#include <QString>
#include <QStringList>

class TMappingGrid {
public:
    using Row = TMappingRule;

    TMappingGrid();

    void SetTitles(const QString& nameTitle, const QString& valueTitle);
    const QString& NameTitle() const { return nameTitle_; }
    const QString& ValueTitle() const { return valueTitle_; }

    const QList<Row>& Rows() const { return rows_; }
    QList<Row>& Rows() { return rows_; }
    // The grid from its stored lines, "name=value" with "=" and "\" of the name written as "\="
    // and "\\"; one empty row when there are none. A line without "\" splits at its first "=".
    void SetLines(const QStringList& lines);
    // Every row as a stored line.
    QStringList Lines() const;
    // The rows that can decide a result: both name and value not empty.
    QList<Row> Rules() const;
    // The rules as stored lines.
    QStringList StoredRules() const;
    // Names as rows are matched: without regard to case.
    static QString NameKey(const QString& name) { return name.toCaseFolded(); }
    TextSet NameKeys() const;
    // Sorts names as rows are matched, without regard to case; names that differ only in case
    // keep their case-sensitive order, so the one a grid keeps does not depend on the sort.
    static void SortNames(QStringList& names);
    // Appends a row, filling the one empty row a fresh grid has.
    void Append(const QString& name, const QString& value);
    // Drops every row with an empty name or value, keeping one (emptied) row when none is left.
    void MappingCleanup();

private:
    QString nameTitle_;
    QString valueTitle_;
    QList<Row> rows_;
};
