#include "model/ParserCommons.h"

#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Rules written as "name=value" lines, split at their first "=".
QList<TMappingRule> Rules(std::initializer_list<const char*> lines) {
    QList<TMappingRule> r;
    for (const char* l : lines) {
        const QString line = U(l);
        const qsizetype eq = line.indexOf(QChar('='));
        if (eq >= 0) r.append({line.left(eq), line.mid(eq + 1)});
    }
    return r;
}

} // namespace

TEST(ParserCommons, ApplyMappingRulesWithDefaultEqualToText) {
    const QList<TMappingRule> rules = Rules({"AMAZON*=Amazon", "*UBER*=Uber"});
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"AMAZON MKTPLACE PMTS", "Amazon"},
        {"UBER TRIP 123", "Uber"},
        {"SHOP AMAZON.COM", "SHOP Amazon"},
        {"GROCERY", "GROCERY"},
        {"shop amazon.com", "shop Amazon"}, // the search ignores case, the kept text stays as written
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyMappingRules(U(c.text), rules, U(c.text)), U(c.expected)) << c.text;
}

TEST(ParserCommons, ApplyMappingRulesRuleForms) {
    struct Case {
        const char* text;
        std::initializer_list<const char*> rules;
        const char *defaultValue, *expected;
    };
    const Case cases[] = {
        // No star: the first occurrence is replaced, whatever its case.
        {"Pay to acme corp now", {"ACME CORP=Acme"}, "Pay to acme corp now", "Pay to Acme now"},
        // A star at the start keeps the text after the name.
        {"REF 12 NETFLIX.COM CA", {"*NETFLIX=Netflix"}, "REF 12 NETFLIX.COM CA", "Netflix.COM CA"},
        // A rule named "*" (or "**") gives its value for any text.
        {"ANYTHING", {"*=Other"}, "d", "Other"},
        {"ANYTHING", {"**=Other"}, "d", "Other"},
        // Rules without a value, without a name or without "=" are passed over.
        {"GROCERY", {"GROCERY=", "=Food", "GROCERY", "GROC*=Food"}, "GROCERY", "Food"},
        // The first rule that matches wins.
        {"UBER EATS", {"*EATS*=Food", "*UBER*=Taxi"}, "x", "Food"},
        // Names are trimmed and upper-cased before the search; values are kept as written.
        {"corner shop", {"  Corner Shop  =  Corner  "}, "corner shop", "  Corner  "},
        // No rule matches: the default.
        {"GROCERY", {"AMAZON*=Amazon"}, "Food", "Food"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyMappingRules(U(c.text), Rules(c.rules), U(c.defaultValue)), U(c.expected)) << c.text;
}

// A rule given as name and value keeps them apart: an "=" in the name is part of the name.
TEST(ParserCommons, ApplyMappingRulesWithNameAndValueApart) {
    struct Case {
        const char *text, *name, *value, *expected;
    };
    const Case cases[] = {
        {"PAY=PAL", "PAY=PAL", "PayPal", "PayPal"},
        {"REF PAY=PAL 12", "*PAY=PAL*", "PayPal", "PayPal"},
        {"PAY", "PAY=PAL", "PayPal", "PAY"},
        {"ACME", "ACME", "A=B", "A=B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyMappingRules(U(c.text), QList<TMappingRule>{{U(c.name), U(c.value)}}, U(c.text)),
                  U(c.expected))
            << c.text;
}

// With a default other than the text (a payee-to-category rule), the kept part is cut from the
// text that was searched: the position found in one text is no position in another.
TEST(ParserCommons, ApplyMappingRulesCutsFromTheSearchedText) {
    EXPECT_EQ(ApplyMappingRules(U("SHOP AMAZON.COM"), Rules({"AMAZON*=Shopping"}), U("Misc")),
              U("SHOP Shopping"));
    EXPECT_EQ(ApplyMappingRules(U("SHOP AMAZON.COM"), Rules({"*AMAZON=Shopping"}), U("Misc")),
              U("Shopping.COM"));
    // A default shorter than the position found is never read past its end.
    EXPECT_EQ(ApplyMappingRules(U("A VERY LONG PAYEE NAME XYZ TAIL"), Rules({"*XYZ=Q"}), U("")), U("Q TAIL"));
    EXPECT_EQ(ApplyMappingRules(U("A VERY LONG PAYEE NAME XYZ"), Rules({"XYZ*=Q"}), U("ab")),
              U("A VERY LONG PAYEE NAME Q"));
}

TEST(ParserCommons, SimplifyPayee) {
    struct Case {
        const char *description, *expected;
    };
    const Case cases[] = {
        {"POS PURCHASE 1234 WALMART #5678", "WALMART"},
        {"Debit Card Purchase at STARBUCKS 05/12", "STARBUCKS"},
        {"ACH DEBIT NETFLIX.COM 866-579-7172", "NETFLIX.COM"},
        {"CHECKCARD 0312 SHELL OIL 57444", "SHELL OIL"},
        {"DEBIT CARD PURCHASE, AUT 031524 VISA DDA PUR CORNER SHOP", "CORNER SHOP"},
        {"POS PURCHASE 10:30P at BOOK STORE", "BOOK STORE"},
        // PURCHASES (plural) keeps the word PURCHASE.
        {"PURCHASES ADJUSTMENT", "PURCHASES ADJUSTMENT"},
        // Number runs after the first word: three characters or more go, and any run at the end.
        {"STORE 12 MAIN 3", "STORE 12 MAIN"},
        {"2024 STORE", "2024 STORE"},
        {"- STORE -", "STORE"},
        {"A 12X4 B", "A B"},      // other characters inside a run stay in it
        {"A 12AB C", "A 12AB C"}, // a run of two stays
        {"A 123AB C", "A AB C"},  // the characters after the run's last digit stay
        {"SHOP,12345,X", "SHOP X"},
        // Leading date and trailing date are bank phrases too.
        {"03/14/2024 CORNER SHOP", "CORNER SHOP"},
        {"CORNER SHOP 03/14/2024", "CORNER SHOP"},
        // Words are matched without regard to case as Qt folds it: the Kelvin sign is a K, the
        // long s an S; the upper-case reference phrases only match ASCII letters.
        {"debit card purchase at corner shop", "corner shop"},
        {"CHEC\u212ACARD 1234 CORNER SHOP", "1234 CORNER SHOP"},
        {"CCD DEPO\u017FIT CORNER SHOP", "CORNER SHOP"},
        {"\u212AARTU DEBIT 1234 CORNER SHOP", "\u212AARTU CORNER SHOP"},
        // A phrase that a removal brings together is found by the next phrase.
        {"BILL DIRECT DEBIT PAYMENT TOPAYMENT TO CORNER SHOP", "CORNER SHOP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimplifyPayee(U(c.description)), U(c.expected)) << c.description;
}

TEST(ParserCommons, SimplifyPayeeFallbacks) {
    // Everything removed in the later steps: the last non-empty intermediate text.
    EXPECT_EQ(SimplifyPayee(U("DEBIT CARD")), U("DEBIT CARD"));
    EXPECT_EQ(SimplifyPayee(U("- 123")), U("- 123"));
    // The generic words leave only a number: that number is the new fallback and stays.
    EXPECT_EQ(SimplifyPayee(U("ACH DEBIT 12345")), U("12345"));
    // StripBankPhrases empties it: the description itself.
    EXPECT_EQ(SimplifyPayee(U("BILL PAYMENT TO")), U("BILL PAYMENT TO"));
    EXPECT_EQ(SimplifyPayee(U("")), U(""));
    // A reference phrase at the very end, or followed directly by a letter, stays in the reference
    // step; a generic word may still go later.
    EXPECT_EQ(SimplifyPayee(U("CORNER SHOP DEPOSIT")), U("CORNER SHOP DEPOSIT"));
    EXPECT_EQ(SimplifyPayee(U("REFUND CORNER SHOP")), U("REFUND CORNER SHOP"));
}

// A payee is remembered per description, for the settings it was made in: the date it strips
// depends on them, so a change of one makes the same description give its payee anew.
TEST(ParserCommons, SimplifyPayeeFollowsTheSettings) {
    PlatformLocale zornMonth = PlatformLocale::posix(); // a locale that calls March "Zorn"
    zornMonth.shortMonthNames[2] = U("Zorn");
    zornMonth.longMonthNames[2] = U("Zornmond");
    const struct {
        const char* part;
        const char* description;
        std::function<void()> change;
        const char *before, *after;
    } cases[] = {
        {"working year", "03/14/47 CORNER SHOP", [] { TDateHelper::SetCurrentYear(2010); }, "CORNER SHOP",
         "03/14/47 CORNER SHOP"},
        {"dot switch", "14.03.2024 CORNER SHOP", [] { TDateHelper::ConsiderDotAsSeparator(false); },
         "CORNER SHOP", "14.03.2024 CORNER SHOP"},
        {"locale's month names", "14-Zorn-2024 CORNER SHOP", [&] { SetCurrentLocale(zornMonth); },
         "14-Zorn-2024 CORNER SHOP", "CORNER SHOP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        SetCurrentLocale(PlatformLocale::posix());
        ResetProcessState();
        TDateHelper::SetCurrentYear(2026);
        EXPECT_EQ(SimplifyPayee(U(c.description)), U(c.before));
        EXPECT_EQ(SimplifyPayee(U(c.description)), U(c.before));
        c.change();
        EXPECT_EQ(SimplifyPayee(U(c.description)), U(c.after));
    }
    SetCurrentLocale(PlatformLocale::posix());
}

// A description whose date teaches the recogniser its day order teaches it every time, also
// when the payee was made before.
TEST(ParserCommons, SimplifyPayeeTeachesTheDayOrderEveryTime) {
    TDateHelper::SetPreferredDateFormat(U("m/d/y"));
    for (int round = 0; round < 2; ++round) {
        TDateHelper::SetConfirmedDateFormat(U("m/d/y"));
        EXPECT_EQ(SimplifyPayee(U("25/12/2023 CORNER SHOP")), U("CORNER SHOP"));
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), U("d/m/y")) << "round " << round;
    }
}

TEST(ParserCommons, StripBankPhrases) {
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"BILL PAYMENT TO City Water", "City Water"},
        {"direct debit to GYM ^123", "GYM 123"},
        {"CARD PAYMENT TO SHOP #12", "SHOP  12"},
        {"03/14/2024 CORNER SHOP", "CORNER SHOP"},
        {"CORNER SHOP 03/14/2024", "CORNER SHOP"},
        // The first space must come after the eighth character for a leading date.
        {"3/4/24 CORNER SHOP", "3/4/24 CORNER SHOP"},
        {"03/14/2024", "03/14/2024"},
        {"NOT A DATE AT ALL", "NOT A DATE AT ALL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripBankPhrases(U(c.text)), U(c.expected)) << c.text;
}

TEST(ParserCommons, StripRoutines) {
    EXPECT_EQ(StripDigitsAndSeparators(U("12/03-2024, 1.5 AB")), U("AB"));
    EXPECT_EQ(StripDigitsAndSeparators(U("Ünïcode 9")), U("Ünïcode"));
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {" 1234 T* ", "1234"}, {"^<A>|B\u2022", "AB"}, {"1234 t", "1234"}, {"TEA", "TEA"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripMarkerChars(U(c.text)), U(c.expected)) << c.text;
}

TEST(ParserCommons, ExtractCheckNumber) {
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"CHECK # 1234", "1234"},     {"CHK1234", "1234"}, {"CHECK DEPOSIT CHQ 77", "77"},
        {"ORDER FOR CHECKS 250", ""}, {"CHECK 0", ""},     {"Cheque No. 501", "501"},
        {"CHECK NUMBER: 88", "88"},   {"CHECK", ""},       {"NO CHECK WORD 12", ""},
        {"CHECK 99999999999", ""},    {"chq 12", "12"},    {"CHECK 007", "007"},
        {"PURCHASE 1234", ""},        {"CH-ECK 12", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractCheckNumber(U(c.text)), U(c.expected)) << c.text;
}

TEST(ParserCommons, RemapFields) {
    auto make = [] {
        auto T = std::make_unique<TParsedTransaction>();
        T->SetCheckNum(U("101"));
        T->SetMemo(U("memo"));
        T->SetPayee(U("payee"));
        T->SetRawCategory(U("Food"));
        return T;
    };
    // Sources are read before any target changes: payee and memo swap.
    auto T = make();
    RemapFields(*T, 2, 3, 5, 1);
    EXPECT_EQ(T->Payee(), U("memo"));
    EXPECT_EQ(T->Memo(), U("payee"));
    EXPECT_EQ(T->CheckNum(), U(""));
    EXPECT_EQ(T->RawCategory(), U("101"));

    // Codes outside 1..5 leave their targets alone and mark nothing.
    auto same = make();
    same->SetNotTouched();
    RemapFields(*same, 0, 0, 6, 255);
    EXPECT_EQ(same->Payee(), U("payee"));
    EXPECT_EQ(same->Memo(), U("memo"));
    EXPECT_EQ(same->CheckNum(), U("101"));
    EXPECT_EQ(same->RawCategory(), U("Food"));
    EXPECT_FALSE(same->isTouched());

    auto cat = make();
    RemapFields(*cat, 4, 0, 0, 0);
    EXPECT_EQ(cat->Payee(), U("Food"));
}

TEST(ParserCommons, DecodeCharacterEntities) {
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"A &amp; B", "A & B"},
        {"&AMP;&Amp;", "&&"},
        {"&lt;DEF&gt; &quot;q&quot; &apos;a&apos;", "<DEF> \"q\" 'a'"},
        // One pass: a doubly escaped text keeps one level.
        {"&amp;lt;X&amp;gt;", "&lt;X&gt;"},
        {"Caf&#233; Caf&#xE9; Caf&#XE9;", "Café Café Café"},
        {"&#x1F600;", "\U0001F600"},
        // Not entities, or references to nothing: left as written.
        {"AT&T & sons", "AT&T & sons"},
        {"&nbsp;&copy;", "&nbsp;&copy;"},
        {"&#0; &#xD800; &#x110000; &#; &#x; &#12a;", "&#0; &#xD800; &#x110000; &#; &#x; &#12a;"},
        {"&amp", "&amp"},
        {"&", "&"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeCharacterEntities(U(c.text)), U(c.expected)) << c.text;
}
