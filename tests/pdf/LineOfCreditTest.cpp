// A line of credit prints the money drawn under "Advances" and the money paid back under
// "Payments", with the balance owing beside them: an advance is money out of the line, a column of
// its own, and its rows are rows of their own.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using LineOfCreditTest = statementcheck::EngineTest;

// Each row fills only one of Advances and Payments, and the expected sign follows the column:
// 1,500.00 under Advances is expected as -1500.00, and 350.00 under Payments as +350.00.
TEST_P(LineOfCreditTest, AdvancesAreMoneyOut) {
    struct R {
        const char *date, *what, *advance, *payment, *owing;
    };
    // The owing column moves against the money's sign. From 8,412.55, the 1,500.00 advance raises
    // it to 9,912.55 and the 350.00 payment lowers it to 9,562.55, ending at 10,778.02 after the
    // 15.47 of interest.
    const R rows[] = {
        {"Jan 24", "Transfer to chequing 04182-5217730", "1,500.00", "", "9,912.55"},
        {"Jan 27", "Payment - thank you", "", "350.00", "9,562.55"},
        {"Feb 3", "Line of credit cheque 014", "2,200.00", "", "11,762.55"},
        {"Feb 14", "Online transfer from chequing", "", "1,000.00", "10,762.55"},
        {"Feb 21", "Interest @ 8.45% Jan 23 to Jan 29", "15.47", "", "10,778.02"},
    };
    StatementPdf pdf;
    // The Jan 23 previous-balance row carries only an owing figure and yields no expected row. The
    // rows' dates, printed without a year, are expected in 2025, the year of the printed period.
    pdf.Text(40, 40, QStringLiteral("Fernvale Trust"), 14, true)
        .Text(400, 40, QStringLiteral("Personal Line of Credit"))
        .Text(360, 80, QStringLiteral("Statement period"), 9)
        .Text(360, 92, QStringLiteral("January 23, 2025 to February 21, 2025"), 9)
        .Text(40, 140, QStringLiteral("Transactions"), 11, true)
        .Text(40, 160, QStringLiteral("Date"), 8, true)
        .Text(100, 160, QStringLiteral("Transaction description"), 8, true)
        .RightText(400, 160, QStringLiteral("Advances ($)"), 8, true)
        .RightText(480, 160, QStringLiteral("Payments ($)"), 8, true)
        .RightText(570, 160, QStringLiteral("Balance owing ($)"), 8, true)
        .Text(40, 178, QStringLiteral("Jan 23"), 8)
        .Text(100, 178, QStringLiteral("Previous balance"), 8)
        .RightText(570, 178, QStringLiteral("8,412.55"), 8);
    double y = 192;
    for (const R& r : rows) {
        pdf.Text(40, y, QString::fromLatin1(r.date), 8)
            .Text(100, y, QString::fromLatin1(r.what), 8)
            .RightText(400, y, QString::fromLatin1(r.advance), 8)
            .RightText(480, y, QString::fromLatin1(r.payment), 8)
            .RightText(570, y, QString::fromLatin1(r.owing), 8);
        y += 14;
    }
    // The interest row's description holds a percentage and two dates of its own, and it is
    // expected whole as text, with 15.47 read as an advance.
    ExpectDrawn(pdf, QStringLiteral("line-of-credit.pdf"),
                {{"2025-01-24", -1500.00, "Transfer to chequing 04182-5217730"},
                 {"2025-01-27", 350.00, "Payment - thank you"},
                 {"2025-02-03", -2200.00, "Line of credit cheque 014"},
                 {"2025-02-14", 1000.00, "Online transfer from chequing"},
                 {"2025-02-21", -15.47, "Interest @ 8.45% Jan 23 to Jan 29"}});
}

// Values 0 and 1 run the same drawing once through each engine.
INSTANTIATE_TEST_SUITE_P(BothEngines, LineOfCreditTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
