/*
 * Tests of the OFX/QFX writer in TOFXParser: each test fills QStringLists through the writer's
 * static add-functions and checks either whole files against golden fixtures or single element
 * lines found with Value. The writer keeps its settings, a time-stamp reference counter and
 * per-file duplicate counts between calls, so within a test the order of setter, AddOFXHeader and
 * AddTransaction calls decides the output. The golden tests call ResetProcessState and FixClock
 * before each build for that reason. The fixed clock makes every date, DTSERVER and generated
 * FITID predictable, such as R202403151230451231.
 */
#include "QFXScenarios.h"
#include "model/OFXParser.h"
#include "model/QFXFile.h"
#include "model/Securities.h"
#include "model/TextRoutines.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace qfxtest;

namespace {

// Compares with a committed file; NIMBRELL_WRITE_GOLDEN=1 writes the file instead (review it!).
void ExpectGolden(const QString& name, const QByteArray& actual) {
    // Fixtures live under the qfx/ directory of the test fixtures; name is the file name only.
    const QString path = testsupport::FixturePath(QStringLiteral("qfx/") + name);
    // When the variable is set, the file is overwritten and no comparison runs, so the test passes
    // whatever the writer produced.
    if (qEnvironmentVariableIsSet("NIMBRELL_WRITE_GOLDEN")) {
        QFile f(path);
        // ASSERT_* in a void helper only returns from the helper; the calling test goes on with
        // its next case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual);
        return;
    }
    const QByteArray expected = testsupport::ReadAll(path);
    // An empty fixture fails the same way as a missing one, so every golden file must hold at
    // least one byte.
    ASSERT_FALSE(expected.isEmpty()) << "missing fixture " << path.toStdString();
    // Comparing std::string values makes gtest print both texts on failure; the file name is added
    // to tell the loop's cases apart.
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << name.toStdString();
}

// The value of the first line that starts with `tag`; a null string when there is none.
QString Value(const QStringList& lines, const QString& tag) {
    // Matches a prefix only, so the value runs to the end of the line and includes a closing tag
    // when one was written.
    for (const QString& line : lines)
        if (line.startsWith(tag)) return line.mid(tag.size());
    // Tests use isNull on this result to prove an element was left out, which an element written
    // with an empty value would not satisfy.
    return QString();
}

// Counts whole-line matches only, so "<STMTTRN>" counts opening tags and never "</STMTTRN>" or
// wrapped forms.
int CountLines(const QStringList& lines, const QString& line) {
    return static_cast<int>(lines.count(line));
}

// Each call writes the transaction again. That can use up a time-stamp reference number, add to
// the duplicate counts of deterministic references and change the transaction, for example its
// cleaned check number, so repeated calls are not free of effects.
QStringList Written(TParsedTransaction* T) {
    QStringList lines;
    TOFXParser::AddTransaction(lines, T);
    return lines;
}

// A checking account holding single transactions for the cases below.
class QFXWriterCase : public ::testing::Test {
protected:
    // Every case gets the fixed clock and a new checking account; type 1 is written as CHECKING.
    void SetUp() override {
        FixClock();
        account = std::make_unique<TParsedAccount>(QStringLiteral("in.ofx"));
        account->SetAccountType(1);
    }

    // The new transaction is attached to the fixture's account, and no pointer to it is kept here
    // or deleted by the tests. Its date is Day(1), which is written as 20240301130000.000[-5].
    TParsedTransaction* Tx(double amount, const QString& payee, const QString& memo = QString()) {
        auto* T = new TParsedTransaction(account.get());
        T->SetDate(Day(1));
        T->SetAmount(amount);
        T->SetPayee(payee);
        // Only the memo is set, not the raw memo; an empty memo leaves both unset.
        if (!memo.isEmpty()) T->SetMemo(memo);
        return T;
    }

    // Recreated in every SetUp, so changes to its type, ID or target type last for one test only.
    std::unique_ptr<TParsedAccount> account;
};

} // namespace

// ---- Whole files ---------------------------------------------------------------------------------

TEST(QFXWriterGolden, Files) {
    // One golden file and the builder that fills its scenario.
    struct Case {
        const char* file;
        void (*build)(Scenario&);
    };
    const Case cases[] = {{"bank.qfx", &BuildBank},
                          {"creditcard.qfx", &BuildCreditCard},
                          {"investment.qfx", &BuildInvestment},
                          {"several.qfx", &BuildSeveral},
                          {"split.qfx", &BuildSplit}};
    // Each case resets the process state and the clock. Without that, generated FITIDs and
    // settings left by an earlier case would leak into the next file.
    for (const Case& c : cases) {
        ResetProcessState();
        FixClock();
        Scenario s;
        c.build(s);
        const QStringList lines = s.Write();
        // For the split scenario this is the number of non-zero parts, not the number of rows.
        EXPECT_EQ(CountLines(lines, QStringLiteral("<STMTTRN>")), s.expectedTransactions) << c.file;
        // Every scenario file is encoded as Western, whatever encoding the writer itself was set
        // to.
        ExpectGolden(QString::fromLatin1(c.file), EncodeQFX(lines, QStringLiteral("Western")));
    }
}

TEST(QFXWriterGolden, EveryEncoding) {
    // "Unicode" is accepted here even though FillOFXEncoding lists "UTF8" instead.
    for (const char* encoding : {"Western", "Unicode", "Hebrew", "Japanese"}) {
        ResetProcessState();
        FixClock();
        const QString enc = QString::fromLatin1(encoding);
        // The encoding is set before building and writing, because the writer's text clean-up
        // depends on it (accents stripped for Western, kept for Unicode).
        TOFXParser::SetEncoding(enc);
        Scenario s;
        BuildEncodingSample(s, enc);
        // File names are lower-cased, such as encoding-hebrew.qfx, and EncodeQFX gets the same
        // encoding name the writer used.
        ExpectGolden(QStringLiteral("encoding-") + enc.toLower() + QStringLiteral(".qfx"),
                     EncodeQFX(s.Write(), enc));
    }
}

TEST(QFXWriterGolden, HeaderLinesByEncoding) {
    struct Case {
        const char *encoding, *enc, *charset;
    };
    // Unknown names ("Polish") and a lower-case "western" fall back to USASCII with charset 1252;
    // "Unicode" and "UTF8" both give UTF-8 with CSUNICODE.
    const Case cases[] = {{"Western", "USASCII", "1252"}, {"Japanese", "USASCII", "932"},
                          {"Hebrew", "USASCII", "1255"},  {"Unicode", "UTF-8", "CSUNICODE"},
                          {"UTF8", "UTF-8", "CSUNICODE"}, {"Polish", "USASCII", "1252"},
                          {"western", "USASCII", "1252"}};
    for (const Case& c : cases) {
        TOFXParser::SetEncoding(QString::fromLatin1(c.encoding));
        QStringList lines;
        // An empty identifier is enough here: only the fifth and sixth header lines (index 4 and
        // 5) are checked.
        TOFXParser::AddOFXHeader(lines, QString());
        // value() returns an empty string past the end, so a header shorter than six lines fails
        // the comparison instead of crashing.
        EXPECT_EQ(lines.value(4), QStringLiteral("ENCODING:") + QString::fromLatin1(c.enc)) << c.encoding;
        EXPECT_EQ(lines.value(5), QStringLiteral("CHARSET:") + QString::fromLatin1(c.charset)) << c.encoding;
    }
}

TEST(QFXWriterGolden, SignOnBlock) {
    FixClock();
    QStringList lines;
    // The surrounding spaces are trimmed: the element reads <INTU.BID>3000.
    TOFXParser::AddOFXHeader(lines, QStringLiteral(" 3000 "));
    // DTSERVER takes the fixed clock but writes .000, dropping its 123 milliseconds; the offset of
    // -300 minutes becomes [-5]. The status block reads CODE 0, INFO, OK.
    const QStringList expected = {"OFXHEADER:100",
                                  "DATA:OFXSGML",
                                  "VERSION:102",
                                  "SECURITY:NONE",
                                  "ENCODING:USASCII",
                                  "CHARSET:1252",
                                  "COMPRESSION:NONE",
                                  "OLDFILEUID:NONE",
                                  "NEWFILEUID:NONE",
                                  "",
                                  "<OFX>",
                                  "<SIGNONMSGSRSV1>",
                                  "<SONRS>",
                                  "<STATUS>",
                                  "<CODE>0",
                                  "<SEVERITY>INFO",
                                  "<MESSAGE>OK",
                                  "</STATUS>",
                                  "<DTSERVER>20240315123045.000[-5]",
                                  "<LANGUAGE>ENG",
                                  "<INTU.BID>3000",
                                  "</SONRS>",
                                  "</SIGNONMSGSRSV1>"};
    EXPECT_EQ(lines, expected);

    // An identifier of only spaces leaves the element out.
    lines.clear();
    // An identifier made only of spaces is trimmed to nothing, and then the element is not written
    // at all.
    TOFXParser::AddOFXHeader(lines, QStringLiteral("   "));
    EXPECT_TRUE(Value(lines, QStringLiteral("<INTU.BID>")).isNull());
    // Exactly one line fewer than the full block: only INTU.BID is gone.
    EXPECT_EQ(lines.size(), expected.size() - 1);
}

TEST(QFXFile, EncodeQFX) {
    // A plain line, an empty line and a line with characters outside ASCII; the empty line still
    // gets its own line ending.
    const QStringList lines = {QStringLiteral("A"), QString(), QString::fromUtf8("é€")};
    // Each line, the last one too, ends with CR LF.
    EXPECT_EQ(EncodeQFX(lines, QStringLiteral("Western")), QByteArray("A\r\n\r\n\xE9\x80\r\n"));
    // Polish is not a code page of its own here: it gives the same bytes as Western.
    EXPECT_EQ(EncodeQFX(lines, QStringLiteral("Polish")), QByteArray("A\r\n\r\n\xE9\x80\r\n"));
    // Unicode output starts with three extra bytes before the first line.
    EXPECT_EQ(EncodeQFX(lines, QStringLiteral("Unicode")), QByteArray("\xEF\xBB\xBF"
                                                                      "A\r\n\r\n\xC3\xA9\xE2\x82\xAC\r\n"));
    EXPECT_EQ(EncodeQFX({QString::fromUtf8("שלום")}, QStringLiteral("Hebrew")),
              QByteArray("\xF9\xEC\xE5\xED\r\n"));
    EXPECT_EQ(EncodeQFX({QString::fromUtf8("東京")}, QStringLiteral("Japanese")),
              QByteArray("\x93\x8C\x8B\x9E\r\n"));
    // A character the code page cannot hold is written as "?".
    EXPECT_EQ(EncodeQFX({QString::fromUtf8("東")}, QStringLiteral("Western")), QByteArray("?\r\n"));
    // With no lines at all, Unicode output still holds its three leading bytes.
    EXPECT_EQ(EncodeQFX({}, QStringLiteral("Unicode")), QByteArray("\xEF\xBB\xBF"));
}

