// A row printed with its year is written in that year, whatever the statement's period says of the
// years of rows printed without one.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using PrintedYearTest = statementcheck::EngineTest;

// An annual savings statement from 6 April to 5 April, its dates day first with the year. Its
// period is read before any row has shown the day order, as 4 June to 4 May; the rows of April
// and May 2024 still keep 2024.
TEST_P(PrintedYearTest, RowsOfAYearAcrossTheYearEndKeepTheirYear) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Tamsin Building Society"), 14, true)
        .Text(330, 70, QStringLiteral("Statement period"))
        .RightText(570, 70, QStringLiteral("06/04/2024 to 05/04/2025"))
        .Text(40, 110, QStringLiteral("Your transactions"), 11, true)
        .Text(40, 130, QStringLiteral("Date"), 10, true)
        .Text(110, 130, QStringLiteral("Transaction"), 10, true)
        .RightText(400, 130, QStringLiteral("Withdrawals"), 10, true)
        .RightText(480, 130, QStringLiteral("Deposits"), 10, true)
        .RightText(570, 130, QStringLiteral("Balance"), 10, true)
        .Text(40, 148, QStringLiteral("29/04/2024"))
        .Text(110, 148, QStringLiteral("Standing order from J Pascoe"))
        .RightText(480, 148, QStringLiteral("200.00"))
        .RightText(570, 148, QStringLiteral("5,200.00"))
        .Text(40, 164, QStringLiteral("31/05/2024"))
        .Text(110, 164, QStringLiteral("Interest 4.10% gross"))
        .RightText(480, 164, QStringLiteral("17.65"))
        .RightText(570, 164, QStringLiteral("5,217.65"))
        .Text(40, 180, QStringLiteral("14/08/2024"))
        .Text(110, 180, QStringLiteral("Withdrawal to nominated account"))
        .RightText(400, 180, QStringLiteral("1,000.00"))
        .RightText(570, 180, QStringLiteral("4,217.65"))
        .Text(40, 196, QStringLiteral("28/03/2025"))
        .Text(110, 196, QStringLiteral("Standing order from J Pascoe"))
        .RightText(480, 196, QStringLiteral("200.00"))
        .RightText(570, 196, QStringLiteral("4,417.65"))
        .Text(40, 212, QStringLiteral("05/04/2025"))
        .Text(110, 212, QStringLiteral("Interest 3.60% gross"))
        .RightText(480, 212, QStringLiteral("2.18"))
        .RightText(570, 212, QStringLiteral("4,419.83"));
    ExpectDrawn(pdf, QStringLiteral("annual.pdf"),
                {{"2024-04-29", 200.00, "Standing order from J Pascoe"},
                 {"2024-05-31", 17.65, "Interest 4.10% gross"},
                 {"2024-08-14", -1000.00, "Withdrawal to nominated account"},
                 {"2025-03-28", 200.00, "Standing order from J Pascoe"},
                 {"2025-04-05", 2.18, "Interest 3.60% gross"}});
}

// The same year printed with days and months only: the period, read again once the rows have
// shown that days come first, runs from 6 April to 5 April, and each day takes the year that puts
// it inside, April's last days the first year and its first days the second.
TEST_P(PrintedYearTest, DaysWithoutYearInAPeriodFromAprilToApril) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Tamsin Building Society"), 14, true)
        .Text(330, 70, QStringLiteral("Statement period"))
        .RightText(570, 70, QStringLiteral("06/04/2024 to 05/04/2025"))
        .Text(40, 110, QStringLiteral("Your transactions"), 11, true)
        .Text(40, 130, QStringLiteral("Date"), 10, true)
        .Text(110, 130, QStringLiteral("Transaction"), 10, true)
        .RightText(400, 130, QStringLiteral("Withdrawals"), 10, true)
        .RightText(480, 130, QStringLiteral("Deposits"), 10, true)
        .RightText(570, 130, QStringLiteral("Balance"), 10, true)
        .Text(40, 148, QStringLiteral("29/04"))
        .Text(110, 148, QStringLiteral("Standing order from J Pascoe"))
        .RightText(480, 148, QStringLiteral("200.00"))
        .RightText(570, 148, QStringLiteral("5,200.00"))
        .Text(40, 164, QStringLiteral("14/08"))
        .Text(110, 164, QStringLiteral("Withdrawal to nominated account"))
        .RightText(400, 164, QStringLiteral("1,000.00"))
        .RightText(570, 164, QStringLiteral("4,200.00"))
        .Text(40, 180, QStringLiteral("02/04"))
        .Text(110, 180, QStringLiteral("Interest 3.60% gross"))
        .RightText(480, 180, QStringLiteral("2.18"))
        .RightText(570, 180, QStringLiteral("4,202.18"));
    ExpectDrawn(pdf, QStringLiteral("annual-days.pdf"),
                {{"2024-04-29", 200.00, "Standing order from J Pascoe"},
                 {"2024-08-14", -1000.00, "Withdrawal to nominated account"},
                 {"2025-04-02", 2.18, "Interest 3.60% gross"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, PrintedYearTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
