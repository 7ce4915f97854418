// The year of dates printed without one, on statements laid out as banks print them: where the
// statement shows its year (a summary box, a period in words, one full date, a later page) every
// row takes it; where it shows none, the run says which year it used.
#include "StatementCheck.h"
#include "model/DateHelper.h"
#include "pdf/PDFStatementParser.h"
#include "support/PdfBuilder.h"
#include "support/StatementDrawing.h"

#include <gtest/gtest.h>

using statementcheck::Row;
using testsupport::LeftAt;
using testsupport::RightAt;
using testsupport::StatementDrawing;

namespace {

// A checking account's columns: date, description, amount and balance.
const std::vector<testsupport::Column> kChecking = {LeftAt(72), LeftAt(140), RightAt(460), RightAt(540)};
// A card's columns: the dates of the purchase and of its posting, description and amount.
const std::vector<testsupport::Column> kCard = {LeftAt(72), LeftAt(140), LeftAt(210), RightAt(540)};

using StatementYearTest = statementcheck::EngineTest;

// A card statement whose only year stands in its account summary box, beside the payment due
// date and the opening and closing dates.
TEST_P(StatementYearTest, YearFromTheAccountSummaryBox) {
    StatementDrawing pdf;
    pdf.Title("Harborview Bank")
        .Line("Platinum Rewards Visa Signature")
        .Line("Account Number XXXX XXXX XXXX 4421")
        .At(112)
        .Section("ACCOUNT SUMMARY")
        .At(130)
        .Columns({LeftAt(72), RightAt(320)})
        .RowStep(14)
        .Row({"Previous Balance", "$1,204.33"})
        .Row({"Payments", "-$1,204.33"})
        .Row({"Purchases", "+$187.65"})
        .Row({"New Balance", "$187.65"})
        .Row({"Payment Due Date", "04/18/19"})
        .Row({"Opening/Closing Date", "02/22/19 - 03/21/19"})
        .Row({"Credit Access Line", "$8,500"})
        .At(260)
        .Section("TRANSACTIONS")
        .Columns(kCard)
        .RowStep(16)
        .Header({"Trans Date", "Post Date", "Description", "Amount"})
        .Row({"02/25", "02/26", "SHELL OIL 57442 SPRINGFIELD IL", "38.50"})
        .Row({"03/03", "03/03", "PAYMENT - THANK YOU", "-1,204.33"})
        .Row({"03/09", "03/10", "CORNER MARKET 112", "62.15"})
        .Row({"03/18", "03/19", "CITY WATER UTIL", "87.00"});
    ExpectDrawn(pdf.Pdf(), QStringLiteral("summary-box.pdf"),
                {{"2019-02-25", -38.50, "SHELL OIL 57442 SPRINGFIELD IL"},
                 {"2019-03-03", 1204.33, "PAYMENT - THANK YOU"},
                 {"2019-03-09", -62.15, "CORNER MARKET 112"},
                 {"2019-03-18", -87.00, "CITY WATER UTIL"}});
}

// A card statement whose billing cycle runs across a year end, printed with the number of days
// after it.
TEST_P(StatementYearTest, BillingCycleWithWordsAfterItsEnd) {
    const char* const cycles[] = {
        "Dec 12, 2024 - Jan 11, 2025 | 31 days in Billing Cycle",
        "Billing Period: 12/12/2024 - 01/11/2025 (31 days)",
    };
    int n = 0;
    for (const char* cycle : cycles) {
        StatementDrawing pdf;
        pdf.Title("Meridian Card Services")
            .Line("Quicksilver Rewards Mastercard ending in 7310")
            .Line(QString::fromLatin1(cycle))
            .At(112)
            .Section("Transactions")
            .Columns(kCard)
            .Header({"Trans Date", "Post Date", "Description", "Amount"})
            .Row({"Dec 14", "Dec 15", "HOLIDAY TOY BARN", "$54.20"})
            .Row({"Dec 28", "Dec 29", "RIVERSIDE PHARMACY", "$12.89"})
            .Row({"Jan 6", "Jan 7", "MAPLE LEAF DINER", "$31.40"});
        SCOPED_TRACE(cycle);
        ExpectDrawn(pdf.Pdf(), QStringLiteral("billing-cycle-%1.pdf").arg(++n),
                    {{"2024-12-14", -54.20, "HOLIDAY TOY BARN"},
                     {"2024-12-28", -12.89, "RIVERSIDE PHARMACY"},
                     {"2025-01-06", -31.40, "MAPLE LEAF DINER"}});
    }
}

// A checking statement whose only year is the period in its page header, written with month
// names or with numbers, joined by "through" or by a dash.
TEST_P(StatementYearTest, PeriodInThePageHeader) {
    const char* const periods[] = {
        "January 01, 2025 through January 31, 2025",
        "January 1, 2025 - January 31, 2025",
        "01/01/2025 through 01/31/2025",
    };
    int n = 0;
    for (const char* period : periods) {
        StatementDrawing pdf;
        pdf.Pdf()
            .Text(72, 50, QStringLiteral("Lakeshore National Bank"), 14, true)
            .Text(340, 50, QString::fromLatin1(period))
            .Text(340, 64, QStringLiteral("Account Number: 000004417729"));
        pdf.At(100)
            .Section("Everyday Checking")
            .At(130)
            .Columns(kChecking)
            .Header({"Date", "Description", "Amount", "Balance"})
            .Row({"01/03", "Card Purchase Fresh Foods Market", "-45.12", "1,954.88"})
            .Row({"01/15", "Direct Deposit Payroll", "1,250.00", "3,204.88"});
        SCOPED_TRACE(period);
        ExpectDrawn(pdf.Pdf(), QStringLiteral("period-%1.pdf").arg(++n),
                    {{"2025-01-03", -45.12, "Card Purchase Fresh Foods Market"},
                     {"2025-01-15", 1250.00, "Direct Deposit Payroll"}});
    }
}

// Statements whose only year is one full date above the transactions: the statement date.
TEST_P(StatementYearTest, OneFullDateAboveTheTransactions) {
    StatementDrawing checking;
    checking.Pdf()
        .Text(72, 50, QStringLiteral("Cedar Valley Bank"), 14, true)
        .Text(430, 50, QStringLiteral("March 31, 2025"))
        .Text(430, 64, QStringLiteral("Page 1 of 1"))
        .Text(72, 80, QStringLiteral("Primary Checking 000012345678"));
    checking.At(120)
        .Columns(kChecking)
        .Header({"Date", "Description", "Amount", "Balance"})
        .Row({"03/04", "ATM Withdrawal Main St", "-60.00", "940.00"})
        .Row({"03/20", "Mobile Deposit", "310.00", "1,250.00"});
    ExpectDrawn(checking.Pdf(), QStringLiteral("statement-date.pdf"),
                {{"2025-03-04", -60.00, "ATM Withdrawal Main St"}, {"2025-03-20", 310.00, "Mobile Deposit"}});

    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementDrawing current;
    current.Title("Thistle & Crown Bank plc")
        .Line("Statement date: 14 March 2024")
        .Line("Sort code 12-34-56  Account 87654321")
        .At(120)
        .Columns({LeftAt(72), LeftAt(140), RightAt(380), RightAt(460), RightAt(540)})
        .Header({"Date", "Description", "Paid out", "Paid in", "Balance"})
        .Row({"19 Feb", "Card payment Corner Cafe", "12.50", "", "1,187.50"})
        .Row({"01 Mar", "Salary Northgate Ltd", "", "2,100.00", "3,287.50"});
    ExpectDrawn(current.Pdf(), QStringLiteral("statement-date-uk.pdf"),
                {{"2024-02-19", -12.50, "Card payment Corner Cafe"},
                 {"2024-03-01", 2100.00, "Salary Northgate Ltd"}});
}

// A statement date with its month in words beside an address whose postcode reads as a compact
// date (051120): the date in words is the statement date, the digit run is no evidence against it.
TEST_P(StatementYearTest, StatementDateOutranksAPostcode) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementDrawing pdf({.margin = 40});
    pdf.Title("Lion City Savings Bank")
        .Pdf()
        .RightText(560, 52, QStringLiteral("Statement Date : 28 Feb 2025"));
    pdf.At(90)
        .Line("MS TAN MEI LING")
        .Line("8 MARINE PARADE ROAD #05-11")
        .Line("SINGAPORE 051120")
        .At(160)
        .Columns({LeftAt(40), LeftAt(100), RightAt(400), RightAt(480), RightAt(560)})
        .Size(9)
        .Header({"Date", "Description", "Withdrawal", "Deposit", "Balance"})
        .Size(10)
        .Row({"03 Feb", "NETS PURCHASE HILLSIDE MART", "42.10", "", "1,957.90"})
        .Row({"14 Feb", "SALARY ORCHID LOGISTICS", "", "3,200.00", "5,157.90"});
    ExpectDrawn(pdf.Pdf(), QStringLiteral("postcode.pdf"),
                {{"2025-02-03", -42.10, "NETS PURCHASE HILLSIDE MART"},
                 {"2025-02-14", 3200.00, "SALARY ORCHID LOGISTICS"}});
    EXPECT_EQ(assumedYear_, 0);
}

