// Which rows of a statement's tables become transactions, on statements drawn at test time in the
// layouts banks print.
#include "HandPage.h"
#include "StatementCheck.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::StatementPdf;

namespace {

class TableTransactions : public EngineTest {};

// A US checking statement whose sections end with totals: the totals are no transactions, a shop
// named "TOTAL WINE & MORE" and the monthly fee are.
TEST_P(TableTransactions, SectionTotalsOfACheckingStatement) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Riverbend National Bank"), 14, true)
        .Text(40, 70, QStringLiteral("Everyday Checking"))
        .Text(40, 84, QStringLiteral("Statement Period 04/01/2025 - 04/30/2025"))
        .Text(40, 120, QStringLiteral("DEPOSITS AND ADDITIONS"), 10, true)
        .Text(40, 136, QStringLiteral("Date"), 9, true)
        .Text(100, 136, QStringLiteral("Description"), 9, true)
        .RightText(560, 136, QStringLiteral("Amount"), 9, true)
        .Text(40, 150, QStringLiteral("04/01"), 9)
        .Text(100, 150, QStringLiteral("Payroll Contoso Ltd"), 9)
        .RightText(560, 150, QStringLiteral("2,150.00"), 9)
        .Text(100, 166, QStringLiteral("Total Deposits and Additions"), 9, true)
        .RightText(560, 166, QStringLiteral("$2,150.00"), 9, true)
        .Text(40, 200, QStringLiteral("WITHDRAWALS"), 10, true)
        .Text(40, 216, QStringLiteral("Date"), 9, true)
        .Text(100, 216, QStringLiteral("Description"), 9, true)
        .RightText(560, 216, QStringLiteral("Amount"), 9, true)
        .Text(40, 230, QStringLiteral("04/05"), 9)
        .Text(100, 230, QStringLiteral("TOTAL WINE & MORE 1120 ALEXANDRIA VA"), 9)
        .RightText(560, 230, QStringLiteral("64.37"), 9)
        .Text(40, 244, QStringLiteral("04/12"), 9)
        .Text(100, 244, QStringLiteral("Electric Cooperative Autopay"), 9)
        .RightText(560, 244, QStringLiteral("88.10"), 9)
        .Text(100, 260, QStringLiteral("Total Withdrawals"), 9, true)
        .RightText(560, 260, QStringLiteral("$152.47"), 9, true)
        .Text(40, 294, QStringLiteral("SERVICE FEES"), 10, true)
        .Text(40, 310, QStringLiteral("Date"), 9, true)
        .Text(100, 310, QStringLiteral("Description"), 9, true)
        .RightText(560, 310, QStringLiteral("Amount"), 9, true)
        .Text(40, 324, QStringLiteral("04/30"), 9)
        .Text(100, 324, QStringLiteral("Monthly service fee"), 9)
        .RightText(560, 324, QStringLiteral("-12.00"), 9)
        .Text(100, 340, QStringLiteral("Total service fees"), 9, true)
        .RightText(560, 340, QStringLiteral("-12.00"), 9, true);
    EXPECT_EQ(Read(pdf, "totals.pdf"),
              Describe({{"2025-04-01", 2150.00, "Payroll Contoso Ltd"},
                        {"2025-04-05", -64.37, "TOTAL WINE & MORE 1120 ALEXANDRIA VA"},
                        {"2025-04-12", -88.10, "Electric Cooperative Autopay"},
                        {"2025-04-30", -12.00, "Monthly service fee"}}));
}

// A card statement whose purchases end with the total of the cycle's transactions.
TEST_P(TableTransactions, TotalOfACardStatementsTransactions) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Summit Rewards Mastercard"), 14, true)
        .Text(40, 70, QStringLiteral("Statement Period 03/05/2025 - 04/04/2025"))
        .Text(40, 110, QStringLiteral("PURCHASES"), 10, true)
        .Text(40, 126, QStringLiteral("Date"), 9, true)
        .Text(100, 126, QStringLiteral("Description"), 9, true)
        .RightText(560, 126, QStringLiteral("Amount"), 9, true)
        .Text(40, 140, QStringLiteral("03/09"), 9)
        .Text(100, 140, QStringLiteral("HARBOR AIRLINES SEATTLE WA"), 9)
        .RightText(560, 140, QStringLiteral("1,012.60"), 9)
        .Text(40, 154, QStringLiteral("03/21"), 9)
        .Text(100, 154, QStringLiteral("PINE STREET PHARMACY"), 9)
        .RightText(560, 154, QStringLiteral("68.39"), 9)
        .Text(100, 170, QStringLiteral("Total Transactions"), 9, true)
        .RightText(560, 170, QStringLiteral("$1,080.99"), 9, true)
        .Text(40, 210, QStringLiteral("Please see reverse side for important information"), 8);
    EXPECT_EQ(Read(pdf, "cardtotal.pdf"), Describe({{"2025-03-09", -1012.60, "HARBOR AIRLINES SEATTLE WA"},
                                                    {"2025-03-21", -68.39, "PINE STREET PHARMACY"}}));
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
