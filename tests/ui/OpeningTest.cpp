/*
 * Tests how the main document opens statement files on each route: the extension routing table
 * shared with the open dialog's filter, text formats such as OFC and QIF, and PDFs passed to a
 * recogniser. A fake recogniser records the request it receives, so tests can check that the year
 * box, date order and engine choice reach it, and which status and message the document reports.
 * Other tests cover browsing, the Enter key, placeholder text, and re-reading after a change of
 * date order or PDF library. They also check refused and empty files and the row count in the grid
 * tab caption. Shared state such as the preferred date format, the current year and the
 * parsed-account list persists across opens, so some tests inspect or reset it.
 */
#include "DocumentTestSupport.h"
#include "model/DateHelper.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace doctest;
using testsupport::FixturePath;

namespace {

// A recogniser that answers as told and remembers what it was asked.
class FakePDFReader : public TPDFStatementReader {
public:
    // Returned only after the rows are built, so a failing status still hands over rows that the
    // document must then discard.
    TPDFParseStatus status = TPDFParseStatus::Ok;
    // Row i gets amount -1 - i, so the default 2 rows give amounts -1 and -2.
    int rows = 2;
    // A copy of the latest request, so tests can read back fileName, year, inputDateOrder and
    // engine after opening.
    TPDFParseRequest last;
    // Counts Parse calls, which shows whether a library change or Enter actually reached the
    // recogniser.
    int calls = 0;
    // Choosing "Second" in the library box must arrive as engine index 1.
    QStringList EngineNames() const override { return {QStringLiteral("First"), QStringLiteral("Second")}; }
    bool Available() const override { return true; }
    TPDFParseStatus Parse(const TPDFParseRequest& r, QList<TParsedTransaction*>& out) override {
        last = r;
        ++calls;
        // The callback may be unset; when present, calling it once is what makes the host's pump
        // count reach 1.
        if (r.progress) r.progress(1, QStringLiteral("page 1"));
        auto* account = new TParsedAccount(r.fileName);
        for (int i = 0; i < rows; ++i) {
            auto* t = new TParsedTransaction(account);
            t->SetRawName(QStringLiteral("PDF ROW %1").arg(i));
            t->SetAmount(-1 - i);
            out << t;
        }
        return status;
    }
};

// Each instance builds a fresh document, wired to a scripted host and the fake recogniser, plus a
// PDF file in its own temporary folder.
struct PdfFixture {
    QTemporaryDir dir;
    ScriptedHost host;
    MessageLog log;
    TMainDocument doc;
    // The document takes ownership in the constructor; the fixture keeps this raw pointer only to
    // set up and inspect the fake while the document lives.
    FakePDFReader* reader = new FakePDFReader;
    QString pdf;
    PdfFixture() {
        doc.SetHost(&host);
        doc.SetPDFReader(std::unique_ptr<TPDFStatementReader>(reader));
        // The upper-case suffix checks that routing ignores case, and failure messages are
        // expected to contain this exact name.
        pdf = dir.filePath(QStringLiteral("statement.PDF"));
        // Only a header is written; the fake never reads the file, so its content does not matter.
        testsupport::WriteFile(pdf, "%PDF-1.4");
    }
};

} // namespace

TEST(Opening, OneRoutingTableForOpeningTheFilterAndTheCommandLine) {
    struct Case {
        const char* name;
        TStatementRoute route;
    } cases[] = {
        {"a.pdf", TStatementRoute::PDF},  {"a.QFX", TStatementRoute::Text},  {"a.qbo", TStatementRoute::Text},
        {"a.Ofx", TStatementRoute::Text}, {"a.qif", TStatementRoute::Text},  {"a.ofc", TStatementRoute::Text},
        {"a.aso", TStatementRoute::Text}, {"a.qmtf", TStatementRoute::Text}, {"a.qbx", TStatementRoute::None},
        {"a.csv", TStatementRoute::None}, {"noext", TStatementRoute::None}};
    // The filter has the form "description|masks|All Files (*.*)|*.*"; section 1 is the
    // semicolon-separated mask list.
    const QString filter = OpenDialogFilter(QStringLiteral("All Files"));
    const QString masks = filter.section(QChar('|'), 1, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(StatementRouteOf(QString::fromLatin1(c.name)), c.route) << c.name;
        // For example "a.Ofx" gives "*.OFX", but "noext" gives "*.", which no route lists, so it
        // matches None.
        const QString mask = QStringLiteral("*.") + QFileInfo(QString::fromLatin1(c.name)).suffix().toUpper();
        EXPECT_EQ(masks.split(QChar(';')).contains(mask), c.route != TStatementRoute::None) << c.name;
    }
    EXPECT_TRUE(filter.endsWith(QStringLiteral("|All Files (*.*)|*.*")));
}

