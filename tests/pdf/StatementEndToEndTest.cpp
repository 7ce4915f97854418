// Whole statements drawn as PDFs at test time, read through poppler with both engines and
// recognised: the complete list of transactions (date, amount, memo) each gives.
#include "StatementCheck.h"
#include "model/DateHelper.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFPassword.h"
#include "pdf/PDFStatementParser.h"
#include "support/PdfBuilder.h"
#include "support/StatementDrawing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::LeftAt;
using testsupport::RightAt;
using testsupport::StatementDrawing;

namespace {

using statementcheck::Row;

using StatementEndToEndTest = statementcheck::EngineTest;

// Rows print only month and day, so the year comes from the period 12/15/2018 to 01/14/2019:
// December rows get 2018 and January rows 2019. The expected list follows page order, deposits
// positive and withdrawals negative, then the checks, whose rows have no description and get
// "Check #" with the number as memo.
TEST_P(StatementEndToEndTest, CheckingStatementAcrossAYearEnd) {
    const QString file = dir_ + QStringLiteral("/checking.pdf");
    StatementDrawing pdf({}, 60);
    // Each section repeats the header row, and the checks section sits on a second page under its
    // own title, so the table has to be found again after the page break.
    pdf.Title("First Prairie Savings")
        .At(90)
        .Line("Statement period from 12/15/2018 to 01/14/2019")
        .At(130)
        .Section("DEPOSITS AND ADDITIONS")
        .Columns({LeftAt(72), LeftAt(150), RightAt(540)})
        .Header({"Date", "Description", "Amount"})
        .Row({"12/17", "Payroll Acme Corp", "1,500.00"})
        .Row({"01/03", "Mobile deposit", "250.00"})
        .At(230)
        .Section("WITHDRAWALS")
        .Header({"Date", "Description", "Amount"})
        .Row({"12/20", "Grocery Market 114", "82.15"})
        .Row({"12/28", "Electric Utility", "120.40"})
        .NewPage(60)
        .Title("First Prairie Savings")
        .At(100)
        .Section("CHECKS PAID")
        .Header({"Date", "Check No.", "Amount"})
        .Row({"01/05", "1041", "300.00"})
        .Row({"01/09", "1042", "45.00"});
    ASSERT_TRUE(pdf.Pdf().Save(file));
    Expect(file, {{"2018-12-17", 1500.00, "Payroll Acme Corp"},
                  {"2019-01-03", 250.00, "Mobile deposit"},
                  {"2018-12-20", -82.15, "Grocery Market 114"},
                  {"2018-12-28", -120.40, "Electric Utility"},
                  {"2019-01-05", -300.00, "Check #1041"},
                  {"2019-01-09", -45.00, "Check #1042"}});
}

// Of the two date columns the first, the transaction date, is the one kept: 12/22 rather than
// 12/23. The card's signs are turned over, so the purchase 45.10 becomes -45.10 and the payment
// -200.00 becomes 200.00, as in the card rows of the sign table.
TEST_P(StatementEndToEndTest, CreditCardWithTransactionAndPostingDates) {
    const QString file = dir_ + QStringLiteral("/card.pdf");
    StatementDrawing pdf({}, 60);
    pdf.Title("Northwind Rewards Credit Card")
        .At(90)
        .Line("Billing period 12/21/2018 - 01/20/2019")
        .Gap(1)
        .Line("Account ending 4321")
        .At(140)
        .Columns({LeftAt(72), LeftAt(140), LeftAt(210), RightAt(540)})
        .Header({"Trans Date", "Post Date", "Description", "Amount"})
        .Row({"12/22", "12/23", "Corner Bakery", "45.10"})
        .Row({"12/30", "12/31", "Payment Thank You", "-200.00"})
        .Row({"01/04", "01/05", "Bookshop Online", "19.99"});
    ASSERT_TRUE(pdf.Pdf().Save(file));
    Expect(file, {{"2018-12-22", -45.10, "Corner Bakery"},
                  {"2018-12-30", 200.00, "Payment Thank You"},
                  {"2019-01-04", -19.99, "Bookshop Online"}});
}

// A statement of one table with money out, money in and the balance in columns of their own.
StatementDrawing MoneyInAndOut(const char* bank, const char* line, const char* out, const char* in) {
    // Five columns, the last three right-aligned at 380, 460 and 540, so the out, in and balance
    // amounts each sit in a column of their own; only the bank, its line and the two captions
    // change between callers.
    StatementDrawing pdf({}, 60);
    pdf.Title(bank).At(90).Line(line).At(140).Columns(
        {LeftAt(72), LeftAt(140), RightAt(380), RightAt(460), RightAt(540)});
    pdf.Header({"Date", "Description", out, in, "Balance"});
    return pdf;
}

// Rows with an amount only in the Balance column, the brought-forward and ending balances, give no
// transaction; a Withdrawals amount comes out negative, 64.20 as -64.20, and a Deposits amount
// positive.
TEST_P(StatementEndToEndTest, BalanceColumnWithBalanceBroughtForward) {
    const QString file = dir_ + QStringLiteral("/balance.pdf");
    StatementDrawing pdf =
        MoneyInAndOut("Harbour Mutual", "Account statement as of March 31, 2019", "Withdrawals", "Deposits");
    pdf.Row({"03/01", "Balance brought forward", "", "", "1,000.00"})
        .Row({"03/04", "Card purchase Hardware Store", "64.20", "", "935.80"})
        .Row({"03/15", "Salary Contoso", "", "2,100.00", "3,035.80"})
        .Row({"03/31", "Ending balance", "", "", "3,035.80"});
    ASSERT_TRUE(pdf.Pdf().Save(file));
    Expect(file, {{"2019-03-04", -64.20, "Card purchase Hardware Store"},
                  {"2019-03-15", 2100.00, "Salary Contoso"}});
}

// ResetRecogniser prefers month-first dates, yet 14/03/2019 and 21/03/2019 must read as 14 and 21
// March, since neither 14 nor 21 can be a month. "Money out" and "Money in" must also be taken as
// the out and in columns.
TEST_P(StatementEndToEndTest, MoneyInMoneyOutWithDayFirstDates) {
    const QString file = dir_ + QStringLiteral("/moneyinout.pdf");
    StatementDrawing pdf = MoneyInAndOut("BARCLAYS", "Your current account", "Money out", "Money in");
    pdf.Row({"14/03/2019", "Direct debit Water Board", "35.00", "", "965.00"})
        .Row({"21/03/2019", "Transfer from savings", "", "400.00", "1,365.00"});
    ASSERT_TRUE(pdf.Pdf().Save(file));
    Expect(file, {{"2019-03-14", -35.00, "Direct debit Water Board"},
                  {"2019-03-21", 400.00, "Transfer from savings"}});
}

// A statement of one row dated `date`.
bool SaveOneRow(const QString& file, const char* date, const char* memo, const char* amount) {
    // Only a header and one row are drawn, starting at 140, with no title or period line; the
    // callers pass dates that carry a full year.
    StatementDrawing pdf({}, 140);
    pdf.Columns({LeftAt(72), LeftAt(150), RightAt(540)})
        .Header({"Date", "Description", "Amount"})
        .Row({date, memo, amount});
    return pdf.Pdf().Save(file);
}

// A short statement used where the content matters less than how the file opens.
bool SaveSmallStatement(const QString& file) {
    // The amount is printed already negative, and the tests using this file expect it back as
    // -12.50.
    return SaveOneRow(file, "05/12/2019", "Coffee Shop", "-12.50");
}

TEST_P(StatementEndToEndTest, EncryptedStatementOpensWithItsPasswordOnly) {
    const QString plain = dir_ + QStringLiteral("/plain.pdf");
    const QString locked = dir_ + QStringLiteral("/locked.pdf");
    ASSERT_TRUE(SaveSmallStatement(plain));
    // The locked copy is made with qpdf from the plain file, so both hold the same row.
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, locked, QStringLiteral("opensesame")));

    // With no provider the parse must fail, report a status other than Opened and add nothing to
    // found_; the parser is scoped so it is gone before the next parse.
    SetPDFPasswordProvider(nullptr);
    {
        TPDFStatementParser refused(static_cast<std::uint8_t>(GetParam()));
        EXPECT_FALSE(refused.Parse(locked, found_, nullptr, nullptr));
        EXPECT_NE(refused.OpenStatus(), TPDFOpenStatus::Opened);
        EXPECT_TRUE(found_.isEmpty());
    }
    // The provider fills in the password and returns true, which lets Expect read the same row as
    // the plain file; it is cleared afterwards so later code sees no provider.
    SetPDFPasswordProvider([](const QString&, const QString&, QString& password) {
        password = QStringLiteral("opensesame");
        return true;
    });
    Expect(locked, {{"2019-05-12", -12.50, "Coffee Shop"}});
    SetPDFPasswordProvider(nullptr);
}

