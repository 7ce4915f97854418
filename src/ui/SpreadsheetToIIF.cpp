/*
 * Converts a CSV file, a zipped xlsx workbook or an older xls sheet into rows of texts, then
 * writes them as a tab-separated IIF file beside the input. For xlsx, the path runs from
 * workbook.xml (active tab and date system) to its relationships (the sheet's file), then to
 * shared strings and styles, and finally to the sheet. Each cell is placed by its column letters,
 * and a row's number leaves empty rows in gaps. For CSV, the text is decoded, quoted line breaks
 * are joined, and each record is split at commas. On output, tabs and line breaks inside cells
 * become blanks, rows end in CRLF, and the text is encoded as Windows-1252.
 */
#include "ui/SpreadsheetToIIF.h"

#include "csvimport/CSVParser.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/FileWrite.h"
#include "platform/xls/XlsSheet.h"
#include "services/ZipArchive.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

namespace {

// --- xlsx ---------------------------------------------------------------------------------------

struct Workbook {
    // Indexed by the number a cell of type "s" holds, in the order of the <si> elements.
    QStringList sharedStrings;
    QList<int> styleFormats;     // number format of each cell style
    QHash<int, QString> formats; // custom number formats by id
    bool date1904 = false;
    // Path of the active sheet inside the archive, such as "xl/worksheets/sheet1.xml".
    QString sheetPath;
};

// When the entry cannot be read, a required one sets error and returns false. An optional one
// returns true and leaves out and error as they were.
bool ReadEntry(TZipArchive& zip, const QString& name, QByteArray& out, bool required, QString& error) {
    if (zip.ReadFile(name, out)) return true;
    if (required) error = QStringLiteral("%1 is missing from the workbook: %2").arg(name, zip.ErrorString());
    return !required;
}

// Matches either the local name or the qualified name, so "r:id" finds the prefixed attribute. A
// missing attribute gives an empty text, and toInt reads that as 0.
QString AttributeOf(const QXmlStreamReader& xml, QStringView name) {
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name || a.qualifiedName() == name) return a.value().toString();
    return QString();
}

// The sheet's relationship id of the active tab, the date system, from xl/workbook.xml.
QString ActiveSheetRelation(const QByteArray& xmlText, bool& date1904) {
    QXmlStreamReader xml(xmlText);
    int active = 0;
    QStringList relations;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"workbookView") active = AttributeOf(xml, u"activeTab").toInt();
        if (xml.name() == u"workbookPr") {
            const QString v = AttributeOf(xml, u"date1904");
            date1904 = v == u"1" || v == u"true";
        }
        if (xml.name() == u"sheet") relations.append(AttributeOf(xml, u"r:id"));
    }
    // activeTab counts the <sheet> elements in document order and defaults to 0 when absent. An
    // index past the last sheet falls back to the first one. No sheets gives an empty relation,
    // which SheetPath then fails to find.
    return relations.value(active, relations.value(0));
}

QString SheetPath(const QByteArray& relsText, const QString& relation) {
    QXmlStreamReader xml(relsText);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship") continue;
        if (AttributeOf(xml, u"Id") != relation) continue;
        const QString target = AttributeOf(xml, u"Target");
        // A target with a leading "/" is already a full archive path, so only the slash goes. Any
        // other target is relative to "xl/", so "worksheets/sheet2.xml" becomes
        // "xl/worksheets/sheet2.xml".
        return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    return QString();
}

// The text of every <si>: its <t> pieces, phonetic runs left out.
QStringList SharedStrings(const QByteArray& text) {
    QStringList strings;
    QXmlStreamReader xml(text);
    QString current;
    // A nesting depth, not a flag, so a <t> anywhere inside a phonetic run is skipped. The <t>
    // pieces of a rich-text string are concatenated in order.
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"si") current.clear();
            if (xml.name() == u"rPh") ++phonetic;
            if (xml.name() == u"t" && phonetic == 0) current += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh") --phonetic;
            if (xml.name() == u"si") strings.append(current);
        }
    }
    return strings;
}

void ReadStyles(const QByteArray& text, Workbook& book) {
    QXmlStreamReader xml(text);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Only <xf> elements inside cellXfs count. Those elsewhere in styles.xml would shift every
        // style index. An <xf> without numFmtId records 0.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inCellXfs = false;
        if (token != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"numFmt")
            book.formats.insert(AttributeOf(xml, u"numFmtId").toInt(), AttributeOf(xml, u"formatCode"));
        if (xml.name() == u"cellXfs") inCellXfs = true;
        if (xml.name() == u"xf" && inCellXfs) book.styleFormats.append(AttributeOf(xml, u"numFmtId").toInt());
    }
}

enum class NumberKind { Number, Date, Time };