TEST(Opening, OfcIsReadAndRefreshesTheViews) {
    QTemporaryDir dir;
    const QString ofc = dir.filePath(QStringLiteral("bank.ofc"));
    // The SGML QFX fixture renamed to .ofc proves that .ofc files take the text route.
    QFile::copy(FixturePath(QStringLiteral("ofx/bank_sgml.qfx")), ofc);
    TMainDocument doc;
    EXPECT_TRUE(doc.OpenStatementFile(ofc));
    EXPECT_FALSE(doc.transactions().isEmpty());
    EXPECT_EQ(doc.rows().size(), doc.transactions().size());
    EXPECT_FALSE(doc.AccountBoxes().isEmpty());
    EXPECT_FALSE(doc.controls().meFileSource.isEmpty());
}

TEST(Opening, QifReaderGetsTheChosenDateOrder) {
    TMainDocument doc;
    doc.controls().cbInputDateFormat.SelectByText(QStringLiteral("D/M/Y"));
    ASSERT_TRUE(doc.OpenStatementFile(FixturePath(QStringLiteral("qif/dayfirst.qif"))));
    // Opening a file sets the global preferred format, so a D/M/Y choice shows up as a format
    // starting with "d".
    EXPECT_EQ(TDateHelper::PreferredDateFormat().left(1), QStringLiteral("d"));
}

TEST(Opening, PdfGoesThroughTheReaderWithTheChosenSettings) {
    PdfFixture f;
    TMainControls& c = f.doc.controls();
    c.edYear = 2023;
    c.cbInputDateFormat.SelectByText(QStringLiteral("D/M/Y"));
    c.PDFLibrary.SelectByText(QStringLiteral("Second"));
    EXPECT_TRUE(f.doc.OpenStatementFile(f.pdf));
    EXPECT_EQ(f.reader->last.fileName, f.pdf);
    EXPECT_EQ(f.reader->last.year, 2023);
    EXPECT_EQ(f.reader->last.inputDateOrder, QStringLiteral("D/M/Y"));
    // Index 1 because "Second" is the fake's second engine name.
    EXPECT_EQ(f.reader->last.engine, 1);
    // The year box also sets the global current year as a side effect of the open.
    EXPECT_EQ(TDateHelper::CurrentYear(), 2023);
    EXPECT_GE(f.host.pumps, 1);
    ASSERT_EQ(f.doc.transactions().size(), 2);
    EXPECT_EQ(f.doc.rows()[0].T->Payee(), QStringLiteral("PDF ROW 0"));
    EXPECT_TRUE(f.log.texts.isEmpty());
}

// Every failing status keeps nothing, even though the fake still built 3 rows; Ok with 0 rows is
// reported the same way as NoText.
TEST(Opening, PdfStatusesAreToldAndFailedParsesKeepNothing) {
    struct Case {
        TPDFParseStatus status;
        int rows;
        const char* message; // part of the one message told, or "" for none
        int kept;
    } cases[] = {
        {TPDFParseStatus::Ok, 0, "could not find any text data", 0},
        {TPDFParseStatus::NoText, 0, "could not find any text data", 0},
        {TPDFParseStatus::PasswordRefused, 3, "password", 0},
        {TPDFParseStatus::PasswordWrong, 3, "is not correct", 0},
        {TPDFParseStatus::CannotOpen, 3, "Cannot open", 0},
        {TPDFParseStatus::TooLarge, 3, ": the PDF is too large to read", 0},
        {TPDFParseStatus::Ok, 3, "", 3},
    };
    for (const Case& c : cases) {
        PdfFixture f;
        f.reader->status = c.status;
        f.reader->rows = c.rows;
        f.doc.OpenStatementFile(f.pdf);
        EXPECT_EQ(f.doc.transactions().size(), c.kept);
        // An empty message string means no message is expected.
        EXPECT_EQ(f.log.texts.size(), *c.message ? 1 : 0);
        if (*c.message && !f.log.texts.isEmpty()) {
            EXPECT_TRUE(f.log.texts[0].contains(QString::fromLatin1(c.message)))
                << f.log.texts[0].toStdString();
            EXPECT_TRUE(f.log.texts[0].contains(QStringLiteral("statement.PDF")));
        }
        // No account is left holding what a failed parse made.
        if (c.kept == 0) {
            // The parsed-account list is global, so this check also covers the account the fake
            // created for the failed file.
            for (TParsedAccount* a : ParsedAccountList::Items())
                EXPECT_FALSE(a->HasTransactions());
        }
    }
}

