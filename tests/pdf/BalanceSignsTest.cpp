// The running balance a table prints decides its rows' signs: where the signs read do not bridge
// two printed balances and exactly one choice does (a whole money column or section, or a row
// standing alone between two balances), the rows take it; otherwise nothing changes.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using BalanceSignsTest = statementcheck::EngineTest;

// One printed line: date (may be empty), description, the amount's text in its column (empty for
// none) and the balance (empty for none).
struct Line {
    const char* date;
    const char* text;
    const char* out;
    const char* in;
    const char* balance;
};

// A current account's table: Date | Details | <outCaption> | <inCaption> | Balance.
StatementPdf TwoColumnStatement(const QString& outCaption, const QString& inCaption,
                                const std::vector<Line>& lines) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Harbour Street Bank"), 14, true)
        .Text(72, 68, QStringLiteral("Current account statement 01/11/2024 to 30/11/2024"))
        .Text(72, 100, QStringLiteral("Date"), 10, true)
        .Text(150, 100, QStringLiteral("Details"), 10, true)
        .RightText(380, 100, outCaption, 10, true)
        .RightText(460, 100, inCaption, 10, true)
        .RightText(550, 100, QStringLiteral("Balance"), 10, true);
    double y = 118;
    for (const Line& l : lines) {
        pdf.Text(72, y, QString::fromUtf8(l.date)).Text(150, y, QString::fromUtf8(l.text));
        if (*l.out) pdf.RightText(380, y, QString::fromUtf8(l.out));
        if (*l.in) pdf.RightText(460, y, QString::fromUtf8(l.in));
        if (*l.balance) pdf.RightText(550, y, QString::fromUtf8(l.balance));
        y += 16;
    }
    return pdf;
}

// A checking account's table: Date | Description | Amount | Balance, amounts printed unsigned.
StatementPdf AmountStatement(const std::vector<Line>& lines, bool balanceColumn = true) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Ridgeway Savings Bank"), 14, true)
        .Text(72, 68, QStringLiteral("Checking statement 01/01/2025 through 01/31/2025"))
        .Text(72, 100, QStringLiteral("Date"), 10, true)
        .Text(150, 100, QStringLiteral("Description"), 10, true)
        .RightText(450, 100, QStringLiteral("Amount"), 10, true);
    if (balanceColumn) pdf.RightText(550, 100, QStringLiteral("Balance"), 10, true);
    double y = 118;
    for (const Line& l : lines) {
        pdf.Text(72, y, QString::fromUtf8(l.date)).Text(150, y, QString::fromUtf8(l.text));
        if (*l.out) pdf.RightText(450, y, QString::fromUtf8(l.out));
        if (balanceColumn && *l.balance) pdf.RightText(550, y, QString::fromUtf8(l.balance));
        y += 16;
    }
    return pdf;
}

// Captions that read the other way round ("Payments - out" under a word the columns take for money
// in), a balance printed only at each day's end: the balances turn both columns over.
TEST_P(BalanceSignsTest, DayEndBalancesTurnBothColumnsOver) {
    const StatementPdf pdf =
        TwoColumnStatement(QStringLiteral("Payments - out"), QStringLiteral("Payments - in"),
                           {{"01/11/2024", "BALANCE FORWARD", "", "", "500.00"},
                            {"04/11/2024", "SALARY ACME LTD", "", "1,000.00", ""},
                            {"", "CARD GROCER 12", "40.00", "", "1,460.00"},
                            {"05/11/2024", "RENT TRANSFER", "700.00", "", "760.00"},
                            {"07/11/2024", "CAFE CORNER", "10.50", "", ""},
                            {"", "REFUND BOOKSHOP", "", "5.25", "754.75"}});
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    ExpectDrawn(pdf, QStringLiteral("dayend.pdf"),
                {{"2024-11-04", 1000.00, "SALARY ACME LTD"},
                 {"2024-11-04", -40.00, "CARD GROCER 12"},
                 {"2024-11-05", -700.00, "RENT TRANSFER"},
                 {"2024-11-07", -10.50, "CAFE CORNER"},
                 {"2024-11-07", 5.25, "REFUND BOOKSHOP"}});
}

