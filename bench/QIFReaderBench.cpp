// Reading large QIF files: plain records, records whose end marker carries the next record on the
// same line, split records and a line of end markers; and writing records.
#include "model/ParsedTransaction.h"
#include "model/QIFParser.h"
#include "platform/DateTime.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

enum class Layout { Plain, SameLineMarkers, Splits };

// Each record has a date, payee, memo, amount and category line; Splits adds three split entries
// of three lines each. In SameLineMarkers no "^" line follows a record; instead each date after
// the first is prefixed with "^", which ends the previous record on the same line. The final "^"
// closes the last record in every layout.
QStringList MakeFile(int records, Layout layout) {
    QStringList lines{QStringLiteral("!Type:Bank")};
    QString pendingMarker;
    for (int i = 0; i < records; ++i) {
        const QString date = QStringLiteral("D%1/%2/2023").arg(i % 12 + 1).arg(i % 28 + 1);
        lines.append(layout == Layout::SameLineMarkers && i > 0 ? QStringLiteral("^") + date : date);
        lines.append(QStringLiteral("PPayee number %1").arg(i % 500));
        lines.append(QStringLiteral("MMemo text for record %1").arg(i));
        // The cents are i % 90 + 10, so they are always two digits (10..99). For i = 5 this gives
        // "T-5.15".
        lines.append(QStringLiteral("T-%1.%2").arg(i % 1000).arg(i % 90 + 10));
        lines.append(QStringLiteral("LCategory:Sub %1").arg(i % 40));
        if (layout == Layout::Splits) {
            for (int p = 0; p < 3; ++p) {
                lines.append(QStringLiteral("SSplit %1").arg(p));
                lines.append(QStringLiteral("EPart %1").arg(p));
                lines.append(QStringLiteral("$-%1.00").arg(p + 1));
            }
        }
        if (layout != Layout::SameLineMarkers) lines.append(QStringLiteral("^"));
    }
    lines.append(QStringLiteral("^"));
    return lines;
}

void ReadBench(benchmark::State& state, Layout layout) {
    const int n = static_cast<int>(state.range(0));
    // The file's lines are built once, outside the timed loop, so only parsing is measured.
    const QStringList lines = MakeFile(n, layout);
    for (auto _ : state) {
        int delivered = 0;
        const int read = TQIFParser::ParseStrings(
            lines, QStringLiteral("bench.qif"), {}, [&](TParsedTransaction*) { ++delivered; }, {}, {}, {},
            QStringLiteral("m/d/y"), QString());
        benchmark::DoNotOptimize(read);
        // Clearing the account list with timing paused means each pass starts from no accounts and
        // the cleanup costs nothing.
        state.PauseTiming();
        ParsedAccountList::DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadPlain(benchmark::State& state) {
    ReadBench(state, Layout::Plain);
}
BENCHMARK(BM_ReadPlain)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadSameLineMarkers(benchmark::State& state) {
    ReadBench(state, Layout::SameLineMarkers);
}
BENCHMARK(BM_ReadSameLineMarkers)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadSplits(benchmark::State& state) {
    ReadBench(state, Layout::Splits);
}
BENCHMARK(BM_ReadSplits)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One record followed by a line of n end markers: each "^" is a line of its own, read in linear
// time (a copy of the rest of the line per "^" made 160,000 of them take 20 s).
void BM_ReadLineOfEndMarkers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // A single record, then one line holding nothing but n end markers.
    const QStringList lines{QStringLiteral("!Type:Bank"), QStringLiteral("D1/2/2023"),
                            QStringLiteral("T-1.00"), QString(n, QChar('^'))};
    for (auto _ : state) {
        const int read = TQIFParser::ParseStrings(
            lines, QStringLiteral("bench.qif"), {}, [](TParsedTransaction*) {}, {}, {}, {},
            QStringLiteral("m/d/y"), QString());
        benchmark::DoNotOptimize(read);
        state.PauseTiming();
        ParsedAccountList::DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadLineOfEndMarkers)->Arg(10000)->Arg(160000)->Unit(benchmark::kMillisecond);

void BM_WriteRecord(benchmark::State& state) {
    // Built once before the loop. The payee, memo, category and tag hold an asterisk, an
    // apostrophe and commas.
    TParsedTransaction T;
    T.SetDate(EncodeDate(2024, 1, 31));
    T.SetAmount(-1234.56);
    T.SetPayee(QStringLiteral("Best*Buy Store 123"));
    T.SetMemo(QStringLiteral("Joe's purchase"));
    T.SetRawCategory(QStringLiteral("Shopping, Electronics"));
    T.SetRawTag(QStringLiteral("Home, Work"));
    T.SetCheckNum(QStringLiteral("1001"));
    QStringList lines;
    for (auto _ : state) {
        TQIFParser::TransactionToQIF(&T, lines, false, 2, 4, true, 1);
        benchmark::DoNotOptimize(lines);
    }
    // One item is one record written.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteRecord);

} // namespace

BENCHMARK_MAIN();
