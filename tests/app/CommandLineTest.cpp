// The nimbrell program run as a user runs it.
#include "ui/CommandLine.h"

#include "RunProgram.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FixturePath;
using testsupport::ReadAll;

namespace {

const QString kSample = QStringLiteral(NIMBRELL_FIXTURES_DIR "/../../samples/sample.ofx");

} // namespace

TEST(CommandLine, QuietNeedsTwoArgumentsEndingInQfx) {
    struct Case {
        QStringList args;
        bool quiet;
    } cases[] = {
        {{QStringLiteral("a.ofx"), QStringLiteral("out.qfx")}, true},
        {{QStringLiteral("a.ofx"), QStringLiteral("OUT.QFX")}, true},
        {{QStringLiteral("a.pdf"), QStringLiteral("b.ofx"), QStringLiteral("out.Qfx")}, true},
        {{QStringLiteral("statement.qfx")}, false},
        {{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}, false},
        {{}, false},
        {{QStringLiteral("a.ofx"), QStringLiteral("out.qfx.txt")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCommandLine::isCommandLineQuiet(c.args), c.quiet) << c.args.join(' ').toStdString();
    TCommandLine::DisableCommandLine();
    EXPECT_FALSE(TCommandLine::isCommandLineQuiet({QStringLiteral("a.ofx"), QStringLiteral("out.qfx")}));
}

// Options are told from files by their leading "-" unless they name a file or follow "--".
TEST(CommandLineOptions, OptionsAreToldFromFiles) {
    QTemporaryDir dir;
    testsupport::WriteFile(dir.filePath(QStringLiteral("-statement.ofx")), "x");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path()); // a file named like an option, beside the program's user
    const QString dashed = QStringLiteral("-statement.ofx");
    using R = TCommandLine::TRequest;
    struct Case {
        QStringList args;
        R request;
        QStringList files;
        QString refused;
    } cases[] = {
        {{QStringLiteral("a.ofx"), QStringLiteral("out.qfx")}, R::Run, {"a.ofx", "out.qfx"}, {}},
        {{QStringLiteral("--help")}, R::Help, {}, {}},
        {{QStringLiteral("a.ofx"), QStringLiteral("-h")}, R::Help, {"a.ofx"}, {}},
        {{QStringLiteral("--version")}, R::Version, {}, {}},
        {{QStringLiteral("--verbose"), QStringLiteral("--help")}, R::Refused, {}, "--verbose"},
        {{QStringLiteral("-")}, R::Refused, {}, "-"},
        {{QStringLiteral("--"), QStringLiteral("--help"), QStringLiteral("-o.qfx")},
         R::Run,
         {"--help", "-o.qfx"},
         {}},
        {{dashed, QStringLiteral("out.qfx")}, R::Run, {dashed, "out.qfx"}, {}},
    };
    for (const Case& c : cases) {
        const TCommandLine::TOptions options = TCommandLine::ParseOptions(c.args);
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(options.request, c.request) << name;
        EXPECT_EQ(options.files, c.files) << name;
        EXPECT_EQ(options.refused, c.refused) << name;
    }
    QDir::setCurrent(before);
}

// "--help" used to open the window, and without a window system to wait for ever.
TEST(CommandLineOptions, HelpVersionAndUnknownOptionsAnswerWithoutAWindow) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        int exitCode;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "usage: nimbrell", ""},
        {{QStringLiteral("-h")}, 0, "usage: nimbrell", ""},
        {{QStringLiteral("--version")}, 0, "nimbrell " NIMBRELL_VERSION "\n", ""},
        {{QStringLiteral("--frobnicate")}, 2, "", "nimbrell: unknown option --frobnicate\nusage: nimbrell"},
        {{kSample, QStringLiteral("-x"), dir.filePath(QStringLiteral("out.qfx"))},
         2,
         "",
         "unknown option -x"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = RunProgram(c.args);
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << name;
        EXPECT_TRUE(c.out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(c.out))
            << name << ": " << r.out.toStdString();
        if (c.out.startsWith("usage:")) {
            EXPECT_TRUE(r.out.contains("Exit status of a conversion")) << name << ": " << r.out.toStdString();
        } else if (!c.out.isEmpty()) {
            EXPECT_EQ(r.out, c.out) << name;
        }
        EXPECT_TRUE(r.err.contains(c.err)) << name << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.qfx"))));
}

