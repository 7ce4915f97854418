/*
 * Decides what the program's arguments ask for and runs the conversion without a window.
 * ParseOptions sorts the arguments into files and a single request, and isCommandLineQuiet picks
 * the windowless route. RunQuiet then refuses an output that is one of the inputs or is not a
 * regular file, and reports unreadable inputs. Next it runs the document's set-up with the
 * effective arguments and turns the outcome into an exit code. A process-wide flag, set by
 * DisableCommandLine, empties the arguments the document sees.
 */
#include "ui/CommandLine.h"

#include "platform/FileRead.h"
#include "platform/MessageTexts.h"
#include "platform/ProcessState.h"
#include "services/app3.h"
#include "services/product_config.h"
#include "services/utils.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace {

// A function-local static, made on first use; ResetDisabledFlag is handed to a StateResetRegistrar
// below.
bool& DisabledFlag() {
    static bool disabled = false;
    return disabled;
}

void ResetDisabledFlag() {
    DisabledFlag() = false;
}
const StateResetRegistrar resetDisabled(&ResetDisabledFlag);

bool EndsWithQfx(const QString& name) {
    // Only the last suffix is compared: "out.tar.QFX" qualifies, while "out.qfx.bak" does not.
    return QFileInfo(name).suffix().toLower() == QLatin1String("qfx");
}

// The file a name leads to, after its links; false when there is none.
bool FileIdentity(const QString& name, dev_t& device, ino_t& inode) {
    // stat follows links, so a link and its target give the same identity.
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

bool NamesAFile(const QString& arg) {
    return QFileInfo::exists(arg);
}

} // namespace

TCommandLine::TOptions TCommandLine::ParseOptions(const QStringList& args) {
    TOptions options;
    bool optionsEnded = false;
    for (const QString& arg : args) {
        // After "--", and for any argument not starting with "-", the argument is taken as a file
        // even when it does not exist.
        if (optionsEnded || !arg.startsWith(u'-')) {
            options.files.append(arg);
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // The first of --help, --version or a refused option decides, and later ones change
            // nothing. For "--version --help" the request is Version. For "-x --help a.pdf", with
            // no file named "-x", the request is Refused, refused is "-x" and files is "a.pdf".
            if (options.request == TRequest::Run) options.request = TRequest::Help;
        } else if (arg == QLatin1String("--version")) {
            if (options.request == TRequest::Run) options.request = TRequest::Version;
        } else if (NamesAFile(arg)) {
            options.files.append(arg);
        } else if (options.request != TRequest::Refused) {
            options.request = TRequest::Refused;
            options.refused = arg;
        }
    }
    return options;
}

QString TCommandLine::UsageText() {
    return QStringLiteral(
        "usage: nimbrell [INPUT...]          opens the window with the inputs loaded\n"
        "       nimbrell INPUT... OUTPUT.qfx converts without a window\n"
        "       nimbrell --help | -h         prints this text\n"
        "       nimbrell --version           prints the version\n"
        "Converts PDF, OFX, QFX, QBO and QIF statement files into one QFX file.\n"
        "\"--\" ends the options, for a file whose name begins with \"-\".\n"
        "Exit status of a conversion: 0 written from at least one input; 2 nothing written (no input\n"
        "gave a transaction), or a command line without a QFX output and no display, or an unknown\n"
        "option; 1 the output could not be written or was refused.\n");
}

QString TCommandLine::VersionText() {
    return QStringLiteral("nimbrell %1\n").arg(AppVersionText());
}

void TCommandLine::DisableCommandLine() {
    DisabledFlag() = true;
}

bool TCommandLine::isCommandLineDisabled() {
    return DisabledFlag();
}

QStringList TCommandLine::EffectiveArguments(const QStringList& args) {
    return isCommandLineDisabled() ? QStringList() : args;
}

bool TCommandLine::isCommandLineQuiet(const QStringList& args) {
    // For {"a.pdf", "out.qfx"} this is true. A lone "out.qfx" is not, so that command line opens
    // the window.
    return !isCommandLineDisabled() && args.size() >= 2 && EndsWithQfx(args.last());
}

bool TCommandLine::OutputIsNoInput(const QStringList& args) {
    dev_t outDevice = 0;
    ino_t outInode = 0;
    // A missing output, or no arguments at all, passes this check. A stat failure of any other
    // kind is also treated as a missing output.
    if (args.isEmpty() || !FileIdentity(args.last(), outDevice, outInode)) return true; // a new file
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        dev_t device = 0;
        ino_t inode = 0;
        // An input that does not exist has no identity and is passed over here; CheckInputs
        // reports it afterwards.
        if (FileIdentity(args[i], device, inode) && device == outDevice && inode == outInode) {
            TMainDocument::Report(QString(),
                                  QStringLiteral("%1 is the same file as the input %2; nothing was written")
                                      .arg(args.last(), args[i]));
            return false;
        }
    }
    return true;
}

bool TCommandLine::OutputIsRegularFile(const QStringList& args) {
    struct stat st {};
    // As in OutputIsNoInput, an output that does not exist yet will be created, so it passes.
    if (args.isEmpty() || ::stat(QFile::encodeName(args.last()).constData(), &st) != 0) return true; // new
    if (S_ISREG(st.st_mode)) return true;
    TMainDocument::Report(QString(), QStringLiteral("%1 is %2, not a regular file; nothing was written")
                                         .arg(args.last(), FileKindText(st.st_mode)));
    return false;
}

void TCommandLine::CheckInputs(const QStringList& args) {
    // Covers every argument but the last, which is the output. The problems are only reported, and
    // the conversion still goes ahead.
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (!QFileInfo::exists(args[i]))
            TMainDocument::Report(args[i], QStringLiteral("no such file"));
        else if (StatementRouteOf(args[i]) == TStatementRoute::None)
            TMainDocument::Report(args[i], MessageTexts::NoStatementFile);
    }
}

int TCommandLine::RunQuiet(TMainDocument& doc, const QStringList& args) {
    SetAppTitle(App().Caption()); // messages name the program from the first one on
    // Writing over an input replaced the statement with a rewrite that lost what the writer does
    // not keep, and a pipe or a device cannot take a file: both are refused before anything is read.
    if (!OutputIsNoInput(args) || !OutputIsRegularFile(args)) return 1;
    CheckInputs(args);
    // Set before FormCreate, so the reports of every file read during the set-up reach standard
    // error.
    doc.SetReadReportSink(&TCommandLine::PrintReadReport);
    // While the command line is disabled, the set-up receives no arguments.
    doc.FormCreate(EffectiveArguments(args));
    return ExitCode(doc.LastCommandLine());
}

void TCommandLine::PrintReadReport(const ReadReport& report) {
    if (!report.isEmpty()) std::fprintf(stderr, "nimbrell: %s\n", qPrintable(report.Describe()));
}

int TCommandLine::ExitCode(const TMainDocument::CommandLineOutcome& outcome) {
    if (outcome.nothingToConvert) return 2;
    if (!outcome.written) return 1;
    // A written output still answers 2 when no input was read: written with inputsRead 0 gives 2,
    // while written with inputsRead 3 gives 0.
    return outcome.inputsRead > 0 ? 0 : 2;
}
