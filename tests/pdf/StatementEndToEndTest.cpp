// Whole statements drawn as PDFs at test time, read through poppler with both engines and
// recognised: the complete list of transactions (date, amount, memo) each gives.
#include "StatementCheck.h"
#include "model/DateHelper.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFPassword.h"
#include "pdf/PDFStatementParser.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::StatementPdf;

namespace {

using statementcheck::Row;

using StatementEndToEndTest = statementcheck::EngineTest;

TEST_P(StatementEndToEndTest, CheckingStatementAcrossAYearEnd) {
    const QString file = dir_ + QStringLiteral("/checking.pdf");
    StatementPdf pdf;
    pdf.Text(72, 60, QStringLiteral("First Prairie Savings"), 14, true)
        .Text(72, 90, QStringLiteral("Statement period from 12/15/2018 to 01/14/2019"))
        .Text(72, 130, QStringLiteral("DEPOSITS AND ADDITIONS"), 11, true)
        .Text(72, 150, QStringLiteral("Date"), 10, true)
        .Text(150, 150, QStringLiteral("Description"), 10, true)
        .RightText(540, 150, QStringLiteral("Amount"), 10, true)
        .Text(72, 168, QStringLiteral("12/17"))
        .Text(150, 168, QStringLiteral("Payroll Acme Corp"))
        .RightText(540, 168, QStringLiteral("1,500.00"))
        .Text(72, 184, QStringLiteral("01/03"))
        .Text(150, 184, QStringLiteral("Mobile deposit"))
        .RightText(540, 184, QStringLiteral("250.00"))
        .Text(72, 230, QStringLiteral("WITHDRAWALS"), 11, true)
        .Text(72, 250, QStringLiteral("Date"), 10, true)
        .Text(150, 250, QStringLiteral("Description"), 10, true)
        .RightText(540, 250, QStringLiteral("Amount"), 10, true)
        .Text(72, 268, QStringLiteral("12/20"))
        .Text(150, 268, QStringLiteral("Grocery Market 114"))
        .RightText(540, 268, QStringLiteral("82.15"))
        .Text(72, 284, QStringLiteral("12/28"))
        .Text(150, 284, QStringLiteral("Electric Utility"))
        .RightText(540, 284, QStringLiteral("120.40"))
        .NewPage()
        .Text(72, 60, QStringLiteral("First Prairie Savings"), 14, true)
        .Text(72, 100, QStringLiteral("CHECKS PAID"), 11, true)
        .Text(72, 120, QStringLiteral("Date"), 10, true)
        .Text(150, 120, QStringLiteral("Check No."), 10, true)
        .RightText(540, 120, QStringLiteral("Amount"), 10, true)
        .Text(72, 138, QStringLiteral("01/05"))
        .Text(150, 138, QStringLiteral("1041"))
        .RightText(540, 138, QStringLiteral("300.00"))
        .Text(72, 154, QStringLiteral("01/09"))
        .Text(150, 154, QStringLiteral("1042"))
        .RightText(540, 154, QStringLiteral("45.00"));
    ASSERT_TRUE(pdf.Save(file));
    Expect(file, {{"2018-12-17", 1500.00, "Payroll Acme Corp"},
                  {"2019-01-03", 250.00, "Mobile deposit"},
                  {"2018-12-20", -82.15, "Grocery Market 114"},
                  {"2018-12-28", -120.40, "Electric Utility"},
                  {"2019-01-05", -300.00, "Check #1041"},
                  {"2019-01-09", -45.00, "Check #1042"}});
}

TEST_P(StatementEndToEndTest, CreditCardWithTransactionAndPostingDates) {
    const QString file = dir_ + QStringLiteral("/card.pdf");
    StatementPdf pdf;
    pdf.Text(72, 60, QStringLiteral("Northwind Rewards Credit Card"), 14, true)
        .Text(72, 90, QStringLiteral("Billing period 12/21/2018 - 01/20/2019"))
        .Text(72, 105, QStringLiteral("Account ending 4321"))
        .Text(72, 140, QStringLiteral("Trans Date"), 10, true)
        .Text(140, 140, QStringLiteral("Post Date"), 10, true)
        .Text(210, 140, QStringLiteral("Description"), 10, true)
        .RightText(540, 140, QStringLiteral("Amount"), 10, true)
        .Text(72, 158, QStringLiteral("12/22"))
        .Text(140, 158, QStringLiteral("12/23"))
        .Text(210, 158, QStringLiteral("Corner Bakery"))
        .RightText(540, 158, QStringLiteral("45.10"))
        .Text(72, 174, QStringLiteral("12/30"))
        .Text(140, 174, QStringLiteral("12/31"))
        .Text(210, 174, QStringLiteral("Payment Thank You"))
        .RightText(540, 174, QStringLiteral("-200.00"))
        .Text(72, 190, QStringLiteral("01/04"))
        .Text(140, 190, QStringLiteral("01/05"))
        .Text(210, 190, QStringLiteral("Bookshop Online"))
        .RightText(540, 190, QStringLiteral("19.99"));
    ASSERT_TRUE(pdf.Save(file));
    Expect(file, {{"2018-12-22", -45.10, "Corner Bakery"},
                  {"2018-12-30", 200.00, "Payment Thank You"},
                  {"2019-01-04", -19.99, "Bookshop Online"}});
}

TEST_P(StatementEndToEndTest, BalanceColumnWithBalanceBroughtForward) {
    const QString file = dir_ + QStringLiteral("/balance.pdf");
    StatementPdf pdf;
    pdf.Text(72, 60, QStringLiteral("Harbour Mutual"), 14, true)
        .Text(72, 90, QStringLiteral("Account statement as of March 31, 2019"))
        .Text(72, 140, QStringLiteral("Date"), 10, true)
        .Text(140, 140, QStringLiteral("Description"), 10, true)
        .RightText(380, 140, QStringLiteral("Withdrawals"), 10, true)
        .RightText(460, 140, QStringLiteral("Deposits"), 10, true)
        .RightText(540, 140, QStringLiteral("Balance"), 10, true)
        .Text(72, 158, QStringLiteral("03/01"))
        .Text(140, 158, QStringLiteral("Balance brought forward"))
        .RightText(540, 158, QStringLiteral("1,000.00"))
        .Text(72, 174, QStringLiteral("03/04"))
        .Text(140, 174, QStringLiteral("Card purchase Hardware Store"))
        .RightText(380, 174, QStringLiteral("64.20"))
        .RightText(540, 174, QStringLiteral("935.80"))
        .Text(72, 190, QStringLiteral("03/15"))
        .Text(140, 190, QStringLiteral("Salary Contoso"))
        .RightText(460, 190, QStringLiteral("2,100.00"))
        .RightText(540, 190, QStringLiteral("3,035.80"))
        .Text(72, 206, QStringLiteral("03/31"))
        .Text(140, 206, QStringLiteral("Ending balance"))
        .RightText(540, 206, QStringLiteral("3,035.80"));
    ASSERT_TRUE(pdf.Save(file));
    Expect(file, {{"2019-03-04", -64.20, "Card purchase Hardware Store"},
                  {"2019-03-15", 2100.00, "Salary Contoso"}});
}

TEST_P(StatementEndToEndTest, MoneyInMoneyOutWithDayFirstDates) {
    const QString file = dir_ + QStringLiteral("/moneyinout.pdf");
    StatementPdf pdf;
    pdf.Text(72, 60, QStringLiteral("BARCLAYS"), 14, true)
        .Text(72, 90, QStringLiteral("Your current account"))
        .Text(72, 140, QStringLiteral("Date"), 10, true)
        .Text(140, 140, QStringLiteral("Description"), 10, true)
        .RightText(380, 140, QStringLiteral("Money out"), 10, true)
        .RightText(460, 140, QStringLiteral("Money in"), 10, true)
        .RightText(540, 140, QStringLiteral("Balance"), 10, true)
        .Text(72, 158, QStringLiteral("14/03/2019"))
        .Text(140, 158, QStringLiteral("Direct debit Water Board"))
        .RightText(380, 158, QStringLiteral("35.00"))
        .RightText(540, 158, QStringLiteral("965.00"))
        .Text(72, 174, QStringLiteral("21/03/2019"))
        .Text(140, 174, QStringLiteral("Transfer from savings"))
        .RightText(460, 174, QStringLiteral("400.00"))
        .RightText(540, 174, QStringLiteral("1,365.00"));
    ASSERT_TRUE(pdf.Save(file));
    Expect(file, {{"2019-03-14", -35.00, "Direct debit Water Board"},
                  {"2019-03-21", 400.00, "Transfer from savings"}});
}

// A short statement used where the content matters less than how the file opens.
bool SaveSmallStatement(const QString& file) {
    return StatementPdf()
        .Text(72, 140, QStringLiteral("Date"), 10, true)
        .Text(150, 140, QStringLiteral("Description"), 10, true)
        .RightText(540, 140, QStringLiteral("Amount"), 10, true)
        .Text(72, 158, QStringLiteral("05/12/2019"))
        .Text(150, 158, QStringLiteral("Coffee Shop"))
        .RightText(540, 158, QStringLiteral("-12.50"))
        .Save(file);
}

TEST_P(StatementEndToEndTest, EncryptedStatementOpensWithItsPasswordOnly) {
    const QString plain = dir_ + QStringLiteral("/plain.pdf");
    const QString locked = dir_ + QStringLiteral("/locked.pdf");
    ASSERT_TRUE(SaveSmallStatement(plain));
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, locked, QStringLiteral("opensesame")));

    SetPDFPasswordProvider(nullptr);
    {
        TPDFStatementParser refused(static_cast<std::uint8_t>(GetParam()));
        EXPECT_FALSE(refused.Parse(locked, found_, nullptr, nullptr));
        EXPECT_NE(refused.OpenStatus(), TPDFOpenStatus::Opened);
        EXPECT_TRUE(found_.isEmpty());
    }
    SetPDFPasswordProvider([](const QString&, const QString&, QString& password) {
        password = QStringLiteral("opensesame");
        return true;
    });
    Expect(locked, {{"2019-05-12", -12.50, "Coffee Shop"}});
    SetPDFPasswordProvider(nullptr);
}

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
    EXPECT_EQ(parser.OpenStatus(), TPDFOpenStatus::CannotOpen);
}

