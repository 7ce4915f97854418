// A row's description going on under it with a label and a date ("EFFECTIVE DATE 14/12/2024"): the
// label's words are column titles, but a title that a date follows labels that date, and the line is
// part of the row's description, not the header of a table below (the memo drops a trailing date,
// as it does everywhere).
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using DatedDescriptionLineTest = statementcheck::EngineTest;

// Each row has a dated first line with its figures and a second description line; three rows add
// an EFFECTIVE DATE line below that.
TEST_P(DatedDescriptionLineTest, EffectiveDateUnderADescription) {
    struct R {
        // out and in hold a withdrawal or a deposit, and the other of the two is empty; effective
        // is empty for rows with no extra line.
        const char *date, *what, *more, *effective, *out, *in, *balance;
    };
    // Balances run on from the opening 1,387.62: 1,387.62 - 86.45 = 1,301.17, then - 142.30 =
    // 1,158.87, then + 2,614.90 = 3,773.77.
    const R rows[] = {
        {"16 DEC", "VISA DEBIT PURCHASE CARD 4821", "WOOLWORTHS 3318 BRUNSWICK", "14/12/2024", "86.45", "",
         "1,301.17"},
        {"17 DEC", "PAYMENT TO", "AGL RETAIL ENERGY 0918272", "", "142.30", "", "1,158.87"},
        {"19 DEC", "PAY/SALARY FROM", "MERRI CREEK CONSULTING", "", "", "2,614.90", "3,773.77"},
        {"30 DEC", "VISA DEBIT PURCHASE CARD 4821", "MYKI TOP UP MELBOURNE", "28/12/2024", "30.00", "",
         "3,743.77"},
        {"02 JAN", "VISA DEBIT PURCHASE CARD 4821", "COLES 0872 BRUNSWICK EAST", "31/12/2024", "112.64", "",
         "3,631.13"},
        {"03 JAN", "TRANSFER FROM", "S OSULLIVAN SAVER 4432", "", "", "200.00", "3,831.13"},
    };
    StatementPdf pdf(595, 842);
    // The opening balance row has a date and a balance but no amount, and no transaction is
    // expected from it.
    pdf.Text(40, 40, QStringLiteral("Wattle Plains Bank"), 14, true)
        .Text(330, 100, QStringLiteral("Statement Period"), 9)
        .RightText(555, 100, QStringLiteral("16 DEC 2024 TO 15 JAN 2025"), 9)
        .Text(40, 160, QStringLiteral("Date"), 9, true)
        .Text(100, 160, QStringLiteral("Transaction Details"), 9, true)
        .RightText(375, 160, QStringLiteral("Withdrawals ($)"), 9, true)
        .RightText(465, 160, QStringLiteral("Deposits ($)"), 9, true)
        .RightText(555, 160, QStringLiteral("Balance ($)"), 9, true)
        .Text(40, 180, QStringLiteral("16 DEC"), 8)
        .Text(100, 180, QStringLiteral("OPENING BALANCE"), 8)
        .RightText(555, 180, QStringLiteral("1,387.62"), 8);
    // Rows start 14 units under the opening balance line.
    double y = 194;
    for (const R& r : rows) {
        pdf.Text(40, y, QString::fromLatin1(r.date), 8)
            .Text(100, y, QString::fromLatin1(r.what), 8)
            .RightText(375, y, QString::fromLatin1(r.out), 8)
            .RightText(465, y, QString::fromLatin1(r.in), 8)
            .RightText(555, y, QString::fromLatin1(r.balance), 8)
            .Text(100, y + 10, QString::fromLatin1(r.more), 8);
        // A row takes 20 units for its two lines, 10 more for an effective date and then a 4 unit
        // gap: the first row sits at 194, its effective date at 214 and the next row at 228, while
        // a row without one is followed 24 units later.
        y += 20;
        // An empty effective field means the row has no extra line.
        if (*r.effective) {
            // Label and date are drawn as one text, so telling the title words from the date is
            // left to the recogniser.
            pdf.Text(100, y, QStringLiteral("EFFECTIVE DATE ") + QString::fromLatin1(r.effective), 8);
            y += 10;
        }
        y += 4;
    }
    // Withdrawals are expected as negative amounts and deposits as positive ones; the DEC dates
    // fall in 2024 and the JAN ones in 2025, following the statement period, and the memos keep
    // EFFECTIVE DATE but drop its date.
    ExpectDrawn(
        pdf, QStringLiteral("effective-date.pdf"),
        {{"2024-12-16", -86.45, "VISA DEBIT PURCHASE CARD 4821 WOOLWORTHS 3318 BRUNSWICK EFFECTIVE DATE"},
         {"2024-12-17", -142.30, "PAYMENT TO AGL RETAIL ENERGY 0918272"},
         {"2024-12-19", 2614.90, "PAY/SALARY FROM MERRI CREEK CONSULTING"},
         {"2024-12-30", -30.00, "VISA DEBIT PURCHASE CARD 4821 MYKI TOP UP MELBOURNE EFFECTIVE DATE"},
         {"2025-01-02", -112.64, "VISA DEBIT PURCHASE CARD 4821 COLES 0872 BRUNSWICK EAST EFFECTIVE DATE"},
         {"2025-01-03", 200.00, "TRANSFER FROM S OSULLIVAN SAVER 4432"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, DatedDescriptionLineTest, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
