// The recogniser's stages over pages written by hand: header collection, line assembly, column
// alignment, statement period and year, sections, and transactions with their drop rules.
#include "HandPage.h"
#include "model/DateHelper.h"
#include "model/ParsedAccount.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/ProcessState.h"
#include "services/utils.h"

#include <gtest/gtest.h>

using handpage::HandPages;
using handpage::RunAndDescribe;

namespace {

// Every test starts from reset global state. The current year is 2026, dates read month first, and
// the statement year is 2019, so a date printed without a year reads as 2019 unless the page sets
// another year.
class RecogniserPages : public testing::Test {
protected:
    // The year and format settings come after the reset, the same order YearTexts uses inside its
    // loop.
    void SetUp() override {
        ResetProcessState();
        TDateHelper::SetCurrentYear(2026);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
        SetStatementYear(2019);
    }
    // Resetting again on teardown keeps the global recogniser state from leaking into later tests.
    void TearDown() override { ResetProcessState(); }

    TPDFStatementParser parser{0};
    HandPages pages;

    // The usual three columns at `top`.
    void Header(int top, const char* amountTitle = "Amount") {
        // Titles start at 100, 400 and 1500. The amount title is 132 wide and so ends at 1631,
        // given Right() is Left + Width - 1.
        pages.Add(QStringLiteral("Date"), top, 100, 88);
        pages.Add(QStringLiteral("Description"), top, 400, 242);
        pages.Add(QString::fromUtf8(amountTitle), top, 1500, 132);
    }
    // A row under those columns: date, text and an amount ending at 1632.
    void Row(int top, const char* date, const char* memo, const char* amount) {
        // An empty date string adds no date element, giving a row that carries the date above it.
        if (*date) pages.Add(QString::fromUtf8(date), top, 100);
        pages.Add(QString::fromUtf8(memo), top, 400);
        // Amounts are 22 dots per character and right aligned to end at 1632. For example, "4.50"
        // is 88 wide and starts at 1545.
        const int width = 22 * static_cast<int>(qstrlen(amount));
        pages.Add(QString::fromUtf8(amount), top, 1633 - width, width);
    }
    QStringList HeaderValues(const TCompleteTable& table) {
        QStringList values;
        for (const TTextElement* h : table.Header.Texts)
            values << h->Value();
        return values;
    }
    // FindHeader from the first element of the page.
    bool CollectHeader(TCompleteTable& table) {
        int i = 0;
        // i is the index where the walk starts; FindHeader takes it by reference and may move it
        // on.
        return parser.FindHeader(pages.Page(), table, pages.Page().Texts[0], i);
    }
};

} // namespace

// Header collection -----------------------------------------------------------------------------

// "DATE OF TRANSACTION" loses its memo word but keeps saying it is the transaction's date.
TEST_F(RecogniserPages, HeaderTitlesSplitByThePageAreJoined) {
    TPageTurns turns;
    TCompleteTable table(pages.Pages().Arena(), turns);
    // One row of eight words must fold into four titles. The dated row below it gives FindHeader
    // the data it looks for under a header.
    pages.Row(500, {{100, "DATE"},
                    {200, "OF"},
                    {260, "TRANSACTION"},
                    {700, "Description"},
                    {1300, "Money"},
                    {1430, "Out"},
                    {1600, "Money"},
                    {1730, "In"}});
    pages.Row(600, {{100, "01/05/2019"}, {700, "Shop"}, {1400, "5.00"}});
    ASSERT_TRUE(CollectHeader(table));
    EXPECT_EQ(HeaderValues(table),
              QStringList({QStringLiteral("TRANS DATE #100"), QStringLiteral("DESCRIPTION"),
                           QStringLiteral("Money Out"), QStringLiteral("Money In")}));
}

