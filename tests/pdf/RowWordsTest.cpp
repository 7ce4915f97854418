// A row that prints words keeps them in its memo, whatever the captions above its columns say and
// whatever title stands above them.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using RowWordsTest = statementcheck::EngineTest;

// An account summary box, then an "Activity" title right above the captions of the transactions.
void SummaryAndTitle(StatementPdf& pdf, const QString& bank, const QString& period) {
    pdf.Text(40, 50, bank, 14, true)
        .Text(380, 50, period, 9)
        .Text(40, 90, QStringLiteral("Account Summary"), 11, true)
        .Text(40, 106, QStringLiteral("Beginning Balance"))
        .RightText(260, 106, QStringLiteral("$5,000.00"))
        .Text(40, 118, QStringLiteral("Ending Balance"))
        .RightText(260, 118, QStringLiteral("$5,514.80"))
        .Text(40, 140, QStringLiteral("Activity"), 12, true);
}

// An online savings statement: credits and debits in columns of their own, printed with "$" and
// "-$".
TEST_P(RowWordsTest, TitleAboveCreditsAndDebits) {
    StatementPdf pdf;
    SummaryAndTitle(pdf, QStringLiteral("Brightwater Online Bank"),
                    QStringLiteral("Statement Period 03/01/2025 - 03/31/2025"));
    pdf.Text(40, 168, QStringLiteral("Date"), 10, true)
        .Text(110, 168, QStringLiteral("Description"), 10, true)
        .RightText(400, 168, QStringLiteral("Credits"), 10, true)
        .RightText(480, 168, QStringLiteral("Debits"), 10, true)
        .RightText(570, 168, QStringLiteral("Balance"), 10, true)
        .Text(40, 186, QStringLiteral("03/03/2025"))
        .Text(110, 186, QStringLiteral("ACH Deposit HALVERSON TOOLS PAYROLL"))
        .RightText(400, 186, QStringLiteral("$1,000.00"))
        .RightText(570, 186, QStringLiteral("$6,000.00"))
        .Text(40, 202, QStringLiteral("03/10/2025"))
        .Text(110, 202, QStringLiteral("Transfer to Checking xxxxxx5512"))
        .RightText(480, 202, QStringLiteral("-$500.00"))
        .RightText(570, 202, QStringLiteral("$5,500.00"))
        .Text(40, 218, QStringLiteral("03/31/2025"))
        .Text(110, 218, QStringLiteral("Interest Paid"))
        .RightText(400, 218, QStringLiteral("$14.80"))
        .RightText(570, 218, QStringLiteral("$5,514.80"));
    ExpectDrawn(pdf, QStringLiteral("credits-debits.pdf"),
                {{"2025-03-03", 1000.00, "ACH Deposit HALVERSON TOOLS PAYROLL"},
                 {"2025-03-10", -500.00, "Transfer to Checking xxxxxx5512"},
                 {"2025-03-31", 14.80, "Interest Paid"}});
}

// A payment account's statement: the same title over a currency, an amount, a fee and a total
// column, each row's reference printed on the line below its description.
TEST_P(RowWordsTest, TitleAboveCurrencyAmountFeesTotal) {
    StatementPdf pdf;
    SummaryAndTitle(pdf, QStringLiteral("Quickpay"), QStringLiteral("March 1, 2025 - March 31, 2025"));
    pdf.Text(40, 168, QStringLiteral("Date"), 10, true)
        .Text(110, 168, QStringLiteral("Description"), 10, true)
        .Text(360, 168, QStringLiteral("Currency"), 10, true)
        .RightText(440, 168, QStringLiteral("Amount"), 10, true)
        .RightText(500, 168, QStringLiteral("Fees"), 10, true)
        .RightText(570, 168, QStringLiteral("Total"), 10, true)
        .Text(40, 186, QStringLiteral("03/02/2025"))
        .Text(110, 186, QStringLiteral("Express Checkout Payment: Fernway Books"))
        .Text(360, 186, QStringLiteral("USD"))
        .RightText(440, 186, QStringLiteral("-23.75"))
        .RightText(500, 186, QStringLiteral("0.00"))
        .RightText(570, 186, QStringLiteral("-23.75"))
        .Text(110, 198, QStringLiteral("ID: 8HS1AKU3CMW5EPY"), 8)
        .Text(40, 216, QStringLiteral("03/05/2025"))
        .Text(110, 216, QStringLiteral("Payment Received: Ines Okafor"))
        .Text(360, 216, QStringLiteral("USD"))
        .RightText(440, 216, QStringLiteral("40.00"))
        .RightText(500, 216, QStringLiteral("0.00"))
        .RightText(570, 216, QStringLiteral("40.00"))
        .Text(110, 228, QStringLiteral("ID: Q2LV4DNX6FQZ8HS"), 8);
    ExpectDrawn(pdf, QStringLiteral("currency-fees.pdf"),
                {{"2025-03-02", -23.75, "Express Checkout Payment: Fernway Books ID: 8HS1AKU3CMW5EPY"},
                 {"2025-03-05", 40.00, "Payment Received: Ines Okafor ID: Q2LV4DNX6FQZ8HS"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, RowWordsTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
