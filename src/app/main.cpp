// The nimbrell program: `nimbrell INPUT... OUTPUT.qfx` converts statement files into one QFX file
// without a window; any other command line opens the converter's window with the named files.
#include "platform/texthash/TextHash.h"
#include "services/forms/MainIcon.h"
#include "services/forms/QtDesktopHandlers.h"
#include "services/forms/form_selfupdate.h"
#include "services/self_updater.h"
#include "services/utils.h"
#include "ui/CommandLine.h"
#include "ui/PDFRecogniserReader.h"
#include "ui/forms/form_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// Whether the address sanitizer is built in (GCC defines the first, clang answers the second).
#if defined(__SANITIZE_ADDRESS__)
#define NIMBRELL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBRELL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef NIMBRELL_ADDRESS_SANITIZER
#define NIMBRELL_ADDRESS_SANITIZER 0
#endif

namespace {

void Print(const QString& text, FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Answers --help and --version, and refuses an unknown option; -1 when the program goes on.
int AnswerOptions(const TCommandLine::TOptions& options) {
    switch (options.request) {
    case TCommandLine::TRequest::Help:
        Print(TCommandLine::UsageText(), stdout);
        return 0;
    case TCommandLine::TRequest::Version:
        Print(TCommandLine::VersionText(), stdout);
        return 0;
    case TCommandLine::TRequest::Refused:
        Print(QStringLiteral("nimbrell: unknown option %1\n").arg(options.refused), stderr);
        Print(TCommandLine::UsageText(), stderr);
        return TCommandLine::kUsageExitCode;
    case TCommandLine::TRequest::Run:
        break;
    }
    return -1;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// Without a display Qt would abort while starting; say why instead.
bool DisplayAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// The quiet conversion never creates a widget and needs no display. It ends the process as soon
// as its file is written, without freeing what it read: the system takes the memory of a million
// transactions back at once, where freeing them one by one is a noticeable part of the run. The
// output is written and closed by then, and the settings are written as they change. Builds with
// the address sanitizer free everything, so their leak check still covers the conversion.
int ConvertQuietly(int argc, char** argv, const QStringList& args) {
    QCoreApplication app(argc, argv);
    TMainDocument doc;
    doc.SetPDFReader(std::make_unique<TPDFRecogniserReader>()); // no password prompt here
    const int code = TCommandLine::RunQuiet(doc, args);
#if !NIMBRELL_ADDRESS_SANITIZER
    std::fflush(nullptr);
    std::_Exit(code);
#endif
    return code;
}

int RunWindow(int argc, char** argv, const QStringList& args) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarrowind Converter"));
    QApplication::setWindowIcon(MainIcon());
    InstallQtDesktopHandlers();
    InstallSelfUpdateDialog();
    TfmMain window(TCommandLine::EffectiveArguments(args));
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    PrepareTextHashing();
    LogToStandardErrorIfAsked();
    // The self-update hand-over runs before any application object exists and ends the process
    // once the updated program runs; after a failed hand-over the arguments are ignored.
    const bool setupPass = argc == 3 && std::strcmp(argv[1], "setup") == 0;
    if (setupPass && RunSetupPass(ExeFileName(), QFile::decodeName(argv[2]))) return 0;
    if (setupPass) TCommandLine::DisableCommandLine();

    const TCommandLine::TOptions options =
        TCommandLine::ParseOptions(TCommandLine::EffectiveArguments(ArgumentsOf(argc, argv)));
    if (const int answered = AnswerOptions(options); answered >= 0) return answered;
    const QStringList& args = options.files;
    if (TCommandLine::isCommandLineQuiet(args)) return ConvertQuietly(argc, argv, args);
    if (!DisplayAvailable()) {
        std::fputs("nimbrell: no display to open the window on\n", stderr);
        Print(TCommandLine::UsageText(), stderr);
        return TCommandLine::kUsageExitCode;
    }
    return RunWindow(argc, argv, args);
}
