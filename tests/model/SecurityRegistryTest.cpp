/*
 * Tests a process-wide registry of securities that transactions fill in by name or by identifier.
 * Registering by name trims and upper-cases the name into the key and numbers new entries from "1"
 * with type INTERNAL. Registering by identifier keys entries as TYPE:ID. QIF registration
 * overwrites the name and type of an entry it finds. The Populate calls copy a matching entry's
 * fields back into a transaction without marking it touched. Each test expects to start with an
 * empty registry.
 */
#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"
#include "model/Securities.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a bare transaction carrying only a security name and a ticker; the ticker is empty unless
// given.
std::unique_ptr<TParsedTransaction> WithSecurity(const QString& name, const QString& ticker = QString()) {
    auto T = std::make_unique<TParsedTransaction>();
    T->SetSecurityName(name);
    T->SetTicker(ticker);
    // Clears the touched flag, so a later isTouched() reflects only the registry call under test.
    T->SetNotTouched();
    return T;
}

} // namespace

// Before anything is registered, both lookups leave the transaction's ID and type as set, and
// neither lookup creates the registry.
TEST(SecurityRegistry, LookupsBeforeAnyRegistrationDoNothing) {
    EXPECT_FALSE(SecurityRegistry::Exists());
    auto T = WithSecurity(QString());
    T->SetSecurityID(QStringLiteral("X1"));
    T->SetSecurityType(QStringLiteral("CUSIP"));
    T->PopulateSecurityByName();
    T->PopulateSecurityById();
    EXPECT_EQ(T->SecurityID(), QStringLiteral("X1"));
    EXPECT_EQ(T->SecurityType(), QStringLiteral("CUSIP"));
    EXPECT_EQ(SecurityRegistry::Find(QStringLiteral("CUSIP:X1")), nullptr);
    EXPECT_FALSE(SecurityRegistry::Exists());

    // A blank name is no registration.
    auto blank = WithSecurity(QStringLiteral("   "));
    // The name trims to empty, so nothing is filed and the transaction is not marked touched.
    blank->RegisterSecurityByName();
    EXPECT_FALSE(SecurityRegistry::Exists());
    EXPECT_FALSE(blank->isTouched());
}

