// Cost of the settings store: a scalar write (one durable file replacement each) and the
// string lists of the main window's histories and mappings.
#include "services/settings_helper.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QStringList Items(int n) {
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QStringLiteral("C:/Statements/Bank %1/statement-%1.pdf").arg(i);
    return items;
}

void BM_WriteString(benchmark::State& state) {
    QTemporaryDir dir;
    TStorage s;
    s.AssignFile(dir.filePath("Nimbrell.ini"));
    // The list is written first so that the file already holds range(0) paths. Each timed
    // WriteString then replaces a file of that size.
    s.WriteStringList("history", Items(static_cast<int>(state.range(0)))); // file size
    int i = 0;
    for (auto _ : state)
        s.WriteString("key", QString::number(++i));
}
BENCHMARK(BM_WriteString)->Arg(10)->Arg(1000);

void BM_WriteStringList(benchmark::State& state) {
    QTemporaryDir dir;
    TStorage s;
    s.AssignFile(dir.filePath("Nimbrell.ini"));
    const QStringList items = Items(static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.WriteStringList("history", items);
    // One item is one path, so the rate counts iterations times the list's length.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteStringList)->Arg(10)->Arg(1000)->Arg(10000);

void BM_ReadStringList(benchmark::State& state) {
    QTemporaryDir dir;
    TStorage s;
    s.AssignFile(dir.filePath("Nimbrell.ini"));
    s.WriteStringList("history", Items(static_cast<int>(state.range(0))));
    // The list lives outside the loop, so each read refills the same QStringList.
    QStringList read;
    for (auto _ : state) {
        s.ReadStringList("history", read);
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadStringList)->Arg(10)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