// Each case builds a new page with titles 400 apart and a dated row. FindHeader's return value,
// the titles it keeps, and for a debit and credit pair alone, the columns it records, are all
// checked.
TEST_F(RecogniserPages, HeaderCasesOfTheFinalPass) {
    struct Case {
        std::vector<const char*> titles;
        bool complete;
        QStringList header;
    } cases[] = {
        {{"Date", "Description", "Credits", "Amount"},
         true,
         {QStringLiteral("Date"), QStringLiteral("DESCRIPTION"), QStringLiteral("NOISE"),
          QStringLiteral("AMOUNT")}},
        {{"Date", "Description", "Amount", "Amount"},
         true,
         {QStringLiteral("Date"), QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT"),
          QStringLiteral("AMOUNT #3")}},
        {{"Debit", "Credit"}, false, {}},
    };
    for (const Case& c : cases) {
        HandPages local;
        int left = 100;
        for (const char* title : c.titles) {
            local.Add(QString::fromUtf8(title), 500, left);
            left += 400;
        }
        local.Add(QStringLiteral("01/05/2019"), 600, 100);
        local.Add(QStringLiteral("x"), 600, 500);
        TPageTurns turns;
        TCompleteTable table(local.Pages().Arena(), turns);
        int i = 0;
        EXPECT_EQ(parser.FindHeader(local.Page(), table, local.Page().Texts[0], i), c.complete)
            << c.titles[0];
        EXPECT_EQ(HeaderValues(table), c.header);
        // Debit and Credit alone do not complete a header, yet both columns are recorded and the
        // walk index is left at 0.
        if (!c.complete) {
            ASSERT_TRUE(table.DebitColumn && table.CreditColumn);
            EXPECT_EQ(table.DebitColumn->Value(), QStringLiteral("Debit"));
            EXPECT_EQ(i, 0);
        }
    }
}

TEST_F(RecogniserPages, DueDateHeaderMarksItsTableSkip) {
    TPageTurns turns;
    TCompleteTable table(pages.Pages().Arena(), turns);
    // A "Due Date" title among the columns makes the table one to skip.
    pages.Row(500, {{100, "Date"}, {400, "Description"}, {1000, "Due Date"}, {1500, "Amount"}});
    pages.Row(600, {{100, "01/05/2019"}, {400, "Shop"}, {1500, "5.00"}});
    ASSERT_TRUE(CollectHeader(table));
    EXPECT_TRUE(table.skip) << HeaderValues(table).join(u'|').toStdString();
}

// Made-up header --------------------------------------------------------------------------------

TEST_F(RecogniserPages, ArtificialHeaderFromADataLine) {
    TPageTurns turns;
    TCompleteTable table(pages.Pages().Arena(), turns);
    TLine line;
    // Elements of one dated data line, at lefts 0, 300, 700, 1200 and 1500.
    line.AddText(pages.Add(QStringLiteral("01/05"), 600, 0));
    line.AddText(pages.Add(QStringLiteral("Shop"), 600, 300));
    line.AddText(pages.Add(QStringLiteral("Note"), 600, 700));
    line.AddText(pages.Add(QStringLiteral("5.00"), 600, 1200));
    line.AddText(pages.Add(QStringLiteral("7.00"), 600, 1500));
    // The five elements give four titles: the two text elements become one memo title, and each
    // amount becomes its own title.
    table.ArtificialHeader(line);
    // The first element at Left 0 is used too: nothing overlaps a header that is still empty.
    EXPECT_EQ(HeaderValues(table), QStringList({QStringLiteral("Date"), QStringLiteral("Memo"),
                                                QStringLiteral("Amount"), QStringLiteral("Amount 2")}));
    // Made-up titles stay at most 100 wide.
    for (const TTextElement* h : table.Header.Texts)
        EXPECT_LE(h->Width, 100);
    EXPECT_TRUE(table.IsHeaderArtificial);
}

// Line assembly and alignment --------------------------------------------------------------------

TEST_F(RecogniserPages, RowsAssembledAndAligned) {
    Header(500);
    // Date and memo come in one run of 17 characters, 374 wide at 22 per character, and must be
    // split apart.
    pages.Add(QStringLiteral("01/15 COFFEE SHOP"), 560, 100, 374);
    pages.Add(QStringLiteral("4.50"), 560, 1545, 88);
    Row(620, "01/16", "Bookshop", "1,234");
    // ".56" starts inside "1,234", which ends at 1632. The pieces are joined into one amount,
    // 1234.56.
    pages.Add(QStringLiteral(".56"), 620, 1600, 33);
    Row(680, "01/17", "Grocery", "10.00");
    // 42 dots below the Grocery row, with no date or amount, so it joins that row's memo.
    pages.Add(QStringLiteral("STORE 114"), 722, 400);
    Row(780, "01/18", "Payroll", "100.00");
    // A credit marker just right of the amount column's edge at 1632.
    pages.Add(QStringLiteral("CR"), 780, 1640, 44);
    // With both signs in the column the printed signs stand; "CR" reads as StrToAmount reads it.
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-15 4.50 COFFEE SHOP\n"
                                                            "2019-01-16 1234.56 Bookshop\n"
                                                            "2019-01-17 10.00 Grocery STORE 114\n"
                                                            "2019-01-18 -100.00 Payroll\n"));
}

