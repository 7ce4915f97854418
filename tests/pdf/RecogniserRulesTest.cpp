// The recogniser's single rules: bank and statement type, header texts and their column kinds,
// section titles, the sign table, the keyword lists against TMatchHelper.
#include "model/MatchHelper.h"
#include "pdf/BankTable.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/SignRules.h"
#include "pdf/StatementKeywords.h"
#include "platform/ProcessState.h"
#include "support/KeywordMatchCases.h"

#include <gtest/gtest.h>

namespace {

// Fixture for rules that are called directly, without drawing or reading any PDF; the parser is
// built with engine index 0 and only its rule methods are used.
class RecogniserRules : public testing::Test {
protected:
    // Resetting on both sides keeps process-wide recogniser state from an earlier test out of this
    // one, and this test's state out of the next.
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
    TPDFStatementParser parser{0};
};

} // namespace

// The current bank passed in steers the answer: "Emerald card" becomes TdCanadaCard only after
// TdBank and leaves Hsbc as it is, and "Guilford Savings" does not override Barclays. Whole texts
// matter too: "NAB" alone is Nab but "NAB BANK" is nothing, and "Chase Freedom" is Chase while
// "Welcome to Chase" is not.
TEST_F(RecogniserRules, BankDetection) {
    struct Case {
        const char* text;
        Bank current;
        Bank bank;
    } cases[] = {
        {"rbc_statement.pdf", Bank::None, Bank::Rbc},
        {"RBC REWARDS VISA", Bank::Rbc, Bank::RbcCard},
        {"RBC REWARDS VISA", Bank::None, Bank::RbcCard},
        {"Emerald card", Bank::TdBank, Bank::TdCanadaCard},
        {"Emerald card", Bank::Hsbc, Bank::Hsbc},
        {"NAB", Bank::None, Bank::Nab},
        {"NAB BANK", Bank::None, Bank::None},
        {"Chase Freedom", Bank::None, Bank::Chase},
        {"JPMorgan Chase", Bank::None, Bank::Chase},
        {"Welcome to Chase", Bank::None, Bank::None},
        {"BMO Harris Bank", Bank::Bmo, Bank::BmoHarris},
        {"Bank of Montreal", Bank::None, Bank::Bmo},
        {"www.fnb.co.za", Bank::None, Bank::Fnb},
        {"FNB Business", Bank::None, Bank::Fnb},
        {"18662223456", Bank::None, Bank::Issuer18662223456},
        {"Bank of America", Bank::None, Bank::BankOfAmerica},
        {"BARCLAYS", Bank::None, Bank::Barclays},
        {"Guilford Savings", Bank::None, Bank::Guilford},
        {"Guilford Savings", Bank::Barclays, Bank::Barclays},
        {"", Bank::None, Bank::None},
    };
    // Bank is compared as int so that gtest can print both sides; the message names the text and
    // the starting bank of a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(parser.DetermineBank(QString::fromUtf8(c.text), c.current)),
                  static_cast<int>(c.bank))
            << c.text << " " << static_cast<int>(c.current);
    // The count pins the size of the rule table, so adding or removing a bank rule means changing
    // this number and adding a case above.
    EXPECT_EQ(BankRules().size(), 34u);
}