// A January statement date and no period: the December rows are of the year before, since a
// statement lists nothing after its own date; the January row keeps the statement's year.
TEST_P(StatementYearTest, DecemberRowsOfAJanuaryStatement) {
    StatementDrawing pdf;
    pdf.Pdf()
        .Text(72, 50, QStringLiteral("Bluestem Federal Savings"), 14, true)
        .Text(400, 70, QStringLiteral("STATEMENT DATE"), 9)
        .Text(400, 82, QStringLiteral("01/07/25"));
    pdf.At(120)
        .Columns(kChecking)
        .Header({"Date", "Description", "Amount", "Balance"})
        .Row({"12/09", "POS Debit Corner Hardware", "-23.40", "976.60"})
        .Row({"12/31", "Interest Paid", "0.42", "977.02"})
        .Row({"01/03", "Payroll Deposit", "1,100.00", "2,077.02"});
    ExpectDrawn(pdf.Pdf(), QStringLiteral("january-statement.pdf"),
                {{"2024-12-09", -23.40, "POS Debit Corner Hardware"},
                 {"2024-12-31", 0.42, "Interest Paid"},
                 {"2025-01-03", 1100.00, "Payroll Deposit"}});
}

// The first page's interest summary of a savings statement, naming the year before.
void InterestSummary(StatementDrawing& pdf) {
    pdf.At(120)
        .Section("Interest summary")
        .At(138)
        .Columns({LeftAt(90), RightAt(330)})
        .RowStep(14)
        .Row({"Interest paid this statement", "$0.21"})
        .Row({"Total interest paid in 2024", "$2.64"});
}

