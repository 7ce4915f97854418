// What a statement reader could not read: the transaction values whose text gave no date or no
// amount. The reader still uses the value its rules give (a date of 0 or today's date, an amount
// of 0); the report lets the caller tell the user which file, which row and which text. Anything
// else the user must hear about one file (a page left out, a year assumed) goes in as a note.
//
// Notes and what was used are user texts (platform/UserText.h): the window tells them in its
// language, the command line in English. A note given as a plain QString is told as it is.
#pragma once

#include "platform/UserText.h"

#include <QList>
#include <QString>
#include <QStringList>

struct UnreadableValue {
    int row = 0;    // the transaction's Row
    QString tag;    // the field as the file names it ("DTPOSTED", "TRNAMT", "D", "T", ...)
    QString text;   // the text as written
    TUserText used; // what the reader did instead (MessageTexts::ReadAsZero, ...)
};

struct ReadReport {
    QString fileName; // as the caller named the file
    QList<UnreadableValue> values;
    QList<TUserText> notes; // whole lines, each naming the file

    bool isEmpty() const { return values.isEmpty() && notes.isEmpty(); }
    // Adds a note that starts with the file's name: "FILE: text".
    void Note(const TUserText& text) { notes.append(FileNote(fileName, text)); }
    // The number of distinct rows that hold an unreadable value.
    int RowCount() const;
    // The notes, then one line per value after a first line that names the file and the number
    // of rows; at most `limit` notes and `limit` values (all when negative). Empty when there is
    // nothing to say.
    TUserText Message(int limit = -1) const;
    // The message in English, as the command line prints it.
    QString Describe(int limit = -1) const { return Message(limit).English(); }
    // The notes in English, one a line.
    QStringList EnglishNotes() const { return EnglishTexts(notes); }
};
