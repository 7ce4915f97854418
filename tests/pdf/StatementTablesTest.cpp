// Table headers and the tables they start, on statements drawn at test time in the layouts banks
// print.
#include "HandPage.h"
#include "StatementCheck.h"
#include "support/StatementDrawing.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::DrawingStyle;
using testsupport::LeftAt;
using testsupport::RightAt;
using testsupport::StatementDrawing;
using testsupport::StatementPdf;

namespace {

class StatementTables : public EngineTest {};

// A title at the left margin, tables in 9 point under section titles in 11.
constexpr DrawingStyle kStyle = [] {
    DrawingStyle s = testsupport::kNinePoint;
    s.sectionSize = 11;
    s.sectionStep = 18;
    s.headerStep = 16;
    return s;
}();

// A US credit union's checking statement: an account summary of balances, then the activity with
// every transaction, then summaries of what the activity already lists (checks paid, daily
// balances), which give no transactions of their own.
TEST_P(StatementTables, ActivityAfterAnAccountSummary) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Lakeshore Federal Credit Union")
        .Line("Statement Period 03/01/2025 - 03/31/2025")
        .Line("PRIMARY SHARE DRAFT  Account 000123456")
        .At(120)
        .Section("Account Summary")
        .Columns({LeftAt(40), RightAt(300)})
        .Size(10)
        .Row({"Beginning Balance", "$2,410.55"})
        .Row({"Ending Balance", "$3,782.43"})
        .Row({"Average Daily Balance", "$3,520.18"})
        .At(200)
        .Section("Activity")
        .Columns({LeftAt(40), LeftAt(100), RightAt(390), RightAt(470), RightAt(560)})
        .Size(9)
        .Header({"Date", "Description", "Credits", "Debits", "Balance"})
        .Row({"03/03", "Payroll Northwind Traders", "1,850.00", "", "4,260.55"})
        .Row({"03/07", "Check 1201", "", "120.00", "4,140.55"})
        .Row({"03/12", "Debit Card Green Grocer", "", "58.12", "4,082.43"})
        .Row({"03/20", "Check 1202", "", "300.00", "3,782.43"})
        .At(320)
        .Section("CHECKS PAID SUMMARY")
        .Columns({LeftAt(40), LeftAt(100), RightAt(300)})
        .Header({"Date", "Check Number", "Amount"})
        .Gap(-2)
        .Row({"03/07", "1201", "120.00"})
        .Row({"03/20", "1202", "300.00"})
        .At(410)
        .Section("Daily Balance Summary")
        .Columns({LeftAt(40), RightAt(200), LeftAt(260), RightAt(420)})
        .Header({"Date", "Balance", "Date", "Balance"})
        .Gap(-2)
        .Row({"03/03", "4,260.55", "03/12", "4,082.43"})
        .Row({"03/07", "4,140.55", "03/20", "3,782.43"});
    EXPECT_EQ(Read(pdf.Pdf(), "summary.pdf"), Describe({{"2025-03-03", 1850.00, "Payroll Northwind Traders"},
                                                        {"2025-03-07", -120.00, "Check 1201"},
                                                        {"2025-03-12", -58.12, "Debit Card Green Grocer"},
                                                        {"2025-03-20", -300.00, "Check 1202"}}));
    // The summaries' rows stay in skipped tables: only the activity's four rows are read.
    qsizetype readRows = 0;
    for (const auto& table : Tables())
        if (!table->skip) readRows += table->Lines.size();
    EXPECT_EQ(readRows, 4);
}

// A US brokerage cash account that ends with its days: a date, the day's net amount and the
// balance at its end, no text of what happened. Such a table lists days, not transactions (each
// day was read as one more transaction).
TEST_P(StatementTables, DaysWithTheirNetAmountAndBalance) {
    StatementDrawing pdf(testsupport::kSmallPrint);
    pdf.Title("Larkspur Cash Management Account")
        .Line("January 1, 2025 - January 31, 2025")
        .At(110)
        .Section("Other Activity")
        .Columns({LeftAt(40), LeftAt(120), RightAt(560)})
        .Header({"Date", "Description", "Amount"})
        .Row({"01/03", "DIRECT DEPOSIT PAYROLL", "2,150.00"})
        .Row({"01/06", "SAFEWAY 1711 SAN FRANCISCO CA", "-84.19"})
        .At(180)
        .Section("Daily Net Activity")
        .Columns({LeftAt(40), RightAt(320), RightAt(460)})
        .Header({"Date", "Net Amount", "Ending Balance"})
        .Row({"01/03", "2,150.00", "8,662.33"})
        .Row({"01/06", "-84.19", "8,578.14"});
    EXPECT_EQ(Read(pdf.Pdf(), "days.pdf"),
              Describe({{"2025-01-03", 2150.00, "DIRECT DEPOSIT PAYROLL"},
                        {"2025-01-06", -84.19, "SAFEWAY 1711 SAN FRANCISCO CA"}}));
}

