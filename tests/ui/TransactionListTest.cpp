/*
 * Drives TMainDocument through its list of imported transactions: the payee and memo switches in
 * controls(), the three mapping grids and the order in which they decide a category, column
 * sorting and the sort state the header shows, the selection panel's check and sign buttons, the
 * year box and the date formats. Every test builds its own document, account and transactions with
 * MakeAccount, MakeTx and Load, so no test depends on state another left. Switches set before Load
 * apply as the rows are built, and grid changes made after it apply through PayeeMappingExit. In
 * doc.rows(), cell 1 holds the date, cell 2 the amount and cell 5 the mapped payee.
 */
#include "DocumentTestSupport.h"
#include "support/TestSupport.h"
#include "ui/ParsedTransactionColumnNames.h"
#include "ui/ParsedTransactionView.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace doctest;

namespace {

// TDateTime counts days, so adding 13/24 puts this at 13:00 on 1 March 2024; the time of day lets
// tests see that it is kept.
const TDateTime kMar1 = EncodeDate(2024, 3, 1) + 13.0 / 24;

// One payee/memo case: the transaction as loaded, the three switches from controls(), and the
// payee and memo expected after Load.
struct RuleCase {
    const char* what;
    TxSpec tx;
    bool switchPayeeMemo, duplicateMemoPayee, allowEmptyName;
    const char* payee;
    const char* memo;
};

} // namespace

TEST(TransactionList, PayeeAndMemoRules) {
    // An unnamed card memo gives its text without the trailing date as payee unless AllowEmptyName
    // is set; a check number gives "CHECK 1043", nothing at all gives "No payee", a lone reference
    // becomes the memo "Reference A1B2", and DuplicateMemoPayee copies the name into an empty
    // memo, after the switch in the last case.
    const RuleCase cases[] = {
        {"name and memo kept", {"SHOP", "groceries"}, false, true, false, "SHOP", "groceries"},
        {"switched", {"SHOP", "groceries"}, true, true, false, "groceries", "SHOP"},
        {"payee from card memo",
         {"", "CORNER SHOP 03/14/2024"},
         false,
         true,
         false,
         "CORNER SHOP",
         "CORNER SHOP 03/14/2024"},
        {"empty name allowed",
         {"", "CORNER SHOP 03/14/2024"},
         false,
         true,
         true,
         "",
         "CORNER SHOP 03/14/2024"},
        {"check number", {"", "", 0, 0, "1043"}, false, false, false, "CHECK 1043", ""},
        {"no payee", {}, false, false, false, "No payee", ""},
        {"reference as memo", {"", "", 0, 0, "", "A1B2"}, false, false, false, "No payee", "Reference A1B2"},
        {"memo from name", {"SHOP", ""}, false, true, false, "SHOP", "SHOP"},
        {"memo not from name", {"SHOP", ""}, false, false, false, "SHOP", ""},
        {"switched memo from name", {"", "SHOP"}, true, true, false, "SHOP", "SHOP"},
    };
    for (const RuleCase& c : cases) {
        TMainDocument doc;
        doc.controls().SwitchPayeeMemo = c.switchPayeeMemo;
        doc.controls().DuplicateMemoPayee = c.duplicateMemoPayee;
        doc.controls().AllowEmptyName = c.allowEmptyName;
        TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
        Load(doc, {MakeTx(a, c.tx)});
        const TParsedTransaction* t = doc.transactions().first();
        EXPECT_EQ(t->Payee(), QString::fromUtf8(c.payee)) << c.what;
        EXPECT_EQ(t->Memo(), QString::fromUtf8(c.memo)) << c.what;
        // The Name cell shows the mapped payee, not the raw one.
        EXPECT_EQ(doc.rows().first().cells()[5], t->MappedPayee()) << c.what;
    }
}

TEST(TransactionList, CategoryRuleBeatsPayeeCategoryRuleBeatsFile) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    // Two transactions carry a raw category; the third has only its payee to go by.
    Load(doc, {MakeTx(a, {"MARKET", "", -5, kMar1, "", "", "GROCERIES"}),
               MakeTx(a, {"Market", "", -6, kMar1, "", "", "OTHER"}), MakeTx(a, {"CAFE", "", -7, kMar1})});
    doc.PayeeCategoryMapping().SetLines({QStringLiteral("MARKET=Shopping"), QStringLiteral("CAFE=Coffee")});
    // OTHER= maps to an empty value, which the second transaction uses to show that such a rule
    // does not decide.
    doc.CategoryMapping().SetLines({QStringLiteral("GROCERIES=Food"), QStringLiteral("OTHER=")});
    doc.PayeeMapping().SetLines({QStringLiteral("*ARK*=The Market")});
    doc.PayeeMappingExit();
    const auto& t = doc.transactions();
    // The raw category's rule wins over the MARKET payee-category rule.
    EXPECT_EQ(t[0]->MappedCategory(), QStringLiteral("Food"));
    // A rule without a value never decides: the payee-category rule applies.
    EXPECT_EQ(t[1]->MappedCategory(), QStringLiteral("Shopping"));
    // CAFE has no raw category, so only its payee-category rule applies.
    EXPECT_EQ(t[2]->MappedCategory(), QStringLiteral("Coffee"));
    // *ARK* matches MARKET as a pattern, and PayeeMappingExit refills the row's Name cell with the
    // result.
    EXPECT_EQ(t[0]->MappedPayee(), QStringLiteral("The Market"));
    EXPECT_EQ(doc.rows()[0].cells()[5], QStringLiteral("The Market"));
}

