// Rows as banks print them, on statements drawn at test time: each row gathered whole, with its
// own dates, and ended where the next row, section title or header begins.
#include "HandPage.h"
#include "StatementCheck.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using statementcheck::Row;
using testsupport::StatementPdf;

namespace {

class LineAssembly : public EngineTest {};

// A US card statement with transaction and posting dates: a payments section with one credit,
// then the purchases, each section under its own header.
TEST_P(LineAssembly, CardSectionsWithTransactionAndPostingDates) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Meridian Card Services"), 14, true)
        .Text(40, 70, QStringLiteral("Statement Period 01/12/2025 - 02/11/2025"))
        .Text(40, 110, QStringLiteral("Payments and Other Credits"), 10, true)
        .Text(40, 126, QStringLiteral("Trans Date"), 8, true)
        .Text(95, 126, QStringLiteral("Post Date"), 8, true)
        .Text(150, 126, QStringLiteral("Description of Transaction"), 8, true)
        .RightText(560, 126, QStringLiteral("Amount"), 8, true)
        .Text(40, 140, QStringLiteral("01/20"), 9)
        .Text(95, 140, QStringLiteral("01/20"), 9)
        .Text(150, 140, QStringLiteral("PAYMENT RECEIVED - THANK YOU"), 9)
        .RightText(560, 140, QStringLiteral("-300.00"), 9)
        .Text(40, 154, QStringLiteral("JORDAN MILLER #4421:"), 9, true)
        .Text(170, 154, QStringLiteral("TRANSACTIONS"), 9, true)
        .Text(40, 168, QStringLiteral("Trans Date"), 8, true)
        .Text(95, 168, QStringLiteral("Post Date"), 8, true)
        .Text(150, 168, QStringLiteral("Description of Transaction"), 8, true)
        .RightText(560, 168, QStringLiteral("Amount"), 8, true);
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> purchases = {
        {"01/13", "01/14", "GREENLEAF GROCERS PORTLAND OR", "56.20"},
        {"01/15", "01/16", "RIVERSIDE CINEMA PORTLAND OR", "24.00"},
        {"01/22", "01/23", "CASCADE FUEL 118 SALEM OR", "41.75"},
        {"01/27", "01/28", "BLUE DOOR BOOKS EUGENE OR", "18.99"},
        {"02/03", "02/04", "HARBOR HARDWARE PORTLAND OR", "132.48"},
        {"02/09", "02/10", "NORTHSIDE PHARMACY PORTLAND OR", "9.65"},
    };
    int y = 182;
    std::vector<Row> expected = {{"2025-01-20", 300.00, "PAYMENT RECEIVED - THANK YOU"}};
    for (const auto& [trans, post, description, amount] : purchases) {
        pdf.Text(40, y, QString::fromUtf8(trans), 9)
            .Text(95, y, QString::fromUtf8(post), 9)
            .Text(150, y, QString::fromUtf8(description), 9)
            .RightText(560, y, QString::fromUtf8(amount), 9);
        y += 14;
    }
    expected.insert(expected.end(), {{"2025-01-13", -56.20, "GREENLEAF GROCERS PORTLAND OR"},
                                     {"2025-01-15", -24.00, "RIVERSIDE CINEMA PORTLAND OR"},
                                     {"2025-01-22", -41.75, "CASCADE FUEL 118 SALEM OR"},
                                     {"2025-01-27", -18.99, "BLUE DOOR BOOKS EUGENE OR"},
                                     {"2025-02-03", -132.48, "HARBOR HARDWARE PORTLAND OR"},
                                     {"2025-02-09", -9.65, "NORTHSIDE PHARMACY PORTLAND OR"}});
    EXPECT_EQ(Read(pdf, "transpost.pdf"), Describe(expected));
}

