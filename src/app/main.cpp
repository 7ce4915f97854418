// The nimbrell program: `nimbrell INPUT... OUTPUT.qfx` converts statement files into one QFX file.
#include "services/settings_helper.h"
#include "ui/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

void PrintUsage() {
    std::fputs("usage: nimbrell INPUT... OUTPUT.qfx\n"
               "Converts OFX, QFX, QBO and QIF statement files into one QFX file.\n"
               "Exit status: 0 written, 2 written but no input could be read, 1 not written.\n",
               stderr);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    // The self-update hand-over is not available in this build: treat it as failed, so the
    // arguments are ignored as after a failed hand-over.
    if (args.size() == 2 && args[0] == QLatin1String("setup")) TCommandLine::DisableCommandLine();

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
