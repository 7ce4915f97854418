// The year of dates printed without one, on statements laid out as banks print them: where the
// statement shows its year (a summary box, a period in words, one full date, a later page) every
// row takes it; where it shows none, the run says which year it used.
#include "StatementCheck.h"
#include "model/DateHelper.h"
#include "pdf/PDFStatementParser.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using statementcheck::Row;
using testsupport::StatementPdf;

namespace {

using StatementYearTest = statementcheck::EngineTest;

// A card statement whose only year stands in its account summary box, beside the payment due
// date and the opening and closing dates.
TEST_P(StatementYearTest, YearFromTheAccountSummaryBox) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Harborview Bank"), 14, true)
        .Text(72, 68, QStringLiteral("Platinum Rewards Visa Signature"))
        .Text(72, 82, QStringLiteral("Account Number XXXX XXXX XXXX 4421"))
        .Text(72, 112, QStringLiteral("ACCOUNT SUMMARY"), 11, true)
        .Text(72, 130, QStringLiteral("Previous Balance"))
        .RightText(320, 130, QStringLiteral("$1,204.33"))
        .Text(72, 144, QStringLiteral("Payments"))
        .RightText(320, 144, QStringLiteral("-$1,204.33"))
        .Text(72, 158, QStringLiteral("Purchases"))
        .RightText(320, 158, QStringLiteral("+$187.65"))
        .Text(72, 172, QStringLiteral("New Balance"))
        .RightText(320, 172, QStringLiteral("$187.65"))
        .Text(72, 186, QStringLiteral("Payment Due Date"))
        .RightText(320, 186, QStringLiteral("04/18/19"))
        .Text(72, 200, QStringLiteral("Opening/Closing Date"))
        .RightText(320, 200, QStringLiteral("02/22/19 - 03/21/19"))
        .Text(72, 214, QStringLiteral("Credit Access Line"))
        .RightText(320, 214, QStringLiteral("$8,500"))
        .Text(72, 260, QStringLiteral("TRANSACTIONS"), 11, true)
        .Text(72, 280, QStringLiteral("Trans Date"), 10, true)
        .Text(140, 280, QStringLiteral("Post Date"), 10, true)
        .Text(210, 280, QStringLiteral("Description"), 10, true)
        .RightText(540, 280, QStringLiteral("Amount"), 10, true)
        .Text(72, 298, QStringLiteral("02/25"))
        .Text(140, 298, QStringLiteral("02/26"))
        .Text(210, 298, QStringLiteral("SHELL OIL 57442 SPRINGFIELD IL"))
        .RightText(540, 298, QStringLiteral("38.50"))
        .Text(72, 314, QStringLiteral("03/03"))
        .Text(140, 314, QStringLiteral("03/03"))
        .Text(210, 314, QStringLiteral("PAYMENT - THANK YOU"))
        .RightText(540, 314, QStringLiteral("-1,204.33"))
        .Text(72, 330, QStringLiteral("03/09"))
        .Text(140, 330, QStringLiteral("03/10"))
        .Text(210, 330, QStringLiteral("CORNER MARKET 112"))
        .RightText(540, 330, QStringLiteral("62.15"))
        .Text(72, 346, QStringLiteral("03/18"))
        .Text(140, 346, QStringLiteral("03/19"))
        .Text(210, 346, QStringLiteral("CITY WATER UTIL"))
        .RightText(540, 346, QStringLiteral("87.00"));
    ExpectDrawn(pdf, QStringLiteral("summary-box.pdf"),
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
        StatementPdf pdf;
        pdf.Text(72, 50, QStringLiteral("Meridian Card Services"), 14, true)
            .Text(72, 68, QStringLiteral("Quicksilver Rewards Mastercard ending in 7310"))
            .Text(72, 82, QString::fromLatin1(cycle))
            .Text(72, 112, QStringLiteral("Transactions"), 11, true)
            .Text(72, 132, QStringLiteral("Trans Date"), 10, true)
            .Text(140, 132, QStringLiteral("Post Date"), 10, true)
            .Text(210, 132, QStringLiteral("Description"), 10, true)
            .RightText(540, 132, QStringLiteral("Amount"), 10, true)
            .Text(72, 150, QStringLiteral("Dec 14"))
            .Text(140, 150, QStringLiteral("Dec 15"))
            .Text(210, 150, QStringLiteral("HOLIDAY TOY BARN"))
            .RightText(540, 150, QStringLiteral("$54.20"))
            .Text(72, 166, QStringLiteral("Dec 28"))
            .Text(140, 166, QStringLiteral("Dec 29"))
            .Text(210, 166, QStringLiteral("RIVERSIDE PHARMACY"))
            .RightText(540, 166, QStringLiteral("$12.89"))
            .Text(72, 182, QStringLiteral("Jan 6"))
            .Text(140, 182, QStringLiteral("Jan 7"))
            .Text(210, 182, QStringLiteral("MAPLE LEAF DINER"))
            .RightText(540, 182, QStringLiteral("$31.40"));
        SCOPED_TRACE(cycle);
        ExpectDrawn(pdf, QStringLiteral("billing-cycle-%1.pdf").arg(++n),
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
        StatementPdf pdf;
        pdf.Text(72, 50, QStringLiteral("Lakeshore National Bank"), 14, true)
            .Text(340, 50, QString::fromLatin1(period))
            .Text(340, 64, QStringLiteral("Account Number: 000004417729"))
            .Text(72, 100, QStringLiteral("Everyday Checking"), 11, true)
            .Text(72, 130, QStringLiteral("Date"), 10, true)
            .Text(140, 130, QStringLiteral("Description"), 10, true)
            .RightText(460, 130, QStringLiteral("Amount"), 10, true)
            .RightText(540, 130, QStringLiteral("Balance"), 10, true)
            .Text(72, 148, QStringLiteral("01/03"))
            .Text(140, 148, QStringLiteral("Card Purchase Fresh Foods Market"))
            .RightText(460, 148, QStringLiteral("-45.12"))
            .RightText(540, 148, QStringLiteral("1,954.88"))
            .Text(72, 164, QStringLiteral("01/15"))
            .Text(140, 164, QStringLiteral("Direct Deposit Payroll"))
            .RightText(460, 164, QStringLiteral("1,250.00"))
            .RightText(540, 164, QStringLiteral("3,204.88"));
        SCOPED_TRACE(period);
        ExpectDrawn(pdf, QStringLiteral("period-%1.pdf").arg(++n),
                    {{"2025-01-03", -45.12, "Card Purchase Fresh Foods Market"},
                     {"2025-01-15", 1250.00, "Direct Deposit Payroll"}});
    }
}

// Statements whose only year is one full date above the transactions: the statement date.
TEST_P(StatementYearTest, OneFullDateAboveTheTransactions) {
    StatementPdf checking;
    checking.Text(72, 50, QStringLiteral("Cedar Valley Bank"), 14, true)
        .Text(430, 50, QStringLiteral("March 31, 2025"))
        .Text(430, 64, QStringLiteral("Page 1 of 1"))
        .Text(72, 80, QStringLiteral("Primary Checking 000012345678"))
        .Text(72, 120, QStringLiteral("Date"), 10, true)
        .Text(140, 120, QStringLiteral("Description"), 10, true)
        .RightText(460, 120, QStringLiteral("Amount"), 10, true)
        .RightText(540, 120, QStringLiteral("Balance"), 10, true)
        .Text(72, 138, QStringLiteral("03/04"))
        .Text(140, 138, QStringLiteral("ATM Withdrawal Main St"))
        .RightText(460, 138, QStringLiteral("-60.00"))
        .RightText(540, 138, QStringLiteral("940.00"))
        .Text(72, 154, QStringLiteral("03/20"))
        .Text(140, 154, QStringLiteral("Mobile Deposit"))
        .RightText(460, 154, QStringLiteral("310.00"))
        .RightText(540, 154, QStringLiteral("1,250.00"));
    ExpectDrawn(checking, QStringLiteral("statement-date.pdf"),
                {{"2025-03-04", -60.00, "ATM Withdrawal Main St"}, {"2025-03-20", 310.00, "Mobile Deposit"}});

    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementPdf current;
    current.Text(72, 50, QStringLiteral("Thistle & Crown Bank plc"), 14, true)
        .Text(72, 68, QStringLiteral("Statement date: 14 March 2024"))
        .Text(72, 82, QStringLiteral("Sort code 12-34-56  Account 87654321"))
        .Text(72, 120, QStringLiteral("Date"), 10, true)
        .Text(140, 120, QStringLiteral("Description"), 10, true)
        .RightText(380, 120, QStringLiteral("Paid out"), 10, true)
        .RightText(460, 120, QStringLiteral("Paid in"), 10, true)
        .RightText(540, 120, QStringLiteral("Balance"), 10, true)
        .Text(72, 138, QStringLiteral("19 Feb"))
        .Text(140, 138, QStringLiteral("Card payment Corner Cafe"))
        .RightText(380, 138, QStringLiteral("12.50"))
        .RightText(540, 138, QStringLiteral("1,187.50"))
        .Text(72, 154, QStringLiteral("01 Mar"))
        .Text(140, 154, QStringLiteral("Salary Northgate Ltd"))
        .RightText(460, 154, QStringLiteral("2,100.00"))
        .RightText(540, 154, QStringLiteral("3,287.50"));
    ExpectDrawn(current, QStringLiteral("statement-date-uk.pdf"),
                {{"2024-02-19", -12.50, "Card payment Corner Cafe"},
                 {"2024-03-01", 2100.00, "Salary Northgate Ltd"}});
}

// A statement date with its month in words beside an address whose postcode reads as a compact
// date (051120): the date in words is the statement date, the digit run is no evidence against it.
TEST_P(StatementYearTest, StatementDateOutranksAPostcode) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Lion City Savings Bank"), 14, true)
        .RightText(560, 52, QStringLiteral("Statement Date : 28 Feb 2025"))
        .Text(40, 90, QStringLiteral("MS TAN MEI LING"))
        .Text(40, 104, QStringLiteral("8 MARINE PARADE ROAD #05-11"))
        .Text(40, 118, QStringLiteral("SINGAPORE 051120"))
        .Text(40, 160, QStringLiteral("Date"), 9, true)
        .Text(100, 160, QStringLiteral("Description"), 9, true)
        .RightText(400, 160, QStringLiteral("Withdrawal"), 9, true)
        .RightText(480, 160, QStringLiteral("Deposit"), 9, true)
        .RightText(560, 160, QStringLiteral("Balance"), 9, true)
        .Text(40, 178, QStringLiteral("03 Feb"))
        .Text(100, 178, QStringLiteral("NETS PURCHASE HILLSIDE MART"))
        .RightText(400, 178, QStringLiteral("42.10"))
        .RightText(560, 178, QStringLiteral("1,957.90"))
        .Text(40, 194, QStringLiteral("14 Feb"))
        .Text(100, 194, QStringLiteral("SALARY ORCHID LOGISTICS"))
        .RightText(480, 194, QStringLiteral("3,200.00"))
        .RightText(560, 194, QStringLiteral("5,157.90"));
    ExpectDrawn(pdf, QStringLiteral("postcode.pdf"),
                {{"2025-02-03", -42.10, "NETS PURCHASE HILLSIDE MART"},
                 {"2025-02-14", 3200.00, "SALARY ORCHID LOGISTICS"}});
    EXPECT_EQ(assumedYear_, 0);
}

