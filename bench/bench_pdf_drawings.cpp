// Small PDFs that draw far more than a statement page, through the statement parser. poppler's
// text engine takes time that grows about ten times with each doubling of the words drawn on one
// spot: drawn 80,000 times (4.9 KB) it took 99 s and 330 MB, and forms nested six deep, each
// drawing the one below ten times, ran past two minutes. Each must now end well inside 2 s and
// 200 MB: the page is measured, left out and named before poppler reads it.
// peak_MiB is the process's peak resident size so far.
// Shapes: DensePdf.h. bench_process runs them through the whole program.
#include "DensePdf.h"
#include "Measure.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using densepdf::DenseFile;

void BM_DensePdf(benchmark::State& state) {
    const QString path = DenseFile(int(state.range(0)));
    for (auto _ : state) {
        QList<TParsedTransaction*> found;
        TPDFStatementParser parser(0);
        benchmark::DoNotOptimize(parser.Parse(path, found, nullptr, nullptr));
        if (parser.Warnings().isEmpty()) state.SkipWithError("the page was not left out");
        qDeleteAll(found);
    }
    state.counters["peak_MiB"] = benchmeasure::PeakRssMiB();
    state.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024.0;
}
BENCHMARK(BM_DensePdf)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("shape")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