// A card statement that prints its column header once, under the first section's title, with the
// date caption centred over a column whose dates start at its left edge, left of the caption. Every
// row of both sections keeps the date it prints (the purchases took the payment's date, or with a
// caption on one row no row was read).
TEST_P(StatementTables, DatesStartingLeftOfTheirCaption) {
    struct Case {
        const char* layout;
        const char* dateCaption[2]; // upper and lower row; the upper may be empty
        bool postDate;              // a "Post Date" column follows, its caption on two rows as well
        double dateColumn;          // the date column's width
    } cases[] = {
        {"captions on two rows", {"Date of", "Transaction"}, true, 65},
        {"captions on one row", {"", "Date"}, false, 60},
    };
    for (const Case& c : cases) {
        const double postLeft = 46 + c.dateColumn;
        const double memoLeft = postLeft + (c.postDate ? 50 : 0);
        StatementPdf pdf;
        pdf.Text(40, 50, QStringLiteral("Meridian Card Services"), 14, true)
            .Text(40, 70, QStringLiteral("Statement Period 01/12/2025 - 02/11/2025"))
            .Text(40, 110, QStringLiteral("Payments and Other Credits"), 10, true)
            .CentredText(40 + c.dateColumn / 2, 124, QString::fromUtf8(c.dateCaption[0]), 8, true)
            .CentredText(40 + c.dateColumn / 2, 133, QString::fromUtf8(c.dateCaption[1]), 8, true)
            .Text(memoLeft, 133, QStringLiteral("Description"), 8, true)
            .RightText(560, 133, QStringLiteral("Amount"), 8, true);
        if (c.postDate)
            pdf.Text(postLeft, 124, QStringLiteral("Post"), 8, true)
                .Text(postLeft, 133, QStringLiteral("Date"), 8, true);
        double y = 147;
        auto row = [&](const char* date, const char* posted, const char* memo, const char* amount) {
            pdf.Text(40, y, QString::fromUtf8(date), 9)
                .Text(memoLeft, y, QString::fromUtf8(memo), 9)
                .RightText(560, y, QString::fromUtf8(amount), 9);
            if (c.postDate) pdf.Text(postLeft, y, QString::fromUtf8(posted), 9);
            y += 14;
        };
        row("01/20", "01/21", "PAYMENT RECEIVED - THANK YOU", "-300.00");
        pdf.Text(40, y + 4, QStringLiteral("Purchases and Adjustments"), 10, true);
        y += 20;
        row("01/13", "01/14", "GREENLEAF GROCERS PORTLAND OR", "56.20");
        row("01/15", "01/16", "RIVERSIDE CINEMA PORTLAND OR", "24.00");
        row("01/22", "01/23", "CASCADE FUEL 118 SALEM OR", "41.75");
        row("02/03", "02/04", "HARBOR HARDWARE PORTLAND OR", "132.48");
        SCOPED_TRACE(c.layout);
        ExpectDrawn(pdf, QStringLiteral("leftdates.pdf"),
                    {{"2025-01-20", 300.00, "PAYMENT RECEIVED - THANK YOU"},
                     {"2025-01-13", -56.20, "GREENLEAF GROCERS PORTLAND OR"},
                     {"2025-01-15", -24.00, "RIVERSIDE CINEMA PORTLAND OR"},
                     {"2025-01-22", -41.75, "CASCADE FUEL 118 SALEM OR"},
                     {"2025-02-03", -132.48, "HARBOR HARDWARE PORTLAND OR"}});
    }
}