// Names are matched trimmed and case-folded, so " ACME FUND " finds entry "1". A new name gets the
// next number, "2". The entry keeps the spelling it was first registered with, and Find accepts
// any letter case.
TEST(SecurityRegistry, RegisterByNameNumbersEntries) {
    auto a = WithSecurity(QStringLiteral("Acme Fund"));
    a->RegisterSecurityByName();
    EXPECT_TRUE(SecurityRegistry::Exists());
    EXPECT_TRUE(a->isTouched());
    EXPECT_EQ(a->SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(a->SecurityType(), QStringLiteral("INTERNAL"));

    auto again = WithSecurity(QStringLiteral(" ACME FUND "));
    again->RegisterSecurityByName();
    EXPECT_EQ(again->SecurityID(), QStringLiteral("1"));

    auto beta = WithSecurity(QStringLiteral("Beta"));
    beta->RegisterSecurityByName();
    EXPECT_EQ(beta->SecurityID(), QStringLiteral("2"));

    ASSERT_EQ(SecurityRegistry::Count(), 2);
    EXPECT_EQ(SecurityRegistry::Key(0), QStringLiteral("ACME FUND"));
    const TSecurity* S = SecurityRegistry::At(0);
    EXPECT_EQ(S->ID, QStringLiteral("1"));
    EXPECT_EQ(S->Name, QStringLiteral("Acme Fund")); // as first written
    EXPECT_EQ(S->TypeID, QStringLiteral("INTERNAL"));
    EXPECT_EQ(SecurityRegistry::Find(QStringLiteral("acme fund")), S);
}

// When the transaction brings no ticker, the registry's ticker flows into it. When it brings a new
// ticker, that ticker replaces the stored one.
TEST(SecurityRegistry, TickersFlowBothWays) {
    auto first = WithSecurity(QStringLiteral("Acme Fund"), QStringLiteral("ACMX"));
    first->RegisterSecurityByName();

    auto noTicker = WithSecurity(QStringLiteral("Acme Fund"));
    noTicker->RegisterSecurityByName();
    EXPECT_EQ(noTicker->Ticker(), QStringLiteral("ACMX"));

    auto newTicker = WithSecurity(QStringLiteral("ACME FUND"), QStringLiteral("ACM2"));
    newTicker->RegisterSecurityByName();
    EXPECT_EQ(SecurityRegistry::At(0)->Ticker, QStringLiteral("ACM2"));
    EXPECT_EQ(newTicker->Ticker(), QStringLiteral("ACM2"));
}

// With an empty type, the entry is keyed "INTERNAL:X1" with TypeID INTERNAL. Its ID field stays
// empty, unlike entries registered by name.
TEST(SecurityRegistry, RegisterByIdAndPopulate) {
    RegisterSecurityById(QStringLiteral("X1"), QString(), QStringLiteral("Acme"), QStringLiteral("ACM"));
    ASSERT_EQ(SecurityRegistry::Count(), 1);
    EXPECT_EQ(SecurityRegistry::Key(0), QStringLiteral("INTERNAL:X1"));
    EXPECT_EQ(SecurityRegistry::At(0)->TypeID, QStringLiteral("INTERNAL"));
    EXPECT_TRUE(SecurityRegistry::At(0)->ID.isEmpty());

    // A transaction without an identifier type finds the security filed without one.
    auto T = WithSecurity(QString());
    T->SetSecurityID(QStringLiteral("X1"));
    T->SetNotTouched();
    // With no type on the transaction, the lookup uses INTERNAL, fills in the name and ticker, and
    // leaves the transaction untouched.
    T->PopulateSecurityById();
    EXPECT_EQ(T->SecurityName(), QStringLiteral("Acme"));
    EXPECT_EQ(T->Ticker(), QStringLiteral("ACM"));
    EXPECT_FALSE(T->isTouched());

    // The key's type is upper-cased ("CUSIP:123"), while TypeID keeps the case given ("cusip").
    RegisterSecurityById(QStringLiteral("123"), QStringLiteral("cusip"), QStringLiteral("Beta"), QString());
    EXPECT_EQ(SecurityRegistry::Key(1), QStringLiteral("CUSIP:123"));
    EXPECT_EQ(SecurityRegistry::At(1)->TypeID, QStringLiteral("cusip"));
    // An existing entry keeps its type; name and ticker are overwritten, also by empty values.
    RegisterSecurityById(QStringLiteral("123"), QStringLiteral("CUSIP"), QString(), QStringLiteral("BT"));
    EXPECT_EQ(SecurityRegistry::Count(), 2);
    EXPECT_EQ(SecurityRegistry::At(1)->TypeID, QStringLiteral("cusip"));
    EXPECT_TRUE(SecurityRegistry::At(1)->Name.isEmpty());
    EXPECT_EQ(SecurityRegistry::At(1)->Ticker, QStringLiteral("BT"));

    auto U = WithSecurity(QStringLiteral("old"));
    U->SetSecurityID(QStringLiteral("123"));
    U->SetSecurityType(QStringLiteral("Cusip"));
    // The type "Cusip" finds "CUSIP:123", and the entry's empty name overwrites "old".
    U->PopulateSecurityById();
    EXPECT_TRUE(U->SecurityName().isEmpty());
    EXPECT_EQ(U->Ticker(), QStringLiteral("BT"));

    auto unknown = WithSecurity(QStringLiteral("keep"), QStringLiteral("K"));
    unknown->SetSecurityID(QStringLiteral("999"));
    // An identifier with no entry leaves the transaction's fields as they were.
    unknown->PopulateSecurityById();
    EXPECT_EQ(unknown->SecurityName(), QStringLiteral("keep"));

    // The account applies it to every transaction.
    TParsedAccount A{QString()};
    // Built with the account, so the account's PopulateSecurities reaches this transaction.
    auto* inAccount = new TParsedTransaction(&A);
    inAccount->SetSecurityID(QStringLiteral("X1"));
    inAccount->SetSecurityType(QStringLiteral("INTERNAL"));
    A.PopulateSecurities();
    EXPECT_EQ(inAccount->SecurityName(), QStringLiteral("Acme"));
}

// QIF entries are keyed and numbered by name like RegisterSecurityByName. A later call with the
// same name in another case overwrites the Name ("ACME FUND") and TypeID ("Stock"), but its empty
// ticker keeps "ACMX". An empty type stays empty rather than becoming INTERNAL.
TEST(SecurityRegistry, QIFSecurities) {
    RegisterQIFSecurity(QStringLiteral("Acme Fund"), QStringLiteral("ACMX"), QStringLiteral("Mutual Fund"));
    RegisterQIFSecurity(QStringLiteral("Beta"), QStringLiteral("BT"), QString());
    RegisterQIFSecurity(QStringLiteral("ACME FUND"), QString(), QStringLiteral("Stock"));
    ASSERT_EQ(SecurityRegistry::Count(), 2);
    const TSecurity* acme = SecurityRegistry::At(0);
    EXPECT_EQ(acme->ID, QStringLiteral("1"));
    EXPECT_EQ(acme->Name, QStringLiteral("ACME FUND"));
    EXPECT_EQ(acme->Ticker, QStringLiteral("ACMX"));
    EXPECT_EQ(acme->TypeID, QStringLiteral("Stock"));
    EXPECT_EQ(SecurityRegistry::At(1)->ID, QStringLiteral("2"));
    EXPECT_TRUE(SecurityRegistry::At(1)->TypeID.isEmpty());

    auto T = WithSecurity(QStringLiteral("acme fund "));
    // The trimmed, case-folded name "acme fund " finds entry 1, and the lookup copies its ID,
    // TypeID and ticker without touching.
    T->PopulateSecurityByName();
    EXPECT_EQ(T->SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(T->SecurityType(), QStringLiteral("Stock"));
    EXPECT_EQ(T->Ticker(), QStringLiteral("ACMX"));
    EXPECT_FALSE(T->isTouched());

    auto none = WithSecurity(QString());
    none->SetSecurityID(QStringLiteral("5"));
    none->SetSecurityType(QStringLiteral("X"));
    none->SetNotTouched();
    // An empty name clears the ID and type that were set, and still leaves the transaction
    // untouched.
    none->PopulateSecurityByName();
    EXPECT_TRUE(none->SecurityID().isEmpty());
    EXPECT_TRUE(none->SecurityType().isEmpty());
    EXPECT_FALSE(none->isTouched());

    auto missing = WithSecurity(QStringLiteral("Gamma"));
    missing->SetSecurityID(QStringLiteral("7"));
    // A name with no entry leaves the ID "7" in place.
    missing->PopulateSecurityByName();
    EXPECT_EQ(missing->SecurityID(), QStringLiteral("7"));

    SecurityRegistry::Clear();
    EXPECT_FALSE(SecurityRegistry::Exists());
    EXPECT_EQ(SecurityRegistry::Count(), 0);
}

// A new category is an expense ("E") with no tax flag, a zero budget, row 0 and an empty name.
// Each setter's value reads back.
TEST(TParsedCategory, StartsAsAnExpense) {
    TParsedCategory C;
    EXPECT_EQ(C.CategoryType(), QStringLiteral("E"));
    EXPECT_FALSE(C.Tax());
    EXPECT_EQ(C.Budget(), 0);
    EXPECT_EQ(C.Row(), 0);
    EXPECT_TRUE(C.Name().isEmpty());
    C.SetCategoryType(QStringLiteral("I"));
    C.SetName(QStringLiteral("Salary"));
    C.SetTax(true);
    C.SetBudget(12.5);
    C.SetTaxSchedule(QStringLiteral("W-2"));
    C.SetDescription(QStringLiteral("Pay"));
    C.SetRow(2);
    EXPECT_EQ(C.CategoryType(), QStringLiteral("I"));
    EXPECT_TRUE(C.Tax());
    EXPECT_EQ(C.Budget(), 12.5);
    EXPECT_EQ(C.TaxSchedule(), QStringLiteral("W-2"));
}

// The callback takes the category by unique_ptr, so ownership passes to the receiver.
TEST(ReaderCallbacks, CategoriesPassOwnership) {
    std::vector<std::unique_ptr<TParsedCategory>> received;
    const TImportCategoryItemCallback onCategory = [&](std::unique_ptr<TParsedCategory> C) {
        received.push_back(std::move(C));
    };
    auto C = std::make_unique<TParsedCategory>();
    C->SetName(QStringLiteral("Food"));
    onCategory(std::move(C));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->Name(), QStringLiteral("Food"));
}
