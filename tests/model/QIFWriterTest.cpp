/*
 * Tests the QIF writer of TQIFParser, which turns parsed transactions and accounts into tagged QIF
 * text lines shaped by an export target and by process-wide options. Small helpers build one fixed
 * transaction, write it with chosen options and pick out lines by their first-character tag. The
 * tests cover the target list and its code table, the string routines, each record line, split
 * lines, account headers, and a round trip back through ParseStrings. Several tests change the
 * decimal separator, locale, date format or option flags, and some call ResetProcessState first to
 * start from start-up values.
 */
#include "model/QIFParser.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Item indexes of the target list.
enum Target {
    // Each constant is the index of its name in the list FillQIFTargets produces, and NoItem takes
    // the parser's own no-target value.
    Quicken2018 = 0,
    Quicken2017 = 1,
    Quicken2015 = 2,
    Quicken2014 = 3,
    Banktivity = 4,
    MSMoney = 5,
    NetSuite = 6,
    MYOB = 7,
    Reckon = 8,
    YNAB = 9,
    QuickenMac2007 = 10,
    QuickenUK = 11,
    AccountEdge = 12,
    OldMSMoneyNonUS = 13,
    Quicken4 = 14,
    QuickenFrench2015 = 15,
    QuickenFrenchBefore = 16,
    NoItem = TQIFParser::NoTargetItem,
};

// Builds a transaction on 31 Jan 2024 at 13:00 (13/24 of a day), so the date lines show the date
// with no time part. The caller owns the result.
std::unique_ptr<TParsedTransaction> Txn(double amount = -12.5) {
    auto T = std::make_unique<TParsedTransaction>();
    T->SetDate(EncodeDate(2024, 1, 31) + 13.0 / 24);
    T->SetAmount(amount);
    return T;
}

// The list starts with a stray line, and no expected result contains it, so TransactionToQIF must
// replace what it is given rather than append to it. The defaults are a '.' separator, 2 amount
// decimals, 4 share decimals and no forced cleared mark.
QStringList Write(TParsedTransaction* T, int target = Quicken2017, bool comma = false, int amountDecimals = 2,
                  int sharesDecimals = 4, bool alwaysCleared = false) {
    QStringList lines{QStringLiteral("left over")};
    TQIFParser::TransactionToQIF(T, lines, comma, amountDecimals, sharesDecimals, alwaysCleared, target);
    return lines;
}

// The lines with the given tag (first character).
QStringList Tagged(const QStringList& lines, QChar tag) {
    // Keeps the lines' order, so a test can check several lines with the same tag as a sequence.
    QStringList r;
    for (const QString& l : lines)
        if (l.startsWith(tag)) r.append(l);
    return r;
}

// Returns "<n lines>" instead of a line when the tag is missing or repeated, so a failed check
// shows the count.
QString One(const QStringList& lines, QChar tag) {
    const QStringList r = Tagged(lines, tag);
    return r.size() == 1 ? r[0] : QStringLiteral("<%1 lines>").arg(r.size());
}

} // namespace

// ---- Target list --------------------------------------------------------------------------------

TEST(QIFTargets, ListAndCodeTable) {
    // The stale entry is gone afterwards, so filling replaces the list's contents.
    QStringList list{QStringLiteral("stale")};
    TQIFParser::FillQIFTargets(&list);
    const QStringList expected{"Quicken 2018+ Win",
                               "Quicken 2017 Win",
                               "Quicken 2015-16 Win",
                               "Quicken 2014 or earlier",
                               "Banktivity",
                               "MS Money or other",
                               "NetSuite",
                               "MYOB",
                               "Reckon",
                               "YNAB",
                               "Quicken 2007 for Mac",
                               "Quicken UK",
                               "AccountEdge",
                               "old MS Money non US",
                               "Quicken 4",
                               "Quicken French 2015-16",
                               "Quicken French before 2015-16"};
    EXPECT_EQ(list, expected);
    // With no list argument the call has nothing to write to, and QIFTargets still returns the
    // same 17 names.
    TQIFParser::FillQIFTargets(); // no list: nothing to fill, nothing changes
    EXPECT_EQ(TQIFParser::QIFTargets(), expected);

    // Maps each code to its item index: every index from 0 to 16 appears once, and code 8 gets
    // 255, the same value that codes outside 0..17 get.
    const int itemOfCode[18] = {0, 1, 2, 3, 10, 11, 8, 5, 255, 13, 15, 16, 6, 9, 7, 12, 4, 14};
    for (int code = 0; code < 18; ++code)
        EXPECT_EQ(TQIFParser::QIFTargetItemIndex(code), itemOfCode[code]) << code;
    EXPECT_EQ(TQIFParser::QIFTargetItemIndex(-1), 255);
    EXPECT_EQ(TQIFParser::QIFTargetItemIndex(18), 255);
}

