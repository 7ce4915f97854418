// Public sample QIF files from other projects' test folders, read in place.
#include "model/DateHelper.h"
#include "model/ParsedCategory.h"
#include "model/QIFParser.h"
#include "model/Securities.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The sample folder sits under the real-world data root with "/qif" appended; every test below
// skips when it is absent.
QString CorpusDir() {
    return testsupport::RealWorldDir() + QStringLiteral("/qif");
}

// Collects what one ParseStrings call hands to its callbacks. result starts at -1, so a read that
// throws before returning fails the EXPECT_GE(r.result, 0) check in the sweep over all files.
struct Reading {
    int result = -1;
    bool threw = false;
    std::vector<TParsedTransaction*> items;
    std::vector<TParsedTransaction*> memorized;
    // Categories arrive as unique_ptr and are owned by this vector; the transaction vectors only
    // keep the pointers they were handed.
    std::vector<std::unique_ptr<TParsedCategory>> categories;
};

// Reads the whole file, decodes it with the system code page, splits it into lines and parses
// them. The load callback always answers true, so reading never stops early. The relative path
// serves as the file name. The reset callback, the date order and the currency are all left empty.
Reading ReadCorpusFile(const QString& relative) {
    Reading r;
    const QByteArray bytes = testsupport::ReadAll(CorpusDir() + QStringLiteral("/") + relative);
    const QStringList lines = SplitLines(DecodeSystemText(bytes));
    try {
        r.result = TQIFParser::ParseStrings(
            lines, relative, [](int, int) { return true; },
            [&](TParsedTransaction* T) { r.items.push_back(T); },
            [&](std::unique_ptr<TParsedCategory> C) { r.categories.push_back(std::move(C)); },
            [&](TParsedTransaction* T) { r.memorized.push_back(T); }, {}, QString(), QString());
    } catch (...) {
        // Any exception is recorded rather than propagated, so the sweep over all files can report
        // it and go on to the next file.
        r.threw = true;
    }
    return r;
}

// A date of 0 means the record set no date, as with the memorized record of the Latin-1 sample,
// and it prints as "none". Other dates print without a time of day.
QString Day(TDateTime d) {
    return d == 0 ? QStringLiteral("none") : FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
}

struct Txn {
    const char* date; // "today" for a date that does not convert
    double amount;
    const char* payee;
    // splitParts of 0 also means the transaction must not be a split parent; see
    // ExpectTransactions.
    int splitParts;
};

struct FileCase {
    const char* path;
    int count; // the reader's result, memorized transactions included
    std::vector<Txn> items;
    std::vector<Txn> memorized;
    int categories;
    bool rescan; // the file proved a day order other than month-first
};