// ---- Accounts ----------------------------------------------------------------------------------

TEST(QFXWriterAccount, AccountIdentifiers) {
    // The account ID, the ID the user mapped it to, and the ACCTID that should come out.
    struct Case {
        const char *accountID, *targetID, *expected;
    };
    // The ID keeps its ASCII digits and is padded on the left to six: "12-34" becomes 1234 and
    // then 001234. Empty IDs take the default 10000001. IDs with no digit, "ABCD" or a target
    // "--", become 000001. Ten digits stay whole, and a trimmed target ID wins over the account's
    // own: " 98-7654 " gives 987654.
    const Case cases[] = {{"", "", "10000001"},
                          {"12-34", "", "001234"},
                          {"ABCD", "", "000001"},
                          {"1234567890", "", "1234567890"},
                          {"12-34", " 98-7654 ", "987654"},
                          {"x9", "", "000009"},
                          {"", "--", "000001"}};
    for (const Case& c : cases) {
        // A fresh account each time, so no target ID carries over from the previous case.
        TParsedAccount A{QString()};
        A.SetAccountType(1);
        A.SetAccountID(QString::fromLatin1(c.accountID));
        A.SetTargetAccountID(QString::fromLatin1(c.targetID));
        QStringList lines;
        TOFXParser::AddAccountHeader(lines, &A);
        EXPECT_EQ(Value(lines, QStringLiteral("<ACCTID>")), QString::fromLatin1(c.expected)) << c.accountID;
    }
    // An emptied default account ID goes back to the initial one.
    TOFXParser::SetDefaultAccountID(QStringLiteral("  "));
    EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("10000001"));
    // The default is trimmed to 77, and an account without any ID takes it, padded like any other:
    // 000077.
    TOFXParser::SetDefaultAccountID(QStringLiteral(" 77 "));
    TParsedAccount A{QString()};
    QStringList lines;
    TOFXParser::AddAccountHeader(lines, &A);
    EXPECT_EQ(Value(lines, QStringLiteral("<ACCTID>")), QStringLiteral("000077"));
}

TEST(QFXWriterAccount, BankAndBranch) {
    TParsedAccount A{QString()};
    A.SetAccountType(1);
    A.SetBankID(QStringLiteral("026009593"));
    QStringList lines;
    TOFXParser::AddAccountHeader(lines, &A);
    // The bank ID read from the source is ignored by default and the writer's default bank ID is
    // written instead.
    EXPECT_EQ(Value(lines, QStringLiteral("<BANKID>")), QStringLiteral("122000661"));
    // No BRANCHID element unless a branch has been set.
    EXPECT_TRUE(Value(lines, QStringLiteral("<BRANCHID>")).isNull());

    // Keeping values as in the source makes the statement's own bank ID win over the default.
    TOFXParser::SetKeepAsInSource(true);
    TOFXParser::SetBranchID(QStringLiteral(" 0042 "));
    lines.clear();
    TOFXParser::AddAccountHeader(lines, &A);
    EXPECT_EQ(Value(lines, QStringLiteral("<BANKID>")), QStringLiteral("026009593"));
    // The branch setting is trimmed, so " 0042 " is written as 0042 with its leading zeros.
    EXPECT_EQ(Value(lines, QStringLiteral("<BRANCHID>")), QStringLiteral("0042"));

    // An empty default bank ID brings back the initial value rather than writing no bank ID.
    TOFXParser::SetDefaultBankID(QString());
    EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("122000661"));
    TOFXParser::SetDefaultBankID(QStringLiteral(" 111 "));
    // The default bank ID is stored trimmed.
    EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("111"));
}

// Texts of the settings and the window are escaped, so that none can start a tag; an INTU.BID or an
// account number longer than OFX allows is refused, named with its length.
TEST(QFXWriterAccount, TextsFromTheSettingsAreEscapedOrRefused) {
    QStringList header;
    TOFXParser::AddOFXHeader(header, QStringLiteral("<&>"));
    // Each of the three characters is replaced by its entity, so the identifier cannot open or
    // close a tag.
    EXPECT_EQ(Value(header, QStringLiteral("<INTU.BID>")), QStringLiteral("&lt;&amp;&gt;"));

    TParsedAccount A{QString()};
    A.SetAccountType(1);
    TOFXParser::SetDefaultBankID(QStringLiteral("12<3"));
    TOFXParser::SetBranchID(QStringLiteral("A&B"));
    TOFXParser::SetForceCurrency(true, QStringLiteral("<usd>"));
    QStringList lines;
    TOFXParser::AddAccountHeader(lines, &A);
    EXPECT_EQ(Value(lines, QStringLiteral("<BANKID>")), QStringLiteral("12&lt;3"));
    EXPECT_EQ(Value(lines, QStringLiteral("<BRANCHID>")), QStringLiteral("A&amp;B"));
    // The currency is upper-cased before it is escaped; the other order would give &LT; and &GT;.
    EXPECT_EQ(Value(lines, QStringLiteral("<CURDEF>")), QStringLiteral("&lt;USD&gt;"));

    TParsedAccount fits{QString()};
    // Twenty-two characters is exactly the ACCTID limit and is allowed.
    fits.SetTargetAccountID(QString(22, QChar('1')));
    TParsedAccount tooLong{QString()};
    tooLong.SetAccountID(QStringLiteral("1"));
    // The mapped ID differs from the account's own "1", so its 500 characters are checked against
    // the limit.
    tooLong.SetTargetAccountID(QString(500, QChar('9')));
    // The statement's own number is the bank's: it is written as it came.
    TParsedAccount fromBank{QString()};
    fromBank.SetAccountID(QString(30, QChar('5')));
    // Own ID and target ID are the same 30 digits, so the number counts as the bank's and is not
    // checked against the limit.
    fromBank.SetTargetAccountID(QString(30, QChar('5')));
    // A 32-character INTU.BID and the account with no IDs, which takes the default, pass too, so
    // nothing is refused.
    EXPECT_TRUE(TOFXParser::RefusedTexts({&fits, &A, &fromBank}, QString(32, QChar('7'))).isEmpty());
    const QList<TUserText> refused = TOFXParser::RefusedTexts({&fits, &tooLong}, QString(100000, QChar('7')));
    // One text for the INTU.BID and one for the too-long ACCTID; the account that fits adds none.
    ASSERT_EQ(refused.size(), 2);
    // The message quotes the first 40 characters followed by "...", then gives the real length and
    // the limit of 32. The INTU.BID comes before the account numbers.
    EXPECT_EQ(refused[0].English(), QStringLiteral("INTU.BID \"") + QString(40, QChar('7')) +
                                        QStringLiteral("...\" is 100000 characters long, more than the 32 "
                                                       "that a QFX file allows; nothing was written"));
    EXPECT_TRUE(refused[1].English().startsWith(QStringLiteral("ACCTID \"9999")));
    // The account number's message gives its own length and the limit of 22.
    EXPECT_TRUE(refused[1].English().contains(QStringLiteral("is 500 characters long, more than the 22")));
}

TEST(QFXWriterAccount, AggregatesByType) {
    FixClock();
    TParsedAccount A{QString()};
    // The ID "9" is padded to 000009 in every aggregate below.
    A.SetAccountID(QStringLiteral("9"));
    struct Case {
        int type;
        QStringList header;
    };
    // Credit cards write no BANKID or ACCTTYPE; investment statements add DTASOF and BROKERID 1
    // and use INVACCTFROM; savings uses BANKACCTFROM with the default bank ID. TRNUID is 0 and
    // CURDEF falls back to USD. Here DTSTART and DTEND both carry the fixed clock's moment.
    const Case cases[] = {
        {2,
         {"<CCSTMTTRNRS>", "<TRNUID>0", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "<MESSAGE>OK", "</STATUS>",
          "<CCSTMTRS>", "<CURDEF>USD", "<CCACCTFROM>", "<ACCTID>000009", "</CCACCTFROM>", "<BANKTRANLIST>",
          "<DTSTART>20240315123045.000[-5]", "<DTEND>20240315123045.000[-5]"}},
        {4,
         {"<INVSTMTTRNRS>", "<TRNUID>0", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "<MESSAGE>OK", "</STATUS>",
          "<INVSTMTRS>", "<DTASOF>20240315123045.000[-5]", "<CURDEF>USD", "<INVACCTFROM>", "<BROKERID>1",
          "<ACCTID>000009", "</INVACCTFROM>", "<INVTRANLIST>", "<DTSTART>20240315123045.000[-5]",
          "<DTEND>20240315123045.000[-5]"}},
        {8,
         {"<STMTTRNRS>", "<TRNUID>0", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "<MESSAGE>OK", "</STATUS>",
          "<STMTRS>", "<CURDEF>USD", "<BANKACCTFROM>", "<BANKID>122000661", "<ACCTID>000009",
          "<ACCTTYPE>SAVINGS", "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20240315123045.000[-5]",
          "<DTEND>20240315123045.000[-5]"}},
    };
    for (const Case& c : cases) {
        A.SetAccountType(c.type);
        QStringList lines;
        TOFXParser::AddAccountHeader(lines, &A);
        EXPECT_EQ(lines, c.header) << c.type;
    }
    // No LEDGERBAL for an investment statement.
    QStringList footer;
    // The account is still type 8 from the last case, so this is a bank footer. With no balance
    // set, BALAMT is 0.00, dated by the clock.
    TOFXParser::AddAccountFooter(footer, &A);
    EXPECT_EQ(footer,
              (QStringList{"</BANKTRANLIST>", "<LEDGERBAL>", "<BALAMT>0.00", "<DTASOF>20240315123045.000[-5]",
                           "</LEDGERBAL>", "</STMTRS>", "</STMTTRNRS>"}));
    // Switching to type 4 drops LEDGERBAL and closes the investment aggregates instead.
    A.SetAccountType(4);
    footer.clear();
    TOFXParser::AddAccountFooter(footer, &A);
    EXPECT_EQ(footer, (QStringList{"</INVTRANLIST>", "</INVSTMTRS>", "</INVSTMTTRNRS>"}));
}

