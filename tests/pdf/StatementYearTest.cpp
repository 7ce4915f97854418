// The year of dates printed without one, on statements laid out as banks print them: where the
// statement shows its year (a summary box, a period in words, one full date, a later page) every
// row takes it; where it shows none, the run says which year it used.
#include "StatementCheck.h"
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
    const QString file = dir_ + QStringLiteral("/summary-box.pdf");
    ASSERT_TRUE(pdf.Save(file));
    Expect(file, {{"2019-02-25", -38.50, "SHELL OIL 57442 SPRINGFIELD IL"},
                  {"2019-03-03", 1204.33, "PAYMENT - THANK YOU"},
                  {"2019-03-09", -62.15, "CORNER MARKET 112"},
                  {"2019-03-18", -87.00, "CITY WATER UTIL"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementYearTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