// A January statement date and no period: the December rows are of the year before, since a
// statement lists nothing after its own date; the January row keeps the statement's year.
TEST_P(StatementYearTest, DecemberRowsOfAJanuaryStatement) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Bluestem Federal Savings"), 14, true)
        .Text(400, 70, QStringLiteral("STATEMENT DATE"), 9)
        .Text(400, 82, QStringLiteral("01/07/25"))
        .Text(72, 120, QStringLiteral("Date"), 10, true)
        .Text(140, 120, QStringLiteral("Description"), 10, true)
        .RightText(460, 120, QStringLiteral("Amount"), 10, true)
        .RightText(540, 120, QStringLiteral("Balance"), 10, true)
        .Text(72, 138, QStringLiteral("12/09"))
        .Text(140, 138, QStringLiteral("POS Debit Corner Hardware"))
        .RightText(460, 138, QStringLiteral("-23.40"))
        .RightText(540, 138, QStringLiteral("976.60"))
        .Text(72, 154, QStringLiteral("12/31"))
        .Text(140, 154, QStringLiteral("Interest Paid"))
        .RightText(460, 154, QStringLiteral("0.42"))
        .RightText(540, 154, QStringLiteral("977.02"))
        .Text(72, 170, QStringLiteral("01/03"))
        .Text(140, 170, QStringLiteral("Payroll Deposit"))
        .RightText(460, 170, QStringLiteral("1,100.00"))
        .RightText(540, 170, QStringLiteral("2,077.02"));
    ExpectDrawn(pdf, QStringLiteral("january-statement.pdf"),
                {{"2024-12-09", -23.40, "POS Debit Corner Hardware"},
                 {"2024-12-31", 0.42, "Interest Paid"},
                 {"2025-01-03", 1100.00, "Payroll Deposit"}});
}