// No reader is installed here, so availability is false and the open fails with a single message.
TEST(Opening, WithoutPdfReaderTheUserIsTold) {
    MessageLog log;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    testsupport::WriteFile(pdf, "%PDF-1.4");
    TMainDocument doc;
    EXPECT_FALSE(doc.controls().pdfReaderAvailable);
    EXPECT_FALSE(doc.OpenStatementFile(pdf));
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains(QStringLiteral("no PDF reader")));
}

// One dialog picks a QIF, the 2-row PDF and a QFX; all of them load into one list, and the box
// ends up naming the last file.
TEST(Opening, BrowseOpensEveryChosenFileIntoOneList) {
    PdfFixture f;
    f.host.openAnswer = {FixturePath(QStringLiteral("cli/card.qif")), f.pdf,
                         FixturePath(QStringLiteral("ofx/bank_sgml.qfx"))};
    f.doc.controls().edFileName = f.doc.Placeholder();
    f.doc.btReadFileClick();
    EXPECT_EQ(f.host.openDialogs, 1);
    EXPECT_EQ(f.doc.controls().edFileName, f.host.openAnswer.last());
    EXPECT_GE(f.doc.transactions().size(), 5);
    const qsizetype loaded = f.doc.transactions().size();
    // Another library re-opens only the file named in the box.
    f.doc.PDFLibraryChange(1);
    // The box names the QFX, so only that file is re-read, leaving fewer rows; the unchanged call
    // count shows the PDF was not parsed again.
    EXPECT_LT(f.doc.transactions().size(), loaded);
    EXPECT_EQ(f.reader->calls, 1);
    // Enter with a name that does not exist opens the dialog.
    f.doc.controls().edFileName = f.dir.filePath(QStringLiteral("missing.ofx"));
    // With no answer queued, the dialog opens and returns nothing.
    f.host.openAnswer.clear();
    f.doc.edFileNameEnterKey();
    EXPECT_EQ(f.host.openDialogs, 2);
    // Enter with an existing name opens it alone.
    f.doc.controls().edFileName = f.pdf;
    f.doc.edFileNameEnterKey();
    // The list now holds only the PDF's 2 rows, so an Enter open replaces the list instead of
    // adding to it.
    EXPECT_EQ(f.doc.transactions().size(), 2);
    EXPECT_EQ(f.reader->calls, 2);
}

TEST(Opening, FileBoxPlaceholder) {
    TMainDocument doc;
    // Leaving an empty box fills in the placeholder text and sets the flag; entering the box
    // clears both again.
    doc.edFileNameExit();
    EXPECT_EQ(doc.controls().edFileName, QStringLiteral("Type a file name here or browse and load..."));
    EXPECT_TRUE(doc.controls().edFileNamePlaceholder);
    doc.edFileNameEnter();
    EXPECT_TRUE(doc.controls().edFileName.isEmpty());
    EXPECT_FALSE(doc.controls().edFileNamePlaceholder);
}

TEST(Opening, AnotherDateOrderReadsTheFileAgain) {
    QTemporaryDir dir;
    const QString qif = dir.filePath(QStringLiteral("a.qif"));
    testsupport::WriteFile(qif, "!Type:Bank\nD03/04/2024\nT-1.00\nPSHOP\n^\n");
    ScriptedHost host;
    TMainDocument doc;
    doc.SetHost(&host);
    doc.controls().edFileName = qif;
    doc.cbInputDateFormatChange(0);
    ASSERT_EQ(doc.transactions().size(), 1);
    // Index 0 reads "03/04/2024" month first, giving March 4; index 1 reads it day first, giving
    // April 3.
    EXPECT_EQ(DateOf(doc.transactions()[0]->Date()), EncodeDate(2024, 3, 4));
    doc.cbInputDateFormatChange(1);
    ASSERT_EQ(doc.transactions().size(), 1);
    EXPECT_EQ(DateOf(doc.transactions()[0]->Date()), EncodeDate(2024, 4, 3));
    EXPECT_EQ(doc.controls().tsGridCaption, QStringLiteral("Transactions (1)"));
    // The placeholder names no file: nothing is re-read.
    doc.controls().edFileName = doc.Placeholder();
    // With the placeholder in the box, the change re-reads nothing and the single row stays.
    doc.cbInputDateFormatChange(0);
    EXPECT_EQ(doc.transactions().size(), 1);
}