// A card statement listing two cards' activity, each under its own header: a date caption on two
// rows and a description caption longer than a title word. The payment above the second header
// keeps its own description.
TEST_P(LineAssembly, CardActivityUnderARepeatedHeaderOfLongCaptions) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Meridian Card Services"), 14, true)
        .Text(40, 70, QStringLiteral("Statement Period 01/12/2025 - 02/11/2025"))
        .Text(40, 110, QStringLiteral("ACCOUNT ACTIVITY"), 10, true);
    for (const double top : {124.0, 161.0})
        pdf.Text(40, top, QStringLiteral("Date of"), 8, true)
            .Text(40, top + 9, QStringLiteral("Transaction"), 8, true)
            .Text(110, top + 9, QStringLiteral("Merchant Name or Transaction Description"), 8, true)
            .RightText(560, top + 9, QStringLiteral("$ Amount"), 8, true);
    pdf.Text(40, 147, QStringLiteral("01/20"), 9)
        .Text(110, 147, QStringLiteral("PAYMENT RECEIVED - THANK YOU"), 9)
        .RightText(560, 147, QStringLiteral("-300.00"), 9)
        .Text(40, 184, QStringLiteral("01/13"), 9)
        .Text(110, 184, QStringLiteral("GREENLEAF GROCERS PORTLAND OR"), 9)
        .RightText(560, 184, QStringLiteral("56.20"), 9)
        .Text(40, 198, QStringLiteral("01/15"), 9)
        .Text(110, 198, QStringLiteral("RIVERSIDE CINEMA PORTLAND OR"), 9)
        .RightText(560, 198, QStringLiteral("24.00"), 9);
    EXPECT_EQ(Read(pdf, "twocards.pdf"), Describe({{"2025-01-20", 300.00, "PAYMENT RECEIVED - THANK YOU"},
                                                   {"2025-01-13", -56.20, "GREENLEAF GROCERS PORTLAND OR"},
                                                   {"2025-01-15", -24.00, "RIVERSIDE CINEMA PORTLAND OR"}}));
}

// A second table's column header printed right under the last row of the first: the row ends
// there, and the header starts the second table.
TEST(RowEnds, AtAColumnHeaderBelow) {
    handpage::StartCase(2019);
    handpage::HandPages pages;
    pages.Add(QStringLiteral("DEPOSITS"), 440, 100);
    pages.Row(500, {{100, "Date"}, {400, "Description"}, {1500, "Amount"}});
    pages.Row(560, {{100, "01/05"}, {400, "Payroll"}, {1545, "900.00"}});
    pages.Row(610, {{100, "Date"}, {400, "Description"}, {1300, "Withdrawals"}, {1700, "Balance"}});
    pages.Row(660, {{100, "01/07"}, {400, "Rent"}, {1345, "700.00"}, {1745, "200.00"}});
    TPDFStatementParser parser(0);
    EXPECT_EQ(handpage::RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 900.00 Payroll\n"
                                                                      "2019-01-07 -700.00 Rent\n"));
    ResetProcessState();
}

// The same with headers as card statements print them: a description caption longer than a title
// word ("Merchant Name or Transaction Description"), a date caption on two rows. The row's memo
// never takes the captions.
TEST(RowEnds, AtAColumnHeaderOfLongOrTwoRowCaptionsBelow) {
    struct Case {
        const char* shape;
        const char* upperCaption; // over the date column; empty for none
        const char* captions[3];
    } cases[] = {
        {"long caption", "", {"Date", "Merchant Name or Transaction Description", "Amount"}},
        {"date caption on two rows",
         "Date of",
         {"Transaction", "Merchant Name or Transaction Description", "$ Amount"}},
    };
    for (const Case& c : cases) {
        handpage::StartCase(2019);
        handpage::HandPages pages;
        pages.Row(500, {{100, "Date"}, {400, "Description"}, {1500, "Amount"}});
        pages.Row(560, {{100, "01/05"}, {400, "Payroll"}, {1545, "900.00"}});
        if (*c.upperCaption) pages.Add(QString::fromUtf8(c.upperCaption), 610, 100);
        pages.Row(650, {{100, c.captions[0]}, {400, c.captions[1]}, {1500, c.captions[2]}});
        pages.Row(710, {{100, "01/07"}, {400, "Rent"}, {1523, "-700.00"}});
        TPDFStatementParser parser(0);
        EXPECT_EQ(handpage::RunAndDescribe(parser, pages), QStringLiteral("2019-01-05 900.00 Payroll\n"
                                                                          "2019-01-07 -700.00 Rent\n"))
            << c.shape;
    }
    ResetProcessState();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, LineAssembly, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
