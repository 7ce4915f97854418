// The cells of an old binary spreadsheet (.xls) as texts: the one way into the engine that reads
// that format. Numbers are written in full, dates as MM/dd/yyyy (a time after them kept as
// printed), every other cell as its text; an empty cell is an empty text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows of the workbook's active worksheet, each as wide as the sheet. On failure, returns
// false with `error` naming the file and the engine's code; `rows` is then empty.
bool ReadXlsSheet(const QString& fileName, QList<QStringList>& rows, QString& error);
