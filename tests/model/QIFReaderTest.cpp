/*
 * Tests drive TQIFParser::ParseStrings and ParseFile with inline line lists or fixture files, then
 * check what reaches the callbacks and the process-wide state: the parsed account list, the
 * security registry, the learned date order and the remap codes. Read connects every callback to
 * one Reading. Its load callback logs each (mode, progress) call and, in mode 1, may answer false
 * to stop the read. With starts from default ReadOptions and changes only what a test names. Tests
 * that read more than once call ResetProcessState between reads, because accounts, securities,
 * date learning and remap codes outlast a single parse.
 */
#include "model/DateHelper.h"
#include "model/ParsedCategory.h"
#include "model/QIFParser.h"
#include "model/Securities.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Accounts keep only the last path component as their file name, so records read under this path
// show "test.qif".
const QString kFile = QStringLiteral("/home/user/statements/test.qif");

struct ReadOptions {
    // The default date order is month-first, both optional callbacks are connected, and the
    // currency is USD.
    QString dateFormat = QStringLiteral("m/d/y");
    bool categoryCallback = true;
    bool memorizedCallback = true;
    QString currency = QStringLiteral("USD");
    QString fileName = kFile;
    // Answer of the load callback in mode 1; nullptr answers true.
    std::function<bool(int progress)> progress;
};

struct Reading {
    int result = 0;
    std::vector<TParsedTransaction*> items;
    std::vector<TParsedTransaction*> memorized;
    std::vector<std::unique_ptr<TParsedCategory>> categories;
    // One (mode, progress) entry per load callback call, in call order, for checking the start,
    // per-line and end protocol.
    std::vector<std::pair<int, int>> loads;
};

// Copies the defaults and applies the lambda, so a test writes only the option it changes.
template <typename F>
ReadOptions With(F change) {
    ReadOptions o;
    change(o);
    return o;
}

// A disabled category or memorized option leaves that std::function empty, which is how the parser
// is told that no receiver exists. The reset callback is always empty.
Reading Read(const QStringList& lines, const ReadOptions& o = {}) {
    Reading r;
    // The call is logged before the answer. For example, mode 1 with a progress function that
    // returns false answers false and stops the read, while modes 0 and 2 always answer true.
    TLoadCallback load = [&](int mode, int progress) {
        r.loads.emplace_back(mode, progress);
        return mode != 1 || !o.progress || o.progress(progress);
    };
    TImportItemCallback view = [&](TParsedTransaction* T) { r.items.push_back(T); };
    TImportCategoryItemCallback cat;
    if (o.categoryCallback)
        cat = [&](std::unique_ptr<TParsedCategory> C) { r.categories.push_back(std::move(C)); };
    TImportMemorizedItemCallback mem;
    if (o.memorizedCallback) mem = [&](TParsedTransaction* T) { r.memorized.push_back(T); };
    r.result = TQIFParser::ParseStrings(lines, o.fileName, load, view, cat, mem, TImportResetCallback(),
                                        o.dateFormat, o.currency);
    return r;
}

// Fixtures go through the same decode-and-split path as the corpus samples.
QStringList Fixture(const QString& name) {
    return SplitLines(
        DecodeSystemText(testsupport::ReadAll(testsupport::FixturePath(QStringLiteral("qif/") + name))));
}

QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* s : lines)
        l.append(QString::fromUtf8(s));
    return l;
}

// The time of day is shown because parsed dates land at 13:00, which the expectations spell out.
QString Day(TDateTime d) {
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), d);
}

// Each account becomes "name|file" in list order, so one comparison checks the count, the names
// and the file names.
std::vector<QString> AccountNames() {
    std::vector<QString> names;
    for (const TParsedAccount* A : ParsedAccountList::Items())
        names.push_back(A->AccountName() + QStringLiteral("|") + A->FileName());
    return names;
}

} // namespace

// ---- Line splitting -----------------------------------------------------------------------------