// A file that gives no statement is told once, in the command line's words, whichever way the
// window opened it.
TEST(Opening, FilesThatGiveNothingAreTold) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder.ofx"));
    // A folder with an .ofx suffix passes extension routing but must be refused as a folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ofx")));
    const QString noStatement = QStringLiteral(": No statement could be read from this file.");
    struct Case {
        QString file;
        QString message;
        bool byEnterKey; // Enter on a folder's name opens the dialog instead
    } cases[] = {
        {FixturePath(QStringLiteral("ofx/empty.ofx")),
         FixturePath(QStringLiteral("ofx/empty.ofx")) + noStatement, true},
        {FixturePath(QStringLiteral("ofx/truncated.ofx")),
         FixturePath(QStringLiteral("ofx/truncated.ofx")) + noStatement, true},
        {FixturePath(QStringLiteral("ofx/no_statement.ofx")),
         FixturePath(QStringLiteral("ofx/no_statement.ofx")) + noStatement, true},
        {folder, folder + QStringLiteral(" is a folder, not a statement file; it was not read"), false},
    };
    for (const Case& c : cases) {
        // Each road gets a new log, host and document, so every message comes from that one open;
        // the dialog answer is always this case's file.
        const auto expectOneMessage = [&](const char* road, const std::function<void(TMainDocument&)>& open) {
            MessageLog log;
            ScriptedHost host;
            host.openAnswer = {c.file};
            TMainDocument doc;
            doc.SetHost(&host);
            open(doc);
            // Exactly one message, word for word, per road.
            EXPECT_EQ(log.texts, QStringList{c.message}) << road << ": " << c.file.toStdString();
            EXPECT_TRUE(doc.transactions().isEmpty());
        };
        expectOneMessage("dialog", [](TMainDocument& doc) { doc.btReadFileClick(); });
        expectOneMessage("start", [&](TMainDocument& doc) { doc.LoadFromCommandLine({c.file}); });
        if (c.byEnterKey)
            expectOneMessage("enter", [&](TMainDocument& doc) {
                doc.controls().edFileName = c.file;
                doc.edFileNameEnterKey();
            });
    }
}

// The window does not offer the delimited-text import: a .csv file chosen anyway (a typed name,
// "All Files") is refused in the command line's words, and the rows already loaded stay.
TEST(Opening, AFileOfAnotherKindIsRefusedAndTheListKeepsItsRows) {
    const QString csv = FixturePath(QStringLiteral("cli/statement.csv"));
    const QString qif = FixturePath(QStringLiteral("qif/bank.qif"));
    const QString refused = csv + QStringLiteral(": not a statement file this program reads");
    struct Case {
        const char* road;
        std::function<void(TMainDocument&, ScriptedHost&)> open;
    } cases[] = {
        {"dialog",
         [&](TMainDocument& doc, ScriptedHost& host) {
             host.openAnswer = {csv};
             doc.btReadFileClick();
         }},
        {"enter key",
         [&](TMainDocument& doc, ScriptedHost&) {
             doc.controls().edFileName = csv;
             doc.edFileNameEnterKey();
         }},
        {"another date order with the box naming it",
         [&](TMainDocument& doc, ScriptedHost&) {
             doc.controls().edFileName = csv;
             doc.cbInputDateFormatChange(1);
         }},
        {"named at the start", [&](TMainDocument& doc, ScriptedHost&) { doc.LoadFromCommandLine({csv}); }},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        TMainDocument doc;
        doc.SetHost(&host);
        // A statement is loaded first so the test can show that the refusal leaves its rows in
        // place.
        ASSERT_TRUE(doc.OpenStatementFile(qif));
        const qsizetype rows = doc.rows().size();
        ASSERT_GT(rows, 0);
        // The log is created only after the first load, so it captures just the refused open.
        MessageLog log;
        c.open(doc, host);
        EXPECT_EQ(doc.rows().size(), rows) << c.road;
        EXPECT_FALSE(doc.controls().meFileSource.isEmpty()) << c.road;
        const QStringList expected =
            QString(c.road).startsWith(QLatin1String("another")) ? QStringList() : QStringList{refused};
        EXPECT_EQ(log.texts, expected) << c.road;
    }
    // Chosen with a statement, only the statement is read.
    ScriptedHost host;
    // The csv is refused with one message while the qif loads, and the box names the qif.
    host.openAnswer = {csv, qif};
    TMainDocument doc;
    doc.SetHost(&host);
    MessageLog log;
    doc.btReadFileClick();
    EXPECT_EQ(log.texts, QStringList{refused});
    EXPECT_GT(doc.rows().size(), 0);
    EXPECT_EQ(doc.controls().edFileName, qif);
}

