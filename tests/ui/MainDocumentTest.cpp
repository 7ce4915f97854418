/*
 * Exercises TMainDocument from two sides. The static BuildOFXLines and PrepareOFXAccountType turn
 * transactions into OFX text lines grouped by account type, while instance calls open statement
 * files, save them in a chosen encoding and report values that could not be read. Rows built here
 * carry one fixed date and a numeric account type, and SetUp fixes the clock so anything read as
 * today's date is predictable. Message boxes are caught through SetMsgBoxHandler so tests can
 * count and read them.
 */
#include "ui/MainDocument.h"

#include "model/DateHelper.h"
#include "model/OFXParser.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "services/utils.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::FixturePath;
using testsupport::ReadAll;

namespace {

// Unlike the raw-text helper, this sets the numeric account type directly, so a test can pass any
// number, including 0.
TParsedAccount* MakeAccount(const QString& id, int type) {
    auto* a = new TParsedAccount(QStringLiteral("test.ofx"));
    a->SetAccountID(id);
    a->SetAccountType(type);
    return a;
}

TParsedTransaction* MakeRow(TParsedAccount* a, double amount, const QString& payee) {
    auto* t = new TParsedTransaction(a);
    // Every row gets the same date; the added 0.5 puts it at midday rather than midnight.
    t->SetDate(EncodeDate(2026, 3, 1) + 0.5);
    t->SetAmount(amount);
    t->SetPayee(payee);
    return t;
}

// Keeps the lines in order, so tests can compare the sequence of tags.
QStringList LinesStartingWith(const QStringList& lines, const QString& prefix) {
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(prefix)) out << l;
    return out;
}

const QString kSample = QStringLiteral(NIMBRELL_FIXTURES_DIR "/../../samples/sample.ofx");

class MainDocumentTest : public testing::Test {
protected:
    // Fixing the clock before every test makes any value read as today, such as an unreadable
    // date, equal Clock::Today().
    void SetUp() override { Clock::SetFixed(EncodeDateTime(2026, 4, 1, 9, 30, 0, 0), -300); }
};

} // namespace

