// Section titles as banks print them, on statements drawn at test time: which table each starts
// and the signs its rows then take.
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

class StatementSections : public EngineTest {};

// A title at the left margin, lines under it in 9 point, section titles in 10.
constexpr DrawingStyle kStyle = [] {
    DrawingStyle s = testsupport::kNinePoint;
    s.lineSize = 9;
    s.titleStep = 18;
    return s;
}();

// A US card statement that prints the cardholder's name before each section title.
TEST_P(StatementSections, TitleAfterTheCardholderName) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Harborline Card Services")
        .At(70)
        .Line("Visa Signature Account ending in 4421", 10)
        .Line("Opening/Closing Date 01/01/25 - 01/31/25", 10)
        .Pdf()
        .Text(40, 130, QStringLiteral("ACCOUNT ACTIVITY"), 11, true)
        .Text(40, 150, QStringLiteral("JORDAN MILLER #4421:"), 9, true)
        .Text(170, 150, QStringLiteral("Payments, Credits and Adjustments"), 9)
        .Text(40, 180, QStringLiteral("Date of"), 8, true);
    pdf.At(190)
        .Columns({LeftAt(40), LeftAt(130), RightAt(560)})
        .Size(8)
        .Header({"Transaction", "Merchant Name or Transaction Description", "$ Amount"})
        .At(206)
        .Size(9)
        .Row({"01/14", "Payment Thank You - Web", "-450.00"})
        .Pdf()
        .Text(40, 240, QStringLiteral("JORDAN MILLER #4421:"), 9, true)
        .Text(170, 240, QStringLiteral("Transactions"), 9);
    pdf.At(256)
        .Row({"01/03", "CORNER ROASTERS BROOKLYN NY", "4.75"})
        .Row({"01/07", "ELM STREET HARDWARE ALBANY NY", "62.18"})
        .Row({"01/19", "MOUNTAIN AIR TRAVEL DENVER CO", "318.40"});
    EXPECT_EQ(Read(pdf.Pdf(), "cardholder.pdf"),
              Describe({{"2025-01-14", 450.00, "Payment Thank You - Web"},
                        {"2025-01-03", -4.75, "CORNER ROASTERS BROOKLYN NY"},
                        {"2025-01-07", -62.18, "ELM STREET HARDWARE ALBANY NY"},
                        {"2025-01-19", -318.40, "MOUNTAIN AIR TRAVEL DENVER CO"}}));
}

// A US checking statement that prints the number of checks paid beside their title.
TEST_P(StatementSections, ChecksPaidWithTheirCountBesideTheTitle) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Granite Valley Bank")
        .At(70)
        .Line("Statement Period 05/01/2025 - 05/31/2025", 10)
        .At(110)
        .Section("DEPOSITS AND OTHER CREDITS")
        .Columns({LeftAt(40), LeftAt(100), RightAt(560)})
        .Header({"Date", "Description", "Amount"})
        .Row({"05/02", "Payroll Fabrikam Inc", "1,940.00"})
        .Row({"05/16", "Mobile Deposit", "250.00"})
        .At(190)
        .Section("CHECKS PAID");
    pdf.Pdf().RightText(560, 190, QStringLiteral("2"), 10, true);
    pdf.Header({"Date", "Check No.", "Amount"})
        .Row({"05/06", "2301", "45.00"})
        .Row({"05/19", "2302", "180.25"});
    EXPECT_EQ(Read(pdf.Pdf(), "checkspaid.pdf"), Describe({{"2025-05-02", 1940.00, "Payroll Fabrikam Inc"},
                                                           {"2025-05-16", 250.00, "Mobile Deposit"},
                                                           {"2025-05-06", -45.00, "Check #2301"},
                                                           {"2025-05-19", -180.25, "Check #2302"}}));
}