// Built-in date formats 14-22 and 45-47; a custom format is a date when, outside quoted text and
// brackets, it names days, months or years, and a time when it names only hours or seconds.
NumberKind KindOfFormat(int id, const Workbook& book) {
    if ((id >= 14 && id <= 17) || id == 22) return NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return NumberKind::Time;
    const QString code = book.formats.value(id);
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = qMax(0, bracket - 1);
        else if (!quoted && bracket == 0)
            bare += c.toLower();
    }
    // Brackets such as "[Red]" and quoted text are dropped before the test. "dd/mm/yyyy" is a
    // date. "h:mm" has "m" but also "h", so it falls to the time test. "0.00" is a number. A
    // built-in id with no custom code gives an empty text, and so a number.
    if (bare.contains(u'd') || bare.contains(u'y') || (bare.contains(u'm') && !bare.contains(u'h')))
        return NumberKind::Date;
    if (bare.contains(u'h') || bare.contains(u's')) return NumberKind::Time;
    return NumberKind::Number;
}

QString FormatSerial(double serial, NumberKind kind, bool date1904) {
    if (kind == NumberKind::Time) {
        // Only the fraction of a day is kept, in seconds, so 2.75 gives 64800, which is
        // "18:00:00". The modulo turns a fraction that rounds up to a full day into "00:00:00".
        const int seconds = static_cast<int>(std::llround((serial - std::floor(serial)) * 86400.0)) % 86400;
        return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
    }
    // Day 0 of the 1900 system is 1899-12-30 once the phantom 29 February 1900 is counted.
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QDate day = base.addDays(static_cast<qint64>(std::floor(serial)));
    // The fraction of the day is dropped, so 3.6 gives the same day as 3. If the resulting day is
    // invalid, the serial is printed as a number with up to 15 significant digits.
    return day.isValid() ? day.toString(QStringLiteral("MM/dd/yyyy")) : QString::number(serial, 'g', 15);
}

// "BC12" -> column 54 (0-based); -1 when the reference has no letters.
int ColumnOf(const QString& ref) {
    int col = 0;
    int letters = 0;
    for (QChar c : ref) {
        // Only capital letters count. The scan stops at the first digit, and a lower-case
        // reference has no letters, giving -1. "AA1" gives 1*26+1 = 27, which becomes column 26.
        if (c < u'A' || c > u'Z') break;
        col = col * 26 + (c.unicode() - u'A' + 1);
        // More than three letters is past any sheet column, so it is treated like no reference.
        if (++letters > 3) return -1;
    }
    return letters == 0 ? -1 : col - 1;
}

QString CellText(const QString& type, const QString& value, int style, const Workbook& book) {
    // An index past the shared strings yields an empty text. The style index falls back to format
    // id 0 when the style is unknown, which makes the value a plain number.
    if (type == u"s") return book.sharedStrings.value(value.toInt());
    if (type == u"b") return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"str" || type == u"inlineStr" || type == u"e" || value.isEmpty()) return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) return value;
    const NumberKind kind = KindOfFormat(book.styleFormats.value(style, 0), book);
    if (kind != NumberKind::Number) return FormatSerial(number, kind, book.date1904);
    // 'g' with 15 digits: 1234.5 stays "1234.5", and 1e20 prints as "1e+20".
    return QString::number(number, 'g', 15);
}

// Column positions beyond this are no real sheet; they would only make huge rows.
constexpr int kMaxColumns = 16384;
// Largest jump in row numbers that is filled with empty rows. A larger jump places the row right
// after the last one.
constexpr int kMaxRowGap = 100000;

void PlaceCell(QStringList& row, int column, const QString& text) {
    // A cell without a reference goes after the row's last cell. One at or past kMaxColumns is
    // dropped, and the gap before a placed cell is padded with empty texts.
    if (column < 0) column = static_cast<int>(row.size());
    if (column >= kMaxColumns) return;
    while (row.size() <= column)
        row.append(QString());
    row[column] = text;
}

void ReadSheet(const QByteArray& text, const Workbook& book, QList<QStringList>& rows) {
    QXmlStreamReader xml(text);
    QStringList row;
    QString type, value, ref;
    int style = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"row") {
                row.clear();
                const int number = AttributeOf(xml, u"r").toInt();
                // With two rows read, r="5" appends two empty rows, so this row lands at index 4.
                // A row without r reads as 0 and is never padded.
                while (number > rows.size() + 1 && number - rows.size() < kMaxRowGap)
                    rows.append(QStringList());
            } else if (xml.name() == u"c") {
                ref = AttributeOf(xml, u"r");
                type = AttributeOf(xml, u"t");
                style = AttributeOf(xml, u"s").toInt();
                // Cleared for every cell, so a cell without <v> gives an empty text rather than
                // its predecessor's.
                value.clear();
            } else if (xml.name() == u"v") {
                value = xml.readElementText();
            } else if (xml.name() == u"t" && type == u"inlineStr") {
                // Appended rather than assigned, so the pieces of a rich inline string join into
                // one text.
                value += xml.readElementText();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"c") PlaceCell(row, ColumnOf(ref), CellText(type, value, style, book));
            if (xml.name() == u"row") rows.append(row);
        }
    }
}