// "--" ends the options: a file whose name begins with "-" converts, and so does one to be made.
TEST(CommandLineOptions, DoubleDashEndsTheOptions) {
    QTemporaryDir dir;
    const QString dashed = dir.filePath(QStringLiteral("-statement.ofx"));
    ASSERT_TRUE(QFile::copy(kSample, dashed));
    const QString out = QStringLiteral("-out.qfx");
    const ProgramRun r =
        RunProgram({QStringLiteral("--"), QStringLiteral("-statement.ofx"), out}, QString(), dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(ReadAll(dir.filePath(out)).contains("<STMTTRN>"));
}

TEST(CommandLine, ExitCodes) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    struct Case {
        QStringList args;
        int exitCode;
        bool written;
        const char* message;
    } cases[] = {
        {{kSample, out}, 0, true, ""},
        {{dir.filePath(QStringLiteral("missing.ofx")), out}, 2, false, "no such file"},
        {{FixturePath(QStringLiteral("cli/statement.csv")), out}, 2, false, "not a statement file"},
        {{kSample, dir.filePath(QStringLiteral("no/folder/out.qfx"))}, 1, false, "Cannot save to this file"},
        {{kSample}, 2, false, "no display"},
        {{QStringLiteral("setup"), out}, 2, false, "no display"},
    };
    for (const Case& c : cases) {
        QFile::remove(out);
        const ProgramRun r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(QFile::exists(out), c.written) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

// A FIFO named like a statement used to block the program for ever, a link to /dev/zero to read
// until memory ran out; both are refused at once, naming the file, and the others still convert.
TEST(CommandLine, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ofx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.qif"));
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const ProgramRun r = RunProgram({fifo, zero, kSample, out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QFile::encodeName(fifo) + " is a pipe")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QFile::encodeName(zero) + " is a device")) << r.err.toStdString();
    EXPECT_TRUE(ReadAll(out).contains("<STMTTRN>"));
}

// Every row whose date or amount could not be read is named on standard error.
TEST(CommandLine, UnreadableDatesAndAmountsArePrintedRowByRow) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const ProgramRun r = RunProgram({FixturePath(QStringLiteral("cli/unreadable.qif")), out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("unreadable.qif: 13 rows hold a date or an amount that could not be read"))
        << r.err.toStdString();
    for (int row = 1; row <= 12; ++row)
        EXPECT_TRUE(r.err.contains(
            QStringLiteral("row %1, D \"31/02/%2\": read as today's date").arg(row).arg(2000 + row).toUtf8()))
            << row;
    EXPECT_TRUE(r.err.contains("row 13, T \"-\": read as 0"));
    EXPECT_EQ(ReadAll(out).count("<STMTTRN>"), 13);
}

// The window of a German user speaks German; what the command line prints stays English.
TEST(CommandLine, MessagesStayEnglishWhateverLanguageTheWindowSpeaks) {
    QTemporaryDir home;
    testsupport::WriteFile(home.filePath(QStringLiteral(".config/Brindlecot/Nimbrell.ini")),
                           "[main]\ninstalled=46000\nlanguage=de\n");
    const QString garbage = home.filePath(QStringLiteral("garbage.ofx"));
    testsupport::WriteFile(garbage, "this is not a statement\n");
    const QString out = home.filePath(QStringLiteral("out.qfx"));
    const ProgramRun r = RunProgram({FixturePath(QStringLiteral("cli/unreadable.qif")),
                                     FixturePath(QStringLiteral("cli/statement.csv")), garbage, out},
                                    home.path());
    EXPECT_EQ(r.exitCode, 0);
    for (const char* english :
         {"13 rows hold a date or an amount that could not be read", "row 13, T \"-\": read as 0",
          "statement.csv: not a statement file this program reads",
          "garbage.ofx: No statement could be read from this file."})
        EXPECT_TRUE(r.err.contains(english)) << english << "\n" << r.err.toStdString();

    // Rows left out, two accounts of one number, nothing to convert and a failed save as well.
    testsupport::WriteFile(out, "converted earlier");
    const struct {
        QStringList args;
        int exitCode;
        QByteArray english;
    } runs[] = {
        {{FixturePath(QStringLiteral("ofx/cut-inside-transaction.ofx")), out},
         0,
         "cut-inside-transaction.ofx: row 3: the file ends inside this transaction; it was left out\n"},
        {{FixturePath(QStringLiteral("cli/two-accounts-one-number.ofx")), out},
         0,
         "two-accounts-one-number.ofx: the accounts ABC1 and XYZ1 are both written with the number 000001, "
         "so "
         "a finance program takes them for one account; give one of them another number in the account "
         "mapping "
         "(the window's, which the command line also uses from the settings)\n"},
        {{home.filePath(QStringLiteral("missing.ofx")), out},
         2,
         QFile::encodeName(out) + ": nothing was written: no input gave a transaction to convert, and the "
                                  "existing file was left as it was\n"},
        {{kSample, home.filePath(QStringLiteral("no/folder/out.qfx"))},
         1,
         QFile::encodeName(home.filePath(QStringLiteral("no/folder/out.qfx"))) +
             ": Cannot save to this file: No such file or directory\n"},
    };
    for (const auto& run : runs) {
        const ProgramRun told = RunProgram(run.args, home.path());
        EXPECT_EQ(told.exitCode, run.exitCode) << run.english.toStdString();
        EXPECT_TRUE(told.err.contains(run.english)) << run.english.toStdString() << told.err.toStdString();
    }
}

// An interrupted download converts what it holds whole and says where it was cut: inside a
// transaction (that one is left out), or between two (the rest of the statement is missing).
TEST(CommandLine, AFileCutShortIsTold) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const struct {
        const char* fixture;
        QByteArray told;
    } cuts[] = {
        {"ofx/cut-inside-transaction.ofx", ": row 3: the file ends inside this transaction; it was left out"},
        {"ofx/cut-between-transactions.ofx", ": the file ends inside a statement: it was cut"},
    };
    for (const auto& c : cuts) {
        const QString cut = FixturePath(QString::fromLatin1(c.fixture));
        QFile::remove(out);
        const ProgramRun r = RunProgram({cut, out});
        EXPECT_EQ(r.exitCode, 0) << c.fixture;
        EXPECT_TRUE(r.err.contains(QFile::encodeName(cut) + c.told)) << r.err.toStdString();
        EXPECT_EQ(ReadAll(out).count("<STMTTRN>"), 2) << c.fixture;
    }
}

