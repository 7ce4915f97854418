// The nimbrell program: `nimbrell INPUT... OUTPUT.qfx` converts statement files into one QFX file.
#include "services/self_updater.h"
#include "services/settings_helper.h"
#include "services/utils.h"
#include "ui/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {

void PrintUsage() {
    std::fputs("usage: nimbrell INPUT... OUTPUT.qfx\n"
               "Converts OFX, QFX, QBO and QIF statement files into one QFX file.\n"
               "Exit status: 0 written, 2 written but no input could be read, 1 not written.\n",
               stderr);
}

} // namespace

int main(int argc, char** argv) {
    // The self-update hand-over runs before any application object exists and ends the process
    // once the updated program runs.
    const bool setupPass = argc == 3 && std::strcmp(argv[1], "setup") == 0;
    if (setupPass && RunSetupPass(ExeFileName(), QFile::decodeName(argv[2]))) return 0;

    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    // After a failed hand-over the arguments are ignored.
    if (setupPass) TCommandLine::DisableCommandLine();

    if (!TCommandLine::isCommandLineQuiet(args)) {
        PrintUsage();
        return 2;
    }

    TMainDocument doc;
    doc.SetMessageSink([](const QString& text) { std::fprintf(stderr, "nimbrell: %s\n", qPrintable(text)); });
    doc.SetReadReportSink(&TCommandLine::PrintReadReport);
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        const QFileInfo input(args[i]);
        if (!input.exists())
            std::fprintf(stderr, "nimbrell: no such file: %s\n", qPrintable(args[i]));
        else if (!TMainDocument::IsStatementFileName(args[i]))
            std::fprintf(stderr, "nimbrell: not a statement file this program reads: %s\n",
                         qPrintable(args[i]));
    }
    // The bank identifier and the encoding follow what the window last stored.
    InitSettingsStorage(QStringLiteral("Nimbrell"));
    const TCommandLine::Outcome outcome =
        TCommandLine::LoadFromCommandLine(doc, args, TCommandLine::StoredOutputSettings());
    return TCommandLine::ExitCode(outcome);
}
