// One row made into a transaction under its mapping.
#include "csvimport/CSVParser.h"
#include "model/DateHelper.h"
#include "model/ParsedAccount.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Owns the transaction the row is written into, so each case frees it, and keeps
// FillTransactionFromRow's return value beside it.
struct Filled {
    bool ok = false;
    std::unique_ptr<TParsedTransaction> t = std::make_unique<TParsedTransaction>();
};

Filled Fill(const TCSVConfig& c, const QStringList& header, const QStringList& row) {
    Filled f;
    // Every call passes row number 1 and the file name "file.csv"; only the mapping, header and
    // row vary.
    f.ok = FillTransactionFromRow(1, header, row, f.t.get(), QStringLiteral("file.csv"), c);
    return f;
}

// The shared mapping reads m/d/y dates from Date and the memo from Memo but names no amount
// column, so each test adds the amount layout it checks.
TCSVConfig Base() {
    TCSVConfig c;
    ClearCSVConfig(c);
    c.CDateFormat = QStringLiteral("m/d/y");
    c.DateField = QStringLiteral("Date");
    c.MemoField = QStringLiteral("Memo");
    return c;
}

TEST(CSVRow, TypeColumnDecidesTheSignOfOneAmountColumn) {
    TCSVConfig c = Base();
    c.AmountField = QStringLiteral("Amount");
    c.ColumnTypeField = QStringLiteral("Type");
    const QStringList header{"Date", "Memo", "Amount", "Type"};
    struct Case {
        QString type;
        QString amount;
        double expected;
    };
    // Debit words in any case or accent (DR, Debit, débit, CHARGE, direct debit) and the codes 0
    // and 475 turn 5.00 into -5; CR, 1 or any other non-empty type turn -5.00 into 5; an empty
    // type keeps the printed sign. TransType keeps the type text as read.
    const Case cases[] = {
        {"DR", "5.00", -5},    {"Debit", "5.00", -5},  {"0", "5.00", -5},  {"475", "5.00", -5},
        {"débit", "5.00", -5}, {"CHARGE", "5.00", -5}, {"CR", "-5.00", 5}, {"1", "-5.00", 5},
        {"Other", "-5.00", 5}, {"", "-5.00", -5},      {"", "5.00", 5},    {"direct debit", "5", -5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type.toStdString() + " " + k.amount.toStdString());
        const Filled f = Fill(c, header, {"01/02/2020", "x", k.amount, k.type});
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.t->Amount(), k.expected);
        EXPECT_EQ(f.t->TransType(), k.type);
    }
}

TEST(CSVRow, InAndOutColumns) {
    TCSVConfig c = Base();
    c.AmountInField = QStringLiteral("In");
    c.AmountOutField = QStringLiteral("Out");
    const QStringList header{"Date", "Memo", "In", "Out"};
    // A value printed with a sign keeps it; the column's side signs only the unsigned ones.
    struct Case {
        QString in, out;
        double amountIn, amountOut;
    };
    // For example, "-10.00" in In with "5" in Out gives nothing in and 15 out, because the signed
    // In value counts on the out side; "(2.50)" in In is likewise 2.5 out, and "+30.99" in Out is
    // money in.
    const Case cases[] = {
        {"10.00", "", 10, 0},     {"", "5", 0, 5},        {"", "-348.56", 0, 348.56}, {"-10.00", "5", 0, 15},
        {"", "+30.99", 30.99, 0}, {"(2.50)", "", 0, 2.5}, {"12.00", "0.00", 12, 0},   {"1.00 CR", "", 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in.toStdString() + " | " + k.out.toStdString());
        const Filled f = Fill(c, header, {"01/02/2020", "x", k.in, k.out});
        EXPECT_DOUBLE_EQ(f.t->AmountIn(), k.amountIn);
        EXPECT_DOUBLE_EQ(f.t->AmountOut(), k.amountOut);
    }

    // One column named in two letter cases is one signed column.
    c.AmountOutField = QStringLiteral("IN");
    // The type column is now the Out column, holding DR, so 10.00 is signed to -10.
    c.ColumnTypeField = QStringLiteral("Out");
    Filled f = Fill(c, header, {"01/02/2020", "x", "10.00", "DR"});
    EXPECT_EQ(f.t->Amount(), -10);
}