// The current type can be replaced as well as set: "Minimum Payment Due", alone or inside a longer
// line, makes a card statement, "Visa Debit purchase" and "Online credit card payment" leave the
// type unknown, and "CHECKING" turns a card back into Unknown rather than into Bank.
TEST_F(RecogniserRules, StatementType) {
    constexpr StatementType Unknown = StatementType::Unknown, Account = StatementType::Bank,
                            Card = StatementType::Card;
    struct Case {
        const char* text;
        StatementType current;
        StatementType type;
    } cases[] = {
        {"Credit Card Statement", Unknown, Card},
        {"NEW BALANCE CREDIT LIMIT", Unknown, Unknown},
        {"Visa Debit", Unknown, Unknown},
        {"Your Checking Account", Unknown, Account},
        {"CHECKING", Card, Unknown},
        {"Minimum Payment Due", Unknown, Card},
        {"Savings Account", Unknown, Account},
        {"Statement of account", Unknown, Unknown},
        {"New Balance: $612.40 | Minimum Payment Due: $25.00 | Payment Due Date: 04/18/19", Unknown, Card},
        {"Payment Due Date March 22, 2025 New Balance", Unknown, Card},
        {"Visa Debit purchase", Unknown, Unknown},
        {"Online credit card payment", Unknown, Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.DetermineType(QString::fromUtf8(c.text), c.current), c.type) << c.text;
}

// Each fixed list's Is, StartsWith and Contains must agree with TMatchHelper::Match on the list's
// own text, with the flag pairs (true,false), (false,true) and (false,false) standing for the
// three tests. The values include an accented word, a stray space and the empty string.
TEST_F(RecogniserRules, KeywordListsAnswerAsMatchDoes) {
    const TStatementKeywords& kw = Keywords();
    const QString values[] = {QStringLiteral("Date of"),       QStringLiteral("Transaction Date"),
                              QStringLiteral("Amount in USD"), QStringLiteral("Deposits & Credits"),
                              QStringLiteral("Débitos"),       QStringLiteral("payment s due"),
                              QStringLiteral("Check No."),     QStringLiteral(""),
                              QStringLiteral("Withdrawals"),   QStringLiteral("DAILY BALANCE SUMMARY")};
    for (const TKeywordList* list : {&kw.DateMatches, &kw.DebitMatches, &kw.CreditMatches, &kw.MemoMatches,
                                     &kw.ColumnTitleMatches, &kw.SectionMatches, &kw.CheckMatches}) {
        for (const QString& v : values) {
            EXPECT_EQ(list->Is(v), TMatchHelper::Match(v, list->Text(), true, false)) << v.toStdString();
            EXPECT_EQ(list->StartsWith(v), TMatchHelper::Match(v, list->Text(), false, true))
                << v.toStdString();
            EXPECT_EQ(list->Contains(v), TMatchHelper::Match(v, list->Text(), false, false))
                << v.toStdString();
        }
    }
}

// The recogniser's lists keep the contract of every keyword test, but for the empty value, which
// is never a word of theirs.
TEST_F(RecogniserRules, KeywordListsKeepTheKeywordContract) {
    // Each shared case from the keyword tests is run through a list built from that case's own
    // text, so TKeywordList gives the same answers as the other keyword matchers.
    for (const testsupport::KeywordMatchCase& c : testsupport::kKeywordMatchCases) {
        const QString value = QString::fromUtf16(c.value);
        const TKeywordList list(QString::fromUtf16(c.list));
        const std::string what = value.toStdString() + " ~ " + list.Text().toStdString();
        EXPECT_EQ(list.Contains(value), c.contains) << what;
        EXPECT_EQ(list.StartsWith(value), c.startsWith) << what;
        // Is is the one answer that differs: an empty value gives false here even where the shared
        // case expects true.
        EXPECT_EQ(list.Is(value), c.is && !c.emptyValue) << what;
    }
}

// Candidates of one unit, and candidates sharing their first unit with others, answer as Match does
// for texts of one, two and more units.
TEST_F(RecogniserRules, ShortKeywordsAnswerAsMatchDoes) {
    // The raw string holds quoted, comma-separated candidates: "#" and "R" are single units, and
    // "NO", "NOTE" and "N." all start with N. The values probe both kinds alone and inside longer
    // texts such as "Ref #", "AR" and "12 R".
    const QString text = QStringLiteral(R"("#","NO","NOTE","N.","Ref","R")");
    const TKeywordList list(text);
    const QString values[] = {QStringLiteral("#"),     QStringLiteral("#12"),  QStringLiteral("N"),
                              QStringLiteral("No"),    QStringLiteral("Nx"),   QStringLiteral("Note 5"),
                              QStringLiteral("a n"),   QStringLiteral("AR"),   QStringLiteral("x"),
                              QStringLiteral("Ref #"), QStringLiteral("12 R"), QStringLiteral("")};
    for (const QString& v : values) {
        EXPECT_EQ(list.Is(v), TMatchHelper::Match(v, text, true, false)) << v.toStdString();
        EXPECT_EQ(list.StartsWith(v), TMatchHelper::Match(v, text, false, true)) << v.toStdString();
        EXPECT_EQ(list.Contains(v), TMatchHelper::Match(v, text, false, false)) << v.toStdString();
    }
}

// HeaderTextMap returns a bit set per caption: "Amount in USD" gives 6, the union of the
// Withdrawals bit 2 and the Deposits bit 4. "Description" gives 24, the Date bit 16 together with
// the Check No. bit 8, and an unknown caption gives 0.
TEST_F(RecogniserRules, HeaderTextColumnKinds) {
    struct Case {
        const char* text;
        int bits;
    } cases[] = {
        {"Date", 16},         {"Description", 24}, {"Withdrawals", 2},
        {"Deposits", 4},      {"Balance", 1},      {"Transaction Date", 16},
        {"Amount in USD", 6}, {"DEBIT AMOUNT", 2}, {"Check No.", 8},
        {"Foo", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(c.text)), c.bits) << c.text;
}

// A leading count is dropped only when it is not zero: "12 CHECKS PAID" and "3 DEPOSITS" lose it,
// "0 CHECKS" keeps it, and a trailing number as in "CHECKS 12" is left alone.
TEST_F(RecogniserRules, SectionCleanUp) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"12 CHECKS PAID", "CHECKS PAID"},
                 {"0 CHECKS", "0 CHECKS"},
                 {"CHECKS 12", "CHECKS 12"},
                 {"DEPOSITS", "DEPOSITS"},
                 {"3 DEPOSITS", "DEPOSITS"}};
    for (const Case& c : cases)
        EXPECT_EQ(TPDFStatementParser::SectionCleanUp(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
}

// Each case feeds the amount and the flags {type, debits, credits, reversed, cr} to SignedAmount.
// On a card with reversed set, 45.10 becomes -45.10 and -200.00 becomes 200.00, but with cr also
// set 125.00 stays 125.00. On an account a credits column alone makes -125.00 and 125.00 both
// 125.00, and a debits column alone turns 125.00 into -125.00.
TEST_F(RecogniserRules, SignTable) {
    constexpr StatementType Unknown = StatementType::Unknown, Account = StatementType::Bank,
                            Card = StatementType::Card;
    struct Case {
        StatementType type;
        bool debits, credits, reversed, cr;
        double a, result;
    } cases[] = {
        // credit card
        {Card, true, false, true, false, 45.10, -45.10},
        {Card, true, false, true, true, 125.00, 125.00},
        {Card, false, true, true, false, -30.00, 30.00},
        {Card, false, false, true, false, 45.10, -45.10},
        {Card, false, false, true, false, -200.00, 200.00},
        // bank account or unknown
        {Account, false, false, true, false, 12.00, -12.00},
        {Account, true, false, false, false, 125.00, -125.00},
        {Unknown, true, false, false, true, -125.00, -125.00},
        {Account, true, true, false, true, -125.00, 125.00},
        {Account, false, true, false, false, -125.00, 125.00},
        {Account, false, true, false, false, 125.00, 125.00},
        {Account, false, false, false, false, -9.99, -9.99},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SignedAmount(c.a, {c.type, c.debits, c.credits, c.reversed, c.cr}), c.result)
            << static_cast<int>(c.type) << c.debits << c.credits << c.reversed << c.cr << " " << c.a;
}

// HeaderMatchSure judges a candidate caption together with the element after it: "Date" is sure
// alone or before "Description" but not before a date value, a long text alone is never sure, and
// "Check" before "Amount" is sure only inside a "CHECKS PAID" section. The bank can make a pair
// sure, as Ncb does for "Balance" then "Date".
TEST_F(RecogniserRules, SureHeaderStart) {
    TElementArena arena;
    // Every element gets the same position and size, so only its text and the other arguments
    // decide each answer.
    auto e = [&](const char* v) { return arena.NewElement(QString::fromUtf8(v), 0, 0, 40, 100); };
    EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(e("Date"), e("Description"), Bank::None, QString()));
    EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(e("Date"), e("01/05/2019"), Bank::None, QString()));
    EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(e("Date"), nullptr, Bank::None, QString()));
    EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(e("A description far longer than thirty"), nullptr,
                                                      Bank::None, {}));
    EXPECT_FALSE(
        TPDFStatementParser::HeaderMatchSure(e("Minimum payment"), e("Date"), Bank::None, QString()));
    EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(e("Debit"), e("Credit"), Bank::None, QString()));
    EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(e("Check"), e("Amount"), Bank::None,
                                                     QStringLiteral("CHECKS PAID")));
    EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(e("Check"), e("Amount"), Bank::None, QString()));
    EXPECT_TRUE(TPDFStatementParser::HeaderMatchSure(e("Balance"), e("Date"), Bank::Ncb, QString()));
    // No element at all is never a header.
    EXPECT_FALSE(TPDFStatementParser::HeaderMatchSure(nullptr, e("Date"), Bank::None, QString()));
    // HeaderMatch takes a bare text with no neighbour, bank or section: "Posting Date" passes,
    // "Amounts" does not.
    EXPECT_TRUE(TPDFStatementParser::HeaderMatch(QStringLiteral("Posting Date")));
    EXPECT_FALSE(TPDFStatementParser::HeaderMatch(QStringLiteral("Amounts")));
}