// Unsigned amounts in one column read as money out; the balance beside each row tells the credits,
// and a balance that goes below zero (DR, or a minus) tells them as well.
TEST_P(BalanceSignsTest, RowsStandingAloneTakeTheSignTheirBalancesShow) {
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::vector<statementcheck::Row> rows;
    } cases[] = {
        {"everyrow.pdf",
         {{"01/01/2025", "BEGINNING BALANCE", "", "", "1,200.00"},
          {"01/02/2025", "ACH DEBIT POWER CO", "132.40", "", "1,067.60"},
          {"01/03/2025", "ACH CREDIT PAYROLL", "1,842.66", "", "2,910.26"},
          {"01/06/2025", "CHECK 2207", "1,150.00", "", "1,760.26"},
          {"01/09/2025", "DEPOSIT", "250.00", "", "2,010.26"}},
         {{"2025-01-02", -132.40, "ACH DEBIT POWER CO"},
          {"2025-01-03", 1842.66, "ACH CREDIT PAYROLL"},
          {"2025-01-06", -1150.00, "CHECK 2207"},
          {"2025-01-09", 250.00, "DEPOSIT"}}},
        {"overdrawn.pdf",
         {{"01/01/2025", "BEGINNING BALANCE", "", "", "100.00 CR"},
          {"01/02/2025", "CARD PURCHASE HARDWARE", "150.00", "", "50.00 DR"},
          {"01/03/2025", "TRANSFER FROM SAVINGS", "80.00", "", "30.00 CR"},
          {"01/06/2025", "ATM WITHDRAWAL", "60.00", "", "-30.00"},
          {"01/09/2025", "DEPOSIT", "20.00", "", "-10.00"}},
         {{"2025-01-02", -150.00, "CARD PURCHASE HARDWARE"},
          {"2025-01-03", 80.00, "TRANSFER FROM SAVINGS"},
          {"2025-01-06", -60.00, "ATM WITHDRAWAL"},
          {"2025-01-09", 20.00, "DEPOSIT"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawn(AmountStatement(c.lines), QString::fromUtf8(c.name), c.rows);
    }
}

// Without a balance the signs stay as read (unsigned amounts, money in); a row that no sign
// bridges to its balance stays as read while those beside it take theirs; a day's rows that
// several choices of single rows would bridge stay as read, and so do the rows of a table printed
// newest first.
TEST_P(BalanceSignsTest, SignsStayWhereTheBalancesDecideNothing) {
    const std::vector<Line> lines = {{"01/01/2025", "BEGINNING BALANCE", "", "", "1,200.00"},
                                     {"01/02/2025", "ACH DEBIT POWER CO", "132.40", "", "1,067.60"},
                                     {"01/03/2025", "ACH CREDIT PAYROLL", "1,842.66", "", "2,900.00"},
                                     {"01/06/2025", "CHECK 2207", "1,150.00", "", "1,750.00"}};
    {
        SCOPED_TRACE("no balance column");
        ExpectDrawn(AmountStatement(lines, false), QStringLiteral("nobalance.pdf"),
                    {{"2025-01-02", 132.40, "ACH DEBIT POWER CO"},
                     {"2025-01-03", 1842.66, "ACH CREDIT PAYROLL"},
                     {"2025-01-06", 1150.00, "CHECK 2207"}});
    }
    {
        SCOPED_TRACE("a balance no sign bridges");
        ExpectDrawn(AmountStatement(lines), QStringLiteral("nobridge.pdf"),
                    {{"2025-01-02", -132.40, "ACH DEBIT POWER CO"},
                     {"2025-01-03", 1842.66, "ACH CREDIT PAYROLL"},
                     {"2025-01-06", -1150.00, "CHECK 2207"}});
    }
    {
        SCOPED_TRACE("a day's rows that several choices bridge");
        const std::vector<Line> day = {{"01/01/2025", "BEGINNING BALANCE", "", "", "100.00"},
                                       {"01/02/2025", "TRANSFER ONE", "50.00", "", ""},
                                       {"01/02/2025", "TRANSFER TWO", "50.00", "", "100.00"}};
        ExpectDrawn(AmountStatement(day), QStringLiteral("open.pdf"),
                    {{"2025-01-02", 50.00, "TRANSFER ONE"}, {"2025-01-02", 50.00, "TRANSFER TWO"}});
    }
    {
        // Newest first, the balance runs upwards: read downwards, each row of the same size seems
        // to bridge the balances the other way round.
        SCOPED_TRACE("newest first");
        const std::vector<Line> newest = {{"01/20/2025", "PARKING 4", "-50.00", "", "900.00"},
                                          {"01/15/2025", "PARKING 3", "-50.00", "", "950.00"},
                                          {"01/10/2025", "PARKING 2", "-50.00", "", "1,000.00"},
                                          {"01/05/2025", "PARKING 1", "-50.00", "", "1,050.00"},
                                          {"01/01/2025", "BEGINNING BALANCE", "", "", "1,100.00"}};
        ExpectDrawn(AmountStatement(newest), QStringLiteral("newest.pdf"),
                    {{"2025-01-20", -50.00, "PARKING 4"},
                     {"2025-01-15", -50.00, "PARKING 3"},
                     {"2025-01-10", -50.00, "PARKING 2"},
                     {"2025-01-05", -50.00, "PARKING 1"}});
    }
}

// Day-end balances that no whole choice bridges (one balance printed a cent off) and a single row
// that alone bridges too few: the signs stay as read, and the figure check names the rows the
// balances contradict.
TEST_P(BalanceSignsTest, RowsNoChoiceBridgesAreTold) {
    StatementPdf pdf = TwoColumnStatement(QStringLiteral("Payments - out"), QStringLiteral("Payments - in"),
                                          {{"01/11/2024", "BALANCE FORWARD", "", "", "500.00"},
                                           {"04/11/2024", "SALARY ACME LTD", "", "1,000.00", ""},
                                           {"", "CARD GROCER 12", "40.00", "", "1,460.00"},
                                           {"05/11/2024", "RENT TRANSFER", "700.00", "", "760.00"},
                                           {"07/11/2024", "CAFE CORNER", "10.50", "", ""},
                                           {"", "REFUND BOOKSHOP", "", "5.25", "754.74"}});
    pdf.Text(72, 84, QStringLiteral("Premier Checking 0011")); // a bank's statement: balances are held
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    const QString file = dir_ + QStringLiteral("/told.pdf");
    ASSERT_TRUE(pdf.Save(file));
    TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
    ASSERT_TRUE(statementcheck::Parse(parser, file, found_));
    EXPECT_EQ(statementcheck::Describe(found_),
              statementcheck::Describe({{"2024-11-04", -1000.00, "SALARY ACME LTD"},
                                        {"2024-11-04", 40.00, "CARD GROCER 12"},
                                        {"2024-11-05", 700.00, "RENT TRANSFER"},
                                        {"2024-11-07", 10.50, "CAFE CORNER"},
                                        {"2024-11-07", -5.25, "REFUND BOOKSHOP"}}));
    const QStringList notes = parser.FigureNotes();
    ASSERT_EQ(notes.size(), 1) << notes.join(u'\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("3 rows disagree with the balance printed beside them")))
        << notes[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, BalanceSignsTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
