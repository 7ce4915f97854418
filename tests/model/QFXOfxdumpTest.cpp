// Files of the QFX writer read back by an independent OFX parser: ofxdump of libofx (Debian
// package "ofx"). ofxdump prints what it understood on stdout, one "ofx_proc_transaction():" block
// per transaction, and its messages on stderr; parse errors of the SGML parser come as
// "LibOFX ERROR:" lines and make it exit with status 1. (Characters outside ASCII are reported as
// "LibOFX INFO: ... ignored character error" and do not count as errors.)
#include "QFXScenarios.h"
#include "model/OFXParser.h"
#include "model/QFXFile.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qfxtest;

namespace {

const QString kOfxdump = QStringLiteral("/usr/bin/ofxdump");

struct DumpResult {
    bool ran = false;
    int exitCode = -1;
    int transactions = 0;
    QStringList errors;
    QString out;
    QString err;
};

DumpResult RunOfxdump(const QString& path) {
    DumpResult r;
    QProcess p;
    p.start(kOfxdump, {path});
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return r;
    r.ran = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QString& line : r.out.split(QChar('\n')))
        if (line.startsWith(QLatin1String("ofx_proc_transaction():"))) ++r.transactions;
    for (const QString& line : r.err.split(QChar('\n')))
        if (line.contains(QLatin1String("LibOFX ERROR"))) r.errors.append(line);
    return r;
}

class QFXOfxdump : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(kOfxdump).isExecutable())
            GTEST_SKIP() << "/usr/bin/ofxdump is missing (Debian package \"ofx\"); the QFX files are not "
                            "checked against libofx";
        ASSERT_TRUE(dir.isValid());
    }

    // Writes the scenario in the encoding, runs ofxdump on it and checks that it read every
    // transaction without an error; returns what ofxdump printed.
    DumpResult Check(const QString& name, const Scenario& s, const QString& encoding) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeQFX(s.Write(), encoding));
        f.close();
        const DumpResult r = RunOfxdump(path);
        EXPECT_TRUE(r.ran) << name.toStdString() << ": ofxdump did not run";
        EXPECT_EQ(r.exitCode, 0) << name.toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.errors.isEmpty()) << name.toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(r.transactions, s.expectedTransactions) << name.toStdString() << "\n"
                                                          << r.out.toStdString();
        return r;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(QFXOfxdump, Statements) {
    struct Case {
        const char* file;
        void (*build)(Scenario&);
        const char* expectedInOutput;
    };
    const Case cases[] = {
        {"bank.qfx", &BuildBank, "Account type: CHECKING"},
        {"creditcard.qfx", &BuildCreditCard, "Account type: CREDITCARD"},
        {"investment.qfx", &BuildInvestment, "Account type: INVESTMENT"},
        {"several.qfx", &BuildSeveral, "Account ID: 55009876"},
        {"split.qfx", &BuildSplit, "Name of payee or transaction description: Household- Supermarket"},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        FixClock();
        Scenario s;
        c.build(s);
        const DumpResult r = Check(QString::fromLatin1(c.file), s, QStringLiteral("Western"));
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.expectedInOutput))) << c.file;
    }
}

TEST_F(QFXOfxdump, MappedAccountIsReadAsCreditCard) {
    FixClock();
    Scenario s;
    TParsedAccount* A =
        s.Account(QStringLiteral("Checking"), QStringLiteral("3333"), 1, QStringLiteral("CHECKING"));
    A->SetTargetAccountRawType(QStringLiteral("CREDITCARD"));
    s.Add(A, {6, -33.3, QStringLiteral("Pharmacy"), {}, QStringLiteral("101"), QStringLiteral("M1"), {}});
    const DumpResult r = Check(QStringLiteral("mapped.qfx"), s, QStringLiteral("Western"));
    EXPECT_TRUE(r.out.contains(QLatin1String("Account type: CREDITCARD")));
}

TEST_F(QFXOfxdump, InvestmentWithEmptySecurityList) {
    FixClock();
    Scenario s;
    BuildInvestment(s);
    s.securities.clear(); // what the conversion of the main window passes
    Check(QStringLiteral("investment-nosec.qfx"), s, QStringLiteral("Western"));
}

TEST_F(QFXOfxdump, EveryEncoding) {
    struct Case {
        const char* encoding;
        const char* payeeInOutput; // nullptr: libofx reads only code page 1252 and UTF-8 correctly
    };
    const Case cases[] = {
        {"Western", "Cafe Zoe ?5"}, {"Unicode", "Café Zoë €5"}, {"Hebrew", nullptr}, {"Japanese", nullptr}};
    for (const Case& c : cases) {
        ResetProcessState();
        FixClock();
        const QString enc = QString::fromLatin1(c.encoding);
        TOFXParser::SetEncoding(enc);
        Scenario s;
        BuildEncodingSample(s, enc);
        const DumpResult r = Check(QStringLiteral("encoding-") + enc + QStringLiteral(".qfx"), s, enc);
        if (c.payeeInOutput) {
            EXPECT_TRUE(r.out.contains(QStringLiteral("Name of payee or transaction description: ") +
                                       QString::fromUtf8(c.payeeInOutput)))
                << c.encoding << "\n"
                << r.out.toStdString();
        }
    }
}