// Rows come in investment, card, bank order with types 4, 2 and 1, yet the output groups them
// bank, card, investment.
TEST_F(MainDocumentTest, GroupsBankThenCardThenInvestmentWhateverTheRowOrder) {
    TParsedAccount* card = MakeAccount(QStringLiteral("4111"), 2);
    TParsedAccount* bank = MakeAccount(QStringLiteral("1234"), 1);
    TParsedAccount* inv = MakeAccount(QStringLiteral("9999"), 4);
    const QList<TParsedTransaction*> rows{MakeRow(inv, -5, QStringLiteral("FUND")),
                                          MakeRow(card, -1, QStringLiteral("CARD")),
                                          MakeRow(bank, 2, QStringLiteral("BANK"))};
    const QStringList lines = TMainDocument::BuildOFXLines(rows, QStringLiteral("3000"));
    const qsizetype bankAt = lines.indexOf(QStringLiteral("<BANKMSGSRSV1>"));
    const qsizetype cardAt = lines.indexOf(QStringLiteral("<CREDITCARDMSGSRSV1>"));
    const qsizetype invAt = lines.indexOf(QStringLiteral("<INVSTMTMSGSRSV1>"));
    ASSERT_GE(bankAt, 0);
    EXPECT_LT(bankAt, cardAt);
    EXPECT_LT(cardAt, invAt);
    // Exactly one security list, after the investment group.
    EXPECT_EQ(lines.count(QStringLiteral("<SECLISTMSGSRSV1>")), 1);
    EXPECT_GT(lines.indexOf(QStringLiteral("<SECLISTMSGSRSV1>")),
              lines.indexOf(QStringLiteral("</INVSTMTMSGSRSV1>")));
    EXPECT_EQ(lines.last(), QStringLiteral("</OFX>"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<INTU.BID>3000")));
}

TEST_F(MainDocumentTest, InterleavedRowsOfOneAccountFormOneStatement) {
    TParsedAccount* a = MakeAccount(QStringLiteral("111111"), 1);
    TParsedAccount* b = MakeAccount(QStringLiteral("222222"), 8);
    const QList<TParsedTransaction*> rows{
        MakeRow(a, -1, QStringLiteral("A1")), MakeRow(b, -2, QStringLiteral("B1")),
        MakeRow(a, -3, QStringLiteral("A2")), MakeRow(b, -4, QStringLiteral("B2"))};
    QStringList lines;
    // With the type list {1, 8, 7, 3, 5, 6}, rows of types 1 and 8 share one bank group. The
    // interleaved rows A1, B1, A2, B2 come out as one statement per account in first-seen order,
    // each keeping its own row order: A1, A2, then B1, B2.
    TMainDocument::PrepareOFXAccountType(lines, rows, {1, 8, 7, 3, 5, 6});
    EXPECT_EQ(lines.count(QStringLiteral("<STMTRS>")), 2);
    EXPECT_EQ(lines.count(QStringLiteral("<BANKMSGSRSV1>")), 1);
    EXPECT_EQ(LinesStartingWith(lines, QStringLiteral("<ACCTID>")),
              (QStringList{QStringLiteral("<ACCTID>111111"), QStringLiteral("<ACCTID>222222")}));
    EXPECT_EQ(LinesStartingWith(lines, QStringLiteral("<NAME>")),
              (QStringList{QStringLiteral("<NAME>A1"), QStringLiteral("<NAME>A2"), QStringLiteral("<NAME>B1"),
                           QStringLiteral("<NAME>B2")}));
}

TEST_F(MainDocumentTest, AccountOfUnknownTypeIsWrittenWithTheDefaultType) {
    // Type 0 matches no named group, yet its row still lands in the bank group rather than being
    // dropped.
    TParsedAccount* unknown = MakeAccount(QStringLiteral("777777"), 0);
    const QStringList lines =
        TMainDocument::BuildOFXLines({MakeRow(unknown, -9, QStringLiteral("KEPT"))}, QString());
    EXPECT_EQ(lines.count(QStringLiteral("<BANKMSGSRSV1>")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("<NAME>KEPT")));
}

TEST_F(MainDocumentTest, AGroupWithoutRowsWritesNothing) {
    TParsedAccount* bank = MakeAccount(QStringLiteral("1234"), 1);
    QStringList lines;
    // The group list {2} holds no type 1, so the bank row is left out and not even an empty
    // wrapper is written.
    TMainDocument::PrepareOFXAccountType(lines, {MakeRow(bank, 1, QStringLiteral("X"))}, {2});
    EXPECT_TRUE(lines.isEmpty());
    // With no rows the document is still closed, and an empty id writes no INTU.BID line.
    const QStringList empty = TMainDocument::BuildOFXLines({}, QString());
    EXPECT_EQ(empty.last(), QStringLiteral("</OFX>"));
    EXPECT_TRUE(LinesStartingWith(empty, QStringLiteral("<INTU.BID>")).isEmpty());
    EXPECT_TRUE(LinesStartingWith(empty, QStringLiteral("<STMTTRN>")).isEmpty());
}

TEST_F(MainDocumentTest, LoadsFilesByExtensionAndKeepsThemTogether) {
    TMainDocument doc;
    // Files are chosen by extension: an OFX and a QIF file load, while a CSV file and a path that
    // does not exist are refused. Loads append, so the seven transactions run from the sample's
    // first row to the card file's last row, which has account type 2.
    EXPECT_TRUE(doc.OpenStatementFile(kSample));
    EXPECT_TRUE(doc.OpenStatementFile(FixturePath(QStringLiteral("cli/card.qif"))));
    EXPECT_FALSE(doc.OpenStatementFile(FixturePath(QStringLiteral("cli/statement.csv"))));
    EXPECT_FALSE(doc.OpenStatementFile(FixturePath(QStringLiteral("cli/missing.ofx"))));
    ASSERT_EQ(doc.transactions().size(), 7);
    EXPECT_EQ(doc.transactions().first()->Payee(), QStringLiteral("ACME CORP PAYROLL"));
    EXPECT_EQ(doc.transactions().last()->Payee(), QStringLiteral("PAYMENT THANK YOU"));
    EXPECT_EQ(doc.transactions().last()->AccountType(), 2);
    doc.Clear();
    EXPECT_TRUE(doc.transactions().isEmpty());
}

TEST_F(MainDocumentTest, DayFirstQifRedatesEveryLoadedTransaction) {
    TMainDocument doc;
    ASSERT_TRUE(doc.OpenStatementFile(FixturePath(QStringLiteral("cli/dayfirst.qif"))));
    ASSERT_EQ(doc.transactions().size(), 2);
    // "25/03/2026" proves day-first, so "05/03/2026" is 5 March, not 3 May.
    EXPECT_EQ(DateOf(doc.transactions()[0]->Date()), EncodeDate(2026, 3, 5));
    EXPECT_EQ(DateOf(doc.transactions()[1]->Date()), EncodeDate(2026, 3, 25));
    // After the redating pass, the date helper reports no rescan still pending.
    EXPECT_FALSE(TDateHelper::RescanNeeded());
}

TEST_F(MainDocumentTest, SaveWritesTheEncodingAndReportsFailure) {
    QTemporaryDir dir;
    TMainDocument doc;
    QStringList messages;
    SetMsgBoxHandler([&](const QString& m, int, const QString&) {
        messages << m;
        return IDOK;
    });
    ASSERT_TRUE(doc.OpenStatementFile(FixturePath(QStringLiteral("cli/card.qif"))));
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    // The header's charset is the writer's setting, which the Convert button sets beside the file encoding.
    TOFXParser::SetEncoding(QStringLiteral("Unicode"));
    ASSERT_TRUE(doc.SaveOFXFile(out, doc.transactions(), QStringLiteral("3000"), QStringLiteral("Unicode")));
    const QByteArray bytes = ReadAll(out);
    // The Unicode save begins with the same three bytes that the UTF-8 case adds in the next test,
    // and every line ends in CR LF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "OFXHEADER:100\r\n"));
    EXPECT_TRUE(bytes.endsWith("</OFX>\r\n"));
    EXPECT_TRUE(bytes.contains("CHARSET:CSUNICODE\r\n"));
    EXPECT_TRUE(messages.isEmpty());

    // A folder that does not exist gives exactly one message, ending with the reason the file
    // could not be opened.
    EXPECT_FALSE(doc.SaveOFXFile(dir.filePath(QStringLiteral("no/such/folder/out.qfx")), doc.transactions(),
                                 QString(), QStringLiteral("Western")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(": Cannot save to this file: No such file or directory")))
        << messages[0].toStdString();
    // A failed save leaves an existing file as it was.
    EXPECT_FALSE(doc.SaveOFXFile(dir.path(), doc.transactions(), QString(), QStringLiteral("Western")));
    // Saving to the folder's own path also fails, and the earlier file still reads back byte for
    // byte.
    EXPECT_EQ(ReadAll(out), bytes);
}

// The file is encoded a piece at a time while it is written; it must hold exactly the bytes of
// its whole text encoded at once, in every encoding, over many pieces.
TEST_F(MainDocumentTest, SavedFileHoldsTheEncodedLines) {
    TParsedAccount* bank = MakeAccount(QStringLiteral("1234"), 1);
    TParsedAccount* card = MakeAccount(QStringLiteral("4111"), 2);
    TParsedAccount* inv = MakeAccount(QStringLiteral("9999"), 4);
    // The payees mix accented, Hebrew and CJK text, an emoji, markup characters and a tab, some of
    // which a code page such as Windows-1252 cannot hold; both paths must handle them identically.
    const QString payees[] = {QString::fromUtf16(u"Caf\u00E9 & Cr\u00E8me <br>BR\u00DBL\u00C9E"),
                              QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD store"),
                              QString::fromUtf16(u"\u6771\u4EAC \u20AC 5 \U0001F600"),
                              QStringLiteral("PLAIN PAYEE\twith tab"), QStringLiteral("ACME CORP PAYROLL")};
    QList<TParsedTransaction*> rows;
    // Multiples of 7 go to the card, other multiples of 11 to investments and the rest to the
    // bank, so i = 77 is a card row and i = 22 an investment row. Odd i gives a negative amount,
    // so i = 3 writes -4.11, and every thirteenth row also gets a check number.
    for (int i = 0; i < 3000; ++i) {
        TParsedAccount* a = i % 7 == 0 ? card : i % 11 == 0 ? inv : bank;
        TParsedTransaction* t = MakeRow(a, (i % 2 ? -1 : 1) * (i * 1.37), payees[i % 5]);
        t->SetMemo(payees[(i + 2) % 5] + QStringLiteral(" memo ") + QString::number(i));
        t->SetReference(QStringLiteral("REF") + QString::number(i));
        if (i % 13 == 0) t->SetCheckNum(QString::number(1000 + i));
        rows << t;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    TMainDocument doc;
    struct Case {
        const char* encoding;
        CodePage codePage;
    };
    const Case cases[] = {{"Western", CodePage::Windows1252},
                          {"Unicode", CodePage::Utf8},
                          {"Hebrew", CodePage::Windows1255},
                          {"Japanese", CodePage::ShiftJis932}};
    for (const auto& [encoding, codePage] : cases) {
        const QString name = QString::fromLatin1(encoding);
        // Set first, so the header charset in both the expected text and the saved file follows
        // this case's encoding.
        TOFXParser::SetEncoding(name);
        // The whole text at once, through the platform's conversion.
        QString text;
        for (const QString& line : TMainDocument::BuildOFXLines(rows, QStringLiteral("3000")))
            text += line + QStringLiteral("\r\n");
        // Only the UTF-8 case gets the three prefix bytes; the other code pages go through
        // EncodeText with no prefix.
        const QByteArray whole = codePage == CodePage::Utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8()
                                                            : EncodeText(text, codePage);
        ASSERT_TRUE(doc.SaveOFXFile(out, rows, QStringLiteral("3000"), name));
        const QByteArray saved = ReadAll(out);
        // The size check confirms the text is large, so the comparison spans many written pieces.
        EXPECT_GT(saved.size(), 256 * 1024) << encoding;
        EXPECT_TRUE(saved == whole) << encoding;
    }
}

// A file with dates and amounts that cannot be read gives one message: the file, the number of
// rows and the first ten with their texts. The rows are still loaded as the readers' rules say.
TEST_F(MainDocumentTest, UnreadableDatesAndAmountsGiveOneMessagePerFile) {
    TMainDocument doc;
    QStringList messages;
    SetMsgBoxHandler([&messages](const QString& text, int, const QString&) {
        messages << text;
        return IDOK;
    });
    const QString file = FixturePath(QStringLiteral("cli/unreadable.qif"));
    ASSERT_TRUE(doc.OpenStatementFile(file));
    // The QIF file holds 13 unreadable rows. The message has a header, ten rows and a closing "...
    // and 3 more" line, twelve lines in all, and the unreadable date of row 1 becomes the fixed
    // Clock::Today().
    EXPECT_EQ(doc.transactions().size(), 13);
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].split(QChar('\n'));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], file + QStringLiteral(": 13 rows hold a date or an amount that could not be read"));
    EXPECT_EQ(lines[1], QStringLiteral("row 1, D \"31/02/2001\": read as today's date"));
    EXPECT_EQ(lines[11], QStringLiteral("... and 3 more"));
    EXPECT_EQ(doc.transactions()[0]->Date(), Clock::Today());

    // A receiver of its own gets the whole report instead.
    messages.clear();
    ReadReport received;
    // With a sink set, the full report of all 13 values goes to it and no box is shown; the last
    // value's text is "-".
    doc.SetReadReportSink([&received](const ReadReport& report) { received = report; });
    ASSERT_TRUE(doc.OpenStatementFile(file));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(received.values.size(), 13);
    EXPECT_EQ(received.values.last().text, QStringLiteral("-"));
}
