// Mapping records and the ".csvmap" profile format.
#include "csvimport/CSVParser.h"
#include "model/DateHelper.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TCSVConfig Loaded(const QStringList& lines) {
    TCSVConfig c;
    LoadCSVConfig(lines, c);
    return c;
}

// ClearCSVConfig takes its separator from the current locale's list separator and its date format
// from the preferred format. Both are set here to values other than the comma and "y/m/d" used
// elsewhere, so the test shows where each one comes from. The locale and the preferred format are
// process-wide and stay set after this test.
TEST(CSVConfig, ClearedRecordTakesLocaleSeparatorAndPreferredOrder) {
    PlatformLocale locale = PlatformLocale::posix();
    locale.listSeparator = QChar(';');
    SetCurrentLocale(locale);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    TCSVConfig c;
    // A mapped field is filled first, so the test can see that clearing empties it.
    c.DateField = QStringLiteral("x");
    ClearCSVConfig(c);
    EXPECT_EQ(c.CFieldSeparator, QChar(';'));
    EXPECT_EQ(c.CDateFormat, QStringLiteral("d/m/y"));
    EXPECT_TRUE(c.CHasHeader);
    EXPECT_EQ(c.StartLine, 1);
    EXPECT_TRUE(c.DateField.isEmpty());
    EXPECT_FALSE(c.ReadyWithoutReview);
}

// Each case loads its lines into a default-constructed record through Loaded, so any key the lines
// leave out shows the value that loading gives it.
TEST(CSVConfig, LoadingReadsProfileLinesTolerantly) {
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void(const TCSVConfig&)> check;
    };
    // Only "1" turns the header on; "yes" leaves it off. A start line below 1 or one that is not a
    // number becomes 1. The separator is the first character of its value, and an empty value
    // keeps the comma. NAME wins over PAYEE even when it comes later, yet a repeated key keeps its
    // first value. The value is everything after the first equals sign.
    const Case cases[] = {
        {"only a date line",
         {QStringLiteral("DATE=Posted")},
         [](const TCSVConfig& c) {
             EXPECT_EQ(c.DateField, QStringLiteral("Posted"));
             EXPECT_FALSE(c.CHasHeader);
             EXPECT_EQ(c.StartLine, 1);
             EXPECT_EQ(c.CFieldSeparator, QChar(','));
             EXPECT_TRUE(c.MemoField.isEmpty());
         }},
        {"header yes is no header",
         {QStringLiteral("HASHEADER=yes")},
         [](const TCSVConfig& c) { EXPECT_FALSE(c.CHasHeader); }},
        {"header 1", {QStringLiteral("HASHEADER=1")}, [](const TCSVConfig& c) { EXPECT_TRUE(c.CHasHeader); }},
        {"start line 0",
         {QStringLiteral("STARTLINE=0")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.StartLine, 1); }},
        {"start line -3",
         {QStringLiteral("STARTLINE=-3")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.StartLine, 1); }},
        {"start line abc",
         {QStringLiteral("STARTLINE=abc")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.StartLine, 1); }},
        {"start line 4",
         {QStringLiteral("STARTLINE=4")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.StartLine, 4); }},
        {"separator first char",
         {QStringLiteral("FIELDSEPARATOR=;x")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.CFieldSeparator, QChar(';')); }},
        {"empty separator keeps default",
         {QStringLiteral("FIELDSEPARATOR=")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.CFieldSeparator, QChar(',')); }},
        {"tab separator",
         {QStringLiteral("FIELDSEPARATOR=\t")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.CFieldSeparator, QChar('\t')); }},
        {"payee for name",
         {QStringLiteral("PAYEE=Description")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.NameField, QStringLiteral("Description")); }},
        {"name wins over payee",
         {QStringLiteral("PAYEE=Description"), QStringLiteral("NAME=Payee")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.NameField, QStringLiteral("Payee")); }},
        {"key in any case",
         {QStringLiteral("date=Posted")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.DateField, QStringLiteral("Posted")); }},
        {"first line of a key wins",
         {QStringLiteral("MEMO=A"), QStringLiteral("MEMO=B")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.MemoField, QStringLiteral("A")); }},
        {"value keeps its equals signs",
         {QStringLiteral("MEMO=a=b")},
         [](const TCSVConfig& c) { EXPECT_EQ(c.MemoField, QStringLiteral("a=b")); }},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the check with the case's name.
        SCOPED_TRACE(c.name);
        c.check(Loaded(c.lines));
    }
}

// The list given in is replaced: "old" is gone afterwards. Only the one mapped key is written,
// followed by the three file-format keys. No date format or review flag is written.
TEST(CSVConfig, SavingWritesOnlyMappedKeysAndTheFileFormat) {
    TCSVConfig c;
    ClearCSVConfig(c);
    c.DateField = QStringLiteral("Posted");
    QStringList lines{QStringLiteral("old")};
    SaveCSVConfig(c, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("DATE=Posted"), QStringLiteral("HASHEADER=1"),
                                  QStringLiteral("STARTLINE=1"), QStringLiteral("FIELDSEPARATOR=,")}));
}

