// The writing half of the conversion: the QFX file of transactions already loaded, as
// TMainDocument::SaveOFXFile writes it, in the default encoding ("Western") and in UTF-8, and
// for a statement whose names need the reduction to ASCII.
#include "StatementFiles.h"
#include "ui/MainDocument.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using benchfiles::StatementFile;
using benchfiles::WorkDir;

void BM_SaveQFX(benchmark::State& state, const QString& encoding, bool accented) {
    const int count = static_cast<int>(state.range(0));
    TMainDocument doc;
    doc.LoadFile(StatementFile(count, accented));
    if (doc.transactions().size() != count) state.SkipWithError("not every transaction was read");
    const QString output = WorkDir().filePath(QStringLiteral("out.qfx"));
    for (auto _ : state) {
        if (!doc.SaveOFXFile(output, doc.transactions(), QStringLiteral("3000"), encoding))
            state.SkipWithError("the output was not written");
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * QFile(output).size());
    doc.Clear();
    ParsedAccountList::DestroyAll();
}
BENCHMARK_CAPTURE(BM_SaveQFX, Western, QStringLiteral("Western"), false)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveQFX, Unicode, QStringLiteral("Unicode"), false)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
// Names and memos with letters outside ASCII, reduced to ASCII for "Western".
BENCHMARK_CAPTURE(BM_SaveQFX, WesternAccented, QStringLiteral("Western"), true)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
