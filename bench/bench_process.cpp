// The whole program as a user runs it, `nimbrell IN OUT.qfx` in a process of its own, against a
// reference timed in the same run, one after the other in every iteration so a busy machine
// slows both alike:
// - an OFX statement, against reading and writing the same file in this process (the readers
//   and the writer without the window's logic), in ASCII and with letters outside ASCII (the goal
//   for a million transactions: below 2 s and 500 MiB);
// - the 50-page PDF statements, of short rows and of long descriptions, against
//   `pdftotext -bbox` of the same file;
// - a bank export of delimited text through the window's hidden road (csv_road, as the program's
//   command line does not offer it), against the same road in this process.
// Counters: the program's peak memory and the ratio to the reference. Medians come with
// --benchmark_repetitions=5.
#include "DensePdf.h"
#include "LongStatement.h"
#include "PdfBench.h"
#include "StatementFiles.h"
#include "csvimport/CSVImportRoad.h"
#include "ui/MainDocument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct ProcessRun {
    double seconds = 0;
    double peakMiB = 0;
    int exitCode = -1;
};

// The program's settings go to a home of their own, never the user's.
std::vector<std::string> ChildEnvironment() {
    static QTemporaryDir home;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(entry);
    }
    env.push_back("HOME=" + home.path().toStdString());
    env.push_back("XDG_CONFIG_HOME=" + home.path().toStdString() + "/.config");
    return env;
}

// Runs args[0] with its arguments. The peak memory is taken from /usr/bin/time, whose child
// starts from its small process: a child spawned from this one would count this one's memory.
ProcessRun Run(const std::vector<std::string>& command) {
    static const std::vector<std::string> env = ChildEnvironment();
    static QTemporaryDir work;
    const std::string report = work.filePath(QStringLiteral("time.txt")).toStdString();
    std::vector<std::string> args = {"/usr/bin/time", "-f", "%M", "-o", report};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ProcessRun run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile kib(QString::fromStdString(report));
    if (kib.open(QIODevice::ReadOnly))
        run.peakMiB = kib.readAll().trimmed().split('\n').last().toDouble() / 1024.0;
    return run;
}

bool Installed(benchmark::State& state, const char* tool) {
    for (const char* t : {tool, "/usr/bin/time"})
        if (!QFile::exists(QString::fromLatin1(t))) {
            state.SkipWithError((std::string(t) + " is not installed").c_str());
            return false;
        }
    return true;
}