// Its second page under the statement date, down to the column header.
StatementDrawing& TransactionHistory(StatementDrawing& pdf) {
    return pdf.NewPage()
        .Line("February 28, 2025")
        .At(90)
        .Section("Transaction history")
        .Columns(kChecking)
        .RowStep(16)
        .Header({"Date", "Description", "Amount", "Balance"});
}

// A savings statement whose interest summary on the first page names the year before ("Total
// interest paid in 2024"), with its transactions on the second page under the statement date:
// the date outranks the year in a sentence, whichever page the transactions start on.
TEST_P(StatementYearTest, StatementDateOutranksAYearInASentence) {
    StatementDrawing pdf;
    pdf.Title("Prairie Wind Savings").Line("February 28, 2025");
    InterestSummary(pdf);
    TransactionHistory(pdf)
        .Row({"2/03", "Transfer From Checking", "250.00", "5,250.00"})
        .Row({"2/28", "Interest Payment", "0.21", "5,250.21"});
    ExpectDrawn(pdf.Pdf(), QStringLiteral("interest-year.pdf"),
                {{"2025-02-03", 250.00, "Transfer From Checking"}, {"2025-02-28", 0.21, "Interest Payment"}});
}

// The same statement with a row printed under no header above the interest summary: the row was
// read before any year, and takes the statement date's year, not the sentence's.
TEST_P(StatementYearTest, RowReadBeforeAnyYearTakesTheStatementDatesYear) {
    StatementDrawing pdf;
    pdf.Title("Prairie Wind Savings").At(90).Columns(kChecking).Row({"1/31", "Opening Deposit", "5,000.00"});
    InterestSummary(pdf);
    TransactionHistory(pdf).Row({"2/03", "Transfer From Checking", "250.00", "5,250.00"});
    ExpectDrawn(
        pdf.Pdf(), QStringLiteral("early-row.pdf"),
        {{"2025-01-31", 5000.00, "Opening Deposit"}, {"2025-02-03", 250.00, "Transfer From Checking"}});
}

