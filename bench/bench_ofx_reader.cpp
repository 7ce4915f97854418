// Reading large OFX statements with the OFX-family reader: 100,000 transactions written in the
// multi-line SGML form (no end tags on values) and in the one-line XML form common in QBO files,
// given as a list of lines, as the whole text of the file, or as the file read piece by piece (as
// a conversion on the command line reads it).
#include "model/OFXParser.h"
#include "model/ParsedTransaction.h"
#include "platform/FileRead.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both the count written into each statement and the count every read must return.
constexpr int kTransactions = 100000;

struct Txn {
    QString type, date, amount, fitid, name, memo;
};

// Fields of transaction i. The day cycles 1..28, and the month steps once every 28 transactions.
// Every third transaction is a CREDIT with no sign; the rest are DEBIT with a minus. For example,
// i = 29 gives day 2, month 2, DEBIT, amount "-29.29" and DTPOSTED "20240202120000.000[-5:EST]".
// The name carries an entity, "&amp;".
Txn MakeTxn(int i) {
    const int day = 1 + i % 28;
    const int month = 1 + (i / 28) % 12;
    return {
        i % 3 == 0 ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"),
        QStringLiteral("2024%1%2120000.000[-5:EST]")
            .arg(month, 2, 10, QChar('0'))
            .arg(day, 2, 10, QChar('0')),
        QStringLiteral("%1%2.%3").arg(i % 3 == 0 ? "" : "-").arg(i % 5000).arg(i % 100, 2, 10, QChar('0')),
        QStringLiteral("FIT%1").arg(i),
        QStringLiteral("POS PURCHASE STORE #%1 &amp; CO").arg(i % 977),
        QStringLiteral("CARD 1234 REF %1").arg(i * 7)};
}

// A header of key:value lines and a blank line, then tags; values have no end tags, while
// aggregates are closed.
QStringList SgmlStatement() {
    QStringList l = {QStringLiteral("OFXHEADER:100"),
                     QStringLiteral("DATA:OFXSGML"),
                     QStringLiteral("VERSION:102"),
                     QStringLiteral("SECURITY:NONE"),
                     QStringLiteral("ENCODING:USASCII"),
                     QStringLiteral("CHARSET:1252"),
                     QStringLiteral("COMPRESSION:NONE"),
                     QStringLiteral("OLDFILEUID:NONE"),
                     QStringLiteral("NEWFILEUID:NONE"),
                     QString(),
                     QStringLiteral("<OFX>"),
                     QStringLiteral("<BANKMSGSRSV1>"),
                     QStringLiteral("<STMTTRNRS>"),
                     QStringLiteral("<TRNUID>1"),
                     QStringLiteral("<STMTRS>"),
                     QStringLiteral("<CURDEF>USD"),
                     QStringLiteral("<BANKACCTFROM>"),
                     QStringLiteral("<BANKID>021000021"),
                     QStringLiteral("<ACCTID>123456789"),
                     QStringLiteral("<ACCTTYPE>CHECKING"),
                     QStringLiteral("</BANKACCTFROM>"),
                     QStringLiteral("<BANKTRANLIST>"),
                     QStringLiteral("<DTSTART>20240101"),
                     QStringLiteral("<DTEND>20241231")};
    // Room for the 8 lines of each transaction plus the 9 closing lines.
    l.reserve(l.size() + kTransactions * 8 + 16);
    for (int i = 0; i < kTransactions; ++i) {
        const Txn t = MakeTxn(i);
        l << QStringLiteral("<STMTTRN>") << QStringLiteral("<TRNTYPE>") + t.type
          << QStringLiteral("<DTPOSTED>") + t.date << QStringLiteral("<TRNAMT>") + t.amount
          << QStringLiteral("<FITID>") + t.fitid << QStringLiteral("<NAME>") + t.name
          << QStringLiteral("<MEMO>") + t.memo << QStringLiteral("</STMTTRN>");
    }
    l << QStringLiteral("</BANKTRANLIST>") << QStringLiteral("<LEDGERBAL>")
      << QStringLiteral("<BALAMT>1000.00") << QStringLiteral("<DTASOF>20241231")
      << QStringLiteral("</LEDGERBAL>") << QStringLiteral("</STMTRS>") << QStringLiteral("</STMTTRNRS>")
      << QStringLiteral("</BANKMSGSRSV1>") << QStringLiteral("</OFX>");
    return l;
}

