// The spreadsheet-to-IIF command: delimited text, xlsx workbooks and what is not a workbook.
#include "ui/SpreadsheetToIIF.h"

#include "support/FailingWrites.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"
#include "support/ZipBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Quoted fields keep their commas, while a line break or tab inside quotes becomes one blank, so
// each record stays one IIF line; the output takes the input's base name with .IIF, ends every
// line with CR LF and writes the two UTF-8 bytes of é as the single byte \xE9.
TEST(SpreadsheetToIIF, CsvFieldsAreSplitAndJoinedWithTabs) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("list.csv"));
    testsupport::WriteFile(input, "!TRNS,DATE,MEMO\r\nTRNS,01/02/2020,\"Coffee, large\"\r\n"
                                  "TRNS,01/03/2020,\"two\r\nlines\tand a tab\"\r\nSPL,Caf\xC3\xA9,\r\n");
    // No overwrite callback is given; the output file does not exist yet.
    const TIIFConversion r = ConvertSpreadsheetToIIF(input, {});
    ASSERT_TRUE(r.written) << r.error.toStdString();
    EXPECT_EQ(r.outputFile, dir.filePath(QStringLiteral("list.IIF")));
    // The empty last field of the SPL record still yields a trailing tab.
    EXPECT_EQ(testsupport::ReadAll(r.outputFile),
              QByteArray("!TRNS\tDATE\tMEMO\r\nTRNS\t01/02/2020\tCoffee, large\r\n"
                         "TRNS\t01/03/2020\ttwo lines and a tab\r\nSPL\tCaf\xE9\t\r\n"));
}

TEST(SpreadsheetToIIF, ExistingOutputIsKeptWhenTheUserSaysNo) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.csv"));
    testsupport::WriteFile(input, "x,y\n");
    testsupport::WriteFile(dir.filePath(QStringLiteral("a.IIF")), "old");
    QString asked;
    // The callback receives the question text, captured here so its wording and the full output
    // path can be checked.
    TIIFConversion r = ConvertSpreadsheetToIIF(input, [&asked](const QString& q) {
        asked = q;
        return false;
    });
    // Answering false marks the result declined, writes nothing and leaves the old bytes in place.
    EXPECT_TRUE(r.declined);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(asked, QStringLiteral("File %1 exists. Overwrite?").arg(dir.filePath(QStringLiteral("a.IIF"))));
    EXPECT_EQ(testsupport::ReadAll(dir.filePath(QStringLiteral("a.IIF"))), QByteArray("old"));
    r = ConvertSpreadsheetToIIF(input, [](const QString&) { return true; });
    EXPECT_TRUE(r.written);
    // The input line ended with LF alone, yet the written line ends with CR LF.
    EXPECT_EQ(testsupport::ReadAll(dir.filePath(QStringLiteral("a.IIF"))), QByteArray("x\ty\r\n"));
}

// A disk that fills while the IIF file is written leaves the one written before whole.
TEST(SpreadsheetToIIF, AWriteThatFailsHalfWayKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.csv"));
    testsupport::WriteFile(input, "!TRNS,DATE,MEMO\r\nTRNS,01/02/2020,Coffee\r\n");
    testsupport::WriteFile(dir.filePath(QStringLiteral("a.IIF")), "written earlier");
    // The helper gets the output path, a conversion that reports whether it wrote, and a label for
    // its messages.
    testsupport::ExpectEveryFailedWriteKeepsTheFile(
        dir.filePath(QStringLiteral("a.IIF")),
        [&] {
            const TIIFConversion r = ConvertSpreadsheetToIIF(input, [](const QString&) { return true; });
            // Written and error go together: an error is reported exactly when nothing was
            // written.
            EXPECT_EQ(r.written, r.error.isEmpty());
            return r.written;
        },
        "IIF file");
}

// An output that was a pipe or a link to a special file used to be replaced by a regular file.
TEST(SpreadsheetToIIF, AnOutputThatIsNoRegularFileIsRefused) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.csv"));
    testsupport::WriteFile(input, "x,y\n");
    // One pass per kind of special file placed at the output path; the callback says yes, so only
    // the refusal itself can stop the write.
    for (const testsupport::SpecialKind kind : testsupport::kSpecialKinds) {
        const testsupport::SpecialName s =
            testsupport::PlaceSpecial(dir.filePath(QStringLiteral("a.IIF")), kind);
        const TIIFConversion r = ConvertSpreadsheetToIIF(input, [](const QString&) { return true; });
        EXPECT_FALSE(r.written) << s.what;
        EXPECT_EQ(r.error, QStringLiteral("Cannot save to this file: %1").arg(s.path)) << s.what;
        EXPECT_TRUE(testsupport::Unchanged(s)) << s.what;
    }
}

