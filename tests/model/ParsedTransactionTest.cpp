/*
 * Checks TParsedTransaction through GoogleTest cases. They cover defaults and field isolation,
 * which setters mark the transaction touched, and how Amount splits into in and out. They also
 * cover text cleaning, the derived price, split parents and parts, reading account facts, account
 * assignment, memo repair, year moves and duplicate detection. Most cases build account-less
 * transactions through Loose, so a unique_ptr frees them. Cases that need an account allocate it
 * with new and later delete it, which also frees the transactions it holds. Table-driven cases
 * loop over a local Case array and stream a label into each expectation, so a failure names its
 * row.
 */
#include "model/ParsedTransaction.h"

#include "model/ParsedAccount.h"
#include "model/Securities.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A transaction without account, freed at the end of the test.
std::unique_ptr<TParsedTransaction> Loose() {
    // The default constructor leaves Account() null, as NewTransactionIsEmpty checks, so no
    // account lists this object and the returned unique_ptr alone frees it.
    return std::make_unique<TParsedTransaction>();
}

// Single characters that the cleaned setters rewrite: CleanedSettersCleanAndPlainOnesDoNot expects
// kBullet to read back as '-' and kLeftQuote as an apostrophe.
const QString kBullet = QString(QChar(0x2022));
const QString kLeftQuote = QString(QChar(0x2018));

} // namespace

TEST(TParsedTransaction, NewTransactionIsEmpty) {
    auto T = Loose();
    EXPECT_FALSE(T->isTouched());
    // Rate is the one stored number that starts at 1 rather than 0; StoredFields records this by
    // giving Rate the initial text "1".
    EXPECT_EQ(T->Rate(), 1.0);
    EXPECT_EQ(T->Amount(), 0.0);
    // A Date of 0 is also the value AssumedYearMovesAndPrintedYearStays uses for a transaction
    // with no date, which MoveAssumedYear leaves at 0.
    EXPECT_EQ(T->Date(), 0.0);
    EXPECT_EQ(T->Account(), nullptr);
    EXPECT_TRUE(T->Split().isEmpty());
    EXPECT_FALSE(T->HasAmount());
    EXPECT_FALSE(T->HasCategoryOrMemo());
    EXPECT_TRUE(T->Payee().isEmpty());
    EXPECT_TRUE(T->Currency().isEmpty());
}

// Every stored field, read as text, with a setter that gives it a value of its own.
struct FieldAccess {
    // Streamed into failed expectations, so the log names the field that went wrong.
    const char* name;
    // Writes a value that differs from initial, so a changed reading proves the write reached the
    // field.
    std::function<void(TParsedTransaction&)> set;
    // Numeric fields are read through QString::number, so one text comparison serves text and
    // numbers alike.
    std::function<QString(const TParsedTransaction&)> read;
    QString initial; // what a new transaction reads
};

// Each text field gets "v-" plus its own name, e.g. "v-Memo". Each number gets a distinct value
// from 2.5 to 9.5, or a date serial from 45001 to 45003. Because no two fields share a value, a
// setter that also wrote a neighbour would show up as a wrong reading.
std::vector<FieldAccess> StoredFields() {
    using T = TParsedTransaction;
    // Takes pointers to the member setter and getter. The [=] captures copy value and both
    // pointers into the lambdas, so the entry stays usable after this helper returns.
    auto text = [](const char* name, void (T::*set)(const QString&), const QString& (T::*get)() const) {
        const QString value = QStringLiteral("v-") + QLatin1String(name);
        return FieldAccess{name, [=](T& t) { (t.*set)(value); }, [=](const T& t) { return (t.*get)(); },
                           QString()};
    };
    // initial defaults to "0" because QString::number(0.0) gives "0"; Rate passes "1", matching
    // QString::number(1.0).
    auto number = [](const char* name, void (T::*set)(double), double (T::*get)() const, double value,
                     const char* initial = "0") {
        return FieldAccess{name, [=](T& t) { (t.*set)(value); },
                           [=](const T& t) { return QString::number((t.*get)()); }, QLatin1String(initial)};
    };
    // Currency and RawCategory are written as plain lambdas instead of going through text().
    // RawCategory reads back through RawJustCategory because RawCategory() joins the tag in, as
    // TagAndCategoryTexts shows.
    return {
        text("RawDate", &T::SetRawDate, &T::RawDate),
        text("RawClass", &T::SetRawClass, &T::RawClass),
        text("ParentClass", &T::SetParentClass, &T::ParentClass),
        text("IIFType", &T::SetIIFType, &T::IIFType),
        text("InvItem", &T::SetInvItem, &T::InvItem),
        text("MappedCategory", &T::SetMappedCategory, &T::MappedCategory),
        text("TransType", &T::SetTransType, &T::TransType),
        text("OptionSellType", &T::SetOptionSellType, &T::OptionSellType),
        text("OptionBuyType", &T::SetOptionBuyType, &T::OptionBuyType),
        text("Entry", &T::SetEntry, &T::Entry),
        text("Cleared", &T::SetCleared, &T::Cleared),
        text("Reimbursed", &T::SetReimbursed, &T::Reimbursed),
        text("InvestmentAction", &T::SetInvestmentAction, &T::InvestmentAction),
        text("RawInvestmentAction", &T::SetRawInvestmentAction, &T::RawInvestmentAction),
        text("SecurityName", &T::SetSecurityName, &T::SecurityName),
        text("SecurityID", &T::SetSecurityID, &T::SecurityID),
        text("Ticker", &T::SetTicker, &T::Ticker),
        text("SecurityType", &T::SetSecurityType, &T::SecurityType),
        text("CheckNum", &T::SetCheckNum, &T::CheckNum),
        text("Reference", &T::SetReference, &T::Reference),
        text("Reference2", &T::SetReference2, &T::Reference2),
        text("RawMemo", &T::SetRawMemo, &T::RawMemo),
        text("RawName", &T::SetRawName, &T::RawName),
        text("NameType", &T::SetNameType, &T::NameType),
        text("MappedPayee", &T::SetMappedPayee, &T::MappedPayee),
        text("Address", &T::SetAddress, &T::Address),
        text("Address2", &T::SetAddress2, &T::Address2),
        text("Memo", &T::SetMemo, &T::Memo),
        text("RawTag", &T::SetRawTag, &T::RawTag),
        {"Currency", [](T& t) { t.SetCurrency(QStringLiteral("v-Currency")); },
         [](const T& t) { return t.Currency(); }, QString()},
        {"RawCategory", [](T& t) { t.SetRawCategory(QStringLiteral("v-RawCategory")); },
         [](const T& t) { return t.RawJustCategory(); }, QString()},
        number("Quantity", &T::SetQuantity, &T::Quantity, 2.5),
        number("Commission", &T::SetCommission, &T::Commission, 3.5),
        number("AmountTransferred", &T::SetAmountTransferred, &T::AmountTransferred, 4.5),
        number("Fees", &T::SetFees, &T::Fees, 5.5),
        number("Markup", &T::SetMarkup, &T::Markup, 6.5),
        number("Price", &T::SetPrice, &T::Price, 7.5),
        number("Rate", &T::SetRate, &T::Rate, 8.5, "1"),
        number("Balance", &T::SetBalance, &T::Balance, 9.5),
        number("SettleDate", &T::SetSettleDate, &T::SettleDate, 45001),
        number("TradeDate", &T::SetTradeDate, &T::TradeDate, 45002),
        number("InitiatedDate", &T::SetInitiatedDate, &T::InitiatedDate, 45003),
    };
}