// A savings statement whose interest summary on the first page names the year before ("Total
// interest paid in 2024"), with its transactions on the second page under the statement date:
// the date outranks the year in a sentence, whichever page the transactions start on.
TEST_P(StatementYearTest, StatementDateOutranksAYearInASentence) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Prairie Wind Savings"), 14, true)
        .Text(72, 68, QStringLiteral("February 28, 2025"))
        .Text(72, 120, QStringLiteral("Interest summary"), 11, true)
        .Text(90, 138, QStringLiteral("Interest paid this statement"))
        .RightText(330, 138, QStringLiteral("$0.21"))
        .Text(90, 152, QStringLiteral("Total interest paid in 2024"))
        .RightText(330, 152, QStringLiteral("$2.64"))
        .NewPage()
        .Text(72, 50, QStringLiteral("February 28, 2025"))
        .Text(72, 90, QStringLiteral("Transaction history"), 11, true)
        .Text(72, 110, QStringLiteral("Date"), 10, true)
        .Text(140, 110, QStringLiteral("Description"), 10, true)
        .RightText(460, 110, QStringLiteral("Amount"), 10, true)
        .RightText(540, 110, QStringLiteral("Balance"), 10, true)
        .Text(72, 128, QStringLiteral("2/03"))
        .Text(140, 128, QStringLiteral("Transfer From Checking"))
        .RightText(460, 128, QStringLiteral("250.00"))
        .RightText(540, 128, QStringLiteral("5,250.00"))
        .Text(72, 144, QStringLiteral("2/28"))
        .Text(140, 144, QStringLiteral("Interest Payment"))
        .RightText(460, 144, QStringLiteral("0.21"))
        .RightText(540, 144, QStringLiteral("5,250.21"));
    ExpectDrawn(pdf, QStringLiteral("interest-year.pdf"),
                {{"2025-02-03", 250.00, "Transfer From Checking"}, {"2025-02-28", 0.21, "Interest Payment"}});
}

