// Splitting lines into fields, row signatures and the import loop.
#include "csvimport/CSVImportRoad.h"
#include "model/DateHelper.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The list starts with a stale entry, so each case also proves SplitCSVLine replaces what the list
// held instead of appending to it.
QStringList Split(const QString& line, QChar sep = QChar(',')) {
    QStringList fields{QStringLiteral("stale")};
    SplitCSVLine(line, fields, sep);
    return fields;
}

TEST(CSVSplit, FieldsAreSplitAwareOfQuotesAndTrimmed) {
    struct Case {
        QString line;
        QChar sep;
        QStringList fields;
    };
    // Quoted fields keep their separators and doubled quotes become one; a line quoted whole
    // splits inside its quotes; a trailing separator adds an empty field; an empty line gives no
    // fields but a blank one gives one empty field; blanks and no-break spaces around fields are
    // trimmed; a line without the separator is one field.
    const Case cases[] = {
        {QStringLiteral("a,\"b,c\",d"), u',', {"a", "b,c", "d"}},
        {QStringLiteral("a,\"say \"\"hi\"\"\",c"), u',', {"a", "say \"hi\"", "c"}},
        {QStringLiteral("\"x,y,z\""), u',', {"x", "y", "z"}},
        {QStringLiteral("a,b,"), u',', {"a", "b", ""}},
        {QString(), u',', {}},
        {QStringLiteral("   "), u',', {""}},
        {QStringLiteral("a, b ,c"), u',', {"a", "b", "c"}},
        {QStringLiteral("a;b"), u',', {"a;b"}},
        {QStringLiteral("a\u00A0,\u00A0b"), u',', {"a", "b"}},
        {QStringLiteral("\"\"\"q\"\"\",z"), u',', {"q", "z"}},
        // Outer quote pairs go, blanks inside them too; a run of quotes leaves one.
        {QStringLiteral("\" \"\"a\"\" \",b"), u',', {"a", "b"}},
        {QString(2000, u'"'), u',', {"\""}},
        // A tab-separated line whose first and last columns are empty keeps them.
        {QStringLiteral("\tShop\t1.00\t"), u'\t', {"", "Shop", "1.00", ""}},
        {QStringLiteral("\r\n\tShop\t"), u'\t', {"", "Shop", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(Split(c.line, c.sep), c.fields);
    }
}

TEST(CSVSplit, SlashDatesSwitchOffTheDotButTeachNoOrder) {
    // Dots start out counted as date separators under an m/d/y preference, so the test can see a
    // slash date switch them off.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TDateHelper::ConsiderDotAsSeparator(true);
    // A dotted date leaves the dot setting on.
    Split(QStringLiteral("25.12.2020;1,25"), QChar(';'));
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // This date has slashes, which switch the dot off; although 13 cannot be a month under m/d/y,
    // splitting must not ask for a rescan.
    Split(QStringLiteral("13/01/2020,Coffee"));
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_FALSE(TDateHelper::RescanNeeded()) << "a probe must not teach the date order";
}

TEST(CSVSplit, RowSignatureMarksEachKind) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    const QStringList row{"01/02/2020", " ", "-12.50", "42", "Coffee"};
    // One letter per field: the date gives D, the blank field E, -12.50 gives F, 42 gives N and
    // Coffee gives S.
    EXPECT_EQ(RowTypeSignature(row, QStringLiteral("E")), QStringLiteral("DEFNS"));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // 13/01/2020 still counts as a date under m/d/y, without flagging a rescan.
    EXPECT_EQ(RowTypeSignature({"13/01/2020"}, QStringLiteral("E")), QStringLiteral("D"));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // A whole number beyond any integer type is still a whole number (found by fuzzing).
    EXPECT_EQ(RowTypeSignature({"44444444444444444444-"}, QStringLiteral("E")), QStringLiteral("N"));
}

TEST(CSVSplit, FieldsAreFoundByNameInAnyCase) {
    const QStringList header{"Date", "Amount"};
    const QStringList row{"01/02/2020", " 3.50 "};
    // The column name matches in any letter case, and the value comes back trimmed.
    EXPECT_EQ(GetFieldByName(QStringLiteral("amount"), header, row), QStringLiteral("3.50"));
    QString v = QStringLiteral("x");
    // A missing column returns false and clears the output.
    EXPECT_FALSE(TryGetFieldByName(QStringLiteral("Memo"), header, row, v));
    EXPECT_TRUE(v.isEmpty());
    // A known column beyond the end of a short row returns true with an empty value.
    EXPECT_TRUE(TryGetFieldByName(QStringLiteral("DATE"), header, {}, v));
    EXPECT_TRUE(v.isEmpty());
}

// --- The import loop -----------------------------------------------------------------------------

TCSVConfig Mapping(const QString& date, const QString& memo, const QString& amount, bool header = true,
                   int start = 1) {
    // Builds a comma-separated mapping of the given date, memo and amount columns; an empty name
    // leaves that column unmapped.
    TCSVConfig c;
    ClearCSVConfig(c);
    c.CFieldSeparator = QChar(',');
    c.CHasHeader = header;
    c.StartLine = start;
    c.DateField = date;
    c.MemoField = memo;
    c.AmountField = amount;
    return c;
}

// Collects what one pass of the import loop produced: the count returned, the row numbers handed
// to the row callback, the transaction list and the report.
struct LoopRun {
    int count = 0;
    QList<unsigned> rows;
    QList<TParsedTransaction*> list;
    TCSVImportReport report;
};

// The lines are taken by value because the loop edits its list, deleting blank top lines; an
// earlier list may be passed in to see how the loop treats transactions it did not make.
LoopRun Parse(QStringList lines, const TCSVConfig& c, QList<TParsedTransaction*> list = {}) {
    LoopRun r;
    r.list = list;
    r.count = ParseCSVLines(
        lines, c, nullptr, QStringLiteral("file.csv"),
        [&r](unsigned n, const QStringList&, const CSVFieldViews&, const TCSVConfig&, const QString&) {
            // The row callback only records the row number it is given, and it accepts every row.
            r.rows.append(n);
            return true;
        },
        {}, &r.list, &r.report);
    return r;
}

TEST(CSVLoop, DataStartsAfterHeaderAndStartLine) {
    const QStringList lines{"a,b", "b,c", "c,d", "d,e", "e,f"};
    struct Case {
        bool header;
        int start;
        unsigned first;
    };
    // With a header, data begins at StartLine, and a start of -5 is raised to 1; without one, data
    // begins at StartLine - 1, so 3 gives 2 and 0 gives 0.
    for (const Case c :
         {Case{true, 1, 1}, Case{true, 3, 3}, Case{false, 3, 2}, Case{false, 0, 0}, Case{true, -5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.start);
        const LoopRun r = Parse(lines, Mapping({}, {}, {}, c.header, c.start));
        ASSERT_FALSE(r.rows.isEmpty());
        EXPECT_EQ(r.rows.first(), c.first);
    }
}

TEST(CSVLoop, LinesWithoutSeparatorAndEmptyRowsArePassedOver) {
    const LoopRun r = Parse({"Date,Memo,Amount", "no separator here", ",,", "01/02/2020,Coffee,-3.50"},
                            Mapping("Date", "Memo", "Amount"));
    EXPECT_EQ(r.rows, (QList<unsigned>{3}));
    EXPECT_EQ(r.count, 1);
}

TEST(CSVLoop, ClosingTotalRowEndsTheDataWhereverItBegins) {
    // Data from index 1 (header on line 1) and from index 3 (header on line 3).
    const LoopRun early = Parse(
        {"Date,Memo,Amount", "01/02/2020,Coffee,-3.50", "01/03/2020,Tea,-2.50", "Total:,,-6.00", "", "  "},
        Mapping("Date", "Memo", "Amount"));
    // The last non-blank line starts with Total:, so it is dropped, and the empty and blank lines
    // after it do not hide it; rows 1 and 2 remain.
    EXPECT_EQ(early.rows, (QList<unsigned>{1, 2}));
    EXPECT_EQ(early.count, 2);
    const LoopRun late =
        Parse({"Bank", "Account 1", "Date,Memo,Amount", "01/02/2020,Coffee,-3.50", "TOTAL: 1 row,,-3.50"},
              Mapping("Date", "Memo", "Amount", true, 3));
    EXPECT_EQ(late.rows, (QList<unsigned>{3}));
    // Only the last non-blank line closes the data.
    const LoopRun inside = Parse({"Date,Memo,Amount", "01/02/2020,Total: fee,-3.50", "01/03/2020,Tea,-2.50"},
                                 Mapping("Date", "Memo", "Amount"));
    EXPECT_EQ(inside.count, 2);
}

TEST(CSVLoop, BalanceRowsWithoutDateAndAmountAreDropped) {
    const LoopRun r = Parse({"Date,Memo,Amount", ",Opening balance,", "01/02/2020,Opening balance,100.00",
                             "01/03/2020,Coffee,-3.50"},
                            Mapping("Date", "Memo", "Amount"));
    // A row with neither date nor amount is dropped even though its memo reads like data, while
    // the same memo with a date and amount is kept; Row() numbers the kept transactions 1 and 2.
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.list[0]->RawMemo(), QStringLiteral("Opening balance"));
    EXPECT_EQ(r.list[0]->Row(), 1);
    EXPECT_EQ(r.list[1]->Row(), 2);
}

TEST(CSVLoop, RowsThatStayUndatedAreReportedNotKept) {
    const LoopRun r = Parse({"", "Date,Memo,Amount", "Pending,Coffee,-3.50", "01/03/2020,Tea,-2.50"},
                            Mapping("Date", "Memo", "Amount"));
    // The Pending row fails its date and stays out of the list, but is reported twice: as a
    // skipped line with file name, row and raw text, and as an undated entry with the column name
    // and the text that failed.
    ASSERT_EQ(r.count, 1);
    ASSERT_EQ(r.list.size(), 1);
    EXPECT_EQ(r.list[0]->RawMemo(), QStringLiteral("Tea"));
    EXPECT_EQ(r.list[0]->Row(), 1);
    // The kept row is attached to an account.
    EXPECT_NE(r.list[0]->Account(), nullptr);
    EXPECT_EQ(r.report.skippedRows, QStringList{QStringLiteral("file.csv: row 3: Pending,Coffee,-3.50")});
    ASSERT_EQ(r.report.undated.size(), 1);
    EXPECT_EQ(r.report.undated[0].row, 3);
    EXPECT_EQ(r.report.undated[0].tag, QStringLiteral("Date"));
    EXPECT_EQ(r.report.undated[0].text, QStringLiteral("Pending"));
}

TEST(CSVLoop, QuotedFieldRunsOverLineBreaksAndAnUnclosedOneIsReported) {
    const QStringList lines = CSVTextLines(QString::fromUtf8(
        testsupport::ReadAll(testsupport::FixturePath(QStringLiteral("csvimport/quoted-line-break.csv")))));
    // The fixture's quoted field spans a line break and is joined into one memo; the row whose
    // quote never closes is left out, listed in skippedRows with its raw text and explained in a
    // note.
    const LoopRun r = Parse(lines, Mapping("Date", "Description", "Amount"));
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.list[0]->Amount(), -3.5);
    EXPECT_EQ(r.list[0]->RawMemo(), QStringLiteral("two lines"));
    EXPECT_EQ(r.list[1]->Amount(), -2);
    EXPECT_EQ(r.list[2]->Amount(), -4);
    EXPECT_EQ(r.list[2]->Row(), 3);
    EXPECT_EQ(r.rows, (QList<unsigned>{1, 3, 5})) << "rows are numbered by the line they start on";
    EXPECT_EQ(r.report.skippedRows,
              QStringList{QStringLiteral("file.csv: row 5: 01/04/2020,\"never closed,-1.00")});
    EXPECT_EQ(r.report.notes, QStringList{QStringLiteral(
                                  "row 5: a quoted field does not close before the end of the file; the "
                                  "row is left out")});
}