// Field isolation: every stored field starts at its default, and setting any one of them moves no
// other.
TEST(TParsedTransaction, EachFieldReadsItsDefaultUntilItIsSet) {
    const std::vector<FieldAccess> fields = StoredFields();
    auto fresh = Loose();
    // First pass: a fresh transaction reads each field's initial text.
    for (const FieldAccess& f : fields)
        EXPECT_EQ(f.read(*fresh), f.initial) << f.name;
    // Setting one field leaves every other one at its default, also the ones kept apart from
    // the common fields.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A new transaction per field, so the single set() call is the only change that can show.
        auto T = Loose();
        fields[i].set(*T);
        // The write must be visible; otherwise a setter that dropped its value would pass the
        // isolation loop trivially.
        EXPECT_NE(fields[i].read(*T), fields[i].initial) << fields[i].name;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k != i) {
                // The message names both fields, e.g. "RawMemo changed Memo", since several fields
                // mostly mirror another and are the likeliest to leak.
                EXPECT_EQ(fields[k].read(*T), fields[k].initial)
                    << fields[i].name << " changed " << fields[k].name;
            }
        }
    }
    // Security look-ups and split clearing on a transaction without any of those fields change nothing.
    RegisterSecurityById(QStringLiteral("123"), QString(), QStringLiteral("Fund"), QStringLiteral("FND"));
    // A security is now registered under id 123, but this transaction has empty SecurityName and
    // SecurityID, so neither look-up may fill anything from it.
    auto T = Loose();
    T->PopulateSecurityByName();
    T->PopulateSecurityById();
    // ClearSplit on a list that is already empty must be harmless.
    T->ClearSplit();
    EXPECT_TRUE(T->Split().isEmpty());
    // Index 0 of an empty split list reads 0 and empty text rather than failing.
    EXPECT_EQ(T->GetSplitAmounts(0), 0.0);
    EXPECT_TRUE(T->GetSplitCategory(0).isEmpty());
    // Price stays 0: with quantity 0 the derived price is also 0, as DerivedPrice checks.
    EXPECT_EQ(T->Price(), 0.0);
    EXPECT_EQ(T->SplitAmount(), 0.0);
    EXPECT_TRUE(T->SecurityName().isEmpty());
    // None of the look-ups or the clear counts as a change.
    EXPECT_FALSE(T->isTouched());
}

TEST(TParsedTransaction, EverySetterButRawInvestmentActionMarksTouched) {
    // Target for the SwitchAccount entry below.
    TParsedAccount* A = new TParsedAccount(QStringLiteral("f.ofx"));
    const QString s = QStringLiteral("x");
    // Many entries write the default value itself (Rate 1.0, zeros, false), so the table checks
    // that calling each setter touches, not that the stored value changed.
    const std::vector<std::pair<const char*, std::function<void(TParsedTransaction&)>>> setters = {
        {"Row", [](TParsedTransaction& t) { t.SetRow(1); }},
        {"Id", [](TParsedTransaction& t) { t.SetId(1); }},
        {"TransactionType", [](TParsedTransaction& t) { t.SetTransactionType(1); }},
        {"Category", [](TParsedTransaction& t) { t.SetCategory(1); }},
        {"AlreadyAdded", [](TParsedTransaction& t) { t.SetAlreadyAdded(1); }},
        {"Date", [](TParsedTransaction& t) { t.SetDate(45000); }},
        {"SettleDate", [](TParsedTransaction& t) { t.SetSettleDate(45000); }},
        {"TradeDate", [](TParsedTransaction& t) { t.SetTradeDate(45000); }},
        {"InitiatedDate", [](TParsedTransaction& t) { t.SetInitiatedDate(45000); }},
        {"Rate", [](TParsedTransaction& t) { t.SetRate(1.0); }},
        {"Quantity", [](TParsedTransaction& t) { t.SetQuantity(0); }},
        {"Commission", [](TParsedTransaction& t) { t.SetCommission(0); }},
        {"AmountTransferred", [](TParsedTransaction& t) { t.SetAmountTransferred(0); }},
        {"Fees", [](TParsedTransaction& t) { t.SetFees(0); }},
        {"Markup", [](TParsedTransaction& t) { t.SetMarkup(0); }},
        {"SplitAmount", [](TParsedTransaction& t) { t.SetSplitAmount(0); }},
        {"Price", [](TParsedTransaction& t) { t.SetPrice(0); }},
        {"Amount", [](TParsedTransaction& t) { t.SetAmount(0); }},
        {"AmountIn", [](TParsedTransaction& t) { t.SetAmountIn(0); }},
        {"AmountOut", [](TParsedTransaction& t) { t.SetAmountOut(0); }},
        {"Balance", [](TParsedTransaction& t) { t.SetBalance(0); }},
        {"IsAdjustment", [](TParsedTransaction& t) { t.SetIsAdjustment(false); }},
        {"Billable", [](TParsedTransaction& t) { t.SetBillable(false); }},
        {"SplitPart", [](TParsedTransaction& t) { t.SetSplitPart(false); }},
        {"SplitParent", [](TParsedTransaction& t) { t.SetSplitParent(false); }},
        {"RawDate", [&](TParsedTransaction& t) { t.SetRawDate(s); }},
        {"RawClass", [&](TParsedTransaction& t) { t.SetRawClass(s); }},
        {"ParentClass", [&](TParsedTransaction& t) { t.SetParentClass(s); }},
        {"IIFType", [&](TParsedTransaction& t) { t.SetIIFType(s); }},
        {"InvItem", [&](TParsedTransaction& t) { t.SetInvItem(s); }},
        {"MappedCategory", [&](TParsedTransaction& t) { t.SetMappedCategory(s); }},
        {"TransType", [&](TParsedTransaction& t) { t.SetTransType(s); }},
        {"OptionSellType", [&](TParsedTransaction& t) { t.SetOptionSellType(s); }},
        {"OptionBuyType", [&](TParsedTransaction& t) { t.SetOptionBuyType(s); }},
        {"Entry", [&](TParsedTransaction& t) { t.SetEntry(s); }},
        {"Cleared", [&](TParsedTransaction& t) { t.SetCleared(s); }},
        {"Reimbursed", [&](TParsedTransaction& t) { t.SetReimbursed(s); }},
        {"InvestmentAction", [&](TParsedTransaction& t) { t.SetInvestmentAction(s); }},
        {"SecurityName", [&](TParsedTransaction& t) { t.SetSecurityName(s); }},
        {"SecurityID", [&](TParsedTransaction& t) { t.SetSecurityID(s); }},
        {"Ticker", [&](TParsedTransaction& t) { t.SetTicker(s); }},
        {"SecurityType", [&](TParsedTransaction& t) { t.SetSecurityType(s); }},
        {"CheckNum", [&](TParsedTransaction& t) { t.SetCheckNum(s); }},
        {"Reference", [&](TParsedTransaction& t) { t.SetReference(s); }},
        {"Reference2", [&](TParsedTransaction& t) { t.SetReference2(s); }},
        {"RawMemo", [&](TParsedTransaction& t) { t.SetRawMemo(s); }},
        {"RawName", [&](TParsedTransaction& t) { t.SetRawName(s); }},
        {"NameType", [&](TParsedTransaction& t) { t.SetNameType(s); }},
        {"MappedPayee", [&](TParsedTransaction& t) { t.SetMappedPayee(s); }},
        {"Address", [&](TParsedTransaction& t) { t.SetAddress(s); }},
        {"Address2", [&](TParsedTransaction& t) { t.SetAddress2(s); }},
        {"Currency", [&](TParsedTransaction& t) { t.SetCurrency(s); }},
        {"Memo", [&](TParsedTransaction& t) { t.SetMemo(s); }},
        {"Payee", [&](TParsedTransaction& t) { t.SetPayee(s); }},
        {"RawCategory", [&](TParsedTransaction& t) { t.SetRawCategory(s); }},
        {"RawTag", [&](TParsedTransaction& t) { t.SetRawTag(s); }},
        {"AssignAccount",
         [](TParsedTransaction& t) { t.AssignAccount(QStringLiteral("Default"), QString()); }},
        {"SwitchAccount", [&](TParsedTransaction& t) { t.SwitchAccount(A); }},
        {"SetTouched", [](TParsedTransaction& t) { t.SetTouched(); }},
    };
    // Structured binding over the pairs; name labels any failure.
    for (const auto& [name, set] : setters) {
        auto T = Loose();
        set(*T);
        EXPECT_TRUE(T->isTouched()) << name;
        // SetNotTouched must clear the flag whichever setter raised it.
        T->SetNotTouched();
        EXPECT_FALSE(T->isTouched()) << name;
    }

    auto T = Loose();
    // The single setter that stores without touching, read back to show the value still arrives.
    T->SetRawInvestmentAction(QStringLiteral("Buy"));
    EXPECT_EQ(T->RawInvestmentAction(), QStringLiteral("Buy"));
    EXPECT_FALSE(T->isTouched());

    // Joining through the account constructor does not touch.
    auto inAccount = std::make_unique<TParsedTransaction>(A);
    // Constructing with an account joins it without touching, unlike the label constructor below.
    EXPECT_FALSE(inAccount->isTouched());
    EXPECT_EQ(inAccount->Account(), A);
    // Freed here, before A is used elsewhere. As the split-parts test shows through A's count, a
    // freed transaction leaves its account's list.
    inAccount.reset();

    // A split marks both sides.
    auto parent = Loose();
    auto part = Loose();
    // One AddSplitTransaction call touches both the parent and the part.
    parent->AddSplitTransaction(part.get());
    EXPECT_TRUE(parent->isTouched());
    EXPECT_TRUE(part->isTouched());

    // The label constructor touches.
    auto labelled = std::make_unique<TParsedTransaction>(QStringLiteral("Default"), QStringLiteral("f.ofx"));
    // The label-and-file constructor leaves the flag set, unlike the account constructor.
    EXPECT_TRUE(labelled->isTouched());
}