// Builds an xlsx in memory whose active tab is the second sheet, "Data", reached through its r:id
// and the relationship file; the first sheet holds a lone 9 that must not appear.
QByteArray Workbook() {
    testsupport::ZipBuilder zip;
    zip.Add("xl/workbook.xml",
            "<workbook xmlns:r=\"r\"><bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
            "<sheet name=\"Other\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Data\" sheetId=\"2\" "
            "r:id=\"rId2\"/>"
            "</sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>");
    // The second shared string is two rich-text runs plus a phonetic run; only the runs make up
    // the text, giving "Café".
    zip.Add("xl/sharedStrings.xml",
            "<sst><si><t>!TRNS</t></si><si><r><t>Caf</t></r><r><t>\xC3\xA9</t></r><rPh><t>x</t></rPh></si>"
            "<si><t>a\tb</t></si></sst>");
    // A cell's s attribute indexes cellXfs: s=1 uses format 14, s=2 the custom dd/mm/yyyy format,
    // s=3 format 2.
    zip.Add("xl/styles.xml",
            "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
            "<xf numFmtId=\"2\"/></cellXfs></styleSheet>");
    zip.Add("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>9</v></c></row>"
                                        "</sheetData></worksheet>");
    // Row 2 is absent and B1 is skipped, so the reader must supply an empty row and an empty
    // field.
    zip.Add("xl/worksheets/sheet2.xml",
            "<worksheet><sheetData>"
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
            "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>43862</v></c><c r=\"B3\" s=\"2\"><v>43863</v></c>"
            "<c r=\"C3\" s=\"3\"><v>-12.5</v></c><c r=\"D3\" t=\"inlineStr\"><is><t>inline</t></is></c>"
            "<c r=\"E3\" t=\"b\"><v>1</v></c><c r=\"F3\" t=\"s\"><v>2</v></c></row>"
            "</sheetData></worksheet>");
    return zip.Build();
}

TEST(SpreadsheetToIIF, XlsxActiveSheetWithSharedStringsAndDates) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("book.xlsx"));
    testsupport::WriteFile(input, Workbook());
    QList<QStringList> rows;
    QString error;
    // The rows are read on their own first, so they can be checked before anything is written.
    ASSERT_TRUE(ReadXlsxRows(input, rows, error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 3);
    // C1 lands in the third field, with an empty string standing in for the missing B1.
    EXPECT_EQ(rows[0], (QStringList{"!TRNS", "", "Café"}));
    EXPECT_TRUE(rows[1].isEmpty());
    // Serial 43862 shows as 02/01/2020 under format 14 and 43863 as 02/02/2020 under the custom
    // format; -12.5 keeps its stored text, the boolean 1 reads TRUE, and the tab in shared string
    // 2 stays in the row.
    EXPECT_EQ(rows[2], (QStringList{"02/01/2020", "02/02/2020", "-12.5", "inline", "TRUE", "a\tb"}));
    const TIIFConversion r = ConvertSpreadsheetToIIF(input, {});
    ASSERT_TRUE(r.written);
    // Only the written file turns the tab of "a\tb" into a blank, and the empty second row becomes
    // a bare CR LF.
    EXPECT_EQ(testsupport::ReadAll(r.outputFile),
              QByteArray("!TRNS\t\tCaf\xE9\r\n\r\n02/01/2020\t02/02/2020\t-12.5\tinline\tTRUE\ta b\r\n"));
}

TEST(SpreadsheetToIIF, WhatIsNoWorkbookIsReportedAndNothingWritten) {
    QTemporaryDir dir;
    // The .xls file holds plain text and the .xlsx begins like a zip archive but is cut short;
    // both must give an error and leave no output file.
    for (const char* name : {"junk.xls", "junk.xlsx"}) {
        const QString input = dir.filePath(QLatin1String(name));
        testsupport::WriteFile(input,
                               QByteArray(name) == "junk.xls" ? "not a workbook" : "PK\x03\x04 broken");
        const TIIFConversion r = ConvertSpreadsheetToIIF(input, {});
        EXPECT_FALSE(r.written) << name;
        EXPECT_FALSE(r.error.isEmpty()) << name;
        EXPECT_FALSE(QFileInfo::exists(r.outputFile)) << name;
    }
}

} // namespace
