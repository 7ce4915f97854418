/*
 * Tests TCurrencyList, a single shared table of "CODE=Description" lines that `GetList` hands out
 * by reference. The tests check the built-in table's size and order, case-insensitive description
 * lookup, how `AddCurrency` appends new codes or replaces existing ones in place, how
 * `InitCurrencyList` refills the table while keeping added codes, how `Reset` drops them, and
 * `IsBuiltInCode`. Every test expects to start from the 166 built-in lines, so codes added in one
 * test must not reach the next.
 */
#include "model/currencies.h"
#include "platform/StrUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(TCurrencyList, TableOrderAndSize) {
    const QStringList& list = TCurrencyList::GetList();
    // 166 built-in lines; every later size check counts from this number.
    ASSERT_EQ(list.size(), 166);
    const char* const first[] = {"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL", "AED", "AFN"};
    // The first nine codes are compared by their code part alone, and the two whole lines below
    // pin the full text format.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(NameOfLine(list[i]), QString::fromLatin1(first[i])) << i;
    EXPECT_EQ(list[0], QStringLiteral("USD=United States Dollar"));
    EXPECT_EQ(list.last(), QStringLiteral("ZWD=Zimbabwe Dollar"));
    // After the seven common codes every code appears once, in alphabetical order.
    for (qsizetype i = 8; i < list.size(); ++i)
        EXPECT_LT(NameOfLine(list[i - 1]), NameOfLine(list[i])) << list[i].toStdString();
    // The same object on every call.
    EXPECT_EQ(&TCurrencyList::GetList(), &list);
}

// Lookup matches only a whole three-letter code, in any letter case. A short code, a trailing
// blank or a full table line each give an empty string.
TEST(TCurrencyList, GetDescription) {
    struct Case {
        const char* code;
        const char16_t* description;
    };
    const Case cases[] = {
        {"usd", u"United States Dollar"},
        {"USD", u"United States Dollar"},
        {"Cad", u"Canada Dollar"},
        {"STD", u"S\u00E3o Principe and Tome Dobra"},
        {"XAF", u"Communaut\u00E9 Financi\u00E8re Africaine (BEAC) CFA Franc\u00A0BEAC"},
        {"TOP", u"Tonga Pa'anga"},
        {"XYZ", u""},
        {"", u""},
        {"US", u""},
        {"USD ", u""},
        {"USD=United States Dollar", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCurrencyList::GetDescription(QString::fromLatin1(c.code)),
                  QString::fromUtf16(c.description))
            << c.code;
}

// Every line's description must be reachable through `GetDescription`, even with a lowercased
// code, which ties the lookup to the lines themselves.
TEST(TCurrencyList, IndexAgreesWithTheLines) {
    const QStringList& list = TCurrencyList::GetList();
    for (const QString& line : list) {
        const QString code = NameOfLine(line);
        EXPECT_EQ(TCurrencyList::GetDescription(code.toLower()), ValueOf(list, code)) << code.toStdString();
    }
}

TEST(TCurrencyList, AddCurrencyBeforeTheTableWasListed) {
    TCurrencyList::AddCurrency(QStringLiteral("XBT"), QStringLiteral("Bitcoin"));
    const QStringList& list = TCurrencyList::GetList();
    ASSERT_EQ(list.size(), 167);
    EXPECT_EQ(list[0], QStringLiteral("USD=United States Dollar"));
    EXPECT_EQ(list.last(), QStringLiteral("XBT=Bitcoin"));
    EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("xbt")), QStringLiteral("Bitcoin"));
}

// Replacing keeps the line at its index (EUR is third) and stores the code in the case it was
// given, here "eur".
TEST(TCurrencyList, AddCurrencyReplacesInPlace) {
    TCurrencyList::AddCurrency(QStringLiteral("eur"), QStringLiteral("Euro"));
    const QStringList& list = TCurrencyList::GetList();
    ASSERT_EQ(list.size(), 166);
    EXPECT_EQ(list[2], QStringLiteral("eur=Euro"));
    EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("EUR")), QStringLiteral("Euro"));

    // Filling again restores the built-in descriptions and keeps what was added.
    TCurrencyList::AddCurrency(QStringLiteral("XBT"), QStringLiteral("Bitcoin"));
    // `list` is still the same object after the refill, so the old reference shows the new
    // contents: the built-in EUR text comes back and XBT stays.
    TCurrencyList::InitCurrencyList();
    EXPECT_EQ(list.size(), 167);
    EXPECT_EQ(list[2], QStringLiteral("EUR=Euro Member Countries"));
    EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("XBT")), QStringLiteral("Bitcoin"));
}

// `Reset` drops added codes, unlike `InitCurrencyList`.
TEST(TCurrencyList, ResetForgetsAddedCodes) {
    TCurrencyList::AddCurrency(QStringLiteral("XBT"), QStringLiteral("Bitcoin"));
    TCurrencyList::Reset();
    EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("XBT")), QString());
    EXPECT_EQ(TCurrencyList::GetList().size(), 166);
}

// The check is case-sensitive and covers only the built-in table. The added XBT, lowercase codes,
// wrong lengths and a non-ASCII letter all fail.
TEST(TCurrencyList, IsBuiltInCode) {
    TCurrencyList::AddCurrency(QStringLiteral("XBT"), QStringLiteral("Bitcoin"));
    struct Case {
        const char16_t* code;
        bool expected;
    };
    const Case cases[] = {
        {u"USD", true},   {u"AUD", true},  {u"ZWD", true},       {u"AED", true},
        {u"usd", false},  {u"XBT", false}, {u"XYZ", false},      {u"US", false},
        {u"USDX", false}, {u"", false},    {u"U\u00C9D", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCurrencyList::IsBuiltInCode(QStringView(c.code)), c.expected)
            << QString::fromUtf16(c.code).toStdString();
}