// Rows without an amount are converted at 0.00 with their own type and named, a NUL byte of a
// value shown.
TEST(CommandLine, RowsWithoutAnAmountAreTold) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const QString missing = FixturePath(QStringLiteral("ofx/missing-amounts.ofx"));
    const ProgramRun m = RunProgram({missing, out});
    EXPECT_EQ(m.exitCode, 0);
    EXPECT_TRUE(m.err.contains("row 2, TRNAMT \"\": read as 0\n")) << m.err.toStdString();
    EXPECT_TRUE(m.err.contains("row 5, TRNAMT \"25[U+0000]00.00\": read as 0\n")) << m.err.toStdString();
    const QByteArray written = ReadAll(out);
    EXPECT_EQ(written.count("<STMTTRN>"), 5);
    EXPECT_EQ(written.count("<TRNTYPE>CREDIT"), 3) << written.toStdString(); // rows 2 to 4
    EXPECT_EQ(written.count("<TRNAMT>0.00"), 4) << written.toStdString();
}

// A typo in an input's name, or a PDF that cannot be opened, gives nothing to convert: an existing
// output is a statement of its own and is left as it was, and the message says so.
TEST(CommandLine, NothingToConvertLeavesAnExistingOutputAsItWas) {
    QTemporaryDir dir;
    const QString keep = dir.filePath(QStringLiteral("keep.qfx"));
    const QByteArray kept = "a statement converted earlier";
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    testsupport::WriteFile(locked, "%PDF-1.4 not a PDF at all");
    for (const QString& input : {dir.filePath(QStringLiteral("missing.ofx")), locked}) {
        testsupport::WriteFile(keep, kept);
        const ProgramRun r = RunProgram({input, keep});
        EXPECT_EQ(r.exitCode, 2) << input.toStdString();
        EXPECT_EQ(ReadAll(keep), kept) << input.toStdString();
        EXPECT_TRUE(r.err.contains(QFile::encodeName(keep) +
                                   ": nothing was written: no input gave a transaction to convert, and the "
                                   "existing file was left as it was"))
            << r.err.toStdString();
    }
    // Without an output there is nothing to keep, and nothing is made.
    const QString none = dir.filePath(QStringLiteral("none.qfx"));
    const ProgramRun r = RunProgram({dir.filePath(QStringLiteral("missing.ofx")), none});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_TRUE(r.err.contains(QFile::encodeName(none) +
                               ": nothing was written: no input gave a transaction to convert\n"))
        << r.err.toStdString();
}