// Two pages with no text: the parse still succeeds and the file counts as opened, but nothing is
// found. The progress callback must be called exactly once, with stage 1 and "extract", so no
// other stage reports progress here.
TEST_P(StatementEndToEndTest, PdfWithoutTextGivesNoTransactions) {
    const QString file = dir_ + QStringLiteral("/blank.pdf");
    ASSERT_TRUE(testsupport::RawPdf().Page("").Page("").Save(file));
    int progress = 0;
    TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
    EXPECT_TRUE(parser.Parse(
        file, found_,
        [&](int stage, const QString& text) {
            EXPECT_EQ(stage, 1);
            EXPECT_EQ(text, QStringLiteral("extract"));
            ++progress;
        },
        nullptr));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(parser.OpenStatus(), TPDFOpenStatus::Opened);
    EXPECT_TRUE(found_.isEmpty());
}

TEST_P(StatementEndToEndTest, MissingFileCannotBeOpened) {
    TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
    EXPECT_FALSE(parser.Parse(dir_ + QStringLiteral("/absent.pdf"), found_, nullptr, nullptr));
    // A file that does not exist makes Parse return false and sets the CannotOpen status.
    EXPECT_EQ(parser.OpenStatus(), TPDFOpenStatus::CannotOpen);
}

TEST_P(StatementEndToEndTest, DottedDatesAfterASlashDatedFile) {
    // The first file's slashes switch dotted dates off for its run; the next file starts afresh.
    const QString slashed = dir_ + QStringLiteral("/slashed.pdf");
    const QString dotted = dir_ + QStringLiteral("/dotted.pdf");
    ASSERT_TRUE(SaveSmallStatement(slashed));
    ASSERT_TRUE(SaveOneRow(dotted, "15.03.2019", "Bakery", "-3.20"));
    {
        QList<TParsedTransaction*> first;
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        ASSERT_TRUE(parser.Parse(slashed, first, nullptr, nullptr));
        EXPECT_EQ(first.size(), 1);
        qDeleteAll(first);
    }
    // After the slashed file the dot is not a date separator; Expect does not switch it back on,
    // so the dotted file's own parse must read 15.03.2019 as 15 March 2019.
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    Expect(dotted, {{"2019-03-15", -3.20, "Bakery"}});
}

