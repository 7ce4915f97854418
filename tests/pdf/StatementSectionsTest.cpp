// Section titles as banks print them, on statements drawn at test time: which table each starts
// and the signs its rows then take.
#include "HandPage.h"
#include "StatementCheck.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::StatementPdf;

namespace {

class StatementSections : public EngineTest {};

// A US card statement that prints the cardholder's name before each section title.
TEST_P(StatementSections, TitleAfterTheCardholderName) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Harborline Card Services"), 14, true)
        .Text(40, 70, QStringLiteral("Visa Signature Account ending in 4421"))
        .Text(40, 84, QStringLiteral("Opening/Closing Date 01/01/25 - 01/31/25"))
        .Text(40, 130, QStringLiteral("ACCOUNT ACTIVITY"), 11, true)
        .Text(40, 150, QStringLiteral("JORDAN MILLER #4421:"), 9, true)
        .Text(170, 150, QStringLiteral("Payments, Credits and Adjustments"), 9)
        .Text(40, 180, QStringLiteral("Date of"), 8, true)
        .Text(40, 190, QStringLiteral("Transaction"), 8, true)
        .Text(130, 190, QStringLiteral("Merchant Name or Transaction Description"), 8, true)
        .RightText(560, 190, QStringLiteral("$ Amount"), 8, true)
        .Text(40, 206, QStringLiteral("01/14"), 9)
        .Text(130, 206, QStringLiteral("Payment Thank You - Web"), 9)
        .RightText(560, 206, QStringLiteral("-450.00"), 9)
        .Text(40, 240, QStringLiteral("JORDAN MILLER #4421:"), 9, true)
        .Text(170, 240, QStringLiteral("Transactions"), 9)
        .Text(40, 256, QStringLiteral("01/03"), 9)
        .Text(130, 256, QStringLiteral("CORNER ROASTERS BROOKLYN NY"), 9)
        .RightText(560, 256, QStringLiteral("4.75"), 9)
        .Text(40, 270, QStringLiteral("01/07"), 9)
        .Text(130, 270, QStringLiteral("ELM STREET HARDWARE ALBANY NY"), 9)
        .RightText(560, 270, QStringLiteral("62.18"), 9)
        .Text(40, 284, QStringLiteral("01/19"), 9)
        .Text(130, 284, QStringLiteral("MOUNTAIN AIR TRAVEL DENVER CO"), 9)
        .RightText(560, 284, QStringLiteral("318.40"), 9);
    EXPECT_EQ(Read(pdf, "cardholder.pdf"),
              Describe({{"2025-01-14", 450.00, "Payment Thank You - Web"},
                        {"2025-01-03", -4.75, "CORNER ROASTERS BROOKLYN NY"},
                        {"2025-01-07", -62.18, "ELM STREET HARDWARE ALBANY NY"},
                        {"2025-01-19", -318.40, "MOUNTAIN AIR TRAVEL DENVER CO"}}));
}

// A US checking statement that prints the number of checks paid beside their title.
TEST_P(StatementSections, ChecksPaidWithTheirCountBesideTheTitle) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Granite Valley Bank"), 14, true)
        .Text(40, 70, QStringLiteral("Statement Period 05/01/2025 - 05/31/2025"))
        .Text(40, 110, QStringLiteral("DEPOSITS AND OTHER CREDITS"), 10, true)
        .Text(40, 126, QStringLiteral("Date"), 9, true)
        .Text(100, 126, QStringLiteral("Description"), 9, true)
        .RightText(560, 126, QStringLiteral("Amount"), 9, true)
        .Text(40, 140, QStringLiteral("05/02"), 9)
        .Text(100, 140, QStringLiteral("Payroll Fabrikam Inc"), 9)
        .RightText(560, 140, QStringLiteral("1,940.00"), 9)
        .Text(40, 154, QStringLiteral("05/16"), 9)
        .Text(100, 154, QStringLiteral("Mobile Deposit"), 9)
        .RightText(560, 154, QStringLiteral("250.00"), 9)
        .Text(40, 190, QStringLiteral("CHECKS PAID"), 10, true)
        .RightText(560, 190, QStringLiteral("2"), 10, true)
        .Text(40, 206, QStringLiteral("Date"), 9, true)
        .Text(100, 206, QStringLiteral("Check No."), 9, true)
        .RightText(560, 206, QStringLiteral("Amount"), 9, true)
        .Text(40, 220, QStringLiteral("05/06"), 9)
        .Text(100, 220, QStringLiteral("2301"), 9)
        .RightText(560, 220, QStringLiteral("45.00"), 9)
        .Text(40, 234, QStringLiteral("05/19"), 9)
        .Text(100, 234, QStringLiteral("2302"), 9)
        .RightText(560, 234, QStringLiteral("180.25"), 9);
    EXPECT_EQ(Read(pdf, "checkspaid.pdf"), Describe({{"2025-05-02", 1940.00, "Payroll Fabrikam Inc"},
                                                     {"2025-05-16", 250.00, "Mobile Deposit"},
                                                     {"2025-05-06", -45.00, "Check #2301"},
                                                     {"2025-05-19", -180.25, "Check #2302"}}));
}

// The table a title starts, read from the table the row below it lands in.
TEST(SectionTitles, TitleAfterANameIsReadAfterTheColon) {
    struct Case {
        const char* title;
        const char* section; // the table's section text; "" when the title starts none
        bool credits, debits;
    } cases[] = {
        {"JORDAN MILLER #4421: Deposits and Additions", "Deposits and Additions", true, false},
        {"J. O'NEIL-SMITH: Withdrawals", "Withdrawals", false, true},
        {"JORDAN MILLER #4421: Transactions", "Transactions", false, false},
        {"JORDAN MILLER #4421: Account ending in 4421", "", false, false},
        {"Account 4421: Deposits", "", false, false}, // only a name stands before the title
    };
    for (const Case& c : cases) {
        handpage::StartCase(2019);
        handpage::HandPages pages;
        pages.Add(QString::fromUtf8(c.title), 440, 100);
        pages.Row(500, {{100, "Date"}, {400, "Description"}, {1500, "Amount"}});
        pages.Row(560, {{100, "01/05"}, {400, "Payroll"}, {1545, "900.00"}});
        TPDFStatementParser parser(0);
        handpage::RunAndDescribe(parser, pages);
        const TCompleteTable* rows = nullptr;
        for (const auto& table : parser.CompleteTables)
            if (!table->Lines.isEmpty()) rows = table.get();
        ASSERT_NE(rows, nullptr) << c.title;
        EXPECT_EQ(rows->HeaderText, QString::fromUtf8(c.section)) << c.title;
        EXPECT_EQ(rows->credits, c.credits) << c.title;
        EXPECT_EQ(rows->debits, c.debits) << c.title;
    }
    ResetProcessState();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementSections, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