TEST(CSVRow, DatesAndKeeping) {
    TCSVConfig c = Base();
    c.AmountField = QStringLiteral("Amount");
    const QStringList header{"Date", "Memo", "Amount"};
    // All four texts, each in its own order, give 14 March 2021; the filled date also carries
    // 13:00, and RawDate keeps the text as read, dots included.
    for (const auto& [order, text] : {std::pair{"m/d/y", "03/14/2021"}, std::pair{"d/m/y", "14/03/2021"},
                                      std::pair{"y/m/d", "2021-03-14"}, std::pair{"d/m/y", "14.03.2021"}}) {
        SCOPED_TRACE(text);
        c.CDateFormat = QLatin1String(order);
        const Filled f = Fill(c, header, {QLatin1String(text), "x", "1.00"});
        EXPECT_EQ(f.t->Date(), EncodeDate(2021, 3, 14) + EncodeTime(13, 0, 0, 0));
        EXPECT_EQ(f.t->RawDate(), QLatin1String(text));
    }
    c.CDateFormat = QStringLiteral("m/d/y");
    // An unreadable date fails the row only when its amount is zero; with 2.00 the row is kept
    // with date 0.
    Filled f = Fill(c, header, {"not a date", "x", "0"});
    EXPECT_FALSE(f.ok);
    f = Fill(c, header, {"not a date", "x", "2.00"});
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.t->Date(), 0);

    // The clock is fixed so the undated row's day can be checked; without a date column even a
    // zero amount is accepted.
    Clock::SetFixed(EncodeDate(2022, 5, 6) + EncodeTime(9, 0, 0, 0), 0);
    c.DateField.clear();
    f = Fill(c, header, {"", "x", "0"});
    EXPECT_TRUE(f.ok) << "without a date column the row is dated today";
    EXPECT_EQ(DateOf(f.t->Date()), EncodeDate(2022, 5, 6));
}

TEST(CSVRow, CheckNumbersPayeeAndMemo) {
    TCSVConfig c = Base();
    c.AmountField = QStringLiteral("Amount");
    c.CheckField = QStringLiteral("Check");
    c.NameField = QStringLiteral("Payee");
    c.MemoField = QStringLiteral("Description1");
    const QStringList header{"Date",         "Amount",       "Check",       "Payee",
                             "Description1", "Description2", "Description3"};
    // With a check value of "0", the number is taken from the payee "Check 1234"; the memo column
    // Description1 also gathers Description2 and Description3, joined by single spaces, into both
    // RawMemo and Memo.
    Filled f = Fill(c, header, {"01/02/2020", "1", "0", "Check 1234", "a", "b", "c"});
    EXPECT_EQ(f.t->CheckNum(), QStringLiteral("1234"));
    EXPECT_EQ(f.t->RawName(), QStringLiteral("Check 1234"));
    EXPECT_EQ(f.t->RawMemo(), QStringLiteral("a b c"));
    EXPECT_EQ(f.t->Memo(), QStringLiteral("a b c"));
    // Quotes around the check value are dropped, so "'789'" gives 789.
    f = Fill(c, header, {"01/02/2020", "1", "'789'", "Shop", "a", "b", "c"});
    EXPECT_EQ(f.t->CheckNum(), QStringLiteral("789"));

    c.MemoField = QStringLiteral("Field1");
    // Field1 gathers no Field2, unlike the DescriptionN columns above.
    f = Fill(c, {"Date", "Amount", "Field1", "Field2"}, {"01/02/2020", "1", "a", "b"});
    EXPECT_EQ(f.t->RawMemo(), QStringLiteral("a"));
}

