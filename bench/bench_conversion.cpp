// End-to-end conversion: read a generated OFX statement, list every transaction and write the
// QFX file, as `nimbrell in.ofx out.qfx` does. For comparison, the same 10,000-transaction file
// read by ofxdump, an independent OFX parser (when installed).
//
//   bench_conversion --benchmark_filter=Convert/1000000   (alone, so its peak memory is its own)
#include "Measure.h"
#include "StatementFiles.h"
#include "ui/MainDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using benchfiles::StatementFile;
using benchfiles::WorkDir;

void BM_Convert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString input = StatementFile(count);
    const QString output = WorkDir().filePath(QStringLiteral("out.qfx"));
    for (auto _ : state) {
        TMainDocument doc;
        doc.LoadFile(input);
        if (doc.transactions().size() != count) state.SkipWithError("not every transaction was read");
        if (!doc.SaveOFXFile(output, doc.transactions(), QStringLiteral("3000"), QStringLiteral("Western")))
            state.SkipWithError("the output was not written");
        doc.Clear();
        ParsedAccountList::DestroyAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["peak_rss_MiB"] = benchmeasure::PeakRssMiB();
}
BENCHMARK(BM_Convert)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Ofxdump(benchmark::State& state) {
    if (!QFile::exists(QStringLiteral("/usr/bin/ofxdump"))) {
        state.SkipWithError("ofxdump is not installed");
        return;
    }
    const QString input = StatementFile(static_cast<int>(state.range(0)));
    const QByteArray command = "/usr/bin/ofxdump '" + QFile::encodeName(input) + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.constData()) == -1) state.SkipWithError("ofxdump did not run");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Ofxdump)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
