// Delimited-text import of a generated bank export (6 columns): detection, the import loop and
// the QFX file written from its transactions, as the window's road and Convert do; and two inputs
// that must stay linear: one wide line, and one line of quote characters.
//
//   bench_csv_import --benchmark_filter=CSVToQFX/1000000   (alone, so its peak memory is its own)
//   bench_csv_import --benchmark_filter='WideLine|QuoteRun'   (each well under a second)
#include "csvimport/CSVImportRoad.h"
#include "ui/MainDocument.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A year of dates over and over, card-shop memos, signed amounts with cents, a running balance.
QString GeneratedExport(int rows) {
    static const char* const memos[] = {"COFFEE HOUSE 1234 SEATTLE WA",
                                        "GROCERY MARKET #55",
                                        "SALARY ACME CORP",
                                        "ONLINE BOOKS",
                                        "FUEL STATION 9",
                                        "RENT PAYMENT MAY"};
    QString text;
    text.reserve(static_cast<qsizetype>(rows) * 72);
    text += QStringLiteral("Date,Description,Amount,Balance,Reference,Category\n");
    long long balanceCents = 100000000;
    for (int i = 0; i < rows; ++i) {
        const int day = i % 365;
        const long long cents = (i % 7 == 0) ? 250000 + i % 1000 : -(1000 + (i * 37) % 90000);
        balanceCents += cents;
        text += QStringLiteral("%1/%2/2023,%3,%4,%5,REF%6,%7\n")
                    .arg(day / 28 % 12 + 1, 2, 10, QChar('0'))
                    .arg(day % 28 + 1, 2, 10, QChar('0'))
                    .arg(QLatin1String(memos[i % 6]))
                    .arg(QString::number(cents / 100.0, 'f', 2))
                    .arg(QString::number(balanceCents / 100.0, 'f', 2))
                    .arg(i)
                    .arg(i % 3 ? QStringLiteral("Shopping") : QStringLiteral("Income"));
    }
    return text;
}

void BM_CSVToQFX(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString text = GeneratedExport(rows);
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
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_CSVToQFX)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVToQFX)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CSVDetect(benchmark::State& state) {
    const QStringList lines = CSVTextLines(GeneratedExport(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        TCSVConfig c;
        DetectCSVConfig(lines, QStringLiteral("m/d/y"), c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CSVDetect)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The import loop alone, with the detected mapping.
void BM_CSVParse(benchmark::State& state) {
    const QStringList lines = CSVTextLines(GeneratedExport(static_cast<int>(state.range(0))));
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