// The same statement with a row printed under no header above the interest summary: the row was
// read before any year, and takes the statement date's year, not the sentence's.
TEST_P(StatementYearTest, RowReadBeforeAnyYearTakesTheStatementDatesYear) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Prairie Wind Savings"), 14, true)
        .Text(72, 90, QStringLiteral("1/31"))
        .Text(140, 90, QStringLiteral("Opening Deposit"))
        .RightText(460, 90, QStringLiteral("5,000.00"))
        .Text(72, 120, QStringLiteral("Interest summary"), 11, true)
        .Text(90, 138, QStringLiteral("Interest paid this statement"))
        .RightText(330, 138, QStringLiteral("$0.21"))
        .Text(90, 152, QStringLiteral("Total interest paid in 2024"))
        .RightText(330, 152, QStringLiteral("$2.64"))
        .NewPage()
        .Text(72, 50, QStringLiteral("February 28, 2025"))
        .Text(72, 90, QStringLiteral("Transaction history"), 11, true)
        .Text(72, 110, QStringLiteral("Date"), 10, true)
        .Text(140, 110, QStringLiteral("Description"), 10, true)
        .RightText(460, 110, QStringLiteral("Amount"), 10, true)
        .RightText(540, 110, QStringLiteral("Balance"), 10, true)
        .Text(72, 128, QStringLiteral("2/03"))
        .Text(140, 128, QStringLiteral("Transfer From Checking"))
        .RightText(460, 128, QStringLiteral("250.00"))
        .RightText(540, 128, QStringLiteral("5,250.00"));
    ExpectDrawn(
        pdf, QStringLiteral("early-row.pdf"),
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
        StatementPdf card;
        card.Text(72, 50, QStringLiteral("Summit Federal Credit Union"), 14, true)
            .Text(72, 68, QStringLiteral("Rewards Visa Card Statement"))
            .Text(72, 82, QString::fromLatin1(c.statementDate))
            .Text(340, 68, QStringLiteral("New Balance"))
            .RightText(540, 68, QStringLiteral("$133.30"))
            .Text(340, 82, QStringLiteral("Payment Due Date"))
            .RightText(540, 82, QStringLiteral("January 25, 2025"))
            .Text(72, 110, QStringLiteral("ACCOUNT ACTIVITY"), 11, true)
            .Text(72, 130, QStringLiteral("Date"), 10, true)
            .Text(140, 130, QStringLiteral("Description"), 10, true)
            .RightText(540, 130, QStringLiteral("Amount"), 10, true)
            .Text(72, 148, QStringLiteral("12/05"))
            .Text(140, 148, QStringLiteral("HARDWARE DEPOT 0042"))
            .RightText(540, 148, QStringLiteral("74.99"))
            .Text(72, 164, QStringLiteral("12/22"))
            .Text(140, 164, QStringLiteral("GREEN LEAF GROCERS"))
            .RightText(540, 164, QStringLiteral("58.31"));
        SCOPED_TRACE(c.statementDate);
        const QString year = QString::fromLatin1(c.year);
        ExpectDrawn(card, QStringLiteral("due-date-%1.pdf").arg(++n),
                    {{year + QStringLiteral("-12-05"), -74.99, "HARDWARE DEPOT 0042"},
                     {year + QStringLiteral("-12-22"), -58.31, "GREEN LEAF GROCERS"}});
        EXPECT_EQ(assumedYear_, c.assumed);
    }
}