// A US card statement that prints the cardholder's name and card before every section title and
// total. The purchases' title stands below the payments' total: it starts a section of its own
// (the purchases took the payments' sign when a look along the total's row broke the title into
// words), and neither total is a row.
TEST_P(StatementSections, CardholderTitlesAndTotalsAfterTheFirstTable) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Silverleaf Rewards Visa Signature")
        .Line("Dec 12, 2024 - Jan 11, 2025 | 31 days in Billing Cycle")
        .Line("Credit Limit $7,500.00")
        .At(120)
        .Section("JORDAN MILLER #4421: Payments, Credits and Adjustments")
        .Gap(2)
        .Columns({LeftAt(36), LeftAt(92), LeftAt(150), RightAt(576)})
        .Size(8)
        .Header({"Trans Date", "Post Date", "Description", "Amount"})
        .Row({"Dec 20", "Dec 20", "MOBILE PYMT THANK YOU", "- $650.00"})
        .Gap(2)
        .Row({"", "", "JORDAN MILLER #4421: Total Payments, Credits and Adjustments", "- $650.00"})
        .At(196)
        .Section("JORDAN MILLER #4421: Transactions")
        .Gap(2)
        .Header({"Trans Date", "Post Date", "Description", "Amount"})
        .Row({"Dec 14", "Dec 16", "TARGET 00012345 SPRINGFIELD IL", "$86.40"})
        .Row({"Jan 6", "Jan 7", "KROGER 512 SPRINGFIELD IL", "$97.33"})
        .Gap(2)
        .Row({"", "", "JORDAN MILLER #4421: Total Transactions", "$183.73"});
    EXPECT_EQ(Read(pdf.Pdf(), "cardholdertotals.pdf"),
              Describe({{"2024-12-20", 650.00, "MOBILE PYMT THANK YOU"},
                        {"2024-12-14", -86.40, "TARGET 00012345 SPRINGFIELD IL"},
                        {"2025-01-06", -97.33, "KROGER 512 SPRINGFIELD IL"}}));
}

// A Canadian card statement that titles its sections to the holder ("Your payments") under an
// account summary: the payment is money in (it took the sign of a purchase), the purchases money
// out, the refund among them money in.
TEST_P(StatementSections, PaymentsTitleWithALeadingWord) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Maple Ridge Voyageur Visa Card")
        .Line("Statement period February 16 to March 15, 2025")
        .At(110)
        .Section("Account Summary")
        .Gap(2)
        .Columns({LeftAt(46), RightAt(290)})
        .Row({"Previous balance", "$1,020.33"})
        .Row({"Payments", "- $1,020.33"})
        .Row({"Purchases", "+ $55.87"})
        .At(128)
        .Columns({LeftAt(330), RightAt(566)})
        .Row({"Minimum payment", "$10.00"})
        .Row({"Payment due date", "April 7, 2025"})
        .Row({"Credit limit", "$5,000.00"})
        .Pdf()
        .Text(44, 200, QStringLiteral("Your payments"), 10, true);
    pdf.At(218)
        .Columns({LeftAt(40), LeftAt(100), LeftAt(160), RightAt(572)})
        .Size(8)
        .Header({"Trans date", "Post date", "Description", "Amount($)"})
        .Row({"Mar 02", "Mar 03", "PAYMENT THANK YOU/PAIEMENT MERCI", "1,020.33"})
        .Row({"", "", "Total payments", "$1,020.33"})
        .Pdf()
        .Text(44, 280, QStringLiteral("Your new charges and credits"), 10, true);
    pdf.At(298)
        .Header({"Trans date", "Post date", "Description", "Amount($)"})
        .Row({"Feb 15", "Feb 18", "TIM HORTONS 2231 OTTAWA ON", "4.35"})
        .Row({"Feb 17", "Feb 18", "LOBLAWS 1234 OTTAWA ON", "96.52"})
        .Row({"Feb 28", "Mar 03", "CANADIAN TIRE 0417 OTTAWA ON", "-45.00"});
    EXPECT_EQ(Read(pdf.Pdf(), "yourpayments.pdf"),
              Describe({{"2025-03-02", 1020.33, "PAYMENT THANK YOU/PAIEMENT MERCI"},
                        {"2025-02-15", -4.35, "TIM HORTONS 2231 OTTAWA ON"},
                        {"2025-02-17", -96.52, "LOBLAWS 1234 OTTAWA ON"},
                        {"2025-02-28", 45.00, "CANADIAN TIRE 0417 OTTAWA ON"}}));
}