// ---- Small routines -----------------------------------------------------------------------------

TEST(QIFWriter, SmallRoutines) {
    struct Pair {
        const char* in;
        const char* out;
    };
    // Each of '*', '!', the apostrophe and the ellipsis becomes one character ('-', '.', space,
    // '.'), so a string made only of them keeps its length.
    for (const Pair& p : std::initializer_list<Pair>{{"Best*Buy!", "Best-Buy."},
                                                     {"Joe's Diner", "Joe s Diner"},
                                                     {"Wait\u2026", "Wait."},
                                                     {"**!!''", "--..  "}}) {
        EXPECT_EQ(TQIFParser::Cleanup(QString::fromUtf8(p.in)), QString::fromUtf8(p.out)) << p.in;
    }
    // Actions are trimmed and uppercased. A trailing "MF" or "Stock" is dropped ("BuyMF" gives
    // BUY), an X suffix is kept, and empty stays empty.
    for (const Pair& p : std::initializer_list<Pair>{{" buy ", "BUY"},
                                                     {"BuyMF", "BUY"},
                                                     {"BUYX", "BUYX"},
                                                     {"SellStock", "SELL"},
                                                     {"sellx", "SELLX"},
                                                     {"Div", "DIV"},
                                                     {"", ""}}) {
        EXPECT_EQ(TQIFParser::GetInvestmentAction(QString::fromUtf8(p.in)), QString::fromUtf8(p.out)) << p.in;
    }
    // Only card-like names ("Visa Gold"), cash and investment get their own type; every other raw
    // type shown here, and the empty one, falls back to Bank.
    for (const Pair& p : std::initializer_list<Pair>{{"CHECKING", "Bank"},
                                                     {"Visa Gold", "CCard"},
                                                     {"Cash", "Cash"},
                                                     {"INVESTMENT", "Invst"},
                                                     {"ASSET", "Bank"},
                                                     {"LIABILITY", "Bank"},
                                                     {"CREDITLINE", "Bank"},
                                                     {"SAVINGS", "Bank"},
                                                     {"", "Bank"}}) {
        EXPECT_EQ(TQIFParser::QIFAccountType(QString::fromUtf8(p.in)), QString::fromUtf8(p.out)) << p.in;
    }

    QStringList lines;
    // An empty value adds no line; otherwise the line is the tag followed by the value.
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("P"), QString());
    EXPECT_TRUE(lines.isEmpty());
    TQIFParser::TransactionItemToQIF(lines, QStringLiteral("P"), QStringLiteral("Shop"));
    EXPECT_EQ(lines, QStringList{"PShop"});
}