TEST(QIFReader, SplitQIFLine) {
    // Tag is the first character, except that K and X take two (as in "KC" or "XA"). SubTag is
    // split off at a colon only for "!" and "M" lines; a P line keeps its colon in Value.
    // FullValue is everything after the tag. Surrounding blanks and quotes are dropped, even an
    // unmatched leading quote. Empty, blank and "" lines give four empty fields.
    struct Case {
        const char* line;
        const char* tag;
        const char* subTag;
        const char* value;
        const char* fullValue;
    };
    const Case cases[] = {
        {"D01/02/2024", "D", "", "01/02/2024", "01/02/2024"},
        {"  T-12.50  ", "T", "", "-12.50", "-12.50"},
        {"!Type:Bank ", "!", "Type", "Bank", "Type:Bank"},
        {"!Type : Oth A", "!", "Type", "Oth A", "Type : Oth A"},
        {"!Account", "!", "", "Account", "Account"},
        {"MNote: paid late", "M", "Note", "paid late", "Note: paid late"},
        {"PName: with colon", "P", "", "Name: with colon", "Name: with colon"},
        {"KC", "KC", "", "", ""},
        {"XAsecond line", "XA", "", "second line", "second line"},
        {"K", "K", "", "", ""},
        {"\"PQuoted\"", "P", "", "Quoted", "Quoted"},
        {"\"PHalf quoted", "P", "", "Half quoted", "Half quoted"},
        {"$-15.00", "$", "", "-15.00", "-15.00"},
        {"^", "^", "", "", ""},
        {"", "", "", "", ""},
        {"   ", "", "", "", ""},
        {"\"\"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        TagValue tv;
        // Filling every field with "stale" first proves that SplitQIFLine overwrites each of them,
        // including setting it to empty.
        tv.Tag = tv.SubTag = tv.Value = tv.FullValue = QStringLiteral("stale");
        SplitQIFLine(QString::fromUtf8(c.line), tv);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(tv.Tag, QString::fromUtf8(c.tag));
        EXPECT_EQ(tv.SubTag, QString::fromUtf8(c.subTag));
        EXPECT_EQ(tv.Value, QString::fromUtf8(c.value));
        EXPECT_EQ(tv.FullValue, QString::fromUtf8(c.fullValue));
    }
}

// ---- Accounts and transactions ------------------------------------------------------------------

TEST(QIFReader, BankFileFillsOneAccount) {
    // Running balances: −12.5; then −12.5 + 1500 = 1487.5; then 1487.5 − 800 = 687.5. Without an
    // !Account block, the account name is the raw type "Bank".
    const Reading r = Read(Fixture(QStringLiteral("bank.qif")));
    ASSERT_EQ(r.result, 3);
    ASSERT_EQ(r.items.size(), 3u);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    const TParsedAccount* A = ParsedAccountList::At(0);
    EXPECT_EQ(A->AccountType(), 1);
    EXPECT_EQ(A->AccountRawType(), QStringLiteral("Bank"));
    EXPECT_EQ(A->AccountName(), QStringLiteral("Bank"));
    EXPECT_EQ(A->FileName(), QStringLiteral("test.qif"));
    EXPECT_EQ(A->Currency(), QStringLiteral("USD"));
    EXPECT_EQ(A->Transactions().Count(), 3);

    struct Expect {
        const char* date;
        double amount;
        double balance;
        const char* payee;
    };
    const Expect expect[] = {{"2018-03-05 13:00", -12.5, -12.5, "Grocery Store"},
                             {"2018-03-06 13:00", 1500, 1487.5, "Employer"},
                             {"2018-03-07 13:00", -800, 687.5, "Landlord"}};
    for (int i = 0; i < 3; ++i) {
        const TParsedTransaction* T = r.items[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(T->Row(), i + 1);
        EXPECT_EQ(T->Account(), A);
        EXPECT_EQ(Day(T->Date()), QString::fromUtf8(expect[i].date));
        EXPECT_DOUBLE_EQ(T->Amount(), expect[i].amount);
        EXPECT_DOUBLE_EQ(T->Balance(), expect[i].balance);
        EXPECT_EQ(T->Payee(), QString::fromUtf8(expect[i].payee));
    }
    EXPECT_DOUBLE_EQ(A->Balance(), 687.5);
    EXPECT_EQ(r.items[0]->CheckNum(), QStringLiteral("101"));
    EXPECT_EQ(r.items[0]->Memo(), QStringLiteral("Weekly shopping"));
    EXPECT_EQ(r.items[0]->RawCategory(), QStringLiteral("Food:Groceries"));
    EXPECT_EQ(r.items[0]->Cleared(), QStringLiteral("X"));
    EXPECT_EQ(r.items[0]->RawDate(), QStringLiteral("03/05/2018"));
    // AmountOut is the size of a negative amount: −12.50 gives 12.5.
    EXPECT_DOUBLE_EQ(r.items[0]->AmountOut(), 12.5);
    EXPECT_EQ(r.items[2]->Address(), QStringLiteral("12 Main St Apt 4"));
}

// Headers are matched without regard to case. Bank, CCard, Cash, Invst, Oth A and Oth L map to 1
// to 6. An unknown type such as Savings gets 0 but keeps its raw text as both the raw type and the
// name.
TEST(QIFReader, TypeHeadersSetTheAccountType) {
    struct Case {
        const char* header;
        int type;
        const char* rawType;
    };
    const Case cases[] = {
        {"!Type:Bank", 1, "Bank"},   {"!type:bank", 1, "bank"},       {"!TYPE:CCard", 2, "CCard"},
        {"!Type:Cash", 3, "Cash"},   {"!Type:Invst", 4, "Invst"},     {"!Type:Oth A", 5, "Oth A"},
        {"!Type:Oth L", 6, "Oth L"}, {"!Type:Savings", 0, "Savings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // Resetting per case gives each header a fresh account, rather than one found again from
        // an earlier case.
        ResetProcessState();
        const Reading r = Read(Lines({c.header, "D01/02/2024", "PX", "T-1.00", "^"}));
        ASSERT_EQ(r.items.size(), 1u);
        const TParsedAccount* A = r.items[0]->Account();
        EXPECT_EQ(A->AccountType(), c.type);
        EXPECT_EQ(A->AccountRawType(), QString::fromUtf8(c.rawType));
        EXPECT_EQ(A->AccountName(), QString::fromUtf8(c.rawType));
    }
}

TEST(QIFReader, CreditCardFile) {
    const Reading r = Read(Fixture(QStringLiteral("ccard.qif")));
    ASSERT_EQ(r.result, 2);
    const TParsedAccount* A = r.items[0]->Account();
    EXPECT_EQ(A->AccountType(), 2);
    EXPECT_EQ(A->AccountRawType(), QStringLiteral("CCard"));
    EXPECT_DOUBLE_EQ(r.items[0]->AmountOut(), 4.75);
    EXPECT_DOUBLE_EQ(r.items[1]->AmountIn(), 250);
    // −4.75 + 250 = 245.25.
    EXPECT_DOUBLE_EQ(r.items[1]->Balance(), 245.25);
}

// Records before any header share one account. It has an empty name, type 0, and the last
// component of the path as its file name, even for a path with backslashes.
TEST(QIFReader, TransactionsBeforeAnyHeaderGoToAnAccountForTheFile) {
    const Reading r =
        Read(Lines({"D01/02/2024", "PShop", "T-5.00", "^", "D01/03/2024", "T-6.00", "^"}),
             With([&](ReadOptions& o) { o.fileName = QStringLiteral("C:\\Users\\me\\export.qif"); }));
    ASSERT_EQ(r.result, 2);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    const TParsedAccount* A = ParsedAccountList::At(0);
    EXPECT_EQ(A->FileName(), QStringLiteral("export.qif"));
    EXPECT_TRUE(A->AccountName().isEmpty());
    EXPECT_EQ(A->AccountType(), 0);
    EXPECT_EQ(r.items[1]->Account(), A);
}

// T always sets the amount. U fills it only while it is still 0. Commas are thousands separators.
// A "$" line outside a split goes to AmountTransferred when the record already has an amount, and
// otherwise becomes the amount. None of these records becomes a split parent.
TEST(QIFReader, AmountLines) {
    struct Case {
        std::initializer_list<const char*> lines;
        double in;
        double out;
        double transferred;
    };
    const Case cases[] = {
        {{"T-12.50"}, 0, 12.5, 0},
        {{"T12.50"}, 12.5, 0, 0},
        {{"T1,234.56"}, 1234.56, 0, 0},
        {{"T0.00", "U-5.00"}, 0, 5, 0},   // U after a T of 0 sets the amount
        {{"T-3.00", "U-5.00"}, 0, 3, 0},  // U after a non-zero T is ignored
        {{"U-5.00", "T-7.00"}, 0, 7, 0},  // T always sets it
        {{"Tabc", "PX"}, 0, 0, 0},        // no amount reads as 0
        {{"T-5.00", "$-2.00"}, 0, 5, -2}, // "$" without a split part and with an amount
        {{"$-2.00"}, 0, 2, 0},            // "$" without a split part or an amount
    };
    for (const Case& c : cases) {
        ResetProcessState();
        // Each case is wrapped in a Bank header and an end marker, so it yields exactly one
        // record.
        QStringList lines{QStringLiteral("!Type:Bank")};
        for (const char* l : c.lines)
            lines.append(QString::fromUtf8(l));
        lines.append(QStringLiteral("^"));
        SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
        const Reading r = Read(lines);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_DOUBLE_EQ(r.items[0]->AmountIn(), c.in);
        EXPECT_DOUBLE_EQ(r.items[0]->AmountOut(), c.out);
        EXPECT_DOUBLE_EQ(r.items[0]->AmountTransferred(), c.transferred);
        EXPECT_FALSE(r.items[0]->SplitParent());
    }
}

// Each getter joins several fields with "|", so one string checks them together.
TEST(QIFReader, FieldLines) {
    using Getter = std::function<QString(const TParsedTransaction&)>;
    struct Case {
        std::initializer_list<const char*> lines;
        Getter get;
        const char* expected;
    };
    // QString::number prints the shortest form, so 3.0 appears as "3" and 12.5 as "12.5".
    static const auto num = [](double v) { return QString::number(v); };
    const Case cases[] = {
        {{"MNote: with colon"},
         [](const TParsedTransaction& T) { return T.Memo() + "|" + T.RawMemo(); },
         "Note: with colon|Note: with colon"},
        {{"PAcme"},
         [](const TParsedTransaction& T) { return T.Payee() + "|" + T.RawName() + "|" + T.MappedPayee(); },
         "Acme|Acme|Acme"},
        {{"N1234"},
         [](const TParsedTransaction& T) { return T.CheckNum() + "|" + T.InvestmentAction(); },
         "1234|"},
        {{"A12 Main St", "ASuite 4"},
         [](const TParsedTransaction& T) { return T.Address(); },
         "12 Main St Suite 4"},
        {{"XAline one", "XAline two"},
         [](const TParsedTransaction& T) { return T.Address2(); },
         "line one line two"},
        {{"LFood:Groceries"}, [](const TParsedTransaction& T) { return T.RawCategory(); }, "Food:Groceries"},
        {{"CX", "FR"}, [](const TParsedTransaction& T) { return T.Cleared() + "|" + T.Reimbursed(); }, "X|R"},
        {{"YAcme", "I12.5", "Q3", "O1.5"},
         [&](const TParsedTransaction& T) {
             return T.SecurityName() + "|" + num(T.Price()) + "|" + num(T.Quantity()) + "|" +
                    num(T.Commission());
         },
         "Acme|12.5|3|1.5"},
        {{"KC"}, [](const TParsedTransaction& T) { return T.TransType(); }, "Check transaction"},
        {{"KD"}, [](const TParsedTransaction& T) { return T.TransType(); }, "Deposit transaction"},
        {{"KP"}, [](const TParsedTransaction& T) { return T.TransType(); }, "Payment transaction"},
        {{"KI"}, [](const TParsedTransaction& T) { return T.TransType(); }, "Investment transaction"},
        {{"KE"}, [](const TParsedTransaction& T) { return T.TransType(); }, "Electronic payee transaction"},
        {{"KX", "PX"}, [](const TParsedTransaction& T) { return T.TransType(); }, ""},
        // Field tags are compared as written: a lower-case d is no date.
        {{"d01/02/2024", "PX"},
         [](const TParsedTransaction& T) { return T.RawDate() + "|" + num(T.Date()); },
         "|0"},
        {{"\"PQuoted\""}, [](const TParsedTransaction& T) { return T.Payee(); }, "Quoted"},
        {{"D1/ 1'00"},
         [](const TParsedTransaction& T) { return T.RawDate() + "|" + Day(T.Date()); },
         "1/ 1'00|2000-01-01 13:00"},
        {{"D2/10'2020"}, [](const TParsedTransaction& T) { return Day(T.Date()); }, "2020-02-10 13:00"},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        QStringList lines{QStringLiteral("!Type:Bank")};
        for (const char* l : c.lines)
            lines.append(QString::fromUtf8(l));
        // A record without date and amount is left out: each has an amount.
        lines.append(QStringLiteral("T-1.00"));
        lines.append(QStringLiteral("^"));
        SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
        const Reading r = Read(lines);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_EQ(c.get(*r.items[0]), QString::fromUtf8(c.expected));
    }
}

TEST(QIFReader, DateThatDoesNotConvertBecomesToday) {
    // Pinning the clock makes the "today" replacement a fixed, comparable value; the raw text is
    // still kept.
    Clock::SetFixed(EncodeDateTime(2024, 6, 30, 9, 15, 0, 0), 0);
    const Reading r = Read(Lines({"!Type:Bank", "Dnot a date", "T-1.00", "^"}));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0]->RawDate(), QStringLiteral("not a date"));
    EXPECT_DOUBLE_EQ(r.items[0]->Date(), Clock::Today());
}

// In an Invst account the N line fills the investment action and leaves the check number empty.
TEST(QIFReader, NumberLineOfAnInvestmentAccountIsTheAction) {
    const Reading r = Read(Lines({"!Type:Invst", "D03/05/2018", "NBuyX", "YAcme", "T-10.00", "^"}));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0]->InvestmentAction(), QStringLiteral("BuyX"));
    EXPECT_EQ(r.items[0]->RawInvestmentAction(), QStringLiteral("BuyX"));
    EXPECT_TRUE(r.items[0]->CheckNum().isEmpty());
}

