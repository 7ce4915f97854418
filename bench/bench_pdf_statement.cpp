// A generated 50-page statement (1,500 transactions) read into transactions with either engine:
// extraction plus recognition, against poppler listing the words of the same file. The counter
// vs_poppler is the ratio of the whole parse to poppler's time, measured in the same run.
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

constexpr int Pages = 50;
constexpr int RowsPerPage = 30;

void ShowAt(cairo_t* cr, double x, double y, const char* text, bool right = false) {
    if (right) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        x -= extents.x_advance;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

void DrawPage(cairo_t* cr, int page) {
    static const char* const payees[] = {"Corner Grocery 112",  "Acme Corp Payroll",
                                         "City Parking Garage", "Maple Street Rentals",
                                         "Gas Station 0042",    "Online Transfer To Savings"};
    ShowAt(cr, 50, 50, "Lakeside Community Credit");
    ShowAt(cr, 50, 64, "Statement period from 01/01/2024 to 12/31/2024");
    ShowAt(cr, 50, 100, "Date");
    ShowAt(cr, 120, 100, "Description");
    ShowAt(cr, 470, 100, "Amount", true);
    ShowAt(cr, 560, 100, "Balance", true);
    for (int row = 0; row < RowsPerPage; ++row) {
        const int n = page * RowsPerPage + row;
        const double y = 120 + row * 20;
        const QByteArray date = QByteArray::number(n / 126 % 12 + 1).rightJustified(2, '0') + '/' +
                                QByteArray::number(n % 28 + 1).rightJustified(2, '0');
        const QByteArray amount =
            (n % 3 == 0 ? "" : "-") + QByteArray::number(double(n % 9000) / 7.0 + 1, 'f', 2);
        const QByteArray balance = QByteArray::number(10000 + double(n % 5000) * 3.1, 'f', 2);
        ShowAt(cr, 50, y, date.constData());
        ShowAt(cr, 120, y, payees[n % 6]);
        ShowAt(cr, 470, y, amount.constData(), true);
        ShowAt(cr, 560, y, balance.constData(), true);
    }
}

QString GenerateStatement() {
    return pdfbench::WriteStatementPdf("generated-50.pdf", Pages, DrawPage);
}

double PopplerSeconds() {
    static const double seconds = pdfbench::PopplerSecondsFor(GenerateStatement());
    return seconds;
}

void BM_PopplerListsWords(benchmark::State& state) {
    const QString path = GenerateStatement();
    for (auto _ : state)
        benchmark::DoNotOptimize(pdfbench::PopplerWords(path));
}
BENCHMARK(BM_PopplerListsWords)->Unit(benchmark::kMillisecond);

void BM_StatementParse(benchmark::State& state) {
    const QString path = GenerateStatement();
    const double reference = PopplerSeconds();
    QStringList engines;
    TPDFStatementParser::FillPDFLibraries(engines);
    TDateHelper::SetCurrentYear(2026);
    QElapsedTimer timer;
    std::int64_t ns = 0;
    qsizetype transactions = 0;
    for (auto _ : state) {
        SetStatementYear(2026);
        QList<TParsedTransaction*> found;
        timer.start();
        TPDFStatementParser parser(static_cast<std::uint8_t>(state.range(0)));
        parser.Parse(path, found, nullptr, nullptr);
        ns += timer.nsecsElapsed();
        transactions = found.size();
        qDeleteAll(found);
    }
    state.counters["transactions"] = double(transactions);
    state.counters["vs_poppler"] = double(ns) / 1e9 / double(state.iterations()) / reference;
}
// Extraction alone (runs, lines and words), for the share of the parse that recognition takes.
void BM_ExtractionOnly(benchmark::State& state) {
    const QString path = GenerateStatement();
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

} // namespace

BENCHMARK_MAIN();