TEST(QIFWriter, OutputDateFormatForTarget) {
    // An empty format means the target has none of its own, so the writer uses the SetDateFormat
    // option instead (see DateLineForEachTarget).
    const struct {
        int target;
        const char* format;
    } cases[] = {{Quicken2018, "MM/DD'YYYY"},
                 {Quicken2017, "MM/DD'YYYY"},
                 {Quicken2015, "MM/DD'YYYY"},
                 {Quicken2014, "MM/DD'YYYY"},
                 {Banktivity, ""},
                 {MSMoney, ""},
                 {NetSuite, "DD/MM/YYYY"},
                 {MYOB, "DD/MM/YY"},
                 {Reckon, "DD/MM/YYYY"},
                 {YNAB, ""},
                 {QuickenMac2007, "MM/DD'YYYY"},
                 {QuickenUK, "DD/MM/YYYY"},
                 {AccountEdge, "DD/MM/YYYY"},
                 {OldMSMoneyNonUS, "DD/MM/YYYY"},
                 {Quicken4, "MM/DD/YY"},
                 {QuickenFrench2015, "MM/DD'YYYY"},
                 {QuickenFrenchBefore, "MM/DD'YYYY"},
                 {NoItem, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(c.target), QString::fromUtf8(c.format)) << c.target;
}

// ---- Transaction records ------------------------------------------------------------------------

TEST(QIFWriter, BankRecordInOrder) {
    // The lines come in a fixed order that differs from the order of the setters: D, N, T, A, L,
    // C, F, M, P. Payee comes after memo, and "^" closes the record.
    auto T = Txn();
    T->SetCheckNum(QStringLiteral("1001"));
    T->SetAddress(QStringLiteral("1 Road"));
    T->SetPayee(QStringLiteral("Shop"));
    T->SetMemo(QStringLiteral("Milk"));
    T->SetRawCategory(QStringLiteral("Food"));
    T->SetCleared(QStringLiteral("X"));
    T->SetReimbursed(QStringLiteral("R"));
    const QStringList expected{"D01/31'2024", "N1001", "T-12.50", "A1 Road", "LFood",
                               "CX",          "FR",    "MMilk",   "PShop",   "^"};
    EXPECT_EQ(Write(T.get()), expected);
}

// The comma flag picks ',' over '.', and amounts are padded to the given decimals: 7 with one
// decimal gives "T7,0", and 0 with two gives "T0.00".
TEST(QIFWriter, AmountsAndDecimalSeparator) {
    const struct {
        double amount;
        bool comma;
        int decimals;
        const char* line;
    } cases[] = {{-12.5, false, 2, "T-12.50"}, {-12.5, true, 2, "T-12,50"}, {1234.5, false, 2, "T1234.50"},
                 {0.125, false, 3, "T0.125"},  {0, false, 2, "T0.00"},      {7, true, 1, "T7,0"}};
    for (const auto& c : cases) {
        auto T = Txn(c.amount);
        EXPECT_EQ(One(Write(T.get(), Quicken2017, c.comma, c.decimals), QChar('T')),
                  QString::fromUtf8(c.line))
            << c.amount << " " << c.comma;
    }
    // The separator in force before the call is back afterwards, whichever one was used.
    for (const QChar before : {QChar('.'), QChar(',')}) {
        // Sets the process separator and then writes with the other one. Afterwards the locale
        // shows the separator set here, so the writer puts back whatever it changed.
        SetDecimalSeparator(before);
        auto T = Txn();
        EXPECT_EQ(One(Write(T.get(), Quicken2017, before == QChar('.')), QChar('T')),
                  before == QChar('.') ? QStringLiteral("T-12,50") : QStringLiteral("T-12.50"));
        EXPECT_EQ(CurrentLocale().decimalSeparator, before);
    }
}

// Traced for 31 Jan 2024: "DD/MM/YY" gives D31/01/24 and "MM/DD/YY" gives D01/31/24. Targets
// without a format of their own use the option as it stands at this point.
TEST(QIFWriter, DateLineForEachTarget) {
    const struct {
        int target;
        const char* line;
    } cases[] = {{Quicken2018, "D01/31'2024"}, {NetSuite, "D31/01/2024"},   {MYOB, "D31/01/24"},
                 {Quicken4, "D01/31/24"},      {Banktivity, "D01/31'2024"}, {NoItem, "D01/31'2024"}};
    // The separators are written as they stand, whatever the locale's date separator.
    PlatformLocale dashes = CurrentLocale();
    // With '-' as the locale's date separator, any '/' in the output must come from the format
    // itself.
    dashes.dateSeparator = QChar('-');
    SetCurrentLocale(dashes);
    for (const auto& c : cases) {
        auto T = Txn();
        EXPECT_EQ(One(Write(T.get(), c.target), QChar('D')), QString::fromUtf8(c.line)) << c.target;
    }
    // The option applies to the targets without a format of their own.
    TQIFParser::SetDateFormat(QStringLiteral("YYYY-MM-DD"));
    auto T = Txn();
    EXPECT_EQ(One(Write(T.get(), YNAB), QChar('D')), QStringLiteral("D2024-01-31"));
    EXPECT_EQ(One(Write(T.get(), NetSuite), QChar('D')), QStringLiteral("D31/01/2024"));
    // Text in double quotes is copied as it stands, so this format writes 31.01.24 for targets
    // without a fixed format.
    TQIFParser::SetDateFormat(QStringLiteral("DD\".\"MM\".\"YY"));
    EXPECT_EQ(One(Write(T.get(), MSMoney), QChar('D')), QStringLiteral("D31.01.24"));
}

// Traces: the two-digit-year target keeps the last four digits of "123456", giving N3456. The
// no-target case keeps the first 15 of 20 digits. A check number wins over the reference, and the
// reference is written only when pass-ID is on.
TEST(QIFWriter, NumberLine) {
    const struct {
        const char* check;
        const char* reference;
        bool passId;
        int target;
        const char* line; // empty: no "N" line
        const char* referenceAfter;
    } cases[] = {
        {"123456", "", false, Quicken4, "N3456", ""},
        {"1234", "", false, Quicken4, "N1234", ""},
        {"123456", "", false, Quicken2017, "N123456", ""},
        {"12345678901234567890", "", false, NoItem, "N123456789012345", ""},
        {"", "12+34", false, Quicken2017, "", "1234"},
        {"", "12+34", true, Quicken2017, "N1234", "1234"},
        {"77", "12+34", true, Quicken2017, "N77", "1234"},
        {"", "", true, Quicken2017, "", ""},
    };
    for (const auto& c : cases) {
        // Each case starts from start-up options and then sets only the pass-ID flag, so options
        // left by earlier tests or cases do not leak in.
        ResetProcessState();
        TQIFParser::SetPassTransactionID(c.passId);
        auto T = Txn();
        T->SetCheckNum(QString::fromUtf8(c.check));
        T->SetReference(QString::fromUtf8(c.reference));
        const QStringList n = Tagged(Write(T.get(), c.target), QChar('N'));
        SCOPED_TRACE(std::string(c.check) + "/" + c.reference);
        EXPECT_EQ(n, *c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList());
        // Writing changes the transaction: "12+34" is stored back as "1234" whether or not it is
        // written.
        EXPECT_EQ(T->Reference(), QString::fromUtf8(c.referenceAfter));
    }
}

// Payee and memo go through the same cleanup as Cleanup: "Best*Buy!" becomes "Best-Buy." and the
// ellipsis becomes '.'.
TEST(QIFWriter, PayeeMemoAndLimits) {
    auto T = Txn();
    T->SetPayee(QStringLiteral("Best*Buy!"));
    T->SetMemo(QStringLiteral("Joe's gift\u2026"));
    QStringList lines = Write(T.get());
    EXPECT_EQ(One(lines, QChar('P')), QStringLiteral("PBest-Buy."));
    EXPECT_EQ(One(lines, QChar('M')), QStringLiteral("MJoe s gift."));

    // The mapped payee is what is written.
    T->SetMappedPayee(QStringLiteral("Best Buy"));
    // When a mapped payee is set, it is written in place of the raw payee.
    EXPECT_EQ(One(Write(T.get()), QChar('P')), QStringLiteral("PBest Buy"));

    // By default payee, memo and category are each cut to 255 characters, and the +1 counts the
    // tag. With both limits on, the cuts are 64, 64 and 32, and the payee shrinks to 64 as well.
    const QString longText(300, QChar('x'));
    T->SetMappedPayee(longText);
    T->SetMemo(longText);
    T->SetRawCategory(longText);
    lines = Write(T.get());
    EXPECT_EQ(One(lines, QChar('P')).size(), 1 + 255);
    EXPECT_EQ(One(lines, QChar('M')).size(), 1 + 255);
    EXPECT_EQ(One(lines, QChar('L')).size(), 1 + 255);
    TQIFParser::SetLimitMemo(true);
    TQIFParser::SetLimitCategory(true);
    lines = Write(T.get());
    EXPECT_EQ(One(lines, QChar('P')).size(), 1 + 64);
    EXPECT_EQ(One(lines, QChar('M')).size(), 1 + 64);
    EXPECT_EQ(One(lines, QChar('L')).size(), 1 + 32);
    // The options are process-wide and go back to their start-up values.
    ResetProcessState();
    // ResetProcessState turns both limit flags off, so the payee is cut at 255 again.
    EXPECT_EQ(One(Write(T.get()), QChar('P')).size(), 1 + 255);
}

// The category loses commas and periods, and each tag is added as " /tag". A transfer category
// takes the account name that follows "to" or "from" in the payee; with no such name there is no L
// line. In the last case the text after "Car" is 32 characters, cut inside "Epsilon".
TEST(QIFWriter, CategoryLine) {
    const struct {
        const char* category;
        const char* tag;
        const char* payee;
        const char* line; // empty: no "L" line
    } cases[] = {
        {"Food, Drinks.", "Home, Work", "ACME", "LFood Drinks /Home /Work"},
        {"Food", "", "ACME", "LFood"},
        {"", "Trip", "ACME", "L /Trip"},
        {"", "", "ACME", ""},
        {"Transfer", "", "Transfer to Savings", "LSavings"},
        {"TRANSFER", "", "Online transfer from Checking", "LChecking"},
        {"Transfer", "", "ACME", ""},
        // With a tag the category reads "Transfer /Trip": no transfer.
        {"Transfer", "Trip", "Transfer to Savings", "LTransfer /Trip"},
        {"Car", "Alpha, Beta, Gamma, Delta, Epsilon, Zeta", "ACME", "LCar /Alpha /Beta /Gamma /Delta /Eps"},
    };
    for (const auto& c : cases) {
        auto T = Txn();
        T->SetRawCategory(QString::fromUtf8(c.category));
        T->SetRawTag(QString::fromUtf8(c.tag));
        T->SetPayee(QString::fromUtf8(c.payee));
        const QStringList l = Tagged(Write(T.get()), QChar('L'));
        EXPECT_EQ(l, *c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList())
            << c.category << "/" << c.tag;
    }
}

// The always flag writes "C*" whatever the status, and an empty status without it writes nothing.
// The four targets in the middle rows get no C line even when marked or forced.
TEST(QIFWriter, ClearedLine) {
    const struct {
        int target;
        bool always;
        const char* cleared;
        const char* line;
    } cases[] = {{Quicken2017, false, "X", "CX"}, {Quicken2017, true, "", "C*"},
                 {Quicken2017, true, "X", "C*"},  {Quicken2017, false, "", ""},
                 {NetSuite, true, "X", ""},       {MYOB, false, "X", ""},
                 {AccountEdge, true, "", ""},     {OldMSMoneyNonUS, false, "X", ""},
                 {Reckon, false, "X", "CX"},      {NoItem, true, "", "C*"}};
    for (const auto& c : cases) {
        auto T = Txn();
        T->SetCleared(QString::fromUtf8(c.cleared));
        const QStringList l = Tagged(Write(T.get(), c.target, false, 2, 4, c.always), QChar('C'));
        EXPECT_EQ(l, *c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList()) << c.target;
    }
}

// With a quantity the amount loses its sign. The price is amount over quantity, 100 / 10 = 10,
// written with 4 share decimals, and the check number is not written.
TEST(QIFWriter, InvestmentRecord) {
    auto T = Txn(-100);
    T->SetSecurityName(QStringLiteral("ACME"));
    T->SetInvestmentAction(QStringLiteral("Buy"));
    T->SetQuantity(10);
    T->SetCheckNum(QStringLiteral("55"));
    const QStringList expected{"D01/31'2024", "T100.00", "YACME", "NBUY", "I10.0000", "Q10.0000", "^"};
    EXPECT_EQ(Write(T.get()), expected);

    // Commission, memo different from the payee, a stored price.
    T->SetCommission(1.5);
    // A stored price is written in place of the derived one, and the commission uses the share
    // decimals, giving O1.5000.
    T->SetPrice(9.85);
    T->SetPayee(QStringLiteral("Broker"));
    T->SetMemo(QStringLiteral("Monthly plan"));
    const QStringList more{"D01/31'2024", "T100.00", "YACME",         "NBUY",    "I9.8500",
                           "Q10.0000",    "O1.5000", "MMonthly plan", "PBroker", "^"};
    EXPECT_EQ(Write(T.get()), more);
    // A memo equal to the payee is left out.
    T->SetMemo(QStringLiteral("Broker"));
    EXPECT_TRUE(Tagged(Write(T.get()), QChar('M')).isEmpty());

    // Without a quantity the check number is written and the amount keeps its sign.
    T->SetQuantity(0);
    const QStringList noQuantity = Write(T.get());
    EXPECT_EQ(Tagged(noQuantity, QChar('N')), (QStringList{"N55", "NBUY"}));
    EXPECT_EQ(One(noQuantity, QChar('T')), QStringLiteral("T-100.00"));
}

// A Buy whose memo is "Change in market value" is written as ReinvDiv, and "Interest Income"
// becomes INTINC. The security name is trimmed of surrounding spaces.
TEST(QIFWriter, InvestmentActions) {
    const struct {
        const char* action;
        const char* memo;
        const char* line;
    } cases[] = {{"Buy", "Change in market value", "NReinvDiv"},
                 {"BuyMF", "", "NBUY"},
                 {"Interest Income", "", "NINTINC"},
                 {"SellX", "", "NSELLX"},
                 {"Div", "", "NDIV"}};
    for (const auto& c : cases) {
        auto T = Txn(-10);
        T->SetSecurityName(QStringLiteral(" ACME "));
        T->SetQuantity(1);
        T->SetInvestmentAction(QString::fromUtf8(c.action));
        T->SetMemo(QString::fromUtf8(c.memo));
        const QStringList lines = Write(T.get());
        EXPECT_EQ(One(lines, QChar('N')), QString::fromUtf8(c.line)) << c.action;
        EXPECT_EQ(One(lines, QChar('Y')), QStringLiteral("YACME"));
    }
    // Outside investment records only a reminder writes its action.
    auto T = Txn();
    // With no security name, the action is written, uppercased, only when it is a reminder.
    T->SetInvestmentAction(QStringLiteral("Reminder"));
    EXPECT_EQ(Tagged(Write(T.get()), QChar('N')), QStringList{"NREMINDER"});
    T->SetInvestmentAction(QStringLiteral("Div"));
    EXPECT_TRUE(Tagged(Write(T.get()), QChar('N')).isEmpty());
}

// Split lines appear only once a second part has a non-zero amount. Each part then writes E with
// its cleaned memo cut to 64 characters (left out when empty), S with its cleaned category, and $
// with its amount, and zero-amount parts still write "$0.00".
TEST(QIFWriter, SplitLines) {
    auto T = Txn(-100);
    std::vector<std::unique_ptr<TParsedTransaction>> parts;
    // The parts vector owns the split transactions, and T only gets raw pointers to them.
    auto addPart = [&](const QString& category, const QString& memo, double amount) {
        parts.push_back(std::make_unique<TParsedTransaction>());
        TParsedTransaction* P = parts.back().get();
        P->SetRawCategory(category);
        P->SetMemo(memo);
        P->SetSplitAmount(amount);
        T->AddSplitTransaction(P);
    };
    addPart(QStringLiteral("Food"), QStringLiteral("Half*"), -60);
    addPart(QStringLiteral("Home"), QString(), 0);
    // One part with an amount: no split lines.
    EXPECT_TRUE(Tagged(Write(T.get()), QChar('S')).isEmpty());
    EXPECT_TRUE(Tagged(Write(T.get()), QChar('$')).isEmpty());

    addPart(QStringLiteral("Car's"), QString(80, QChar('m')), -40);
    const QStringList lines = Write(T.get());
    // Takes the lines from the first split memo to the end, leaving out the main record lines
    // checked elsewhere.
    const QStringList tail = lines.mid(lines.indexOf(QStringLiteral("EHalf-")));
    const QStringList expected{"EHalf-", "SFood",   "$-60.00",
                               "SHome",  "$0.00",   "E" + QString(64, QChar('m')),
                               "SCar s", "$-40.00", "^"};
    EXPECT_EQ(tail, expected);
}

// ---- Account headers ----------------------------------------------------------------------------

TEST(QIFWriter, AccountInfo) {
    // Builds one bank-type and one investment-type account, and each case states whether an
    // !ACCOUNT block is expected for that target and account count.
    auto account = [](const char* name, const char* rawType) {
        auto A = std::make_unique<TParsedAccount>(QStringLiteral("file.qif"));
        A->SetAccountName(QString::fromUtf8(name));
        A->SetAccountRawType(QString::fromUtf8(rawType));
        return A;
    };
    const auto bank = account("Everyday", "CHECKING");
    const auto broker = account("Broker", "INVESTMENT");
    const QStringList bankBlock{"!ACCOUNT", "NEveryday", "TBank", "^"};
    const QStringList brokerBlock{"!ACCOUNT", "NBroker", "TInvst", "^"};
    const struct {
        const TParsedAccount* A;
        int target;
        int count;
        bool block;
    } cases[] = {
        {bank.get(), Quicken2018, 1, false},
        {bank.get(), Quicken2018, 2, true},
        {bank.get(), Quicken2017, 1, true},
        {bank.get(), Quicken2015, 3, false},
        {broker.get(), Quicken2015, 1, true},
        {broker.get(), QuickenFrench2015, 1, true},
        {bank.get(), QuickenFrench2015, 1, false},
        {bank.get(), QuickenFrenchBefore, 1, true},
        {bank.get(), Banktivity, 1, true},
        {bank.get(), QuickenMac2007, 1, true},
        {bank.get(), Quicken2014, 1, true},
        {bank.get(), MSMoney, 5, false},
        {bank.get(), QuickenUK, 5, false},
        {broker.get(), Quicken4, 5, false},
        {bank.get(), NoItem, 5, false},
    };
    for (const auto& c : cases) {
        // The output list starts non-empty and must end up holding only the new lines, while the
        // account list keeps its earlier entry and has the block appended.
        QStringList lines{QStringLiteral("old")};
        QStringList accountLines{QStringLiteral("earlier")};
        TQIFParser::QIFAccountInfo(c.A, lines, &accountLines, c.target, c.count);
        const bool isBroker = c.A == broker.get();
        const QStringList block = isBroker ? brokerBlock : bankBlock;
        const QString typeLine = isBroker ? QStringLiteral("!Type:Invst") : QStringLiteral("!Type:Bank");
        SCOPED_TRACE(::testing::Message() << c.target << " " << c.count << " " << isBroker);
        // With a block, the output holds the block and then the !Type line, and the same block is
        // added to the account list; without one, only the !Type line is written.
        if (c.block) {
            EXPECT_EQ(lines, block + QStringList{typeLine});
            EXPECT_EQ(accountLines, QStringList{"earlier"} + block);
        } else {
            EXPECT_EQ(lines, QStringList{typeLine});
            EXPECT_EQ(accountLines, QStringList{"earlier"});
        }
    }
    // The target names the user chose win.
    bank->SetTargetAccountName(QStringLiteral("Joint"));
    bank->SetTargetAccountRawType(QStringLiteral("VISA"));
    QStringList lines;
    // A null account list is accepted. The target name and type replace the account's own, and
    // "VISA" maps to CCard.
    TQIFParser::QIFAccountInfo(bank.get(), lines, nullptr, Quicken2017, 1);
    EXPECT_EQ(lines, (QStringList{"!ACCOUNT", "NJoint", "TCCard", "^", "!Type:CCard"}));
}

// Null entries in the account list are skipped. The existing lines stay at the end, after an
// autoswitch section with an N, T and "^" group per account.
TEST(QIFWriter, AccountListInfo) {
    TParsedAccount a(QStringLiteral("a.qif"));
    a.SetAccountName(QStringLiteral("Everyday"));
    a.SetAccountRawType(QStringLiteral("BANK"));
    TParsedAccount b(QStringLiteral("b.qif"));
    b.SetAccountName(QStringLiteral("Visa"));
    b.SetAccountRawType(QStringLiteral("CREDITCARD"));
    QStringList lines{QStringLiteral("!Type:Bank"), QStringLiteral("^")};
    TQIFParser::QIFAccountListInfo({&a, nullptr, &b}, lines);
    const QStringList expected{
        "!OPTION:AUTOSWITCH", "NEveryday",          "TBank",      "^", "NVisa", "TCCard", "^",
        "!CLEAR:AUTOSWITCH",  "!OPTION:AUTOSWITCH", "!Type:Bank", "^"};
    EXPECT_EQ(lines, expected);
}

// ---- Writing and reading back --------------------------------------------------------------------

TEST(QIFWriter, RecordsReadBack) {
    // Three records written and read back: a payment, a deposit, and a payment with a check
    // number.
    std::vector<std::unique_ptr<TParsedTransaction>> written;
    auto add = [&](double amount, const char* payee, const char* check, const char* category) {
        written.push_back(Txn(amount));
        written.back()->SetPayee(QString::fromUtf8(payee));
        written.back()->SetCheckNum(QString::fromUtf8(check));
        written.back()->SetRawCategory(QString::fromUtf8(category));
    };
    add(-12.5, "Grocer", "", "Food");
    add(1500, "Employer", "", "Salary");
    add(-80, "Landlord", "1001", "Rent");

    for (const bool comma : {false, true}) {
        // Each run starts from start-up options. The comma run also sets the process separator to
        // ',', to match the comma flag used to write.
        ResetProcessState();
        if (comma) SetDecimalSeparator(QChar(','));
        QStringList file{QStringLiteral("!Type:Bank")};
        QStringList record;
        for (const auto& T : written)
            file += TQIFParser::TransactionToQIF(T.get(), record, comma, 2, 4, false, Quicken2017);
        std::vector<TParsedTransaction*> read;
        // The "m/d/y" order matches the month-first output of the target used here. The callback
        // keeps each parsed transaction in file order, and the return value is their count.
        const int n = TQIFParser::ParseStrings(
            file, QStringLiteral("back.qif"), {}, [&](TParsedTransaction* T) { read.push_back(T); }, {}, {},
            {}, QStringLiteral("m/d/y"), QString());
        ASSERT_EQ(n, 3) << comma;
        for (size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << comma << " " << i);
            EXPECT_DOUBLE_EQ(read[i]->Amount(), written[i]->Amount());
            EXPECT_EQ(read[i]->Payee(), written[i]->Payee());
            EXPECT_EQ(read[i]->CheckNum(), written[i]->CheckNum());
            EXPECT_EQ(read[i]->RawCategory(), written[i]->RawCategory());
            // Dates are compared as full day values, including the 13:00 part set by Txn.
            EXPECT_DOUBLE_EQ(read[i]->Date(), written[i]->Date());
        }
    }
}