// The whole body on one line, returned after an XML declaration and an OFX processing instruction,
// three lines in all.
QStringList OneLineXmlStatement() {
    QString body =
        QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STMTRS><CURDEF>USD</CURDEF>"
                       "<BANKACCTFROM><BANKID>021000021</BANKID><ACCTID>123456789</ACCTID>"
                       "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST>"
                       "<DTSTART>20240101</DTSTART><DTEND>20241231</DTEND>");
    // About 260 characters a transaction, so the appends rarely reallocate.
    body.reserve(kTransactions * 260);
    for (int i = 0; i < kTransactions; ++i) {
        const Txn t = MakeTxn(i);
        body += QStringLiteral("<STMTTRN><TRNTYPE>") + t.type + QStringLiteral("</TRNTYPE><DTPOSTED>") +
                t.date + QStringLiteral("</DTPOSTED><TRNAMT>") + t.amount +
                QStringLiteral("</TRNAMT><FITID>") + t.fitid + QStringLiteral("</FITID><NAME>") + t.name +
                QStringLiteral("</NAME><MEMO>") + t.memo + QStringLiteral("</MEMO></STMTTRN>");
    }
    body += QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00</BALAMT><DTASOF>20241231</DTASOF>"
                           "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>");
    return {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"),
            QStringLiteral("<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                           "NEWFILEUID=\"NONE\"?>"),
            body};
}

// Reads a statement through `parse` (one of the reader's entries) until the timing settles.
template <typename Parse>
void ReadStatement(benchmark::State& state, Parse parse) {
    // The view callback counts delivered transactions, and the load callback always answers true.
    int delivered = 0;
    const TLoadCallback load = [](int, int) { return true; };
    const TImportItemCallback view = [&delivered](TParsedTransaction*) { ++delivered; };
    for (auto _ : state) {
        // Any count other than kTransactions, including -1 from a failed open, marks the run as an
        // error.
        if (parse(load, view) != kTransactions) state.SkipWithError("wrong transaction count");
        // Freeing the accounts and their transactions is kept out of the timing.
        state.PauseTiming();
        ParsedAccountList::DestroyAll();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * kTransactions);
}

// The list-of-lines entry, used by both the SGML and the one-line XML benchmark.
void ReadStatement(benchmark::State& state, const QStringList& lines) {
    ReadStatement(state, [&](const TLoadCallback& load, const TImportItemCallback& view) {
        return TOFXParser::ParseStrings(lines, QStringLiteral("bench.qfx"), load, view);
    });
}

void BM_ReadSgmlMultiLine(benchmark::State& state) {
    // Static, so the statement is built once and not inside any timing.
    static const QStringList lines = SgmlStatement();
    ReadStatement(state, lines);
}
BENCHMARK(BM_ReadSgmlMultiLine)->Unit(benchmark::kMillisecond);

void BM_ReadSgmlText(benchmark::State& state) {
    // The whole file as one string, with CR LF after every line, the last included.
    static const QString text = SgmlStatement().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    ReadStatement(state, [&](const TLoadCallback& load, const TImportItemCallback& view) {
        return TOFXParser::ParseText(text, QStringLiteral("bench.qfx"), load, view);
    });
    // Reports the size of one parsed transaction, for judging memory per transaction.
    state.counters["transaction_bytes"] = sizeof(TParsedTransaction);
}
BENCHMARK(BM_ReadSgmlText)->Unit(benchmark::kMillisecond);

void BM_ReadXmlOneLine(benchmark::State& state) {
    static const QStringList lines = OneLineXmlStatement();
    ReadStatement(state, lines);
}
BENCHMARK(BM_ReadXmlOneLine)->Unit(benchmark::kMillisecond);

// The statement's lines written to a file in UTF-8, ended by CR LF.
QString StatementFile(const QStringList& lines, const QString& name) {
    // Static, so the files outlive each call and last for the whole run.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    // Writes only when the file is absent, so a second call with the same name reuses it; if
    // opening fails, the path is still returned and the later read fails.
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return path;
}

// Opens the file inside the timed lambda, so the opening is timed on every iteration; a failed
// open returns -1.
void ReadFileInPieces(benchmark::State& state, const QString& path) {
    ReadStatement(state, [&](const TLoadCallback& load, const TImportItemCallback& view) {
        TextFilePieces pieces;
        TUserText error;
        if (!pieces.Open(path, error)) return -1;
        return TOFXParser::ParsePieces(pieces, QStringLiteral("bench.qfx"), load, view);
    });
}

void BM_ReadSgmlFileInPieces(benchmark::State& state) {
    // Each form is written to its own file name, so the two in-pieces benchmarks never share a
    // file.
    static const QString path = StatementFile(SgmlStatement(), QStringLiteral("sgml.qfx"));
    ReadFileInPieces(state, path);
}
BENCHMARK(BM_ReadSgmlFileInPieces)->Unit(benchmark::kMillisecond);

void BM_ReadXmlOneLineFileInPieces(benchmark::State& state) {
    static const QString path = StatementFile(OneLineXmlStatement(), QStringLiteral("xml.qfx"));
    ReadFileInPieces(state, path);
}
BENCHMARK(BM_ReadXmlOneLineFileInPieces)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
