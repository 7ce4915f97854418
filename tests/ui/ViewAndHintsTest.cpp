/*
 * Checks the cells and captions TParsedTransactionView builds for a transaction, the column
 * positions and caption translation in ColumnNames, and the hints THintHelper finds for control
 * names, as TMainDocument shows them. The view's formats, the current locale and translated
 * captions persist between calls: a call that changes one of them shows in every later call.
 */
#include "DocumentTestSupport.h"
#include "platform/Locale.h"
#include "ui/HintHelper.h"
#include "ui/ParsedTransactionColumnNames.h"
#include "ui/ParsedTransactionView.h"

#include <gtest/gtest.h>

using namespace doctest;
using V = TParsedTransactionView;

TEST(TransactionView, CellsWithTheViewAndOutputFormats) {
    TParsedAccount* a =
        MakeAccount(QStringLiteral("42"), QStringLiteral("CREDITCARD"), QStringLiteral("Visa"));
    a->SetCurrency(QStringLiteral("CAD"));
    a->SetBankID(QStringLiteral("999"));
    // -1234.50 at noon on 15 Mar 2024 with check number 77 and reference R1, split into -1000 for
    // Rent and -234.50 without a category.
    TParsedTransaction* t = MakeTx(a, {"", "", -1234.5, EncodeDate(2024, 3, 15) + 0.5, "77", "R1"});
    t->SetMappedPayee(QStringLiteral("Payee"));
    t->SetMemo(QStringLiteral("Memo"));
    t->SetRow(3);
    TParsedTransaction* p1 = MakeTx(a, {});
    p1->SetSplitAmount(-1000);
    p1->SetRawCategory(QStringLiteral("Rent"));
    TParsedTransaction* p2 = MakeTx(a, {});
    p2->SetSplitAmount(-234.5);
    t->AddSplitTransaction(p1);
    t->AddSplitTransaction(p2);
    // Dots group thousands and a comma marks decimals; the date separator is changed too, yet the
    // date cell below keeps its slashes.
    PlatformLocale dots = PlatformLocale::posix();
    dots.thousandSeparator = QChar('.');
    dots.decimalSeparator = QChar(',');
    dots.dateSeparator = QChar('-');
    SetCurrentLocale(dots);
    const QStringList cells = V::Row(t, false);
    ASSERT_EQ(cells.size(), 32);
    // The negative amount fills the withdrawal cell with its size and leaves deposit empty; after
    // the account fields, the two parts fill cells 16 to 19.
    const QStringList expected = {"3",  "03/15/2024", "-1.234,50", "",     "1.234,50", "Payee", "Memo",
                                  "77", "R1",         "CAD",       "999",  "",         "Visa",  "CREDITCARD",
                                  "42", "0,00",       "-1.000,00", "Rent", "-234,50",  ""};
    EXPECT_EQ(cells.mid(0, expected.size()), expected);
    // Cell 20 shows zero though there is no third part, while the last cell, 31, is empty.
    EXPECT_EQ(cells[20], QStringLiteral("0,00"));
    EXPECT_EQ(cells[31], QString());
    // A column beyond the 32 yields an empty string.
    EXPECT_EQ(V::ColumnValue(t, 40), QString());
    // After an output row, amounts keep the output format until the view set is chosen again.
    V::Row(t, true);
    // The output format drops the thousands dot but keeps the locale's decimal comma.
    EXPECT_EQ(V::ColumnValue(t, 2), QStringLiteral("-1234,50"));
    V::SetFormats(false);
    EXPECT_EQ(V::ColumnValue(t, 2), QStringLiteral("-1.234,50"));
}

TEST(TransactionView, CaptionsPositionsAndRebuild) {
    const QStringList& header = V::Header();
    ASSERT_EQ(header.size(), 32);
    EXPECT_EQ(header[5], QStringLiteral("Name (Payee/r)"));
    EXPECT_EQ(ColumnNames::Position(ColumnNames::Payee), 5);
    EXPECT_EQ(ColumnNames::Position(ColumnNames::SplitCategory8), 31);
    EXPECT_EQ(ColumnNames::Position(ColumnNames::Notes), ColumnNames::NoPosition);
    EXPECT_EQ(V::RightColumns().size(), 19);
    // 10064 is accepted as a caption key and 10065 is not; the accepted text becomes the caption
    // of column 11 once the header is rebuilt.
    EXPECT_TRUE(ColumnNames::TranslateKey(10064, QStringLiteral("Record Type")));
    EXPECT_FALSE(ColumnNames::TranslateKey(10065, QStringLiteral("x")));
    EXPECT_EQ(V::Header()[11], QStringLiteral("DEBIT/CREDIT")); // built lists keep their text...
    TMainDocument doc;
    doc.PostTranslate(); // ...until the window rebuilds its header
    EXPECT_EQ(doc.ColumnCaptions()[11], QStringLiteral("Record Type"));
    EXPECT_EQ(V::Header()[11], QStringLiteral("Record Type"));
}

TEST(Hints, KeyWordsOfControlNames) {
    struct Case {
        const char* control;
        int slot; // -1: no hint
    } cases[] = {
        {"AllowEmptyName", 1},      {"btLookUpINTUBID", 19},
        {"edINTUBID", 19},          {"ShowDates", -1},
        {"SelectedChangeSign", -1}, {"laAccountNumber", 4},
        {"edOFXBalance", 6},        {"edOFXBankID", 7},
        {"cbBranchID", 8},          {"edOFXCurrency", 9},
        {"ForceCurrency", 9},       {"ckDeterministicReference", 14},
        {"DuplicateMemoPayee", 16}, {"cbOFXOutputEncoding", 17},
        {"ckOpenAfterSave", 22},    {"cbTarget", 23},
        {"PDFLibrary", 24},         {"rgCreditCardSwitch", 0},
        {"ckNoBodyDetection", 21},  {"", -1},
    };
    for (const Case& c : cases) {
        const THintPackage p =
            THintHelper::GetHint(QString::fromLatin1(c.control), QStringLiteral("Nimbrell"));
        // Controls that name the same setting share a slot whatever their prefix; a slot of -1
        // expects an empty hint, and no case has a button link.
        EXPECT_EQ(p.Hint, c.slot < 0 ? QString() : HintTexts::Text(c.slot)) << c.control;
        EXPECT_TRUE(p.ButtonURL.isEmpty());
    }
    TMainDocument doc;
    EXPECT_EQ(doc.SetHint(QStringLiteral("AllowEmptyName"), false), HintTexts::Text(1));
    EXPECT_EQ(doc.controls().laHelpHint, HintTexts::Text(1));
    // A control without a hint returns empty, shows the default hint and hides the button.
    EXPECT_TRUE(doc.SetHint(QStringLiteral("ShowDates"), false).isEmpty());
    EXPECT_EQ(doc.controls().laHelpHint, HintTexts::Text(HintTexts::DefaultHint));
    EXPECT_FALSE(doc.controls().btHintVisible);
    // With the flag set, the text itself is taken as the hint and shown as it is.
    EXPECT_TRUE(doc.SetHint(QStringLiteral("plain words"), true).isEmpty());
    EXPECT_EQ(doc.controls().laHelpHint, QStringLiteral("plain words"));
}