// A US credit union's statement of two accounts under a summary box of their balances: each
// account's activity prints one signed amount column. The savings account's money in stays money
// in (it took the box's sign flags, meant for no table of transactions).
TEST_P(StatementTables, MoneyInOnlyAccountUnderASummaryBox) {
    StatementDrawing pdf(kStyle);
    pdf.Pdf()
        .Text(40, 50, QStringLiteral("Statement of Account"), 16, true)
        .Text(400, 44, QStringLiteral("Statement Period"), 9)
        .Text(400, 56, QStringLiteral("02/14/25 - 03/13/25"), 9)
        .Text(40, 70, QStringLiteral("Tidewater Federal Credit Union"), 10)
        .Text(40, 150, QStringLiteral("Summary of your deposit accounts"), 11, true)
        .Text(268, 170, QStringLiteral("Previous"), 8)
        .Text(326, 170, QStringLiteral("Deposits/"), 8)
        .Text(384, 170, QStringLiteral("Withdrawals/"), 8)
        .Text(474, 170, QStringLiteral("Ending"), 8)
        .Text(271, 179, QStringLiteral("Balance"), 8)
        .Text(334, 179, QStringLiteral("Credits"), 8)
        .Text(407, 179, QStringLiteral("Debits"), 8)
        .Text(471, 179, QStringLiteral("Balance"), 8);
    pdf.At(194)
        .Columns({LeftAt(40), RightAt(300), RightAt(370), RightAt(440), RightAt(510)})
        .RowStep(12)
        .Row({"EveryDay Checking", "1,204.33", "2,195.00", "95.10", "3,304.23"})
        .Row({"Membership Savings", "2,505.00", "50.63", "0.00", "2,555.63"});
    pdf.Pdf().Text(44, 244, QStringLiteral("EveryDay Checking - 7012345678"), 10, true);
    pdf.At(260)
        .Columns({LeftAt(40), LeftAt(80), RightAt(480), RightAt(568)})
        .Size(8)
        .Header({"Date", "Transaction Detail", "Amount($)", "Balance($)"})
        .At(275)
        .Size(9)
        .Row({"02-14", "Beginning Balance", "", "1,204.33"})
        .Row({"02-15", "POS Debit Giant Food", "45.10-", "1,159.23"})
        .Row({"02-18", "Deposit ACH Payroll", "2,150.00", "3,309.23"})
        .Row({"02-24", "Transfer To Shares", "50.00-", "3,259.23"})
        .Row({"03-10", "Zelle Received From Sam Rivera", "45.00", "3,304.23"})
        .Row({"03-13", "Ending Balance", "", "3,304.23"});
    pdf.Pdf().Text(44, 372, QStringLiteral("Membership Savings - 3012345678"), 10, true);
    pdf.At(388)
        .Size(8)
        .Header({"Date", "Transaction Detail", "Amount($)", "Balance($)"})
        .At(403)
        .Size(9)
        .Row({"02-14", "Beginning Balance", "", "2,505.00"})
        .Row({"02-24", "Transfer From Checking", "50.00", "2,555.00"})
        .Row({"02-28", "Dividend", "0.63", "2,555.63"})
        .Row({"03-13", "Ending Balance", "", "2,555.63"});
    EXPECT_EQ(Read(pdf.Pdf(), "twoaccounts.pdf"),
              Describe({{"2025-02-15", -45.10, "POS Debit Giant Food"},
                        {"2025-02-18", 2150.00, "Deposit ACH Payroll"},
                        {"2025-02-24", -50.00, "Transfer To Shares"},
                        {"2025-03-10", 45.00, "Zelle Received From Sam Rivera"},
                        {"2025-02-24", 50.00, "Transfer From Checking"},
                        {"2025-02-28", 0.63, "Dividend"}}));
}

