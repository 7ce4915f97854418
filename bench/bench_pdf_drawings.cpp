// Small PDFs that draw far more than a statement page, through the statement parser. poppler's
// text engine takes time that grows about ten times with each doubling of the words drawn on one
// spot: drawn 80,000 times (4.9 KB) it took 99 s and 330 MB, and forms nested six deep, each
// drawing the one below ten times, ran past two minutes. Each must now end well inside 2 s and
// 200 MB: the page is measured, left out and named before poppler reads it.
// peak_MiB is the process's peak resident size so far.
// Shapes: 0, 1, 2 one page drawing 20,000, 40,000 or 80,000 words on one spot; 3 the nested forms.
#include "Measure.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A stream object holding `content` deflated (qCompress's zlib data without its length prefix).
QByteArray StreamObject(const QByteArray& keys, const QByteArray& content) {
    const QByteArray deflated = qCompress(content, 9).mid(4);
    return "<< " + keys + " /Length " + QByteArray::number(deflated.size()) +
           " /Filter /FlateDecode >>\nstream\n" + deflated + "\nendstream";
}

QByteArray PdfOfObjects(const std::vector<QByteArray>& objects) {
    QByteArray out = "%PDF-1.5\n";
    QByteArray xref =
        "xref\n0 " + QByteArray::number(qsizetype(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        xref += QByteArray::number(out.size()).rightJustified(10, '0') + " 00000 n \n";
        out += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype at = out.size();
    return out + xref + "trailer\n<< /Size " + QByteArray::number(qsizetype(objects.size() + 1)) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
}

// One page: objects 1 catalog, 2 page tree, 3 font, 4 page, 5 its contents, 6... its forms, the
// first named /X in the page's resources and each naming the next /X in its own.
QByteArray OnePage(const QByteArray& content, const std::vector<QByteArray>& forms) {
    const QByteArray font = "/Font << /F1 3 0 R >>";
    const QByteArray first = forms.empty() ? QByteArray() : " /XObject << /X 6 0 R >>";
    std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                    "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                                    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << " +
                                        font + first + " >> /Contents 5 0 R >>",
                                    StreamObject({}, content)};
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const QByteArray next = i + 1 < forms.size()
                                    ? " /XObject << /X " + QByteArray::number(qsizetype(i + 7)) + " 0 R >>"
                                    : QByteArray();
        objects.push_back(StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << " +
                                           font + next + " >>",
                                       forms[i]));
    }
    return PdfOfObjects(objects);
}

QByteArray Shape(int shape) {
    if (shape < 3) {
        const int words = 20000 << shape;
        return OnePage(
            "BT /F1 10 Tf 72 700 Td " + QByteArray("(Statement) Tj 0 0 Td ").repeated(words) + "ET", {});
    }
    std::vector<QByteArray> forms(5, QByteArray("/X Do ").repeated(10));
    forms.push_back("BT /F1 10 Tf 72 700 Td (Statement) Tj ET");
    return OnePage("/X Do", forms);
}

QString DenseFile(int shape) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dense-%1.pdf").arg(shape));
    if (QFile::exists(path)) return path;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(Shape(shape));
    return path;
}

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