// Two accounts of one run that reduce to one number are named on standard error; the account
// mapping of the settings (the window's, by position and type) gives one of them another number.
TEST(CommandLine, TwoAccountsWrittenAsOneNumberAreToldAndTheMappingParts) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const QString input = FixturePath(QStringLiteral("cli/two-accounts-one-number.ofx"));
    const ProgramRun r = RunProgram({input, out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("the accounts ABC1 and XYZ1 are both written with the number 000001"))
        << r.err.toStdString();
    EXPECT_EQ(ReadAll(out).count("<ACCTID>000001\r\n"), 2);

    QTemporaryDir home;
    const QString ini = home.filePath(QStringLiteral(".config/Brindlecot/Nimbrell.ini"));
    QDir().mkpath(QFileInfo(ini).path());
    testsupport::WriteFile(ini, "[main]\ninstalled=46000\nAccountMapping=1\n"
                                "[main_AccountMapping]\n0=ACHEQUING1=2\n");
    const ProgramRun mapped = RunProgram({input, out}, home.path());
    EXPECT_EQ(mapped.exitCode, 0);
    EXPECT_FALSE(mapped.err.contains("both written")) << mapped.err.toStdString();
    EXPECT_TRUE(ReadAll(out).contains("<ACCTID>000001\r\n"));
    EXPECT_TRUE(ReadAll(out).contains("<ACCTID>000002\r\n"));
}

namespace {

// A QIF statement of `rows` transactions.
QByteArray ManyRowsQif(int rows) {
    QByteArray qif = "!Type:Bank\n";
    for (int i = 0; i < rows; ++i)
        qif += "D01/" + QByteArray::number(1 + i % 28) + "/2024\nT-" + QByteArray::number(i % 1000) +
               ".25\nPPAYEE NUMBER " + QByteArray::number(i) + "\n^\n";
    return qif;
}

} // namespace

// A save that fails says why, in the system's words, and leaves the output as it was: a file size
// limit, and a full disk where a small file system can be mounted for the test.
TEST(CommandLine, AFailedSaveGivesTheSystemsReason) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("many.qif"));
    testsupport::WriteFile(input, ManyRowsQif(500));
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    testsupport::WriteFile(out, "converted earlier");
    const ProgramRun limited = RunProgram({input, out}, QString(), QString(),
                                          {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                           QStringLiteral("trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\"")});
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_TRUE(limited.err.contains(QFile::encodeName(out) + ": Cannot save to this file: File too large"))
        << limited.err.toStdString();
    EXPECT_EQ(ReadAll(out), "converted earlier");
    EXPECT_EQ(testsupport::NamesIn(dir.path()),
              (QStringList{QStringLiteral("many.qif"), QStringLiteral("out.qfx")}));

    QTemporaryDir small;
    const QString mount = QStringLiteral("mount -t tmpfs -o size=16k nimbrell-test '%1'").arg(small.path());
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-m"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), mount});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "no small file system can be mounted here to fill";
    const ProgramRun full =
        RunProgram({input, small.filePath(QStringLiteral("out.qfx"))}, QString(), QString(),
                   {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("/bin/sh"),
                    QStringLiteral("-c"), mount + QStringLiteral(" && exec \"$0\" \"$@\"")});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(": Cannot save to this file: No space left on device"))
        << full.err.toStdString();
}