TEST_P(StatementEndToEndTest, AnErrorDuringTheParseNeverEscapesIt) {
    const QString file = dir_ + QStringLiteral("/small.pdf");
    // The progress callback throws on its first call; Parse must catch it, return false, leave
    // found_ holding only the earlier entry, and record one warning that names the file.
    ASSERT_TRUE(SaveSmallStatement(file));
    // The earlier entry is owned by found_ from here on and is deleted with it in TearDown.
    TParsedTransaction* earlier = new TParsedTransaction(static_cast<TParsedAccount*>(nullptr));
    found_.append(earlier);
    TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
    bool parsed = true;
    EXPECT_NO_THROW(
        parsed = parser.Parse(
            file, found_, [](int, const QString&) { throw std::runtime_error("progress failed"); }, nullptr));
    EXPECT_FALSE(parsed);
    EXPECT_EQ(found_, QList<TParsedTransaction*>({earlier})); // what was there before stays
    ASSERT_EQ(parser.Warnings().size(), 1);
    EXPECT_TRUE(parser.Warnings()[0].contains(file)) << parser.Warnings()[0].toStdString();
}

// Each test runs twice, with engine 0 and engine 1, named Foxit and PDFium by EngineName.
INSTANTIATE_TEST_SUITE_P(BothEngines, StatementEndToEndTest, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