// The currency argument is copied to each account and to each transaction.
TEST(QIFReader, CurrencyGoesToEveryAccount) {
    const Reading r = Read(Fixture(QStringLiteral("autoswitch.qif")),
                           With([&](ReadOptions& o) { o.currency = QStringLiteral("EUR"); }));
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    for (const TParsedAccount* A : ParsedAccountList::Items())
        EXPECT_EQ(A->Currency(), QStringLiteral("EUR"));
    EXPECT_EQ(r.items[0]->Currency(), QStringLiteral("EUR"));
}

// ---- Record boundaries ---------------------------------------------------------------------------

TEST(QIFReader, EndMarkerWithTextOnTheSameLine) {
    // Text after "^" is read as the next line, so each of these lines both ends one record and
    // starts another.
    const Reading r = Read(Lines(
        {"!Type:Bank", "D01/02/2024", "T-1.00", "^D01/03/2024", "T-2.00", "^D01/04/2024", "T-3.00", "^"}));
    ASSERT_EQ(r.result, 3);
    ASSERT_EQ(r.items.size(), 3u);
    EXPECT_EQ(Day(r.items[0]->Date()), QStringLiteral("2024-01-02 13:00"));
    EXPECT_EQ(Day(r.items[1]->Date()), QStringLiteral("2024-01-03 13:00"));
    EXPECT_EQ(Day(r.items[2]->Date()), QStringLiteral("2024-01-04 13:00"));
    EXPECT_DOUBLE_EQ(r.items[2]->Amount(), -3);
}