// A US bank's combined statement: under the checking account's activity, the savings account
// starts with a box of its figures ("Deposits and Additions  2  400.07"), labels printed where the
// activity prints its dates. The box's rows are no transactions (they took the last row's date).
TEST_P(StatementTables, SecondAccountsSummaryBoxUnderTheFirstAccountsActivity) {
    StatementDrawing pdf(
        {.margin = 40, .sectionSize = 10, .size = 9, .sectionStep = 16, .headerStep = 12, .rowStep = 12});
    pdf.Title("Hudson Ledger Bank, N.A.")
        .Pdf()
        .Text(360, 50, QStringLiteral("January 01, 2025 through January 31, 2025"), 9)
        .Text(44, 100, QStringLiteral("HUDSON TOTAL CHECKING"), 10, true);
    // Each account's activity under its own title and captions.
    const std::vector<testsupport::Column> activity = {LeftAt(40), LeftAt(82), RightAt(480), RightAt(572)};
    auto header = [&](double y) {
        pdf.At(y)
            .Section("TRANSACTION DETAIL")
            .Columns(activity)
            .Size(8)
            .Header({"DATE", "DESCRIPTION", "AMOUNT", "BALANCE"})
            .Size(9);
    };
    header(130);
    pdf.Row({"", "Beginning Balance", "", "$2,110.45"})
        .Row({"01/02", "Card Purchase Safeway San Francisco CA", "-84.19", "2,026.26"})
        .Row({"01/03", "Payroll Acme Corp", "2,150.00", "4,176.26"})
        .Row({"01/31", "Monthly Service Fee", "-12.00", "4,164.26"})
        .Row({"", "Ending Balance", "", "$4,164.26"});
    pdf.Pdf()
        .Text(44, 250, QStringLiteral("HUDSON SAVINGS"), 10, true)
        .Text(370, 250, QStringLiteral("JORDAN A MILLER Account Number: 000000998812204"), 8)
        .Text(40, 270, QStringLiteral("SAVINGS SUMMARY"), 10, true)
        .Text(376, 270, QStringLiteral("INSTANCES"), 8)
        .RightText(520, 270, QStringLiteral("AMOUNT"), 8);
    pdf.At(284)
        .Columns({LeftAt(40), RightAt(420), RightAt(520)})
        .Row({"Beginning Balance", "", "$8,500.00"})
        .Row({"Deposits and Additions", "2", "400.07"})
        .Row({"Electronic Withdrawals", "1", "-150.00"})
        .Row({"Ending Balance", "3", "$8,750.07"});
    header(350);
    pdf.Row({"", "Beginning Balance", "", "$8,500.00"})
        .Row({"01/10", "Online Transfer From Chk", "400.00", "8,900.00"})
        .Row({"01/24", "Online Transfer To Chk", "-150.00", "8,750.00"})
        .Row({"01/31", "Interest Payment", "0.07", "8,750.07"})
        .Row({"", "Ending Balance", "", "$8,750.07"});
    EXPECT_EQ(Read(pdf.Pdf(), "combined.pdf"),
              Describe({{"2025-01-02", -84.19, "Card Purchase Safeway San Francisco CA"},
                        {"2025-01-03", 2150.00, "Payroll Acme Corp"},
                        {"2025-01-31", -12.00, "Monthly Service Fee"},
                        {"2025-01-10", 400.00, "Online Transfer From Chk"},
                        {"2025-01-24", -150.00, "Online Transfer To Chk"},
                        {"2025-01-31", 0.07, "Interest Payment"}}));
}

// A US small-business statement: an account summary printed as two groups of a label and its
// figure under one caption row, then sections of electronic credits and debits that end with
// "n item(s) totaling". The summary and the totals are no transactions; the credits are money in.
TEST_P(StatementTables, SummaryOfFiguresSideBySideAndItemTotals) {
    StatementDrawing pdf({.margin = 36, .sectionSize = 11, .size = 9, .sectionStep = 12, .rowStep = 12});
    pdf.Pdf()
        .Text(40, 50, QStringLiteral("SouthState"), 16, true)
        .Text(360, 54, QStringLiteral("Statement Ending 06/30/2023"), 12)
        .Text(36, 120, QStringLiteral("SMALL BUS CHECKING-XXXXXXXXXXXXX"), 14, true);
    // Two groups of a label and its figure side by side under one caption row.
    pdf.At(140)
        .Section("Account Summary")
        .Gap(2)
        .Columns({LeftAt(36), LeftAt(100), RightAt(332), LeftAt(348), RightAt(575)})
        .Row({"Date", "Description", "Amount", "Description", "Amount"})
        .Row({"06/01/2023", "Beginning Balance", "$159.63", "Minimum Balance", "$94.70"})
        .Row({"", "2 Credit(s) This Period", "$65,000.00", "Average Available Balance", "$35,668.65"})
        .Row({"", "2 Debit(s) This Period", "$5,566.56"})
        .Row({"06/30/2023", "Ending Balance", "$59,593.07"});
    // A section of two rows and its count of items totaling their sum.
    auto section = [&](double y, const char* title, std::initializer_list<testsupport::Cell> first,
                       std::initializer_list<testsupport::Cell> second, const char* total) {
        pdf.At(y)
            .Section(title)
            .Columns({LeftAt(36), LeftAt(97), RightAt(575)})
            .Row({"Date", "Description", "Amount"})
            .At(y + 25)
            .Row(first)
            .At(y + 35)
            .Row(second)
            .At(y + 47)
            .Row({"", "", total});
    };
    section(230, "Electronic Credits",
            {"06/01/2023", "Internet Transfer from SMALL BUSINESS CHECKING", "$15,000.00"},
            {"06/06/2023", "Internet Transfer from SMALL BUSINESS CHECKING", "$50,000.00"},
            "2 item(s) totaling $65,000.00");
    section(300, "Electronic Debits",
            {"06/02/2023", "Internet Transfer to SMALL BUSINESS CHECKING", "$5,000.00"},
            {"06/07/2023", "UNITED RENTALS", "$566.56"}, "2 item(s) totaling $5,566.56");
    EXPECT_EQ(Read(pdf.Pdf(), "itemtotals.pdf"),
              Describe({{"2023-06-01", 15000.00, "Internet Transfer from SMALL BUSINESS CHECKING"},
                        {"2023-06-06", 50000.00, "Internet Transfer from SMALL BUSINESS CHECKING"},
                        {"2023-06-02", -5000.00, "Internet Transfer to SMALL BUSINESS CHECKING"},
                        {"2023-06-07", -566.56, "UNITED RENTALS"}}));
}

