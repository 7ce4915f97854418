// Dates and amounts that the readers cannot read are still handled by their rules, but reported
// with the file, the row and the text, so that the user is told.
#include "model/ReadReport.h"

#include "model/ReaderProbe.h"
#include "model/StatementFile.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileRead.h"

#include <gtest/gtest.h>

using namespace readerprobe;

namespace {

struct Expected {
    int row;
    const char* tag;
    const char* text;
    const char* used;
};

void ExpectValues(const ReadReport& report, std::initializer_list<Expected> expected) {
    ASSERT_EQ(report.values.size(), static_cast<qsizetype>(expected.size()))
        << report.Describe().toStdString();
    qsizetype i = 0;
    for (const Expected& e : expected) {
        const UnreadableValue& v = report.values[i++];
        EXPECT_EQ(v.row, e.row) << e.text;
        EXPECT_EQ(v.tag, QString::fromUtf8(e.tag)) << e.text;
        EXPECT_EQ(v.text, QString::fromUtf8(e.text));
        EXPECT_EQ(v.used.English(), QString::fromUtf8(e.used)) << e.text;
    }
}

ReadReport ReadText(const QString& text, const QString& fileName) {
    ParsedAccountList::DestroyAll();
    ReadReport report;
    ReadStatementText(text, {.fileName = fileName,
                             .item = [](TParsedTransaction*) {},
                             .dateFormat = QStringLiteral("m/d/y"),
                             .report = &report});
    return report;
}

// The file read piece by piece, as the window reads it, in pieces of `pieceBytes`.
ReadReport ReadPieces(const QString& path, qsizetype pieceBytes) {
    ParsedAccountList::DestroyAll();
    ReadReport report;
    const StatementFileResult read = ReadStatementFile({.fileName = path,
                                                        .item = [](TParsedTransaction*) {},
                                                        .dateFormat = QStringLiteral("m/d/y"),
                                                        .report = &report,
                                                        .pieceBytes = pieceBytes});
    EXPECT_TRUE(read.opened && read.error.isEmpty()) << read.error.English().toStdString();
    return report;
}

} // namespace

TEST(ReadReport, OFXDatesAndAmountsThatDoNotRead) {
    const QString body = Trn(QStringLiteral("<DTPOSTED>20240231<TRNAMT>5")) +
                         Trn(QStringLiteral("<DTPOSTED>20230229<DTUSER>20230228<TRNAMT>1e400")) +
                         Trn(QStringLiteral("<DTPOSTED>20240115<TRNAMT>-")) +
                         Trn(QStringLiteral("<DTPOSTED>20240115<TOTAL>1000000000000.00<UNITS>x")) +
                         Trn(QStringLiteral("<DTPOSTED>20240115<TRNAMT>12.50<CURRATE>1.1"));
    const ReadReport report = ReadText(BankStatement(body), QStringLiteral("/home/me/bank.ofx"));
    EXPECT_EQ(report.fileName, QStringLiteral("/home/me/bank.ofx"));
    ExpectValues(report, {{1, "DTPOSTED", "20240231", "written with the date of the conversion"},
                          {2, "DTPOSTED", "20230229", "written with the date of the conversion"},
                          {2, "TRNAMT", "1e400", "read as 0"},
                          {3, "TRNAMT", "-", "read as 0"},
                          {4, "TOTAL", "1000000000000.00", "read as 0"},
                          {4, "UNITS", "x", "read as 0"}});
    EXPECT_EQ(report.RowCount(), 4);
}

TEST(ReadReport, QIFDatesAndAmountsThatDoNotRead) {
    Clock::SetFixed(EncodeDateTime(2024, 6, 30, 9, 15, 0, 0), 0);
    const QString text = QStringLiteral("!Type:Bank\nD31/02/2024\nT5\n^\nD02/29/2023\nT1e400\n^\n"
                                        "D1234567890123456789012345678901234567890\nT-\n^\n"
                                        "D01/15/2024\nT-12.50\nSCat\n$abc\n^\n"
                                        "!Type:Cat\nNGroceries\nBnot a budget\n^\n");
    const ReadReport report = ReadText(text, QStringLiteral("card.qif"));
    ExpectValues(report, {{1, "D", "31/02/2024", "read as today's date"},
                          {2, "D", "02/29/2023", "written with the date of the conversion"},
                          {2, "T", "1e400", "read as 0"},
                          {3, "D", "1234567890123456789012345678901234567890", "read as today's date"},
                          {3, "T", "-", "read as 0"},
                          {4, "$", "abc", "read as 0"}});
}

