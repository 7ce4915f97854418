/*
 * Tests of how the document maps each parsed account to an account box and to the identifier and
 * type it is written with. Each test builds its own TMainDocument and loads hand-made accounts and
 * transactions through the document test support. The order matters: Load fills the boxes,
 * MappingAccountChange and MappingAccountTypeChange edit them by box position,
 * MemorizeAccountMapping stores the choices in a history, and a later load after ClearListView
 * starts from that history. Defaults given to accounts without an identifier are written but never
 * stored.
 */
#include "DocumentTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace doctest;

TEST(AccountMapping, DefaultIdentifiersAreWrittenButNotMadeTheAccounts) {
    TMainDocument doc;
    TParsedAccount* first = MakeAccount(QString(), QStringLiteral("CHECKING"), QStringLiteral("Everyday"));
    TParsedAccount* second = MakeAccount(QString(), QStringLiteral("CREDITCARD"), QStringLiteral("Card"));
    const QString label = first->AccountLabel();
    Load(doc, {MakeTx(first, {"A", "", -1}), MakeTx(second, {"B", "", -2})});
    ASSERT_EQ(doc.AccountBoxes().size(), 2);
    // Defaults follow box order: the first box gets 10000001 and the second 10000002.
    EXPECT_EQ(doc.AccountBoxes()[0].id.text, QStringLiteral("10000001"));
    EXPECT_EQ(doc.AccountBoxes()[1].id.text, QStringLiteral("10000002"));
    EXPECT_EQ(doc.AccountBoxes()[1].type.Selected(), QStringLiteral("CREDITCARD"));
    // The default is only the written identifier: FinalAccountID returns it while AccountID stays
    // empty.
    EXPECT_EQ(first->FinalAccountID(), QStringLiteral("10000001"));
    EXPECT_TRUE(first->AccountID().isEmpty());
    EXPECT_EQ(first->AccountLabel(), label);
    // Defaults never enter the history.
    doc.MemorizeAccountMapping();
    EXPECT_TRUE(doc.memorizedAccounts().isEmpty());
}

TEST(AccountMapping, ChoicesAreRememberedByPositionAndType) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("555"), QStringLiteral("CHECKING"));
    Load(doc, {MakeTx(a, {"A", "", -1})});
    doc.MappingAccountChange(0, QStringLiteral(" 12345 "));
    doc.MappingAccountTypeChange(0, 1);
    EXPECT_EQ(a->TargetAccountID(), QStringLiteral("12345"));
    EXPECT_EQ(a->FinalAccountType(), 8);
    EXPECT_EQ(doc.memorizedAccountMapping(),
              (QStringList{QStringLiteral("ACHEQUING0=12345"), QStringLiteral("T0=SAVINGS")}));
    doc.MemorizeAccountMapping();
    EXPECT_EQ(doc.memorizedAccounts(), QStringList{QStringLiteral("12345")});

    // The next checking statement: its first box starts from the remembered choices.
    doc.ClearListView();
    // A different file identifier (777) of the same type still gets box 0's remembered identifier
    // and type, because the history is keyed by position and type, not by the file's identifier.
    TParsedAccount* b = MakeAccount(QStringLiteral("777"), QStringLiteral("CHECKING"));
    Load(doc, {MakeTx(b, {"B", "", -1})});
    EXPECT_EQ(doc.AccountBoxes()[0].id.text, QStringLiteral("12345"));
    // The identifier box's drop-down items come from the memorized history.
    EXPECT_EQ(doc.AccountBoxes()[0].id.items, QStringList{QStringLiteral("12345")});
    EXPECT_EQ(doc.AccountBoxes()[0].type.Selected(), QStringLiteral("SAVINGS"));
    EXPECT_EQ(b->FinalAccountID(), QStringLiteral("12345"));
}

