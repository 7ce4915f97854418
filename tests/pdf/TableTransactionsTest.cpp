// Which rows of a statement's tables become transactions, on statements drawn at test time in the
// layouts banks print.
#include "HandPage.h"
#include "StatementCheck.h"
#include "support/StatementDrawing.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::DrawingStyle;
using testsupport::LeftAt;
using testsupport::RightAt;
using testsupport::StatementDrawing;

namespace {

class TableTransactions : public EngineTest {};

// Lines of 10 point under a title, tables of 9 point under section titles of 10.
constexpr DrawingStyle kStyle = testsupport::kNinePoint;

// A US checking statement whose sections end with totals: the totals are no transactions, a shop
// named "TOTAL WINE & MORE" and the monthly fee are.
TEST_P(TableTransactions, SectionTotalsOfACheckingStatement) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Riverbend National Bank")
        .Line("Everyday Checking")
        .Line("Statement Period 04/01/2025 - 04/30/2025")
        .At(120)
        .Section("DEPOSITS AND ADDITIONS")
        .Columns({LeftAt(40), LeftAt(100), RightAt(560)})
        .Header({"Date", "Description", "Amount"})
        .Row({"04/01", "Payroll Contoso Ltd", "2,150.00"})
        .Gap(2)
        .BoldRow({"", "Total Deposits and Additions", "$2,150.00"})
        .At(200)
        .Section("WITHDRAWALS")
        .Header({"Date", "Description", "Amount"})
        .Row({"04/05", "TOTAL WINE & MORE 1120 ALEXANDRIA VA", "64.37"})
        .Row({"04/12", "Electric Cooperative Autopay", "88.10"})
        .Gap(2)
        .BoldRow({"", "Total Withdrawals", "$152.47"})
        .At(294)
        .Section("SERVICE FEES")
        .Header({"Date", "Description", "Amount"})
        .Row({"04/30", "Monthly service fee", "-12.00"})
        .Gap(2)
        .BoldRow({"", "Total service fees", "-12.00"});
    EXPECT_EQ(Read(pdf.Pdf(), "totals.pdf"),
              Describe({{"2025-04-01", 2150.00, "Payroll Contoso Ltd"},
                        {"2025-04-05", -64.37, "TOTAL WINE & MORE 1120 ALEXANDRIA VA"},
                        {"2025-04-12", -88.10, "Electric Cooperative Autopay"},
                        {"2025-04-30", -12.00, "Monthly service fee"}}));
}

// A card statement whose purchases end with the total of the cycle's transactions.
TEST_P(TableTransactions, TotalOfACardStatementsTransactions) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Summit Rewards Mastercard")
        .Line("Statement Period 03/05/2025 - 04/04/2025")
        .At(110)
        .Section("PURCHASES")
        .Columns({LeftAt(40), LeftAt(100), RightAt(560)})
        .Header({"Date", "Description", "Amount"})
        .Row({"03/09", "HARBOR AIRLINES SEATTLE WA", "1,012.60"})
        .Row({"03/21", "PINE STREET PHARMACY", "68.39"})
        .Gap(2)
        .BoldRow({"", "Total Transactions", "$1,080.99"})
        .At(210)
        .Line("Please see reverse side for important information", 8);
    EXPECT_EQ(Read(pdf.Pdf(), "cardtotal.pdf"),
              Describe({{"2025-03-09", -1012.60, "HARBOR AIRLINES SEATTLE WA"},
                        {"2025-03-21", -68.39, "PINE STREET PHARMACY"}}));
}

// A current account whose bank charges stand in a column of their own left of the debits and
// credits: a fee is money out like a debit (fee rows were dropped for having no amount).
TEST_P(TableTransactions, FeesColumnBesideDebitsAndCredits) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementDrawing pdf(kStyle);
    pdf.Title("Highveld Savings Bank")
        .At(66)
        .Line("Statement period 01/04/2025 to 30/04/2025")
        .At(110)
        .Columns({LeftAt(40), LeftAt(100), RightAt(330), RightAt(410), RightAt(490), RightAt(560)})
        .Size(8)
        .Header({"Date", "Description", "Fees (R)", "Debits (R)", "Credits (R)", "Balance (R)"})
        .Gap(2)
        .Size(10)
        .Row({"02/04/2025", "Immediate payment to L DLAMINI", "", "1,200.00", "", "3,800.00"})
        .Row({"02/04/2025", "#Immediate payment fee", "7.50", "", "", "3,792.50"})
        .Row({"25/04/2025", "Salary BUSHVELD MOTORS", "", "", "9,400.00", "13,192.50"});
    EXPECT_EQ(Read(pdf.Pdf(), "fees.pdf"),
              Describe({{"2025-04-02", -1200.00, "Immediate payment to L DLAMINI"},
                        {"2025-04-02", -7.50, "Immediate payment fee"},
                        {"2025-04-25", 9400.00, "Salary BUSHVELD MOTORS"}}));
}

// Rows each with its own date: a description of TOTAL and what is totalled, among its first words
// (after a cardholder's name and card), or of items totaling their sum, is no transaction.
TEST(TotalLines, TotalAndWhatItTotals) {
    handpage::StartCase(2019);
    handpage::HandPages pages;
    pages.Row(500, {{100, "Date"}, {400, "Description"}, {1500, "Amount"}});
    const char* const descriptions[] = {"Total for this period",
                                        "Total Overdraft Fees",
                                        "TOTAL WINE & MORE",
                                        "Totally Fresh Juice Bar",
                                        "Total checks paid",
                                        "Total Fitness Club",
                                        "JORDAN MILLER #4421: Total Transactions",
                                        "8 item(s) totaling"};
    int top = 560;
    for (const char* description : descriptions) {
        pages.Row(top, {{100, "01/05"}, {400, description}, {1523, "-10.00"}});
        top += 60;
    }
    TPDFStatementParser parser(0);
    EXPECT_EQ(handpage::RunAndDescribe(parser, pages),
              QStringLiteral("2019-01-05 -10.00 TOTAL WINE & MORE\n"
                             "2019-01-05 -10.00 Totally Fresh Juice Bar\n"
                             "2019-01-05 -10.00 Total Fitness Club\n"));
    ResetProcessState();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, TableTransactions, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
