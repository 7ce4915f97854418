/*
 * Unit tests for TParsedAccount and the ParsedAccountList registry. They check how labels,
 * combined IDs, type codes and target-overridden "final" values are derived, and how the date
 * range and running balances follow the owned transactions. They also cover lifetime rules: every
 * account joins the list when constructed and leaves it when destroyed, transactions created
 * against an account are listed in it, and destroying either side unlinks it from the other.
 */
#include "model/ParsedAccount.h"

#include "model/ParsedTransaction.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Passing the account to the constructor lists the transaction in A at once, so A's date range
// widens as soon as the date is set. The returned pointer stays owned by A and is freed with it.
TParsedTransaction* AddDated(TParsedAccount* A, TDateTime date, double amount = 0) {
    auto* T = new TParsedTransaction(A);
    T->SetDate(date);
    T->SetAmount(amount);
    return T;
}

// Copies the account's iteration order so a whole sequence can be compared in one EXPECT_EQ.
std::vector<TParsedTransaction*> Listed(const TParsedAccount* A) {
    std::vector<TParsedTransaction*> r;
    for (TParsedTransaction* T : A->Transactions())
        r.push_back(T);
    return r;
}

} // namespace

// The cases show the label is "name:id" when both are set, otherwise whichever one is set, then
// the raw type, then "Default". The raw type is ignored once a name or ID exists.
TEST(TParsedAccount, Labels) {
    struct Case {
        const char *name, *id, *rawType, *expected;
    };
    const Case cases[] = {
        {"Everyday", "1234", "", "Everyday:1234"},
        {"", "1234", "", "1234"},
        {"Everyday", "", "", "Everyday"},
        {"", "", "CHECKING", "CHECKING"},
        {"", "", "", "Default"},
        {"Everyday", "1234", "CHECKING", "Everyday:1234"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name), id = QString::fromUtf8(c.id),
                      type = QString::fromUtf8(c.rawType);
        EXPECT_EQ(TParsedAccount::GetAccountLabel(name, id, type), QString::fromUtf8(c.expected));
        // Each stack account joins the global list on construction and leaves it at the end of its
        // iteration. Only one is listed at a time, so FindByLabel must return it and the list is
        // empty after the loop.
        TParsedAccount A{QString()};
        A.SetAccountName(name);
        A.SetAccountID(id);
        A.SetAccountRawType(type);
        A.SetSubAccountID(QStringLiteral("99")); // not part of the label
        EXPECT_EQ(A.AccountLabel(), QString::fromUtf8(c.expected));
        EXPECT_EQ(ParsedAccountList::FindByLabel(QString::fromUtf8(c.expected)), &A);
    }
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

// The sub-account ID is appended with '-' unless it equals the ID, and empty parts are dropped:
// "1234"+"01" gives "1234-01", but "1234"+"1234" gives "1234".
TEST(TParsedAccount, CombinedAccountID) {
    struct Case {
        const char *id, *sub, *expected;
    };
    const Case cases[] = {{"1234", "1234", "1234"},
                          {"1234", "01", "1234-01"},
                          {"", "01", "01"},
                          {"1234", "", "1234"},
                          {"", "", ""}};
    for (const Case& c : cases) {
        TParsedAccount A{QString()};
        A.SetAccountID(QString::fromUtf8(c.id));
        A.SetSubAccountID(QString::fromUtf8(c.sub));
        EXPECT_EQ(A.GetAccountID(), QString::fromUtf8(c.expected)) << c.id << "|" << c.sub;
    }
}

// Matching ignores case ("checking" and "Chequing" both give 1), but spacing matters:
// "creditunion" gives 1 while "Credit Union" gives 0.
TEST(TParsedAccount, AccountTypeCodes) {
    struct Case {
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"Chequing", 1},
        {"VISA Gold", 2},
        {"Line of credit", 0},
        {"ASSET", 0},
        {"LIABILITY", 0},
        {"CREDITLINE", 7},
        {"DEBIT CARD", 1},
        {"CREDIT CARD CASH BACK", 3},
        {"checking", 1},
        {"Savings", 8},
        {"INVST", 4},
        {"investment", 4},
        {"American Express", 2},
        {"CCARD", 2},
        {"MasterCard", 2},
        {"Credit Union", 0},
        {"creditunion", 1},
        {"BANK", 1},
        {"", 0},
        {"OTH A", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TParsedAccount::GetAccountType(QString::fromUtf8(c.text)), c.code) << c.text;

    // The reverse map is not a round trip: "ASSET" and "LIABILITY" parse to 0 although codes 5 and
    // 6 print as them. Code 9 and out-of-range 255 both give "UNKNOWN".
    const char* texts[] = {"UNKNOWN", "CHEQUING",  "CREDITCARD", "CASH",   "INVESTMENT",
                           "ASSET",   "LIABILITY", "CREDITLINE", "SAVING", "UNKNOWN"};
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(TParsedAccount::GetAccountRawType(code), QString::fromUtf8(texts[code])) << code;
    EXPECT_EQ(TParsedAccount::GetAccountRawType(255), QStringLiteral("UNKNOWN"));
}

// Until a target is set, each Final* getter returns the account's own value. Once set, the target
// overrides it.
TEST(TParsedAccount, FinalValuesPreferTheTarget) {
    TParsedAccount A{QString()};
    A.SetAccountType(2);
    A.SetAccountRawType(QStringLiteral("CREDITCARD"));
    A.SetAccountName(QStringLiteral("Card"));
    A.SetAccountID(QStringLiteral("42"));
    EXPECT_EQ(A.AccountType(), 2);
    A.SetAccountRawType(QStringLiteral("SAVINGS")); // no side effect on the code
    EXPECT_EQ(A.AccountType(), 2);
    A.SetAccountRawType(QStringLiteral("CREDITCARD"));
    EXPECT_EQ(A.FinalAccountType(), 2);
    EXPECT_EQ(A.FinalAccountName(), QStringLiteral("Card"));
    EXPECT_EQ(A.FinalAccountID(), QStringLiteral("42"));
    EXPECT_EQ(A.FinalAccountRawType(), QStringLiteral("CREDITCARD"));

    A.SetTargetAccountRawType(QStringLiteral("SAVINGS"));
    A.SetTargetAccountName(QStringLiteral("Rainy day"));
    A.SetTargetAccountID(QStringLiteral("77"));
    // No target type code was set, so the final code comes from the target raw type: "SAVINGS"
    // maps to 8, as "Savings" does above.
    EXPECT_EQ(A.FinalAccountType(), 8);
    EXPECT_EQ(A.FinalAccountName(), QStringLiteral("Rainy day"));
    EXPECT_EQ(A.FinalAccountID(), QStringLiteral("77"));
    EXPECT_EQ(A.FinalAccountRawType(), QStringLiteral("SAVINGS"));
}

// The name and ID are upper-cased and joined with '#'. An empty side is dropped with its
// separator.
TEST(TParsedAccount, QBJAccountName) {
    TParsedAccount A{QString()};
    A.SetAccountName(QStringLiteral("Everyday"));
    A.SetAccountID(QStringLiteral("12a"));
    EXPECT_EQ(A.QBJAccountName(), QStringLiteral("EVERYDAY#12A"));
    A.SetAccountID(QString());
    EXPECT_EQ(A.QBJAccountName(), QStringLiteral("EVERYDAY"));
    A.SetAccountName(QString());
    A.SetAccountID(QStringLiteral("x1"));
    EXPECT_EQ(A.QBJAccountName(), QStringLiteral("X1"));
}

// Adding a, b and c makes the range the smallest and largest date seen: 45000.5 to 45020.
TEST(TParsedAccount, DateRangeFollowsTheTransactions) {
    auto* A = new TParsedAccount(QString());
    TParsedTransaction* a = AddDated(A, 45010);
    TParsedTransaction* b = AddDated(A, 45000.5);
    TParsedTransaction* c = AddDated(A, 45020);
    EXPECT_EQ(A->MinDate(), 45000.5);
    EXPECT_EQ(A->MaxDate(), 45020);

    // An undated transaction moves neither end, before or after dated ones.
    TParsedTransaction* undated = new TParsedTransaction(A);
    EXPECT_EQ(A->MinDate(), 45000.5);
    undated->SetDate(0);
    EXPECT_EQ(A->MinDate(), 45000.5);
    EXPECT_EQ(A->MaxDate(), 45020);

    // Deleting c triggers a full recomputation over a and b, so the maximum falls back to 45010.
    delete c; // recomputed from the rest
    EXPECT_EQ(A->MinDate(), 45000.5);
    EXPECT_EQ(A->MaxDate(), 45010);

    // A changed date only widens the range; the next recomputation uses the current dates.
    b->SetDate(45015);
    // The minimum is still b's old 45000.5 because SetDate only widens. The refresh then rescans a
    // (45010) and b (45015).
    EXPECT_EQ(A->MinDate(), 45000.5);
    EXPECT_EQ(A->MaxDate(), 45015);
    A->RefreshMinMaxDate();
    EXPECT_EQ(A->MinDate(), 45010);
    EXPECT_EQ(A->MaxDate(), 45015);

    delete undated;
    delete a;
    EXPECT_EQ(A->MinDate(), 45015);
    EXPECT_EQ(A->MaxDate(), 45015);
    // With no transaction left there is nothing to recompute from, so the last range stays.
    delete b; // the last one leaves the range as it was
    EXPECT_FALSE(A->HasTransactions());
    EXPECT_EQ(A->MinDate(), 45015);
    EXPECT_EQ(A->MaxDate(), 45015);
    delete A;
}

// Dates of 0 are skipped both when added and when recomputed, so they never pull the minimum down
// to 0.
TEST(TParsedAccount, UndatedTransactionsOnlyKeepTheRangeEmpty) {
    TParsedAccount A{QString()};
    auto* undated = new TParsedTransaction(&A);
    undated->SetAmount(5);
    AddDated(&A, 45000);
    EXPECT_EQ(A.MinDate(), 45000);
    AddDated(&A, 0);
    EXPECT_EQ(A.MinDate(), 45000);
    EXPECT_EQ(A.MaxDate(), 45000);
    A.RefreshMinMaxDate();
    EXPECT_EQ(A.MinDate(), 45000);
    EXPECT_EQ(A.MaxDate(), 45000);
}

// Raw balance 100 with t1 = +10 and t2 = -5. Starting at the first transaction, t2 = 100 - 10 = 90
// backwards and 100 + 10 = 110 forwards. Starting at the last, t1 = 100 + 5 = 105 forwards and 100
// - 5 = 95 backwards.
TEST(TParsedAccount, ApplyBalance) {
    struct Case {
        bool fromBeginning, backwards;
        double first, second;
    };
    const Case cases[] = {
        {true, true, 100, 90},    // OFX, newest first
        {false, false, 105, 100}, // OFX, oldest first
        {true, false, 100, 110},  // QIF
        {false, true, 95, 100},
    };
    for (const Case& c : cases) {
        TParsedAccount A{QString()};
        A.SetRawBalance(QStringLiteral("100"));
        TParsedTransaction* t1 = AddDated(&A, 45000, 10);
        TParsedTransaction* t2 = AddDated(&A, 45001, -5);
        // Clearing the flag first shows ApplyBalance marks each transaction it walks as touched.
        t1->SetNotTouched();
        A.ApplyBalance(c.fromBeginning, c.backwards);
        EXPECT_EQ(t1->Balance(), c.first) << c.fromBeginning << c.backwards;
        EXPECT_EQ(t2->Balance(), c.second) << c.fromBeginning << c.backwards;
        EXPECT_EQ(A.Balance(), 100);
        EXPECT_TRUE(t1->isTouched());
    }
}

TEST(TParsedAccount, ApplyBalanceStartValueAndRate) {
    TParsedAccount A{QString()};
    A.SetBalance(50);
    // Text that does not parse keeps the stored balance of 50, which then seeds the walk.
    A.SetRawBalance(QStringLiteral("n/a")); // keeps the balance and starts from it
    TParsedTransaction* t1 = AddDated(&A, 45000, 10);
    t1->SetRate(2);
    TParsedTransaction* t2 = AddDated(&A, 45001, -5);
    A.ApplyBalance(true, false);
    EXPECT_EQ(A.Balance(), 50);
    EXPECT_EQ(t1->Balance(), 50);
    // t2 = 50 + 10 * 2, because t1's amount is multiplied by its rate.
    EXPECT_EQ(t2->Balance(), 70); // the rate scales the forwards walk
    A.ApplyBalance(false, true);  // not the backwards one
    EXPECT_EQ(t2->Balance(), 50);
    // Walking back from the end: t2 takes 50, then t1 = 50 + (-5) = 45, a step that uses t2's
    // amount.
    EXPECT_EQ(t1->Balance(), 45);

    PlatformLocale comma = PlatformLocale::posix();
    comma.decimalSeparator = QChar(',');
    // SetCurrentLocale switches the parser globally, so "12,5" reads as 12.5 with a comma
    // separator.
    SetCurrentLocale(comma);
    A.SetRawBalance(QStringLiteral("12,5"));
    A.ApplyBalance(true, false);
    EXPECT_EQ(A.Balance(), 12.5);
    EXPECT_EQ(t1->Balance(), 12.5);

    TParsedAccount empty{QString()};
    empty.SetRawBalance(QStringLiteral("7"));
    // Without transactions the account balance is still parsed from the raw text.
    empty.ApplyBalance(false, false);
    EXPECT_EQ(empty.Balance(), 7);
}

// ListID has the form "A<n>-<number>", where n follows the list size at creation. a gets 1 and c
// gets 3; after a is freed, d is the third listed account and also gets 3.
TEST(TParsedAccount, ListIDCountsTheListedAccounts) {
    auto* a = new TParsedAccount(QString());
    auto* b = new TParsedAccount(QString());
    auto* c = new TParsedAccount(QStringLiteral("c.ofx"));
    EXPECT_TRUE(a->ListID().startsWith(QStringLiteral("A1-")));
    EXPECT_TRUE(c->ListID().startsWith(QStringLiteral("A3-"))) << c->ListID().toStdString();
    bool ok = false;
    // mid(3) skips a one-digit prefix such as "A3-", which holds while fewer than ten accounts are
    // listed.
    c->ListID().mid(3).toULongLong(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(c->FileName(), QStringLiteral("c.ofx"));
    EXPECT_EQ(c->OrderID(), 0);
    EXPECT_EQ(c->ParentAccount(), nullptr);
    delete a;
    auto* d = new TParsedAccount(QString());
    EXPECT_TRUE(d->ListID().startsWith(QStringLiteral("A3-")));
    delete b;
    delete c;
    delete d;
}

// The list keeps creation order. Deleting b closes the gap, and FindByLabel returns the first
// account whose label matches, here "Default" for both a and c.
TEST(ParsedAccountList, AccountsJoinOnCreationAndLeaveWhenFreed) {
    EXPECT_EQ(ParsedAccountList::Count(), 0);
    auto* a = new TParsedAccount(QString());
    auto* b = new TParsedAccount(QString());
    auto* c = new TParsedAccount(QString());
    ASSERT_EQ(ParsedAccountList::Count(), 3);
    EXPECT_EQ(ParsedAccountList::At(0), a);
    EXPECT_EQ(ParsedAccountList::IndexOf(c), 2);

    delete b;
    EXPECT_EQ(ParsedAccountList::Items(), (QList<TParsedAccount*>{a, c}));
    EXPECT_EQ(ParsedAccountList::FindByLabel(QStringLiteral("Default")), a);
    delete a;
    EXPECT_EQ(ParsedAccountList::FindByLabel(QStringLiteral("Default")), c);

    // Neither object is kept in a variable; DestroyAll must free both.
    new TParsedTransaction(c);
    new TParsedAccount(QString());
    ParsedAccountList::DestroyAll(); // frees the accounts and their transactions
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

// The first callback runs after the transactions are freed and the account has left the list. It
// runs before the second callback, since calls is still 0.
TEST(TParsedAccount, FreeingAnAccountFreesItsTransactionsThenNotifies) {
    auto* A = new TParsedAccount(QString());
    for (int i = 0; i < 5; ++i)
        AddDated(A, 45000 + i);
    int calls = 0;
    A->AddViewNotify([&](TParsedAccount* sender) {
        EXPECT_EQ(sender, A);
        EXPECT_FALSE(sender->HasTransactions());
        EXPECT_EQ(ParsedAccountList::IndexOf(sender), -1);
        EXPECT_EQ(calls, 0);
        ++calls;
    });
    A->AddViewNotify([&](TParsedAccount*) { ++calls; });
    delete A;
    EXPECT_EQ(calls, 2);
}

// Deleting a transaction unlinks it and keeps the others in order. Dropping the 45000 and 45004
// ends makes the range 45001 to 45003.
TEST(TParsedAccount, FreeingATransactionTakesItOutOfItsAccount) {
    TParsedAccount A{QString()};
    std::vector<TParsedTransaction*> ts;
    for (int i = 0; i < 5; ++i)
        ts.push_back(AddDated(&A, 45000 + i));
    delete ts[2];
    delete ts[0];
    delete ts[4];
    EXPECT_EQ(Listed(&A), (std::vector<TParsedTransaction*>{ts[1], ts[3]}));
    EXPECT_EQ(A.Transactions().First(), ts[1]);
    EXPECT_EQ(A.Transactions().Last(), ts[3]);
    EXPECT_EQ(A.Transactions().ToList(), (QList<TParsedTransaction*>{ts[1], ts[3]}));
    EXPECT_EQ(A.MinDate(), 45001);
    EXPECT_EQ(A.MaxDate(), 45003);

    std::vector<TParsedTransaction*> backwards(A.Transactions().rbegin(), A.Transactions().rend());
    EXPECT_EQ(backwards, (std::vector<TParsedTransaction*>{ts[3], ts[1]}));
}

// Adding a transaction already in the same account is a no-op. Adding it to another account moves
// it there.
TEST(TParsedAccount, AddAndRemoveKeepOneListPerTransaction) {
    TParsedAccount A{QString()};
    TParsedAccount B{QString()};
    TParsedTransaction* t = AddDated(&A, 45000);
    A.AddTransaction(t); // already listed: ignored
    EXPECT_EQ(A.Transactions().Count(), 1);

    B.AddTransaction(t); // moves it, never lists it twice
    EXPECT_FALSE(A.HasTransactions());
    EXPECT_EQ(t->Account(), &B);
    EXPECT_EQ(B.MinDate(), 45000);

    B.RemoveTransaction(t); // the transaction is then loose and its holder's
    EXPECT_EQ(t->Account(), nullptr);
    EXPECT_FALSE(B.Transactions().Contains(t));
    // A second removal, a null removal and a null add change nothing.
    B.RemoveTransaction(t);
    B.RemoveTransaction(nullptr);
    A.AddTransaction(nullptr);
    EXPECT_EQ(B.Transactions().Count(), 0);
    delete t;

    // A transaction built without an account joins one only through AddTransaction, which also
    // widens that account's range to 44000.
    auto* loose = new TParsedTransaction();
    loose->SetDate(44000);
    A.AddTransaction(loose);
    EXPECT_EQ(A.MinDate(), 44000);
    EXPECT_EQ(loose->Account(), &A);
}

// Checks that the list stays ordered and counted correctly at 100000 transactions when removing
// from the middle, and that the range holds while both ends remain.
TEST(TParsedAccount, LargeAccountAddsAndRemovesFromTheMiddle) {
    constexpr int n = 100000;
    auto* A = new TParsedAccount(QString());
    std::vector<TParsedTransaction*> ts;
    ts.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto* T = AddDated(A, 40000 + i, -1);
        T->SetRow(i);
        ts.push_back(T);
    }
    ASSERT_EQ(A->Transactions().Count(), n);
    EXPECT_EQ(A->MinDate(), 40000);
    EXPECT_EQ(A->MaxDate(), 40000 + n - 1);

    // Remove from the middle outwards: n/2-1, n/2, n/2-2, n/2+1, ... until the two ends remain.
    int lo = n / 2 - 1, hi = n / 2, removed = 0;
    while (removed < n - 2) {
        // Even steps take lo (49999, 49998, ...) and odd steps take hi (50000, 50001, ...). After
        // n-2 removals only rows 0 and n-1 remain.
        const int i = (removed % 2 == 0) ? lo-- : hi++;
        delete ts[static_cast<std::size_t>(i)];
        ts[static_cast<std::size_t>(i)] = nullptr;
        ++removed;
        if (removed % 20000 == 0) {
            EXPECT_EQ(A->Transactions().Count(), n - removed);
            int previous = -1;
            for (const TParsedTransaction* T : A->Transactions()) {
                ASSERT_GT(T->Row(), previous);
                previous = T->Row();
            }
            EXPECT_EQ(A->MinDate(), 40000);
            EXPECT_EQ(A->MaxDate(), 40000 + n - 1);
        }
    }
    ASSERT_EQ(A->Transactions().Count(), 2);
    EXPECT_EQ(A->Transactions().First()->Row(), 0);
    EXPECT_EQ(A->Transactions().Last()->Row(), n - 1);
    // This frees row n-1. Only row 0 (date 40000) remains, so the recomputed maximum drops to
    // 40000.
    delete ts.back();
    EXPECT_EQ(A->MaxDate(), 40000);

    // Refill and free the account whole; then a holder freeing front first.
    for (int i = 0; i < n; ++i)
        AddDated(A, 40000 + i, -1);
    // The destructor frees the 100000 refilled transactions with the account.
    delete A;
    auto* B = new TParsedAccount(QString());
    ts.clear();
    for (int i = 0; i < n; ++i)
        ts.push_back(AddDated(B, 40000 + (i % 97), 1));
    for (TParsedTransaction* T : ts)
        delete T;
    EXPECT_FALSE(B->HasTransactions());
    delete B;
}