// A row that is written with the date of the conversion says so, whether its date was empty, missing
// or no date at all; a date that is not the row's and does not read is named as ignored.
TEST(ReadReport, RowsWithoutADateAreNamedWithTheDateWritten) {
    const QString ofx = testsupport::FixturePath(QStringLiteral("ofx/unreadable-dates.ofx"));
    const ReadReport report = ReadText(DecodeSystemText(testsupport::ReadAll(ofx)), ofx);
    ExpectValues(report, {{1, "DTPOSTED", "", "written with the date of the conversion"},
                          {2, "DTPOSTED", "20120231", "written with the date of the conversion"},
                          {3, "DTPOSTED", "", "written with the date of the conversion"},
                          {4, "DTUSER", "2012", "ignored"}});
    EXPECT_EQ(ParsedAccountList::At(0)->Transactions().Count(), 4);

    const ReadReport qif =
        ReadText(QStringLiteral("!Type:Bank\nPNo date line\nT-3\n^\nD01/15/2024\nT-4\n^\n"),
                 QStringLiteral("card.qif"));
    ExpectValues(qif, {{1, "D", "", "written with the date of the conversion"}});
}

// A transaction with a date but no amount (none given, an empty one, or its tag broken) is kept
// with its date and texts and written as 0, and named as a row without a date is; its type stays as
// the statement gives it.
TEST(ReadReport, RowsWithoutAnAmountAreKeptAndNamed) {
    const QString ofx = testsupport::FixturePath(QStringLiteral("ofx/missing-amounts.ofx"));
    const ReadReport report = ReadText(DecodeSystemText(testsupport::ReadAll(ofx)), ofx);
    // The NUL byte in the last amount is quoted visibly.
    EXPECT_EQ(report.Describe().split(QChar('\n')),
              QStringList({ofx + QStringLiteral(": 4 rows hold a date or an amount that could not be read"),
                           QStringLiteral("row 2, TRNAMT \"\": read as 0"),
                           QStringLiteral("row 3, TRNAMT \"\": read as 0"),
                           QStringLiteral("row 4, TRNAMT \"\": read as 0"),
                           QStringLiteral("row 5, TRNAMT \"25[U+0000]00.00\": read as 0")}));
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 5u);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(T[i]->HasAmount()) << i;
        EXPECT_EQ(T[i]->TransType(), QStringLiteral("CREDIT")) << i;
        EXPECT_NE(T[i]->Date(), 0) << i;
    }
    EXPECT_EQ(T[3]->Payee(), QStringLiteral("BONUS"));

    const ReadReport qif =
        ReadText(QStringLiteral("!Type:Bank\nD01/14/2024\nT-1\n^\nD01/15/2024\nPNo amount\n^\n"
                                "D01/16/2024\nT-2\n^\n"),
                 QStringLiteral("card.qif"));
    ExpectValues(qif, {{2, "T", "", "read as 0"}});
    EXPECT_EQ(TransactionsOf(OnlyAccount()).size(), 3u);

    // An investment transaction that moves units has no total to miss; a purchase does.
    const QString investment = SgmlFile(QStringLiteral(
        "<INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVTRANLIST>"
        "<TRANSFER><INVTRAN><FITID>T1<DTTRADE>20240301</INVTRAN><UNITS>10</TRANSFER>"
        "<BUYSTOCK><INVBUY><INVTRAN><FITID>T2<DTTRADE>20240302</INVTRAN><UNITS>5</INVBUY></BUYSTOCK>"
        "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>"));
    ExpectValues(ReadText(investment, QStringLiteral("broker.ofx")), {{2, "TOTAL", "", "read as 0"}});
}