// Under which summary titles a complete transaction header starts the transactions: only under a
// summary of the account; summaries of items listed elsewhere stay skipped.
TEST(SummaryTables, CompleteHeaderUnderASummary) {
    struct Case {
        const char* title;
        std::vector<std::pair<int, const char*>> header;
        const char* read;
    } cases[] = {
        {"Account Summary",
         {{100, "Date"}, {400, "Description"}, {1500, "Amount"}},
         "2019-01-05 -120.00 Rent\n"},
        {"SUMMARY OF ACCOUNTS",
         {{100, "Date"}, {400, "Description"}, {1500, "Amount"}},
         "2019-01-05 -120.00 Rent\n"},
        {"CHECKS PAID SUMMARY", {{100, "Date"}, {400, "Check Number"}, {1500, "Amount"}}, ""},
        {"Summary of checks written", {{100, "Date"}, {400, "Check Number"}, {1500, "Amount"}}, ""},
        {"DAILY BALANCES", {{100, "Date"}, {400, "Description"}, {1500, "Balance"}}, ""},
    };
    for (const Case& c : cases) {
        handpage::StartCase(2019);
        handpage::HandPages pages;
        pages.Add(QString::fromUtf8(c.title), 380, 100);
        for (const auto& [left, title] : c.header)
            pages.Add(QString::fromUtf8(title), 500, left);
        pages.Row(560, {{100, "01/05"}, {400, "Rent"}, {1523, "-120.00"}});
        TPDFStatementParser parser(0);
        EXPECT_EQ(handpage::RunAndDescribe(parser, pages), QString::fromUtf8(c.read)) << c.title;
    }
    ResetProcessState();
}

// A row under no header that starts with a period ("October 06, 2024 - November 05, 2024") beside
// a figure of a summary is no transaction; a row of two close dates is.
TEST(DatedRows, PeriodIsNoRow) {
    struct Case {
        const char* between; // what stands between the two dates
        const char* second;
        const char* read;
    } cases[] = {
        {"-", "November 05, 2024", ""},
        {"to", "November 05, 2024", ""},
        {"", "October 07, 2024", "2024-10-06 2452.23 Previous Balance\n"},
    };
    for (const Case& c : cases) {
        handpage::StartCase(2024);
        handpage::HandPages pages;
        pages.Add(QStringLiteral("October 06, 2024"), 436, 240, 300);
        int left = 560;
        if (*c.between) {
            pages.Add(QString::fromUtf8(c.between), 436, left, 20);
            left += 40;
        }
        pages.Add(QString::fromUtf8(c.second), 436, left, 300);
        pages.Add(QStringLiteral("Previous Balance"), 436, 1544, 289);
        pages.Add(QStringLiteral("$2,452.23"), 436, 2306, 178);
        pages.Add(QStringLiteral("Please retain this statement"), 900, 300, 540);
        TPDFStatementParser parser(0);
        EXPECT_EQ(handpage::RunAndDescribe(parser, pages), QString::fromUtf8(c.read)) << c.between;
    }
    ResetProcessState();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementTables, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
