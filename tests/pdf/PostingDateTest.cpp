// Of a posting date and an effective (value) date printed side by side, the posting date is the
// row's: the effective date only backdates the money for interest, and the rows and their balance
// run in the order of posting. A card's transaction date still outranks its posting date.
#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

using testsupport::StatementPdf;

namespace {

using PostingDateTest = statementcheck::EngineTest;

TEST_P(PostingDateTest, PostingDateOverAnEffectiveDate) {
    // Two header wordings for the same layout, with the posting date in the first column and the
    // effective date in the second. Each wording gets a drawing of its own.
    const char* const captions[][2] = {{"POST DATE", "EFF DATE"}, {"Posting Date", "Value Date"}};
    // Numbers the output files posting-date-1.pdf and posting-date-2.pdf, so the two drawings
    // don't share a name.
    int n = 0;
    for (const auto& caption : captions) {
        StatementPdf pdf;
        // The beginning-balance row has no date and no amount, and yields no row in the expected
        // list.
        pdf.Text(40, 40, QStringLiteral("TRI-COUNTY COMMUNITY FEDERAL CREDIT UNION"), 11, true)
            .Text(400, 56, QStringLiteral("PERIOD 11/01/24 - 11/30/24"), 9)
            .Text(40, 110, QStringLiteral("S70 SHARE DRAFT CHECKING"), 9, true)
            .Text(40, 126, QString::fromLatin1(caption[0]), 8)
            .Text(100, 126, QString::fromLatin1(caption[1]), 8)
            .Text(160, 126, QStringLiteral("TRANSACTION DESCRIPTION"), 8)
            .RightText(470, 126, QStringLiteral("AMOUNT"), 8)
            .RightText(560, 126, QStringLiteral("BALANCE"), 8)
            .Text(160, 140, QStringLiteral("BEGINNING BALANCE"), 8)
            .RightText(560, 140, QStringLiteral("912.48"), 8);
        struct R {
            const char *post, *eff, *what, *amount, *balance;
        };
        // Rows two and three carry earlier effective dates (11/02 against 11/04, 11/12 against
        // 11/13), and these rows tell the chosen date apart. The balances follow posting order:
        // 912.48 + 1,688.52 = 2,601.00, then down by each debit to 2,153.75.
        const R rows[] = {
            {"11/01/24", "11/01/24", "ACH DEPOSIT MARIETTA MEM HOSP", "1,688.52", "2,601.00"},
            {"11/04/24", "11/02/24", "POS DEBIT 11/02 KROGER 937", "-87.41", "2,513.59"},
            {"11/13/24", "11/12/24", "POS DEBIT 11/12 LOWES 01422", "-219.84", "2,293.75"},
            {"11/15/24", "11/15/24", "SHARE DRAFT 2214", "-140.00", "2,153.75"},
        };
        double y = 154;
        for (const R& r : rows) {
            pdf.Text(40, y, QString::fromLatin1(r.post), 8)
                .Text(100, y, QString::fromLatin1(r.eff), 8)
                .Text(160, y, QString::fromLatin1(r.what), 8)
                .RightText(470, y, QString::fromLatin1(r.amount), 8)
                .RightText(560, y, QString::fromLatin1(r.balance), 8);
            y += 14;
        }
        // Failures are labelled with the effective-date caption, which tells the two wordings
        // apart.
        SCOPED_TRACE(caption[1]);
        // The two-digit year 24 is expected as 2024, and the 11/02 and 11/12 inside descriptions
        // stay part of the text.
        ExpectDrawn(pdf, QStringLiteral("posting-date-%1.pdf").arg(++n),
                    {{"2024-11-01", 1688.52, "ACH DEPOSIT MARIETTA MEM HOSP"},
                     {"2024-11-04", -87.41, "POS DEBIT 11/02 KROGER 937"},
                     {"2024-11-13", -219.84, "POS DEBIT 11/12 LOWES 01422"},
                     {"2024-11-15", -140.00, "SHARE DRAFT 2214"}});
    }
}

INSTANTIATE_TEST_SUITE_P(BothEngines, PostingDateTest, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
