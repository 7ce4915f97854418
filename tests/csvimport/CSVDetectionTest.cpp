// Separator, header line, header names and column recognition.
#include "csvimport/CSVParser.h"
#include "model/DateHelper.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Installs a POSIX-based locale with `sep` as its list separator as the current locale.
void UseListSeparator(QChar sep) {
    PlatformLocale locale = PlatformLocale::posix();
    locale.listSeparator = sep;
    // A semicolon list separator is paired with a comma decimal mark, as in the semicolon file of
    // WholeLayoutIsDetected, whose amounts read -3,50.
    if (sep == u';') locale.decimalSeparator = QChar(',');
    SetCurrentLocale(locale);
}

// DetectFieldSeparator picks the separator that splits the lines into the most fields, and uses
// the preferred one on a tie or when nothing splits. In the tab case the tab gives three fields on
// each line, while the comma gives one and two, so the comma in "Coffee, large" loses. In the tie
// case "a,b;c" gives two fields either way, so ';' wins. In the last case ';' splits each line
// into five mostly blank pieces, yet ',' is expected.
TEST(CSVDetection, SeparatorIsTheOneGivingMostFields) {
    struct Case {
        const char* name;
        QStringList lines;
        QChar preferred;
        QChar expected;
    };
    const Case cases[] = {
        {"comma", {"Date,Memo,Amount", "01/02/2020,Coffee,-3.50"}, u',', u','},
        {"semicolon", {"Datum;Text;Betrag", "01.02.2020;Kaffee;-3,50"}, u',', u';'},
        {"tab", {"Date\tMemo\tAmount", "01/02/2020\tCoffee, large\t-3.50"}, u',', u'\t'},
        {"pipe", {"Date|Memo|Amount", "01/02/2020|Coffee|-3.50"}, u',', u'|'},
        {"preferred wins a tie", {"a,b;c", "d,e;f"}, u';', u';'},
        {"no separator at all", {"one column", "another"}, u';', u';'},
        {"empty file", {}, u'|', u'|'},
        {"noise of empty semicolon columns is ignored", {"a,b; ; ; ; ,", "c,d; ; ; ; ,"}, u',', u','},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT line, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectFieldSeparator(c.lines, c.preferred), c.expected);
    }
}

// SeparatorCandidates keeps its order across calls. Moving ';' up leaves ',', tab and '|' behind
// it in their old order. A character not yet listed, such as ':', is inserted at the front, which
// grows the list from four candidates to five.
TEST(CSVDetection, PreferredSeparatorMovesToTheFrontForGood) {
    EXPECT_EQ(SeparatorCandidates(), (QStringList{",", "\t", ";", "|"}));
    PreferredSeparatorFirst(QChar(';'));
    EXPECT_EQ(SeparatorCandidates(), (QStringList{";", ",", "\t", "|"}));
    PreferredSeparatorFirst(QChar(':'));
    EXPECT_EQ(SeparatorCandidates(), (QStringList{":", ";", ",", "\t", "|"}));
}

// DetectHeaderLine returns a 0-based index, so a title above the header gives 1. "Date,Amount"
// holds only two known names, so the result stays 0. A line opening with "Total:" and a line whose
// first field is a date are never picked. In the last case the first line has its date in the
// second field, the following lines in the first, and 1 is expected.
TEST(CSVDetection, HeaderLineIsTheBestScoringLine) {
    struct Case {
        const char* name;
        QStringList lines;
        int expected;
    };
    const Case cases[] = {
        {"title above header",
         {"Account statement", "Date,Description,Amount,Balance", "01/02/2020,Coffee,-3.50,96.50"},
         1},
        {"score two is not enough", {"Title", "Date,Amount", "01/02/2020,-3.50"}, 0},
        {"special layout", {"x", "Date;Libellé;Montant(EUROS);Montant(FRANCS)", "01/02/2020;a;1;2"}, 1},
        {"total line never", {"Total: Date Description Amount Balance", "x"}, 0},
        {"data line never", {"01/02/2020,Date,Description,Amount,Balance"}, 0},
        {"date under date in second field",
         {"Statement,01/01/2020", "02/01/2020,Coffee,-3.50", "03/01/2020,Tea,-2.00"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines are split on ';' only when some line holds one, which here is the special layout
        // alone.
        const QChar sep = c.lines.join(QString()).contains(u';') ? QChar(';') : QChar(',');
        EXPECT_EQ(DetectHeaderLine(c.lines, sep), c.expected);
    }
}

TEST(CSVDetection, HeaderLineTestRejectsNumbersAndDates) {
    const QStringList lines{"01/02/2020,Coffee,-3.50", "Posted,Payee,Amount", "Note,(123)", ",,",
                            "Date,2020-01-05",         "Memo,12.50"};
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 1));
    EXPECT_TRUE(IsHeaderLine(lines, QChar(','), 2));
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 3));
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 4));
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 5)) << "a date field marks data";
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 6)) << "an amount field marks data";
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 7));
    EXPECT_FALSE(IsHeaderLine(lines, QChar(','), 0)) << "a start line below 1 counts as line 1";
}

