// Small PDFs that draw far more than a statement page: one page drawing a word 20,000, 40,000 or
// 80,000 times on one spot (shapes 0, 1, 2), or forms nested six deep, each drawing the one below
// ten times (shape 3). poppler's text engine would take minutes over the larger ones.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace densepdf {

// A stream object holding `content` deflated (qCompress's zlib data without its length prefix).
inline QByteArray StreamObject(const QByteArray& keys, const QByteArray& content) {
    const QByteArray deflated = qCompress(content, 9).mid(4);
    return "<< " + keys + " /Length " + QByteArray::number(deflated.size()) +
           " /Filter /FlateDecode >>\nstream\n" + deflated + "\nendstream";
}

inline QByteArray PdfOfObjects(const std::vector<QByteArray>& objects) {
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
inline QByteArray OnePage(const QByteArray& content, const std::vector<QByteArray>& forms) {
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

inline QByteArray Shape(int shape) {
    if (shape < 3) {
        const int words = 20000 << shape;
        return OnePage(
            "BT /F1 10 Tf 72 700 Td " + QByteArray("(Statement) Tj 0 0 Td ").repeated(words) + "ET", {});
    }
    std::vector<QByteArray> forms(5, QByteArray("/X Do ").repeated(10));
    forms.push_back("BT /F1 10 Tf 72 700 Td (Statement) Tj ET");
    return OnePage("/X Do", forms);
}

inline QString DenseFile(int shape) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dense-%1.pdf").arg(shape));
    if (QFile::exists(path)) return path;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(Shape(shape));
    return path;
}

} // namespace densepdf
