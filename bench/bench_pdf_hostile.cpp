// Hostile PDFs through the statement parser: small files whose content inflates to gigabytes.
// Each must end well inside 10 s and 1 GiB: the pages over the limit are never handed to poppler,
// a document over the limit is refused. peak_MiB is the process's peak resident size so far.
// Shapes: 0 one page showing a 1.5 GiB string, 1 three pages sharing that stream, 2 five pages of
// 60 MiB each (over the document limit), 3 a 2.4 KB page whose fax-coded stream qpdf cannot decode
// (poppler took 14 s over it when it was handed on unmeasured).
#include "Measure.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "support/PdfBombs.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace testsupport;

QString HostileFile(int shape) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape-%1.pdf").arg(shape));
    if (QFile::exists(path)) return path;
    FlatePdf pdf;
    if (shape == 3) {
        pdf.Page(pdf.Stream(FaxCodedBlankRows(100000)));
    } else if (shape == 2) {
        const QByteArray part = ZerosContent(60 * MiB);
        for (int i = 0; i < 5; ++i)
            pdf.Page(pdf.Stream(part));
    } else {
        const int text = pdf.Stream(HugeTextContent(1536 * MiB));
        for (int i = 0; i < (shape == 0 ? 1 : 3); ++i)
            pdf.Page(text);
    }
    pdf.Save(path);
    return path;
}

void BM_HostilePdf(benchmark::State& state) {
    const QString path = HostileFile(int(state.range(0)));
    for (auto _ : state) {
        QList<TParsedTransaction*> found;
        TPDFStatementParser parser(0);
        benchmark::DoNotOptimize(parser.Parse(path, found, nullptr, nullptr));
        qDeleteAll(found);
    }
    state.counters["peak_MiB"] = benchmeasure::PeakRssMiB();
    state.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024.0;
}
BENCHMARK(BM_HostilePdf)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("shape")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