TEST(QIFReader, EndMarkerWithTextOnTheLastLine) {
    // The carried text is the last thing read; a record it starts without date is a cut one and is
    // left out.
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "T-1.00", "^T-2.00"}));
    ASSERT_EQ(r.result, 1);
    EXPECT_DOUBLE_EQ(r.items[0]->Amount(), -1);
    // One progress call per line read, the carried text included.
    int progressCalls = 0;
    // Only mode 1 calls count; they are the per-line progress calls.
    for (const auto& [mode, progress] : r.loads)
        progressCalls += mode == 1;
    EXPECT_EQ(progressCalls, 5);
}

// Each "^" of a run is an end marker; the blanks between them go. A line of 160,000 of them used
// to copy the rest of the line for every one (see QIFReaderBench for the time it takes).
TEST(QIFReader, RunOfEndMarkersOnOneLine) {
    // Blank-only records between markers are dropped. The "D01/04/2024" record ends at "^^" with
    // only a date. "T-3.00" and "D01/05/2024" form the fourth record, which is still open at the
    // end of the file.
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "T-1.00", "^^^^^D01/03/2024", "T-2.00",
                                  "^ ^ ^", "D01/04/2024", "^^T-3.00", "D01/05/2024"}));
    ASSERT_EQ(r.result, 4);
    ASSERT_EQ(r.items.size(), 4u);
    EXPECT_DOUBLE_EQ(r.items[0]->Amount(), -1);
    EXPECT_EQ(Day(r.items[1]->Date()), QStringLiteral("2024-01-03 13:00"));
    EXPECT_DOUBLE_EQ(r.items[1]->Amount(), -2);
    EXPECT_EQ(Day(r.items[2]->Date()), QStringLiteral("2024-01-04 13:00"));
    EXPECT_DOUBLE_EQ(r.items[2]->Amount(), 0); // its amount comes after its end
    EXPECT_DOUBLE_EQ(r.items[3]->Amount(), -3);
}

// A blank line followed by a C line ends the record, so "CX" and "T-2.00" form a second record.
// The blank after "^" only sits at a record start.
TEST(QIFReader, EmptyLineBeforeAClearedLineEndsARecord) {
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "T-1.00", "", "CX", "T-2.00", "^", "", "PNext",
                                  "D01/04/2024", "T-3.00"}));
    ASSERT_EQ(r.result, 3);
    EXPECT_DOUBLE_EQ(r.items[0]->Amount(), -1);
    EXPECT_TRUE(r.items[0]->Cleared().isEmpty());
    EXPECT_EQ(r.items[1]->Cleared(), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(r.items[1]->Amount(), -2);
    // An empty line before anything else is no end marker.
    EXPECT_EQ(r.items[2]->Payee(), QStringLiteral("Next"));
}

TEST(QIFReader, EmptyRecordsAreNotDelivered) {
    // Runs of "^" and blank lines make empty records that are neither delivered, counted nor
    // stored; the one real record is numbered 1.
    const Reading r = Read(Lines({"!Type:Bank", "^", "^", "", "^", "D01/02/2024", "T-1.00", "^", "^"}));
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(ParsedAccountList::At(0)->Transactions().Count(), 1);
    EXPECT_EQ(r.items[0]->Row(), 1);
}

// ---- Splits -------------------------------------------------------------------------------------