TEST_F(RecogniserPages, CreditMarkerPrintedApartReadsAsPrintedWithTheAmount) {
    // A card statement's purchases: a refund marked CR apart from its amount is money back, as
    // "12.00CR" printed in one piece is.
    pages.Add(QStringLiteral("Credit Card Statement"), 100, 100);
    pages.Add(QStringLiteral("PURCHASES"), 440, 100);
    Header(500);
    Row(560, "01/05", "Shoe Shop", "80.00");
    Row(620, "01/09", "Shoe Shop refund", "12.00");
    pages.Add(QStringLiteral("CR"), 620, 1640, 44);
    // "15.00CR" printed as one run.
    Row(680, "01/12", "Cinema", "15.00CR");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 -80.00 Shoe Shop\n"
                                                            "2019-01-09 12.00 Shoe Shop refund\n"
                                                            "2019-01-12 15.00 Cinema\n"));
}

TEST_F(RecogniserPages, ColumnAlignmentMergesAndPads) {
    TPageTurns turns;
    TCompleteTable table(pages.Pages().Arena(), turns);
    for (auto [left, title] :
         {std::pair{100, "Date"}, {400, "Description"}, {1400, "Amount"}, {1800, "Balance"}})
        table.Header.AddText(pages.Pages().Arena().NewElement(QString::fromUtf8(title), 500, left, 40, 150));
    TLine line;
    // "Corner" and "Shop" both fall under Description.
    for (auto [left, text] : {std::pair{100, "01/05"}, {400, "Corner"}, {560, "Shop"}, {1420, "4.50"}})
        line.AddText(pages.Add(QString::fromUtf8(text), 600, left, 120));
    // The two description pieces are merged, and Balance gets an empty element so that each title
    // has one element bound to it.
    table.AdjustLineToHeader(line);
    QStringList values;
    for (const TTextElement* e : line.Texts)
        values << e->Value() + u'@' + e->HeaderElement->Value();
    EXPECT_EQ(values, QStringList({QStringLiteral("01/05@Date"), QStringLiteral("Corner Shop@Description"),
                                   QStringLiteral("4.50@Amount"), QStringLiteral("@Balance")}));
}

// Period and year --------------------------------------------------------------------------------

TEST_F(RecogniserPages, PeriodAcrossAYearEnd) {
    // The statement year is set to 2026 first, so only the period can bring the dates back to 2018
    // and 2019.
    SetStatementYear(2026);
    pages.Add(QStringLiteral("Statement period FROM 12/15/2018 TO 01/14/2019"), 200, 100, 900);
    Header(500);
    // Month 12 takes the year the period starts in, 2018; month 1 takes the year it ends in, 2019.
    Row(560, "12/20", "Gift shop", "-20.00");
    Row(620, "01/05", "Bakery", "-4.00");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2018-12-20 -20.00 Gift shop\n"
                                                            "2019-01-05 -4.00 Bakery\n"));
    // After the run the statement year is the period's first year.
    EXPECT_EQ(StatementYear(), 2018);
}

