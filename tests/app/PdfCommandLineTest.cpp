// PDF statements converted on the command line: the QFX file holds the statement's transactions
// as an independent OFX reader sees them; a locked PDF is named with its reason.
#include "RunProgram.h"
#include "support/Ofxdump.h"
#include "support/PdfBombs.h"
#include "support/PdfBuilder.h"
#include "support/StatementDrawing.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::LeftAt;
using testsupport::PdfScratchDir;
using testsupport::RightAt;
using testsupport::StatementDrawing;

namespace {

// Date, description and amount.
const std::vector<testsupport::Column> kColumns = {LeftAt(72), LeftAt(150), RightAt(540)};

bool SaveStatement(const QString& file) {
    StatementDrawing pdf({}, 60);
    pdf.Title("Lakeside Community Credit")
        .At(90)
        .Line("Statement period from 02/01/2020 to 02/29/2020")
        .At(130)
        .Columns(kColumns)
        .Header({"Date", "Description", "Amount"})
        .Row({"02/03", "Garden Centre", "-41.75"})
        .Row({"02/14", "Payroll Fabrikam", "1,250.00"})
        .Row({"02/29", "Monthly fee", "-5.00"});
    return pdf.Pdf().Save(file);
}

QStringList DumpedValues(const QString& out, const QString& label) {
    QStringList values;
    const QRegularExpression re(QStringLiteral("^\\s*") + QRegularExpression::escape(label) +
                                QStringLiteral("\\s*(.*)$"));
    for (const QString& line : out.split(u'\n')) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch()) values << m.captured(1).trimmed();
    }
    return values;
}

} // namespace

TEST(PdfCommandLine, GeneratedStatementConvertsAndOfxdumpReadsIt) {
    const QString dir = PdfScratchDir(QStringLiteral("cli-convert"));
    const QString pdf = dir + QStringLiteral("/february.pdf");
    const QString out = dir + QStringLiteral("/february.qfx");
    ASSERT_TRUE(SaveStatement(pdf));
    const ProgramRun r = RunProgram({pdf, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray qfx = testsupport::ReadAll(out);
    EXPECT_EQ(qfx.count("<STMTTRN>"), 3);
    EXPECT_TRUE(qfx.contains("<DTPOSTED>20200229")) << qfx.toStdString();
    if (!testsupport::HaveOfxdump()) GTEST_SKIP() << "ofxdump is not installed";
    const testsupport::DumpResult d = testsupport::RunOfxdump(out);
    ASSERT_TRUE(d.ran);
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    EXPECT_EQ(d.transactions, 3);
    EXPECT_EQ(DumpedValues(d.out, QStringLiteral("Total money amount:")),
              QStringList({QStringLiteral("-41.75"), QStringLiteral("1250.00"), QStringLiteral("-5.00")}))
        << d.out.toStdString();
    const QStringList names =
        DumpedValues(d.out, QStringLiteral("Name of payee or transaction description:"));
    const QStringList memos = DumpedValues(d.out, QStringLiteral("Extra transaction information (memo):"));
    EXPECT_TRUE((names + memos).join(u'|').contains(QStringLiteral("Garden Centre"))) << d.out.toStdString();
}

// A statement whose transactions miss its closing balance still converts, and says by how much.
TEST(PdfCommandLine, FiguresThatDisagreeAreNamedOnStandardError) {
    const QString dir = PdfScratchDir(QStringLiteral("cli-figures"));
    const QString pdf = dir + QStringLiteral("/march.pdf");
    const QString out = dir + QStringLiteral("/march.qfx");
    StatementDrawing statement({}, 90);
    statement.Columns({LeftAt(72), RightAt(400)})
        .RowStep(14)
        .Row({"Beginning balance on March 1, 2020", "$500.00"})
        .Row({"Ending balance on March 31, 2020", "$1,700.00"})
        .At(140)
        .Columns(kColumns)
        .Header({"Date", "Description", "Amount"})
        .Row({"03/14/2020", "Payroll Fabrikam", "1,250.00"});
    ASSERT_TRUE(statement.Pdf().Save(pdf));
    // In English, also for a user whose window speaks German.
    QTemporaryDir german;
    testsupport::WriteFile(german.filePath(QStringLiteral(".config/Brindlecot/Nimbrell.ini")),
                           "[main]\ninstalled=46000\nlanguage=de\n");
    for (const QString& home : {QString(), german.path()}) {
        const ProgramRun r = RunProgram({pdf, out}, home);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(testsupport::ReadAll(out).count("<STMTTRN>"), 1);
        EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains(
            pdf + QStringLiteral(": the transactions read add up to 1,250.00; the statement shows 1,200.00 "
                                 "between its opening and closing balance")))
            << r.err.toStdString();
    }
}

TEST(PdfCommandLine, LockedStatementIsNamedWithItsReason) {
    const QString dir = PdfScratchDir(QStringLiteral("cli-locked"));
    const QString plain = dir + QStringLiteral("/plain.pdf");
    const QString locked = dir + QStringLiteral("/locked.pdf");
    const QString out = dir + QStringLiteral("/out.qfx");
    ASSERT_TRUE(SaveStatement(plain));
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, locked, QStringLiteral("pw")));
    // An output converted earlier is not replaced by an empty one.
    testsupport::WriteFile(out, "converted earlier");
    const ProgramRun r = RunProgram({locked, out});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QFile::encodeName(locked))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("password")) << r.err.toStdString();
    EXPECT_EQ(testsupport::ReadAll(out), "converted earlier");
    EXPECT_TRUE(r.err.contains("the existing file was left as it was")) << r.err.toStdString();
}

