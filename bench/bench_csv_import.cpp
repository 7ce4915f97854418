// Delimited-text import of a generated bank export (6 columns): detection, the import loop and
// the QFX file written from its transactions, as the window's road and Convert do; and two inputs
// that must stay linear: one wide line, and one line of quote characters.
//
//   bench_csv_import --benchmark_filter=CSVToQFX/1000000   (alone, so its peak memory is its own)
//   bench_csv_import --benchmark_filter=CSVDetectWide      (21 columns read from the data)
//   bench_csv_import --benchmark_filter='WideLine|QuoteRun'   (each well under a second)

#include "Measure.h"
#include "StatementFiles.h"
#include "csvimport/CSVImportRoad.h"
#include "ui/MainDocument.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_CSVToQFX(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString text = benchfiles::DelimitedExport(rows);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.qfx"));
    for (auto _ : state) {
        QList<TParsedTransaction*> transactions;
        const TCSVRoadResult r = ImportCSVText(text, QString(), nullptr, {}, transactions);
        if (r.count != rows) state.SkipWithError("not every row was read");
        TMainDocument doc;
        if (!doc.SaveOFXFile(output, transactions, QStringLiteral("3000"), QStringLiteral("Western")))
            state.SkipWithError("the output was not written");
        ParsedAccountList::DestroyAll(); // frees the transactions with their accounts
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["peak_rss_MiB"] = benchmeasure::PeakRssMiB();
}
BENCHMARK(BM_CSVToQFX)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVToQFX)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CSVDetect(benchmark::State& state) {
    const QStringList lines = CSVTextLines(benchfiles::DelimitedExport(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        TCSVConfig c;
        DetectCSVConfig(lines, QStringLiteral("m/d/y"), c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CSVDetect)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Detection reading 21 columns from the data, a running balance left of the amount among them.
void BM_CSVDetectWide(benchmark::State& state) {
    const QString text = benchfiles::WideDelimitedExport(static_cast<int>(state.range(0)));
    const CSVFileText file(text);
    for (auto _ : state) {
        TCSVConfig c;
        DetectCSVConfig(file.Lines(), QStringLiteral("m/d/y"), c);
        if (c.BalanceField != QStringLiteral("Feld4")) state.SkipWithError("the balance was not found");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CSVDetectWide)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The import loop alone, with the detected mapping.
void BM_CSVParse(benchmark::State& state) {
    const QStringList lines = CSVTextLines(benchfiles::DelimitedExport(static_cast<int>(state.range(0))));
    TCSVConfig c;
    DetectCSVConfig(lines, QStringLiteral("m/d/y"), c);
    for (auto _ : state) {
        QStringList work = lines;
        QList<TParsedTransaction*> transactions;
        ParseCSVLines(work, c, nullptr, QString(), {}, {}, &transactions);
        state.PauseTiming();
        ParsedAccountList::DestroyAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CSVParse)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line of 1 MB and 150,000 fields (a line break lost in an export, or a file that is no
// statement): detection makes a unique name of every field, so the work must stay linear. The
// second argument is how many different texts the fields hold (a lost line break repeats values).
QString WideLine(int fields, int different) {
    QStringList names;
    names.reserve(fields);
    for (int i = 0; i < fields; ++i)
        names.append(QStringLiteral("c%1").arg(i % different, 5, 36, QChar('0'))); // 7 bytes a field
    return names.join(u',');
}

void BM_CSVWideLine(benchmark::State& state) {
    const QString text = WideLine(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QList<TParsedTransaction*> transactions;
        ImportCSVText(text, QString(), nullptr, {}, transactions);
        ParsedAccountList::DestroyAll();
    }
    state.counters["line_kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_CSVWideLine)->Args({16000, 1000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVWideLine)->Args({150000, 1000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVWideLine)->Args({150000, 150000})->Iterations(1)->Unit(benchmark::kMillisecond);

// One line of nothing but quote characters: the outer quote pairs of a field are cut once.
void BM_CSVQuoteRun(benchmark::State& state) {
    const QString text(static_cast<qsizetype>(state.range(0)), u'"');
    for (auto _ : state) {
        QList<TParsedTransaction*> transactions;
        ImportCSVText(text, QString(), nullptr, {}, transactions);
        ParsedAccountList::DestroyAll();
    }
}
BENCHMARK(BM_CSVQuoteRun)->Arg(1 << 16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVQuoteRun)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
