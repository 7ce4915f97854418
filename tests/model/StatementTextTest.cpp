// Reading a statement from its whole text, or from its file whole or piece by piece, must give
// exactly what reading its list of lines gives: the same accounts, transactions, deliveries and
// progress calls.
#include "model/ReaderProbe.h"
#include "model/Securities.h"
#include "model/StatementFile.h"
#include "platform/FileRead.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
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

// One read through `parse`, which is given the progress and delivery callbacks and returns the count.
template <class Parse>
Snapshot ReadWith(Parse parse) {
    ParsedAccountList::DestroyAll();
    Result r;
    const TLoadCallback load = [&r](int mode, int progress) {
        r.events.push_back({mode, progress});
        return true;
    };
    const TImportItemCallback view = [&r](TParsedTransaction* T) { r.delivered.push_back(T); };
    r.count = parse(load, view);
    return Take(r.count, r.events, r.delivered);
}

Snapshot ReadAsText(const QString& text, const QString& name) {
    return ReadWith([&](const TLoadCallback& load, const TImportItemCallback& view) {
        return ReadStatementText(text, {.fileName = name, .load = load, .item = view});
    });
}

// The file at `path` read as the window reads it: whole when `wholeText` is given, else in pieces
// of `pieceBytes`.
Snapshot ReadFile(const QString& path, qsizetype pieceBytes, QString* wholeText = nullptr) {
    return ReadWith([&](const TLoadCallback& load, const TImportItemCallback& view) {
        const StatementFileResult r = ReadStatementFile(
            {.fileName = path, .load = load, .item = view, .wholeText = wholeText, .pieceBytes = pieceBytes});
        EXPECT_TRUE(r.opened);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.English().toStdString();
        return r.count;
    });
}

// The file at `path` read whole and in pieces of each size against its decoded text read as
// lines: pieces that end inside a character, between a CR and its LF or inside a byte-order mark.
void ExpectSameReadInPieces(const QString& path, const std::string& what,
                            std::initializer_list<qsizetype> pieceSizes) {
    const QString decoded = DecodeSystemText(testsupport::ReadAll(path));
    const Snapshot lines = ReadAsLines(decoded, path);
    QString wholeText;
    const Snapshot whole = ReadFile(path, 1, &wholeText);
    EXPECT_EQ(wholeText, decoded) << what << " read whole";
    EXPECT_EQ(whole.count, lines.count) << what << " read whole";
    EXPECT_EQ(whole.events, lines.events) << what << " read whole";
    EXPECT_EQ(whole.delivered, lines.delivered) << what << " read whole";
    EXPECT_EQ(whole.model, lines.model) << what << " read whole";
    for (const qsizetype size : pieceSizes) {
        const Snapshot pieces = ReadFile(path, size);
        EXPECT_EQ(pieces.count, lines.count) << what << " in pieces of " << size;
        EXPECT_EQ(pieces.events, lines.events) << what << " in pieces of " << size;
        EXPECT_EQ(pieces.delivered, lines.delivered) << what << " in pieces of " << size;
        EXPECT_EQ(pieces.model, lines.model) << what << " in pieces of " << size;
    }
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
        ExpectSameReadInPieces(path, path.toStdString(), {3, qsizetype(1) << 20});
        QTemporaryDir copies;
        const QString asOfx = copies.filePath(U("as.ofx"));
        EXPECT_TRUE(QFile::copy(path, asOfx));
        ExpectSameReadInPieces(asOfx, path.toStdString() + " as .ofx", {3, qsizetype(1) << 20});
    }
    return files;
}

} // namespace

TEST(ReadStatementFile, FixturesReadAsTheirLinesDo) {
    int files = 0;
    for (const char* dir : {"ofx", "qfx", "cli"})
        files += ExpectSameReadOfEveryFile(testsupport::FixturePath(U(dir)));
    EXPECT_GT(files, 10);
}

TEST(ReadStatementFile, RealWorldFilesReadAsTheirLinesDo) {
    if (!testsupport::HaveRealWorld()) GTEST_SKIP() << "The real-world samples are not there.";
    EXPECT_GT(ExpectSameReadOfEveryFile(testsupport::RealWorldDir()), 0);
}

// Read from its file in pieces, a text is cut into lines as SplitLines cuts it whole, wherever the
// pieces end: the reader never holds more than the line it reads.
void ExpectSameReadOfFile(const QString& text, const QString& name, const std::string& what) {
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    testsupport::WriteFile(path, text.toUtf8());
    ExpectSameReadInPieces(path, what, {1, 2, 3, 5, qsizetype(1) << 20});
}

TEST(ReadStatementFile, LineBreaksCutTheTextAsSplitLinesDoes) {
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
                const std::string what = QString(text).replace(U("\r"), U("\\r")).toStdString();
                ExpectSameRead(text, U("a.ofx"), what);
                ExpectSameReadOfFile(text, U("a.ofx"), what);
            }
        }
    }
    for (const char* text :
         {"", "\n", "\r", "\r\n", "<OFX>", "<OFX>\n", "<OFX><STMTRS><STMTTRN><TRNAMT>1",
          "<OFX>\r<STMTRS>\r<STMTTRN>\r<TRNAMT>1\r", "a\rb\nc\r\n<OFX>\r\r<STMTRS><STMTTRN><NAME>x\r"}) {
        ExpectSameRead(U(text), U("a.qfx"), text);
        ExpectSameReadOfFile(U(text), U("a.qfx"), text);
    }
}

// A statement on one line, longer than the pieces in which the reader takes a long line, read
// from its file in pieces that cut it anywhere.
TEST(ReadStatementFile, OneLongLineReadsInPiecesAsWhole) {
    QString body;
    for (int i = 0; i < 3000; ++i)
        body +=
            Trn(QStringLiteral("<TRNTYPE>DEBIT<DTPOSTED>20240301<TRNAMT>-%1.50<FITID>F%1<NAME>CAF\u00C9 %1")
                    .arg(i))
                .trimmed();
    const QString text = BankStatement(body).replace(U("\n"), U(" "));
    ASSERT_GT(text.size(), 3 * 64 * 1024);
    ExpectSameRead(text, U("long.ofx"), "one long line");
    QTemporaryDir dir;
    const QString path = dir.filePath(U("long.ofx"));
    testsupport::WriteFile(path, text.toUtf8());
    ExpectSameReadInPieces(path, "one long line", {7, 4096, qsizetype(1) << 20});

    // A line of several megabytes: the reader makes room for the rest of the file at once.
    QString many;
    for (int i = 0; i < 100000; ++i)
        many += Trn(QStringLiteral("<TRNAMT>-%1.50<FITID>F%1<NAME>SHOP %1").arg(i)).trimmed();
    const QString huge = BankStatement(many).replace(U("\n"), U(" "));
    ASSERT_GT(huge.size(), 5 << 20);
    testsupport::WriteFile(path, huge.toUtf8());
    ExpectSameReadInPieces(path, "a line of megabytes", {qsizetype(1) << 20});
}
