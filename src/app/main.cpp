// The nimbrell program: `nimbrell INPUT... OUTPUT.qfx` converts statement files into one QFX file.
#include "services/self_updater.h"
#include "services/utils.h"
#include "ui/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {

void PrintUsage() {
    std::fputs("usage: nimbrell INPUT... OUTPUT.qfx\n"
               "Converts PDF, OFX, QFX, QBO and QIF statement files into one QFX file.\n"
               "Exit status: 0 written, 2 written but no input gave a statement, 1 not written.\n",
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

    // Without a window in this build, a start that would open one shows how to convert instead.
    if (!TCommandLine::isCommandLineQuiet(args)) {
        PrintUsage();
        return 2;
    }
    TMainDocument doc;
    return TCommandLine::RunQuiet(doc, args);
}
