// Delimited-text import of a generated bank export (6 columns): detection, the import loop and
// the QFX file written from its transactions, as the window's road and Convert do.
//
//   bench_csv_import --benchmark_filter=CSVToQFX/1000000   (alone, so its peak memory is its own)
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

} // namespace

BENCHMARK_MAIN();