// A US card statement whose purchases follow the credits under a title of their own printed close
// under the last credit ("NEW TRANSACTIONS"): the title is no part of that credit's description,
// and the purchases are money out (they were read as credits).
TEST_P(StatementSections, TitleCloseUnderThePreviousSectionsLastRow) {
    StatementDrawing pdf({.margin = 40,
                          .titleSize = 14,
                          .lineSize = 9,
                          .sectionSize = 11,
                          .size = 9,
                          .titleStep = 16,
                          .lineStep = 14,
                          .sectionStep = 18,
                          .headerStep = 14,
                          .rowStep = 14});
    pdf.Title("Mercantile Card Services")
        .Line("Opening/Closing Date 10/06/24 - 11/05/24")
        .Line("Minimum Payment Due $24.62")
        .At(120)
        .Section("PAYMENTS AND OTHER CREDITS")
        .Columns({LeftAt(40), LeftAt(88), LeftAt(140), LeftAt(400), RightAt(576)})
        .Size(8)
        .Header({"Post Date", "Trans Date", "Description of Transactions", "Reference Number", "Amount"})
        .Size(9)
        .Row({"11/02", "11/02", "Pymt - Thank You", "12345678", "-$2,422.24"})
        .Row({"11/01", "10/31", "Minimalist Pho", "12345678", "-$29.99"})
        .At(184)
        .Section("NEW TRANSACTIONS")
        .Size(8)
        .Header({"Post Date", "Trans Date", "Description of Transactions", "Reference Number", "Amount"})
        .Size(9)
        .Row({"10/07", "10/06", "Car Wash Palo Alto CA", "12345678", "$35.30"})
        .Row({"10/08", "10/07", "Taco Bell Palo Alto CA", "12345678", "$22.76"});
    EXPECT_EQ(Read(pdf.Pdf(), "newtransactions.pdf"),
              Describe({{"2024-11-02", 2422.24, "Pymt - Thank You"},
                        {"2024-10-31", 29.99, "Minimalist Pho"},
                        {"2024-10-06", -35.30, "Car Wash Palo Alto CA"},
                        {"2024-10-07", -22.76, "Taco Bell Palo Alto CA"}}));
}

// A US brokerage cash account whose tables each stand under a title of their own, some of which no
// section rule knows: such a table takes its sign from its captions and the amounts as printed,
// never from the section above it (the checks were read as deposits, the money in as payments).
TEST_P(StatementSections, TitleOfItsOwnTakesNoSignFromTheSectionAbove) {
    StatementDrawing pdf(testsupport::kSmallPrint);
    pdf.Title("Larkspur Cash Management Account")
        .Line("January 1, 2025 - January 31, 2025")
        .At(110)
        .Section("Deposits")
        .Columns({LeftAt(40), LeftAt(120), RightAt(560)})
        .Header({"Date", "Description", "Amount"})
        .Row({"01/03", "DIRECT DEPOSIT PAYROLL", "2,150.00"})
        .Row({"01/21", "Check Received", "400.00"})
        .Row({"Total Deposits", "", "$2,550.00"})
        .At(184)
        .Section("Checkwriting Activity")
        .Columns({LeftAt(40), LeftAt(100), LeftAt(170), RightAt(560)})
        .Header({"Check No.", "Date Paid", "Payee", "Amount"})
        .Row({"1042", "01/08", "", "-120.00"})
        .Row({"1043", "01/24", "", "-1,850.00"})
        .Row({"Total Checkwriting Activity", "", "", "-$1,970.00"})
        .At(258)
        .Section("Bill Payments")
        .Columns({LeftAt(40), LeftAt(120), RightAt(560)})
        .Header({"Post Date", "Payee", "Amount"})
        .Row({"01/14", "NORTHWIND UTILITIES", "-128.44"})
        .Row({"Total Bill Payments", "", "-$128.44"})
        .At(320)
        .Section("Incoming Items")
        .Header({"Date", "Description", "Amount"})
        .Row({"01/13", "ATM FEE REIMBURSEMENT", "3.50"})
        .Row({"01/31", "INTEREST EARNED", "0.71"})
        .Row({"Total Incoming Items", "", "$4.21"});
    EXPECT_EQ(Read(pdf.Pdf(), "ownedtitles.pdf"), Describe({{"2025-01-03", 2150.00, "DIRECT DEPOSIT PAYROLL"},
                                                            {"2025-01-21", 400.00, "Check Received"},
                                                            {"2025-01-08", -120.00, "Check #1042"},
                                                            {"2025-01-24", -1850.00, "Check #1043"},
                                                            {"2025-01-14", -128.44, "NORTHWIND UTILITIES"},
                                                            {"2025-01-13", 3.50, "ATM FEE REIMBURSEMENT"},
                                                            {"2025-01-31", 0.71, "INTEREST EARNED"}}));
}