// --- csv ----------------------------------------------------------------------------------------

// A record runs on while its quotes are open: the line break inside a field becomes a blank.
QStringList Records(const QStringList& lines) {
    QStringList records;
    QString pending;
    bool open = false;
    for (const QString& line : lines) {
        if (open) {
            pending += u' ';
            pending += line; // appended in place: a long quoted field stays linear
        } else {
            pending = line;
        }
        // An odd number of quotes on a line toggles the state. A doubled quote inside a field
        // counts as two and changes nothing. The lines a,"b and c",d give the one record a,"b
        // c",d. A quote still open at the end still yields its record.
        if (line.count(u'"') % 2 != 0) open = !open;
        if (!open) records.append(pending);
    }
    if (open) records.append(pending);
    return records;
}

// A tab would split the cell, and a CR or LF would split the IIF record.
QString CellForIIF(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return text;
}

// Compares the first four bytes with a fixed signature. A file that cannot be opened, or is
// shorter, answers false and goes to the xls reader.
bool StartsLikeZip(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
}

} // namespace

bool ReadXlsxRows(const QString& fileName, QList<QStringList>& rows, QString& error) {
    rows.clear();
    TZipArchive zip;
    if (!zip.OpenArchive(fileName)) {
        error = zip.ErrorString();
        return false;
    }
    Workbook book;
    QByteArray workbook, rels, shared, styles, sheet;
    if (!ReadEntry(zip, QStringLiteral("xl/workbook.xml"), workbook, true, error) ||
        !ReadEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels, true, error))
        return false;
    // ActiveSheetRelation also sets book.date1904, which CellText uses later through book.
    book.sheetPath = SheetPath(rels, ActiveSheetRelation(workbook, book.date1904));
    if (book.sheetPath.isEmpty()) {
        error = QStringLiteral("The workbook names no worksheet.");
        return false;
    }
    // Both files are optional. Without them, "s" cells give empty texts and every number is
    // formatted as a plain number.
    if (zip.ReadFile(QStringLiteral("xl/sharedStrings.xml"), shared))
        book.sharedStrings = SharedStrings(shared);
    if (zip.ReadFile(QStringLiteral("xl/styles.xml"), styles)) ReadStyles(styles, book);
    if (!ReadEntry(zip, book.sheetPath, sheet, true, error)) return false;
    ReadSheet(sheet, book, rows);
    return true;
}

bool ReadCsvRows(const QString& fileName, QList<QStringList>& rows, QString& error) {
    rows.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read %1").arg(fileName);
        return false;
    }
    QStringList fields;
    // Each record is split on its own, after quoted line breaks have been joined, so a quoted
    // field never spans two rows.
    for (const QString& record : Records(SplitLines(DecodeSystemText(file.readAll())))) {
        SplitCSVLine(record, fields, QChar(','));
        rows.append(fields);
    }
    return true;
}

QString IIFFileNameFor(const QString& input) {
    const QFileInfo info(input);
    // completeBaseName drops only the last suffix: "dir/a.b.csv" gives "dir/a.b.IIF".
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".IIF");
}

bool WriteIIFFile(const QString& fileName, const QList<QStringList>& rows, QString& error) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells.append(CellForIIF(cell));
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    // The whole text is built first and written in one call. Any failure is reported as a save
    // error naming the file.
    if (!WriteFileSafely(fileName, EncodeText(text, CodePage::Windows1252))) {
        error = QStringLiteral("Cannot save to this file: %1").arg(fileName);
        return false;
    }
    return true;
}

TIIFConversion ConvertSpreadsheetToIIF(const QString& input, const TConfirmOverwrite& confirm) {
    TIIFConversion result;
    result.outputFile = IIFFileNameFor(input);
    // An existing output is kept when no confirm callback is given or when it answers false.
    // declined is then set before anything is read.
    if (QFileInfo::exists(result.outputFile) &&
        !(confirm && confirm(QStringLiteral("File %1 exists. Overwrite?").arg(result.outputFile)))) {
        result.declined = true;
        return result;
    }
    QList<QStringList> rows;
    bool read = false;
    // The suffix test ignores case, so "data.csv" and "DATA.CSV" both take the CSV path. Any other
    // suffix is decided by the file's first bytes.
    if (QFileInfo(input).suffix().toUpper() == u"CSV")
        read = ReadCsvRows(input, rows, result.error);
    else if (StartsLikeZip(input)) // the workbook's format is told by its content
        read = ReadXlsxRows(input, rows, result.error);
    else
        read = ReadXlsSheet(input, rows, result.error);
    // Nothing is written when reading fails, and error then holds the reader's message.
    if (read) result.written = WriteIIFFile(result.outputFile, rows, result.error);
    return result;
}
