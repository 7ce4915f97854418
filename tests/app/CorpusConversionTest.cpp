// Every public sample statement beside the project converted through the program: no crash, an
// exit code of 0 or 2 (nothing to convert: nothing written), and every QFX file that holds
// transactions read by ofxdump without error.
#include "RunProgram.h"
#include "support/Ofxdump.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using testsupport::ReadAll;

TEST(CorpusConversion, EverySampleConverts) {
    if (!testsupport::HaveRealWorld())
        GTEST_SKIP() << "no sample statements at " << testsupport::RealWorldDir().toStdString()
                     << " (the shared folder beside the project); the corpus is not converted";
    QTemporaryDir dir;
    int files = 0;
    int withTransactions = 0;
    const QStringList patterns{QStringLiteral("*.ofx"), QStringLiteral("*.qfx"), QStringLiteral("*.qif"),
                               QStringLiteral("*.sgml"), QStringLiteral("*.xml")};
    QDirIterator it(testsupport::RealWorldDir(), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString input = it.next();
        const std::string name = input.toStdString();
        // Each input gets its own numbered output (out0.qfx, out1.qfx, …), so no file left by an
        // earlier input can pass for this one's; `files` also ends as the count of inputs seen.
        const QString out = dir.filePath(QStringLiteral("out%1.qfx").arg(files++));
        const ProgramRun r = RunProgram({input, out});
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2) << name << " exit " << r.exitCode << "\n"
                                                        << r.err.toStdString();
        // No transaction: nothing is written.
        EXPECT_EQ(QFile::exists(out), r.exitCode == 0) << name;
        const QByteArray qfx = ReadAll(out);
        if (r.exitCode == 0) {
            // A complete file ends with the closing OFX tag and CRLF, so a cut-off write fails
            // here.
            EXPECT_TRUE(qfx.endsWith("</OFX>\r\n")) << name;
        }
        // The number of transactions written becomes the count ofxdump must report further down.
        const int written = static_cast<int>(qfx.count("<STMTTRN>"));
        // Files without transactions, or runs without ofxdump, get only the exit-code and
        // existence checks; `withTransactions` counts just the files actually dumped.
        if (written == 0 || !testsupport::HaveOfxdump()) continue;
        ++withTransactions;
        const testsupport::DumpResult d = testsupport::RunOfxdump(out);
        EXPECT_TRUE(d.ran) << name;
        EXPECT_EQ(d.exitCode, 0) << name << "\n" << d.err.toStdString();
        EXPECT_TRUE(d.errors.isEmpty()) << name << "\n" << d.errors.join(QChar('\n')).toStdString();
        EXPECT_EQ(d.transactions, written) << name;
    }
    // These floors fail a run where the corpus folder exists but yields too few inputs or dumped
    // files.
    EXPECT_GT(files, 30);
    EXPECT_GT(withTransactions, 15);
}