TEST(QIFReader, SplitTransactions) {
    // The phone record's amount is the sum of its parts: −15 + 82.5 = 67.5. The balances run 67.5,
    // then 67.5 − 10 = 57.5, then 57.5 − 20 = 37.5, so the last record's amount is −20.
    const Reading r = Read(Fixture(QStringLiteral("splits.qif")));
    ASSERT_EQ(r.result, 3);
    ASSERT_EQ(r.items.size(), 3u);

    const TParsedTransaction* phone = r.items[0];
    EXPECT_TRUE(phone->SplitParent());
    ASSERT_EQ(phone->Split().size(), 2);
    const TParsedTransaction* p0 = phone->Split()[0];
    const TParsedTransaction* p1 = phone->Split()[1];
    EXPECT_TRUE(p0->SplitPart());
    EXPECT_EQ(p0->RawCategory(), QStringLiteral("Bills:Phone"));
    EXPECT_EQ(p0->Memo(), QStringLiteral("sign up credit"));
    EXPECT_DOUBLE_EQ(p0->SplitAmount(), -15);
    EXPECT_EQ(p1->Memo(), QStringLiteral("new account"));
    EXPECT_DOUBLE_EQ(p1->SplitAmount(), 82.5);
    // Parts carry the parent's date and payee and live in its account.
    EXPECT_EQ(p0->Payee(), QStringLiteral("T-Mobile"));
    EXPECT_EQ(Day(p1->Date()), QStringLiteral("2020-02-14 13:00"));
    EXPECT_EQ(p0->Account(), phone->Account());
    EXPECT_DOUBLE_EQ(phone->Amount(), 67.5);
    EXPECT_DOUBLE_EQ(phone->Balance(), 67.5);
    // A split parent carries 0 in SplitAmount, while the ordinary record below carries its own
    // amount there.
    EXPECT_DOUBLE_EQ(phone->SplitAmount(), 0); // a split parent

    // Every part amount 0: an ordinary transaction.
    const TParsedTransaction* zero = r.items[1];
    EXPECT_FALSE(zero->SplitParent());
    EXPECT_TRUE(zero->Split().isEmpty());
    EXPECT_DOUBLE_EQ(zero->SplitAmount(), -10);

    // The file ends without "^": still a split parent; an "E" before the "S" opens the part.
    const TParsedTransaction* last = r.items[2];
    EXPECT_TRUE(last->SplitParent());
    ASSERT_EQ(last->Split().size(), 2);
    EXPECT_EQ(last->Split()[0]->Memo(), QStringLiteral("First half"));
    EXPECT_EQ(last->Split()[0]->RawCategory(), QStringLiteral("Food"));
    EXPECT_DOUBLE_EQ(last->Split()[1]->SplitAmount(), -15);
    EXPECT_DOUBLE_EQ(last->Balance(), 37.5);

    // The parts stay in the account, also those of the record that lost its split.
    EXPECT_EQ(phone->Account()->Transactions().Count(), 9);
}

TEST(QIFReader, SplitWithoutAmountsAtTheEndOfTheFileIsOrdinary) {
    // "S" lines with no "$" amounts give parts that are all zero, so the record stays ordinary
    // even at the end of the file.
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "T-4.00", "SFood", "SHome"}));
    ASSERT_EQ(r.result, 1);
    EXPECT_FALSE(r.items[0]->SplitParent());
    EXPECT_TRUE(r.items[0]->Split().isEmpty());
}

// ---- Categories ---------------------------------------------------------------------------------

TEST(QIFReader, CategoryList) {
    // Categories are numbered from 1 separately from transactions and are not counted in the
    // result.
    const Reading r = Read(Fixture(QStringLiteral("categories.qif")));
    ASSERT_EQ(r.categories.size(), 2u); // the blank line after the list starts no third one
    const TParsedCategory& food = *r.categories[0];
    EXPECT_EQ(food.Row(), 1);
    EXPECT_EQ(food.Name(), QStringLiteral("Food"));
    EXPECT_EQ(food.Description(), QStringLiteral("Food and drink"));
    EXPECT_EQ(food.CategoryType(), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(food.Budget(), 250);
    EXPECT_FALSE(food.Tax());
    const TParsedCategory& salary = *r.categories[1];
    EXPECT_EQ(salary.Row(), 2);
    EXPECT_EQ(salary.CategoryType(), QStringLiteral("I"));
    EXPECT_TRUE(salary.Tax());
    EXPECT_EQ(salary.TaxSchedule(), QStringLiteral("W-2"));
    // Categories are no transactions.
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0]->Row(), 1);
}

TEST(QIFReader, CategoryDeliveredWhenTheSectionOrTheFileEnds) {
    {
        // The next section header delivers the open category.
        const Reading r = Read(Lines({"!Type:Cat", "NFood", "!Type:Bank", "D01/02/2024", "T-1", "^"}));
        ASSERT_EQ(r.categories.size(), 1u);
        EXPECT_EQ(r.categories[0]->Name(), QStringLiteral("Food"));
    }
    ResetProcessState();
    {
        // Here "^" ends Food and the end of the file delivers Rent. With no transactions, the
        // result is 0 and no account is made.
        const Reading r = Read(Lines({"!Type:Cat", "NFood", "^", "NRent"}));
        ASSERT_EQ(r.categories.size(), 2u);
        EXPECT_EQ(r.categories[1]->Name(), QStringLiteral("Rent"));
        EXPECT_EQ(r.categories[1]->Row(), 2);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(ParsedAccountList::Count(), 0);
    }
}

// Without a receiver, categories are dropped, and the transaction count is unaffected.
TEST(QIFReader, CategoriesWithoutACallbackAreDropped) {
    const Reading r = Read(Fixture(QStringLiteral("categories.qif")),
                           With([&](ReadOptions& o) { o.categoryCallback = false; }));
    EXPECT_TRUE(r.categories.empty());
    EXPECT_EQ(r.result, 1);
}

// ---- Memorized transactions ---------------------------------------------------------------------