TEST(TransactionList, GridNameWithAnEqualsSignRenamesAsTyped) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    Load(doc, {MakeTx(a, {"PAY=PAL", "", -5, kMar1})});
    // Rows are assigned directly rather than through SetLines, so the name keeps its equals sign
    // and the category value keeps its own.
    doc.PayeeMapping().Rows() = {{QStringLiteral("PAY=PAL"), QStringLiteral("PayPal")}};
    doc.PayeeCategoryMapping().Rows() = {{QStringLiteral("PAY=PAL"), QStringLiteral("Fees=Bank")}};
    doc.PayeeMappingExit();
    EXPECT_EQ(doc.transactions().first()->MappedPayee(), QStringLiteral("PayPal"));
    EXPECT_EQ(doc.transactions().first()->MappedCategory(), QStringLiteral("Fees=Bank"));
}

TEST(TransactionList, GridsOfferEveryNameOnceInSortedOrderAndDropEmptyRows) {
    TMainDocument doc;
    doc.PayeeMapping().SetLines({QStringLiteral("cafe=Coffee")});
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    // Payees made by the row rules reach the grids as shown.
    Load(doc, {MakeTx(a, {"ZOO", "", -1, kMar1, "", "", "fun"}), MakeTx(a, {"CAFE", ""}),
               MakeTx(a, {"", "CORNER SHOP 03/14/2024"}), MakeTx(a, {"zoo", "", 0, 0, "", "", "Fun"})});
    QStringList names;
    for (const auto& r : doc.PayeeMapping().Rows())
        names << r.name;
    // The existing "cafe" row takes in CAFE, "zoo" joins "ZOO" and the unnamed row enters as
    // "CORNER SHOP"; the list is sorted without regard to case.
    EXPECT_EQ(names, (QStringList{"cafe", "CORNER SHOP", "ZOO"}));
    QStringList categories;
    for (const auto& r : doc.CategoryMapping().Rows())
        categories << r.name;
    // "fun" and "Fun" give a single category row.
    EXPECT_EQ(categories, (QStringList{"Fun"})) << categories.join(',').toStdString();
    // After cleanup the grid's lines hold only the rule that was typed.
    doc.PayeeMapping().MappingCleanup();
    EXPECT_EQ(doc.PayeeMapping().Lines(), QStringList{QStringLiteral("cafe=Coffee")});
    TMappingGrid empty;
    // One of "A=" and "=B" is left as a row after cleanup, yet neither gives a rule.
    empty.SetLines({QStringLiteral("A="), QStringLiteral("=B")});
    empty.MappingCleanup();
    ASSERT_EQ(empty.Rows().size(), 1);
    EXPECT_TRUE(empty.Rules().isEmpty());
}

TEST(TransactionList, GridRowsSortWithoutRegardToCase) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    Load(doc, {MakeTx(a, {"Date", "", -1, kMar1, "", "", "zoo"}),
               MakeTx(a, {"cherry", "", -1, kMar1, "", "", "Art"}),
               MakeTx(a, {"Banana", "", -1, kMar1, "", "", "bills"}), MakeTx(a, {"apple", "", -1})});
    const auto namesOf = [](const TMappingGrid& grid) {
        QStringList names;
        for (const auto& r : grid.Rows())
            names << r.name;
        return names;
    };
    // Loaded as Date, cherry, Banana, apple, the payees come out ignoring case in both payee
    // grids; the category grid leaves out apple's transaction, which has no category.
    EXPECT_EQ(namesOf(doc.PayeeMapping()), (QStringList{"apple", "Banana", "cherry", "Date"}));
    EXPECT_EQ(namesOf(doc.PayeeCategoryMapping()), (QStringList{"apple", "Banana", "cherry", "Date"}));
    EXPECT_EQ(namesOf(doc.CategoryMapping()), (QStringList{"Art", "bills", "zoo"}));
}

