// End-to-end conversion: read a generated OFX statement, list every transaction and write the
// QFX file, as `nimbrell in.ofx out.qfx` does. For comparison, the same 10,000-transaction file
// read by ofxdump, an independent OFX parser (when installed).
//
//   bench_conversion --benchmark_filter=Convert/1000000   (alone, so its peak memory is its own)
#include "ui/MainDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>

namespace {

QTemporaryDir& WorkDir() {
    static QTemporaryDir dir;
    return dir;
}

// A bank statement in the common multi-line SGML form, one element per line.
QString StatementFile(int count) {
    const QString path = WorkDir().filePath(QStringLiteral("statement-%1.ofx").arg(count));
    if (QFile::exists(path)) return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    QByteArray head =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
        "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
        "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
        "<DTSERVER>20260131120000.000[-5:EST]\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
        "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n"
        "</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>121000248\r\n"
        "<ACCTID>4455667788\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
        "<DTSTART>20200101\r\n<DTEND>20260131\r\n";
    f.write(head);
    static const char* const payees[] = {"CORNER GROCERY #112",   "ACME CORP PAYROLL",    "CITY PARKING",
                                         "Caf&amp; Music Stream", "MAPLE STREET RENTALS", "GAS STATION 0042"};
    QByteArray buf;
    for (int i = 0; i < count; ++i) {
        const int day = i % 28 + 1;
        const int month = i / 28 % 12 + 1;
        const bool credit = i % 7 == 0;
        buf += "<STMTTRN>\r\n<TRNTYPE>" + QByteArray(credit ? "CREDIT" : "DEBIT") + "\r\n<DTPOSTED>2025" +
               QByteArray::number(month).rightJustified(2, '0') +
               QByteArray::number(day).rightJustified(2, '0') + "120000.000[-5:EST]\r\n<TRNAMT>" +
               (credit ? "" : "-") + QByteArray::number(i % 5000) + "." +
               QByteArray::number(i % 100).rightJustified(2, '0') + "\r\n<FITID>" +
               QByteArray::number(100000000 + i) + "\r\n<NAME>" + payees[i % 6] +
               "\r\n<MEMO>Transaction number " + QByteArray::number(i) + "\r\n</STMTTRN>\r\n";
        if (buf.size() > (1 << 20)) {
            f.write(buf);
            buf.clear();
        }
    }
    f.write(buf);
    f.write("</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1234.56\r\n<DTASOF>20260131\r\n</LEDGERBAL>\r\n"
            "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    return path;
}

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Convert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString input = StatementFile(count);
    const QString output = WorkDir().filePath(QStringLiteral("out.qfx"));
    for (auto _ : state) {
        TMainDocument doc;
        doc.LoadFile(input);
        if (doc.transactions().size() != count) state.SkipWithError("not every transaction was read");
        if (!doc.SaveOFXFile(output, doc.transactions(), QStringLiteral("3000"), QStringLiteral("Western")))
            state.SkipWithError("the output was not written");
        doc.Clear();
        ParsedAccountList::DestroyAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_Convert)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Ofxdump(benchmark::State& state) {
    if (!QFile::exists(QStringLiteral("/usr/bin/ofxdump"))) {
        state.SkipWithError("ofxdump is not installed");
        return;
    }
    const QString input = StatementFile(static_cast<int>(state.range(0)));
    const QByteArray command = "/usr/bin/ofxdump '" + QFile::encodeName(input) + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.constData()) == -1) state.SkipWithError("ofxdump did not run");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Ofxdump)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