TEST(AccountMapping, InvestmentKeepsItsGroupAndAnAccountOfTwoFilesGivesOneBox) {
    TMainDocument doc;
    TParsedAccount* inv = MakeAccount(QStringLiteral("9"), QStringLiteral("INVESTMENT"));
    // These two accounts share identifier 42 and type and differ only in the label's case, so they
    // become one account and one box.
    TParsedAccount* one =
        MakeAccount(QStringLiteral("42"), QStringLiteral("CHECKING"), QStringLiteral("Main"));
    TParsedAccount* again =
        MakeAccount(QStringLiteral("42"), QStringLiteral("CHECKING"), QStringLiteral("MAIN"));
    TParsedTransaction* moved = MakeTx(again, {"B", "", -2});
    Load(doc, {MakeTx(inv, {"I", "", -1}), MakeTx(one, {"A", "", -1}), moved});
    ASSERT_EQ(doc.AccountBoxes().size(), 2);
    EXPECT_EQ(doc.AccountBoxes()[0].type.Selected(), QStringLiteral("INVESTMENT"));
    EXPECT_EQ(inv->FinalAccountType(), 4);
    // The transaction of the second account is moved onto the first account object.
    EXPECT_EQ(moved->Account(), one);
    EXPECT_EQ(TMainDocument::AccountTypeChoices().size(), 5);
}

TEST(AccountMapping, HistoryKeepsTenNewestAndLeavesKnownOnesInPlace) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    Load(doc, {MakeTx(a, {"A", "", -1})});
    // Eleven distinct identifiers are stored one after another; the history keeps the ten newest,
    // newest first, so ID1 is dropped and ID2 ends the list.
    for (int i = 1; i <= 11; ++i) {
        doc.MappingAccountChange(0, QStringLiteral("ID%1").arg(i));
        doc.MemorizeAccountMapping();
    }
    ASSERT_EQ(doc.memorizedAccounts().size(), 10);
    EXPECT_EQ(doc.memorizedAccounts().first(), QStringLiteral("ID11"));
    EXPECT_EQ(doc.memorizedAccounts().last(), QStringLiteral("ID2"));
    // "id5" matches the stored "ID5" without regard to case: the entry is neither added again nor
    // moved to the front, and keeps its spelling, so indexOf("ID5") is still 6 (ID11, ID10, ID9,
    // ID8, ID7, ID6, ID5).
    doc.MappingAccountChange(0, QStringLiteral("id5"));
    doc.MemorizeAccountMapping();
    EXPECT_EQ(doc.memorizedAccounts().indexOf(QStringLiteral("ID5")), 6);
    // The file's own identifier leaves the history unchanged.
    doc.MappingAccountChange(0, QStringLiteral("1"));
    doc.MemorizeAccountMapping();
    EXPECT_EQ(doc.memorizedAccounts().first(), QStringLiteral("ID11"));
}

TEST(AccountMapping, StatementsMergeOnlyWhenTheyAreOneAccount) {
    struct Case {
        const char* fixture;
        int boxes;
        const char* statementTag;
        int statements;
        std::initializer_list<const char*> written;
    } cases[] = {
        // One identifier, two types: two accounts, each with its own type and balance.
        {"ofx/checking_savings_one_id.ofx",
         2,
         "<STMTRS>",
         2,
         {"<ACCTTYPE>CHECKING", "<ACCTTYPE>SAVINGS", "<BALAMT>1500.00", "<BALAMT>8004.10"}},
        // Two cardholders of one card: one account with the balance the statement gave.
        {"ofx/card_two_cardholders.ofx", 1, "<CCSTMTRS>", 1, {"<BALAMT>-642.50", "BOOK SHOP", "CAFE"}},
    };
    // Each fixture gets a fresh log and document so messages and boxes of one case cannot leak
    // into the next.
    for (const Case& c : cases) {
        MessageLog log;
        TMainDocument doc;
        doc.OpenStatementFile(testsupport::FixturePath(QString::fromUtf8(c.fixture)));
        EXPECT_EQ(doc.AccountBoxes().size(), c.boxes) << c.fixture;
        // The prepared list is written to OFX lines in memory, with "3000" as the second argument,
        // and joined so tags can be counted.
        const QString written = TMainDocument::BuildOFXLines(doc.PrepareTransactionList(), "3000").join('\n');
        // Counting the statement tag tells whether statements were merged: two STMTRS for the
        // checking and savings file, one CCSTMTRS for the card file.
        EXPECT_EQ(written.count(QLatin1String(c.statementTag)), c.statements) << c.fixture;
        for (const char* text : c.written)
            EXPECT_TRUE(written.contains(QLatin1String(text))) << c.fixture << ": " << text;
        // Merging must not produce any user message.
        EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
    }
}
