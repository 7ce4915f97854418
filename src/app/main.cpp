// The nimbrell program: `nimbrell INPUT... OUTPUT.qfx` converts statement files into one QFX file
// without a window; any other command line opens the converter's window with the named files.
#include "services/forms/QtDesktopHandlers.h"
#include "services/settings_helper.h"
#include "services/utils.h"
#include "ui/CommandLine.h"
#include "ui/forms/form_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

void PrintUsage() {
    std::fputs(
        "usage: nimbrell [INPUT...]          opens the window with the inputs loaded\n"
        "       nimbrell INPUT... OUTPUT.qfx converts without a window\n"
        "Converts OFX, QFX, QBO and QIF statement files into one QFX file.\n"
        "Exit status of a conversion: 0 written, 2 written but no input could be read, 1 not written.\n",
        stderr);
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// The self-update hand-over is not available in this build: treat it as failed, so the
// arguments are ignored as after a failed hand-over.
void TakeSetupPass(const QStringList& args) {
    if (args.size() == 2 && args[0] == QLatin1String("setup")) TCommandLine::DisableCommandLine();
}

// Without a display Qt would abort while starting; say why instead.
bool DisplayAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

int ConvertQuietly(int argc, char** argv, const QStringList& args) {
    QCoreApplication app(argc, argv);
    TMainDocument doc;
    doc.SetMessageSink([](const QString& text) { std::fprintf(stderr, "nimbrell: %s\n", qPrintable(text)); });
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

int RunWindow(int argc, char** argv, const QStringList& args) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarrowind Converter"));
    InstallQtDesktopHandlers();
    InitSettingsStorage(QStringLiteral("Nimbrell"));
    TfmMain window(TCommandLine::isCommandLineDisabled() ? QStringList() : args);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = ArgumentsOf(argc, argv);
    TakeSetupPass(args);
    if (TCommandLine::isCommandLineQuiet(args)) return ConvertQuietly(argc, argv, args);
    if (!DisplayAvailable()) {
        std::fputs("nimbrell: no display to open the window on\n", stderr);
        PrintUsage();
        return 2;
    }
    return RunWindow(argc, argv, args);
}