TEST(TParsedTransaction, AmountSplitsIntoInAndOut) {
    struct Case {
        double value, in, out;
    };
    // -0.0 is listed apart from 0 because negating it naively would give AmountOut -0.0; the
    // signbit check below rules that out. For -12.5: in 0, out 12.5.
    const Case cases[] = {{-12.5, 0, 12.5}, {0, 0, 0}, {-0.0, 0, 0}, {40.25, 40.25, 0}};
    for (const Case& c : cases) {
        auto T = Loose();
        // Both sides are preset to 99 and 77 so each case proves SetAmount overwrites both, not
        // just the side matching its sign.
        T->SetAmountIn(99);
        T->SetAmountOut(77);
        T->SetAmount(c.value);
        EXPECT_EQ(T->AmountIn(), c.in) << c.value;
        EXPECT_EQ(T->AmountOut(), c.out) << c.value;
        EXPECT_FALSE(std::signbit(T->AmountOut())) << c.value;
        // Amount reads back as in minus out, e.g. 0 - 12.5 = -12.5.
        EXPECT_EQ(T->Amount(), c.in - c.out) << c.value;
        // HasAmount turns true even for 0, so it records that an amount was set, not that it is
        // nonzero.
        EXPECT_TRUE(T->HasAmount());
    }
    auto T = Loose();
    // Setting the sides directly makes Amount derived: 10 - 4 = 6.
    T->SetAmountIn(10);
    T->SetAmountOut(4);
    EXPECT_EQ(T->Amount(), 6);
}

TEST(TParsedTransaction, DateSetsInitiatedDateOnce) {
    auto T = Loose();
    T->SetDate(45000.5);
    // The second call moves Date to 45010, while InitiatedDate keeps the first date with its .5
    // fraction.
    T->SetDate(45010);
    EXPECT_EQ(T->Date(), 45010);
    EXPECT_EQ(T->InitiatedDate(), 45000.5);

    auto U = Loose();
    // An InitiatedDate set first is not overwritten by a later SetDate.
    U->SetInitiatedDate(44000);
    U->SetDate(45000);
    EXPECT_EQ(U->InitiatedDate(), 44000);
}

TEST(TParsedTransaction, TagAndCategoryTexts) {
    auto T = Loose();
    // Each comma becomes " /" and spaces around each piece are trimmed: "a , b,c ,d" reads "a /b
    // /c /d".
    T->SetRawTag(QStringLiteral("a , b,c ,d"));
    EXPECT_EQ(T->RawTag(), QStringLiteral("a /b /c /d"));

    struct Case {
        const char* category;
        const char* tag;
        const char* expected;
    };
    // RawCategory adds " /" and the trimmed tags only when the tag has text. A blank tag adds
    // nothing. An empty category still gets the separator, so "" with "Home" reads " /Home".
    const Case cases[] = {
        {"Food", "", "Food"},    {"Food", " Home ", "Food /Home"}, {"", "", ""},
        {"Food", "   ", "Food"}, {"", "Home", " /Home"},           {"Food", "Home, Work", "Food /Home /Work"},
    };
    for (const Case& c : cases) {
        auto U = Loose();
        U->SetRawCategory(QString::fromUtf8(c.category));
        U->SetRawTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(U->RawCategory(), QString::fromUtf8(c.expected)) << c.category << "|" << c.tag;
        // RawJustCategory returns the category alone, whatever the tag.
        EXPECT_EQ(U->RawJustCategory(), QString::fromUtf8(c.category));
        // HasCategory holds even in the all-empty case, so it records that SetRawCategory was
        // called rather than that text is present.
        EXPECT_TRUE(U->HasCategory());
        // The memo was never set here, so HasMemo stays false while HasCategoryOrMemo follows the
        // category.
        EXPECT_FALSE(U->HasMemo());
        EXPECT_TRUE(U->HasCategoryOrMemo());
    }
}

