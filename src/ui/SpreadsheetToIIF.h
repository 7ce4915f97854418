// The spreadsheet-to-IIF command of the window without its dialogs: the active sheet of a
// ".xlsx" or ".xls" workbook, or the fields of a ".csv" file, written as tab-separated text in
// the ANSI code page under the same name with the extension ".IIF".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The rows of cell texts of the active sheet; false with `error` set when the file cannot be read.
// Date cells come out as MM/DD/YYYY, times as hh:mm:ss.
bool ReadXlsxRows(const QString& fileName, QList<QStringList>& rows, QString& error);
// The fields of a delimited-text file split with the delimited-text splitter; a quoted field
// that runs over a line break is one field.
bool ReadCsvRows(const QString& fileName, QList<QStringList>& rows, QString& error);

// The input's name with the extension ".IIF".
QString IIFFileNameFor(const QString& input);

// Writes the rows joined by tabs (tabs and line breaks inside a cell become blanks) in
// Windows-1252, beside the final name first and then renamed into place.
bool WriteIIFFile(const QString& fileName, const QList<QStringList>& rows, QString& error);

struct TIIFConversion {
    bool written = false;
    bool declined = false; // the output existed and the user kept it
    QString outputFile;
    QString error;
};

// Asks whether an existing output may be replaced ("File <name> exists. Overwrite?").
using TConfirmOverwrite = std::function<bool(const QString& question)>;

// The whole command for one chosen file.
TIIFConversion ConvertSpreadsheetToIIF(const QString& input, const TConfirmOverwrite& confirm);
