// Rows a statement prints that are no transactions of their own: totals that sum the rows above
// them or repeat a figure printed elsewhere, lists printed a second time (cleared checks), and
// tables of balances (daily balances, installment plans) printed under the transactions.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"
#include "support/StatementDrawing.h"

#include <array>
#include <gtest/gtest.h>

using statementcheck::Row;
using testsupport::StatementPdf;

namespace {

using TotalsAndRepeatsTest = statementcheck::EngineTest;

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// A statement drawn row by row: a date column, a description column, an amount column at 430 and
// a balance column at 540, with a little more room above a section title than the figure tests
// leave.
using Drawing = testsupport::FigureLayout;

Drawing NewDrawing() {
    return Drawing({.amount = 430, .balance = 540, .sectionGap = 12});
}

Drawing CardStatement() {
    Drawing d = NewDrawing();
    d.Text("Harbour Rewards Visa Credit Card")
        .Text("Statement period 01/15/2025 to 02/14/2025")
        .Text("Minimum Payment Due 41.00")
        .Section("Transactions")
        .Header();
    return d;
}

// A card's transactions grouped by cardholder, each group closed by its total: the total is the
// sum of the group's rows, payments and credits (printed with a trailing minus) included.
TEST_P(TotalsAndRepeatsTest, TotalOfACardholdersRowsIsNoRow) {
    Drawing d = CardStatement();
    d.Row("", "DANA R OKAFOR Card Number XXXX 6621", "")
        .Row("01/15", "KROGER 0562 MIDLAND MI", "94.18")
        .Row("01/17", "PAYMENT - THANK YOU", "850.00-")
        .Row("01/21", "SHELL OIL MIDLAND MI", "48.30")
        .Row("", "TOTAL DANA R OKAFOR FOR THIS PERIOD", "707.52-")
        .Row("", "MIA K OKAFOR Card Number XXXX 6639", "")
        .Row("01/16", "TARGET 00021873 SAGINAW MI", "64.21")
        .Row("01/23", "TARGET 00021873 SAGINAW MI", "22.14-")
        .Row("", "TOTAL MIA K OKAFOR FOR THIS PERIOD", "42.07");
    ExpectDrawn(d.Pdf(), QStringLiteral("cardholders.pdf"),
                {{"2025-01-15", -94.18, "KROGER 0562 MIDLAND MI"},
                 {"2025-01-17", 850.00, "PAYMENT - THANK YOU"},
                 {"2025-01-21", -48.30, "SHELL OIL MIDLAND MI"},
                 {"2025-01-16", -64.21, "TARGET 00021873 SAGINAW MI"},
                 {"2025-01-23", 22.14, "TARGET 00021873 SAGINAW MI"}});
}

// A shop whose name starts with TOTAL, printed with its own date, is a purchase even when its
// amount equals the row above; an undated TOTAL row that sums nothing above it and repeats no
// figure of the statement stays a row too.
TEST_P(TotalsAndRepeatsTest, TotalWordWithoutEvidenceStaysARow) {
    Drawing d = CardStatement();
    d.Row("01/15", "GREEN GROCER MIDLAND MI", "45.00")
        .Row("01/16", "TOTAL WINE & MORE MIDLAND MI", "45.00")
        .Row("01/18", "BOOK NOOK MIDLAND MI", "12.00")
        .Row("", "TOTAL FITNESS CLUB MEMBERSHIP", "31.17");
    ExpectDrawn(d.Pdf(), QStringLiteral("totalwine.pdf"),
                {{"2025-01-15", -45.00, "GREEN GROCER MIDLAND MI"},
                 {"2025-01-16", -45.00, "TOTAL WINE & MORE MIDLAND MI"},
                 {"2025-01-18", -12.00, "BOOK NOOK MIDLAND MI"},
                 {"2025-01-18", -31.17, "TOTAL FITNESS CLUB MEMBERSHIP"}});
}

// A checking history with a running balance, then the cleared checks listed again (two to a row)
// under captions of their own and closed by "3 Checks Cleared Totaling": the list and its total are
// read once, from the history.
TEST_P(TotalsAndRepeatsTest, ClearedChecksListedAgainAreReadOnce) {
    Drawing d = NewDrawing();
    d.Text("Brookfield Community Bank")
        .Text("PERSONAL CHECKING")
        .Text("Statement Date 01/31/2025")
        .Cells({{150, "Previous Balance 12/31/2024"}, {300, "1,204.33"}})
        .Cells({{150, "1 Deposits/Credits"}, {300, "1,842.66"}})
        .Cells({{150, "3 Checks/Debits"}, {300, "1,395.00"}})
        .Cells({{150, "Current Balance"}, {300, "1,651.99"}})
        .Gap(10)
        .Header("Amount", "Balance")
        .Row("01/01/2025", "BEGINNING BALANCE", "", "1,204.33")
        .Row("01/03/2025", "ACH CREDIT MIDWEST PAYROLL", "1,842.66", "3,046.99")
        .Row("01/06/2025", "CHECK 2207", "-1,150.00", "1,896.99")
        .Row("01/15/2025", "CHECK 2208", "-45.00", "1,851.99")
        .Row("01/29/2025", "CHECK 2209", "-200.00", "1,651.99")
        .Row("01/31/2025", "ENDING BALANCE", "", "1,651.99")
        .Gap(20)
        .Section("CHECKS CLEARED");
    d.Check(60, "Check Nbr", "Date", "Amount")
        .Check(310, "Check Nbr", "Date", "Amount")
        .Gap(12)
        .Check(60, "2207", "01/06", "1,150.00")
        .Check(310, "2208", "01/15", "45.00")
        .Gap(11)
        .Check(60, "2209", "01/29", "200.00")
        .Gap(15)
        .Text("3 Checks Cleared Totaling 1,395.00", 60)
        .Gap(40)
        .Text("Page 1 of 1", 280);
    ExpectDrawn(d.Pdf(), QStringLiteral("cleared.pdf"),
                {{"2025-01-03", 1842.66, "ACH CREDIT MIDWEST PAYROLL"},
                 {"2025-01-06", -1150.00, "CHECK 2207"},
                 {"2025-01-15", -45.00, "CHECK 2208"},
                 {"2025-01-29", -200.00, "CHECK 2209"}});
}

// A credit union's drafts cleared, three to a row, printed under the history with no title the
// recogniser knows: the history's header reads them, and they are read once, from the history.
TEST_P(TotalsAndRepeatsTest, DraftsListedThreeToARowAreReadOnce) {
    StatementPdf pdf;
    const auto text = [&pdf](double x, double y, const char* s) { pdf.Text(x, y, Q(s), 7.5); };
    const auto right = [&pdf](double x, double y, const char* s) { pdf.RightText(x, y, Q(s), 7.5); };
    text(40, 60, "Harbor Point Federal Credit Union");
    text(40, 72, "Statement Period 03/01/25 thru 03/31/25");
    pdf.Text(44, 96, QStringLiteral("SHARE DRAFT CHECKING"), 9, true);
    text(40, 112, "Date");
    text(84, 112, "Transaction Description");
    right(420, 112, "Withdrawals");
    right(492, 112, "Deposits");
    right(572, 112, "Balance");
    struct HistoryRow {
        const char *date, *text, *out, *in, *balance;
    };
    double y = 124;
    for (const HistoryRow& r : std::initializer_list<HistoryRow>{
             {"03/01", "Previous Balance", "", "", "1,843.27"},
             {"03/06", "Draft 001043", "125.00", "", "1,718.27"},
             {"03/07", "Deposit ACH SEACOAST MEDICAL", "", "1,642.18", "3,360.45"},
             {"03/10", "Draft 001044", "42.00", "", "3,318.45"},
             {"03/17", "Draft 001046", "310.00", "", "3,008.45"},
             {"03/25", "Draft 001047", "1,450.00", "", "1,558.45"},
             {"03/31", "New Balance", "", "", "1,558.45"}}) {
        text(40, y, r.date);
        text(84, y, r.text);
        right(420, y, r.out);
        right(492, y, r.in);
        right(572, y, r.balance);
        y += 10;
    }
    pdf.Text(40, y += 26, QStringLiteral("DRAFTS CLEARED"), 8, true);
    text(160, y, "* Indicates a break in draft number sequence");
    y += 14;
    for (const double x : {40.0, 220.0, 400.0}) {
        text(x, y, "Draft #");
        text(x + 62, y, "Date");
        right(x + 160, y, "Amount");
    }
    const std::array<std::array<const char*, 3>, 4> drafts = {{{"1043", "03/06", "125.00"},
                                                               {"1044", "03/10", "42.00"},
                                                               {"1046*", "03/17", "310.00"},
                                                               {"1047", "03/25", "1,450.00"}}};
    for (std::size_t k = 0; k < drafts.size(); ++k) {
        const double x = 40 + 180 * double(k % 3), row = y + 11 + 10 * double(k / 3);
        text(x, row, drafts[k][0]);
        text(x + 62, row, drafts[k][1]);
        right(x + 160, row, drafts[k][2]);
    }
    text(40, y + 45, "Total Drafts Cleared: 4");
    right(400, y + 45, "1,927.00");
    ExpectDrawn(pdf, QStringLiteral("drafts.pdf"),
                {{"2025-03-06", -125.00, "Draft 001043"},
                 {"2025-03-07", 1642.18, "Deposit ACH SEACOAST MEDICAL"},
                 {"2025-03-10", -42.00, "Draft 001044"},
                 {"2025-03-17", -310.00, "Draft 001046"},
                 {"2025-03-25", -1450.00, "Draft 001047"}});
}

// Daily balances printed four to a row under a section of their own: the rows after the first
// are no more transactions than the first.
TEST_P(TotalsAndRepeatsTest, DailyBalancesOnSeveralRowsAreNoRows) {
    Drawing d = NewDrawing();
    d.Text("Lakeside Commerce Bank")
        .Text("BUSINESS CHECKING")
        .Text("Statement Period 01/01/2025 - 01/31/2025")
        .Section("WITHDRAWALS/DEBITS")
        .Header()
        .Row("01/02", "POS PURCHASE KWIK TRIP CUDAHY WI", "387.19")
        .Row("01/03", "ACH DEBIT ADP WAGE PAY", "10,225.23")
        .Section("DAILY BALANCES")
        .Cells({{90, "01/02"},
                {170, "44,106.20"},
                {230, "01/03"},
                {310, "33,021.63"},
                {370, "01/06"},
                {450, "36,241.65"}})
        .Cells({{90, "01/08"},
                {170, "33,839.13"},
                {230, "01/09"},
                {310, "33,799.03"},
                {370, "01/10"},
                {450, "32,451.14"}})
        .Cells({{90, "01/14"}, {170, "31,783.17"}, {230, "01/15"}, {310, "33,332.69"}});
    ExpectDrawn(d.Pdf(), QStringLiteral("dailybalances.pdf"),
                {{"2025-01-02", -387.19, "POS PURCHASE KWIK TRIP CUDAHY WI"},
                 {"2025-01-03", -10225.23, "ACH DEBIT ADP WAGE PAY"}});
}

// A card's installment plans printed after its transactions, their captions on two rows ending in
// "Plan balance" where the transactions print their amounts: the plans' balances are no purchases.
TEST_P(TotalsAndRepeatsTest, PlanBalancesUnderTheAmountColumnAreNoRows) {
    Drawing d = CardStatement();
    d.Row("01/16", "BESTWAY APPLIANCE RICHMOND VA", "1,249.00")
        .Row("01/20", "HULU 877-8244858 CA", "17.99")
        .Row("02/03", "PLAN FEE - PLAN 1 BIKE WORKS", "4.80")
        .Row("", "TOTAL FEES FOR THIS PERIOD", "4.80")
        .Section("YOUR PAY OVER TIME PLANS")
        .Gap(6)
        .Cells({{60, "Plan"}, {200, "Plan"}, {290, "Original"}, {350, "Monthly"}, {430, "Plan"}}, 8, 7)
        .Cells(
            {{60, "number"}, {200, "description"}, {290, "plan amount"}, {350, "plan fee"}, {430, "balance"}},
            13, 7)
        .Cells({{60, "1"}, {200, "BIKE WORKS 11/14/24"}, {290, "$640.00"}, {350, "$4.80"}, {430, "$348.80"}},
               11, 7)
        .Cells({{60, "3"},
                {200, "BESTWAY APPLIANCE 01/16/25"},
                {290, "$1,249.00"},
                {350, "$17.49"},
                {430, "$1,249.00"}},
               11, 7);
    ExpectDrawn(d.Pdf(), QStringLiteral("plans.pdf"),
                {{"2025-01-16", -1249.00, "BESTWAY APPLIANCE RICHMOND VA"},
                 {"2025-01-20", -17.99, "HULU 877-8244858 CA"},
                 {"2025-02-03", -4.80, "PLAN FEE - PLAN 1 BIKE WORKS"}});
}

// Rows that state the balance they open or close with, their amount that balance: beside it, on
// the row before, or in the summary. A row whose caption names a balance but whose amount is none
// of them is a transaction.
TEST_P(TotalsAndRepeatsTest, BalanceRowsStatingTheirBalanceAreNoRows) {
    Drawing d = NewDrawing();
    d.Text("Northgate Savings Bank")
        .Text("EVERYDAY CHECKING")
        .Text("Statement Period 03/01/2025 - 03/31/2025")
        .Cells({{150, "Opening balance"}, {300, "500.00"}})
        .Gap(10)
        .Header("Amount", "Balance")
        .Row("03/01", "OPENING BALANCE", "500.00", "500.00")
        .Row("03/04", "GROCERY MART", "-42.10", "457.90")
        .Row("03/09", "PAYROLL ACME CORP", "1,200.00", "1,657.90")
        .Row("03/12", "OPENING BALANCE FEE WAIVER", "5.00", "1,662.90")
        .Row("03/31", "CLOSING BALANCE", "1,662.90", "");
    ExpectDrawn(d.Pdf(), QStringLiteral("balances.pdf"),
                {{"2025-03-04", -42.10, "GROCERY MART"},
                 {"2025-03-09", 1200.00, "PAYROLL ACME CORP"},
                 {"2025-03-12", 5.00, "OPENING BALANCE FEE WAIVER"}});
}

// A summary of card totals under the section they sum, each printed twice (per card and for all
// cards): no rows, and no note that the rows read miss them.
TEST_P(TotalsAndRepeatsTest, SummaryTotalsPrintedTwiceAreNoRowsAndNoNote) {
    Drawing d = NewDrawing();
    d.Text("Crestview National Bank")
        .Text("CHECKING")
        .Text("December 12, 2024 through January 13, 2025")
        .Section("ATM & DEBIT CARD WITHDRAWALS")
        .Header("AMOUNT")
        .Row("12/18", "ATM Withdrawal 12/18 5412 Forbes Ave Card 4410", "$100.00")
        .Row("12/20", "Card Purchase 12/19 Spotify USA NY Card 4410", "11.99")
        .Row("01/06", "ATM Withdrawal 01/06 5412 Forbes Ave Card 4410", "60.00")
        .Row("", "Total ATM & Debit Card Withdrawals", "$171.99")
        .Section("ATM & DEBIT CARD SUMMARY")
        .Text("Andrea M Kowalski Card 4410", 60)
        .Row("", "Total ATM Withdrawals & Debits", "$160.00")
        .Row("", "Total Card Purchases", "$11.99")
        .Text("ATM & Debit Card Totals", 60)
        .Row("", "Total ATM Withdrawals & Debits", "$160.00")
        .Row("", "Total Card Purchases", "$11.99");
    const QString file = dir_ + QStringLiteral("/summary.pdf");
    ASSERT_TRUE(d.Pdf().Save(file));
    TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
    ASSERT_TRUE(statementcheck::Parse(parser, file, found_));
    EXPECT_EQ(statementcheck::Describe(found_),
              statementcheck::Describe(std::vector<Row>{
                  {"2024-12-18", -100.00, "ATM Withdrawal 12/18 5412 Forbes Ave Card 4410"},
                  {"2024-12-20", -11.99, "Card Purchase 12/19 Spotify USA NY Card 4410"},
                  {"2025-01-06", -60.00, "ATM Withdrawal 01/06 5412 Forbes Ave Card 4410"}}));
    EXPECT_EQ(parser.FigureNotes(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(BothEngines, TotalsAndRepeatsTest, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
