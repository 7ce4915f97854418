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

// A US card statement that prints the cardholder's name and card before every section title and
// total. The purchases' title stands below the payments' total: it starts a section of its own
// (the purchases took the payments' sign when a look along the total's row broke the title into
// words), and neither total is a row.
TEST_P(StatementSections, CardholderTitlesAndTotalsAfterTheFirstTable) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Silverleaf Rewards Visa Signature"), 14, true)
        .Text(40, 68, QStringLiteral("Dec 12, 2024 - Jan 11, 2025 | 31 days in Billing Cycle"), 9)
        .Text(40, 82, QStringLiteral("Credit Limit $7,500.00"), 9)
        .Text(40, 120, QStringLiteral("JORDAN MILLER #4421: Payments, Credits and Adjustments"), 10, true);
    auto header = [&](double y) {
        pdf.Text(36, y, QStringLiteral("Trans Date"), 8, true)
            .Text(92, y, QStringLiteral("Post Date"), 8, true)
            .Text(150, y, QStringLiteral("Description"), 8, true)
            .RightText(576, y, QStringLiteral("Amount"), 8, true);
    };
    auto row = [&](double y, const char* trans, const char* post, const char* memo, const char* amount) {
        pdf.Text(36, y, QString::fromUtf8(trans), 8)
            .Text(92, y, QString::fromUtf8(post), 8)
            .Text(150, y, QString::fromUtf8(memo), 8)
            .RightText(576, y, QString::fromUtf8(amount), 8);
    };
    header(138);
    row(152, "Dec 20", "Dec 20", "MOBILE PYMT THANK YOU", "- $650.00");
    pdf.Text(150, 168, QStringLiteral("JORDAN MILLER #4421: Total Payments, Credits and Adjustments"), 8)
        .RightText(576, 168, QStringLiteral("- $650.00"), 8)
        .Text(40, 196, QStringLiteral("JORDAN MILLER #4421: Transactions"), 10, true);
    header(214);
    row(228, "Dec 14", "Dec 16", "TARGET 00012345 SPRINGFIELD IL", "$86.40");
    row(242, "Jan 6", "Jan 7", "KROGER 512 SPRINGFIELD IL", "$97.33");
    pdf.Text(150, 258, QStringLiteral("JORDAN MILLER #4421: Total Transactions"), 8)
        .RightText(576, 258, QStringLiteral("$183.73"), 8);
    EXPECT_EQ(Read(pdf, "cardholdertotals.pdf"),
              Describe({{"2024-12-20", 650.00, "MOBILE PYMT THANK YOU"},
                        {"2024-12-14", -86.40, "TARGET 00012345 SPRINGFIELD IL"},
                        {"2025-01-06", -97.33, "KROGER 512 SPRINGFIELD IL"}}));
}