// A card statement with a payment due date in the next year: the statement date gives the year;
// without it the due date gives none, the rows keep the working year and the run says so.
TEST_P(StatementYearTest, DueDateIsNoStatementDate) {
    struct Case {
        const char* statementDate;
        const char* year;
        int assumed;
    } cases[] = {{"Statement Date: December 31, 2024", "2024", 0}, {"", "2026", 2026}};
    int n = 0;
    for (const Case& c : cases) {
        StatementDrawing card;
        card.Title("Summit Federal Credit Union")
            .Line("Rewards Visa Card Statement")
            .Line(QString::fromLatin1(c.statementDate));
        card.Pdf()
            .Text(340, 68, QStringLiteral("New Balance"))
            .RightText(540, 68, QStringLiteral("$133.30"))
            .Text(340, 82, QStringLiteral("Payment Due Date"))
            .RightText(540, 82, QStringLiteral("January 25, 2025"));
        card.At(110)
            .Section("ACCOUNT ACTIVITY")
            .Columns({LeftAt(72), LeftAt(140), RightAt(540)})
            .Header({"Date", "Description", "Amount"})
            .Row({"12/05", "HARDWARE DEPOT 0042", "74.99"})
            .Row({"12/22", "GREEN LEAF GROCERS", "58.31"});
        SCOPED_TRACE(c.statementDate);
        const QString year = QString::fromLatin1(c.year);
        ExpectDrawn(card.Pdf(), QStringLiteral("due-date-%1.pdf").arg(++n),
                    {{year + QStringLiteral("-12-05"), -74.99, "HARDWARE DEPOT 0042"},
                     {year + QStringLiteral("-12-22"), -58.31, "GREEN LEAF GROCERS"}});
        EXPECT_EQ(assumedYear_, c.assumed);
    }
}

// A checking statement whose only year is the period printed at the head of its second page: the
// rows of the first page take it too.
TEST_P(StatementYearTest, YearPrintedOnTheSecondPage) {
    StatementDrawing pdf;
    pdf.Pdf()
        .Text(72, 50, QStringLiteral("Granite Hills Savings Bank"), 14, true)
        .Text(430, 50, QStringLiteral("Page 1 of 2"));
    pdf.At(80)
        .Section("Account Activity")
        .Columns(kChecking)
        .Header({"Date", "Description", "Amount", "Balance"})
        .Row({"03/02", "Debit Card Purchase Corner Bakery", "-8.75", "1,491.25"})
        .Row({"03/09", "Online Transfer From Savings", "500.00", "1,991.25"})
        .NewPage();
    pdf.Pdf()
        .Text(72, 50, QStringLiteral("Statement Period 03/01/2019 - 03/31/2019"))
        .Text(430, 50, QStringLiteral("Page 2 of 2"));
    pdf.At(100)
        .Header({"Date", "Description", "Amount", "Balance"})
        .Row({"03/21", "Electric Company Autopay", "-96.40", "1,894.85"});
    ExpectDrawn(pdf.Pdf(), QStringLiteral("second-page.pdf"),
                {{"2019-03-02", -8.75, "Debit Card Purchase Corner Bakery"},
                 {"2019-03-09", 500.00, "Online Transfer From Savings"},
                 {"2019-03-21", -96.40, "Electric Company Autopay"}});
    EXPECT_EQ(assumedYear_, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementYearTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
