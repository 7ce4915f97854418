// Page passes of the statement run, on statements drawn at test time and on values.
#include "HandPage.h"
#include "StatementCheck.h"
#include "pdf/RecogniserText.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::StatementPdf;

namespace {

// Adds nothing to EngineTest; the instantiation at the end runs each of its tests once per engine
// value, 0 and 1.
class StatementRun : public EngineTest {};

// A UK current account statement whose pages end with their page number right under the last
// row.
TEST_P(StatementRun, PageNumberUnderTheLastRow) {
    StatementPdf pdf;
    // The footer at y 162 stands 11 points under the wrapped line at 151, the same step as that
    // line from its row at 140. Only its text, not its spacing, tells it from one more
    // continuation of the HALFORDS description.
    pdf.Text(40, 50, QStringLiteral("Thornbury Building Society"), 14, true)
        .Text(40, 70, QStringLiteral("Your Current Account"))
        .Text(40, 110, QStringLiteral("Date"), 9, true)
        .Text(110, 110, QStringLiteral("Description"), 9, true)
        .RightText(400, 110, QStringLiteral("Money out"), 9, true)
        .RightText(480, 110, QStringLiteral("Money in"), 9, true)
        .RightText(560, 110, QStringLiteral("Balance"), 9, true)
        .Text(40, 126, QStringLiteral("3 Mar 2025"), 9)
        .Text(110, 126, QStringLiteral("Salary Wexford Ltd"), 9)
        .RightText(480, 126, QStringLiteral("2,310.00"), 9)
        .RightText(560, 126, QStringLiteral("2,845.12"), 9)
        .Text(40, 140, QStringLiteral("5 Mar 2025"), 9)
        .Text(110, 140, QStringLiteral("Card payment HALFORDS"), 9)
        .Text(110, 151, QStringLiteral("CYCLE ACCESSORIES"), 9)
        .RightText(400, 140, QStringLiteral("48.99"), 9)
        .RightText(560, 140, QStringLiteral("2,796.13"), 9)
        .Text(280, 162, QStringLiteral("Page 1 of 2"), 8)
        .NewPage()
        .Text(40, 50, QStringLiteral("Thornbury Building Society"), 14, true)
        .Text(40, 90, QStringLiteral("Date"), 9, true)
        .Text(110, 90, QStringLiteral("Description"), 9, true)
        .RightText(400, 90, QStringLiteral("Money out"), 9, true)
        .RightText(480, 90, QStringLiteral("Money in"), 9, true)
        .RightText(560, 90, QStringLiteral("Balance"), 9, true)
        .Text(40, 106, QStringLiteral("8 Mar 2025"), 9)
        .Text(110, 106, QStringLiteral("Direct debit Severn Water"), 9)
        .RightText(400, 106, QStringLiteral("31.50"), 9)
        .RightText(560, 106, QStringLiteral("2,764.63"), 9)
        .Text(280, 118, QStringLiteral("Page 2 of 2"), 8);
    // Neither "Page n of 2" footer reaches a description, the wrapped line joins its row's text
    // after a space, and amounts under Money out come back negative.
    EXPECT_EQ(Read(pdf, "pagefoot.pdf"),
              Describe({{"2025-03-03", 2310.00, "Salary Wexford Ltd"},
                        {"2025-03-05", -48.99, "Card payment HALFORDS CYCLE ACCESSORIES"},
                        {"2025-03-08", -31.50, "Direct debit Severn Water"}}));
}

// A page number, as these cases show, is the word "Page" (never "Pages"), then an optional colon
// and a number, with an optional "of n" or "/n", and no words after it.
TEST(PageNumbers, AsPagesPrintThem) {
    struct Case {
        const char* value;
        bool pageNumber;
    } cases[] = {
        {"Page 1 of 2", true},         {"PAGE 3", true},
        {"Page: 2 of 5", true},        {"Page 1/3", true},
        {"Page Street Bakery", false}, {"Pages 1 of 2", false},
        {"Page 1 of 2 BAKERY", false},
    };
    // Every case's text goes in at the same place, 100 by 100, and the check is made on the item
    // that Add returns.
    handpage::HandPages pages;
    for (const Case& c : cases)
        EXPECT_EQ(IsPageNumber(*pages.Add(QString::fromUtf8(c.value), 100, 100)), c.pageNumber) << c.value;
}

// EngineName names each instance, so a failure shows which engine read the statement.
INSTANTIATE_TEST_SUITE_P(BothEngines, StatementRun, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