// A Canadian card statement that titles its sections to the holder ("Your payments") under an
// account summary: the payment is money in (it took the sign of a purchase), the purchases money
// out, the refund among them money in.
TEST_P(StatementSections, PaymentsTitleWithALeadingWord) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Maple Ridge Voyageur Visa Card"), 14, true)
        .Text(40, 68, QStringLiteral("Statement period February 16 to March 15, 2025"), 9)
        .Text(40, 110, QStringLiteral("Account Summary"), 10, true)
        .Text(46, 128, QStringLiteral("Previous balance"), 9)
        .RightText(290, 128, QStringLiteral("$1,020.33"), 9)
        .Text(46, 142, QStringLiteral("Payments"), 9)
        .RightText(290, 142, QStringLiteral("- $1,020.33"), 9)
        .Text(46, 156, QStringLiteral("Purchases"), 9)
        .RightText(290, 156, QStringLiteral("+ $55.87"), 9)
        .Text(330, 128, QStringLiteral("Minimum payment"), 9)
        .RightText(566, 128, QStringLiteral("$10.00"), 9)
        .Text(330, 142, QStringLiteral("Payment due date"), 9)
        .RightText(566, 142, QStringLiteral("April 7, 2025"), 9)
        .Text(330, 156, QStringLiteral("Credit limit"), 9)
        .RightText(566, 156, QStringLiteral("$5,000.00"), 9);
    auto header = [&](double y) {
        pdf.Text(40, y, QStringLiteral("Trans date"), 8, true)
            .Text(100, y, QStringLiteral("Post date"), 8, true)
            .Text(160, y, QStringLiteral("Description"), 8, true)
            .RightText(572, y, QStringLiteral("Amount($)"), 8, true);
    };
    auto row = [&](double y, const char* trans, const char* post, const char* memo, const char* amount) {
        pdf.Text(40, y, QString::fromUtf8(trans), 8)
            .Text(100, y, QString::fromUtf8(post), 8)
            .Text(160, y, QString::fromUtf8(memo), 8)
            .RightText(572, y, QString::fromUtf8(amount), 8);
    };
    pdf.Text(44, 200, QStringLiteral("Your payments"), 10, true);
    header(218);
    row(232, "Mar 02", "Mar 03", "PAYMENT THANK YOU/PAIEMENT MERCI", "1,020.33");
    pdf.Text(160, 246, QStringLiteral("Total payments"), 8)
        .RightText(572, 246, QStringLiteral("$1,020.33"), 8);
    pdf.Text(44, 280, QStringLiteral("Your new charges and credits"), 10, true);
    header(298);
    row(312, "Feb 15", "Feb 18", "TIM HORTONS 2231 OTTAWA ON", "4.35");
    row(326, "Feb 17", "Feb 18", "LOBLAWS 1234 OTTAWA ON", "96.52");
    row(340, "Feb 28", "Mar 03", "CANADIAN TIRE 0417 OTTAWA ON", "-45.00");
    EXPECT_EQ(Read(pdf, "yourpayments.pdf"),
              Describe({{"2025-03-02", 1020.33, "PAYMENT THANK YOU/PAIEMENT MERCI"},
                        {"2025-02-15", -4.35, "TIM HORTONS 2231 OTTAWA ON"},
                        {"2025-02-17", -96.52, "LOBLAWS 1234 OTTAWA ON"},
                        {"2025-02-28", 45.00, "CANADIAN TIRE 0417 OTTAWA ON"}}));
}

// A US card statement whose purchases follow the credits under a title of their own printed close
// under the last credit ("NEW TRANSACTIONS"): the title is no part of that credit's description,
// and the purchases are money out (they were read as credits).
TEST_P(StatementSections, TitleCloseUnderThePreviousSectionsLastRow) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Mercantile Card Services"), 14, true)
        .Text(40, 66, QStringLiteral("Opening/Closing Date 10/06/24 - 11/05/24"), 9)
        .Text(40, 80, QStringLiteral("Minimum Payment Due $24.62"), 9);
    auto header = [&](double y) {
        pdf.Text(40, y, QStringLiteral("Post Date"), 8, true)
            .Text(88, y, QStringLiteral("Trans Date"), 8, true)
            .Text(140, y, QStringLiteral("Description of Transactions"), 8, true)
            .Text(400, y, QStringLiteral("Reference Number"), 8, true)
            .RightText(576, y, QStringLiteral("Amount"), 8, true);
    };
    auto row = [&](double y, const char* post, const char* trans, const char* memo, const char* amount) {
        pdf.Text(40, y, QString::fromUtf8(post), 9)
            .Text(88, y, QString::fromUtf8(trans), 9)
            .Text(140, y, QString::fromUtf8(memo), 9)
            .Text(400, y, QStringLiteral("12345678"), 9)
            .RightText(576, y, QString::fromUtf8(amount), 9);
    };
    pdf.Text(40, 120, QStringLiteral("PAYMENTS AND OTHER CREDITS"), 11, true);
    header(138);
    row(152, "11/02", "11/02", "Pymt - Thank You", "-$2,422.24");
    row(166, "11/01", "10/31", "Minimalist Pho", "-$29.99");
    pdf.Text(40, 184, QStringLiteral("NEW TRANSACTIONS"), 11, true);
    header(202);
    row(216, "10/07", "10/06", "Car Wash Palo Alto CA", "$35.30");
    row(230, "10/08", "10/07", "Taco Bell Palo Alto CA", "$22.76");
    EXPECT_EQ(Read(pdf, "newtransactions.pdf"), Describe({{"2024-11-02", 2422.24, "Pymt - Thank You"},
                                                          {"2024-10-31", 29.99, "Minimalist Pho"},
                                                          {"2024-10-06", -35.30, "Car Wash Palo Alto CA"},
                                                          {"2024-10-07", -22.76, "Taco Bell Palo Alto CA"}}));
}