// A checking statement whose only year is the period printed at the head of its second page: the
// rows of the first page take it too.
TEST_P(StatementYearTest, YearPrintedOnTheSecondPage) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Granite Hills Savings Bank"), 14, true)
        .Text(430, 50, QStringLiteral("Page 1 of 2"))
        .Text(72, 80, QStringLiteral("Account Activity"), 11, true)
        .Text(72, 100, QStringLiteral("Date"), 10, true)
        .Text(140, 100, QStringLiteral("Description"), 10, true)
        .RightText(460, 100, QStringLiteral("Amount"), 10, true)
        .RightText(540, 100, QStringLiteral("Balance"), 10, true)
        .Text(72, 118, QStringLiteral("03/02"))
        .Text(140, 118, QStringLiteral("Debit Card Purchase Corner Bakery"))
        .RightText(460, 118, QStringLiteral("-8.75"))
        .RightText(540, 118, QStringLiteral("1,491.25"))
        .Text(72, 134, QStringLiteral("03/09"))
        .Text(140, 134, QStringLiteral("Online Transfer From Savings"))
        .RightText(460, 134, QStringLiteral("500.00"))
        .RightText(540, 134, QStringLiteral("1,991.25"))
        .NewPage()
        .Text(72, 50, QStringLiteral("Statement Period 03/01/2019 - 03/31/2019"))
        .Text(430, 50, QStringLiteral("Page 2 of 2"))
        .Text(72, 100, QStringLiteral("Date"), 10, true)
        .Text(140, 100, QStringLiteral("Description"), 10, true)
        .RightText(460, 100, QStringLiteral("Amount"), 10, true)
        .RightText(540, 100, QStringLiteral("Balance"), 10, true)
        .Text(72, 118, QStringLiteral("03/21"))
        .Text(140, 118, QStringLiteral("Electric Company Autopay"))
        .RightText(460, 118, QStringLiteral("-96.40"))
        .RightText(540, 118, QStringLiteral("1,894.85"));
    ExpectDrawn(pdf, QStringLiteral("second-page.pdf"),
                {{"2019-03-02", -8.75, "Debit Card Purchase Corner Bakery"},
                 {"2019-03-09", 500.00, "Online Transfer From Savings"},
                 {"2019-03-21", -96.40, "Electric Company Autopay"}});
    EXPECT_EQ(assumedYear_, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementYearTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