// Expected results per sample, built once in a function-local static. Transactions are listed in
// delivery order, which need not be date order. In iso-multi-day31-last the 2022-12-31 record
// comes last and forces a rescan. count is items plus memorized, so the Latin-1 sample gives 2 + 1
// = 3.
const std::vector<FileCase>& Corpus() {
    static const std::vector<FileCase> cases = {
        {"actual/data-payee-memo.qif",
         4,
         {{"2019-01-23", -10, "Payee Name", 0},
          {"2019-01-23", -20, "Payee Name Only", 0},
          {"2019-01-23", -30, "", 0},
          {"2019-01-23", -40, "", 0}},
         {},
         0,
         false},
        {"actual/data-with-categories.qif",
         3,
         {{"2018-12-19", -100.58, "Outlet", 0},
          {"2018-12-19", -20.15, "GroceriesYou", 0},
          {"2018-12-19", -40.60, "RestaurantExample", 0}},
         {},
         0,
         false},
        {"actual/qif-account.qif", 1, {{"2018-12-19", -25, "COUNTY WASTE", 0}}, {}, 0, false},
        {"gnucash/inconsistent-per-record-formats.qif",
         2,
         {{"2024-01-25", 10, "YMD-only date test", 0}, {"2024-01-25", 20, "MDY-only date test", 0}},
         {},
         0,
         false},
        {"gnucash/iso-multi-day31-last.qif",
         4,
         {{"2023-01-02", 20, "ISO date test 2", 0},
          {"2023-02-03", 30, "ISO date test 3", 0},
          {"2023-12-11", 40, "ISO date test 4", 0},
          {"2022-12-31", 10, "ISO date test 1", 0}},
         {},
         0,
         true},
        {"gnucash/mixed-price-ymd-transaction-mdy.qif",
         1,
         {{"2024-02-03", 10, "Date format test", 0}},
         {},
         0,
         false},
        // Year, day, month is no order the recogniser knows.
        {"gnucash/ydm-day13.qif", 1, {{"today", 10, "Date format test", 0}}, {}, 0, false},
        {"gnucash/ymd-apostrophe.qif", 1, {{"2024-01-02", 10, "Date format test", 0}}, {}, 0, false},
        {"gnucash/ymd-compact.qif", 1, {{"2024-01-02", 10, "Date format test", 0}}, {}, 0, false},
        {"gnucash/ymd-slash.qif", 1, {{"2024-01-02", 10, "Date format test", 0}}, {}, 0, false},
        {"quiffen/test.qif",
         7,
         {{"2020-02-10", 0, "Opening Balance", 0},
          {"2020-02-14", 67.5, "T-Mobile", 2},
          {"2020-02-14", 32, "US Post Office", 0},
          {"2020-02-12", -10, "Target", 2},
          {"2020-02-11", -25, "Walmart", 0},
          // A date line inside the split list dates the whole record.
          {"2020-01-10", -100, "Amazon.com", 4},
          {"2020-02-14", 100, "Test investment", 0}},
         {},
         2,
         false},
        {"quiffen/test_split.qif", 1, {{"2000-01-01", -10, "A Payee", 2}}, {}, 0, false},
        {"quiffen/test_FMQifTest2023-10-18.qif",
         3,
         {{"2023-10-18", 0, "Er\u00f6ffnungssaldo", 0}, {"2023-10-18", 200, "Donor", 2}},
         {{"none", 200, "Donor", 2}},
         118,
         false},
    };
    return cases;
}

// Compares element by element in delivery order. The ASSERT_EQ on the size returns only from this
// helper, so the caller still checks the memorized list after an item mismatch.
void ExpectTransactions(const std::vector<TParsedTransaction*>& got, const std::vector<Txn>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "transaction " << i);
        const TParsedTransaction* T = got[i];
        const Txn& e = expected[i];
        // A "today" entry stands for a date the parser could not convert, which it replaces with
        // the clock's current day.
        if (QString::fromUtf8(e.date) == QLatin1String("today"))
            EXPECT_DOUBLE_EQ(T->Date(), Clock::Today());
        else
            EXPECT_EQ(Day(T->Date()), QString::fromUtf8(e.date));
        EXPECT_DOUBLE_EQ(T->Amount(), e.amount);
        EXPECT_EQ(T->Payee(), QString::fromUtf8(e.payee));
        EXPECT_EQ(T->Split().size(), e.splitParts);
        // A transaction counts as a split parent exactly when it has parts. For example, 2 parts
        // expects true and 0 parts expects false.
        EXPECT_EQ(T->SplitParent(), e.splitParts > 0);
    }
}

// Expands to an unbraced if whose body is GTEST_SKIP plus the streamed message, so it must be used
// as a whole statement ended by the caller's semicolon.
#define SKIP_WITHOUT_CORPUS()                                                                                \
    if (!QDir(CorpusDir()).exists())                                                                         \
    GTEST_SKIP() << "no QIF sample folder at " << CorpusDir().toStdString()                                  \
                 << " (the public samples beside the project)"

} // namespace