TEST_F(RecogniserPages, YearTexts) {
    struct Case {
        const char* text;
        int year;
    } cases[] = {
        {"Balances as of June 30, 2018", 2018},
        {"Statement year 2099", 2020},                       // after the working year
        {"Offer valid from 01/01/2024 to 12/31/2030", 2020}, // no statement period
        {"Period 01/01/2017 - 01/31/2017", 2017},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        TDateHelper::SetCurrentYear(2026);
        SetStatementYear(2020);
        HandPages local;
        local.Add(QString::fromUtf8(c.text), 200, 100, 1200);
        local.Add(QStringLiteral("Date"), 500, 100, 88);
        local.Add(QStringLiteral("Description"), 500, 400, 242);
        local.Add(QStringLiteral("Amount"), 500, 1500, 132);
        local.Add(QStringLiteral("03/04"), 560, 100, 110);
        local.Add(QStringLiteral("Shop"), 560, 400, 88);
        local.Add(QStringLiteral("-1.00"), 560, 1523, 110);
        TPDFStatementParser p(0);
        QStringList log;
        // Setting PDFTRACE prints the recogniser's log for a failing case.
        if (qEnvironmentVariableIsSet("PDFTRACE")) SetLogTarget(&log);
        const QString got = RunAndDescribe(p, local);
        SetLogTarget(nullptr);
        for (const QString& l : log)
            fprintf(stderr, "%s\n", qPrintable(l));
        EXPECT_EQ(got, QString::number(c.year) + QStringLiteral("-03-04 -1.00 Shop\n")) << c.text;
    }
}

TEST_F(RecogniserPages, PeriodThatSetsTheYearDecidesIt) {
    // Once a period fixed the year, a later year text no longer moves it.
    SetStatementYear(2026);
    pages.Add(QStringLiteral("Statement period from 02/01/2017 to 02/28/2017"), 200, 100, 900);
    // A year text after the period that would point elsewhere.
    pages.Add(QStringLiteral("Year to date totals 2016"), 300, 100, 600);
    Header(500);
    Row(560, "02/04", "Shop", "-1.00");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2017-02-04 -1.00 Shop\n"));
}

TEST_F(RecogniserPages, YearBesideTheHeader) {
    Header(500);
    // A lone year printed just under the column header sets the year for the rows below it.
    pages.Add(QStringLiteral("2018"), 540, 100, 88);
    Row(600, "03/04", "Shop", "-1.00");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2018-03-04 -1.00 Shop\n"));
}

TEST_F(RecogniserPages, DatesWithoutAYearFollowTheStatementYear) {
    // Rows of a table without header, a check group and a second date column: none moves the
    // statement year, each reads with it.
    SetStatementYear(2015);
    // Rows with no header above them.
    pages.Row(560, {{100, "03/04"}, {400, "Shop"}, {1500, "-1.00"}});
    pages.Row(620, {{100, "03/05"}, {400, "Bakery"}, {1500, "-2.00"}});
    EXPECT_EQ(RunAndDescribe(parser, pages),
              QStringLiteral("2015-03-04 -1.00 Shop\n2015-03-05 -2.00 Bakery\n"));
    // The rows read as 2015 and leave the statement year as it was.
    EXPECT_EQ(StatementYear(), 2015);
}

// Sections ---------------------------------------------------------------------------------------