TEST(QIFReader, MemorizedTransactionsHaveTheirOwnAccount) {
    // The result counts both kinds: 2 + 2 = 4. Row numbers run through the whole file across both
    // kinds, so the second memorized record is row 3 and the second bank record is row 4.
    const Reading r = Read(Fixture(QStringLiteral("memorized.qif")));
    EXPECT_EQ(r.result, 4);
    ASSERT_EQ(r.items.size(), 2u);
    ASSERT_EQ(r.memorized.size(), 2u);
    const TParsedAccount* bank = r.items[0]->Account();
    const TParsedAccount* memorized = r.memorized[0]->Account();
    ASSERT_NE(bank, memorized);
    EXPECT_EQ(memorized->FileName(), QStringLiteral("Memorized(Internal)"));
    EXPECT_EQ(r.memorized[1]->Account(), memorized);
    EXPECT_EQ(memorized->Transactions().Count(), 2);
    EXPECT_EQ(r.memorized[0]->TransType(), QStringLiteral("Payment transaction"));
    EXPECT_EQ(r.memorized[1]->Payee(), QStringLiteral("Salary"));
    EXPECT_EQ(r.memorized[1]->Row(), 3);

    // The bank account holds only its own records, and its balance ignores the memorized ones.
    EXPECT_EQ(r.items[1]->Account(), bank);
    EXPECT_EQ(bank->Transactions().Count(), 2);
    // −11 is the sum of the two bank records only.
    EXPECT_DOUBLE_EQ(r.items[1]->Balance(), -11);
    EXPECT_EQ(r.items[1]->Row(), 4);
    EXPECT_EQ(ParsedAccountList::Count(), 2);
}

// The memorized account keeps an empty raw type, and the bank account made afterwards still gets
// the file name and the Bank type.
TEST(QIFReader, MemorizedListFirstThenTransactions) {
    const Reading r =
        Read(Lines({"!Type:Memorized", "PRent", "T-800", "^", "!Type:Bank", "D01/02/2024", "T-5", "^"}));
    ASSERT_EQ(r.memorized.size(), 1u);
    ASSERT_EQ(r.items.size(), 1u);
    const TParsedAccount* bank = r.items[0]->Account();
    EXPECT_NE(bank, r.memorized[0]->Account());
    EXPECT_EQ(bank->FileName(), QStringLiteral("test.qif"));
    EXPECT_EQ(bank->AccountRawType(), QStringLiteral("Bank"));
    EXPECT_EQ(bank->AccountType(), 1);
    EXPECT_TRUE(r.memorized[0]->Account()->AccountRawType().isEmpty());
}

// Memorized records are still counted and stored in the second account, just not handed to a
// receiver.
TEST(QIFReader, MemorizedWithoutACallbackAreCountedButNotDelivered) {
    const Reading r = Read(Fixture(QStringLiteral("memorized.qif")),
                           With([&](ReadOptions& o) { o.memorizedCallback = false; }));
    EXPECT_EQ(r.result, 4);
    EXPECT_EQ(r.items.size(), 2u);
    EXPECT_TRUE(r.memorized.empty());
    // They stay in their account.
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    EXPECT_EQ(ParsedAccountList::At(1)->Transactions().Count(), 2);
}

// ---- Securities and investments -----------------------------------------------------------------

TEST(QIFReader, SecuritiesAndInvestmentTransactions) {
    // The registry is looked up by upper-case name, as "ACME FUND" for a record whose security is
    // named "Acme Fund".
    const Reading r = Read(Fixture(QStringLiteral("investment.qif")));
    // Only records with both a name and a symbol are registered; a record never borrows the
    // name or symbol of the one before, but takes its type when it has none.
    ASSERT_EQ(SecurityRegistry::Count(), 2);
    const TSecurity* acme = SecurityRegistry::Find(QStringLiteral("ACME FUND"));
    ASSERT_NE(acme, nullptr);
    EXPECT_EQ(acme->ID, QStringLiteral("1"));
    EXPECT_EQ(acme->Ticker, QStringLiteral("ACMX"));
    EXPECT_EQ(acme->TypeID, QStringLiteral("Mutual Fund"));
    const TSecurity* beta = SecurityRegistry::Find(QStringLiteral("BETA CORP"));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->Ticker, QStringLiteral("BETA"));
    EXPECT_EQ(beta->TypeID, QStringLiteral("Mutual Fund"));
    EXPECT_EQ(SecurityRegistry::Find(QStringLiteral("GAMMA INC")), nullptr);

    ASSERT_EQ(r.result, 2);
    const TParsedTransaction* buy = r.items[0];
    EXPECT_EQ(buy->AccountType(), 4);
    EXPECT_EQ(buy->InvestmentAction(), QStringLiteral("Buy"));
    EXPECT_EQ(buy->SecurityName(), QStringLiteral("Acme Fund"));
    EXPECT_DOUBLE_EQ(buy->Price(), 10);
    EXPECT_DOUBLE_EQ(buy->Quantity(), 5);
    EXPECT_DOUBLE_EQ(buy->Commission(), 1.5);
    // 10 × 5 + 1.5 = 51.5: price times quantity plus commission.
    EXPECT_DOUBLE_EQ(buy->Amount(), 51.5);
    // The record still open at the end of the file takes the registry's facts.
    const TParsedTransaction* sell = r.items[1];
    EXPECT_EQ(sell->SecurityID(), QStringLiteral("2"));
    EXPECT_EQ(sell->Ticker(), QStringLiteral("BETA"));
    EXPECT_EQ(sell->SecurityType(), QStringLiteral("Mutual Fund"));
}

// ---- Dates --------------------------------------------------------------------------------------

TEST(QIFReader, DateOrderArgumentAndLearning) {
    // Only a date that cannot be read in the given order, such as a day of 13 or 25, is read the
    // other way; the dates around it keep the given order. RescanNeeded then reports that the file
    // needs another pass. For example, with m/d/y, 03/05, 13/05 and 04/05 give March 5, May 13 and
    // April 5. The order argument is case-insensitive.
    struct Case {
        const char* fixture;
        const char* format;
        const char* dates[3];
        bool rescan;
        const char* confirmed;
    };
    const Case cases[] = {
        // Read month-first until a day of 13 proves the file day-first.
        {"dayfirst.qif", "m/d/y", {"2018-03-05", "2018-05-13", "2018-04-05"}, true, "d/m/y"},
        {"dayfirst.qif", "d/m/y", {"2018-05-03", "2018-05-13", "2018-05-04"}, false, "d/m/y"},
        {"dayfirst.qif", "D/M/Y", {"2018-05-03", "2018-05-13", "2018-05-04"}, false, "d/m/y"},
        {"monthfirst.qif", "d/m/y", {"2018-03-05", "2018-12-25", "2018-05-04"}, true, "m/d/y"},
        {"monthfirst.qif", "m/d/y", {"2018-05-03", "2018-12-25", "2018-04-05"}, false, "m/d/y"},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        SCOPED_TRACE(std::string(c.fixture) + " " + c.format);
        const Reading r = Read(Fixture(QString::fromUtf8(c.fixture)),
                               With([&](ReadOptions& o) { o.dateFormat = QString::fromUtf8(c.format); }));
        ASSERT_EQ(r.items.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Day(r.items[static_cast<size_t>(i)]->Date()),
                      QString::fromUtf8(c.dates[i]) + QStringLiteral(" 13:00"));
        EXPECT_EQ(TDateHelper::RescanNeeded(), c.rescan);
        // The confirmed order is compared in lower case, because the case of the returned text is
        // not fixed here.
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat().toLower(), QString::fromUtf8(c.confirmed));
    }
}