TEST_P(StatementEndToEndTest, DottedDatesAfterASlashDatedFile) {
    // The first file's slashes switch dotted dates off for its run; the next file starts afresh.
    const QString slashed = dir_ + QStringLiteral("/slashed.pdf");
    const QString dotted = dir_ + QStringLiteral("/dotted.pdf");
    ASSERT_TRUE(SaveSmallStatement(slashed));
    ASSERT_TRUE(StatementPdf()
                    .Text(72, 140, QStringLiteral("Date"), 10, true)
                    .Text(150, 140, QStringLiteral("Description"), 10, true)
                    .RightText(540, 140, QStringLiteral("Amount"), 10, true)
                    .Text(72, 158, QStringLiteral("15.03.2019"))
                    .Text(150, 158, QStringLiteral("Bakery"))
                    .RightText(540, 158, QStringLiteral("-3.20"))
                    .Save(dotted));
    {
        QList<TParsedTransaction*> first;
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        ASSERT_TRUE(parser.Parse(slashed, first, nullptr, nullptr));
        EXPECT_EQ(first.size(), 1);
        qDeleteAll(first);
    }
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    Expect(dotted, {{"2019-03-15", -3.20, "Bakery"}});
}

TEST_P(StatementEndToEndTest, AnErrorDuringTheParseNeverEscapesIt) {
    const QString file = dir_ + QStringLiteral("/small.pdf");
    ASSERT_TRUE(SaveSmallStatement(file));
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

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementEndToEndTest, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
