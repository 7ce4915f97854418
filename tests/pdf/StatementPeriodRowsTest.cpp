// Rows outside the period a statement prints: a section of items after it (pending trades, items
// after the statement date) is no transactions, and a row still kept with a date outside the
// period is named in a note.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <array>
#include <gtest/gtest.h>

using statementcheck::Row;
using testsupport::StatementPdf;

namespace {

using StatementPeriodRowsTest = statementcheck::EngineTest;

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// A brokerage's cash activity for December with the rows given, then a section of pending trades
// that settle after it.
StatementPdf Brokerage(std::initializer_list<std::array<const char*, 3>> rows,
                       const char* period = "Statement Period 12/01/2024 to 12/31/2024") {
    StatementPdf pdf;
    double y = 50;
    const auto row = [&](double step, const char* date, const char* text, const char* amount) {
        y += step;
        pdf.Text(40, y, Q(date), 9).Text(110, y, Q(text), 9).RightText(500, y, Q(amount), 9);
    };
    pdf.Text(40, y, QStringLiteral("Halvorsen Securities Individual Brokerage Account"), 11, true);
    pdf.Text(40, y + 16, Q(period), 9);
    pdf.Text(40, y + 46, QStringLiteral("Transaction Details"), 10, true);
    y += 64;
    pdf.Text(40, y, QStringLiteral("Date"), 9, true)
        .Text(110, y, QStringLiteral("Description"), 9, true)
        .RightText(500, y, QStringLiteral("Amount"), 9, true);
    for (const auto& [date, text, amount] : rows)
        row(14, date, text, amount);
    pdf.Text(40, y + 34, QStringLiteral("Pending Activity"), 10, true);
    pdf.Text(40, y + 50, QStringLiteral("Trades executed on or before 12/31/2024 that settle later:"), 9);
    y += 50;
    row(14, "01/02/2025", "Bought BRIGHTWATER UTILITIES CO", "(1,443.60)");
    return pdf;
}

// The period in digits, or within one month in words ("December 1 - 31, 2024").
TEST_P(StatementPeriodRowsTest, PendingItemsAfterThePeriodAreNoRows) {
    for (const char* period :
         {"Statement Period 12/01/2024 to 12/31/2024", "Statement Period: December 1 - 31, 2024"}) {
        SCOPED_TRACE(period);
        ExpectDrawn(Brokerage({{{"12/02/2024", "ACH DEPOSIT FROM CHECKING", "2,000.00"}},
                               {{"12/16/2024", "Dividend BRIGHTWATER UTILITIES CO", "86.40"}},
                               {{"12/18/2024", "ACH WITHDRAWAL TO CHECKING", "(1,500.00)"}}},
                              period),
                    QStringLiteral("pending.pdf"),
                    {{"2024-12-02", 2000.00, "ACH DEPOSIT FROM CHECKING"},
                     {"2024-12-16", 86.40, "Dividend BRIGHTWATER UTILITIES CO"},
                     {"2024-12-18", -1500.00, "ACH WITHDRAWAL TO CHECKING"}});
    }
}

// A row of the history itself dated after the period stays, and the note names it; a statement
// whose rows all lie inside its period says nothing of it.
TEST_P(StatementPeriodRowsTest, RowKeptOutsideThePeriodIsNamed) {
    const auto notesOf = [this](const StatementPdf& pdf, const char* name, qsizetype rows) {
        const QString file = dir_ + u'/' + Q(name);
        EXPECT_TRUE(pdf.Save(file));
        statementcheck::ResetRecogniser();
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        QList<TParsedTransaction*> found;
        EXPECT_TRUE(statementcheck::Parse(parser, file, found));
        EXPECT_EQ(found.size(), rows) << statementcheck::Describe(found).toStdString();
        qDeleteAll(found);
        return parser.FigureNotes();
    };
    EXPECT_EQ(
        notesOf(Brokerage({{{"12/02/2024", "ACH DEPOSIT FROM CHECKING", "2,000.00"}},
                           {{"01/03/2025", "Dividend KESTREL MINING PLC", "14.27"}}}),
                "late.pdf", 2),
        QStringList(QStringLiteral("1 transaction(s) read are dated outside the statement period "
                                   "2024-12-01 to 2024-12-31: 2025-01-03 \"Dividend KESTREL MINING PLC\" "
                                   "14.27")));
    EXPECT_EQ(notesOf(Brokerage({{{"12/02/2024", "ACH DEPOSIT FROM CHECKING", "2,000.00"}},
                                 {{"12/20/2024", "Dividend KESTREL MINING PLC", "14.27"}}}),
                      "inside.pdf", 2),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementPeriodRowsTest, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