TEST(CSVRow, AccountOfTheRow) {
    TCSVConfig c = Base();
    c.AmountField = QStringLiteral("Amount");
    c.CurrencyField = QStringLiteral("Cur");
    c.AccountIDField = QStringLiteral("Acct");
    c.BankIDField = QStringLiteral("Bank");
    const QStringList header{"Date", "Memo", "Amount", "Cur", "Acct", "Bank"};
    // Only "EUR" is kept as a currency; the number 978 and the word EURO leave it empty.
    for (const auto& [cur, expected] :
         {std::pair{"978", ""}, std::pair{"EURO", ""}, std::pair{"EUR", "EUR"}}) {
        SCOPED_TRACE(cur);
        const Filled f = Fill(
            c, header, {"01/02/2020", "x", "1", QLatin1String(cur), QStringLiteral("A-%1").arg(cur), "B"});
        ASSERT_NE(f.t->Account(), nullptr);
        EXPECT_EQ(f.t->Account()->Currency(), QLatin1String(expected));
    }
    // Empty values of a later row never wipe what an earlier row told.
    const Filled first = Fill(c, header, {"01/02/2020", "x", "1", "USD", "1234", "BANK1"});
    // Both rows name account 1234, so they share one account object, and the second row's empty
    // currency and bank ID leave USD and BANK1 from the first row in place.
    const Filled second = Fill(c, header, {"01/03/2020", "y", "1", "", "1234", ""});
    ASSERT_EQ(first.t->Account(), second.t->Account());
    EXPECT_EQ(second.t->Account()->Currency(), QStringLiteral("USD"));
    EXPECT_EQ(second.t->Account()->BankID(), QStringLiteral("BANK1"));

    // A row that makes no transaction joins no account.
    const Filled none = Fill(c, header, {"bad", "x", "", "USD", "999", ""});
    // A bad date with an empty amount fails the row, and the transaction gets no account.
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.t->Account(), nullptr);
}

TEST(CSVRow, SplitPartsBelongToTheirParent) {
    TCSVConfig c = Base();
    c.AmountField = QStringLiteral("Net");
    c.Split1Field = QStringLiteral("Gross");
    c.Split2Field = QStringLiteral("Fee");
    // Net 9.50 stays the parent amount while Gross and Fee become two parts of 10 and -0.5; each
    // part shares the parent's date and has no account, and the Fee part takes its column name as
    // raw category, with category 2.
    Filled f =
        Fill(c, {"Date", "Memo", "Net", "Gross", "Fee"}, {"01/02/2020", "x", "9.50", "10.00", "-0.50"});
    ASSERT_EQ(f.t->Split().size(), 2);
    EXPECT_EQ(f.t->Split()[0]->SplitAmount(), 10);
    EXPECT_EQ(f.t->Split()[1]->SplitAmount(), -0.5);
    EXPECT_EQ(f.t->Split()[0]->Date(), f.t->Date());
    EXPECT_EQ(f.t->Split()[1]->Category(), 2);
    EXPECT_EQ(f.t->Split()[1]->RawCategory(), QStringLiteral("Fee"));
    EXPECT_EQ(f.t->Split()[0]->Account(), nullptr);
    f.t.reset(); // the parent frees its parts (the sanitizer build sees a leak otherwise)
}

TEST(CSVRow, InvestmentValues) {
    TCSVConfig c = Base();
    c.AmountField = QStringLiteral("Amount");
    c.PriceField = QStringLiteral("Price");
    c.InvestmentActionField = QStringLiteral("Action");
    const QStringList header{"Date", "Memo", "Amount", "Price", "Action"};
    // A negative amount with a negative price and no action becomes a SELL at price 10, and the
    // memo is cut to the upper-cased security name APPLE INC.
    Filled f = Fill(c, header, {"01/02/2020", "Apple Inc CL A Common", "-100", "-10", ""});
    EXPECT_EQ(f.t->SecurityName(), QStringLiteral("APPLE INC"));
    EXPECT_EQ(f.t->InvestmentAction(), QStringLiteral("SELL"));
    EXPECT_EQ(f.t->Price(), 10);
    // With both a price and a quantity, Sold and Bought become SELL and BUY; other actions such as
    // Reinvest stay as read.
    for (const auto& [action, expected] :
         {std::pair{"Sold", "SELL"}, std::pair{"Bought", "BUY"}, std::pair{"Reinvest", "Reinvest"}}) {
        f = Fill(c, header, {"01/02/2020", "x", "1", "2", QLatin1String(action)});
        EXPECT_EQ(f.t->InvestmentAction(), QLatin1String(expected));
    }
    f = Fill(c, header, {"01/02/2020", "x", "1", "", "Sold"});
    EXPECT_EQ(f.t->InvestmentAction(), QStringLiteral("Sold")) << "no price or quantity: left as read";
}

} // namespace
