// A card statement laid out as UK banks print them: day and month dates, captions on two rows with
// the currency under "Amount", "CR" after a credit, and no period, only the statement's date and the
// last statement's.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using UkCardLayoutTest = statementcheck::EngineTest;

// The account box: the statement's dates as `box` gives them, one a row, label left of its date.
void DrawAccountBox(StatementPdf& pdf, const std::vector<std::pair<const char*, const char*>>& box) {
    pdf.Text(40, 40, QStringLiteral("Wolds Vale Bank"), 14, true)
        .Text(40, 58, QStringLiteral("Cashback Platinum Credit Card"))
        .Text(40, 100, QStringLiteral("MR THOMAS ASHWORTH"));
    double y = 100;
    for (const auto& [label, date] : box) {
        pdf.Text(330, y, QString::fromLatin1(label), 9).RightText(550, y, QString::fromLatin1(date), 9);
        y += 13;
    }
    pdf.Text(330, y, QStringLiteral("Credit limit"), 9).RightText(550, y, QStringLiteral("£6,500.00"), 9);
}

// Rows of a day and a month, the amount right-aligned at 500 and "CR" after a credit.
void DrawRows(StatementPdf& pdf, double y) {
    struct R {
        const char *date, *posted, *what, *amount;
        bool credit;
    };
    const R rows[] = {
        {"14 Dec", "16 Dec", "TESCO STORES 2731", "62.48", false},
        {"18 Dec", "18 Dec", "PAYMENT RECEIVED - THANK YOU", "600.00", true},
        {"27 Dec", "30 Dec", "AMAZON.CO.UK REFUND", "18.99", true},
        {"02 Jan", "03 Jan", "RYANAIR DUBLIN", "112.46", false},
        {"11 Jan", "13 Jan", "SHELL HARROGATE", "58.02", false},
    };
    for (const R& r : rows) {
        pdf.Text(40, y, QString::fromLatin1(r.date), 8)
            .Text(100, y, QString::fromLatin1(r.posted), 8)
            .Text(160, y, QString::fromLatin1(r.what), 8)
            .RightText(500, y, QString::fromLatin1(r.amount), 8);
        if (r.credit) pdf.Text(504, y, QStringLiteral("CR"), 8);
        y += 16;
    }
}

const std::vector<statementcheck::Row> kRows = {
    {"2024-12-14", -62.48, "TESCO STORES 2731"},  {"2024-12-18", 600.00, "PAYMENT RECEIVED - THANK YOU"},
    {"2024-12-27", 18.99, "AMAZON.CO.UK REFUND"}, {"2025-01-02", -112.46, "RYANAIR DUBLIN"},
    {"2025-01-11", -58.02, "SHELL HARROGATE"},
};

// "Description" on the captions' lower row and "£" under "Amount", far right of it, on the same
// row: the sign belongs to the amount's caption, not to the description's, whose column would
// otherwise swallow the amounts.
TEST_P(UkCardLayoutTest, CurrencyUnderTheAmountCaption) {
    StatementPdf pdf;
    DrawAccountBox(pdf, {{"Statement period", "14 Dec 2024 to 14 Jan 2025"}});
    pdf.Text(46, 200, QStringLiteral("Your transactions"), 11, true)
        .Text(40, 222, QStringLiteral("Transaction"), 7)
        .Text(40, 231, QStringLiteral("date"), 7)
        .Text(100, 222, QStringLiteral("Posting"), 7)
        .Text(100, 231, QStringLiteral("date"), 7)
        .Text(160, 231, QStringLiteral("Description"), 7)
        .RightText(500, 222, QStringLiteral("Amount"), 7)
        .RightText(500, 231, QStringLiteral("£"), 7);
    DrawRows(pdf, 256);
    ExpectDrawn(pdf, QStringLiteral("currency-under-amount.pdf"), kRows);
}

// No period: the statement's date and the last statement's, a month apart across the new year.
// The statement's date is the later one; rows of December are
// of the year before it.
TEST_P(UkCardLayoutTest, StatementDateAndPreviousStatementAcrossTheYearEnd) {
    StatementPdf pdf;
    DrawAccountBox(pdf, {{"Statement date", "14 January 2025"}, {"Previous statement", "13 December 2024"}});
    pdf.Text(46, 200, QStringLiteral("Your transactions"), 11, true)
        .Text(40, 228, QStringLiteral("Trans date"), 8, true)
        .Text(100, 228, QStringLiteral("Post date"), 8, true)
        .Text(160, 228, QStringLiteral("Description"), 8, true)
        .RightText(500, 228, QStringLiteral("Amount"), 8, true);
    DrawRows(pdf, 256);
    ExpectDrawn(pdf, QStringLiteral("statement-date-only.pdf"), kRows);
    EXPECT_EQ(assumedYear_, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, UkCardLayoutTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