TEST(QIFReader, DateOrderArgumentBecomesThePreferredOrder) {
    // The order passed to the parser replaces one set beforehand.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    Read(Lines({"!Type:Bank", "D03/05/2018", "T-1", "^"}),
         With([&](ReadOptions& o) { o.dateFormat = QStringLiteral("d/m/y"); }));
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
}

// ---- Account blocks -----------------------------------------------------------------------------

TEST(QIFReader, AutoSwitchAccountList) {
    // Row numbers continue across accounts, so the Visa record is row 3.
    const Reading r = Read(Fixture(QStringLiteral("autoswitch.qif")));
    ASSERT_EQ(r.result, 3);
    // The account list between !Option:AutoSwitch and !Clear:AutoSwitch makes no accounts;
    // empty accounts do not survive.
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    const TParsedAccount* checking = ParsedAccountList::At(0);
    const TParsedAccount* visa = ParsedAccountList::At(1);
    EXPECT_EQ(checking->AccountName(), QStringLiteral("Checking"));
    EXPECT_EQ(checking->AccountType(), 1);
    EXPECT_EQ(checking->FileName(), QStringLiteral("test.qif"));
    EXPECT_EQ(visa->AccountName(), QStringLiteral("Visa"));
    EXPECT_EQ(visa->AccountType(), 2);
    EXPECT_EQ(visa->AccountRawType(), QStringLiteral("CCard"));
    EXPECT_EQ(r.items[0]->Account(), checking);
    EXPECT_EQ(r.items[1]->Account(), checking);
    EXPECT_EQ(r.items[2]->Account(), visa);
    EXPECT_EQ(r.items[2]->Row(), 3);
}

TEST(QIFReader, RunningBalancesSurviveTheNextAccountHeader) {
    const Reading r = Read(Fixture(QStringLiteral("autoswitch.qif")));
    ASSERT_EQ(r.items.size(), 3u);
    // Each line carries the balance after itself, also once the account is closed by the next
    // account header.
    EXPECT_DOUBLE_EQ(r.items[0]->Balance(), 100);
    EXPECT_DOUBLE_EQ(r.items[1]->Balance(), 96.5);
    EXPECT_DOUBLE_EQ(r.items[0]->AccountBalance(), 96.5);
    EXPECT_DOUBLE_EQ(r.items[2]->Balance(), -20);
}

// The !Account block's type CCard (code 2) overrides the following !Type:Bank header, and the
// block's name is kept.
TEST(QIFReader, AccountBlockTypeWinsOverTheTypeHeader) {
    const Reading r =
        Read(Lines({"!Account", "NSavings", "TCCard", "^", "!Type:Bank", "D01/02/2024", "T-1", "^"}));
    ASSERT_EQ(r.items.size(), 1u);
    const TParsedAccount* A = r.items[0]->Account();
    EXPECT_EQ(A->AccountType(), 2);
    EXPECT_EQ(A->AccountRawType(), QStringLiteral("CCard"));
    EXPECT_EQ(A->AccountName(), QStringLiteral("Savings"));
}

TEST(QIFReader, StrayLinesBeforeAnAccountHeaderLeaveNoAccountBehind) {
    // An unknown option header and a comment start an (empty) record before the first account
    // header; the records that follow belong to the named account.
    const Reading r = Read(Lines({"!Option:MDY", "### exported", "!Account", "NEveryday", "TBank", "^",
                                  "!Type:Bank", "D01/02/2024", "T-1", "^", "D01/03/2024", "T-2", "^"}));
    ASSERT_EQ(r.result, 2);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(AccountNames(), std::vector<QString>{QStringLiteral("Everyday|test.qif")});
    EXPECT_EQ(r.items[0]->AccountName(), QStringLiteral("Everyday"));
    EXPECT_EQ(r.items[1]->AccountName(), QStringLiteral("Everyday"));
}

TEST(QIFReader, AccountHeaderWithoutRecordsLeavesNoAccount) {
    // Accounts named by blocks that receive no records are removed, whether they come before or
    // after the filled one.
    const Reading r = Read(Lines({"!Account", "NEmpty", "TBank", "^", "!Account", "NFull", "TBank", "^",
                                  "!Type:Bank", "D01/02/2024", "T-1", "^", "!Account", "NEmpty too", "^"}));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(AccountNames(), std::vector<QString>{QStringLiteral("Full|test.qif")});
}

// ---- Broken input -------------------------------------------------------------------------------

TEST(QIFReader, BrokenFileReadsNothing) {
    // Broken input gives no exception and no records, and the protocol still ends with (2, 0).
    const QStringList lines = Fixture(QStringLiteral("broken.qif"));
    ASSERT_FALSE(lines.isEmpty());
    Reading r;
    ASSERT_NO_THROW(r = Read(lines));
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.items.empty());
    EXPECT_TRUE(r.memorized.empty());
    EXPECT_EQ(ParsedAccountList::Count(), 0);
    ASSERT_FALSE(r.loads.empty());
    EXPECT_EQ(r.loads.back(), std::make_pair(2, 0));
}