TEST(QFXWriterAccount, AccountTypeTexts) {
    struct Case {
        int type;
        const char* defaultType;
        const char* expected;
    };
    // Types 1, 3, 5 and 6 are written as CHECKING, 7 as CREDITLINE and 8 as SAVINGS. Type 0 takes
    // whatever default account type was set, so CHECKING, SAVINGS and MONEYMRKT pass through.
    const Case cases[] = {
        {1, "CHECKING", "CHECKING"}, {3, "CHECKING", "CHECKING"},   {5, "CHECKING", "CHECKING"},
        {6, "CHECKING", "CHECKING"}, {7, "CHECKING", "CREDITLINE"}, {8, "CHECKING", "SAVINGS"},
        {0, "CHECKING", "CHECKING"}, {0, "SAVINGS", "SAVINGS"},     {0, "MONEYMRKT", "MONEYMRKT"}};
    for (const Case& c : cases) {
        // The default type is a process-wide setting, so every case sets it again.
        TOFXParser::SetDefaultAccountType(QString::fromLatin1(c.defaultType));
        TParsedAccount A{QString()};
        A.SetAccountType(c.type);
        QStringList lines;
        TOFXParser::AddAccountHeader(lines, &A);
        EXPECT_EQ(Value(lines, QStringLiteral("<ACCTTYPE>")), QString::fromLatin1(c.expected)) << c.type;
    }
    // With a credit-card default, an account without type is a credit card throughout.
    TOFXParser::SetDefaultAccountType(QStringLiteral("CREDITCARD"));
    // No type is set at all, so the credit-card default decides both the message set and the
    // account aggregate.
    TParsedAccount A{QString()};
    QStringList lines;
    TOFXParser::AddAccountTypeHeader(lines, &A);
    TOFXParser::AddAccountHeader(lines, &A);
    EXPECT_EQ(lines.value(0), QStringLiteral("<CREDITCARDMSGSRSV1>"));
    EXPECT_TRUE(lines.contains(QStringLiteral("<CCACCTFROM>")));
}

// A checking account mapped to a credit card is written as a credit card from the message set to
// the footer; never a BANKACCTFROM inside CREDITCARDMSGSRSV1.
TEST(QFXWriterAccount, MappedAccountFollowsFinalType) {
    FixClock();
    TParsedAccount A{QString()};
    A.SetAccountType(1);
    A.SetAccountID(QStringLiteral("3333"));
    A.SetBankID(QStringLiteral("026009593"));
    // Only the target raw type is mapped; the numeric type stays 1. The lines below show that the
    // mapped type wins everywhere.
    A.SetTargetAccountRawType(QStringLiteral("CREDITCARD"));
    QStringList lines;
    // All four parts are written for the same account, so the message set, the statement and the
    // footer must agree on one type.
    TOFXParser::AddAccountTypeHeader(lines, &A);
    TOFXParser::AddAccountHeader(lines, &A);
    TOFXParser::AddAccountFooter(lines, &A);
    TOFXParser::AddAccountTypeFooter(lines, &A);
    EXPECT_EQ(lines.first(), QStringLiteral("<CREDITCARDMSGSRSV1>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</CREDITCARDMSGSRSV1>"));
    for (const char* tag :
         {"<CCSTMTTRNRS>", "<CCSTMTRS>", "<CCACCTFROM>", "</CCACCTFROM>", "</CCSTMTRS>", "</CCSTMTTRNRS>"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(tag))) << tag;
    // No bank-only element may slip in, neither the bank account aggregate nor ACCTTYPE, BANKID or
    // STMTRS.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QLatin1String("BANKACCTFROM"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1String("<ACCTTYPE>"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1String("<BANKID>"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("<STMTRS>"))) << line.toStdString();
    }

    // And a credit card mapped to savings is a savings account.
    TParsedAccount B{QString()};
    B.SetAccountType(2);
    // The mapping works the other way too: type 2 mapped to SAVINGS becomes a bank statement.
    B.SetTargetAccountRawType(QStringLiteral("SAVINGS"));
    lines.clear();
    TOFXParser::AddAccountTypeHeader(lines, &B);
    TOFXParser::AddAccountHeader(lines, &B);
    TOFXParser::AddAccountFooter(lines, &B);
    EXPECT_EQ(lines.first(), QStringLiteral("<BANKMSGSRSV1>"));
    EXPECT_EQ(Value(lines, QStringLiteral("<ACCTTYPE>")), QStringLiteral("SAVINGS"));
    EXPECT_TRUE(lines.contains(QStringLiteral("</STMTRS>")));
    // A savings statement gets LEDGERBAL even though the account started as a credit card.
    EXPECT_TRUE(lines.contains(QStringLiteral("<LEDGERBAL>")));
}

TEST(QFXWriterAccount, CurrencyAndBalance) {
    TParsedAccount A{QString()};
    A.SetAccountType(1);
    A.SetCurrency(QStringLiteral("eur"));
    // With three decimals the balance shows how BALAMT rounds to cents.
    A.SetBalance(-1234.567);
    auto header = [&] {
        QStringList l;
        TOFXParser::AddAccountHeader(l, &A);
        return Value(l, QStringLiteral("<CURDEF>"));
    };
    auto balance = [&] {
        QStringList l;
        TOFXParser::AddAccountFooter(l, &A);
        return Value(l, QStringLiteral("<BALAMT>"));
    };
    // The account's own currency is upper-cased: eur is written as EUR.
    EXPECT_EQ(header(), QStringLiteral("EUR"));
    TOFXParser::SetForceCurrency(true, QStringLiteral("cad"));
    // A forced currency overrides the account's own.
    EXPECT_EQ(header(), QStringLiteral("CAD"));
    // The stored default keeps the case it was given; only the written value is upper-cased.
    EXPECT_EQ(TOFXParser::GetDefaultCurrency(), QStringLiteral("cad"));
    TOFXParser::SetForceCurrency(false, QStringLiteral("gbp"));
    // Not forced: the account's EUR wins again, while gbp becomes the new default.
    EXPECT_EQ(header(), QStringLiteral("EUR"));
    A.SetCurrency(QString());
    // With no currency of its own, the account takes the default, upper-cased to GBP.
    EXPECT_EQ(header(), QStringLiteral("GBP"));

    // -1234.567 is rounded to -1234.57.
    EXPECT_EQ(balance(), QStringLiteral("-1234.57"));
    // A balance setting of 0 cannot force a zero balance, because 0 means the account's own
    // balance is used.
    TOFXParser::SetBalance(0); // given as 0: the account's own balance
    EXPECT_EQ(balance(), QStringLiteral("-1234.57"));
    // Any other value replaces the account balance: 99.5 is written as 99.50.
    TOFXParser::SetBalance(99.5);
    EXPECT_EQ(balance(), QStringLiteral("99.50"));
}

// ---- Transactions ------------------------------------------------------------------------------

TEST_F(QFXWriterCase, ElementsOfOneTransaction) {
    // A negative amount is written as DEBIT.
    TParsedTransaction* T = Tx(-12.5, QStringLiteral("Coffee Shop"), QStringLiteral("Card"));
    T->SetReference(QStringLiteral("ABC-1"));
    // The elements come in this order: type, date, amount, FITID, name, memo. The source reference
    // is written as the FITID and uses up no generated number.
    EXPECT_EQ(Written(T), (QStringList{"<STMTTRN>", "<TRNTYPE>DEBIT", "<DTPOSTED>20240301130000.000[-5]",
                                       "<TRNAMT>-12.50", "<FITID>ABC-1", "<NAME>Coffee Shop", "<MEMO>Card",
                                       "</STMTTRN>"}));
    // No payee, no memo: the elements are left out.
    EXPECT_EQ(Written(Tx(3, QString())),
              (QStringList{"<STMTTRN>", "<TRNTYPE>CREDIT", "<DTPOSTED>20240301130000.000[-5]", "<TRNAMT>3.00",
                           "<FITID>R202403151230451231", "</STMTTRN>"}));
}

