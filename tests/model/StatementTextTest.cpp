// Reading a statement from its whole text must give exactly what reading its list of lines gives:
// the same accounts, transactions, deliveries and progress calls.
#include "model/ReaderProbe.h"
#include "model/StatementFile.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace readerprobe;

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Everything a read leaves behind, as text.
struct Snapshot {
    int count = 0;
    QStringList events;
    QStringList delivered;
    QStringList model;
};

Snapshot Take(int count, const std::vector<LoadEvent>& events,
              const std::vector<TParsedTransaction*>& delivered) {
    Snapshot s;
    s.count = count;
    for (const LoadEvent& e : events)
        s.events << QStringLiteral("%1:%2").arg(e.mode).arg(e.progress);
    for (const TParsedTransaction* T : delivered)
        s.delivered << QStringLiteral("%1 %2").arg(T->Row()).arg(T->Reference());
    s.model = Describe();
    ParsedAccountList::DestroyAll();
    SecurityRegistry::Clear();
    return s;
}

Snapshot ReadAsLines(const QString& text, const QString& name) {
    ParsedAccountList::DestroyAll();
    const Result r = ParseLines(SplitLines(text), name);
    return Take(r.count, r.events, r.delivered);
}

Snapshot ReadAsText(const QString& text, const QString& name) {
    ParsedAccountList::DestroyAll();
    Result r;
    const TLoadCallback load = [&r](int mode, int progress) {
        r.events.push_back({mode, progress});
        return true;
    };
    const TImportItemCallback view = [&r](TParsedTransaction* T) { r.delivered.push_back(T); };
    r.count = ParseStatementText(text, name, load, view, {}, {}, {}, QString(), QString());
    return Take(r.count, r.events, r.delivered);
}

void ExpectSameRead(const QString& text, const QString& name, const std::string& what) {
    const Snapshot lines = ReadAsLines(text, name);
    const Snapshot whole = ReadAsText(text, name);
    EXPECT_EQ(whole.count, lines.count) << what;
    EXPECT_EQ(whole.events, lines.events) << what;
    EXPECT_EQ(whole.delivered, lines.delivered) << what;
    EXPECT_EQ(whole.model, lines.model) << what;
}

// Every file under `dir`, read under its own name and as an OFX file.
int ExpectSameReadOfEveryFile(const QString& dir) {
    int files = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(U(".md"))) continue;
        ++files;
        const QString text = DecodeSystemText(testsupport::ReadAll(path));
        ExpectSameRead(text, path, path.toStdString());
        ExpectSameRead(text, U("as.ofx"), path.toStdString() + " as .ofx");
    }
    return files;
}

} // namespace

TEST(ParseStatementText, FixturesReadAsTheirLinesDo) {
    int files = 0;
    for (const char* dir : {"ofx", "qfx", "cli"})
        files += ExpectSameReadOfEveryFile(testsupport::FixturePath(U(dir)));
    EXPECT_GT(files, 10);
}

TEST(ParseStatementText, RealWorldFilesReadAsTheirLinesDo) {
    if (!testsupport::HaveRealWorld()) GTEST_SKIP() << "The real-world samples are not there.";
    EXPECT_GT(ExpectSameReadOfEveryFile(testsupport::RealWorldDir()), 0);
}

TEST(ParseStatementText, LineBreaksCutTheTextAsSplitLinesDoes) {
    // Values that run up to a line end, values cut by line breaks of every kind, empty lines,
    // a marker on a line of its own or after text, and texts with and without a final break.
    const QString trn = U("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240301<TRNAMT>-1.50<FITID>F1<NAME>AB");
    const char* const breaks[] = {"\n", "\r\n", "\r", "\n\r", "\r\r\n", "\n\n", "\r\n\r\n"};
    for (const char* br : breaks) {
        const QString b = U(br);
        const QString body = U("<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1") + b +
                             U("</BANKACCTFROM><BANKTRANLIST>") + b + trn + b + U("CD") + b + U("<MEMO> M ") +
                             b + U("N") + b + U("</STMTTRN>") + b + U("<STMTTRN><TRNAMT>2<NAME>X") + b +
                             U("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>");
        for (const QString& head :
             {U("OFXHEADER:100") + b + b + U("<OFX>") + b, U("junk <OFX>"), U("<OFX>")}) {
            for (const QString& tail : {QString(), b, b + b, U("</OFX>"), U("</OFX>") + b + U("  ")}) {
                const QString text = head + body + tail;
                ExpectSameRead(text, U("a.ofx"), QString(text).replace(U("\r"), U("\\r")).toStdString());
            }
        }
    }
    for (const char* text :
         {"", "\n", "\r", "\r\n", "<OFX>", "<OFX>\n", "<OFX><STMTRS><STMTTRN><TRNAMT>1",
          "<OFX>\r<STMTRS>\r<STMTTRN>\r<TRNAMT>1\r", "a\rb\nc\r\n<OFX>\r\r<STMTRS><STMTTRN><NAME>x\r"})
        ExpectSameRead(U(text), U("a.qfx"), text);
}
