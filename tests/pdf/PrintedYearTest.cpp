// A row printed with its year is written in that year, whatever the statement's period says of the
// years of rows printed without one.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using PrintedYearTest = statementcheck::EngineTest;

struct Printed {
    const char *date, *text, *out, *in, *balance;
};

// The savings statement of a year from 6 April to 5 April, its period printed day first, its rows
// 16 points apart under Withdrawals, Deposits and Balance.
StatementPdf AnnualStatement(std::initializer_list<Printed> rows) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Tamsin Building Society"), 14, true)
        .Text(330, 70, QStringLiteral("Statement period"))
        .RightText(570, 70, QStringLiteral("06/04/2024 to 05/04/2025"))
        .Text(40, 110, QStringLiteral("Your transactions"), 11, true)
        .Text(40, 130, QStringLiteral("Date"), 10, true)
        .Text(110, 130, QStringLiteral("Transaction"), 10, true)
        .RightText(400, 130, QStringLiteral("Withdrawals"), 10, true)
        .RightText(480, 130, QStringLiteral("Deposits"), 10, true)
        .RightText(570, 130, QStringLiteral("Balance"), 10, true);
    double y = 148;
    for (const Printed& r : rows) {
        pdf.Text(40, y, QString::fromUtf8(r.date)).Text(110, y, QString::fromUtf8(r.text));
        if (*r.out) pdf.RightText(400, y, QString::fromUtf8(r.out));
        if (*r.in) pdf.RightText(480, y, QString::fromUtf8(r.in));
        pdf.RightText(570, y, QString::fromUtf8(r.balance));
        y += 16;
    }
    return pdf;
}

// Its dates day first with the year. The period is read before any row has shown the day order,
// as 4 June to 4 May; the rows of April and May 2024 still keep 2024.
TEST_P(PrintedYearTest, RowsOfAYearAcrossTheYearEndKeepTheirYear) {
    const StatementPdf pdf = AnnualStatement({
        {"29/04/2024", "Standing order from J Pascoe", "", "200.00", "5,200.00"},
        {"31/05/2024", "Interest 4.10% gross", "", "17.65", "5,217.65"},
        {"14/08/2024", "Withdrawal to nominated account", "1,000.00", "", "4,217.65"},
        {"28/03/2025", "Standing order from J Pascoe", "", "200.00", "4,417.65"},
        {"05/04/2025", "Interest 3.60% gross", "", "2.18", "4,419.83"},
    });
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
    const StatementPdf pdf = AnnualStatement({
        {"29/04", "Standing order from J Pascoe", "", "200.00", "5,200.00"},
        {"14/08", "Withdrawal to nominated account", "1,000.00", "", "4,200.00"},
        {"02/04", "Interest 3.60% gross", "", "2.18", "4,202.18"},
    });
    ExpectDrawn(pdf, QStringLiteral("annual-days.pdf"),
                {{"2024-04-29", 200.00, "Standing order from J Pascoe"},
                 {"2024-08-14", -1000.00, "Withdrawal to nominated account"},
                 {"2025-04-02", 2.18, "Interest 3.60% gross"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, PrintedYearTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