std::string Path(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// Reading and writing in this process, as bench_conversion's Convert does.
double InProcessSeconds(const QString& input, const QString& output) {
    QElapsedTimer timer;
    timer.start();
    TMainDocument doc;
    doc.LoadFile(input);
    TMainDocument::SaveOFXFile(output, doc.transactions(), QStringLiteral("3000"), QStringLiteral("Western"));
    doc.Clear();
    ParsedAccountList::DestroyAll();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Each iteration runs the reference, then the program; the iteration's time is the program's.
// Counters: the program's peak memory, the reference's mean time and the ratio of the two.
template <typename Reference>
void AgainstReference(benchmark::State& state, const std::vector<std::string>& program, Reference reference,
                      const std::string& name) {
    double process = 0, referenceSeconds = 0, peak = 0;
    for (auto _ : state) {
        referenceSeconds += reference();
        const ProcessRun run = Run(program);
        if (run.exitCode != 0) state.SkipWithError("the program did not convert");
        process += run.seconds;
        peak = std::max(peak, run.peakMiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_MiB"] = peak;
    state.counters[name + "_s"] = referenceSeconds / double(state.iterations());
    state.counters["vs_" + name] = process / referenceSeconds;
}

void BM_ProcessOFX(benchmark::State& state) {
    if (!Installed(state, "/usr/bin/time")) return;
    const QString input = benchfiles::StatementFile(static_cast<int>(state.range(0)));
    const QString output = benchfiles::WorkDir().filePath(QStringLiteral("process-out.qfx"));
    AgainstReference(
        state, {NIMBRELL_PROGRAM, Path(input), Path(output)}, [&] { return InProcessSeconds(input, output); },
        "in_process");
}
BENCHMARK(BM_ProcessOFX)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessOFX)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with payees and memos outside ASCII: whether the file is UTF-8 is learnt from its
// first such byte on, by a reading of the rest that keeps nothing.
void BM_ProcessOFXAccented(benchmark::State& state) {
    if (!Installed(state, "/usr/bin/time")) return;
    const QString input = benchfiles::StatementFile(static_cast<int>(state.range(0)), true);
    const QString output = benchfiles::WorkDir().filePath(QStringLiteral("process-out.qfx"));
    AgainstReference(
        state, {NIMBRELL_PROGRAM, Path(input), Path(output)}, [&] { return InProcessSeconds(input, output); },
        "in_process");
}
BENCHMARK(BM_ProcessOFXAccented)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A statement PDF through the program against `pdftotext -bbox` of the same file.
void ProcessPDF(benchmark::State& state, const QString& statement) {
    const char* pdftotext = "/usr/bin/pdftotext";
    if (!Installed(state, pdftotext)) return;
    const std::string input = Path(statement);
    const std::string output = Path(benchfiles::WorkDir().filePath(QStringLiteral("process-pdf.qfx")));
    const std::string boxes = Path(benchfiles::WorkDir().filePath(QStringLiteral("process-pdf.html")));
    AgainstReference(
        state, {NIMBRELL_PROGRAM, input, output},
        [&] {
            return Run({pdftotext, "-bbox", input, boxes}).seconds;
        },
        "pdftotext");
}

void BM_ProcessPDF(benchmark::State& state) {
    ProcessPDF(state, pdfbench::GeneratedStatement50());
}
BENCHMARK(BM_ProcessPDF)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The statement of long descriptions, section titles and continuation lines (goal: at most twice
// pdftotext's time).
void BM_ProcessPDFLong(benchmark::State& state) {
    ProcessPDF(state, pdfbench::GeneratedLongStatement50());
}
BENCHMARK(BM_ProcessPDFLong)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A small PDF that draws far more than a statement page (DensePdf.h's shapes) through the program,
// as a user runs it: it must end within 2 s and 200 MB, its page left out and named (nothing is
// written, exit status 2).
void BM_ProcessDensePdf(benchmark::State& state) {
    if (!Installed(state, "/usr/bin/time")) return;
    const std::string input = Path(densepdf::DenseFile(int(state.range(0))));
    const std::string output = Path(benchfiles::WorkDir().filePath(QStringLiteral("process-dense.qfx")));
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = Run({NIMBRELL_PROGRAM, input, output});
        if (run.exitCode != 2) state.SkipWithError("the program did not end with its page left out");
        peak = std::max(peak, run.peakMiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_MiB"] = peak;
}
BENCHMARK(BM_ProcessDensePdf)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->ArgName("shape")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The road csv_road takes, in this process: the file's text kept for the raw view, read again
// from it, and the rows written as Convert writes them.
double InProcessCSVSeconds(const QString& input, const QString& output) {
    QElapsedTimer timer;
    timer.start();
    TMainDocument doc;
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    doc.controls().meFileSource = DecodeCSVText(file.readAll());
    file.close();
    doc.ReloadCSVFile();
    TMainDocument::SaveOFXFile(output, doc.transactions(), QStringLiteral("3000"), QStringLiteral("Western"));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    doc.Clear();
    ParsedAccountList::DestroyAll();
    return seconds;
}

// 1M rows: the road's goal is below 2.5 s and 700 MiB for the whole process.
void BM_ProcessCSV(benchmark::State& state) {
    if (!Installed(state, "/usr/bin/time")) return;
    const QString input = benchfiles::DelimitedExportFile(static_cast<int>(state.range(0)));
    const QString output = benchfiles::WorkDir().filePath(QStringLiteral("process-csv.qfx"));
    AgainstReference(
        state, {CSV_ROAD_PROGRAM, Path(input), Path(output)},
        [&] { return InProcessCSVSeconds(input, output); }, "in_process");
}
BENCHMARK(BM_ProcessCSV)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