// A transaction that came without an amount is written as 0.00 with the type its statement gave;
// an amount of 0 that was read, or a type that is no OFX type, still follows the usual rule.
TEST_F(QFXWriterCase, ATransactionWithoutAnAmountKeepsItsType) {
    // The raw statement type, whether an amount was ever set, and the TRNTYPE written.
    struct Case {
        const char* type;
        bool hasAmount;
        const char* written;
    } const cases[] = {
        {"CREDIT", false, "CREDIT"},
        {" dep ", false, "DEP"},
        {"CREDIT", true, "DEBIT"},
        {"", false, "DEBIT"},
        {"Deposit transaction", false, "DEBIT"},
    };
    for (const Case& c : cases) {
        // Made by hand rather than with Tx so that SetAmount can be left out.
        auto* T = new TParsedTransaction(account.get());
        T->SetDate(Day(1));
        if (c.hasAmount) T->SetAmount(0);
        T->SetTransType(QString::fromLatin1(c.type));
        const QStringList lines = Written(T);
        EXPECT_EQ(Value(lines, QStringLiteral("<TRNTYPE>")), QString::fromLatin1(c.written)) << c.type;
        // Either way, the amount is written as 0.00.
        EXPECT_EQ(Value(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("0.00")) << c.type;
    }
}

TEST_F(QFXWriterCase, CheckDecision) {
    struct Case {
        const char* checkNum;
        double amount;
        bool nonNumeric;
        int accountType;
        const char* trnType;
        const char* checkElement; // nullptr: no CHECKNUM
    };
    // CHECKNUM needs a check account type (1, 8, or 0 with the CHECKING default) and a non-empty
    // number; type 2 gives neither. A positive amount keeps CREDIT but still writes CHECKNUM,
    // while zero or negative amounts become CHECK. Letters count only when non-numeric checks are
    // allowed, and "0" with that option off writes no check. The number is cut to 12 characters.
    // "<br>77<b>" loses "<br>" and the brackets, leaving 77b.
    const Case cases[] = {
        {"1001", -50, true, 1, "CHECK", "1001"},
        {"1001", 50, true, 1, "CREDIT", "1001"},
        {"1001", 0, true, 1, "CHECK", "1001"},
        {"ABC", -5, true, 1, "CHECK", "ABC"},
        {"ABC", -5, false, 1, "DEBIT", nullptr},
        {"0", -5, false, 1, "DEBIT", nullptr},
        {"1001", -5, false, 1, "CHECK", "1001"},
        {"1001", -5, true, 2, "DEBIT", nullptr},
        {"1001", -5, true, 0, "CHECK", "1001"},
        {"", -5, true, 1, "DEBIT", nullptr},
        {"123456789012345", -5, true, 8, "CHECK", "123456789012"},
        {"<br>77<b>", -5, true, 1, "CHECK", "77b"},
    };
    for (const Case& c : cases) {
        // Both settings persist between cases, so each case sets its own.
        TOFXParser::SetNonNumericChecks(c.nonNumeric);
        account->SetAccountType(c.accountType);
        TParsedTransaction* T = Tx(c.amount, QStringLiteral("X"));
        T->SetCheckNum(QString::fromLatin1(c.checkNum));
        const QStringList lines = Written(T);
        EXPECT_EQ(Value(lines, QStringLiteral("<TRNTYPE>")), QString::fromLatin1(c.trnType)) << c.checkNum;
        EXPECT_EQ(Value(lines, QStringLiteral("<CHECKNUM>")),
                  c.checkElement ? QString::fromLatin1(c.checkElement) : QString())
            << c.checkNum;
    }
    // The cleaned check number is kept on the transaction.
    TParsedTransaction* T = Tx(-1, QStringLiteral("X"));
    T->SetCheckNum(QStringLiteral("<br>12>"));
    Written(T);
    // The cleaned value "12", with "<br>" and ">" removed, replaces the transaction's check
    // number, so a later read or write sees it cleaned.
    EXPECT_EQ(T->CheckNum(), QStringLiteral("12"));
}

TEST_F(QFXWriterCase, NameLimitByTarget) {
    const QString payee40 = QStringLiteral("Very Long Merchant Name Incorporated Ltd");
    // payee40 followed by 29 more characters, so a 60-character limit cuts into the added words.
    const QString payee70 = payee40 + QStringLiteral(" of Springfield and Shelbyvil");
    const QString payee300 = QString(300, QChar('n'));
    QStringList targets;
    TOFXParser::FillQFXVersions(targets);
    struct Case {
        int qfxTarget;
        const QString* payee;
        qsizetype expectedLength;
    };
    // QFX target indices follow FillQFXVersions: 0 is Quicken 2018, 1 to 3 the older Quickens, 4
    // YNAB, 5 "As regular QFX". No target (-3) and index 5 cut names at 32, and Quicken 2018 keeps
    // all 40 characters. The older versions cut at 60 and YNAB at 255.
    const Case cases[] = {{-3, &payee40, 32}, {5, &payee40, 32}, {0, &payee40, 40},   {1, &payee70, 60},
                          {2, &payee70, 60},  {3, &payee70, 60}, {4, &payee300, 255}, {5, &payee300, 32}};
    for (const Case& c : cases) {
        TOFXParser::SetQFXVersion(c.qfxTarget);
        const QString name = Value(Written(Tx(-1, *c.payee)), QStringLiteral("<NAME>"));
        // Trimmed after cutting, because a cut can end on a space that the writer does not keep.
        EXPECT_EQ(name, c.payee->left(c.expectedLength).trimmed()) << c.qfxTarget;
    }
    // Without a QFX target, the OFX target "YNAB" allows 255 too.
    TOFXParser::SetQFXVersion(-3);
    QStringList ofxTargets;
    TOFXParser::FillOFXVersions(ofxTargets);
    // The YNAB entry is found by name in the OFX target list, so a change in the list's order does
    // not break the test.
    TOFXParser::SetOFXVersion(static_cast<int>(ofxTargets.indexOf(QStringLiteral("YNAB"))));
    EXPECT_EQ(Value(Written(Tx(-1, payee300)), QStringLiteral("<NAME>")).size(), 255);
}

TEST_F(QFXWriterCase, MemoLimitAndSecondReference) {
    const QString memo80 = QStringLiteral("0123456789").repeated(8);
    TParsedTransaction* T = Tx(-1, QStringLiteral("X"), memo80);
    T->SetReference2(QStringLiteral("REF9"));
    // The memo is cut at 63 first and the second reference is added after it, so the element holds
    // 63 + 5 characters.
    EXPECT_EQ(Value(Written(T), QStringLiteral("<MEMO>")), memo80.left(63) + QStringLiteral(" REF9"));

    // SetLimitMemo(false, 10) still cuts at 10: only the number matters.
    TOFXParser::SetLimitMemo(false, 10); // the flag plays no part: the limit applies
    EXPECT_EQ(Value(Written(T), QStringLiteral("<MEMO>")), memo80.left(10) + QStringLiteral(" REF9"));

    // Without a memo only the reference stays.
    TParsedTransaction* U = Tx(-1, QStringLiteral("X"));
    U->SetReference2(QStringLiteral(" R2 "));
    // The second reference is trimmed, and with no memo it is written alone with no leading space.
    EXPECT_EQ(Value(Written(U), QStringLiteral("<MEMO>")), QStringLiteral("R2"));

    // Full-width angle brackets become "<" and ">" on the way to ASCII; the element drops them.
    TParsedTransaction* V = Tx(-1, QStringLiteral("X"), QStringLiteral("Card"));
    V->SetReference2(QString::fromUtf16(u"\uFF1C12\uFF1E\uFE64"));
    // All three bracket symbols vanish, leaving "12" after the memo.
    EXPECT_EQ(Value(Written(V), QStringLiteral("<MEMO>")), QStringLiteral("Card 12"));
}

TEST_F(QFXWriterCase, TextCleanUp) {
    struct Case {
        const char* encoding;
        const char *payee, *memo, *reference2;
        const char *name, *expectedMemo;
    };
    // Western replaces "&" with one space (so "Smith & Sons" gets three spaces) and strips
    // accents, while Unicode keeps them. "<br>" in any case is removed; other tags only lose their
    // brackets, so "<b>bold</b>" becomes bbold/b. Line breaks and tabs turn into spaces, with CR
    // LF giving two. Control characters become spaces, and the second reference is trimmed before
    // it joins the memo with one space.
    const Case cases[] = {
        {"Western", "Smith & Sons", "Tea & cake", "", "Smith   Sons", "Tea   cake"},
        {"Western", "Café Müller", "Crème", "Réf 1", "Cafe Muller", "Creme Ref 1"},
        {"Unicode", "Café Müller", "Crème", "Réf 1", "Café Müller", "Crème Réf 1"},
        {"Western", "A<br>B<BR>C", "<b>bold</b>", "x<BR>y", "ABC", "bbold/b xy"},
        {"Western", "Line1\nLine2", "Tab\there", "Ref\r\n2", "Line1 Line2", "Tab here Ref  2"},
        {"Unicode", "Line1\nLine2", "Tab\there", "Ref\r\n2 & 3", "Line1 Line2", "Tab here Ref  2   3"},
        {"Hebrew",
         "a\x01"
         "b",
         "m\x1f"
         "n",
         "<r>\n&", "a b", "m n r"},
    };
    for (const Case& c : cases) {
        // The encoding persists, so each case sets its own.
        TOFXParser::SetEncoding(QString::fromLatin1(c.encoding));
        TParsedTransaction* T = Tx(-1, QString::fromUtf8(c.payee), QString::fromUtf8(c.memo));
        if (*c.reference2) T->SetReference2(QString::fromUtf8(c.reference2));
        const QStringList lines = Written(T);
        EXPECT_EQ(Value(lines, QStringLiteral("<NAME>")), QString::fromUtf8(c.name)) << c.payee;
        EXPECT_EQ(Value(lines, QStringLiteral("<MEMO>")), QString::fromUtf8(c.expectedMemo)) << c.payee;
        // No character below 32 is left on any written line, whatever the case.
        for (const QString& line : lines)
            for (const QChar ch : line)
                EXPECT_GE(ch.unicode(), 32) << line.toStdString();
    }
}

TEST_F(QFXWriterCase, DescriptionAddedToPayee) {
    // The memo is added to the name with one space between them, and the memo element itself
    // stays.
    TOFXParser::SetAddDescriptionToPayee(true);
    // No QFX target, so the name limit of 32 applies; "Shop Receipt 42" fits.
    TOFXParser::SetQFXVersion(-3);
    const QStringList lines = Written(Tx(-1, QStringLiteral("Shop"), QStringLiteral("Receipt 42")));
    EXPECT_EQ(Value(lines, QStringLiteral("<NAME>")), QStringLiteral("Shop Receipt 42"));
    EXPECT_EQ(Value(lines, QStringLiteral("<MEMO>")), QStringLiteral("Receipt 42"));
}

TEST_F(QFXWriterCase, ElementValuesStayOnOneLine) {
    // With Unicode there is no ASCII conversion, so only the control-character handling is under
    // test.
    TOFXParser::SetEncoding(QStringLiteral("Unicode"));
    TOFXParser::SetBranchID(QStringLiteral("12\n34"));
    account->SetAccountID(QStringLiteral("55"));
    account->SetCurrency(QStringLiteral("u\rsd"));
    TParsedTransaction* T = Tx(-1, QStringLiteral("P"));
    T->SetReference(QStringLiteral("F\nI\tD"));
    T->SetCheckNum(QStringLiteral("10\n01"));
    QStringList lines;
    // The account header and the transaction go into one list, so each Value tag must occur once.
    TOFXParser::AddAccountHeader(lines, account.get());
    TOFXParser::AddTransaction(lines, T);
    QList<const TSecurity*> secs;
    // TSecurity's fields in order: ID, ID type, name, ticker.
    TSecurity S{QStringLiteral("1\n2"), QStringLiteral("CUSIP"), QStringLiteral("Fund\r\nA"),
                QStringLiteral("T\tK")};
    secs.append(&S);
    TOFXParser::OFXSecurities(lines, secs);
    // Every value that reached the file, from settings, account, transaction or security, is free
    // of control characters.
    for (const QString& line : lines)
        for (const QChar ch : line)
            EXPECT_GE(ch.unicode(), 32) << line.toStdString();
    EXPECT_EQ(Value(lines, QStringLiteral("<BRANCHID>")), QStringLiteral("12 34"));
    // The carriage return becomes a space and the currency is then upper-cased.
    EXPECT_EQ(Value(lines, QStringLiteral("<CURDEF>")), QStringLiteral("U SD"));
    EXPECT_EQ(Value(lines, QStringLiteral("<FITID>")), QStringLiteral("F I D"));
    EXPECT_EQ(Value(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("10 01"));
    // CR LF becomes two spaces in the security name as well.
    EXPECT_EQ(Value(lines, QStringLiteral("<SECNAME>")), QStringLiteral("Fund  A"));
}

TEST_F(QFXWriterCase, NumbersAlwaysUseDot) {
    // The locale separator is changed to a comma, so any amount formatted through the locale would
    // show it.
    SetDecimalSeparator(QChar(','));
    account->SetBalance(1234.5);
    TParsedTransaction* T = Tx(-12.5, QStringLiteral("Shop"));
    QStringList lines = Written(T);
    TOFXParser::AddAccountFooter(lines, account.get());
    EXPECT_EQ(Value(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("-12.50"));
    EXPECT_EQ(Value(lines, QStringLiteral("<BALAMT>")), QStringLiteral("1234.50"));
    // A forced balance is written with a dot as well.
    TOFXParser::SetBalance(7.25);
    lines.clear();
    TOFXParser::AddAccountFooter(lines, account.get());
    EXPECT_EQ(Value(lines, QStringLiteral("<BALAMT>")), QStringLiteral("7.25"));

    // The deterministic reference does not depend on the separator either.
    TOFXParser::SetDeterministicReference(true);
    QStringList a;
    // Each header starts a new file, so the duplicate count begins again and both FITIDs below are
    // first occurrences; otherwise the second would get a "-2" suffix.
    TOFXParser::AddOFXHeader(a, QString());
    const QString withComma = Value(Written(T), QStringLiteral("<FITID>"));
    SetDecimalSeparator(QChar('.'));
    TOFXParser::AddOFXHeader(a, QString());
    EXPECT_EQ(Value(Written(T), QStringLiteral("<FITID>")), withComma);
    // The hashed text is the written date, then the amount with a dot, then the upper-cased name.
    EXPECT_EQ(withComma,
              QStringLiteral("R") + Fnv1aHashString(QStringLiteral("20240301130000.000[-5]-12.50SHOP")));
}

TEST_F(QFXWriterCase, TimeStampReferences) {
    // Two conversions of the same transaction differ by the counter (and the clock).
    TParsedTransaction* T = Tx(-1, QStringLiteral("Shop"));
    QStringList file;
    // The header does not reset the counter: the second file goes on with 2.
    TOFXParser::AddOFXHeader(file, QString());
    EXPECT_EQ(Value(Written(T), QStringLiteral("<FITID>")), QStringLiteral("R202403151230451231"));
    TOFXParser::AddOFXHeader(file, QString());
    EXPECT_EQ(Value(Written(T), QStringLiteral("<FITID>")), QStringLiteral("R202403151230451232"));
    // NextReferenceNumber hands out the number it returns. The next generated FITID ends in 4, and
    // the source reference in between uses up none, as in ElementsOfOneTransaction.
    EXPECT_EQ(TOFXParser::NextReferenceNumber(), 3);

    // A source reference wins unless unique references are asked for.
    T->SetReference(QStringLiteral("SRC"));
    EXPECT_EQ(Value(Written(T), QStringLiteral("<FITID>")), QStringLiteral("SRC"));
    TOFXParser::SetGenerateUniqueReference(true);
    // With unique references on, the source reference is ignored and a generated FITID is written.
    EXPECT_EQ(Value(Written(T), QStringLiteral("<FITID>")), QStringLiteral("R202403151230451234"));
}

TEST_F(QFXWriterCase, DeterministicReferences) {
    TOFXParser::SetDeterministicReference(true);
    // Three identical purchases and another one in one file.
    auto writeFile = [&] {
        QStringList lines;
        TOFXParser::AddOFXHeader(lines, QString());
        for (int i = 0; i < 3; ++i)
            TOFXParser::AddTransaction(lines, Tx(-4.5, QStringLiteral("Coffee & Cake")));
        TOFXParser::AddTransaction(lines, Tx(-4.5, QStringLiteral("Tea")));
        QStringList ids;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("<FITID>"))) ids.append(line.mid(7));
        return ids;
    };
    // In the hashed name "&" has become one space, so "Coffee & Cake" reads COFFEE   CAKE with
    // three spaces.
    const QString hash =
        QStringLiteral("R") + Fnv1aHashString(QStringLiteral("20240301130000.000[-5]-4.50COFFEE   CAKE"));
    const QStringList first = writeFile();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0], hash);
    // Repeats of the same hashed text get "-2", "-3" and so on, in the order they are written.
    EXPECT_EQ(first[1], hash + QStringLiteral("-2"));
    EXPECT_EQ(first[2], hash + QStringLiteral("-3"));
    // A different name hashes separately and gets no suffix.
    EXPECT_EQ(first[3],
              QStringLiteral("R") + Fnv1aHashString(QStringLiteral("20240301130000.000[-5]-4.50TEA")));
    // The next file starts afresh and gives the same identifiers.
    EXPECT_EQ(writeFile(), first);
    // A source reference is kept and does not count.
    TParsedTransaction* T = Tx(-4.5, QStringLiteral("Coffee & Cake"));
    T->SetReference(QStringLiteral("SRC"));
    // A source reference is written as it is, and the duplicate count of the hash it would have
    // had is not raised.
    EXPECT_EQ(Value(Written(T), QStringLiteral("<FITID>")), QStringLiteral("SRC"));
    // Only the first 30 characters of the upper-cased name count.
    QStringList lines;
    TOFXParser::AddOFXHeader(lines, QString());
    // No QFX target, so the written name is cut at 32 characters; the hashed name is cut at 30 on
    // its own.
    TOFXParser::SetQFXVersion(-3);
    TOFXParser::AddTransaction(lines, Tx(-1, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789")));
    // ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 is the first 30 characters of the upper-cased name.
    EXPECT_EQ(Value(lines, QStringLiteral("<FITID>")),
              QStringLiteral("R") + Fnv1aHashString(QStringLiteral(
                                        "20240301130000.000[-5]-1.00ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")));
    // The zone offset is part of it.
    Clock::SetFixed(Clock::Now(), 60);
    lines.clear();
    TOFXParser::AddOFXHeader(lines, QString());
    TOFXParser::AddTransaction(lines, Tx(-4.5, QStringLiteral("Coffee & Cake")));
    EXPECT_NE(Value(lines, QStringLiteral("<FITID>")), hash);
}

TEST_F(QFXWriterCase, SplitTransactions) {
    // The parent's total is -10; its payee and raw memo feed the written parts.
    TParsedTransaction* parent = Tx(-10, QStringLiteral("Store"), QStringLiteral("Receipt"));
    parent->SetRawMemo(QStringLiteral("Receipt"));
    parent->SetDate(Day(9));
    auto* p1 = new TParsedTransaction(account.get());
    p1->SetRawCategory(QStringLiteral("Food"));
    p1->SetSplitAmount(-10);
    auto* p2 = new TParsedTransaction(account.get());
    // A part of 0 gets no STMTTRN of its own.
    p2->SetSplitAmount(0);
    parent->AddSplitTransaction(p1);
    parent->AddSplitTransaction(p2);

    QStringList lines = Written(parent);
    EXPECT_EQ(CountLines(lines, QStringLiteral("<STMTTRN>")), 1);
    EXPECT_EQ(Value(lines, QStringLiteral("<DTPOSTED>")), QStringLiteral("20240309130000.000[-5]"));
    EXPECT_EQ(Value(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("-10.00"));
    // The part's NAME is its category, "- " and the parent's payee; its MEMO is the category, " -
    // " and the parent's raw memo.
    EXPECT_EQ(Value(lines, QStringLiteral("<NAME>")), QStringLiteral("Food- Store"));
    EXPECT_EQ(Value(lines, QStringLiteral("<MEMO>")), QStringLiteral("Food - Receipt"));
    // The changes stay on the parts, also on the one not written.
    EXPECT_EQ(p1->MappedPayee(), QStringLiteral("Food- Store"));
    // The zero part is changed too, even though it is not written; with no category, the payee
    // starts with "- ".
    EXPECT_EQ(p2->MappedPayee(), QStringLiteral("- Store"));
    EXPECT_EQ(p2->Memo(), QStringLiteral("Receipt"));
    // The parts take the parent's date and raw memo.
    EXPECT_EQ(p2->Date(), Day(9));

    // Written as one transaction when splits are not separated.
    TOFXParser::MakeSplitTransactionsSeparate(false);
    lines = Written(parent);
    EXPECT_EQ(CountLines(lines, QStringLiteral("<STMTTRN>")), 1);
    EXPECT_EQ(Value(lines, QStringLiteral("<NAME>")), QStringLiteral("Store"));
    EXPECT_EQ(Value(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("-10.00"));
}

// A total its parts do not add up to lost the difference: only the parts were written. The
// difference is written as one more part without category and told once, with the row; parts that
// add up (to the cent) are written as before.
TEST_F(QFXWriterCase, SplitPartsThatDoNotAddUpKeepTheDifference) {
    struct Case {
        const char* what;
        bool hasTotal;
        double total;
        QList<double> parts;
        // Amounts are read in the order the STMTTRN elements were written.
        QStringList amounts; // of every written transaction, in order
        const char* note;    // empty: none
    } cases[] = {
        {"parts short of the total",
         true,
         -50,
         {-30, -15},
         {"-30.00", "-15.00", "-5.00"},
         "row 7: the split parts add up to -45.00, not the total -50.00; the difference was kept as a "
         "part without category"},
        {"parts over the total",
         true,
         20,
         {15, 10},
         {"15.00", "10.00", "-5.00"},
         "row 7: the split parts add up to 25.00, not the total 20.00; the difference was kept as a part "
         "without category"},
        {"parts that add up", true, -50, {-30, -20, 0}, {"-30.00", "-20.00"}, ""},
        {"cents that add up once rounded", true, -0.3, {-0.1, -0.2}, {"-0.10", "-0.20"}, ""},
        {"a parent without an amount", false, 0, {10, 5}, {"10.00", "5.00"}, ""},
        // No difference can be told of a total that is no number of cents.
        {"a total beyond any amount", true, std::numeric_limits<double>::infinity(), {10}, {"10.00"}, ""},
    };
    for (const Case& c : cases) {
        TParsedTransaction* parent =
            c.hasTotal ? Tx(c.total, QStringLiteral("Store")) : new TParsedTransaction(account.get());
        parent->SetRawMemo(QStringLiteral("Receipt"));
        // The row number is the one quoted in the note.
        parent->SetRow(7);
        for (const double amount : c.parts) {
            auto* P = new TParsedTransaction(account.get());
            P->SetRawCategory(QStringLiteral("Food"));
            P->SetSplitAmount(amount);
            parent->AddSplitTransaction(P);
        }
        QStringList notes;
        QStringList lines;
        // The callback gets the parent, not a part, and one text per difference.
        TOFXParser::AddTransaction(lines, parent, [&](const TParsedTransaction* T, const TUserText& text) {
            EXPECT_EQ(T, parent) << c.what;
            notes << text.English();
        });
        QStringList amounts;
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("<TRNAMT>"))) amounts << line.mid(8);
        EXPECT_EQ(amounts, c.amounts) << c.what;
        EXPECT_EQ(notes, *c.note ? QStringList{QString::fromUtf8(c.note)} : QStringList()) << c.what;
    }
    // The difference is a part without category: the parent's payee and memo, and no category.
    TParsedTransaction* parent = Tx(-50, QStringLiteral("Store"));
    parent->SetRawMemo(QStringLiteral("Receipt"));
    auto* P = new TParsedTransaction(account.get());
    P->SetRawCategory(QStringLiteral("Food"));
    P->SetSplitAmount(-30);
    parent->AddSplitTransaction(P);
    const QStringList lines = Written(parent);
    // The difference is the last STMTTRN written, so the lines from the last opening tag onward
    // are its own.
    const QStringList difference = lines.mid(lines.lastIndexOf(QStringLiteral("<STMTTRN>")));
    EXPECT_EQ(Value(difference, QStringLiteral("<TRNAMT>")), QStringLiteral("-20.00"));
    EXPECT_EQ(Value(difference, QStringLiteral("<DTPOSTED>")), QStringLiteral("20240301130000.000[-5]"));
    // The difference part has no category, so its name is "- " followed by the parent's payee.
    EXPECT_EQ(Value(difference, QStringLiteral("<NAME>")), QStringLiteral("- Store"));
    EXPECT_EQ(Value(difference, QStringLiteral("<MEMO>")), QStringLiteral("Receipt"));
    // The difference is written but not stored: the parent still holds its one part.
    EXPECT_EQ(parent->Split().size(), 1); // nothing is added to the transaction itself
}

// An investment statement takes cash transactions only inside INVBANKTRAN.
TEST_F(QFXWriterCase, InvestmentCashTransactions) {
    account->SetAccountType(4);
    TParsedTransaction* T = Tx(-5, QStringLiteral("Fee"));
    T->SetReference(QStringLiteral("F1"));
    // The cash transaction sits inside INVBANKTRAN and is followed by SUBACCTFUND CASH.
    EXPECT_EQ(Written(T), (QStringList{"<INVBANKTRAN>", "<STMTTRN>", "<TRNTYPE>DEBIT",
                                       "<DTPOSTED>20240301130000.000[-5]", "<TRNAMT>-5.00", "<FITID>F1",
                                       "<NAME>Fee", "</STMTTRN>", "<SUBACCTFUND>CASH", "</INVBANKTRAN>"}));
    // It follows the final type, like the statement around it.
    account->SetTargetAccountRawType(QStringLiteral("CHECKING"));
    EXPECT_EQ(Written(T).first(), QStringLiteral("<STMTTRN>"));
    account->SetAccountType(1);
    // A checking account mapped to INVESTMENT gets the wrapper, so only the final type counts.
    account->SetTargetAccountRawType(QStringLiteral("INVESTMENT"));
    EXPECT_EQ(Written(T).first(), QStringLiteral("<INVBANKTRAN>"));

    // Every written part of a split is wrapped on its own.
    TParsedTransaction* parent = Tx(-9, QStringLiteral("Broker"));
    for (double amount : {-4.0, -5.0}) {
        auto* P = new TParsedTransaction(account.get());
        P->SetSplitAmount(amount);
        parent->AddSplitTransaction(P);
    }
    const QStringList lines = Written(parent);
    // Each of the two written parts is wrapped on its own; the parent adds no wrapper.
    EXPECT_EQ(CountLines(lines, QStringLiteral("<INVBANKTRAN>")), 2);
    EXPECT_EQ(CountLines(lines, QStringLiteral("</INVBANKTRAN>")), 2);
    EXPECT_EQ(CountLines(lines, QStringLiteral("<STMTTRN>")), 2);
}

// ---- Dates -------------------------------------------------------------------------------------

TEST(QFXWriterDates, ZoneSuffix) {
    struct Case {
        int offsetMinutes;
        const char* suffix;
    };
    // The offset is written in whole hours, dropping minutes: 330 gives [5] and -570 gives [-9].
    // It is held to at most 12 either way, so 780 and 840 both give [12].
    const Case cases[] = {{-300, "[-5]"}, {0, "[0]"},    {60, "[1]"},   {330, "[5]"},
                          {-570, "[-9]"}, {780, "[12]"}, {840, "[12]"}, {-720, "[-12]"}};
    for (const Case& c : cases) {
        Clock::SetFixed(EncodeDateTime(2024, 1, 2, 3, 4, 5, 6), c.offsetMinutes);
        // The date written is the one passed in; only the zone suffix comes from the clock.
        EXPECT_EQ(TOFXParser::OFXDateToStr(EncodeDateTime(2023, 12, 31, 23, 59, 58, 0)),
                  QStringLiteral("20231231235958.000") + QString::fromLatin1(c.suffix));
    }
}

TEST(QFXWriterDates, TargetsAndFallbacks) {
    FixClock();
    const TDateTime d = EncodeDateTime(2023, 7, 4, 9, 8, 7, 0);
    // Zero, NaN and a moment too large for a date (1e9) are replaced by the clock's time.
    EXPECT_EQ(TOFXParser::OFXDateToStr(0), QStringLiteral("20240315123045.000[-5]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(std::nan("")), QStringLiteral("20240315123045.000[-5]"));
    EXPECT_EQ(TOFXParser::OFXDateToStr(1e9), QStringLiteral("20240315123045.000[-5]"));
    // A pattern passed in replaces the default; its "mm" gives the month, 07, and the zone suffix
    // is still added.
    EXPECT_EQ(TOFXParser::OFXDateToStr(d, QStringLiteral("yyyy-mm-dd")), QStringLiteral("2023-07-04[-5]"));
    // The short form writes the date only, plus the zone.
    EXPECT_EQ(TOFXParser::OFXDateToStrShort(d), QStringLiteral("20230704[-5]"));

    QStringList targets;
    TOFXParser::FillOFXVersions(targets);
    struct Case {
        const char16_t* target;
        const char* date;
        const char* zero;
    };
    // PeachTree writes the date alone and MS Money 99 adds the time, both with no zone; both write
    // 0 as 18991230 rather than the clock. Domínio Contábil drops the milliseconds. Xero writes
    // dates like regular OFX.
    const Case cases[] = {{u"Regular OFX", "20230704090807.000[-5]", "20240315123045.000[-5]"},
                          {u"PeachTree", "20230704", "18991230"},
                          {u"MS Money 99", "20230704090807", "18991230000000"},
                          {u"Domínio Contábil", "20230704090807[-5]", "20240315123045[-5]"},
                          {u"Xero", "20230704090807.000[-5]", "20240315123045.000[-5]"}};
    for (const Case& c : cases) {
        const QString target = QString::fromUtf16(c.target);
        // ASSERT stops the test if a target name is missing, because indexOf would return -1 and
        // select something else.
        ASSERT_TRUE(targets.contains(target));
        TOFXParser::SetOFXVersion(static_cast<int>(targets.indexOf(target)));
        EXPECT_EQ(TOFXParser::OFXDateToStr(d), QString::fromLatin1(c.date)) << target.toStdString();
        EXPECT_EQ(TOFXParser::OFXDateToStr(0), QString::fromLatin1(c.zero)) << target.toStdString();
    }
}

// Dates are written without interpreting their patterns; the text must be the pattern's, also
// where the milliseconds round into the next day or year and for years below 1000.
TEST(QFXWriterDates, FixedLayoutsAsTheirPatterns) {
    FixClock();
    // Edge moments: year 1, the last millisecond of year 999, 0.4 and 0.6 ms past the last
    // millisecond of 2023 (one stays in 2023, the other rounds into 2024), just before the end of
    // 9999, a leap day, day 1 and a negative day.
    std::vector<TDateTime> moments = {EncodeDate(1, 1, 1),
                                      EncodeDateTime(999, 12, 31, 23, 59, 59, 999),
                                      EncodeDateTime(2023, 12, 31, 23, 59, 59, 999) + 0.4 / MSecsPerDay,
                                      EncodeDateTime(2023, 12, 31, 23, 59, 59, 999) + 0.6 / MSecsPerDay,
                                      EncodeDate(9999, 12, 31) + 1 - 0.4 / MSecsPerDay,
                                      EncodeDateTime(2000, 2, 29, 12, 0, 0, 0),
                                      1.0,
                                      -1.25};
    // 2000 steps of 73.3791 days starting in 1900 span about 400 years, and the fraction moves the
    // time of day each time.
    for (int i = 0; i < 2000; ++i) // a spread of days and times of day
        moments.push_back(EncodeDate(1900, 1, 1) + i * 73.3791);
    // ".000" is quoted so FormatDateTime writes it as text, matching the fixed milliseconds of the
    // default layout.
    const QString dateTime = QStringLiteral("yyyyMMDDHHNNSS\".000\"");
    for (const TDateTime d : moments) {
        // The raw number is printed with each failure to tell which moment failed.
        const std::string at = std::to_string(d);
        EXPECT_EQ(TOFXParser::OFXDateToStr(d), FormatDateTime(dateTime, d) + QStringLiteral("[-5]")) << at;
        EXPECT_EQ(TOFXParser::OFXDateToStrShort(d), FormatDateTime(QStringLiteral("YYYYMMDD"), d) + "[-5]")
            << at;
        EXPECT_EQ(TOFXParser::OFXDateToStr(d, QStringLiteral("YYYYMMDDHHNNSS")),
                  FormatDateTime(QStringLiteral("YYYYMMDDHHNNSS"), d) + QStringLiteral("[-5]"))
            << at;
    }
    // A time stamp reference carries the milliseconds (here of a moment before 1899, whose time of
    // day counts back from the next midnight).
    const TDateTime now = EncodeDateTime(987, 6, 5, 4, 3, 2, 1);
    Clock::SetFixed(now, -300);
    TParsedAccount A(QStringLiteral("in.ofx"));
    TParsedTransaction T(&A);
    T.SetDate(EncodeDate(2024, 1, 2));
    T.SetAmount(-1);
    QStringList lines;
    TOFXParser::AddTransaction(lines, &T);
    // The reference is "R", then the clock in the pattern with three millisecond digits, then the
    // counter.
    EXPECT_EQ(lines.filter(QStringLiteral("<FITID>")),
              QStringList{QStringLiteral("<FITID>R") +
                          FormatDateTime(QStringLiteral("YYYYMMDDHHNNSSZZZ"), now) + QStringLiteral("1")});
}

// Amounts are written without interpreting "0.00;-0.00"; the text must be FormatFloat's, for
// whole hundredths, values half-way between two, signs, tiny and huge values alike.
TEST(QFXWriterAmounts, AsTheFloatFormat) {
    FixClock();
    // Hand-picked edges: signed zeros, values half-way between two cents, tiny values and amounts
    // beyond 10^12.
    std::vector<double> amounts = {0.0,
                                   -0.0,
                                   0.005,
                                   -0.005,
                                   0.0049999,
                                   1.005,
                                   2.675,
                                   -2.675,
                                   0.125,
                                   0.135,
                                   -0.004,
                                   1e-9,
                                   -1e-9,
                                   1e-30,
                                   99.995,
                                   999.995,
                                   0.999,
                                   -0.999,
                                   1e11,
                                   1e12,
                                   1e12 + 0.005,
                                   999999999999.99,
                                   -999999999999.99,
                                   1e14 + 0.25,
                                   1e15,
                                   -1e15,
                                   1e20,
                                   123456789.125,
                                   1e15 + 0.125,
                                   5e14 + 0.0625,
                                   2.5e13 + 0.015625,
                                   9e12 + 0.005};
    // A fixed seed gives the same 20000 values on every run, so a failure can be repeated.
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return seed >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // Whole cents between -50000000 and 49999999, scaled in one of four ways below.
        const double cents = static_cast<double>(next() % 100000000) - 50000000;
        switch (i % 4) {
        case 0:
            amounts.push_back(cents / 100);
            break; // whole hundredths
        case 1:
            amounts.push_back(cents / 1000);
            break; // thousandths, half-ways too
        case 2:
            amounts.push_back(cents / 3);
            break; // long fractions
        default:
            amounts.push_back(cents * static_cast<double>(next() % 100000));
            break; // large
        }
    }
    // The reference text comes from FormatFloat with this pattern and a dot, which the writer's
    // text must equal.
    const QString pattern = QStringLiteral("0.00;-0.00");
    TParsedAccount A(QStringLiteral("in.ofx"));
    A.SetAccountType(1);
    int differences = 0;
    for (const double v : amounts) {
        // The balance setting carries the value, since a set balance replaces the account's own.
        TOFXParser::SetBalance(v);
        QStringList lines;
        TOFXParser::AddAccountFooter(lines, &A);
        const QString expected = QStringLiteral("<BALAMT>") + FormatFloat(pattern, v, QChar('.'));
        // Zero is skipped because a balance setting of 0 means the account's balance is written;
        // -0.0 == 0, so it is skipped too. Only the first five failures are printed, but all of
        // them are counted.
        if (v != 0 && !lines.contains(expected) && ++differences <= 5)
            ADD_FAILURE() << std::to_string(v) << " " << expected.toStdString();
    }
    EXPECT_EQ(differences, 0);

    // The transaction amount goes the same way.
    TParsedTransaction T(&A);
    T.SetDate(EncodeDate(2024, 1, 2));
    T.SetReference(QStringLiteral("R1"));
    for (const double v : {-0.005, 2.675, -1234.5, 0.0}) {
        T.SetAmount(v);
        QStringList lines;
        TOFXParser::AddTransaction(lines, &T);
        // The expected text uses the amount as stored on the transaction, not the literal that was
        // set.
        EXPECT_TRUE(lines.contains(QStringLiteral("<TRNAMT>") + FormatFloat(pattern, T.Amount(), QChar('.'))))
            << v;
    }
}

// ---- OFX targets -------------------------------------------------------------------------------

TEST_F(QFXWriterCase, DominioAndXeroTargets) {
    QStringList targets;
    TOFXParser::FillOFXVersions(targets);
    // Selected by name, as in TargetsAndFallbacks.
    TOFXParser::SetOFXVersion(static_cast<int>(targets.indexOf(QString::fromUtf8("Domínio Contábil"))));
    QStringList header;
    TOFXParser::AddOFXHeader(header, QString());
    // For this target the status message is left out of both the sign-on block and the statement,
    // and the language is POR.
    EXPECT_FALSE(header.contains(QStringLiteral("<MESSAGE>OK")));
    EXPECT_TRUE(header.contains(QStringLiteral("<LANGUAGE>POR")));
    QStringList accountLines;
    TOFXParser::AddAccountHeader(accountLines, account.get());
    EXPECT_FALSE(accountLines.contains(QStringLiteral("<MESSAGE>OK")));

    TParsedTransaction* T = Tx(-5, QStringLiteral("Padaria"), QStringLiteral("Padaria Central"));
    T->SetRow(17);
    QStringList lines = Written(T);
    // The check number is built from the posting date as yyyymmdd followed by the row: 20240301
    // and 17.
    EXPECT_EQ(Value(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("2024030117"));
    // NAME is left out when the memo starts with the payee; with "Bread" as memo it is written.
    EXPECT_TRUE(Value(lines, QStringLiteral("<NAME>")).isNull()); // the memo begins with it
    TParsedTransaction* U = Tx(-5, QStringLiteral("Padaria"), QStringLiteral("Bread"));
    EXPECT_EQ(Value(Written(U), QStringLiteral("<NAME>")), QStringLiteral("Padaria"));

    TOFXParser::SetOFXVersion(static_cast<int>(targets.indexOf(QStringLiteral("Xero"))));
    TParsedTransaction* C = Tx(-5, QStringLiteral("Rent"));
    C->SetCheckNum(QStringLiteral("1001"));
    lines = Written(C);
    // For Xero, a check number writes CHECKNUM but does not turn the type into CHECK.
    EXPECT_EQ(Value(lines, QStringLiteral("<TRNTYPE>")), QStringLiteral("DEBIT"));
    EXPECT_EQ(Value(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("1001"));
}

// ---- Small routines ----------------------------------------------------------------------------

TEST(QFXWriterRoutines, Elements) {
    QStringList lines;
    // With the closing flag, the value is trimmed and an end tag is added: <CODE>0</CODE>.
    TOFXParser::AddOFXTag(lines, QStringLiteral("<CODE>"), QStringLiteral(" 0 "), true);
    // A value of only white space writes nothing.
    TOFXParser::AddOFXTag(lines, QStringLiteral("<CODE>"), QStringLiteral(" \t "), true);
    // Without the flag, the value is written as given: neither escaped nor stripped.
    TOFXParser::AddOFXTag(lines, QStringLiteral("<NAME>"), QStringLiteral("a<b>"), false);
    // A transaction item is trimmed and loses its angle brackets: " a<b> " gives ab.
    TOFXParser::TransactionItemToOFX(lines, QStringLiteral("<NAME>"), QStringLiteral(" a<b> "));
    // A value that is empty once stripped writes no line.
    TOFXParser::TransactionItemToOFX(lines, QStringLiteral("<NAME>"), QStringLiteral("<>"));
    EXPECT_EQ(lines, (QStringList{"<CODE>0</CODE>", "<NAME>a<b>", "<NAME>ab"}));
    // Closing all tags adds end tags even where the call asks for none.
    TOFXParser::SetCloseAllTags(true);
    lines.clear();
    TOFXParser::AddOFXTag(lines, QStringLiteral("<NAME>"), QStringLiteral("x"), false);
    EXPECT_EQ(lines, QStringList{"<NAME>x</NAME>"});
}

TEST(QFXWriterRoutines, TextRoutines) {
    // Every "&" is escaped, including one that already starts an entity, so "&amp;" becomes
    // "&amp;amp;".
    EXPECT_EQ(TOFXParser::EscapeMarkup(QStringLiteral("a&b<c>&amp;")),
              QStringLiteral("a&amp;b&lt;c&gt;&amp;amp;"));
    // Only ASCII digits survive; the letters, the dash, the space and the digit from another
    // script are dropped.
    EXPECT_EQ(TOFXParser::CleanAccountID(QString::fromUtf8("A1-2 3٤x")), QStringLiteral("123"));
    // In ASCII mode accents are stripped, a tab becomes a space and a character with no ASCII form
    // becomes "?".
    EXPECT_EQ(TOFXParser::NormalizeASCII(QString::fromUtf8("Ça\tva €")), QStringLiteral("Ca va ?"));
    TOFXParser::SetEncoding(QStringLiteral("Unicode"));
    // Under Unicode the text passes through unchanged, tab included.
    EXPECT_EQ(TOFXParser::NormalizeASCII(QString::fromUtf8("Ça\tva €")), QString::fromUtf8("Ça\tva €"));

    struct TypeCase {
        const char *raw, *ofx;
    };
    // Case does not matter; VISA counts as a credit card. CASH, empty and unknown types all fall
    // back to CHECKING.
    const TypeCase types[] = {{"Checking", "CHECKING"},
                              {"VISA", "CREDITCARD"},
                              {"INVESTMENT", "INVESTMENT"},
                              {"CREDITLINE", "CREDITLINE"},
                              {"Savings", "SAVINGS"},
                              {"CASH", "CHECKING"},
                              {"", "CHECKING"},
                              {"whatever", "CHECKING"}};
    for (const TypeCase& c : types)
        EXPECT_EQ(TOFXParser::OFXAccountType(QString::fromLatin1(c.raw)), QString::fromLatin1(c.ofx))
            << c.raw;

    // The action is trimmed and matched without regard to case on its first word, so buyMF gives
    // BUY and SellStock gives SELL.
    EXPECT_EQ(TOFXParser::GetInvestmentAction(QStringLiteral(" buyMF ")), QStringLiteral("BUY"));
    EXPECT_EQ(TOFXParser::GetInvestmentAction(QStringLiteral("SellStock")), QStringLiteral("SELL"));
    EXPECT_EQ(TOFXParser::GetInvestmentAction(QStringLiteral(" reinvest ")), QStringLiteral("REINVEST"));
}

TEST(QFXWriterRoutines, Securities) {
    TSecurity a{QStringLiteral("123"), QStringLiteral("CUSIP"), QStringLiteral("A & B <C>"),
                QStringLiteral("AB")};
    TSecurity b{QString(), QString(), QString(300, QChar('&')), QString()};
    QStringList lines;
    // Every security is written as MFINFO with MFTYPE OTHER, whatever its ID type.
    TOFXParser::OFXSecurities(lines, {&a, &b});
    // TICKER is left out when empty, while UNIQUEID and UNIQUEIDTYPE are written even when empty.
    // The name is cut to 255 characters before escaping, so 300 "&" give 255 "&amp;".
    const QStringList expected = {"<SECLISTMSGSRSV1>",
                                  "<SECLIST>",
                                  "<MFINFO>",
                                  "<SECINFO>",
                                  "<SECID>",
                                  "<UNIQUEID>123",
                                  "<UNIQUEIDTYPE>CUSIP",
                                  "</SECID>",
                                  "<SECNAME>A &amp; B &lt;C&gt;",
                                  "<TICKER>AB",
                                  "</SECINFO>",
                                  "<MFTYPE>OTHER",
                                  "</MFINFO>",
                                  "<MFINFO>",
                                  "<SECINFO>",
                                  "<SECID>",
                                  "<UNIQUEID>",
                                  "<UNIQUEIDTYPE>",
                                  "</SECID>",
                                  "<SECNAME>" + QStringLiteral("&amp;").repeated(255),
                                  "</SECINFO>",
                                  "<MFTYPE>OTHER",
                                  "</MFINFO>",
                                  "</SECLIST>",
                                  "</SECLISTMSGSRSV1>"};
    EXPECT_EQ(lines, expected);
    lines.clear();
    // An empty list still writes the surrounding aggregates.
    TOFXParser::OFXSecurities(lines, {});
    EXPECT_EQ(lines, (QStringList{"<SECLISTMSGSRSV1>", "<SECLIST>", "</SECLIST>", "</SECLISTMSGSRSV1>"}));
}

// ---- Choice lists and settings -----------------------------------------------------------------

TEST(QFXWriterSettings, ChoiceLists) {
    QStringList list{QStringLiteral("old")};
    // The list is replaced, not added to: "old" is gone.
    TOFXParser::FillQFXVersions(list);
    EXPECT_EQ(list, (QStringList{"Quicken 2018", "Quicken 2017", "Quicken 2016", "Quicken 2015", "YNAB",
                                 "As regular QFX"}));
    TOFXParser::FillCurrencies(list);
    // 176 entries, of which 169 are distinct, so seven names appear twice; the common currencies
    // come first.
    EXPECT_EQ(list.size(), 176);
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 169);
    EXPECT_EQ(list.mid(0, 7), (QStringList{"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL"}));
    EXPECT_EQ(list.last(), QStringLiteral("ETH"));
    TOFXParser::FillOFXVersions(list);
    // Eleven OFX targets; index 7 is PeachTree and 8 Domínio Contábil.
    EXPECT_EQ(list.size(), 11);
    EXPECT_EQ(list.value(8), QString::fromUtf8("Domínio Contábil"));
    EXPECT_EQ(list.value(10), QStringLiteral("Simply Accounting"));
    TOFXParser::FillOFXEncoding(list);
    // The encoding choices name "UTF8", not "Unicode".
    EXPECT_EQ(list, (QStringList{"Western", "UTF8", "Polish", "Hebrew", "Japanese"}));
}

TEST(QFXWriterSettings, InitialValuesAndReset) {
    // Checks the getters and the written effect of the initial settings, and runs again after the
    // reset to prove every setting below goes back.
    auto checkInitial = [] {
        EXPECT_EQ(TOFXParser::GetDefaultAccountID(), QStringLiteral("10000001"));
        EXPECT_EQ(TOFXParser::GetDefaultBankID(), QStringLiteral("122000661"));
        EXPECT_EQ(TOFXParser::GetDefaultCurrency(), QStringLiteral("USD"));
        EXPECT_EQ(TOFXParser::GetDefaultAccountType(), QStringLiteral("CHECKING"));
        EXPECT_EQ(TOFXParser::GetEncoding(), QStringLiteral("Western"));
        EXPECT_TRUE(TOFXParser::GetDefaultBankingINTUBID().isEmpty());
        EXPECT_TRUE(TOFXParser::GetDefaultCreditCardINTUBID().isEmpty());
        EXPECT_TRUE(TOFXParser::GetDefaultInvestmentINTUBID().isEmpty());
        // Name limit 32, memo limit 63, checks by letters, regular dates, split parts.
        FixClock();
        TParsedAccount A{QString()};
        A.SetAccountType(1);
        A.SetBalance(5);
        auto* T = new TParsedTransaction(&A);
        T->SetDate(Day(1));
        T->SetAmount(-1);
        T->SetPayee(QString(40, QChar('n')));
        T->SetMemo(QString(80, QChar('m')));
        T->SetCheckNum(QStringLiteral("A1"));
        QStringList lines = Written(T);
        TOFXParser::AddAccountFooter(lines, &A);
        EXPECT_EQ(Value(lines, QStringLiteral("<NAME>")).size(), 32);
        EXPECT_EQ(Value(lines, QStringLiteral("<MEMO>")).size(), 63);
        EXPECT_EQ(Value(lines, QStringLiteral("<TRNTYPE>")), QStringLiteral("CHECK"));
        EXPECT_EQ(Value(lines, QStringLiteral("<DTPOSTED>")), QStringLiteral("20240301130000.000[-5]"));
        // The first generated reference after a reset ends in 1, so the reset restarts the counter
        // too.
        EXPECT_EQ(Value(lines, QStringLiteral("<FITID>")), QStringLiteral("R202403151230451231"));
        EXPECT_EQ(Value(lines, QStringLiteral("<BALAMT>")), QStringLiteral("5.00"));
    };
    checkInitial();

    QStringList list;
    TOFXParser::FillQFXVersions(list);
    TOFXParser::SetQFXVersion(0);
    TOFXParser::FillOFXVersions(list);
    // Every setter below moves its setting away from its initial value, so the second check
    // catches any setting the reset misses.
    TOFXParser::SetOFXVersion(7); // PeachTree
    TOFXParser::SetLimitMemo(false, 5);
    TOFXParser::SetAddDescriptionToPayee(true);
    TOFXParser::SetEncoding(QStringLiteral("Unicode"));
    TOFXParser::SetNonNumericChecks(false);
    TOFXParser::SetCloseAllTags(true);
    TOFXParser::SetDefaultAccountID(QStringLiteral("9"));
    TOFXParser::SetDefaultBankID(QStringLiteral("8"));
    TOFXParser::SetForceCurrency(true, QStringLiteral("EUR"));
    TOFXParser::SetBranchID(QStringLiteral("7"));
    TOFXParser::SetDefaultAccountType(QStringLiteral("SAVINGS"));
    TOFXParser::SetGenerateUniqueReference(true);
    TOFXParser::SetKeepAsInSource(true);
    TOFXParser::SetDeterministicReference(true);
    TOFXParser::SetBalance(3);
    TOFXParser::SetDefaultBankingINTUBID(QStringLiteral("1"));
    TOFXParser::SetDefaultCreditCardINTUBID(QStringLiteral("2"));
    TOFXParser::SetDefaultInvestmentINTUBID(QStringLiteral("3"));
    TOFXParser::MakeSplitTransactionsSeparate(false);
    // checkInitial used number 1, so 2 is next; this call uses up 2 as well.
    EXPECT_EQ(TOFXParser::NextReferenceNumber(), 2);
    EXPECT_EQ(TOFXParser::GetDefaultCreditCardINTUBID(), QStringLiteral("2"));

    // After the reset the same checks, reference counter included, must pass again.
    ResetProcessState();
    checkInitial();
}

// ---- Editing an existing file ------------------------------------------------------------------

TEST(QFXWriterInject, IntuitID) {
    struct Case {
        QStringList in;
        bool force;
        QStringList out;
        bool result;
    };
    // Each case gives the input lines, whether the currency is forced, the expected lines and the
    // result.
    const Case cases[] = {
        // An existing identifier is replaced.
        {{"OFXHEADER:100", "<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<INTU.BID>1234", "</SONRS>",
          "<CURDEF>usd"},
         false,
         {"OFXHEADER:100", "<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<INTU.BID>3000", "</SONRS>",
          "<CURDEF>usd"},
         true},
        // Inserted after <SONRS>; the value up to the next tag is replaced and the line upper-cased.
        {{"<OFX>", "<sonrs><status>", "</SONRS>", "<stmtrs><curdef>usd</curdef>", "<CURDEF>eur"},
         true,
         {"<OFX>", "<sonrs><INTU.BID>3000<status>", "</SONRS>", "<STMTRS><CURDEF>cad</CURDEF>",
          "<CURDEF>cad"},
         true},
        // One line holding everything; with XML end tags.
        {{"<OFX><SIGNONMSGSRSV1><SONRS><INTU.BID>1</INTU.BID></SONRS></SIGNONMSGSRSV1><CURDEF>USD</OFX>"},
         true,
         {"<OFX><SIGNONMSGSRSV1><SONRS><INTU.BID>3000</INTU.BID></SONRS></SIGNONMSGSRSV1><CURDEF>cad</OFX>"},
         true},
        // Without <SONRS>: nothing is inserted; the currency is still forced.
        {{"<OFX>", "<CURDEF>USD"}, true, {"<OFX>", "<CURDEF>cad"}, false},
        // Nothing before <OFX> counts, and without <OFX> the currency stays.
        {{"<SONRS>", "<CURDEF>USD"}, true, {"<SONRS>", "<CURDEF>USD"}, false},
    };
    for (const Case& c : cases) {
        // The function edits the list in place, so a copy is passed and then compared.
        QStringList list = c.in;
        EXPECT_EQ(TOFXParser::InjectIntuitID(list, QStringLiteral("3000"), c.force, QStringLiteral("cad")),
                  c.result)
            << c.in.join('|').toStdString();
        EXPECT_EQ(list, c.out);
    }
}