TEST_F(RecogniserPages, SectionTitlesSetTheSignsOfTheirTables) {
    pages.Add(QStringLiteral("DEPOSITS"), 440, 100);
    // The title sits 60 above the header; it becomes the table's HeaderText while the titles below
    // stay columns.
    Header(500); // the column header below the title stays a header
    Row(560, "01/05", "Payroll", "900.00");
    // A count before the title still starts a withdrawals section, so 700.00 reads as -700.00.
    pages.Add(QStringLiteral("3 WITHDRAWALS"), 700, 100);
    Header(760);
    Row(820, "01/07", "Rent", "700.00");
    // A title with no column header of its own still sets the sign: 5.00 reads as -5.00.
    pages.Add(QStringLiteral("RATES AND FEES"), 960, 100);
    Row(1020, "01/09", "Fee", "5.00");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 900.00 Payroll\n"
                                                            "2019-01-07 -700.00 Rent\n"
                                                            "2019-01-09 -5.00 Fee\n"));
    // The deposits title kept its own text; the column title below it stayed in the header.
    const TCompleteTable* deposits = nullptr;
    // Tables are found by HeaderText, since the parser keeps all of them.
    for (const auto& table : parser.CompleteTables)
        if (table->HeaderText == QStringLiteral("DEPOSITS")) deposits = table.get();
    ASSERT_NE(deposits, nullptr);
    EXPECT_EQ(HeaderValues(*deposits),
              QStringList({QStringLiteral("Date"), QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT")}));
}

TEST_F(RecogniserPages, TwoTitlesSideBySideStartNoSection) {
    // Two titles on one row: neither starts a section, so no table gets a sign and 900.00 stays
    // positive.
    pages.Row(440, {{100, "DEPOSITS"}, {1200, "WITHDRAWALS"}});
    Header(500);
    Row(560, "01/05", "Payroll", "900.00");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 900.00 Payroll\n"));
    ASSERT_FALSE(parser.CompleteTables.empty());
    for (const auto& table : parser.CompleteTables)
        EXPECT_FALSE(table->credits || table->debits);
}

TEST_F(RecogniserPages, CheckTableWithACountBesideItsTitle) {
    // After a deposits table: the checks are paid only when their title starts a checks section.
    pages.Add(QStringLiteral("DEPOSITS"), 200, 100);
    Header(260);
    Row(320, "01/02", "Payroll", "900.00");
    // The count "3" stands 1100 dots right of the title and is joined into it, so HeaderText
    // starts with the title.
    pages.Row(440, {{100, "CHECKS PAID"}, {1200, "3"}});
    pages.Row(500, {{100, "Date"}, {400, "Check No."}, {1500, "Amount"}});
    pages.Row(560, {{100, "01/05"}, {400, "1041"}, {1545, "30.00"}});
    pages.Row(620, {{100, "01/06"}, {400, "1042"}, {1545, "45.00"}});
    // Check numbers become the memo "Check #" plus the number, and amounts read as paid, that is
    // negative.
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-02 900.00 Payroll\n"
                                                            "2019-01-05 -30.00 Check #1041\n"
                                                            "2019-01-06 -45.00 Check #1042\n"));
    // The title with its count joined in started the checks table.
    const TCompleteTable* checks = nullptr;
    // Only tables that kept lines count, so a title-only table with the same text is passed over.
    for (const auto& table : parser.CompleteTables)
        if (!table->Lines.isEmpty() && table->HeaderText.startsWith(QStringLiteral("CHECKS PAID")))
            checks = table.get();
    ASSERT_NE(checks, nullptr);
    EXPECT_TRUE(checks->checks && checks->debits && !checks->credits);
}

// Transactions -----------------------------------------------------------------------------------

TEST_F(RecogniserPages, DropRulesAndContinuationMemos) {
    pages.Add(QStringLiteral("ACCOUNT ACTIVITY"), 440, 100);
    Header(500);
    // An opening balance row is still kept as a transaction here.
    Row(560, "01/02", "OPENING BALANCE", "1,000.00");
    pages.Row(620, {{400, "Grocery"}, {1545, "12.00"}}); // no date: carries 01/02
    Row(680, "01/04", "Bakery", "-3.00");
    pages.Row(740, {{100, "01/04"}, {400, "ON MAIN STREET"}}); // continues the bakery
    pages.Row(800, {{100, "01/04"}, {400, "SECOND NOTE"}});    // P is gone: dropped
    // A TOTAL row gives no transaction.
    Row(860, "01/05", "TOTAL", "9.00");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-02 1000.00 OPENING BALANCE\n"
                                                            "2019-01-02 12.00 Grocery\n"
                                                            "2019-01-04 -3.00 Bakery ON MAIN STREET\n"));
}

TEST_F(RecogniserPages, IdenticalPurchasesInOneUntitledTableAreTwoPurchases) {
    Header(500);
    Row(560, "01/05", "Coffee Shop", "-4.50");
    // A second row identical to the first in date, memo and amount is kept as a second purchase.
    Row(620, "01/05", "Coffee Shop", "-4.50");
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 -4.50 Coffee Shop\n"
                                                            "2019-01-05 -4.50 Coffee Shop\n"));
}

TEST_F(RecogniserPages, CheckColumnKeepsPrintedSignsWhenTheColumnHoldsBoth) {
    // A check number column between date and description.
    pages.Row(500, {{100, "Date"}, {300, "Check"}, {600, "Description"}, {1500, "Amount"}});
    pages.Row(560, {{100, "01/05"}, {300, "1041"}, {600, "Rent"}, {1523, "-700.00"}});
    pages.Row(620, {{100, "01/06"}, {300, "88"}, {600, "Deposit"}, {1545, "250.00"}});
    // The printed minus stands and an unsigned amount stays positive; the description is kept
    // rather than a check number.
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 -700.00 Rent\n"
                                                            "2019-01-06 250.00 Deposit\n"));
}

