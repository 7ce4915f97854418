// A run asked for its trace (NIMBRELL_TRACE) tells on standard error how it read a statement;
// without it, nothing of the kind is said.
#include "RunProgram.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::PdfScratchDir;
using testsupport::StatementPdf;

TEST(PdfTrace, TraceLinesGoToStandardErrorOnlyWhenAsked) {
    const QString dir = PdfScratchDir(QStringLiteral("cli-trace"));
    const QString pdf = dir + QStringLiteral("/april.pdf");
    const QString out = dir + QStringLiteral("/april.qfx");
    ASSERT_TRUE(StatementPdf()
                    .Text(72, 140, QStringLiteral("Date"), 10, true)
                    .Text(150, 140, QStringLiteral("Description"), 10, true)
                    .RightText(540, 140, QStringLiteral("Amount"), 10, true)
                    .Text(72, 158, QStringLiteral("04/14/2020"))
                    .Text(150, 158, QStringLiteral("Payroll Fabrikam"))
                    .RightText(540, 158, QStringLiteral("1,250.00"))
                    .Save(pdf));
    struct Case {
        const char* value; // of NIMBRELL_TRACE; null: not set
        bool traced;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}}) {
        if (c.value)
            qputenv("NIMBRELL_TRACE", c.value);
        else
            qunsetenv("NIMBRELL_TRACE");
        const ProgramRun r = RunProgram({pdf, out});
        qunsetenv("NIMBRELL_TRACE");
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(testsupport::ReadAll(out).count("<STMTTRN>"), 1) << "the trace changes nothing read";
        // A trace line names what it saw, and the row's words are among them.
        EXPECT_EQ(r.err.contains("Payroll"), c.traced) << (c.value ? c.value : "unset") << "\n"
                                                       << r.err.left(2000).toStdString();
    }
}