// A text quoted in a message shows its control characters, a NUL too, which would otherwise end
// the message where it is printed.
TEST(ReadReport, ControlCharactersAreQuotedVisibly) {
    ReadReport report;
    report.fileName = QStringLiteral("bank.ofx");
    report.values.append({1, QStringLiteral("TRNAMT"), QStringLiteral("25\u000000.00\t\u001F\u007F"),
                          QStringLiteral("read as 0")});
    EXPECT_EQ(report.Describe().split(QChar('\n')).value(1),
              QStringLiteral("row 1, TRNAMT \"25[U+0000]00.00[U+0009][U+001F][U+007F]\": read as 0"));
}

// A transaction without date and amount carries nothing of the statement's: it is left out, and
// named, in either reader. The rows after it keep their numbers in the file.
TEST(ReadReport, EmptyTransactionsAreLeftOutAndNamed) {
    const QString ofx = testsupport::FixturePath(QStringLiteral("ofx/empty-transaction.ofx"));
    const ReadReport report = ReadText(DecodeSystemText(testsupport::ReadAll(ofx)), ofx);
    EXPECT_EQ(report.EnglishNotes(),
              QStringList({ofx + QStringLiteral(": row 2: no date and no amount; left out"),
                           ofx + QStringLiteral(": row 3: no date and no amount; left out")}));
    EXPECT_TRUE(report.values.isEmpty());
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_EQ(T[0]->Row(), 1);
    EXPECT_EQ(T[1]->Row(), 4);
    EXPECT_EQ(T[1]->Payee(), QStringLiteral("PAYROLL"));

    const ReadReport qif = ReadText(QStringLiteral("!Type:Bank\nD01/14/2024\nT-1\n^\nPPayee only\nLFood\n^\n"
                                                   "D01/15/2024\nT-2\n^\n"),
                                    QStringLiteral("card.qif"));
    EXPECT_EQ(qif.EnglishNotes(),
              QStringList{QStringLiteral("card.qif: row 2: no date and no amount; left out")});
    const auto Q = TransactionsOf(OnlyAccount());
    ASSERT_EQ(Q.size(), 2u);
    EXPECT_EQ(Q[1]->Row(), 3);
}

// A download cut inside its last transaction keeps the complete ones and names the cut one; so does
// a QIF file whose last record has no end marker and no date or no amount.
TEST(ReadReport, AFileCutInsideATransactionNamesIt) {
    struct Case {
        const char* fixture;
        int kept;
        const char* note;
    } const cases[] = {
        {"ofx/cut-inside-transaction.ofx", 2,
         "row 3: the file ends inside this transaction; it was left out"},
        {"qif/cut-last-record.qif", 2,
         "row 3: the file ends inside this record, which has no amount; it was left out"},
        {"ofx/cut-between-transactions.ofx", 2,
         "the file ends inside a statement: it was cut, and the rest of the statement (its closing "
         "balance, perhaps more rows) is missing"},
    };
    for (const Case& c : cases) {
        const QString path = testsupport::FixturePath(QString::fromUtf8(c.fixture));
        const QStringList expected{path + QStringLiteral(": ") + QString::fromUtf8(c.note)};
        for (const qsizetype pieceBytes : {qsizetype(0), qsizetype(7), qsizetype(1) << 20}) {
            const ReadReport report = pieceBytes == 0
                                          ? ReadText(DecodeSystemText(testsupport::ReadAll(path)), path)
                                          : ReadPieces(path, pieceBytes);
            EXPECT_EQ(report.EnglishNotes(), expected) << c.fixture << " in pieces of " << pieceBytes;
            ASSERT_NE(OnlyAccount(), nullptr) << c.fixture;
            EXPECT_EQ(OnlyAccount()->Transactions().Count(), c.kept) << c.fixture;
        }
    }
    // Wherever the cut falls in the statement: after a transaction, after its list, in its balance.
    // A file whose own end came is not cut, though its statement was never closed. (A file cut
    // before its first transaction gave none: it is told as a file without a statement.)
    const QString full = DecodeSystemText(
        testsupport::ReadAll(testsupport::FixturePath(QStringLiteral("ofx/missing-amounts.ofx"))));
    for (const char* cutAfter : {"</STMTTRN>", "</BANKTRANLIST>", "<BALAMT>1487.66", "</LEDGERBAL>"}) {
        const QString cut = full.left(full.indexOf(QString::fromUtf8(cutAfter)) + qstrlen(cutAfter));
        EXPECT_TRUE(ReadText(cut, QStringLiteral("cut.ofx"))
                        .EnglishNotes()
                        .contains(QStringLiteral("cut.ofx: the file ends inside a statement: it was cut, and "
                                                 "the rest of the statement (its "
                                                 "closing balance, perhaps more rows) is missing")))
            << cutAfter;
    }
    const QString unclosed = QString(full).remove(QStringLiteral("</STMTRS>"));
    EXPECT_TRUE(ReadText(unclosed, QStringLiteral("whole.ofx")).notes.isEmpty());
    // A last record without its end marker that holds a date and an amount is complete.
    const ReadReport whole =
        ReadText(QStringLiteral("!Type:Bank\nD01/15/2024\nT-2\nPLast"), QStringLiteral("a.qif"));
    EXPECT_TRUE(whole.isEmpty()) << whole.Describe().toStdString();
    EXPECT_EQ(OnlyAccount()->Transactions().Count(), 1);
}

