// Public sample statements from other projects' tests, read where they lie beside the project
// (they are never copied into it). Every file must read without failing or hanging; the
// well-formed statements must give the transactions they hold.
#include "model/ReaderProbe.h"

#include <QDir>
#include <QDirIterator>
#include <chrono>
#include <gtest/gtest.h>
#include <map>

using namespace readerprobe;

namespace {

// Converts a UTF-8 literal, because the expected payees below hold escaped non-ASCII characters.
QString U(const char* s) {
    return QString::fromUtf8(s);
}

// The samples sit in an "ofx" folder under the directory testsupport::RealWorldDir returns, and
// every test skips when that folder is absent.
QString CorpusDir() {
    return testsupport::RealWorldDir() + U("/ofx");
}

// count is the number of transactions expected when the file is read under its own path.
// readAsCount is checked only when readAs is set.
struct Expected {
    int count;
    // Name under which the file is read; the two examples of the OFX standard carry extensions that
    // the dispatcher does not read as OFX, so they are read once more as .ofx.
    const char* readAs = nullptr;
    int readAsCount = 0;
};

// Transactions each file holds, counted from the files themselves.
const std::map<QString, Expected>& ExpectedCounts() {
    // Built once, on the first call. Keys are paths relative to CorpusDir with forward slashes,
    // and WellFormedStatementsGiveTheirTransactions joins them to that directory. A count of 0
    // means the file must read without error yet give no transaction.
    static const std::map<QString, Expected> table = {
        {U("actual/1252.qfx"), {1}},
        {U("actual/8859-1.qfx"), {1}},
        {U("actual/utf-8.qfx"), {1}},
        {U("actual/data-multi-decimal.ofx"), {2}},
        {U("actual/data-payee-memo.ofx"), {4}},
        {U("actual/html-vals.qfx"), {2}},
        {U("ledger-autosync/accented_characters_latin1.ofx"), {1}},
        {U("ledger-autosync/apostrophe.ofx"), {1}},
        {U("ledger-autosync/checking.ofx"), {3}},
        {U("ledger-autosync/comments.ofx"), {2}},
        {U("ledger-autosync/cusip.ofx"), {2}},
        {U("ledger-autosync/fidelity-one-dtsettle.ofx"), {17}},
        {U("ledger-autosync/no-institution.ofx"), {3}},
        {U("libofx/heap-buffer-overflow-1.ofx"), {0}},
        {U("libofx/null-ptr-deref-1.ofx"), {0}}, // ends at an empty <STMTTRN>
        {U("libofx/use-after-free.ofx"), {0}},   // ends at an empty <STMTTRN>
        {U("libofx/ofx_spec160_stmtrs_example.sgml"), {0, "spec160.ofx", 2}},
        {U("libofx/ofx_spec201_stmtrs_example.xml"), {0, "spec201.ofx", 2}},
        {U("ofxparse/bank_medium.ofx"), {3}},
        {U("ofxparse/bank_small.ofx"), {0}},
        {U("ofxparse/chase_cc.qfx"), {1}},
        {U("ofxparse/error_message.ofx"), {0}},
        {U("ofxparse/multiple_accounts.ofx"), {0}}, // balances only
        {U("ofxparse/fail_nice/date_missing.ofx"), {3}},
        {U("ofxparse/fail_nice/decimal_error.ofx"), {1}},
        {U("ofxparse/fail_nice/empty_balance.ofx"), {1}},
        {U("ofxparse/fidelity-brokerage.ofx"), {4}},
        {U("ofxparse/investment_medium.ofx"), {3}},
        {U("ofxparse/ofx-v102-empty-tags.ofx"), {1}},
        {U("ofxparse/vanguard.ofx"), {1}},
    };
    return table;
}

// Decodes the raw bytes with the system text decoding and then splits them into lines. The three
// encoding samples go through this same route, so their payee checks show what the reader makes of
// that decoded text.
QStringList LoadLines(const QString& path) {
    return SplitLines(DecodeSystemText(testsupport::ReadAll(path)));
}

// Clears every parsed account first because ParsedAccountList is global; otherwise the previous
// file's accounts would be seen by the account checks. The file is read under its real path unless
// readAs gives another name, and that name decides whether the reader takes it as OFX.
Result ReadCorpusFile(const QString& relative, const QString& readAs = QString()) {
    ParsedAccountList::DestroyAll();
    const QString path = CorpusDir() + U("/") + relative;
    Result r;
    const auto start = std::chrono::steady_clock::now();
    // EXPECT_NO_THROW keeps a throwing file from ending the whole loop; after a throw, r keeps its
    // default value. The time bound after it is ten seconds, ten times what the existing comment
    // treats as a loop, so it catches endless reading without failing slow runs.
    EXPECT_NO_THROW(r = ParseLines(LoadLines(path), readAs.isEmpty() ? path : readAs))
        << relative.toStdString();
    // A few kilobytes each: anything near a second means the reader is looping.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << relative.toStdString();
    return r;
}

// A macro rather than a function, because GTEST_SKIP returns from the function it is written in
// and must therefore stand in the test body. It expands to an unbraced if, so it belongs as a
// statement of its own at the start of each test.
#define SKIP_WITHOUT_CORPUS()                                                                                \
    if (!QDir(CorpusDir()).exists())                                                                         \
    GTEST_SKIP() << "The real-world OFX samples are not there (" << CorpusDir().toStdString()                \
                 << "); put them beside the project to run this test."

} // namespace