// The road reads a file's lines as views into its text: the same rows, row numbers and reports as
// from the list of its lines, whose blank top lines the list form deletes.
TEST(CSVLoop, LinesReadAsViewsGiveWhatTheListGives) {
    // Two blank lines go on top, an empty one and one of a single space, which the list form
    // removes and the views keep.
    const QString text = QStringLiteral("\r\n \r\n") +
                         QString::fromUtf8(testsupport::ReadAll(
                             testsupport::FixturePath(QStringLiteral("csvimport/quoted-line-break.csv"))));
    const CSVFileText file(text);
    LoopRun views;
    views.count = ParseCSVLines(
        file.Lines(), Mapping("Date", "Description", "Amount"), nullptr, QStringLiteral("file.csv"),
        [&views](unsigned n, const QStringList&, const CSVFieldViews&, const TCSVConfig&, const QString&) {
            views.rows.append(n);
            return true;
        },
        {}, &views.list, &views.report);
    const LoopRun list = Parse(CSVTextLines(text), Mapping("Date", "Description", "Amount"));
    EXPECT_EQ(views.count, 3);
    EXPECT_EQ(views.count, list.count);
    EXPECT_EQ(views.rows, list.rows);
    // Memos are compared pairwise only up to the shorter list, so a length mismatch cannot index
    // past either list; the counts above already catch one.
    for (qsizetype i = 0; i < views.list.size() && i < list.list.size(); ++i)
        EXPECT_EQ(views.list[i]->RawMemo(), list.list[i]->RawMemo());
    EXPECT_EQ(views.report.skippedRows, list.report.skippedRows);
    EXPECT_EQ(views.report.skippedRows,
              QStringList{QStringLiteral("file.csv: row 7: 01/04/2020,\"never closed,-1.00")})
        << "the line number counts the blank lines on top";
}

