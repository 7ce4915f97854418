// How a transaction is shown as a row of texts: the columns of the main list in order, the text
// of each cell, the right-aligned columns, and the number and date formats for the screen and
// for output.
#pragma once

#include "ui/ParsedTransactionColumnNames.h"

#include <QString>
#include <QStringList>

class TParsedTransaction;

class TParsedTransactionView {
public:
    TParsedTransactionView() = delete;

    // The captions of the main list's columns; built on first use, and again by RebuildHeader.
    // Each column's index becomes the position of its caption.
    static const QStringList& Header();
    // The captions that are right-aligned, as current when last built.
    static const QStringList& RightColumns();
    // Both lists again from the current captions (after a change of language).
    static void RebuildHeader();

    // The caption shown in column N, or CaptionCount for no column.
    static ColumnNames::Caption ColumnCaption(int N);
    // The text of column N for T with the current formats; empty for no column.
    static QString ColumnValue(const TParsedTransaction* T, int N);
    // The text of column N for T as the list shows it: with the view formats, whichever set is
    // current. Empty for no column.
    static QString ViewValue(const TParsedTransaction* T, int N);
    // The number of columns of the main list.
    static int ColumnCount();
    // Every column's text for T, with the output formats when `output`, else the view formats.
    // The chosen set stays current.
    static QStringList Row(const TParsedTransaction* T, bool output);

    static void SetFormats(bool output);
    static void SetViewDateFormat(const QString& s);
    static void SetViewAmountFormat(const QString& s);
    static void SetViewPriceFormat(const QString& s);
    static void SetViewQuantityFormat(const QString& s);
    static void SetOutputDateFormat(const QString& s);
    static void SetOutputAmountFormat(const QString& s);
    static void SetOutputPriceFormat(const QString& s);
    static void SetOutputQuantityFormat(const QString& s);

    // A number with a pattern such as ",0.00;-,0.00", with the locale's separators.
    static QString FormatAmount(const QString& pattern, double value);
};