TEST(OFXCorpus, EveryFileReadsSafely) {
    SKIP_WITHOUT_CORPUS();
    // Walks every file under the corpus, subfolders included, not only those in ExpectedCounts, so
    // a sample without an expected count is still read for safety.
    QDirIterator it(CorpusDir(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString relative = QDir(CorpusDir()).relativeFilePath(it.next());
        ++files;
        // Each file is read twice, under its own path and under the name "as.ofx". Files that the
        // extension alone would not send to the OFX reader are therefore still pushed through it.
        for (const QString& name : {QString(), U("as.ofx")}) {
            const Result r = ReadCorpusFile(relative, name);
            // Each counted transaction must have been handed to the receiver: one delivery per
            // count.
            EXPECT_EQ(static_cast<int>(r.delivered.size()), r.count) << relative.toStdString();
            // When events were recorded, the first must be mode 0 and the last mode 2, so the
            // start and end calls come as a pair even for damaged files.
            if (!r.events.empty()) {
                EXPECT_EQ(r.events.front(), (LoadEvent{0, 0})) << relative.toStdString();
                EXPECT_EQ(r.events.back(), (LoadEvent{2, 0})) << relative.toStdString();
            }
            // No account may be left without transactions, whatever the file holds.
            for (TParsedAccount* A : ParsedAccountList::Items())
                EXPECT_TRUE(A->HasTransactions()) << relative.toStdString();
        }
    }
    EXPECT_GT(files, 0);
}

TEST(OFXCorpus, WellFormedStatementsGiveTheirTransactions) {
    SKIP_WITHOUT_CORPUS();
    // The map runs the samples in key order, which is the order of their relative paths.
    for (const auto& [relative, expected] : ExpectedCounts()) {
        // A listed sample that is missing counts as a failure, not a skip, so a partly copied
        // corpus shows up.
        if (!QFile::exists(CorpusDir() + U("/") + relative)) {
            ADD_FAILURE() << "missing sample " << relative.toStdString();
            continue;
        }
        EXPECT_EQ(ReadCorpusFile(relative).count, expected.count) << relative.toStdString();
        // Only the two standard examples set readAs. They give 0 under their own extensions and 2
        // each when read as .ofx.
        if (expected.readAs) {
            EXPECT_EQ(ReadCorpusFile(relative, U(expected.readAs)).count, expected.readAsCount)
                << relative.toStdString();
        }
    }
}

TEST(OFXCorpus, FirstTransactionOfSomeFiles) {
    SKIP_WITHOUT_CORPUS();
    struct Case {
        const char* file;
        double amount;
        TDateTime date;
        const char* payee;
    };
    // Dates are compared exactly as TDateTime values. Two encoding rows expect the same payee text
    // from differently encoded files, so the decoded text must not depend on the file's encoding.
    const Case cases[] = {
        {"ofxparse/bank_medium.ofx", -6.60, EncodeDateTime(2009, 4, 1, 12, 20, 17, 0), "MCDONALD'S #112"},
        {"ofxparse/chase_cc.qfx", -10.00, EncodeDateTime(2020, 1, 1, 12, 0, 0, 0),
         "SQ *ECCO UN POCO \u00A6 NATURA"},
        {"ledger-autosync/checking.ofx", 0.01, EncodeDateTime(2011, 3, 31, 12, 0, 0, 0),
         "DIVIDEND EARNED FOR PERIOD OF 03"},
        {"actual/1252.qfx", -20.00, EncodeDateTime(2022, 10, 19, 12, 0, 0, 0),
         "Caf\u00E9 M\u00E9tro \u20ACuro"},
        {"actual/utf-8.qfx", -20.00, EncodeDateTime(2022, 10, 19, 12, 0, 0, 0),
         "Caf\u00E9 M\u00E9tro \u20ACuro"},
        {"actual/8859-1.qfx", -20.00, EncodeDateTime(2022, 10, 19, 12, 0, 0, 0),
         "Paiement facture/Carte pr\u00E9pay\u00E9e"},
        {"ledger-autosync/fidelity-one-dtsettle.ofx", -2571.45, EncodeDate(2012, 7, 20), ""},
        {"ofxparse/vanguard.ofx", 4212.30, EncodeDateTime(2011, 7, 15, 16, 0, 0, 0), ""},
    };
    for (const Case& c : cases) {
        // Each file is read afresh, so the list holds only this file's accounts. The ASSERT ends
        // the whole test, so rows after an empty result are not checked.
        const Result r = ReadCorpusFile(U(c.file));
        ASSERT_FALSE(r.delivered.empty()) << c.file;
        const TParsedTransaction* T = r.delivered.front();
        // Compared within 1e-9 because decimal amounts are not exact in a double.
        EXPECT_NEAR(T->Amount(), c.amount, 1e-9) << c.file;
        EXPECT_EQ(T->Date(), c.date) << c.file;
        EXPECT_EQ(T->Payee(), U(c.payee)) << c.file;
    }
}

TEST(OFXCorpus, EntitiesAndSecuritiesOfRealFiles) {
    SKIP_WITHOUT_CORPUS();
    // Doubly escaped markup keeps one level; a plain ampersand entity becomes "&".
    Result r = ReadCorpusFile(U("actual/html-vals.qfx"));
    ASSERT_EQ(r.delivered.size(), 2u);
    EXPECT_EQ(r.delivered[0]->Memo(),
              U("PREAUTHORIZED DEBIT;B.C. HYDRO & POWER AUTHORITY;Electronic Funds Transfer"));
    EXPECT_EQ(r.delivered[1]->Payee(), U("TPAY &lt;DEFTPYMT&gt;"));
    // The account ID keeps its inner blanks and hyphen as written.
    EXPECT_EQ(OnlyAccount()->AccountID(), U("00000 00-00000"));

    // Securities of the security list reach the trades.
    r = ReadCorpusFile(U("ofxparse/vanguard.ofx"));
    ASSERT_EQ(r.delivered.size(), 1u);
    // The trade's action comes from the aggregate's tag name. Its security ID and a non-empty name
    // must arrive from the security list, but the name's text is not checked.
    EXPECT_EQ(r.delivered[0]->InvestmentAction(), U("SELLMF"));
    EXPECT_EQ(r.delivered[0]->SecurityID(), U("012345678"));
    EXPECT_FALSE(r.delivered[0]->SecurityName().isEmpty());
}