TEST(Opening, TheTabCountsTheRowsOfTheListWhateverRoadFilledIt) {
    const QString qif = FixturePath(QStringLiteral("qif/bank.qif"));
    struct Case {
        const char* what;
        std::function<void(PdfFixture&)> fill;
    } cases[] = {{"a PDF", [](PdfFixture& f) { f.doc.OpenStatementFile(f.pdf); }},
                 {"a text file, then a PDF",
                  [&](PdfFixture& f) {
                      f.doc.OpenStatementFile(qif);
                      f.doc.OpenStatementFile(f.pdf);
                  }},
                 {"delimited text",
                  [](PdfFixture& f) {
                      const QStringList lines = {QStringLiteral("Date,Description,Amount"),
                                                 QStringLiteral("01/02/2020,Coffee,-3.50")};
                      // Lines passed directly take the delimited-text road, with no file and no
                      // PDF reader involved.
                      f.doc.LoadTransactions(QString(), &lines, QString(), false);
                  }},
                 {"a year set", [](PdfFixture& f) {
                      f.doc.OpenStatementFile(f.pdf);
                      f.doc.edYearChange(2019);
                  }}};
    for (const Case& c : cases) {
        PdfFixture f;
        // Twelve PDF rows make the count in the caption differ from the counts of other fixtures.
        f.reader->rows = 12;
        c.fill(f);
        ASSERT_FALSE(f.doc.rows().isEmpty()) << c.what;
        EXPECT_EQ(f.doc.controls().tsGridCaption,
                  QStringLiteral("Transactions (%1)").arg(f.doc.rows().size()))
            << c.what;
        // Another language keeps the count.
        f.doc.Translate(10015, QStringLiteral("Buchungen"));
        EXPECT_EQ(f.doc.controls().tsGridCaption, QStringLiteral("Buchungen (%1)").arg(f.doc.rows().size()))
            << c.what;
        f.doc.Translate(10015, QStringLiteral("Transactions"));
        // An emptied list counts nothing.
        f.doc.ClearListView();
        EXPECT_EQ(f.doc.controls().tsGridCaption, QStringLiteral("Transactions")) << c.what;
    }
}

// A download cut inside its last transaction, or a QIF file cut inside its last record: the window
// keeps the complete rows and shows one message naming the file and the row left out.
TEST(Opening, AFileCutInsideATransactionIsTold) {
    struct Case {
        const char* fixture;
        const char* message;
    } const cases[] = {
        {"ofx/cut-inside-transaction.ofx", ": row 3: the file ends inside this transaction; it was left out"},
        {"qif/cut-last-record.qif", ": row 3: the file ends inside this record, which has no amount"},
    };
    for (const Case& c : cases) {
        MessageLog log;
        TMainDocument doc;
        const QString path = FixturePath(QString::fromUtf8(c.fixture));
        EXPECT_TRUE(doc.OpenStatementFile(path));
        EXPECT_EQ(doc.transactions().size(), 2);
        ASSERT_EQ(log.texts.size(), 1) << c.fixture;
        // The message names the file with native separators.
        EXPECT_TRUE(log.texts[0].contains(QDir::toNativeSeparators(path) + QString::fromUtf8(c.message)))
            << log.texts[0].toStdString();
        doc.ClearListView();
        // Accounts are kept in a global list, so they are destroyed between cases to keep the next
        // case's state clean.
        ParsedAccountList::DestroyAll();
    }
}