TEST(ReadReport, CleanFilesReportNothing) {
    Clock::SetFixed(EncodeDateTime(2024, 6, 30, 9, 15, 0, 0), 0);
    for (const char* fixture :
         {"ofx/bank_sgml.qfx", "ofx/investment.ofx", "qif/bank.qif", "qif/splits.qif"}) {
        const QString path = testsupport::FixturePath(QString::fromUtf8(fixture));
        const ReadReport report = ReadText(DecodeSystemText(testsupport::ReadAll(path)), path);
        EXPECT_TRUE(report.isEmpty()) << fixture << report.Describe().toStdString();
    }
}

TEST(ReadReport, DescribeNamesTheFileTheRowsAndTheTexts) {
    ReadReport report;
    report.fileName = QStringLiteral("bank.qif");
    EXPECT_EQ(report.Describe(), QString());
    for (int row = 1; row <= 12; ++row)
        report.values.append({row, QStringLiteral("D"), QStringLiteral("31/02/%1").arg(2000 + row),
                              QStringLiteral("read as today's date")});
    report.values.append({12, QStringLiteral("T"), QStringLiteral("-"), QStringLiteral("read as 0")});
    const QStringList all = report.Describe().split(QChar('\n'));
    ASSERT_EQ(all.size(), 14);
    EXPECT_EQ(all[0], QStringLiteral("bank.qif: 12 rows hold a date or an amount that could not be read"));
    EXPECT_EQ(all[1], QStringLiteral("row 1, D \"31/02/2001\": read as today's date"));
    EXPECT_EQ(all[13], QStringLiteral("row 12, T \"-\": read as 0"));
    const QStringList firstTen = report.Describe(10).split(QChar('\n'));
    ASSERT_EQ(firstTen.size(), 12);
    EXPECT_EQ(firstTen[10], QStringLiteral("row 10, D \"31/02/2010\": read as today's date"));
    EXPECT_EQ(firstTen[11], QStringLiteral("... and 3 more"));
}

TEST(ReadReport, NotesComeFirstEachNamingTheFile) {
    ReadReport report;
    report.fileName = QStringLiteral("card.pdf");
    for (int page = 1; page <= 12; ++page)
        report.Note(QStringLiteral("page %1 could not be read; it was left out").arg(page));
    EXPECT_FALSE(report.isEmpty());
    const QStringList notesOnly = report.Describe(10).split(QChar('\n'));
    ASSERT_EQ(notesOnly.size(), 11);
    EXPECT_EQ(notesOnly[0], QStringLiteral("card.pdf: page 1 could not be read; it was left out"));
    EXPECT_EQ(notesOnly[10], QStringLiteral("... and 2 more"));

    report.values.append({4, QStringLiteral("D"), QStringLiteral("31/02"), QStringLiteral("read as 0")});
    const QStringList all = report.Describe().split(QChar('\n'));
    ASSERT_EQ(all.size(), 14);
    EXPECT_EQ(all[11], QStringLiteral("card.pdf: page 12 could not be read; it was left out"));
    EXPECT_EQ(all[12], QStringLiteral("card.pdf: 1 row holds a date or an amount that could not be read"));
}