TEST(TParsedTransaction, CleanedSettersCleanAndPlainOnesDoNot) {
    // Mixes both special characters around a plain letter; cleaning should give "-A'".
    const QString raw = kBullet + QStringLiteral("A") + kLeftQuote;
    const QString clean = QStringLiteral("-A'");
    auto T = Loose();
    T->SetCheckNum(raw);
    T->SetReference(raw);
    T->SetReference2(raw);
    T->SetRawMemo(raw);
    T->SetRawName(raw);
    T->SetNameType(raw);
    T->SetAddress(raw);
    T->SetAddress2(raw);
    T->SetCurrency(raw);
    T->SetMemo(raw);
    T->SetRawCategory(raw);
    // Every cleaned setter, including Currency and the category, must yield the same cleaned text.
    for (const QString& v :
         {T->CheckNum(), T->Reference(), T->Reference2(), T->RawMemo(), T->RawName(), T->NameType(),
          T->Address(), T->Address2(), T->Currency(), T->Memo(), T->RawJustCategory()})
        EXPECT_EQ(v, clean);

    // SetPayee cleans its text and writes MappedPayee too.
    T->SetPayee(raw);
    EXPECT_EQ(T->Payee(), clean);
    EXPECT_EQ(T->MappedPayee(), clean);
    // SetMappedPayee cleans its own text and leaves Payee as it was.
    T->SetMappedPayee(QStringLiteral("Renamed") + kBullet);
    EXPECT_EQ(T->MappedPayee(), QStringLiteral("Renamed-"));
    EXPECT_EQ(T->Payee(), clean);

    // The tag is cleaned as well as split on commas.
    T->SetRawTag(raw);
    EXPECT_EQ(T->RawTag(), clean);

    // Plain setters keep the text as given.
    T->SetTransType(raw);
    // TransType and SecurityName keep the special characters as given.
    T->SetSecurityName(raw);
    EXPECT_EQ(T->TransType(), raw);
    EXPECT_EQ(T->SecurityName(), raw);
}

TEST(TParsedTransaction, DerivedPrice) {
    auto T = Loose();
    T->SetAmount(-1000);
    T->SetCommission(10);
    T->SetQuantity(3);
    // With no price set, Price is derived from the amount less the commission over the quantity:
    // 1000 - 10 = 990, and 990 / 3 = 330.
    EXPECT_DOUBLE_EQ(T->Price(), 330.0);
    T->SetQuantity(-3);
    // A negative quantity gives the same positive price.
    EXPECT_DOUBLE_EQ(T->Price(), 330.0);
    T->SetCommission(0);
    T->SetAmount(10);
    // 10 / 3 = 3.33333... is rounded to four decimals, which is why exact equality with 3.3333
    // holds.
    EXPECT_EQ(T->Price(), 3.3333); // rounded to 4 decimals
    T->SetQuantity(0);
    // Quantity 0 yields 0 rather than a division by zero.
    EXPECT_EQ(T->Price(), 0.0);
    T->SetQuantity(3);
    T->SetAmount(0);
    // Amount 0 yields 0 as well.
    EXPECT_EQ(T->Price(), 0.0);
    T->SetAmount(-1000);
    T->SetPrice(12.5);
    // An explicit price wins over the derived one, even with amount and quantity present.
    EXPECT_EQ(T->Price(), 12.5);
}

TEST(TParsedTransaction, SplitParentsAndParts) {
    auto parent = Loose();
    // The parent's own amount, equal to the sum of the two parts below.
    parent->SetAmount(-30);
    auto p1 = Loose();
    auto p2 = Loose();
    p1->SetSplitAmount(-10);
    p1->SetRawCategory(QStringLiteral("Food"));
    p2->SetSplitAmount(-20);
    p2->SetRawCategory(QStringLiteral("Fuel"));
    // A null part is refused with -1 and does not make the transaction a split parent.
    EXPECT_EQ(parent->AddSplitTransaction(nullptr), -1);
    EXPECT_FALSE(parent->SplitParent());
    // The return value is the part's index in the split list: 0, then 1.
    EXPECT_EQ(parent->AddSplitTransaction(p1.get()), 0);
    EXPECT_EQ(parent->AddSplitTransaction(p2.get()), 1);

    EXPECT_TRUE(parent->SplitParent());
    EXPECT_TRUE(p1->SplitPart());
    // A split parent's SplitAmount reads 0, while OutputAmount keeps the parent's Amount of -30.
    EXPECT_EQ(parent->SplitAmount(), 0);
    EXPECT_EQ(parent->OutputAmount(), -30);
    // A part has no Amount set; its SplitAmount of -10 is also what OutputAmount reports.
    EXPECT_EQ(p1->SplitAmount(), -10);
    EXPECT_EQ(p1->OutputAmount(), -10);
    EXPECT_EQ(parent->GetSplitAmounts(0), -10);
    EXPECT_EQ(parent->GetSplitAmounts(1), -20);
    // Indexes outside 0..1 read 0, and out-of-range categories read empty.
    EXPECT_EQ(parent->GetSplitAmounts(-1), 0);
    EXPECT_EQ(parent->GetSplitAmounts(2), 0);
    EXPECT_EQ(parent->GetSplitCategory(1), QStringLiteral("Fuel"));
    EXPECT_TRUE(parent->GetSplitCategory(2).isEmpty());

    // Neither parent nor part: SplitAmount is the amount.
    auto plain = Loose();
    plain->SetAmount(7);
    plain->SetSplitAmount(3);
    // The SplitAmount of 3 is ignored for a transaction that is neither parent nor part; it reads
    // the amount, 7.
    EXPECT_EQ(plain->SplitAmount(), 7);
    EXPECT_EQ(plain->OutputAmount(), 7);
}

TEST(TParsedTransaction, SplitListNeverHoldsFreedParts) {
    auto parent = Loose();
    auto p1 = Loose();
    auto p2 = Loose();
    auto p3 = Loose();
    parent->AddSplitTransaction(p1.get());
    parent->AddSplitTransaction(p2.get());
    parent->AddSplitTransaction(p3.get());

    p2.reset(); // a part freed by its owner leaves the split list
    // ASSERT rather than EXPECT, because the indexing below needs two entries to exist.
    ASSERT_EQ(parent->Split().size(), 2);
    EXPECT_EQ(parent->Split()[0], p1.get());
    // The remaining parts keep their order after the middle one is removed.
    EXPECT_EQ(parent->Split()[1], p3.get());

    parent->ClearSplit(); // the parts stay alive and forget the parent
    EXPECT_TRUE(parent->Split().isEmpty());
    // p1 has just been dropped from the list; freeing it now must not change the parent.
    p1.reset();

    auto other = Loose();
    // p3 joins a second parent after leaving the first through ClearSplit.
    other->AddSplitTransaction(p3.get());
    other.reset(); // a freed parent leaves its parts alone
    // The part keeps its SplitPart flag after its parent is gone.
    EXPECT_TRUE(p3->SplitPart());
    p3.reset();
    // Freeing p3 cannot bring anything back into the first parent's cleared list.
    EXPECT_TRUE(parent->Split().isEmpty());
}

