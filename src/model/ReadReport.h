// What a statement reader could not read: the transaction values whose text gave no date or no
// amount. The reader still uses the value its rules give (a date of 0 or today's date, an amount
// of 0); the report lets the caller tell the user which file, which row and which text. Anything
// else the user must hear about one file (a page left out, a year assumed) goes in as a note.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct UnreadableValue {
    int row = 0;  // the transaction's Row
    QString tag;  // the field as the file names it ("DTPOSTED", "TRNAMT", "D", "T", ...)
    QString text; // the text as written
    QString used; // what the reader did instead ("read as 0", "read as today's date", ...)
};

struct ReadReport {
    QString fileName; // as the caller named the file
    QList<UnreadableValue> values;
    QStringList notes; // whole lines, each naming the file

    bool isEmpty() const { return values.isEmpty() && notes.isEmpty(); }
    // Adds a note that starts with the file's name: "FILE: text".
    void Note(const QString& text) { notes.append(fileName + QStringLiteral(": ") + text); }
    // The number of distinct rows that hold an unreadable value.
    int RowCount() const;
    // The notes, then one line per value after a first line that names the file and the number
    // of rows; at most `limit` notes and `limit` values (all when negative). Empty when there is
    // nothing to say.
    QString Describe(int limit = -1) const;
};