// Hostile and damaged PDFs end bounded: a page over the size limit or drawing more than any
// statement page and a page that cannot be read are left out and named on standard error, and
// nothing else is said of them; a document over the limit is refused like a damaged file. The
// pages around them still convert.
TEST(PdfCommandLine, PagesLeftOutAndOversizedFilesAreNamed) {
    using namespace testsupport;
    const QString dir = PdfScratchDir(QStringLiteral("cli-oversized"));
    FlatePdf mixed;
    mixed.Page(mixed.Stream(TextContent("Opening balance")))
        .Page(mixed.Stream(HugeTextContent(80 * MiB)))
        .Page(mixed.Stream(QByteArray(40, 'x')))
        .Page(mixed.Stream(FaxCodedBlankRows()));
    FlatePdf shared;
    const int zeros = shared.Stream(ZerosContent(100 * MiB));
    shared.Page(zeros).Page(zeros).Page(zeros);
    FlatePdf large;
    const QByteArray part = ZerosContent(60 * MiB);
    for (int i = 0; i < 5; ++i)
        large.Page(large.Stream(part));
    // Words drawn over and over on one spot: a few kilobytes that poppler would take minutes over.
    FlatePdf dense;
    dense.Page(dense.Stream(
        Deflated("BT /F1 10 Tf 72 700 Td " + QByteArray("(Statement) Tj 0 0 Td ").repeated(80000) + "ET")));
    struct Case {
        const char* name;
        const FlatePdf& pdf;
        QStringList lines; // after "FILE: "
        bool textRead;     // some page was read and held text
    } const cases[] = {
        {"mixed",
         mixed,
         {QStringLiteral("page 2 is too large to read"),
          QStringLiteral("page 3 could not be read; it was left out"),
          QStringLiteral("page 4 could not be read; it was left out")},
         true},
        {"shared",
         shared,
         {QStringLiteral("page 1 is too large to read"), QStringLiteral("page 2 is too large to read"),
          QStringLiteral("page 3 is too large to read")},
         false},
        {"large", large, {QStringLiteral("the PDF is too large to read")}, false},
        {"dense", dense, {QStringLiteral("page 1 is too large to read")}, false},
    };
    for (const Case& c : cases) {
        const QString pdf = dir + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".pdf");
        ASSERT_TRUE(c.pdf.Save(pdf));
        const ProgramRun r = RunProgram({pdf, dir + QStringLiteral("/out.qfx")});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        for (const QString& line : c.lines)
            EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains(pdf + QStringLiteral(": ") + line))
                << c.name << ": " << r.err.toStdString();
        // What happened, and only that: text left out with its pages is no sign of a scanned file,
        // nor of text without a table.
        EXPECT_FALSE(r.err.contains("scanned PDF")) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.contains("it holds text"), c.textRead) << c.name << ": " << r.err.toStdString();
    }
}