// An empty header field is named "Field" plus its 1-based position. The expected names match
// appending the column's 0-based index to a repeated name, and appending it again while the name
// is still taken. The second "Amount" becomes Amount1. In "A2,A,A" the third column would become
// A2, which the first column already holds, so it becomes A22.
TEST(CSVDetection, HeaderNamesAreCompletedAndUnique) {
    struct Case {
        const char* name;
        QStringList lines;
        bool hasHeader;
        QStringList expected;
    };
    // Extra data columns get names only when two lines after the header are wider; one wider line
    // leaves the header at three names. Without a header, names run Field1 to FieldN for the
    // widest line, three here.
    const Case cases[] = {
        {"unnamed column", {"Date,,Amount", "1,2,3"}, true, {"Date", "Field2", "Amount"}},
        {"duplicate", {"Amount,Amount", "1,2"}, true, {"Amount", "Amount1"}},
        {"duplicate at position 4", {"A,B,C,D,A", "1,2,3,4,5"}, true, {"A", "B", "C", "D", "A4"}},
        {"suffix equal to a later name", {"A,A,A1", "1,2,3"}, true, {"A", "A1", "A12"}},
        {"suffix colliding with an earlier name", {"A2,A,A", "1,2,3"}, true, {"A2", "A", "A22"}},
        {"wider data with two lines after",
         {"A,B,C", "1,2,3,4,5", "1,2,3,4,5"},
         true,
         {"A", "B", "C", "Field4", "Field5"}},
        {"wider data with one line after", {"A,B,C", "1,2,3,4,5"}, true, {"A", "B", "C"}},
        {"no header", {"1,2", "1,2,3", "x"}, false, {"Field1", "Field2", "Field3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        ClearCSVConfig(config);
        config.CHasHeader = c.hasHeader;
        QStringList header;
        EXPECT_TRUE(GetCSVHeader(c.lines, header, config));
        EXPECT_EQ(header, c.expected);
        QStringList names = header;
        names.removeDuplicates();
        EXPECT_EQ(names.size(), header.size());
    }
    // StartLine 3 lies past the one-line file, so GetCSVHeader returns false and empties the
    // header it was given.
    TCSVConfig config;
    ClearCSVConfig(config);
    config.StartLine = 3;
    QStringList header{"stale"};
    EXPECT_FALSE(GetCSVHeader({"a"}, header, config));
    EXPECT_TRUE(header.isEmpty());
}

// Matches columns from one header line plus the single-field data line "x", using whatever
// separator ClearCSVConfig leaves.
TCSVConfig ByHeader(const QString& headerLine, const QString& dataLine = QStringLiteral("x")) {
    TCSVConfig c;
    ClearCSVConfig(c);
    MatchColumnsByHeader({headerLine, dataLine}, c);
    return c;
}

// With both "Booking Date" and "Posting Date", "Posting Date" is the date; "Booking Date" alone is
// taken. "Withdrawals" with no partner column maps to the plain amount, not to money out.
TEST(CSVColumns, HeaderNamesMapToTheirKinds) {
    TCSVConfig c = ByHeader(QStringLiteral("Date,Description,Debit,Credit,Balance"));
    EXPECT_EQ(c.DateField, QStringLiteral("Date"));
    EXPECT_EQ(c.MemoField, QStringLiteral("Description"));
    EXPECT_EQ(c.AmountOutField, QStringLiteral("Debit"));
    EXPECT_EQ(c.AmountInField, QStringLiteral("Credit"));
    EXPECT_EQ(c.BalanceField, QStringLiteral("Balance"));

    c = ByHeader(QStringLiteral("Booking Date,Posting Date,Memo,Amount"));
    EXPECT_EQ(c.DateField, QStringLiteral("Posting Date")) << "exact match in the first pass";

    c = ByHeader(QStringLiteral("Booking Date,Memo,Amount"));
    EXPECT_EQ(c.DateField, QStringLiteral("Booking Date"));

    c = ByHeader(QStringLiteral("Date,Memo,Withdrawals"));
    EXPECT_EQ(c.AmountField, QStringLiteral("Withdrawals"));
    EXPECT_TRUE(c.AmountOutField.isEmpty());

    // "Amount" inside a longer name keeps it from being the date. "Debit Card No." ends up in none
    // of the five checked fields.
    c = ByHeader(QStringLiteral("Transaction Amount Date,Memo"));
    EXPECT_NE(c.DateField, QStringLiteral("Transaction Amount Date"));

    c = ByHeader(QStringLiteral("Debit Card No.,Date,Amount"));
    for (const QString& f : {c.CheckField, c.AmountOutField, c.AmountField, c.DateField, c.MemoField})
        EXPECT_NE(f, QStringLiteral("Debit Card No."));

    // Split fields are filled as a pair: "Gross" alone leaves Split1Field empty.
    c = ByHeader(QStringLiteral("Date,Gross,Memo"));
    EXPECT_TRUE(c.Split1Field.isEmpty());
    c = ByHeader(QStringLiteral("Date,Gross,Fee,Memo"));
    EXPECT_EQ(c.Split1Field, QStringLiteral("Gross"));
    EXPECT_EQ(c.Split2Field, QStringLiteral("Fee"));
}

// An empty expected memo or amount means that field goes unchecked, so the Cyrillic case asserts
// only its date.
TEST(CSVColumns, HeaderNamesInOtherLanguages) {
    struct Case {
        QString header;
        QString date, memo, amount;
    };
    const Case cases[] = {
        {"Buchungsdatum;Buchungstext;Betrag", "Buchungsdatum", "Buchungstext", "Betrag"},
        {"Date;Libellé;Montant", "Date", "Libellé", "Montant"},
        {"Fecha;Descripción;Cantidad", "Fecha", "Descripción", "Cantidad"},
        {"Datum;Omschrijving;Bedrag", "Datum", "Omschrijving", "Bedrag"},
        {"Дата;Описание;Сумма", "Дата", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        TCSVConfig config;
        ClearCSVConfig(config);
        config.CFieldSeparator = QChar(';');
        MatchColumnsByHeader({c.header, "x"}, config);
        EXPECT_EQ(config.DateField, c.date);
        if (!c.memo.isEmpty()) {
            EXPECT_EQ(config.MemoField, c.memo);
        }
        if (!c.amount.isEmpty()) {
            EXPECT_EQ(config.AmountField, c.amount);
        }
    }
}

// An amount word over a column of dates is not the amount: "Wert" holding dotted or dashed dates
// yields to "Betrag", even with an empty cell among them. In the last case a single amount, 12.50,
// among the dates keeps "Wert" as the amount.
TEST(CSVColumns, ColumnOfDatesIsNoMoneyWhateverItsName) {
    struct Case {
        const char* name;
        QStringList lines;
        QString amount;
    };
    const Case cases[] = {
        {"dotted value dates", {"Tag;Wert;Betrag", "x;02.01.2026;-74.80", "y;30.12.2025;1.25"}, "Betrag"},
        {"dashed value dates", {"Tag;Wert;Betrag", "x;2026-01-02;-74.80", "y;;1.25"}, "Betrag"},
        {"amounts under the same name", {"Tag;Text;Wert", "x;a;1.25", "y;b;-74.80"}, "Wert"},
        {"one amount among dates", {"Tag;Wert;Betrag", "x;02.01.2026;-74.80", "y;12.50;1.25"}, "Wert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        ClearCSVConfig(config);
        config.CFieldSeparator = QChar(';');
        MatchColumnsByHeader(c.lines, config);
        EXPECT_EQ(config.AmountField, c.amount);
    }
}

// Runs header matching first when there is a header, then guessing from data. A tab in the first
// line makes tab the separator, so `lines` must not be empty. `all` receives
// GuessColumnsFromData's result.
TCSVConfig ByData(const QStringList& lines, bool header, bool* all = nullptr) {
    TCSVConfig c;
    ClearCSVConfig(c);
    c.CHasHeader = header;
    if (lines.first().contains(u'\t')) c.CFieldSeparator = u'\t';
    if (header) MatchColumnsByHeader(lines, c);
    const bool r = GuessColumnsFromData(lines, c);
    if (all) *all = r;
    return c;
}

TEST(CSVColumns, HeaderlessDataIsRecognised) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    bool all = true;
    // For this file the guess returns false although date, memo and amount are all mapped.
    TCSVConfig c = ByData({"01/03/2020,Coffee shop,-3.50", "01/04/2020,Salary,1500.00"}, false, &all);
    EXPECT_EQ(c.DateField, QStringLiteral("Field1"));
    EXPECT_EQ(c.AmountField, QStringLiteral("Field3"));
    EXPECT_EQ(c.MemoField, QStringLiteral("Field2"));
    EXPECT_FALSE(all);
    EXPECT_FALSE(TDateHelper::RescanNeeded());

    // Two unsigned money columns: the left is money out, the right money in.
    c = ByData({"01/03/2020,Coffee,3.50,", "01/04/2020,Salary,,1500.00"}, false);
    EXPECT_EQ(c.AmountOutField, QStringLiteral("Field3"));
    EXPECT_EQ(c.AmountInField, QStringLiteral("Field4"));
    // The column printed negative is paid out, wherever it stands.
    c = ByData({"01/03/2020,Coffee,,-3.50", "01/04/2020,Salary,1500.00,"}, false);
    EXPECT_EQ(c.AmountOutField, QStringLiteral("Field4"));
    EXPECT_EQ(c.AmountInField, QStringLiteral("Field3"));

    c = ByData({"01/03/2020,Coffee,3.50,DR,*", "01/04/2020,Salary,1500.00,CR,"}, false);
    EXPECT_EQ(c.ColumnTypeField, QStringLiteral("Field4"));
    EXPECT_EQ(c.ClearedField, QStringLiteral("Field5"));

    // The short code column USD must become neither memo nor currency.
    c = ByData({"01/03/2020,USD,Coffee,3.50", "01/04/2020,USD,Salary,1500.00"}, false);
    EXPECT_NE(c.MemoField, QStringLiteral("Field2"));
    EXPECT_NE(c.CurrencyField, QStringLiteral("Field2"));
}

// A column that carries a running total on from the amount column is the balance, whether it is
// printed after or before each booking and in either row order. Oldest first: 1100.00 - 3.50 =
// 1096.50, then + 1500.00 = 2596.50. Before the booking: 1000.00 + 100 = 1100.00, the next row's
// balance.
TEST(CSVColumns, BalanceBesideTheAmountIsTheBalance) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    struct Case {
        const char* name;
        QStringList lines;
        bool header;
        QString amount, balance;
    };
    const Case cases[] = {
        {"after the booking, oldest first",
         {"01/02/2020,Deposit,100,1100.00", "01/03/2020,Coffee,-3.50,1096.50",
          "01/04/2020,Salary,1500.00,2596.50", "01/05/2020,Rent,-800,1796.50"},
         false,
         "Field3",
         "Field4"},
        {"after the booking, newest first",
         {"01/05/2020,Rent,-800,1796.50", "01/04/2020,Salary,1500.00,2596.50",
          "01/03/2020,Coffee,-3.50,1096.50", "01/02/2020,Deposit,100,1100.00"},
         false,
         "Field3",
         "Field4"},
        {"before the booking",
         {"01/02/2020,Deposit,100,1000.00", "01/03/2020,Coffee,-3.50,1100.00",
          "01/04/2020,Salary,1500.00,1096.50", "01/05/2020,Rent,-800,2596.50"},
         false,
         "Field3",
         "Field4"},
        {"under names the lists do not know",
         {"Tag,Text,Summe,Stand", "01/02/2020,Deposit,100,1100.00", "01/03/2020,Coffee,-3.50,1096.50",
          "01/04/2020,Salary,1500.00,2596.50"},
         true,
         "Summe",
         "Stand"},
        {"before the booking, left of the amount",
         {"06/17/2022,NL00BANK01,130.44,EUR,223.77,Salary", "06/17/2022,NL00BANK01,354.21,EUR,-200.00,Card",
          "06/25/2022,NL00BANK01,154.21,EUR,-2.20,Fees"},
         false,
         "Field5",
         "Field3"},
        {"before and after the booking, two rows",
         {"123456789\tEUR\t20160102\t15.00\t10.00\t-5.00\tCoffee",
          "123456789\tEUR\t20160103\t10.00\t0.00\t-10.00\tBooks"},
         false,
         "Field6",
         "Field4"},
        {"a count beside the amount, two rows",
         {"01/02/2020,Coffee,3.50,1", "01/03/2020,Tea,4.50,1"},
         false,
         "Field3",
         ""},
        {"an opening balance row passed over, which would break the run",
         {"01/02/2020,Deposit,100,1100.00", "01/02/2020,Opening balance,,777.00",
          "01/03/2020,Coffee,-3.50,1096.50", "01/04/2020,Salary,1500.00,2596.50",
          "01/05/2020,Rent,-800,1796.50"},
         false,
         "Field3",
         "Field4"},
        {"whole-number amounts, newest first",
         {"Tranzakció dátuma,Partner neve,Tranzakció összege,Egyenleg", "01/19/2019,Shop,-350,2345.56",
          "01/17/2019,Employer,1290,1055.56"},
         true,
         "Tranzakció összege",
         "Egyenleg"},
    };
    // Left of the amount: 130.44 + 223.77 = 354.21, the next row's Field3. In the tab rows, 15.00
    // - 5.00 = 10.00. Whole numbers, newest first: 1055.56 + 1290 = 2345.56. A column of 1s is no
    // balance. The amountless opening row is skipped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVConfig config = ByData(c.lines, c.header);
        EXPECT_EQ(config.AmountField, c.amount);
        EXPECT_EQ(config.BalanceField, c.balance);
        EXPECT_TRUE(config.AmountInField.isEmpty());
        EXPECT_TRUE(config.AmountOutField.isEmpty());
    }
}

// A header-named Type column is dropped once it holds a non-marker such as "R".
TEST(CSVColumns, OnlyWholeTokensAreTypeMarkers) {
    // "R" and "EB" are parts of markers, not markers.
    TCSVConfig c = ByData({"01/03/2020,Coffee,3.50,R", "01/04/2020,Salary,1500.00,EB"}, false);
    EXPECT_TRUE(c.ColumnTypeField.isEmpty());
    c = ByData({"Date,Memo,Amount,Type", "01/03/2020,Coffee,3.50,R", "01/04/2020,Salary,1500.00,DR"}, true);
    EXPECT_TRUE(c.ColumnTypeField.isEmpty()) << "R is no marker, so the type column is rejected";
}

// "Purchase" holds no marker, so the column loses its mapping. A ColumnTypeField set by hand is
// expected to survive a second GuessColumnsFromData run.
TEST(CSVColumns, TypeColumnWithoutMarkersLosesItsMapping) {
    TCSVConfig c = ByData({"Date,Memo,Amount,Transaction Type", "01/03/2020,Coffee,3.50,Purchase"}, true);
    EXPECT_TRUE(c.ColumnTypeField.isEmpty());
    c = ByData({"Date,Memo,Amount,BAI Code", "01/03/2020,Coffee,3.50,475"}, true);
    c.ColumnTypeField = QStringLiteral("BAI Code");
    GuessColumnsFromData({"Date,Memo,Amount,BAI Code", "01/03/2020,Coffee,3.50,475"}, c);
    EXPECT_EQ(c.ColumnTypeField, QStringLiteral("BAI Code"));
}

TEST(CSVDetection, WholeLayoutIsDetected) {
    TCSVConfig c;
    DetectCSVConfig({"", "  ", "Bank export", "Date,Description,Amount,Balance",
                     "01/02/2020,Coffee,-3.50,96.50", "01/03/2020,Tea,-2.00,94.50"},
                    QStringLiteral("m/d/y"), c);
    EXPECT_EQ(c.CFieldSeparator, QChar(','));
    EXPECT_EQ(c.StartLine, 2) << "counted from the first non-blank line";
    EXPECT_TRUE(c.CHasHeader);
    EXPECT_TRUE(c.ReadyWithoutReview);
    EXPECT_EQ(c.DateField, QStringLiteral("Date"));
    EXPECT_EQ(c.AmountField, QStringLiteral("Amount"));

    // The semicolon locale and dotted dates must give ';', no header, and the d/m/y order passed
    // in.
    UseListSeparator(QChar(';'));
    TDateHelper::ConsiderDotAsSeparator(true); // as the road does before it detects
    DetectCSVConfig({"01.02.2020;Kaffee;-3,50", "02.02.2020;Tee;-2,00"}, QStringLiteral("d/m/y"), c);
    EXPECT_EQ(c.CFieldSeparator, QChar(';'));
    EXPECT_FALSE(c.CHasHeader) << "a first row holding a date is data";
    EXPECT_EQ(c.StartLine, 1);
    EXPECT_EQ(c.DateField, QStringLiteral("Field1"));
    EXPECT_EQ(c.AmountField, QStringLiteral("Field3"));
    EXPECT_EQ(c.CDateFormat, QStringLiteral("d/m/y"));
}

// 13/01/2020 cannot be month first, yet detection leaves m/d/y confirmed and asks for no rescan.
TEST(CSVDetection, DetectionTeachesNoDateOrder) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TCSVConfig c;
    DetectCSVConfig({"Date,Memo,Amount", "13/01/2020,Coffee,1,25", "14/01/2020,Tea,2,00"},
                    QStringLiteral("m/d/y"), c);
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));
}

} // namespace