// SelectsPDFium answers false for any index until FillPDFLibraries has listed the engines;
// afterwards only index 1, "PDFium", selects it, and an index past the list such as 255 does not.
TEST_F(RecogniserRules, EngineChoice) {
    EXPECT_FALSE(TPDFStatementParser::SelectsPDFium(0)); // before the list is filled
    QStringList engines;
    TPDFStatementParser::FillPDFLibraries(engines);
    EXPECT_EQ(engines, QStringList({QStringLiteral("Foxit"), QStringLiteral("PDFium")}));
    EXPECT_TRUE(TPDFStatementParser::SelectsPDFium(1));
    EXPECT_FALSE(TPDFStatementParser::SelectsPDFium(0));
    EXPECT_FALSE(TPDFStatementParser::SelectsPDFium(255));
}

// Start(10) allows 20 × 10 + 1000 = 1200 turns; the loop must count exactly that many before Take
// fails, after which Exhausted is true and Take keeps failing.
TEST_F(RecogniserRules, PageTurnsEndAtTheirLimit) {
    TPageTurns turns;
    turns.Start(10); // 20 x 10 + 1000
    int taken = 0;
    while (turns.Take())
        ++taken;
    EXPECT_EQ(taken, 1200);
    EXPECT_TRUE(turns.Exhausted());
    EXPECT_FALSE(turns.Take());
}