namespace {

// Three rows whose payees, dates and amounts each sort them differently, loaded in order b, C, a.
void LoadRowsToSort(TMainDocument& doc) {
    doc.PopulateColumnHeader();
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    // b is -12.30 on 2 Mar, C is 100 on 1 Mar and a is -2 on 3 Mar; Row # follows load order, so a
    // fresh load shows bCa.
    Load(doc, {MakeTx(a, {"b", "x", -12.3, EncodeDate(2024, 3, 2)}),
               MakeTx(a, {"C", "y", 100, EncodeDate(2024, 3, 1)}),
               MakeTx(a, {"a", "z", -2, EncodeDate(2024, 3, 3)})});
}

} // namespace

// Each case sorts rows just loaded, with every click it needs: no case starts from the order
// another one left. A sort is stable, so rows that compare equal keep the order they were in.
TEST(TransactionList, SortingByColumns) {
    // clicks are column indexes handed to lvImportColumnClick in turn; order is the payees read
    // from top to bottom.
    struct Case {
        const char* what;
        std::vector<int> clicks;
        std::string order;
    } const cases[] = {
        {"date", {1}, "Cba"},
        {"date again: descending", {1, 1}, "abC"},
        {"amount", {2}, "baC"},
        {"deposit: rows without one first, in load order", {3}, "baC"},
        {"deposit: rows without one first, in the date's order", {1, 1, 3}, "abC"},
        {"withdrawal", {4}, "Cab"},
        {"name by text, without regard to case", {5}, "abC"},
        {"row #, which a load sorts by: descending", {0}, "aCb"},
        {"row # after another column", {5, 0}, "bCa"},
        {"row # after another column, again", {5, 0, 0}, "aCb"},
    };
    // Amount ascending gives -12.3, -2, 100, so baC; by withdrawal C has none and comes first,
    // then a with 2 before b with 12.30, so Cab; by deposit only C has one, so b and a stay in the
    // order they were in.
    for (const Case& c : cases) {
        TMainDocument doc;
        LoadRowsToSort(doc);
        // A click on the column already sorted reverses it, and a click on another column sorts it
        // ascending; Row # is already sorted by the load, so its first click gives aCb.
        for (const int column : c.clicks)
            doc.lvImportColumnClick(column);
        std::string order;
        for (const TListRow& r : doc.rows())
            order += r.T->Payee().toStdString();
        EXPECT_EQ(order, c.order) << c.what;
    }
}

// The header's arrow is drawn from the sort state, so it must name the order the rows are in: a
// rebuild puts them back in load order (Row # ascending), a refill keeps them where they are.
TEST(TransactionList, SortStateNamesTheOrderOfTheRows) {
    // action runs after a date-descending sort; order, column and ascending are what must hold
    // after it.
    struct Case {
        const char* what;
        std::function<void(TMainDocument&)> action;
        std::string order;
        int column;
        bool ascending;
    } cases[] = {
        {"rebuilt by a switch", [](TMainDocument& d) { d.SwitchPayeeMemoClick(false); }, "bCa", 0, true},
        {"rebuilt by the year box", [](TMainDocument& d) { d.edYearChange(2023); }, "bCa", 0, true},
        {"refilled for a date format", [](TMainDocument& d) { d.ShowDatesChange(1); }, "abC", 1, false},
        {"captions of another language", [](TMainDocument& d) { d.PopulateColumnHeader(); }, "abC", 1, false},
    };
    for (const Case& c : cases) {
        TMainDocument doc;
        LoadRowsToSort(doc);
        doc.lvImportColumnClick(1);
        doc.lvImportColumnClick(1); // Date, descending
        // Switching payee and memo or changing the year rebuilds the rows; a date format or new
        // captions only refill their cells.
        c.action(doc);
        std::string order;
        for (const TListRow& r : doc.rows())
            order += r.T->Payee().toStdString();
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(doc.SortColumn(), c.column) << c.what;
        EXPECT_EQ(doc.SortAscending(), c.ascending) << c.what;
    }
}