TEST(CommandLine, TwoInputsGoIntoOneOutput) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("both.QFX"));
    ASSERT_EQ(RunProgram({kSample, FixturePath(QStringLiteral("cli/card.qif")), out}).exitCode, 0);
    const QByteArray bytes = ReadAll(out);
    EXPECT_EQ(bytes.count("<STMTTRN>"), 7);
    EXPECT_EQ(bytes.count("<BANKMSGSRSV1>"), 1);
    EXPECT_EQ(bytes.count("<CREDITCARDMSGSRSV1>"), 1);
    EXPECT_LT(bytes.indexOf("<BANKMSGSRSV1>"), bytes.indexOf("<CREDITCARDMSGSRSV1>"));
    EXPECT_TRUE(bytes.contains("<TRNAMT>-54.23\r\n"));
    EXPECT_TRUE(bytes.contains("<NAME>CITY PARKING\r\n"));
}

TEST(CommandLine, BankIdentifierAndEncodingFollowTheStoredSettings) {
    QTemporaryDir home;
    testsupport::WriteFile(home.filePath(QStringLiteral(".config/Brindlecot/Nimbrell.ini")),
                           "[main]\ninstalled=46000\nINTUBID=12345\nofxoutputencoding=Unicode\n");
    const QString out = home.filePath(QStringLiteral("out.qfx"));
    ASSERT_EQ(RunProgram({kSample, out}, home.path()).exitCode, 0);
    const QByteArray bytes = ReadAll(out);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("<INTU.BID>12345\r\n"));

    QTemporaryDir plain;
    const QString out2 = plain.filePath(QStringLiteral("out.qfx"));
    ASSERT_EQ(RunProgram({kSample, out2}, plain.path()).exitCode, 0);
    const QByteArray defaults = ReadAll(out2);
    EXPECT_TRUE(defaults.startsWith("OFXHEADER:100\r\n"));
    EXPECT_TRUE(defaults.contains("<INTU.BID>3000\r\n"));
    EXPECT_TRUE(defaults.contains("CHARSET:1252\r\n"));
}

// Texts of the settings reach the file escaped; an INTU.BID or a mapped account number that no QFX
// file can hold is refused with a message, and nothing is written.
TEST(CommandLine, SettingsTextsAreEscapedOrRefused) {
    QTemporaryDir home;
    const QString ini = home.filePath(QStringLiteral(".config/Brindlecot/Nimbrell.ini"));
    const QString out = home.filePath(QStringLiteral("out.qfx"));
    const QString input = FixturePath(QStringLiteral("cli/two-accounts-one-number.ofx"));
    testsupport::WriteFile(ini, "[main]\ninstalled=46000\nINTUBID=<&>\n");
    ASSERT_EQ(RunProgram({input, out}, home.path()).exitCode, 0);
    EXPECT_TRUE(ReadAll(out).contains("<INTU.BID>&lt;&amp;&gt;\r\n"));
    QFile::remove(out);

    const struct {
        QByteArray settings;
        QByteArray told;
    } refused[] = {
        {"INTUBID=" + QByteArray(100000, '7'), "INTU.BID \"7777"},
        {"AccountMapping=1\n[main_AccountMapping]\n0=ACHEQUING1=" + QByteArray(500, '9'), "ACCTID \"9999"},
    };
    for (const auto& c : refused) {
        testsupport::WriteFile(ini, "[main]\ninstalled=46000\n" + c.settings + "\n");
        const ProgramRun r = RunProgram({input, out}, home.path());
        EXPECT_EQ(r.exitCode, 1) << c.told.toStdString();
        EXPECT_TRUE(r.err.contains(c.told)) << r.err.left(2000).toStdString();
        EXPECT_TRUE(r.err.contains("that a QFX file allows; nothing was written")) << c.told.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.told.toStdString();
    }
}

TEST(CommandLine, GarbagePdfAndMixedInputs) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.ofx"));
    testsupport::WriteFile(garbage, "this is not a statement\n\x01\x02\x03 at all\n");
    const QString pdf = dir.filePath(QStringLiteral("scan.pdf"));
    testsupport::WriteFile(pdf, "%PDF-1.4\n%%EOF\n");
    struct Case {
        QStringList args;
        int exitCode;
        QStringList messages; // each must appear in standard error
        int transactions;
    } cases[] = {
        {{garbage, out}, 2, {"garbage.ofx: No statement could be read from this file."}, 0},
        {{pdf, out}, 2, {"scan.pdf: Cannot open this PDF file."}, 0}, // the recogniser is built in
        {{pdf, garbage, kSample, out}, 0, {"scan.pdf:", "garbage.ofx:"}, 4},
    };
    for (const Case& c : cases) {
        QFile::remove(out);
        const ProgramRun r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        for (const QString& m : c.messages)
            EXPECT_TRUE(r.err.contains(m.toUtf8())) << r.err.toStdString();
        EXPECT_EQ(ReadAll(out).count("<STMTTRN>"), c.transactions);
    }
}

