/*
 * Reads worksheet 0 of a .xls workbook through FreeXL into rows of texts. ReadXlsSheet opens the
 * file, selects the sheet and takes its dimensions, then asks for every cell by row and column and
 * turns each typed value into text with CellText. The scope guard closes the handle on every
 * return once freexl_open has given one.
 */
#include "platform/xls/XlsSheet.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QScopeGuard>
#include <freexl.h>

namespace {

QString CellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        // Fifteen significant digits in shortest form, so 1234.5 stays 1234.5 and a stored
        // 0.30000000000000004 prints as 0.3.
        return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(QString::fromUtf8(cell.value.text_value), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy"))
                           : QString::fromUtf8(cell.value.text_value);
    }
    case FREEXL_CELL_DATETIME: {
        const QString raw = QString::fromUtf8(cell.value.text_value);
        // The first ten characters are read as an ISO date and reformatted; whatever follows (the
        // time part) is appended unchanged, and an unreadable date keeps the raw text.
        const QDate d = QDate::fromString(raw.left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) + raw.mid(10) : raw;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return QString();
    }
}

} // namespace

bool ReadXlsSheet(const QString& fileName, QList<QStringList>& rows, QString& error) {
    rows.clear();
    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    int rc = freexl_open(path.constData(), &handle);
    auto close = qScopeGuard([&handle] {
        if (handle) freexl_close(handle);
    });
    unsigned short sheet = 0;
    if (rc == FREEXL_OK) rc = freexl_select_active_worksheet(handle, sheet);
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle, &rowCount, &colCount);
    if (rc != FREEXL_OK) {
        error = QStringLiteral("%1 is not a readable spreadsheet (error %2).").arg(fileName).arg(rc);
        return false;
    }
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < colCount; ++c) {
            FreeXL_CellValue cell{};
            // A cell FreeXL cannot read becomes an empty text, so each row keeps colCount entries.
            row.append(freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK ? CellText(cell) : QString());
        }
        rows.append(row);
    }
    return true;
}
