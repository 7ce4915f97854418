#include "ui/CommandLine.h"

#include "platform/ProcessState.h"
#include "services/app3.h"
#include "services/utils.h"

#include <QFileInfo>
#include <cstdio>

namespace {

bool& DisabledFlag() {
    static bool disabled = false;
    return disabled;
}

void ResetDisabledFlag() {
    DisabledFlag() = false;
}
const StateResetRegistrar resetDisabled(&ResetDisabledFlag);

bool EndsWithQfx(const QString& name) {
    return QFileInfo(name).suffix().toLower() == QLatin1String("qfx");
}

} // namespace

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
    return !isCommandLineDisabled() && args.size() >= 2 && EndsWithQfx(args.last());
}

void TCommandLine::CheckInputs(const QStringList& args) {
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (!QFileInfo::exists(args[i]))
            TMainDocument::Report(args[i], QStringLiteral("no such file"));
        else if (StatementRouteOf(args[i]) == TStatementRoute::None)
            TMainDocument::Report(args[i], QStringLiteral("not a statement file this program reads"));
    }
}

int TCommandLine::RunQuiet(TMainDocument& doc, const QStringList& args) {
    SetAppTitle(App().Caption()); // messages name the program from the first one on
    CheckInputs(args);
    doc.SetReadReportSink(&TCommandLine::PrintReadReport);
    doc.FormCreate(EffectiveArguments(args));
    return ExitCode(doc.LastCommandLine());
}

void TCommandLine::PrintReadReport(const ReadReport& report) {
    if (!report.isEmpty()) std::fprintf(stderr, "nimbrell: %s\n", qPrintable(report.Describe()));
}

int TCommandLine::ExitCode(const TMainDocument::CommandLineOutcome& outcome) {
    if (!outcome.written) return 1;
    return outcome.inputsRead > 0 ? 0 : 2;
}
