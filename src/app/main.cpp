// The nimbrell program: `nimbrell INPUT... OUTPUT.qfx` converts statement files into one QFX file.
#include "ui/CommandLine.h"
#include "ui/PDFRecogniserReader.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

void PrintUsage() {
    std::fputs("usage: nimbrell INPUT... OUTPUT.qfx\n"
               "Converts PDF, OFX, QFX, QBO and QIF statement files into one QFX file.\n"
               "Exit status: 0 written, 2 written but no input gave a statement, 1 not written.\n",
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

    // Without a window in this build, a start that would open one shows how to convert instead.
    if (!TCommandLine::isCommandLineQuiet(args)) {
        PrintUsage();
        return 2;
    }
    TMainDocument doc;
    doc.SetPDFReader(std::make_unique<TPDFRecogniserReader>()); // no password prompt here
    return TCommandLine::RunQuiet(doc, args);
}
