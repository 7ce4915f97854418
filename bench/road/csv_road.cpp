// csv_road IN OUT.qfx: a delimited-text file through the window's hidden road, in a process of its
// own, so that bench_process can time the whole of it and read its peak memory. The road is the
// window's: the decoded text kept for the raw view, the file read again from it (ReloadCSVFile:
// detection, the import loop, the payee and memo rules of the list), and the rows written as
// Convert writes them. Like the program's quiet conversion it ends as soon as its file is written,
// without freeing what it read.
#include "csvimport/CSVImportRoad.h"
#include "ui/MainDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

int Convert(TMainDocument& doc, const QString& input, const QString& output) {
    {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "csv_road: cannot read %s\n", qPrintable(input));
            return 2;
        }
        doc.controls().meFileSource = DecodeCSVText(file.readAll());
    }
    doc.ReloadCSVFile();
    if (doc.transactions().isEmpty()) return 2;
    return TMainDocument::SaveOFXFile(output, doc.transactions(), QStringLiteral("3000"),
                                      QStringLiteral("Western"))
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: csv_road INPUT.csv OUTPUT.qfx\n", stderr);
        return 2;
    }
    auto* doc = new TMainDocument; // left to the system, with everything it read
    const int code = Convert(*doc, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    std::fflush(nullptr);
    std::_Exit(code);
}
