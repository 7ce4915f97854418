// A balance summary printed as a row of figures per currency, under captions ("Currency |
// Beginning balance | Money in | Money out | Fees | Ending balance" over "USD | 52.40 | ..."): its
// balances check the transactions read.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

// Each test runs once per engine, the parameter being the engine index handed to the parser.
class BalanceSummaryFigures : public statementcheck::EngineTest {
protected:
    // The notes on a payment account's statement whose summary ends at `ending`, after checking
    // that both of its rows were read.
    QStringList NotesWithEndingBalance(const char* ending) {
        StatementPdf pdf;
        // The summary row adds up: 100.00 + 80.00 - 20.00 + 0.00 = 160.00, and the two
        // transactions below sum to 80.00 - 20.00 = 60.00, so only an ending balance of 160.00
        // agrees with them.
        pdf.Text(40, 50, QStringLiteral("Quickpay"), 14, true)
            .Text(380, 50, QStringLiteral("March 1, 2025 - March 31, 2025"), 9)
            .Text(40, 90, QStringLiteral("Balance summary"), 11, true)
            .Text(40, 108, QStringLiteral("Currency"), 9)
            .RightText(220, 108, QStringLiteral("Beginning balance"), 9)
            .RightText(320, 108, QStringLiteral("Money in"), 9)
            .RightText(420, 108, QStringLiteral("Money out"), 9)
            .RightText(480, 108, QStringLiteral("Fees"), 9)
            .RightText(570, 108, QStringLiteral("Ending balance"), 9)
            .Text(40, 122, QStringLiteral("USD"), 9)
            .RightText(220, 122, QStringLiteral("100.00"), 9)
            .RightText(320, 122, QStringLiteral("80.00"), 9)
            .RightText(420, 122, QStringLiteral("-20.00"), 9)
            .RightText(480, 122, QStringLiteral("0.00"), 9)
            .RightText(570, 122, QString::fromLatin1(ending), 9)
            .Text(40, 170, QStringLiteral("Transactions"), 11, true)
            .Text(40, 188, QStringLiteral("Date"), 10, true)
            .Text(110, 188, QStringLiteral("Description"), 10, true)
            .RightText(570, 188, QStringLiteral("Amount"), 10, true)
            .Text(40, 206, QStringLiteral("03/02/2025"))
            .Text(110, 206, QStringLiteral("Payment Received: Ines Okafor"))
            .RightText(570, 206, QStringLiteral("80.00"))
            .Text(40, 222, QStringLiteral("03/05/2025"))
            .Text(110, 222, QStringLiteral("Mobile Payment: Lena Park"))
            .RightText(570, 222, QStringLiteral("-20.00"));
        // The ending balance is part of the file name, so the two calls in one test write separate
        // files.
        const QString file =
            dir_ + QStringLiteral("/summary-") + QString::fromLatin1(ending) + QStringLiteral(".pdf");
        // A failed save returns a note that no expectation matches, so the test fails instead of
        // passing on nothing read.
        if (!pdf.Save(file)) return {QStringLiteral("(not saved)")};
        // Reset before each parse, since one test body parses twice.
        statementcheck::ResetRecogniser();
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        QList<TParsedTransaction*> found;
        EXPECT_TRUE(statementcheck::Parse(parser, file, found));
        // Only the two dated rows count as transactions, not the captions or the figures under
        // them; the rows found are printed when the count is off.
        EXPECT_EQ(found.size(), 2) << statementcheck::Describe(found).toStdString();
        // The parsed transactions are owned here and deleted, as only the notes are checked.
        qDeleteAll(found);
        // The notes belong to the parser that ran, so they are taken before it goes out of scope.
        return parser.FigureNotes();
    }
};

TEST_P(BalanceSummaryFigures, RowOfFiguresPerCurrencyChecksTheRows) {
    // 160.00 - 100.00 = 60.00 equals the 60.00 read, so there is no note.
    EXPECT_EQ(NotesWithEndingBalance("160.00"), QStringList());
    // With 150.00 the summary gives 50.00 against 60.00 read, and the single note quotes both
    // figures.
    EXPECT_EQ(NotesWithEndingBalance("150.00"),
              QStringList(QStringLiteral("the transactions read add up to 60.00; the statement shows 50.00 "
                                         "between its opening and closing balance")));
}

// Values 0 and 1 run the suite on each engine, and EngineName labels the instances.
INSTANTIATE_TEST_SUITE_P(BothEngines, BalanceSummaryFigures, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