// Each stored field gets its own "Col n" text, so a key saved under one field and loaded into
// another would show as a mismatch.
TEST(CSVConfig, EveryStoredFieldSurvivesARoundTrip) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("y/m/d"));
    TCSVConfig c;
    ClearCSVConfig(c);
    int n = 0;
    auto next = [&n] { return QStringLiteral("Col %1").arg(++n); };
    for (QString* f : {&c.DateField,
                       &c.MemoField,
                       &c.CheckField,
                       &c.AmountField,
                       &c.AmountInField,
                       &c.AmountOutField,
                       &c.ReferenceField,
                       &c.Reference2Field,
                       &c.AccountField,
                       &c.AccountIDField,
                       &c.AccountTypeField,
                       &c.AddressField,
                       &c.CategoryField,
                       &c.TagField,
                       &c.ClassField,
                       &c.IIFTypeField,
                       &c.Memo2Field,
                       &c.ClearedField,
                       &c.ReimbursedField,
                       &c.InvestmentActionField,
                       &c.SecurityNameField,
                       &c.PriceField,
                       &c.QuantityField,
                       &c.CommissionField,
                       &c.AmountTransferredField,
                       &c.CurrencyField,
                       &c.BankIDField,
                       &c.ColumnTypeField,
                       &c.BalanceField,
                       &c.NameField,
                       &c.NameTypeField,
                       &c.EntryField,
                       &c.AdjustmentField,
                       &c.BillableField,
                       &c.DescriptionField,
                       &c.NotesField,
                       &c.OutputAccountQIFType,
                       &c.OutputAccountOFXType,
                       &c.OutputAccountName,
                       &c.OutputCurrency,
                       &c.ParentAccountNameField,
                       &c.ParentAccountIDField,
                       &c.ParentAccountTypeField,
                       &c.ParentClassField,
                       &c.InvItemFIeld,
                       &c.TickerField})
        *f = next();
    // SplitField(k) returns a writable field. After the 46 named fields, splits 1 to 8 get "Col
    // 47" to "Col 54".
    for (int k = 1; k <= 8; ++k)
        c.SplitField(k) = next();
    // The format fields get values other than those ClearCSVConfig sets, so the round trip shows
    // they are stored and not just restored to defaults.
    c.CHasHeader = false;
    c.StartLine = 7;
    c.CFieldSeparator = QChar('\t');
    c.OutputAccountID = QStringLiteral("never stored");
    c.ReadyWithoutReview = true;
    c.CDateFormat = QStringLiteral("m/d/y");

    QStringList lines;
    SaveCSVConfig(c, lines);
    const TCSVConfig back = Loaded(lines);
    // Three fields do not survive the save and reload. OutputAccountID and ReadyWithoutReview come
    // back empty and false. The date format comes back as the preferred format set at the start of
    // the test, not the "m/d/y" that was saved.
    TCSVConfig expected = c;
    expected.OutputAccountID.clear();
    expected.ReadyWithoutReview = false;
    expected.CDateFormat = QStringLiteral("y/m/d");
    EXPECT_EQ(back, expected);
}

// Only the start line, separator, header flag and date format pass from c to d. The mapped column,
// output currency and review flag stay at d's defaults.
TEST(CSVConfig, CopyKeepsTheFileFormatOnly) {
    TCSVConfig c;
    ClearCSVConfig(c);
    c.StartLine = 3;
    c.CFieldSeparator = QChar('|');
    c.CHasHeader = false;
    c.CDateFormat = QStringLiteral("d/m/y");
    c.DateField = QStringLiteral("Date");
    c.OutputCurrency = QStringLiteral("EUR");
    c.ReadyWithoutReview = true;
    TCSVConfig d;
    CopyCSVFormat(c, d);
    EXPECT_EQ(d.StartLine, 3);
    EXPECT_EQ(d.CFieldSeparator, QChar('|'));
    EXPECT_FALSE(d.CHasHeader);
    EXPECT_EQ(d.CDateFormat, QStringLiteral("d/m/y"));
    EXPECT_TRUE(d.DateField.isEmpty());
    EXPECT_TRUE(d.OutputCurrency.isEmpty());
    EXPECT_FALSE(d.ReadyWithoutReview);
}

// Columns are appended after what the list already holds. They follow a fixed field order, so
// Ticker comes last though it was set first. "A" appears twice because two fields map to it.
// OutputAccountName is left out even though it is set.
TEST(CSVConfig, MappedColumnsAreListedInOrderWithRepeats) {
    TCSVConfig c;
    ClearCSVConfig(c);
    c.TickerField = QStringLiteral("T");
    c.DateField = QStringLiteral("D");
    c.AmountField = QStringLiteral("A");
    c.BalanceField = QStringLiteral("A");
    c.OutputAccountName = QStringLiteral("not a column");
    c.NotesField = QStringLiteral("N");
    QStringList list{QStringLiteral("kept")};
    ListMappedColumns(c, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("kept"), QStringLiteral("D"), QStringLiteral("A"),
                                 QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("T")}));
}

} // namespace