TEST_F(RecogniserPages, CheckListingWithThreeGroupsPerLine) {
    pages.Add(QStringLiteral("CHECKS"), 440, 100);
    // Three groups of check, date and amount on one row, read as three transactions from left to
    // right, each as a paid check.
    pages.Row(500, {{100, "Check"},
                    {300, "Date"},
                    {550, "Amount"},
                    {900, "Check"},
                    {1100, "Date"},
                    {1350, "Amount"},
                    {1700, "Check"},
                    {1900, "Date"},
                    {2150, "Amount"}});
    pages.Row(560, {{100, "101"},
                    {300, "01/05"},
                    {550, "10.00"},
                    {900, "102"},
                    {1100, "01/06"},
                    {1350, "20.00"},
                    {1700, "103"},
                    {1900, "01/07"},
                    {2150, "30.00"}});
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 -10.00 Check #101\n"
                                                            "2019-01-06 -20.00 Check #102\n"
                                                            "2019-01-07 -30.00 Check #103\n"));
}

// A day printed without its year reads in the leap year the period starts in, and moves into the
// common year it ends in.
TEST_F(RecogniserPages, LeapDayCorrectedIntoACommonYear) {
    SetStatementYear(2026);
    pages.Add(QStringLiteral("Statement period FROM 12/15/2020 TO 03/14/2021"), 200, 100, 900);
    Header(500);
    // February 29 with no year falls in 2020, the leap year the period starts in.
    pages.Row(560, {{100, "02/29"}, {400, "Leap"}, {1545, "-1.00"}});
    QList<TParsedTransaction*> found;
    parser.Run(pages.Pages(), found);
    ASSERT_EQ(found.size(), 1);
    // The transaction time is 13:00, so the expected value includes that time.
    const TDateTime expected = EncodeDate(2021, 2, 28) + EncodeTime(13, 0, 0, 0);
    EXPECT_EQ(found[0]->Date(), expected);
    // The account never saw the date before its correction.
    EXPECT_EQ(found[0]->Account()->MinDate(), expected);
    EXPECT_EQ(found[0]->Account()->MaxDate(), expected);
    // Run hands the transactions to the caller, who must delete them.
    qDeleteAll(found);
}

