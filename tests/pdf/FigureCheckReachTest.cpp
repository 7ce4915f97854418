// What the figure check reaches beyond a statement's summary: balances printed as lines of a table
// start its running balance afresh, so that one account's balance does not run on into the next.
#include "FigureDrawing.h"
#include "HandPage.h"
#include "pdf/StatementFigures.h"

#include <gtest/gtest.h>

using figuredrawing::Drawing;
using figuredrawing::StatementFigures;

namespace {

using FigureCheckReach = StatementFigures;

// Two accounts' tables with the same captions, each opening with a balance brought forward as a
// line of its own: read right, nothing is said; a row of the second account read wrong is named
// against that account's balance.
TEST_P(FigureCheckReach, EachAccountsTableStartsAtItsOwnBalance) {
    const auto statement = [](const char* cheque) {
        Drawing d;
        d.Title("Harbourview Bank")
            .Text("Integrated account statement 19 Dec 2024 - 18 Jan 2025")
            .Section("Savings 512-338104-882")
            .TwoColumnHeader()
            .Row("12/19/2024", "B/F BALANCE", "", "1,000.00")
            .OutRow("12/20/2024", "FPS TRANSFER", "100.00", "900.00")
            .Row("01/18/2025", "C/F BALANCE", "", "900.00")
            .Section("Current 512-338104-001")
            .TwoColumnHeader()
            .Row("12/19/2024", "B/F BALANCE", "", "50.00")
            .OutRow("12/20/2024", "CHEQUE 000318", cheque, "30.00 DR")
            .Row("12/27/2024", "TRANSFER FROM SAVINGS", "100.00", "70.00")
            .Row("01/18/2025", "C/F BALANCE", "", "70.00");
        return d;
    };
    EXPECT_EQ(NotesOf(statement("80.00"), "accounts", 3), QStringList());
    EXPECT_EQ(
        NotesOf(statement("8.00"), "accounts-misread", 3),
        QStringList(QStringLiteral("the balance printed beside 2024-12-20 \"CHEQUE 000318\" \u22128.00 is "
                                   "\u221230.00; the balance before it and the amounts read give 42.00")));
}

// Deposits whose total is printed apart from the interest paid into the same column: the rows add
// up to the total and the interest; an amount misread is still named, beside the total it spoils.
TEST_P(FigureCheckReach, TotalPrintedApartFromItsInterest) {
    const auto statement = [](const char* interest) {
        Drawing d;
        d.Title("Penwith Building Society")
            .Text("Annual statement 04/06/2024 to 04/05/2025")
            .TwoColumnHeader()
            .Row("04/06/2024", "Balance brought forward", "", "1,000.00")
            .Row("04/29/2024", "Standing order from Mrs Pascoe", "200.00", "1,200.00")
            .Row("04/30/2024", "Interest 4.35% gross", interest, "1,204.49")
            .OutRow("05/14/2024", "Withdrawal to nominated account", "150.00", "1,054.49")
            .Row("05/28/2024", "Standing order from Mrs Pascoe", "200.00", "1,254.49")
            .Row("04/05/2025", "Balance carried forward", "", "1,254.49")
            .Total("Total deposits", "400.00")
            .Total("Total interest paid 04/06/2024 to 04/05/2025", "4.49");
        return d;
    };
    EXPECT_EQ(NotesOf(statement("4.49"), "interest", 4), QStringList());
    const QStringList misread = NotesOf(statement("4.94"), "interest-misread", 4);
    EXPECT_EQ(
        misread,
        QStringList({QStringLiteral("the transactions read add up to 254.94; the statement shows 254.49 "
                                    "between its opening and closing balance"),
                     QStringLiteral("the transactions read for \"Total deposits\" (page 1) add up to 404.94; "
                                    "the statement shows 400.00"),
                     QStringLiteral("the balance printed beside 2024-04-30 \"Interest 4.35% gross\" 4.94 is "
                                    "1,204.49; the balance before it and the amounts read give 1,204.94")}));
}

// Two accounts, each with totals under its money-out and money-in columns: a total that its rows do
// not make up is told with the sum of its own column, not the other column's nearer sum.
TEST_P(FigureCheckReach, TotalIsToldWithTheSumOfItsOwnColumn) {
    Drawing d;
    d.Title("Harbourview Bank")
        .Text("Statement period 03/01/2025 to 03/31/2025")
        .Section("Everyday account")
        .TwoColumnHeader()
        .Row("03/01/2025", "Balance brought forward", "", "1,000.00")
        .OutRow("03/04/2025", "Hardware Store", "64.20", "935.80")
        .Row("03/10/2025", "Salary Contoso", "100.00", "1,035.80")
        .Totals("Totals", "64.20", "100.00")
        .Section("Holiday saver")
        .TwoColumnHeader()
        .Row("03/01/2025", "Balance brought forward", "", "500.00")
        .Row("03/05/2025", "Transfer from everyday", "300.00", "800.00")
        .Row("03/12/2025", "Transfer from savings", "150.00", "950.00")
        .OutRow("03/20/2025", "Transfer to everyday", "480.00", "470.00")
        .Totals("Totals", "480.00", "500.00");
    EXPECT_EQ(
        NotesOf(d, "two-accounts", 5),
        QStringList(QStringLiteral("the transactions read for \"Totals\" (page 1) add up to 450.00; the "
                                   "statement shows 500.00")));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, FigureCheckReach, testing::Values(0, 1), statementcheck::EngineName);

} // namespace

namespace {

// A table of which no row was kept is named with its title, or its captions when it has none, and
// the page its first row stands on.
TEST(FigureCheckLostTable, NamedWithTitleAndPage) {
    handpage::StartCase(2025);
    handpage::HandPages pages;
    pages.Row(400, {{100, "03/04"}, {400, "Hardware Store"}, {2000, "-64.20"}});
    TPageTurns turns;
    TCompleteTable read(pages.Pages().Arena(), turns), titled(pages.Pages().Arena(), turns),
        untitled(pages.Pages().Arena(), turns);
    TLine readLine;
    readLine.AddText(pages.Page().Texts[0]);
    TParsedTransaction T;
    T.SetAmount(-64.20);
    const std::vector<TReadRow> rows = {{&T, &read, &readLine, nullptr}};

    pages.NewPage();
    titled.HeaderText = QStringLiteral("Holiday saver");
    for (const auto& [left, caption] : {std::pair{100, "Date"}, {400, "Details"}, {2000, "Value"}})
        untitled.Header.AddText(pages.Add(QString::fromUtf8(caption), 300, left));
    pages.Row(400, {{100, "03/05"}, {400, "Transfer from everyday"}, {2000, "50.00"}});
    TLine lostLine;
    lostLine.AddText(pages.Page().Texts.last());
    const TStatementFigures figures(pages.Pages());
    EXPECT_EQ(EnglishTexts(figures.Check(rows, false, false, {},
                                         {{&titled, &lostLine, 2}, {&untitled, &lostLine, 3}})),
              QStringList(
                  {QStringLiteral("no transaction was kept of the table \"Holiday saver\" (page 2): 2 row(s) "
                                  "with a date and an amount were left out"),
                   QStringLiteral("no transaction was kept of the table \"Date Details Value\" (page 2): 3 "
                                  "row(s) with a date and an amount were left out")}));
    ResetProcessState();
}

} // namespace