TEST(TransactionList, CheckUncheckAndSignsOnSelection) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    // The split parent carries -30 and its one part -10 as split amount, so a sign change can be
    // checked on both.
    TParsedTransaction* parent = MakeTx(a, {"SPLIT", "", -30});
    TParsedTransaction* part = MakeTx(a, {"PART", "", -10});
    part->SetSplitAmount(-10);
    parent->AddSplitTransaction(part);
    Load(doc, {parent, MakeTx(a, {"B", "", 5}), MakeTx(a, {"C", "", 7})});
    EXPECT_FALSE(doc.controls().SelectedPanelVisible);
    // Selecting rows shows the panel; clearing the selection at the end hides it again.
    doc.SetSelection({0, 2});
    EXPECT_TRUE(doc.controls().SelectedPanelVisible);
    // Button 1 unchecks the selection, leaving only row 1 for PrepareTransactionList; button 0
    // checks it again and button 2 flips signs.
    doc.SelectedCheckClick(1);
    EXPECT_EQ(doc.PrepareTransactionList(), QList<TParsedTransaction*>{doc.rows()[1].T});
    doc.SelectedCheckClick(0);
    EXPECT_EQ(doc.PrepareTransactionList().size(), 3);
    doc.SelectedCheckClick(2);
    // The sign change reaches the parent and its part, -30 to 30 and -10 to 10, while row 2's 7
    // becomes -7 and its cell is refilled.
    EXPECT_DOUBLE_EQ(parent->Amount(), 30);
    EXPECT_DOUBLE_EQ(part->SplitAmount(), 10);
    EXPECT_DOUBLE_EQ(doc.rows()[2].T->Amount(), -7);
    EXPECT_EQ(doc.rows()[2].cells()[2], QStringLiteral("-7.00"));
    // A double click does the same for its row, split parts too; twice restores it.
    doc.lvImportItemDblClick(0);
    EXPECT_DOUBLE_EQ(parent->Amount(), -30);
    EXPECT_DOUBLE_EQ(part->SplitAmount(), -10);
    doc.lvImportItemDblClick(0);
    EXPECT_DOUBLE_EQ(parent->Amount(), 30);
    doc.SetSelection({});
    EXPECT_FALSE(doc.controls().SelectedPanelVisible);
}

TEST(TransactionList, AdjustYearKeepsUndatedRowsAndMovesLeapDays) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    // 29 Feb has no match in 2019, so this row must move to 28 Feb and keep its 13:00.
    const TDateTime leap = EncodeDate(2024, 2, 29) + 13.0 / 24;
    const QList<TParsedTransaction*> list = {MakeTx(a, {"A", "", 1, leap}), MakeTx(a, {"B", "", 2}),
                                             MakeTx(a, {"C", "", 3, kMar1})};
    for (TParsedTransaction* t : list)
        t->SetYearAssumed(); // as a statement printed them: without their year
    Load(doc, list);
    // Row 0 is unchecked first so the rebuild can be seen checking it again.
    doc.SetChecked(0, false);
    doc.edYearChange(2019);
    const auto& t = doc.transactions();
    EXPECT_EQ(t[0]->Date(), EncodeDate(2019, 2, 28) + 13.0 / 24);
    // Row B has no date, 0, and stays without one rather than receiving the year.
    EXPECT_EQ(t[1]->Date(), 0);
    EXPECT_EQ(t[2]->Date(), EncodeDate(2019, 3, 1) + 13.0 / 24);
    // The account's range follows the moved dates, and the undated row does not count toward it.
    EXPECT_EQ(DateOf(a->MinDate()), EncodeDate(2019, 2, 28));
    EXPECT_EQ(DateOf(a->MaxDate()), EncodeDate(2019, 3, 1));
    // Rebuilt: every row checked again.
    EXPECT_EQ(doc.PrepareTransactionList().size(), 3);
    EXPECT_EQ(doc.rows()[0].cells()[1], QStringLiteral("02/28/2019"));
}

TEST(TransactionList, ShowDatesAndSwitchesRefill) {
    TMainDocument doc;
    TParsedAccount* a = MakeAccount(QStringLiteral("1"), QStringLiteral("CHECKING"));
    Load(doc, {MakeTx(a, {"N", "M", -1234.5, EncodeDate(2024, 3, 15)})});
    // Unchecked so the refills below can be seen to keep the mark.
    doc.SetChecked(0, false);
    struct Case {
        int index;
        const char* text;
    } cases[] = {{0, "03/15/2024"}, {1, "15/03/2024"}, {2, "2024-03-15"}, {3, "15.03.2024"}};
    for (const Case& c : cases) {
        // Indexes 0 to 3 give month/day/year, day/month/year, year-month-day and dotted
        // day.month.year.
        doc.ShowDatesChange(c.index);
        EXPECT_EQ(doc.rows()[0].cells()[1], QString::fromLatin1(c.text));
    }
    EXPECT_FALSE(doc.rows()[0].checked); // refilling keeps check marks
    // The amount cell groups thousands and shows two decimals.
    EXPECT_EQ(doc.rows()[0].cells()[2], QStringLiteral("-1,234.50"));
    doc.SwitchPayeeMemoClick(true);
    EXPECT_EQ(doc.transactions()[0]->Payee(), QStringLiteral("M"));
    EXPECT_TRUE(doc.rows()[0].checked); // rebuilding checks every row again
    // Clearing empties the rows and the list and also takes the transactions off the account.
    doc.ClearListView();
    EXPECT_TRUE(doc.rows().isEmpty());
    EXPECT_TRUE(doc.transactions().isEmpty());
    EXPECT_FALSE(a->HasTransactions());
}