// A US brokerage cash account whose tables each stand under a title of their own, some of which no
// section rule knows: such a table takes its sign from its captions and the amounts as printed,
// never from the section above it (the checks were read as deposits, the money in as payments).
TEST_P(StatementSections, TitleOfItsOwnTakesNoSignFromTheSectionAbove) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Larkspur Cash Management Account"), 14, true)
        .Text(40, 68, QStringLiteral("January 1, 2025 - January 31, 2025"), 9);
    auto title = [&](double y, const char* text) { pdf.Text(40, y, QString::fromUtf8(text), 10, true); };
    auto captions = [&](double y, std::initializer_list<std::pair<double, const char*>> titles) {
        for (const auto& [x, text] : titles)
            pdf.Text(x, y, QString::fromUtf8(text), 8, true);
        pdf.RightText(560, y, QStringLiteral("Amount"), 8, true);
    };
    auto row = [&](double y, double x1, const char* first, double x2, const char* second,
                   const char* amount) {
        pdf.Text(x1, y, QString::fromUtf8(first), 8)
            .Text(x2, y, QString::fromUtf8(second), 8)
            .RightText(560, y, QString::fromUtf8(amount), 8);
    };
    title(110, "Deposits");
    captions(124, {{40, "Date"}, {120, "Description"}});
    row(137, 40, "01/03", 120, "DIRECT DEPOSIT PAYROLL", "2,150.00");
    row(149, 40, "01/21", 120, "Check Received", "400.00");
    row(161, 40, "Total Deposits", 300, "", "$2,550.00");
    title(184, "Checkwriting Activity");
    captions(198, {{40, "Check No."}, {100, "Date Paid"}, {170, "Payee"}});
    row(211, 40, "1042", 100, "01/08", "-120.00");
    row(223, 40, "1043", 100, "01/24", "-1,850.00");
    row(235, 40, "Total Checkwriting Activity", 300, "", "-$1,970.00");
    title(258, "Bill Payments");
    captions(272, {{40, "Post Date"}, {120, "Payee"}});
    row(285, 40, "01/14", 120, "NORTHWIND UTILITIES", "-128.44");
    row(297, 40, "Total Bill Payments", 300, "", "-$128.44");
    title(320, "Incoming Items");
    captions(334, {{40, "Date"}, {120, "Description"}});
    row(347, 40, "01/13", 120, "ATM FEE REIMBURSEMENT", "3.50");
    row(359, 40, "01/31", 120, "INTEREST EARNED", "0.71");
    row(371, 40, "Total Incoming Items", 300, "", "$4.21");
    EXPECT_EQ(Read(pdf, "ownedtitles.pdf"), Describe({{"2025-01-03", 2150.00, "DIRECT DEPOSIT PAYROLL"},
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
    StatementPdf pdf;
    auto captions = [&](double y) {
        pdf.Text(40, y, QStringLiteral("Date"), 8, true)
            .Text(120, y, QStringLiteral("Description"), 8, true)
            .RightText(560, y, QStringLiteral("Amount"), 8, true);
    };
    auto row = [&](double y, const char* date, const char* memo, const char* amount) {
        pdf.Text(40, y, QString::fromUtf8(date), 8)
            .Text(120, y, QString::fromUtf8(memo), 8)
            .RightText(560, y, QString::fromUtf8(amount), 8);
    };
    pdf.Text(40, 50, QStringLiteral("Granite Valley Bank"), 14, true)
        .Text(40, 68, QStringLiteral("Statement Period 05/01/2025 - 05/31/2025"), 9)
        .Text(40, 110, QStringLiteral("WITHDRAWALS"), 10, true);
    captions(124);
    row(137, "05/06", "ELECTRIC UTILITY", "120.40");
    row(149, "05/09", "GROCERY MARKET 114", "82.15");
    pdf.NewPage().Text(40, 50, QStringLiteral("Everyday Checking 4410"), 10, true);
    captions(64);
    row(77, "05/20", "CITY WATER", "41.00");
    EXPECT_EQ(Read(pdf, "repeatedheader.pdf"), Describe({{"2025-05-06", -120.40, "ELECTRIC UTILITY"},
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
