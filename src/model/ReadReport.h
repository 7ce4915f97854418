// What a statement reader could not read: the transaction values whose text gave no date or no
// amount. The reader still uses the value its rules give (a date of 0 or today's date, an amount
// of 0); the report lets the caller tell the user which file, which row and which text.
#pragma once

#include <QList>
#include <QString>

struct UnreadableValue {
    int row = 0;  // the transaction's Row
    QString tag;  // the field as the file names it ("DTPOSTED", "TRNAMT", "D", "T", ...)
    QString text; // the text as written
    QString used; // what the reader did instead ("read as 0", "read as today's date", ...)
};

struct ReadReport {
    QString fileName; // as the caller named the file
    QList<UnreadableValue> values;

    bool isEmpty() const { return values.isEmpty(); }
    // The number of distinct rows that hold an unreadable value.
    int RowCount() const;
    // One line per value, at most `limit` of them (all when negative), after a first line that
    // names the file and the number of rows; empty when nothing was unreadable.
    QString Describe(int limit = -1) const;
};
