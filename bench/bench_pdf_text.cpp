// Text extraction of a generated 200-page statement with either engine (runs, lines and words),
// against poppler listing the words of the same file. The counter vs_poppler is the ratio of an
// engine's time to poppler's, measured in the same run.
#include "PdfBench.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

// 200 pages of 45 rows each make 9,000 transaction rows.
constexpr int Pages = 200;
constexpr int RowsPerPage = 45;

void DrawRow(cairo_t* cr, int page, int row) {
    static const char* const payees[] = {"CORNER GROCERY 112",  "ACME CORP PAYROLL",
                                         "CITY PARKING GARAGE", "MAPLE STREET RENTALS",
                                         "GAS STATION 0042",    "ONLINE TRANSFER TO SAVINGS"};
    // Row 0 sits at y 110 and rows are 14.5 points apart, so row 44 sits at 748.
    const double y = 110 + row * 14.5;
    // n numbers the rows across the whole statement, so no two rows get the same values.
    const int n = page * RowsPerPage + row;
    // The month is n/60%12+1 and the day is n%28+1. For n 61 that gives 02/06/2025.
    const QByteArray date = QByteArray::number(n / 60 % 12 + 1).rightJustified(2, '0') + '/' +
                            QByteArray::number(n % 28 + 1).rightJustified(2, '0') + "/2025";
    // For n 61 the amount is 61/7+1, which prints as 9.71.
    const QByteArray amount = QByteArray::number(double(n % 9000) / 7.0 + 1, 'f', 2);
    const QByteArray balance = QByteArray::number(10000 + double(n % 5000) * 3.1, 'f', 2);
    cairo_move_to(cr, 50, y);
    cairo_show_text(cr, date.constData());
    cairo_move_to(cr, 120, y);
    cairo_show_text(cr, payees[n % 6]);
    // Amount and balance are right-aligned. Each starts one text advance left of its right edge
    // (470 or 560), so it ends exactly there.
    for (const auto& [right, text] : {std::pair{470.0, amount}, std::pair{560.0, balance}}) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.constData(), &extents);
        cairo_move_to(cr, right - extents.x_advance, y);
        cairo_show_text(cr, text.constData());
    }
}

void DrawPage(cairo_t* cr, int page) {
    cairo_move_to(cr, 50, 80);
    // The header line at y 80 sits above the first row at 110.
    cairo_show_text(cr,
                    "Date        Description                                        Amount       Balance");
    for (int row = 0; row < RowsPerPage; ++row)
        DrawRow(cr, page, row);
}

QString GenerateStatement() {
    return pdfbench::WriteStatementPdf("generated-200.pdf", Pages, DrawPage);
}

// The static is filled on the first call only, so poppler is timed once and every engine's ratio
// uses the same reference.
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

template <typename Engine>
void BM_Extraction(benchmark::State& state) {
    const QString path = GenerateStatement();
    const double reference = PopplerSeconds();
    QElapsedTimer timer;
    std::int64_t ns = 0;
    qsizetype words = 0;
    for (auto _ : state) {
        timer.start();
        TPageList pages;
        Engine engine;
        engine.Process(path, pages, nullptr);
        // The count is reset each iteration, so the counter shows one pass over the file. Counting
        // happens inside the timed span.
        words = 0;
        for (const auto& page : pages)
            words += page->Texts.size();
        ns += timer.nsecsElapsed();
    }
    state.counters["words"] = double(words);
    // Mean seconds per iteration divided by poppler's time: 0.3 s against 0.15 s gives 2.
    state.counters["vs_poppler"] = double(ns) / 1e9 / double(state.iterations()) / reference;
}
BENCHMARK_TEMPLATE(BM_Extraction, TPDFExtractorDebenu)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Extraction, TPDFExtractorPDFium)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
