#include "ui/CommandLine.h"

#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "services/settings_helper.h"

#include <QFileInfo>
#include <QLocale>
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

TCommandLine::OutputSettings TCommandLine::StoredOutputSettings() {
    OutputSettings settings;
    if (QLocale(CurrentLocale().name).territory() == QLocale::Canada) settings.intuBid = QStringLiteral("2");
    settings.intuBid = AppStorage().ReadString(QStringLiteral("INTUBID"), settings.intuBid);
    settings.encoding = AppStorage().ReadString(QStringLiteral("ofxoutputencoding"), settings.encoding);
    return settings;
}

void TCommandLine::DisableCommandLine() {
    DisabledFlag() = true;
}

bool TCommandLine::isCommandLineDisabled() {
    return DisabledFlag();
}

bool TCommandLine::isCommandLineQuiet(const QStringList& args) {
    return !isCommandLineDisabled() && args.size() >= 2 && EndsWithQfx(args.last());
}

TCommandLine::Outcome TCommandLine::LoadFromCommandLine(TMainDocument& doc, const QStringList& args,
                                                        const OutputSettings& settings) {
    Outcome outcome;
    qsizetype count = isCommandLineDisabled() ? 0 : args.size();
    if (count >= 2 && EndsWithQfx(args[count - 1])) {
        outcome.outputFile = args[count - 1];
        outcome.converted = true;
        --count;
    }
    for (qsizetype i = 0; i < count; ++i)
        if (QFileInfo::exists(args[i]) && doc.OpenStatementFile(args[i])) ++outcome.inputsRead;
    if (!outcome.converted) return outcome;
    // Every loaded row is checked, in load order.
    outcome.written =
        doc.SaveOFXFile(outcome.outputFile, doc.transactions(), settings.intuBid, settings.encoding);
    return outcome;
}

void TCommandLine::PrintReadReport(const ReadReport& report) {
    if (!report.isEmpty()) std::fprintf(stderr, "nimbrell: %s\n", qPrintable(report.Describe()));
}

int TCommandLine::ExitCode(const Outcome& outcome) {
    if (!outcome.written) return 1;
    return outcome.inputsRead > 0 ? 0 : 2;
}
