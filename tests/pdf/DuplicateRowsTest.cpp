// Rows that repeat a transaction of an earlier table are read once; a refund of a purchase, on the
// same day and with the same description, is a transaction of its own.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using DuplicateRowsTest = statementcheck::EngineTest;

// A card statement continued on a second page with its own column header: a purchase on the first
// page, its refund on the second; the second page also lists a purchase of the first again.
TEST_P(DuplicateRowsTest, RefundOfAPurchaseIsNoDuplicate) {
    StatementPdf pdf;
    pdf.Text(72, 50, QStringLiteral("Bayside Credit Card"), 14, true)
        .Text(72, 68, QStringLiteral("Statement period 11/16/2025 to 12/15/2025"))
        .Text(72, 100, QStringLiteral("Date"), 10, true)
        .Text(140, 100, QStringLiteral("Description"), 10, true)
        .RightText(540, 100, QStringLiteral("Amount"), 10, true)
        .Text(72, 118, QStringLiteral("12/03"))
        .Text(140, 118, QStringLiteral("COFFEE SHOP"))
        .RightText(540, 118, QStringLiteral("4.50"))
        .Text(72, 134, QStringLiteral("12/04"))
        .Text(140, 134, QStringLiteral("BOOK NOOK"))
        .RightText(540, 134, QStringLiteral("17.25"))
        .NewPage()
        .Text(72, 100, QStringLiteral("Date"), 10, true)
        .Text(140, 100, QStringLiteral("Description"), 10, true)
        .RightText(540, 100, QStringLiteral("Amount"), 10, true)
        .Text(72, 118, QStringLiteral("12/03"))
        .Text(140, 118, QStringLiteral("COFFEE SHOP REFUND"))
        .RightText(540, 118, QStringLiteral("-4.50"))
        .Text(72, 134, QStringLiteral("12/04"))
        .Text(140, 134, QStringLiteral("BOOK NOOK"))
        .RightText(540, 134, QStringLiteral("17.25"))
        .Text(72, 150, QStringLiteral("12/09"))
        .Text(140, 150, QStringLiteral("FUEL STOP 22"))
        .RightText(540, 150, QStringLiteral("40.00"));
    ExpectDrawn(pdf, QStringLiteral("refund.pdf"),
                {{"2025-12-03", -4.50, "COFFEE SHOP"},
                 {"2025-12-04", -17.25, "BOOK NOOK"},
                 {"2025-12-03", 4.50, "COFFEE SHOP REFUND"},
                 {"2025-12-09", -40.00, "FUEL STOP 22"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, DuplicateRowsTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