// A section that goes on over a page break under a repeated header keeps its sign, whatever stands
// above that header: here the account's name at the top of the next page.
TEST_P(StatementSections, SectionGoesOnUnderARepeatedHeaderAfterAPageBreak) {
    StatementDrawing pdf(testsupport::kSmallPrint);
    pdf.Title("Granite Valley Bank")
        .Line("Statement Period 05/01/2025 - 05/31/2025")
        .At(110)
        .Section("WITHDRAWALS")
        .Columns({LeftAt(40), LeftAt(120), RightAt(560)})
        .Header({"Date", "Description", "Amount"})
        .Row({"05/06", "ELECTRIC UTILITY", "120.40"})
        .Row({"05/09", "GROCERY MARKET 114", "82.15"})
        .NewPage()
        .Section("Everyday Checking 4410")
        .Header({"Date", "Description", "Amount"})
        .Row({"05/20", "CITY WATER", "41.00"});
    EXPECT_EQ(Read(pdf.Pdf(), "repeatedheader.pdf"), Describe({{"2025-05-06", -120.40, "ELECTRIC UTILITY"},
                                                               {"2025-05-09", -82.15, "GROCERY MARKET 114"},
                                                               {"2025-05-20", -41.00, "CITY WATER"}}));
}

// Under the title already added to `pages`, a caption row and one dated row: the last table that
// holds rows carries the section text and flags expected.
void ExpectSectionOfOneRow(handpage::HandPages& pages, const char* title, const char* section, bool credits,
                           bool debits) {
    pages.Row(500, {{100, "Date"}, {400, "Description"}, {1500, "Amount"}});
    pages.Row(560, {{100, "01/05"}, {400, "Payroll"}, {1545, "900.00"}});
    TPDFStatementParser parser(0);
    handpage::RunAndDescribe(parser, pages);
    const TCompleteTable* rows = nullptr;
    for (const auto& table : parser.CompleteTables)
        if (!table->Lines.isEmpty()) rows = table.get();
    ASSERT_NE(rows, nullptr) << title;
    EXPECT_EQ(rows->HeaderText, QString::fromUtf8(section)) << title;
    EXPECT_EQ(rows->credits, credits) << title;
    EXPECT_EQ(rows->debits, debits) << title;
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
        ExpectSectionOfOneRow(pages, c.title, c.section, c.credits, c.debits);
    }
    ResetProcessState();
}

// A word before a section title ("Your", "New", "Electronic") says whose or which rows follow: the
// title after it starts the section. A caption or a title as printed is no such word.
TEST(SectionTitles, TitleAfterALeadingWord) {
    struct Case {
        const char* title;
        bool card;
        const char* section; // the rows' table's section text; "" when the title starts none
        bool credits, debits;
    } cases[] = {
        {"Your payments", true, "payments", true, false},
        {"Electronic Credits", false, "Credits", true, false},
        {"NEW TRANSACTIONS", true, "TRANSACTIONS", false, false},
        {"Other Withdrawals", false, "Other Withdrawals", false, true}, // a title as printed
        {"Overdraft Fee Summary", false, "", false, false},             // no title after the word
        {"Credits Debits", false, "", false, false},                    // a caption comes first
    };
    for (const Case& c : cases) {
        handpage::StartCase(2019);
        handpage::HandPages pages;
        pages.Add(c.card ? QStringLiteral("Credit Limit $5,000.00") : QStringLiteral("Everyday Checking"),
                  300, 100);
        pages.Add(QString::fromUtf8(c.title), 440, 100);
        ExpectSectionOfOneRow(pages, c.title, c.section, c.credits, c.debits);
    }
    ResetProcessState();
}

// A checks title printed taller than its caption row, whose top lies above the title's bottom: the
// row's first caption ("Check Nbr") starts the header, and every check keeps its number.
TEST(SectionTitles, CaptionsRightUnderATallChecksTitle) {
    handpage::StartCase(2023);
    handpage::HandPages pages;
    pages.Add(QStringLiteral("Checks Cleared"), 637, 151, 302, 67);
    pages.Row(682, {{268, "Check Nbr"},
                    {699, "Date"},
                    {1057, "Amount"},
                    {1466, "Check Nbr"},
                    {1897, "Date"},
                    {2255, "Amount"}});
    pages.Row(739, {{374, "1001"},
                    {592, "06/06/2023"},
                    {1033, "$2,884.38"},
                    {1572, "1006"},
                    {1791, "06/20/2023"},
                    {2232, "$2,104.20"}});
    pages.Row(787, {{374, "1002"},
                    {592, "06/06/2023"},
                    {1033, "$3,057.00"},
                    {1572, "1007"},
                    {1791, "06/21/2023"},
                    {2262, "$389.44"}});
    TPDFStatementParser parser(0);
    EXPECT_EQ(handpage::RunAndDescribe(parser, pages), QStringLiteral("2023-06-06 -2884.38 Check #1001\n"
                                                                      "2023-06-20 -2104.20 Check #1006\n"
                                                                      "2023-06-06 -3057.00 Check #1002\n"
                                                                      "2023-06-21 -389.44 Check #1007\n"));
    ResetProcessState();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementSections, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