TEST(QIFReader, EmptyInput) {
    const Reading r = Read(QStringList());
    EXPECT_EQ(r.result, 0);
    // The start call (0, 0) and the end call (2, 0) come with no per-line calls between them.
    EXPECT_EQ(r.loads, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

// ---- Load callback protocol ---------------------------------------------------------------------

TEST(QIFReader, LoadCallbackProtocol) {
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "T-1", "^", "D01/03/2024", "T-2", "^"}));
    const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
                                                    {1, 1}, {1, 1}, {1, 1}, {2, 2}};
    EXPECT_EQ(r.loads, expected);
}

TEST(QIFReader, FalseProgressAnswerStopsReading) {
    // Stop before the fifth line: the first record is complete, nothing of the second is read.
    int calls = 0;
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "T-1", "^", "D01/03/2024", "T-2", "^"}),
                           With([&](ReadOptions& o) { o.progress = [&](int) { return ++calls < 5; }; }));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.loads.back(), std::make_pair(2, 1));
    EXPECT_EQ(ParsedAccountList::At(0)->Transactions().Count(), 1);
}

TEST(QIFReader, StopInsideARecordCompletesWhatWasRead) {
    int calls = 0;
    const Reading r = Read(Lines({"!Type:Bank", "D01/02/2024", "YAcme", "T-1", "^"}),
                           With([&](ReadOptions& o) { o.progress = [&](int) { return ++calls < 4; }; }));
    ASSERT_EQ(r.result, 1);
    EXPECT_DOUBLE_EQ(r.items[0]->Amount(), 0);
    EXPECT_EQ(r.items[0]->SecurityName(), QStringLiteral("Acme"));
    EXPECT_EQ(r.loads.back(), std::make_pair(2, 1));
}

TEST(QIFReader, ErrorInACallbackStillEndsTheProtocol) {
    std::vector<std::pair<int, int>> loads;
    TLoadCallback load = [&](int mode, int progress) {
        loads.emplace_back(mode, progress);
        return true;
    };
    int delivered = 0;
    // The receiver throws on the second delivery. The exception leaves ParseStrings, yet the end
    // call (2, 2) is still made, and the !Account line after it is never reached.
    TImportItemCallback view = [&](TParsedTransaction*) {
        if (++delivered == 2) throw std::runtime_error("receiver failed");
    };
    const QStringList lines = Lines(
        {"!Type:Bank", "D01/02/2024", "T-1", "^", "D01/03/2024", "T-2", "^", "!Account", "NNext", "^", "PX"});
    EXPECT_THROW(
        TQIFParser::ParseStrings(lines, kFile, load, view, {}, {}, {}, QStringLiteral("m/d/y"), QString()),
        std::runtime_error);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), std::make_pair(2, 2));
    // What was read stays in its account.
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(ParsedAccountList::At(0)->Transactions().Count(), 2);
}

TEST(QIFReader, ErrorLeavesNoEmptyAccount) {
    // The error comes before the second line, after the type header made the account.
    int progressCalls = 0;
    bool ended = false;
    // Throws on the second per-line call, before "PX". The end call still comes, and the account
    // made by the type header is removed because it holds no records.
    TLoadCallback load = [&](int mode, int) {
        if (mode == 1 && ++progressCalls == 2) throw std::runtime_error("stop");
        if (mode == 2) ended = true;
        return true;
    };
    EXPECT_THROW(TQIFParser::ParseStrings(
                     Lines({"!Type:Bank", "PX"}), kFile, load, [](TParsedTransaction*) {}, {}, {}, {},
                     QString(), QString()),
                 std::runtime_error);
    EXPECT_TRUE(ended);
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

// ---- Files --------------------------------------------------------------------------------------

TEST(QIFReader, ParseFile) {
    std::vector<TParsedTransaction*> items;
    // ParseFile takes the file name from the path and applies the currency argument. A missing
    // file gives 0, and unlike ParseStrings, an exception raised while reading is caught and also
    // gives 0.
    const int n = TQIFParser::ParseFile(
        testsupport::FixturePath(QStringLiteral("qif/bank.qif")), {},
        [&](TParsedTransaction* T) { items.push_back(T); }, {}, {}, {}, QStringLiteral("m/d/y"),
        QStringLiteral("CAD"));
    EXPECT_EQ(n, 3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->FileName(), QStringLiteral("bank.qif"));
    EXPECT_EQ(items[0]->Currency(), QStringLiteral("CAD"));

    EXPECT_EQ(TQIFParser::ParseFile(
                  testsupport::FixturePath(QStringLiteral("qif/missing.qif")), {}, [](TParsedTransaction*) {},
                  {}, {}, {}, QString(), QString()),
              0);
    // An error while reading gives 0.
    EXPECT_EQ(TQIFParser::ParseFile(
                  testsupport::FixturePath(QStringLiteral("qif/bank.qif")), {},
                  [](TParsedTransaction*) { throw std::runtime_error("receiver failed"); }, {}, {}, {},
                  QString(), QString()),
              0);
}

TEST(QIFReader, RemapCodesMoveFieldsOfEveryRecord) {
    const QStringList lines =
        Lines({"!Type:Bank", "D01/02/2024", "PShop", "MWeekly", "N42", "LFood", "T-1", "^"});
    {
        const Reading r = Read(lines);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_EQ(r.items[0]->Payee(), QStringLiteral("Shop"));
        EXPECT_EQ(r.items[0]->Memo(), QStringLiteral("Weekly"));
    }
    ResetProcessState();
    // The remap codes persist across reads until ResetProcessState; the category field is not
    // moved.
    TQIFParser::SetRemap(2, 3, 5, 0); // payee from memo, memo from payee, no check number
    const Reading r = Read(lines);
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0]->Payee(), QStringLiteral("Weekly"));
    EXPECT_EQ(r.items[0]->Memo(), QStringLiteral("Shop"));
    EXPECT_TRUE(r.items[0]->CheckNum().isEmpty());
    EXPECT_EQ(r.items[0]->RawCategory(), QStringLiteral("Food"));
    // The codes go back to 0 with the other options.
    ResetProcessState();
    EXPECT_EQ(Read(lines).items[0]->Payee(), QStringLiteral("Shop"));
}
