// A generated 50-page statement (1,500 transactions) read into transactions with either engine:
// extraction plus recognition, against poppler listing the words of the same file. The counter
// vs_poppler is the ratio of the whole parse to poppler's time, measured in the same run.
#include "LongStatement.h"
#include "PdfBench.h"
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

double PopplerSeconds() {
    static const double seconds = pdfbench::PopplerSecondsFor(pdfbench::GeneratedStatement50());
    return seconds;
}

void BM_PopplerListsWords(benchmark::State& state) {
    const QString path = pdfbench::GeneratedStatement50();
    for (auto _ : state)
        benchmark::DoNotOptimize(pdfbench::PopplerWords(path));
}
BENCHMARK(BM_PopplerListsWords)->Unit(benchmark::kMillisecond);

// Parses `path` with `engine` at every iteration; counters: the transactions found and the parse's
// time against `reference`, poppler's listing of the same file's words. A parse that finds another
// number of transactions than the statement holds is no measure of the recogniser.
void TimeParse(benchmark::State& state, const QString& path, int engine, double reference, qsizetype rows) {
    TDateHelper::SetCurrentYear(2026);
    QElapsedTimer timer;
    std::int64_t ns = 0;
    qsizetype transactions = 0;
    for (auto _ : state) {
        SetStatementYear(2026);
        QList<TParsedTransaction*> found;
        timer.start();
        TPDFStatementParser parser(static_cast<std::uint8_t>(engine));
        parser.Parse(path, found, nullptr, nullptr);
        ns += timer.nsecsElapsed();
        transactions = found.size();
        qDeleteAll(found);
        if (transactions != rows) state.SkipWithError("the statement was not read whole");
    }
    state.counters["transactions"] = double(transactions);
    state.counters["vs_poppler"] = double(ns) / 1e9 / double(state.iterations()) / reference;
}

void BM_StatementParse(benchmark::State& state) {
    QStringList engines;
    TPDFStatementParser::FillPDFLibraries(engines);
    TimeParse(state, pdfbench::GeneratedStatement50(), int(state.range(0)), PopplerSeconds(),
              pdfbench::kStatement50Rows);
}
// Extraction alone (runs, lines and words), for the share of the parse that recognition takes.
void BM_ExtractionOnly(benchmark::State& state) {
    const QString path = pdfbench::GeneratedStatement50();
    const double reference = PopplerSeconds();
    QElapsedTimer timer;
    std::int64_t ns = 0;
    for (auto _ : state) {
        timer.start();
        TPageList pages;
        std::unique_ptr<TPDFExtractor> engine;
        if (state.range(0) == 0)
            engine = std::make_unique<TPDFExtractorDebenu>();
        else
            engine = std::make_unique<TPDFExtractorPDFium>();
        engine->Process(path, pages, nullptr);
        ns += timer.nsecsElapsed();
    }
    state.counters["vs_poppler"] = double(ns) / 1e9 / double(state.iterations()) / reference;
}
BENCHMARK(BM_ExtractionOnly)->Arg(0)->Arg(1)->ArgName("engine")->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StatementParse)->Arg(0)->Arg(1)->ArgName("engine")->Unit(benchmark::kMillisecond);

// The statement of long descriptions read with the first engine, against poppler on the same file.
void BM_LongStatementParse(benchmark::State& state) {
    const QString path = pdfbench::GeneratedLongStatement50();
    TimeParse(state, path, 0, pdfbench::PopplerSecondsFor(path), pdfbench::kLongStatement50Rows);
}
BENCHMARK(BM_LongStatementParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