// Walks every file under the sample folder recursively, not only those in the table, so any sample
// that is added is checked without a table entry.
TEST(QIFCorpus, EveryFileReadsWithoutError) {
    SKIP_WITHOUT_CORPUS();
    const QDir root(CorpusDir());
    QDirIterator it(CorpusDir(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        // The path relative to the folder is both the trace label and the file name handed to the
        // parser.
        const QString relative = root.relativeFilePath(it.next());
        // The account list is process-wide. Without a reset, the IndexOf and HasTransactions
        // checks would also see accounts left by earlier files.
        ResetProcessState();
        SCOPED_TRACE(relative.toStdString());
        const Reading r = ReadCorpusFile(relative);
        EXPECT_FALSE(r.threw);
        EXPECT_GE(r.result, 0);
        // The parser's result counts memorized transactions as well as ordinary ones.
        EXPECT_EQ(static_cast<size_t>(r.result), r.items.size() + r.memorized.size());
        // Every delivered transaction stands in a live account.
        for (const TParsedTransaction* T : r.items)
            EXPECT_GE(ParsedAccountList::IndexOf(T->Account()), 0);
        // No account without transactions is left behind.
        for (const TParsedAccount* A : ParsedAccountList::Items())
            EXPECT_TRUE(A->HasTransactions());
        ++files;
    }
    // Guards against a folder that exists but holds no files, which would otherwise pass without
    // checking anything.
    EXPECT_GT(files, 0);
}

TEST(QIFCorpus, TransactionsOfEachFile) {
    SKIP_WITHOUT_CORPUS();
    for (const FileCase& c : Corpus()) {
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        // A missing sample is reported and skipped, so the other table entries are still checked.
        if (!QFile::exists(CorpusDir() + QStringLiteral("/") + path)) {
            ADD_FAILURE() << "sample missing";
            continue;
        }
        ResetProcessState();
        const Reading r = ReadCorpusFile(path);
        // Unlike a missing file, an exception ends the whole test, and later table entries go
        // unchecked.
        ASSERT_FALSE(r.threw);
        EXPECT_EQ(r.result, c.count);
        ExpectTransactions(r.items, c.items);
        ExpectTransactions(r.memorized, c.memorized);
        EXPECT_EQ(r.categories.size(), static_cast<size_t>(c.categories));
        // The rescan flag is part of the state reset above, so it reflects this file alone.
        EXPECT_EQ(TDateHelper::RescanNeeded(), c.rescan);
        // Delivered items are numbered 1, 2, 3 … in delivery order.
        for (size_t i = 0; i < r.items.size(); ++i)
            EXPECT_EQ(r.items[i]->Row(), static_cast<int>(i) + 1);
    }
}

// The !Account block's name and its Bank type code 1 reach the transaction, and only one account
// results.
TEST(QIFCorpus, AccountBlockNamesTheAccount) {
    SKIP_WITHOUT_CORPUS();
    const Reading r = ReadCorpusFile(QStringLiteral("actual/qif-account.qif"));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0]->AccountName(), QStringLiteral("Checking Main"));
    EXPECT_EQ(r.items[0]->AccountType(), 1);
    EXPECT_EQ(ParsedAccountList::Count(), 1);
}

TEST(QIFCorpus, MixedExportWithCategoriesClassesAndSecurities) {
    SKIP_WITHOUT_CORPUS();
    const Reading r = ReadCorpusFile(QStringLiteral("quiffen/test.qif"));
    ASSERT_EQ(r.items.size(), 7u);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    const TParsedAccount* A = ParsedAccountList::At(0);
    EXPECT_EQ(A->AccountRawType(), QStringLiteral("Bank"));
    EXPECT_EQ(A->FileName(), QStringLiteral("test.qif"));
    // The balance is the sum of all seven amounts, including the investment record: 0 + 67.5 + 32
    // − 10 − 25 − 100 + 100 = 64.5.
    EXPECT_DOUBLE_EQ(A->Balance(), 64.5);

    ASSERT_EQ(r.categories.size(), 2u);
    EXPECT_EQ(r.categories[0]->Name(), QStringLiteral("Investments:Stocks"));
    EXPECT_EQ(r.categories[0]->CategoryType(), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(r.categories[0]->Budget(), 1000);
    EXPECT_EQ(r.categories[1]->TaxSchedule(), QStringLiteral("Tax schedule here"));

    const TParsedTransaction* phone = r.items[1];
    EXPECT_EQ(phone->Split()[0]->Memo(), QStringLiteral("sign up credit"));
    EXPECT_DOUBLE_EQ(phone->Split()[1]->SplitAmount(), 82.5);
    EXPECT_EQ(phone->Split()[1]->RawCategory(), QStringLiteral("Bills:Cell Phone/Test class"));
    EXPECT_EQ(r.items[4]->CheckNum(), QStringLiteral("123"));
    EXPECT_EQ(r.items[3]->Split()[1]->Memo(), QStringLiteral("50% 2"));

    // The investment section goes on in the bank account the file opened with.
    const TParsedTransaction* invest = r.items[6];
    EXPECT_EQ(invest->Account(), A);
    EXPECT_EQ(invest->SecurityName(), QStringLiteral("$AAPL"));
    EXPECT_DOUBLE_EQ(invest->Quantity(), 376);
    EXPECT_DOUBLE_EQ(invest->Price(), 32);
    EXPECT_DOUBLE_EQ(invest->Commission(), 10);

    // Security records without a name are not registered; the symbol may begin with "^".
    ASSERT_EQ(SecurityRegistry::Count(), 1);
    const TSecurity* S = SecurityRegistry::Find(QStringLiteral("BITCOIN - USD"));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->Ticker, QStringLiteral("^BTCUSD"));
    EXPECT_EQ(S->TypeID, QStringLiteral("Stock"));
}