TEST_F(RecogniserPages, RowsWithoutHeaderAndTheTwentyOneDayRule) {
    // Two dates 26 days apart, 01/05 and 01/31, more than 21: this row gives no transaction.
    pages.Row(560, {{100, "01/05"}, {300, "01/31"}, {600, "Period line"}, {1500, "1.00"}});
    // Two dates one day apart: this row is kept and dated by its first date.
    pages.Row(620, {{100, "01/05"}, {300, "01/06"}, {600, "Shop"}, {1500, "-2.00"}});
    EXPECT_EQ(RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 -2.00 Shop\n"));
}

// Detection and guards ---------------------------------------------------------------------------

TEST_F(RecogniserPages, BankFromTheFileNameNeverFromItsFolder) {
    // The bank's short name appears only in the folder, so no bank is found.
    pages.Page().Filename = QStringLiteral("/home/me/RBC exports/statement.pdf");
    pages.Add(QStringLiteral("Hello"), 100, 100);
    RunAndDescribe(parser, pages);
    EXPECT_EQ(RecogniserState().bankId, Bank::None);
    HandPages named;
    // The same name in the file name itself is enough to find the bank.
    named.Page().Filename = QStringLiteral("/home/me/exports/rbc-march.pdf");
    named.Add(QStringLiteral("Hello"), 100, 100);
    RunAndDescribe(parser, named);
    EXPECT_EQ(RecogniserState().bankId, Bank::Rbc);
}

TEST_F(RecogniserPages, CapitalOneTypeKeepsTheLastDecidingElement) {
    pages.Add(QStringLiteral("Capital One"), 100, 100);
    pages.Add(QStringLiteral("360 Checking"), 200, 100);
    pages.Add(QStringLiteral("Member FDIC"), 300, 100);
    pages.Add(QStringLiteral("Thank you"), 400, 100);
    // The bank and statement type are read back from the global RecogniserState after the run, set
    // from page text alone.
    RunAndDescribe(parser, pages);
    EXPECT_EQ(RecogniserState().bankId, Bank::CapitalOne);
    EXPECT_EQ(RecogniserState().statementType, StatementType::Bank);
}

TEST_F(RecogniserPages, HostilePageEndsWithinItsTurns) {
    // Many elements that every stage splits, joins and inserts: the run ends and says so only if
    // its turns run out; it never hangs.
    for (int row = 0; row < 200; ++row)
        pages.Row(500 + row * 45, {{100, "15 MAR 16 MAR"},
                                   {400, "DATE AMOUNT DESCRIPTION"},
                                   {900, "1,234"},
                                   {1000, ".56"},
                                   {1100, "-"},
                                   {1200, "CR"}});
    QList<TParsedTransaction*> found;
    parser.Run(pages.Pages(), found);
    qDeleteAll(found);
    // If turns run out, every warning must name the page, page 1.
    for (const QString& w : parser.Warnings())
        EXPECT_TRUE(w.contains(QStringLiteral("page 1"))) << w.toStdString();
}

TEST_F(RecogniserPages, DateSplitOffAMemoKeepsTheMemoRightEdge) {
    // Capital One rows start with the amount; the date that starts the description becomes an
    // element of its own, and the description keeps where it ends.
    RecogniserState().bankId = Bank::CapitalOne;
    TPageTurns turns;
    TCompleteTable table(pages.Pages().Arena(), turns);
    TTextElement* amount = pages.Add(QStringLiteral("12.50"), 560, 100, 110);
    TTextElement* memo = pages.Add(QStringLiteral("01/15 COFFEE SHOP"), 560, 300, 374);
    pages.Add(QStringLiteral("9.99"), 620, 100, 88);
    pages.Add(QStringLiteral("01/16 BAKERY"), 620, 300, 264);
    int i = 0;
    // FindLine walks from the amount with i as the start index and returns the assembled line.
    const TLine* line = table.FindLine(pages.Page(), amount, i);
    ASSERT_GE(line->Texts.size(), 2); // the amount and the date; for this bank the row ends there
    // The walk went on to split the description into its words; they still end where it ended.
    EXPECT_EQ(memo->Value(), QStringLiteral("COFFEE"));
    // "01/15 " is 6 of the 17 characters, so 374 × 6 / 17 = 132 in integer division, and the memo
    // moves to 432.
    EXPECT_EQ(memo->Left, 300 + 374 * 6 / 17); // the date and its blank: 6 of the 17 characters
    EXPECT_GE(memo->Width, 1);
    const qsizetype at = pages.Page().Texts.indexOf(memo);
    ASSERT_LT(at + 1, pages.Page().Texts.size());
    EXPECT_EQ(pages.Page().Texts[at + 1]->Value(), QStringLiteral("SHOP"));
    // (word splitting places the last word ending one dot inside the whole's edge)
    EXPECT_NEAR(pages.Page().Texts[at + 1]->Right(), 300 + 374 - 1, 1);
    bool dated = false;
    for (const TTextElement* e : line->Texts)
        dated = dated || (e->isDate() && e->Value() == QStringLiteral("01/15") && e->Width >= 1);
    EXPECT_TRUE(dated);
}

TEST_F(RecogniserPages, DateColumnWidenedToADateLeftOfItKeepsItsRightEdge) {
    Header(500);
    pages.Row(560, {{100, "01/05"}, {400, "Shop"}, {1545, "-1.00"}});
    // A date printed at 10, left of the date column that starts at 100.
    pages.Add(QStringLiteral("01/06"), 620, 10, 60);
    pages.Row(620, {{400, "Bakery"}, {1545, "-2.00"}});
    RunAndDescribe(parser, pages);
    // The fallback is the last table's first title, or nullptr when it has none; any table with a
    // found header then replaces it.
    const TTextElement* date = parser.CompleteTables.back()->Header.Texts.value(0);
    for (const auto& table : parser.CompleteTables)
        if (table->HeaderFound()) date = table->Header.Texts[0];
    ASSERT_NE(date, nullptr);
    // The date column widens left to take in the date at 10, yet it still ends at 187, which is
    // 100 + 88 - 1.
    EXPECT_EQ(date->Left, 10);
    EXPECT_EQ(date->Right(), 100 + 88 - 1);
}