TEST(CSVLoop, AFileTextHasTheLinesOfItsList) {
    // The texts cover empty input, one line without a break, all three break kinds, an empty inner
    // line with a trailing break, and a CR followed by CR LF.
    const QString texts[] = {QString(), QStringLiteral("a"), QStringLiteral("a\r\nb\rc\nd"),
                             QStringLiteral("a\n\nb\n"), QStringLiteral("\r\r\n")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QStringList lines = CSVTextLines(text);
        const CSVFileText ofText(text);
        const CSVFileText ofList(lines);
        QStringList fromText, fromList;
        for (const QStringView line : ofText.Lines())
            fromText.append(line.toString());
        for (const QStringView line : ofList.Lines())
            fromList.append(line.toString());
        // A file text built from the raw text and one built from its list of lines must both give
        // exactly CSVTextLines' split.
        EXPECT_EQ(fromText, lines);
        EXPECT_EQ(fromList, lines);
    }
}

TEST(CSVLoop, UnmarkedRowsOfACreditMarkedFileBecomeMoneyOut) {
    TCSVConfig c = Mapping("Date", "Memo", "Amount");
    c.ColumnTypeField = QStringLiteral("Type");
    // The CR on the salary row marks the file as credit-marked, so rows with an empty type count
    // as money out: 3.50 becomes -3.5, and -2.00 stays -2.
    const QStringList lines{"Date,Memo,Amount,Type", "01/02/2020,Salary,1500.00,CR",
                            "01/03/2020,Coffee,3.50,", "01/04/2020,Refund,-2.00,"};
    // A transaction of an earlier file keeps its sign.
    auto earlier = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("earlier.qif"));
    earlier->SetAmount(20);
    earlier->SetDate(EncodeDate(2020, 1, 1));
    // The earlier transaction sits at the head of the list; it stays at +20 while the loop's rows
    // follow it.
    const LoopRun r = Parse(lines, c, {earlier});
    ASSERT_EQ(r.list.size(), 4);
    EXPECT_EQ(r.list[0]->Amount(), 20);
    EXPECT_EQ(r.list[1]->Amount(), 1500);
    EXPECT_EQ(r.list[2]->Amount(), -3.5);
    EXPECT_EQ(r.list[3]->Amount(), -2);
}