TEST(TParsedTransaction, SplitPartsInTheParentsAccountAreFreedWithIt) {
    auto* A = new TParsedAccount(QStringLiteral("f.qif"));
    auto* parent = new TParsedTransaction(A);
    for (int i = 0; i < 3; ++i)
        parent->AddSplitTransaction(new TParsedTransaction(A));
    // Also in A, so it counts among the account's transactions until it is deleted.
    auto* stranger = new TParsedTransaction(A);
    parent->AddSplitTransaction(stranger);
    parent->AddSplitTransaction(stranger); // listed twice
    // Deleting stranger removes both listings. That leaves three parts in the split list and four
    // transactions in A: the parent plus three parts.
    delete stranger;
    EXPECT_EQ(parent->Split().size(), 3);
    EXPECT_EQ(A->Transactions().Count(), 4);
    delete A; // frees parent and parts in either order without touching freed memory
    // Deleting A also takes it out of ParsedAccountList, so nothing is left listed.
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

TEST(TParsedTransaction, DescriptionsAndNotes) {
    struct Case {
        const char *payee, *memo, *ref2, *description, *notes, *notesWithoutCategory;
    };
    // Description is the payee, else the memo. Notes joins memo and Reference2 with a space.
    // NotesWithoutCategory joins payee and memo with ": " and ignores Reference2. An empty piece
    // adds no separator, so "Shop", "", "R1" gives notes "R1".
    const Case cases[] = {
        {"Shop", "Bread", "R1", "Shop", "Bread R1", "Shop: Bread"},
        {"", "Bread", "", "Bread", "Bread", "Bread"},
        {"Shop", "", "R1", "Shop", "R1", "Shop"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        auto T = Loose();
        T->SetPayee(QString::fromUtf8(c.payee));
        T->SetMemo(QString::fromUtf8(c.memo));
        T->SetReference2(QString::fromUtf8(c.ref2));
        EXPECT_EQ(T->Description(), QString::fromUtf8(c.description)) << c.payee << "|" << c.memo;
        // DescriptionOriginal matches Description in all these rows, where nothing has rewritten
        // the payee.
        EXPECT_EQ(T->DescriptionOriginal(), QString::fromUtf8(c.description));
        EXPECT_EQ(T->Notes(), QString::fromUtf8(c.notes)) << c.payee << "|" << c.memo;
        EXPECT_EQ(T->NotesWithoutCategory(), QString::fromUtf8(c.notesWithoutCategory));
    }
    auto T = Loose();
    T->SetRawTag(QStringLiteral("t1,t2"));
    // ClassTag falls back to the tag, split on commas as RawTag is.
    EXPECT_EQ(T->ClassTag(), QStringLiteral("t1 /t2"));
    T->SetRawClass(QStringLiteral("Biz"));
    // Once a raw class is set, ClassTag reports it instead of the tag.
    EXPECT_EQ(T->ClassTag(), QStringLiteral("Biz"));
}

TEST(TParsedTransaction, AccountFactsReadThroughTheTransaction) {
    auto loose = Loose();
    // With no account every account fact reads empty or 0.
    EXPECT_TRUE(loose->AccountName().isEmpty());
    EXPECT_TRUE(loose->AccountID().isEmpty());
    EXPECT_TRUE(loose->FileName().isEmpty());
    EXPECT_TRUE(loose->ParentAccountID().isEmpty());
    EXPECT_EQ(loose->AccountType(), 0);
    EXPECT_EQ(loose->AccountOrderId(), 0);
    EXPECT_EQ(loose->AccountBalance(), 0);

    auto* A = new TParsedAccount(QStringLiteral("stmt.qfx"));
    A->SetAccountName(QStringLiteral("Everyday"));
    A->SetAccountID(QStringLiteral("1234"));
    A->SetSubAccountID(QStringLiteral("01"));
    A->SetAccountRawType(QStringLiteral("CHECKING"));
    A->SetAccountType(1);
    A->SetBankID(QStringLiteral("BK"));
    A->SetBranchID(QStringLiteral("BR"));
    A->SetIntuBID(QStringLiteral("IB"));
    A->SetFinancialOrganization(QStringLiteral("Org"));
    A->SetFinancialOrganizationID(QStringLiteral("OID"));
    A->SetCurrency(QStringLiteral("CAD"));
    A->SetBalance(55.5);
    A->SetOrderID(3);
    auto* T = new TParsedTransaction(A);
    EXPECT_EQ(T->AccountName(), QStringLiteral("Everyday"));
    // AccountID joins the account id and the sub-account id with '-': "1234" and "01" give
    // "1234-01".
    EXPECT_EQ(T->AccountID(), QStringLiteral("1234-01"));
    EXPECT_EQ(T->AccountRawType(), QStringLiteral("CHECKING"));
    EXPECT_EQ(T->AccountType(), 1);
    EXPECT_EQ(T->BankID(), QStringLiteral("BK"));
    EXPECT_EQ(T->BranchID(), QStringLiteral("BR"));
    EXPECT_EQ(T->IntuBID(), QStringLiteral("IB"));
    EXPECT_EQ(T->FinancialOrganization(), QStringLiteral("Org"));
    EXPECT_EQ(T->FinancialOrganizationID(), QStringLiteral("OID"));
    EXPECT_EQ(T->FileName(), QStringLiteral("stmt.qfx"));
    EXPECT_EQ(T->AccountOrderId(), 3);
    EXPECT_EQ(T->AccountBalance(), 55.5);
    // A transaction's Currency falls back to its account's until the transaction sets one itself.
    EXPECT_EQ(T->Currency(), QStringLiteral("CAD"));
    T->SetCurrency(QStringLiteral("EUR"));
    EXPECT_EQ(T->Currency(), QStringLiteral("EUR"));
    // No parent account is assigned yet, so the parent name is empty.
    EXPECT_TRUE(T->ParentAccountName().isEmpty());

    A->SetAccountName(QStringLiteral("Child"));
    // AssignParentAccount creates a parent account for the label, carrying the given file name.
    TParsedAccount* P = A->AssignParentAccount(QStringLiteral("Parent"), QStringLiteral("p.qfx"));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->FileName(), QStringLiteral("p.qfx"));
    P->SetAccountName(QStringLiteral("Parent"));
    P->SetAccountID(QStringLiteral("9"));
    P->SetAccountRawType(QStringLiteral("SAVINGS"));
    // Parent facts are read through the transaction's account and then its parent.
    EXPECT_EQ(T->ParentAccountName(), QStringLiteral("Parent"));
    EXPECT_EQ(T->ParentAccountID(), QStringLiteral("9"));
    EXPECT_EQ(T->ParentAccountType(), QStringLiteral("SAVINGS"));
    // Now that the parent's name is Parent and its id 9, the label "Parent:9" finds it again
    // instead of making another account.
    EXPECT_EQ(A->AssignParentAccount(QStringLiteral("Parent:9"), QString()), P);

    delete P; // the child forgets its freed parent
    EXPECT_EQ(A->ParentAccount(), nullptr);
    EXPECT_TRUE(T->ParentAccountName().isEmpty());
    // Freeing A also frees T, which it holds.
    delete A;
}

TEST(TParsedTransaction, AssignAccountFindsByExactLabel) {
    // No account matches the label, so the constructor makes a new one, lists it and places T1 in
    // it.
    auto* T1 = new TParsedTransaction(QStringLiteral("Everyday:1234"), QStringLiteral("a.csv"));
    TParsedAccount* A = T1->Account();
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(A->FileName(), QStringLiteral("a.csv"));
    // The new account's label is "Default", not the label it was made for.
    EXPECT_EQ(A->AccountLabel(), QStringLiteral("Default"));
    EXPECT_TRUE(A->Transactions().Contains(T1));

    // The new account still reads "Default", so the same label makes another account.
    auto* T2 = new TParsedTransaction(QStringLiteral("Everyday:1234"), QStringLiteral("a.csv"));
    // Because A still answers only to "Default", the same label makes a second account.
    EXPECT_NE(T2->Account(), A);
    EXPECT_EQ(ParsedAccountList::Count(), 2);

    // Once filled, the first account answers to the label.
    A->SetAccountName(QStringLiteral("Everyday"));
    // With name Everyday and id 1234, A's label becomes "Everyday:1234".
    A->SetAccountID(QStringLiteral("1234"));
    TParsedAccount* old = T2->Account();
    // AssignAccount finds A by that label and moves T2 there, emptying T2's first account.
    EXPECT_EQ(T2->AssignAccount(QStringLiteral("Everyday:1234"), QStringLiteral("a.csv")), A);
    EXPECT_EQ(T2->Account(), A);
    EXPECT_FALSE(old->HasTransactions());
    EXPECT_EQ(A->Transactions().Count(), 2);

    // Case matters.
    auto* T3 = new TParsedTransaction(QStringLiteral("everyday:1234"), QStringLiteral("a.csv"));
    // "everyday" does not match "Everyday", so T3 gets an account of its own.
    EXPECT_NE(T3->Account(), A);

    // Of two accounts with one label the earlier in the list wins, whatever order they got it in.
    old->SetAccountName(QStringLiteral("Joint"));
    // Both accounts now answer to "Joint". old got the name first, and it also comes first in the
    // list.
    T3->Account()->SetAccountName(QStringLiteral("Joint"));
    // The earlier account in the list is returned.
    EXPECT_EQ(ParsedAccountList::FindByLabel(QStringLiteral("Joint")), old);
    old->SetAccountName(QString());
    // old dropped the name, so the other Joint account is the only match.
    EXPECT_EQ(ParsedAccountList::FindByLabel(QStringLiteral("Joint")), T3->Account());
    // With its name emptied, old's label reads "Default" again.
    EXPECT_EQ(ParsedAccountList::FindByLabel(QStringLiteral("Default")), old);
    // DestroyAll frees every listed account and the transactions they hold.
    ParsedAccountList::DestroyAll();
    EXPECT_EQ(ParsedAccountList::FindByLabel(QStringLiteral("Default")), nullptr);
}

TEST(TParsedTransaction, SwitchAccountMovesTheTransaction) {
    auto* A = new TParsedAccount(QString());
    auto* B = new TParsedAccount(QString());
    auto* T = new TParsedTransaction(A);
    T->SetNotTouched();
    // Switching to null returns null and leaves the account and the touched flag as they were.
    EXPECT_EQ(T->SwitchAccount(nullptr), nullptr);
    EXPECT_EQ(T->Account(), A);
    EXPECT_FALSE(T->isTouched());

    T->SetDate(45000);
    // A real switch moves T out of A into B and returns B.
    EXPECT_EQ(T->SwitchAccount(B), B);
    EXPECT_EQ(T->Account(), B);
    EXPECT_FALSE(A->HasTransactions());
    EXPECT_TRUE(B->Transactions().Contains(T));
    // B's MinDate reflects the date T brought with it.
    EXPECT_EQ(B->MinDate(), 45000);
    // Switching to the account already held returns it without listing T twice.
    EXPECT_EQ(T->SwitchAccount(B), B); // already there
    EXPECT_EQ(B->Transactions().Count(), 1);
    delete A;
    // Deleting B frees T, which it now holds; A is already empty.
    delete B;
}

// The settlement and trade dates are mostly the date, the memo mostly the raw memo, the payee
// mostly the raw name and the mapped payee mostly the payee: each keeps its own value whatever
// happens to the one it mostly equals, and reads back exactly as it was set.
TEST(TParsedTransaction, ValuesThatEqualAnotherKeepTheirOwn) {
    // Negative zero equals 0 in value but not in bits. The bit comparison below tells them apart,
    // so a setter that stored 0 where -0.0 was given would fail.
    const double minusZero = -0.0;
    using T = TParsedTransaction;
    struct Texts {
        const char *rawMemo, *memo, *rawName, *payee, *mapped;
    };
    struct Case {
        const char* what;
        std::function<void(T&)> steps;
        // Expected dates, compared bit for bit.
        double date, settle, trade;
        Texts texts;
    } const cases[] = {
        {"the date's value kept when the date moves",
         [](T& t) {
             t.SetDate(45000);
             t.SetSettleDate(45000);
             t.SetTradeDate(45000);
             // Settle and trade dates were given the date's own value, 45000; moving the date to
             // 45100 leaves both at 45000.
             t.SetDate(45100);
         },
         45100,
         45000,
         45000,
         {"", "", "", "", ""}},
        {"one of them the date, one not",
         [](T& t) {
             t.SetDate(45000);
             t.SetSettleDate(45003);
             t.SetTradeDate(45000);
             t.SetDate(45001);
             t.SetSettleDate(45001);
             // The settle date took the date's value 45001 while the date was 45001. It keeps
             // 45001 when the date moves to 45002, and the trade date keeps 45000.
             t.SetDate(45002);
         },
         45002,
         45001,
         45000,
         {"", "", "", "", ""}},
        {"set before the date",
         [](T& t) {
             t.SetSettleDate(45000);
             // A settle date set before the date keeps its value, and the trade date, never set,
             // stays 0.
             t.SetDate(45000);
         },
         45000,
         45000,
         0,
         {"", "", "", "", ""}},
        {"the date taken back to 0",
         [minusZero](T& t) {
             t.SetDate(45000);
             t.SetTradeDate(45000);
             t.SetSettleDate(minusZero);
             // The date goes back to 0; the settle date must keep its -0.0 and the trade date its
             // 45000.
             t.SetDate(0);
         },
         0,
         minusZero,
         45000,
         {"", "", "", "", ""}},
        {"as a reader sets them",
         [](T& t) {
             // Raw and cooked texts set to equal values, and MappedPayee follows the payee.
             t.SetRawMemo(QStringLiteral("CARD 1234"));
             t.SetMemo(QStringLiteral("CARD 1234"));
             t.SetRawName(QStringLiteral("SHOP"));
             t.SetPayee(QStringLiteral("SHOP"));
         },
         0,
         0,
         0,
         {"CARD 1234", "CARD 1234", "SHOP", "SHOP", "SHOP"}},
        {"the raw texts alone",
         [](T& t) {
             t.SetRawMemo(QStringLiteral("CARD 1234"));
             // Only the raw texts are set: memo, payee and mapped payee stay empty and are not
             // filled from them.
             t.SetRawName(QStringLiteral("SHOP"));
         },
         0,
         0,
         0,
         {"CARD 1234", "", "SHOP", "", ""}},
        {"memo and payee alone",
         [](T& t) {
             t.SetMemo(QStringLiteral("CARD 1234"));
             // SetPayee alone also writes MappedPayee.
             t.SetPayee(QStringLiteral("SHOP"));
         },
         0,
         0,
         0,
         {"", "CARD 1234", "", "SHOP", "SHOP"}},
        {"raw texts changed after the ones they equal",
         [](T& t) {
             t.SetRawMemo(QStringLiteral("CARD 1234"));
             t.SetMemo(QStringLiteral("CARD 1234"));
             t.SetRawName(QStringLiteral("SHOP"));
             t.SetPayee(QStringLiteral("SHOP"));
             t.SetRawMemo(QStringLiteral("CARD 9"));
             // Changing the raw texts afterwards leaves memo, payee and mapped payee at their
             // earlier values.
             t.SetRawName(QStringLiteral("STORE"));
         },
         0,
         0,
         0,
         {"CARD 9", "CARD 1234", "STORE", "SHOP", "SHOP"}},
        {"memo and payee switched",
         [](T& t) {
             t.SetRawMemo(QStringLiteral("CARD 1234"));
             t.SetRawName(QStringLiteral("SHOP"));
             t.SetMemo(t.RawName());
             t.SetPayee(t.RawMemo());
             // Memo takes the raw name and payee the raw memo; setting the memo to itself changes
             // nothing.
             t.SetMemo(t.Memo());
         },
         0,
         0,
         0,
         {"CARD 1234", "SHOP", "SHOP", "CARD 1234", "CARD 1234"}},
        {"set back to the very texts they follow",
         [](T& t) {
             t.SetRawMemo(QStringLiteral("CARD 1234"));
             t.SetRawName(QStringLiteral("SHOP"));
             t.SetMemo(QStringLiteral("OTHER"));
             t.SetPayee(QStringLiteral("ELSEWHERE"));
             t.SetMemo(t.RawMemo());
             t.SetPayee(t.RawName());
             t.SetMappedPayee(QStringLiteral("Corner Shop"));
             // Memo and payee are set back to their raw texts and the mapped payee back to the
             // payee. The result reads as if they had always been equal.
             t.SetMappedPayee(t.Payee());
         },
         0,
         0,
         0,
         {"CARD 1234", "CARD 1234", "SHOP", "SHOP", "SHOP"}},
        {"mapped payee of its own until the payee is set",
         [](T& t) {
             t.SetPayee(QStringLiteral("SHOP"));
             t.SetMappedPayee(QStringLiteral("Corner Shop"));
             // With an empty memo, EnhanceMemo changes nothing, and a mapped payee set on its own
             // stays.
             t.EnhanceMemo();
         },
         0,
         0,
         0,
         {"", "", "", "SHOP", "Corner Shop"}},
        {"payee set again",
         [](T& t) {
             t.SetMappedPayee(QStringLiteral("Corner Shop"));
             // A later SetPayee overwrites a mapped payee set earlier.
             t.SetPayee(QStringLiteral("SHOP"));
         },
         0,
         0,
         0,
         {"", "", "", "SHOP", "SHOP"}},
        {"mapped payee emptied",
         [](T& t) {
             t.SetPayee(QStringLiteral("POS PURCHASE"));
             t.SetMappedPayee(QString());
             t.SetMemo(QStringLiteral("CORNER SHOP"));
             // EnhanceMemo changes the payee from POS PURCHASE to the memo text, yet the emptied
             // mapped payee stays empty.
             t.EnhanceMemo();
         },
         0,
         0,
         0,
         {"", "CORNER SHOP", "", "CORNER SHOP", ""}},
        {"mapped payee set to the payee",
         [](T& t) {
             t.SetPayee(QStringLiteral("POS PURCHASE"));
             t.SetMappedPayee(QStringLiteral("Shop"));
             t.SetMappedPayee(QStringLiteral("POS PURCHASE"));
             t.SetMemo(QStringLiteral("CORNER SHOP"));
             // The mapped payee was set back to the payee's text but keeps "POS PURCHASE" after
             // EnhanceMemo changes the payee.
             t.EnhanceMemo();
         },
         0,
         0,
         0,
         {"", "CORNER SHOP", "", "CORNER SHOP", "POS PURCHASE"}},
        {"the memo repair leaves the raw texts",
         [](T& t) {
             t.SetRawName(QStringLiteral("POS PURCHASE 12"));
             t.SetPayee(t.RawName());
             t.SetRawMemo(QStringLiteral("CORNER  SHOP"));
             t.SetMemo(t.RawMemo());
             // EnhanceMemo collapses the double space and rewrites memo and payee. RawMemo keeps
             // its two spaces, and RawName and MappedPayee keep "POS PURCHASE 12".
             t.EnhanceMemo();
         },
         0,
         0,
         0,
         {"CORNER  SHOP", "CORNER SHOP POS PURCHASE 12", "POS PURCHASE 12", "CORNER SHOP",
          "POS PURCHASE 12"}},
    };
    // Compares exact bit patterns so that 0 and -0.0 count as different, which EXPECT_EQ on
    // doubles would not.
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (const Case& c : cases) {
        auto t = Loose();
        c.steps(*t);
        EXPECT_EQ(bits(t->Date()), bits(c.date)) << c.what;
        EXPECT_EQ(bits(t->SettleDate()), bits(c.settle)) << c.what;
        EXPECT_EQ(bits(t->TradeDate()), bits(c.trade)) << c.what;
        EXPECT_EQ(t->RawMemo(), QString::fromUtf8(c.texts.rawMemo)) << c.what;
        EXPECT_EQ(t->Memo(), QString::fromUtf8(c.texts.memo)) << c.what;
        EXPECT_EQ(t->RawName(), QString::fromUtf8(c.texts.rawName)) << c.what;
        EXPECT_EQ(t->Payee(), QString::fromUtf8(c.texts.payee)) << c.what;
        EXPECT_EQ(t->MappedPayee(), QString::fromUtf8(c.texts.mapped)) << c.what;
    }
}

TEST(TParsedTransaction, EnhanceMemo) {
    struct Case {
        const char *payee, *memo, *payeeAfter, *memoAfter;
    };
    // When the payee begins with a phrase such as "POS PURCHASE", matched regardless of case, and
    // the memo has text, the memo text with runs of spaces collapsed becomes the payee. If the old
    // payee had more after the phrase, the whole old payee is appended to the memo. For example,
    // "POS PURCHASE 1234" with memo "CORNER SHOP" gives memo "CORNER SHOP POS PURCHASE 1234".
    const Case cases[] = {
        {"POS PURCHASE", "CORNER SHOP", "CORNER SHOP", "CORNER SHOP"},
        {"POS PURCHASE 1234", "CORNER SHOP", "CORNER SHOP", "CORNER SHOP POS PURCHASE 1234"},
        {"pos purchase", "Corner  Shop", "Corner Shop", "Corner Shop"},
        // An empty memo never replaces the payee.
        {"POS PURCHASE", "", "POS PURCHASE", ""},
        {"POS PURCHASE 1234", "", "POS PURCHASE 1234", ""},
        // The memo begins with a phrase: the payee goes in front of it.
        {"CORNER SHOP", "DEBIT PURCHASE 55", "CORNER SHOP", "CORNER SHOP DEBIT PURCHASE 55"},
        {"DEBIT PURCHASE", "DEBIT PURCHASE", "DEBIT PURCHASE", "DEBIT PURCHASE"},
        {"CORNER    SHOP", "PAID   IN", "CORNER SHOP", "PAID IN"},
        {"SHOP POS PURCHASE", "X", "SHOP POS PURCHASE", "X"}, // the phrase must start the payee
    };
    for (const Case& c : cases) {
        auto T = Loose();
        T->SetPayee(QString::fromUtf8(c.payee));
        T->SetMemo(QString::fromUtf8(c.memo));
        // The flag is cleared first, so the check below shows EnhanceMemo itself never touches.
        T->SetNotTouched();
        T->EnhanceMemo();
        EXPECT_EQ(T->Payee(), QString::fromUtf8(c.payeeAfter)) << c.payee << "|" << c.memo;
        EXPECT_EQ(T->Memo(), QString::fromUtf8(c.memoAfter)) << c.payee << "|" << c.memo;
        EXPECT_EQ(T->MappedPayee(), QString::fromUtf8(c.payee)); // written directly
        // EnhanceMemo writes without marking the transaction touched.
        EXPECT_FALSE(T->isTouched());
    }
}

TEST(TParsedTransaction, NeedReverse) {
    struct Case {
        const char *payee, *memo;
        double amount;
        int expected;
    };
    // Expected results are 1, -1 or 0. A payment text, in the payee or the memo, expects 1 for a
    // negative amount and -1 for a positive one. The first payee in the table expects the opposite
    // signs, regardless of case or a suffix. A zero amount and the other payees expect 0.
    const Case cases[] = {
        {"STARBUCKS #12", "", 4.5, 1},      {"Starbucks", "", -4.5, -1},
        {"Shell Oil", "", -250, 0},         {"McDonalds", "", 0, 0},
        {"PAYMENT THANK YOU", "", -500, 1}, {"Payment - thank you", "", 500, -1},
        {"Corner shop", "", -20, 0},        {"EXXON", "PAYMENT THANKS", 20, -1},
    };
    for (const Case& c : cases) {
        auto T = Loose();
        T->SetPayee(QString::fromUtf8(c.payee));
        T->SetMemo(QString::fromUtf8(c.memo));
        T->SetAmount(c.amount);
        EXPECT_EQ(T->NeedReverse(), c.expected) << c.payee << " " << c.amount;
    }
}

TEST(TParsedTransaction, AssumedYearMovesAndPrintedYearStays) {
    // A statement of Dec 12, 2024 to Jan 11, 2025 gave its rows without a year their years.
    const TDateTime from = EncodeDate(2024, 12, 12), to = EncodeDate(2025, 1, 11);
    // A fraction of a day added to each date, so the cases show a move keeps the time of day.
    const double noon = 13.0 / 24;
    struct Case {
        const char* what;
        TDateTime date;
        bool assumed, period;
        TDateTime moved; // into 2019
    } cases[] = {
        {"printed year", EncodeDate(2009, 3, 4) + noon, false, false, EncodeDate(2009, 3, 4) + noon},
        {"assumed year", EncodeDate(2026, 3, 4) + noon, true, false, EncodeDate(2019, 3, 4) + noon},
        {"leap day", EncodeDate(2024, 2, 29) + noon, true, false, EncodeDate(2019, 2, 28) + noon},
        {"December in the period", EncodeDate(2024, 12, 20) + noon, true, true,
         EncodeDate(2018, 12, 20) + noon},
        {"January in the period", EncodeDate(2025, 1, 5) + noon, true, true, EncodeDate(2019, 1, 5) + noon},
        {"no date", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        auto T = Loose();
        T->SetDate(c.date);
        // Passing 0 for both bounds marks the year assumed without a statement period.
        if (c.assumed) T->SetYearAssumed(c.period ? from : 0, c.period ? to : 0);
        EXPECT_EQ(T->YearAssumed(), c.assumed) << c.what;
        T->MoveAssumedYear(2019);
        EXPECT_EQ(T->Date(), c.moved) << c.what;
        EXPECT_EQ(T->YearAssumed(), c.assumed) << c.what; // a later year box moves it again
    }
    // A new transaction's year is not assumed.
    EXPECT_FALSE(Loose()->YearAssumed());
}

TEST(TParsedTransaction, IsDuplicateTransaction) {
    // Builds a transaction from the five fields that IsDuplicateTransaction compares.
    auto make = [](double amount, TDateTime date, const char* check, const char* ref, const char* memo) {
        auto T = std::make_unique<TParsedTransaction>();
        T->SetAmount(amount);
        T->SetDate(date);
        T->SetCheckNum(QString::fromUtf8(check));
        T->SetReference(QString::fromUtf8(ref));
        T->SetRawMemo(QString::fromUtf8(memo));
        return T;
    };
    auto listed = make(-25, 45000.5, "101", "R", "ACME");
    const QList<TParsedTransaction*> list = {listed.get()};

    struct Case {
        double amount;
        TDateTime date;
        const char *check, *ref, *memo;
        bool expected;
    };
    // A duplicate needs equal amount, equal date including the fraction, and equal check number
    // and reference. Its raw memo and the listed one must have one begin the other, compared
    // case-sensitively. Thus "AC" and "ACME STORE 12" both match "ACME", while an empty memo never
    // does.
    const Case cases[] = {
        {-25, 45000.5, "101", "R", "ACME STORE 12", true},
        {25, 45000.5, "101", "R", "ACME STORE 12", false}, // a refund of the purchase
        {-25, 45000.5, "101", "R", "AC", true},            // either side may begin the other
        {-25, 45000.5, "101", "R", "acme", false},         // case-sensitive
        {-25, 45000.5, "101", "R", "", false},
        {-25, 45000, "101", "R", "ACME", false}, // the time of day counts
        {-25, 45000.5, "102", "R", "ACME", false},
        {-25, 45000.5, "101", "r", "ACME", false},
        {-26, 45000.5, "101", "R", "ACME", false},
    };
    for (const Case& c : cases) {
        auto T = make(c.amount, c.date, c.check, c.ref, c.memo);
        EXPECT_EQ(IsDuplicateTransaction(list, T.get()), c.expected) << c.memo << " " << c.amount;
    }
    auto noMemo = make(-25, 45000.5, "101", "R", "");
    const QList<TParsedTransaction*> withEmpty = {noMemo.get()};
    // Even the very object with an empty memo is not a duplicate of itself.
    EXPECT_FALSE(IsDuplicateTransaction(withEmpty, noMemo.get()));
    // An empty list never yields a duplicate.
    EXPECT_FALSE(IsDuplicateTransaction({}, listed.get()));
}