// The output named as one of the inputs, however it is spelled, used to replace the statement with
// a rewrite of it; it is refused before anything is read, with the input left byte for byte.
TEST(CommandLine, AnOutputThatIsAnInputIsRefused) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.qfx"));
    const QByteArray original = ReadAll(FixturePath(QStringLiteral("qfx/bank.qfx")));
    const QString link = dir.filePath(QStringLiteral("link.qfx"));
    ASSERT_TRUE(QFile::link(input, link));
    struct Case {
        const char* what;
        QStringList args; // run in `dir`
        const char* output;
        const char* input;
    } cases[] = {
        {"the same name", {"a.qfx", "a.qfx"}, "a.qfx", "a.qfx"},
        {"another spelling", {"./a.qfx", "a.qfx"}, "a.qfx", "./a.qfx"},
        {"an absolute path", {input, "a.qfx"}, "a.qfx", "a.qfx"},
        {"a link to the input as output", {"a.qfx", "link.qfx"}, "link.qfx", "a.qfx"},
        {"a link to the output as input", {"link.qfx", "a.qfx"}, "a.qfx", "link.qfx"},
        {"the merge form", {"a.qfx", "b.qfx", "a.qfx"}, "a.qfx", "a.qfx"},
    };
    testsupport::WriteFile(dir.filePath(QStringLiteral("b.qfx")), original);
    for (const Case& c : cases) {
        testsupport::WriteFile(input, original);
        const ProgramRun r = RunProgram(c.args, QString(), dir.path());
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(ReadAll(input) == original) << c.what; // byte for byte
        EXPECT_TRUE(r.err.contains(c.output) && r.err.contains(c.input) && r.err.contains("same file"))
            << c.what << ": " << r.err.toStdString();
        // Refused before anything was read: no input is named for any other reason.
        EXPECT_FALSE(r.err.contains("No statement")) << c.what;
    }
}

// An output that was a pipe, or a link to a pipe or a device, used to be replaced by a regular
// file (with administrator rights even /dev/null). It is refused before anything is read, naming
// it and its kind, and stays as it was.
TEST(CommandLine, AnOutputThatIsNoRegularFileIsRefused) {
    QTemporaryDir dir;
    for (const testsupport::SpecialKind kind : testsupport::kSpecialKinds) {
        const testsupport::SpecialName s =
            testsupport::PlaceSpecial(dir.filePath(QStringLiteral("out.qfx")), kind);
        const ProgramRun r = RunProgram({kSample, s.path});
        EXPECT_EQ(r.exitCode, 1) << s.what;
        EXPECT_TRUE(r.err.contains(QFile::encodeName(s.path) + " is a ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(", not a regular file; nothing was written")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Cannot save")) << s.what; // nothing was read, so nothing was saved
        EXPECT_TRUE(testsupport::Unchanged(s)) << s.what;
    }
}

// A split whose parts do not add up to its total lost the difference without a word; it is kept
// as one more part and the row is named on standard error. The split that adds up is unchanged.
TEST(CommandLine, ASplitThatDoesNotAddUpIsKeptWholeAndTold) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    const ProgramRun r = RunProgram({FixturePath(QStringLiteral("qif/split-difference.qif")), out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("split-difference.qif: row 1: the split parts add up to -45.00, not the total "
                               "-50.00; the difference was kept as a part without category\n"))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count("split parts add up"), 1) << r.err.toStdString();
    const QByteArray bytes = ReadAll(out);
    EXPECT_EQ(bytes.count("<STMTTRN>"), 5);
    for (const char* amount : {"-30.00", "-15.00", "-5.00", "-8.00", "-4.00"})
        EXPECT_TRUE(bytes.contains(QByteArray("<TRNAMT>") + amount + "\r\n")) << amount;
}
