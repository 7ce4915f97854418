// The transaction list of the window's logic over large loads: a statement opened as the window
// and the command line open it (the list made) and written, delimited text through
// LoadTransactions and the writer, and the list sorted by a number and by a text.
//
//   bench_list --benchmark_filter=OpenAndConvert/1000000   (alone, so its peak memory is its own)
#include "Measure.h"
#include "StatementFiles.h"
#include "csvimport/CSVImportRoad.h"
#include "ui/MainDocument.h"

#include <benchmark/benchmark.h>

namespace {

using benchfiles::StatementFile;
using benchfiles::WorkDir;

// What the quiet conversion does with one OFX file: open it into the list, write the checked rows.
void BM_OpenAndConvert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString input = StatementFile(count);
    const QString output = WorkDir().filePath(QStringLiteral("list-out.qfx"));
    for (auto _ : state) {
        TMainDocument doc;
        doc.OpenStatementFile(input);
        if (doc.transactions().size() != count) state.SkipWithError("not every transaction was read");
        if (!doc.SaveOFXFile(output)) state.SkipWithError("the output was not written");
        doc.Clear();
        ParsedAccountList::DestroyAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["peak_rss_MiB"] = benchmeasure::PeakRssMiB();
}
BENCHMARK(BM_OpenAndConvert)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndConvert)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The delimited-text road of the window: LoadTransactions (detection, import, the list), then the
// QFX file of the checked rows.
void BM_LoadTransactionsToQFX(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QStringList lines = CSVTextLines(benchfiles::DelimitedExport(rows));
    const QString output = WorkDir().filePath(QStringLiteral("csv-out.qfx"));
    for (auto _ : state) {
        TMainDocument doc;
        if (doc.LoadTransactions(QString(), &lines, QString(), false) != rows)
            state.SkipWithError("not every row was read");
        if (!doc.SaveOFXFile(output)) state.SkipWithError("the output was not written");
        doc.Clear();
        ParsedAccountList::DestroyAll();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["peak_rss_MiB"] = benchmeasure::PeakRssMiB();
}
BENCHMARK(BM_LoadTransactionsToQFX)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTransactionsToQFX)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One click on a column header of a list of 1,000,000 rows: Amount compares numbers, Memo texts.
void BM_SortList(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    TMainDocument doc;
    doc.PopulateColumnHeader();
    doc.OpenStatementFile(StatementFile(1000000));
    for (auto _ : state)
        doc.lvImportColumnClick(column);
    doc.Clear();
    ParsedAccountList::DestroyAll();
}
BENCHMARK(BM_SortList)->Arg(2)->Arg(6)->ArgName("column")->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