TEST(QIFCorpus, Latin1ExportWithAccountListAndMemorizedTransactions) {
    SKIP_WITHOUT_CORPUS();
    const Reading r = ReadCorpusFile(QStringLiteral("quiffen/test_FMQifTest2023-10-18.qif"));
    ASSERT_EQ(r.items.size(), 2u);
    ASSERT_EQ(r.memorized.size(), 1u);
    // Both records belong to the account of the account block; memorized ones have their own.
    const TParsedAccount* bank = r.items[0]->Account();
    EXPECT_EQ(r.items[1]->Account(), bank);
    EXPECT_EQ(bank->AccountName(), QStringLiteral("KD-Bank Berlin"));
    EXPECT_EQ(bank->AccountType(), 1);
    EXPECT_NE(r.memorized[0]->Account(), bank);
    EXPECT_EQ(r.memorized[0]->Account()->FileName(), QStringLiteral("Memorized(Internal)"));
    EXPECT_EQ(ParsedAccountList::Count(), 2);

    EXPECT_EQ(r.items[0]->RawCategory(), QStringLiteral("[KD-Bank Berlin]"));
    EXPECT_EQ(r.items[1]->Memo(), QStringLiteral("Donation for Welthungerhilfe"));
    EXPECT_DOUBLE_EQ(r.items[1]->Split()[0]->SplitAmount(), 200);
    // A part amount of 0 is kept as a part here, because the other part is non-zero.
    EXPECT_DOUBLE_EQ(r.items[1]->Split()[1]->SplitAmount(), 0);
    EXPECT_EQ(r.memorized[0]->TransType(), QStringLiteral("Deposit transaction"));

    int income = 0;
    // Each comparison adds 1 for an income category; 14 of the 118 categories are of type "I".
    for (const auto& C : r.categories)
        income += C->CategoryType() == QLatin1String("I");
    EXPECT_EQ(income, 14);
    EXPECT_EQ(r.categories[0]->Name(), QStringLiteral("Erstattungen"));
    EXPECT_EQ(r.categories[0]->Description(), QStringLiteral("R\u00fcckerstattungen von Versicherungen"));
    EXPECT_EQ(r.categories.back()->Name(), QStringLiteral("Donation"));
}

// Securities listed before the bank transactions are registered, and they do not keep the
// following bank section from making exactly one Bank account.
TEST(QIFCorpus, SecurityListBeforeTheTransactions) {
    SKIP_WITHOUT_CORPUS();
    const Reading r = ReadCorpusFile(QStringLiteral("gnucash/mixed-price-ymd-transaction-mdy.qif"));
    ASSERT_EQ(SecurityRegistry::Count(), 1);
    const TSecurity* S = SecurityRegistry::Find(QStringLiteral("QIF DATE TEST"));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->Ticker, QStringLiteral("ABC"));
    EXPECT_EQ(S->TypeID, QStringLiteral("Stock"));
    EXPECT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(r.items[0]->AccountRawType(), QStringLiteral("Bank"));
}