TEST(CSVLoop, UnmarkedRowsKeepTheirSignsWithTwoAmountColumns) {
    TCSVConfig c = Mapping("Date", "Memo", {});
    c.AmountInField = QStringLiteral("In");
    c.AmountOutField = QStringLiteral("Out");
    c.ColumnTypeField = QStringLiteral("Type");
    const LoopRun r =
        Parse({"Date,Memo,In,Out,Type", "01/02/2020,Salary,1500.00,,CR", "01/03/2020,Refund,2.00,,"}, c);
    ASSERT_EQ(r.list.size(), 2);
    // With separate In and Out columns, the untyped refund keeps +2 even though a CR row marks the
    // file.
    EXPECT_EQ(r.list[1]->Amount(), 2);
}

TEST(CSVLoop, DatesAreReadAgainWhenTheDataProveAnotherOrder) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TCSVConfig c = Mapping("Date", "Memo", "Amount");
    // 02/01/2020 is first read as 1 February under m/d/y; 13/01/2020 can only be day-first, so the
    // loop switches to d/m/y and reads the earlier row again as 2 January.
    const LoopRun r = Parse({"Date,Memo,Amount", "02/01/2020,A,-1.00", "13/01/2020,B,-2.00"}, c);
    ASSERT_EQ(r.list.size(), 2);
    EXPECT_EQ(r.list[0]->Date(), EncodeDate(2020, 1, 2) + EncodeTime(13, 0, 0, 0));
    EXPECT_EQ(r.list[1]->Date(), EncodeDate(2020, 1, 13) + EncodeTime(13, 0, 0, 0));
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
}

TEST(CSVLoop, WithoutTransactionListOnlyTheCallbacksSeeRows) {
    QStringList header;
    QStringList seen;
    QStringList lines{"", " ", "Date,Memo", "01/02/2020,A"};
    // No transaction list is given, so nothing is made and 0 is returned; the header still reaches
    // both the out parameter and the header callback.
    const int n = ParseCSVLines(
        lines, Mapping("Date", "Memo", {}), &header, {}, {}, [&seen](const QStringList& h) { seen = h; },
        nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(seen, (QStringList{"Date", "Memo"}));
    EXPECT_EQ(header, seen);
    EXPECT_EQ(lines.size(), 2) << "the blank top lines are gone";
}

} // namespace
