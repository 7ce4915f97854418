/*
 * Tests TOFXParser on whole fixture files, on hand-built statements and on damaged text, mostly
 * through readerprobe helpers. BankStatement, Trn and SgmlFile wrap a fragment into a file.
 * ParseLines and ParseText run the reader and return a Result holding the count, the transactions
 * passed to the receiver and the load events. OnlyAccount, TransactionsOf and Describe read back
 * the global ParsedAccountList, so each case that reads again calls ParsedAccountList::DestroyAll
 * first. Whether reading ends normally, is stopped or throws, the load events are expected to
 * start with mode 0 and end with mode 2, with mode-1 calls between them.
 */
#include "model/OFXParser.h"
#include "model/ReaderProbe.h"
#include "model/Securities.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>
#include <random>

using namespace readerprobe;

namespace {

// UTF-8 literal to QString, so accented expected values compare as characters.
QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Shorthand for EncodeDateTime with hours, minutes, seconds and milliseconds defaulting to zero,
// so Dt(2024, 3, 5) is midnight of that day.
TDateTime Dt(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
    return EncodeDateTime(y, m, d, h, n, s, ms);
}

// The reference bank statement as its SGML fixture holds it, read under a fixed name.
QStringList DescribeFixture(const QString& fixture) {
    // Clears the global list so that Describe sees only this fixture's account. Reading every
    // fixture under the same name "statement.qfx" keeps any recorded file name equal across them.
    ParsedAccountList::DestroyAll();
    const Result r = ParseLines(FixtureLines(fixture), QStringLiteral("statement.qfx"));
    // The three bank fixtures compared through this helper each hold the same four transactions.
    EXPECT_EQ(r.count, 4) << fixture.toStdString();
    return Describe();
}

} // namespace

// ---- Whole files -----------------------------------------------------------------------------

TEST(OFXReader, BankStatementInSgml) {
    // A Windows path with backslashes, from which FileName is expected to keep only the last part.
    const Result r =
        ParseLines(FixtureLines(U("bank_sgml.qfx")), U("C:\\Users\\me\\Downloads\\bank_sgml.qfx"));
    ASSERT_EQ(r.count, 4);
    TParsedAccount* A = OnlyAccount();
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->FileName(), U("bank_sgml.qfx"));
    EXPECT_EQ(A->AccountID(), U("123456789"));
    EXPECT_EQ(A->BankID(), U("021000021"));
    // AccountType is a number derived from the raw type. In these tests CHECKING gives 1,
    // CREDITCARD 2, INVESTMENT 4 and SAVINGS 8.
    EXPECT_EQ(A->AccountType(), 1);
    EXPECT_EQ(A->AccountRawType(), U("CHECKING"));
    EXPECT_EQ(A->Currency(), U("USD"));
    // The ledger balance, not the available one.
    EXPECT_EQ(A->RawBalance(), U("1237.16"));
    EXPECT_DOUBLE_EQ(A->Balance(), 1237.16);
    // The sign-on block lies outside every statement: its ORG, FID and INTU.BID are not read.
    EXPECT_EQ(A->FinancialOrganization(), U(""));
    EXPECT_EQ(A->FinancialOrganizationID(), U(""));
    EXPECT_EQ(A->IntuBID(), U(""));

    const auto T = TransactionsOf(A);
    ASSERT_EQ(T.size(), 4u);
    // The delivered pointers are the account's own transactions, in the same order.
    EXPECT_EQ(r.delivered, T);
    const double amounts[] = {-12.34, 1500.0, -250.0, -0.5};
    // Worked figures: -12.34, then -12.34 + 1500 = 1487.66, 1487.66 - 250 = 1237.66 and 1237.66 -
    // 0.5 = 1237.16. The last line therefore ends on the ledger balance.
    const double balances[] = {-12.34, 1487.66, 1237.66, 1237.16}; // each after itself, oldest first
    for (int i = 0; i < 4; ++i) {
        // Rows start at 1 and follow the order of the file.
        EXPECT_EQ(T[i]->Row(), i + 1);
        EXPECT_DOUBLE_EQ(T[i]->Amount(), amounts[i]);
        EXPECT_NEAR(T[i]->Balance(), balances[i], 1e-9);
        EXPECT_TRUE(T[i]->isTouched());
    }
    EXPECT_EQ(T[0]->Date(), Dt(2024, 3, 2, 12));
    EXPECT_EQ(T[0]->Payee(), U("CORNER SHOP"));
    EXPECT_EQ(T[0]->RawName(), U("CORNER SHOP"));
    EXPECT_EQ(T[0]->Memo(), U("GROCERIES"));
    EXPECT_EQ(T[0]->Reference(), U("2024030201"));
    EXPECT_EQ(T[0]->TransType(), U("DEBIT"));
    EXPECT_EQ(T[1]->Date(), Dt(2024, 3, 5));
    // DTUSER goes to InitiatedDate and stays apart from the posted Date.
    EXPECT_EQ(T[1]->InitiatedDate(), Dt(2024, 3, 4));
    EXPECT_EQ(T[2]->InitiatedDate(), T[2]->Date()); // its own date, not the user date before it
    EXPECT_EQ(T[2]->CheckNum(), U("1042"));
    EXPECT_EQ(T[2]->Reference2(), U("R77"));
}

// Describe gives one line per account plus one per transaction: 1 + 4 = 5 here.
TEST(OFXReader, SgmlXmlAndOneLineFormsReadAlike) {
    const QStringList sgml = DescribeFixture(U("bank_sgml.qfx"));
    ASSERT_EQ(sgml.size(), 5);
    EXPECT_EQ(DescribeFixture(U("bank_xml.ofx")), sgml);
    EXPECT_EQ(DescribeFixture(U("bank_oneline.ofx")), sgml);
}

// Headers with and without blank lines, blank lines before the header, CRLF, LF or CR line ends,
// indentation, and the whole body on one line: all read the same.
TEST(OFXReader, HeaderAndLineEndVariants) {
    const QStringList reference = DescribeFixture(U("bank_sgml.qfx"));
    // Reads the raw fixture text again so that the variants below can be rebuilt from its header
    // and body lines.
    const QString sgml =
        DecodeSystemText(testsupport::ReadAll(testsupport::FixturePath(U("ofx/bank_sgml.qfx"))));
    QStringList lines = SplitLines(sgml);
    // The body starts at the "<OFX>" line, and a positive index guarantees there is a header
    // before it.
    const qsizetype bodyStart = lines.indexOf(U("<OFX>"));
    ASSERT_GT(bodyStart, 0);
    const QStringList header = lines.mid(0, bodyStart - 1); // without the blank line
    const QStringList body = lines.mid(bodyStart);

    struct Variant {
        const char* what;
        QString text;
    };
    // Each variant rejoins the same header and body lines in another shape and must give four
    // transactions with the reference Describe lines. The indented one adds a tab and blanks on
    // both sides of every body line. The last two join lines with no separator, so the fields run
    // straight into each other and into the marker.
    const std::vector<Variant> variants = {
        {"LF, blank line after the header", (header + QStringList{QString()} + body).join(u'\n')},
        {"CRLF, no blank line", (header + body).join(U("\r\n"))},
        {"CR only", (header + body).join(u'\r')},
        {"blank lines before the header", U("\r\n\r\n\r\n") + (header + body).join(U("\r\n"))},
        {"no header at all", body.join(u'\n')},
        {"indented body", (header + QStringList{QString()}).join(u'\n') + U("\n") +
                              [&] {
                                  // Builds the indented body inside an immediately called lambda
                                  // so that the result can sit in the initializer list.
                                  QStringList ind;
                                  for (const QString& l : body)
                                      ind << U("\t  ") + l + U("  ");
                                  return ind.join(u'\n');
                              }()},
        {"header, then the body on one line", header.join(U("\r\n")) + U("\r\n\r\n") + body.join(QString())},
        {"everything on one line", header.join(QString()) + body.join(QString())},
    };
    for (const Variant& v : variants) {
        ParsedAccountList::DestroyAll();
        // ParseText hands over the whole text at once instead of pre-split lines.
        const Result r = ParseText(v.text, U("statement.qfx"));
        EXPECT_EQ(r.count, 4) << v.what;
        EXPECT_EQ(Describe(), reference) << v.what;
    }
}

TEST(OFXReader, CreditCardAndBankStatementsInOneFile) {
    const Result r = ParseLines(FixtureLines(U("multi_account.qfx")), U("multi_account.qfx"));
    ASSERT_EQ(r.count, 4);
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    TParsedAccount* bank = ParsedAccountList::At(0);
    TParsedAccount* card = ParsedAccountList::At(1);
    EXPECT_EQ(bank->AccountID(), U("5550001"));
    EXPECT_EQ(bank->AccountType(), 8); // ACCTTYPE SAVINGS
    EXPECT_EQ(bank->Transactions().Count(), 1);
    EXPECT_EQ(card->AccountID(), U("4111222233334444"));
    EXPECT_EQ(card->AccountType(), 2);
    EXPECT_EQ(card->AccountRawType(), U("CREDITCARD"));
    EXPECT_EQ(card->Currency(), U("USD"));
    const auto T = TransactionsOf(card);
    ASSERT_EQ(T.size(), 3u);
    // Newest first: the closing balance lands on the first (newest) line, older ones carry the
    // balance after themselves.
    EXPECT_NEAR(T[0]->Balance(), -350.25, 1e-9);
    EXPECT_NEAR(T[1]->Balance(), -305.25, 1e-9);
    EXPECT_NEAR(T[2]->Balance(), -285.26, 1e-9);
    EXPECT_EQ(T[0]->Row(), 2); // rows count across the file
    // Delivery: account by account, in list order.
    ASSERT_EQ(r.delivered.size(), 4u);
    EXPECT_EQ(r.delivered[0]->Account(), bank);
    EXPECT_EQ(r.delivered[1], T[0]);
}

TEST(OFXReader, InvestmentStatementWithSecurities) {
    const Result r = ParseLines(FixtureLines(U("investment.ofx")), U("investment.ofx"));
    ASSERT_EQ(r.count, 4); // the positions add nothing
    TParsedAccount* A = OnlyAccount();
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->AccountType(), 4);
    EXPECT_EQ(A->AccountRawType(), U("INVESTMENT"));
    EXPECT_EQ(A->AccountID(), U("X-7788"));
    const auto T = TransactionsOf(A);
    ASSERT_EQ(T.size(), 4u);

    const TParsedTransaction* buy = T[0];
    EXPECT_EQ(buy->InvestmentAction(), U("BUYSTOCK"));
    EXPECT_EQ(buy->Date(), Dt(2024, 5, 7)); // the settle date comes before the trade date
    EXPECT_EQ(buy->TradeDate(), Dt(2024, 5, 3));
    EXPECT_EQ(buy->SettleDate(), Dt(2024, 5, 7));
    EXPECT_DOUBLE_EQ(buy->Quantity(), 10);
    EXPECT_DOUBLE_EQ(buy->Price(), 25.5);
    EXPECT_DOUBLE_EQ(buy->Commission(), 4.95);
    EXPECT_DOUBLE_EQ(buy->Amount(), -259.95);
    EXPECT_EQ(buy->Memo(), U("BUY ACME"));
    EXPECT_EQ(buy->Reference(), U("B-1"));
    // From the security list that follows the statement.
    EXPECT_EQ(buy->SecurityID(), U("000111222"));
    EXPECT_EQ(buy->SecurityType(), U("CUSIP"));
    EXPECT_EQ(buy->SecurityName(), U("Acme & Sons Inc."));
    EXPECT_EQ(buy->Ticker(), U("ACME"));

    EXPECT_EQ(T[1]->InvestmentAction(), U("SELLMF"));
    EXPECT_DOUBLE_EQ(T[1]->Quantity(), -4.5);
    EXPECT_DOUBLE_EQ(T[1]->Fees(), 1.0);
    EXPECT_EQ(T[1]->SecurityName(), U("Total Market Index Fund"));
    EXPECT_EQ(T[1]->Ticker(), U("TMIF"));
    EXPECT_EQ(T[2]->InvestmentAction(), U("INCOME"));
    EXPECT_DOUBLE_EQ(T[2]->Amount(), 12.4);
    EXPECT_EQ(T[2]->Ticker(), U("ACME"));
    // A bank line of the brokerage account.
    EXPECT_EQ(T[3]->InvestmentAction(), U(""));
    EXPECT_EQ(T[3]->TransType(), U("CREDIT"));
    EXPECT_DOUBLE_EQ(T[3]->Amount(), 1000);

    ASSERT_EQ(SecurityRegistry::Count(), 2);
    const TSecurity* S = SecurityRegistry::Find(U("CUSIP:000111222"));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->Name, U("Acme & Sons Inc."));
    EXPECT_EQ(S->TypeID, U("CUSIP"));
}

// ---- Edge cases of the text ------------------------------------------------------------------

TEST(OFXReader, ValueSplitOverTwoLinesJoinsWithoutSpace) {
    // The line break inside the MEMO value disappears rather than becoming a blank.
    ParseText(BankStatement(U("<STMTTRN><TRNAMT>1<MEMO>ABC\nDEF<NAME>X\n</STMTTRN>")));
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 1u);
    EXPECT_EQ(T[0]->Memo(), U("ABCDEF"));
}

TEST(OFXReader, StartMarkerIsCaseSensitiveButTagsAreNot) {
    // Lower-case opening and closing tags still make one transaction with its amount and name.
    const QString lowerTags = U("<stmttrn><trnamt>-5.25<name>lower case</stmttrn>");
    EXPECT_EQ(ParseText(BankStatement(lowerTags)).count, 1);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 1u);
    EXPECT_DOUBLE_EQ(T[0]->Amount(), -5.25);
    EXPECT_EQ(T[0]->Payee(), U("lower case"));

    ParsedAccountList::DestroyAll();
    // Only the marker's case differs from a text that reads, so the count of 0 shows that the
    // marker's case alone decides whether anything is read.
    QString lowerMarker = BankStatement(Trn(U("<TRNAMT>1")));
    lowerMarker.replace(U("<OFX>"), U("<ofx>"));
    const Result r = ParseText(lowerMarker);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(ParsedAccountList::Count(), 0);

    // <OFC> starts an OFC file.
    ParsedAccountList::DestroyAll();
    // The OFC marker, read under an .ofc name, gives the same single transaction as the OFX
    // marker.
    QString ofc = BankStatement(Trn(U("<TRNAMT>1")));
    ofc.replace(U("<OFX>"), U("<OFC>"));
    EXPECT_EQ(ParseText(ofc, U("old.ofc")).count, 1);
}

// A file that ends right after a closing tag keeps what that tag completes; both reader entries.
TEST(OFXReader, ClosingTagThatEndsTheFileIsProcessed) {
    struct Case {
        const char* what;
        QString text;
        const char* action;
    } cases[] = {
        {"transaction", U("<OFX><STMTRS><STMTTRN><TRNAMT>5<NAME>LAST</STMTTRN>"), ""},
        {"investment aggregate", U("<OFX><INVSTMTRS><BUYSTOCK><TOTAL>5<NAME>LAST</BUYSTOCK>"), "BUYSTOCK"},
        {"after a line break", U("<OFX>\n<STMTRS>\n<STMTTRN>\n<TRNAMT>5\n<NAME>LAST\n</STMTTRN>\n"), ""},
    };
    // Each text stops right at a closing tag with no </OFX> after it; only the third has a
    // trailing line break.
    for (const Case& c : cases) {
        // Runs each text through both entries: ParseText on the whole text and ParseStrings on its
        // split lines, each with an empty load callback.
        for (const bool whole : {false, true}) {
            ParsedAccountList::DestroyAll();
            std::vector<TParsedTransaction*> delivered;
            const TImportItemCallback view = [&delivered](TParsedTransaction* T) { delivered.push_back(T); };
            const int count = whole ? TOFXParser::ParseText(c.text, U("end.ofx"), {}, view)
                                    : TOFXParser::ParseStrings(SplitLines(c.text), U("end.ofx"), {}, view);
            ASSERT_EQ(count, 1) << c.what << (whole ? " (text)" : " (lines)");
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_DOUBLE_EQ(delivered[0]->Amount(), 5);
            EXPECT_EQ(delivered[0]->Payee(), U("LAST"));
            // The investment aggregate is expected to carry its tag name as the action, while a
            // plain STMTTRN carries an empty one.
            EXPECT_EQ(delivered[0]->InvestmentAction(), U(c.action));
        }
    }
}

// Brokerage files write "<STMTTRN >": blanks before ">" are no part of the tag name.
TEST(OFXReader, BlanksBeforeTheClosingBracketOfATag) {
    // Blanks and a tab come before ">" in both opening and closing tags. The BUYSTOCK aggregate
    // shows the same rule for investment tags met inside a bank statement.
    const QString body = U("<STMTTRN ><TRNAMT  >-7.5<NAME\t>WITH BLANKS<MEMO >M</STMTTRN >\n"
                           "<BUYSTOCK ><TOTAL>3</BUYSTOCK >");
    // Two transactions: the STMTTRN, and the BUYSTOCK taking its amount from TOTAL.
    EXPECT_EQ(ParseText(BankStatement(body)).count, 2);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_DOUBLE_EQ(T[0]->Amount(), -7.5);
    EXPECT_EQ(T[0]->Payee(), U("WITH BLANKS"));
    EXPECT_EQ(T[0]->Memo(), U("M"));
    EXPECT_EQ(T[1]->InvestmentAction(), U("BUYSTOCK"));
    EXPECT_DOUBLE_EQ(T[1]->Amount(), 3);
}

TEST(OFXReader, StrayBracketsAndUnknownTagsArePassedOver) {
    // Loose text, a lone ">", an unknown tag with a value, a markup comment and a dotted tag lie
    // among the known tags. Only TRNAMT and NAME may land in the transaction.
    const QString body = U("junk > more junk <UNKNOWN>x<STMTTRN>>stray<TRNAMT>7<!-- a comment --><NAME>N"
                           "<INTU.XID>1</STMTTRN>");
    EXPECT_EQ(ParseText(BankStatement(body)).count, 1);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 1u);
    EXPECT_DOUBLE_EQ(T[0]->Amount(), 7);
    EXPECT_EQ(T[0]->Payee(), U("N"));
}

TEST(OFXReader, AmountsAsBanksWriteThem) {
    struct Case {
        const char* text;
        double expected;
    };
    // Expected readings: leading signs and a dollar sign go, a comma serves as the decimal point
    // ("87,50" gives 87.5), and leading zeros vanish. "-0" gives 0, and text with no digits gives
    // 0 while HasAmount still reports true, so the tag alone marks the amount as present.
    const Case cases[] = {
        {"-.50", -0.5},  {"-0.50", -0.5},      {".75", 0.75}, {"-12", -12},  {"+5.00", 5},
        {"87,50", 87.5}, {"-1234.5", -1234.5}, {"-0", 0},     {"$120", 120}, {"+0000000000050.00000", 50},
        {"abc", 0},
    };
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        ParseText(BankStatement(Trn(U("<TRNAMT>") + U(c.text))));
        const auto T = TransactionsOf(OnlyAccount());
        ASSERT_EQ(T.size(), 1u) << c.text;
        EXPECT_DOUBLE_EQ(T[0]->Amount(), c.expected) << c.text;
        EXPECT_TRUE(T[0]->HasAmount()) << c.text;
    }
}

TEST(OFXReader, LaterOfTrnamtAndTotalWins) {
    // Whichever of TRNAMT and TOTAL comes later sets the amount: 1 then 2 gives 2, and 3 then 4
    // gives 4.
    ParseText(BankStatement(Trn(U("<TRNAMT>1<TOTAL>2")) + Trn(U("<TOTAL>3<TRNAMT>4"))));
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_DOUBLE_EQ(T[0]->Amount(), 2);
    EXPECT_DOUBLE_EQ(T[1]->Amount(), 4);
}

// A balance written with either decimal separator is read whatever the user's separator is.
TEST(OFXReader, BalanceWithEitherDecimalSeparator) {
    struct Case {
        const char* text;
        char userSeparator;
        double expected;
    };
    // When both separators occur, the rows expect the last one to be the decimal point:
    // "-1,234.56" gives -1234.56 and "1.234,56" gives 1234.56 under either user setting. With a
    // single separator, it is taken as the decimal point either way.
    const Case cases[] = {
        {"87.50", '.', 87.5},         {"87,50", '.', 87.5},
        {"87.50", ',', 87.5},         {"87,50", ',', 87.5},
        {"-1,234.56", '.', -1234.56}, {"1.234,56", '.', 1234.56},
        {"1.234,56", ',', 1234.56},   {"100", ',', 100},
    };
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        PlatformLocale locale = PlatformLocale::posix();
        locale.decimalSeparator = QChar(c.userSeparator);
        // Each row sets the locale again, so a row does not depend on the separator left by the
        // previous one.
        SetCurrentLocale(locale);
        // One transaction dated before the ledger's DTASOF, so the statement balance is expected
        // on that line as well.
        ParseText(BankStatement(Trn(U("<TRNAMT>-10<DTPOSTED>20240105")),
                                U("<LEDGERBAL><BALAMT>") + U(c.text) + U("<DTASOF>20240131</LEDGERBAL>")));
        TParsedAccount* A = OnlyAccount();
        ASSERT_NE(A, nullptr) << c.text;
        EXPECT_DOUBLE_EQ(A->Balance(), c.expected) << c.text << " with " << c.userSeparator;
        // With a single transaction, its running balance equals the ledger balance.
        EXPECT_DOUBLE_EQ(TransactionsOf(A)[0]->Balance(), c.expected) << c.text;
    }
}

TEST(OFXReader, BalanceOnlyFromTheLedgerBalance) {
    // BALAMT appears inside AVAILBAL (5), loose before the ledger (6), inside LEDGERBAL (7) and
    // loose after it (8). Only 7, the value inside LEDGERBAL, may count.
    ParseText(BankStatement(Trn(U("<TRNAMT>-10")), U("<AVAILBAL><BALAMT>5<DTASOF>20240131</AVAILBAL>"
                                                     "<BALAMT>6<LEDGERBAL><BALAMT>7</LEDGERBAL><BALAMT>8")));
    ASSERT_NE(OnlyAccount(), nullptr);
    EXPECT_EQ(OnlyAccount()->RawBalance(), U("7"));
}

// SGML character entities in what the user sees are decoded; a doubly escaped text keeps one level.
TEST(OFXReader, EntitiesInNamesMemosAndOrganisation) {
    struct Case {
        const char *written, *read;
    };
    // Decoding is one level: "&amp;lt;" becomes "&lt;", not "<". Decimal and hex character
    // references are decoded. An "&" that starts no entity, as in "AT&T", is kept.
    const Case cases[] = {
        {"A &amp; B", "A & B"},
        {"&lt;DEFTPYMT&gt;", "<DEFTPYMT>"},
        {"TPAY &amp;lt;X&amp;gt;", "TPAY &lt;X&gt;"},
        {"Caf&#233; &#xE9;t&#xe9;", "Café été"},
        {"&quot;Q&quot; &apos;s", "\"Q\" 's"},
        {"AT&T", "AT&T"},
    };
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        const QString v = U(c.written);
        // The same text goes into NAME, MEMO and the statement's ORG, so the payee, raw name,
        // memo, raw memo and organisation must all decode alike.
        ParseText(
            BankStatement(Trn(U("<TRNAMT>1<NAME>") + v + U("<MEMO>") + v), U("<ORG>") + v + U("<FID>77")));
        TParsedAccount* A = OnlyAccount();
        ASSERT_NE(A, nullptr) << c.written;
        const auto T = TransactionsOf(A);
        ASSERT_EQ(T.size(), 1u);
        EXPECT_EQ(T[0]->Payee(), U(c.read)) << c.written;
        EXPECT_EQ(T[0]->RawName(), U(c.read)) << c.written;
        EXPECT_EQ(T[0]->Memo(), U(c.read)) << c.written;
        EXPECT_EQ(T[0]->RawMemo(), U(c.read)) << c.written;
        EXPECT_EQ(A->FinancialOrganization(), U(c.read)) << c.written;
        EXPECT_EQ(A->FinancialOrganizationID(), U("77"));
    }
}

TEST(OFXReader, DecodeAmpEntityDecodesOnlyAmp) {
    // "amp" matches in any letter case, every other entity is left as written, and "&amp;amp;"
    // loses only one level.
    EXPECT_EQ(DecodeAmpEntity(U("A &amp; B &AMP; C &Amp;")), U("A & B & C &"));
    EXPECT_EQ(DecodeAmpEntity(U("&lt;x&gt; &#233;")), U("&lt;x&gt; &#233;"));
    EXPECT_EQ(DecodeAmpEntity(U("&amp;amp;")), U("&amp;"));
}

// ---- Statements and accounts -----------------------------------------------------------------

TEST(OFXReader, StatementWithoutTransactionsLeavesNoAccount) {
    // "empty" names an account and a ledger balance but has an empty transaction list. "full"
    // opens a second statement in the same message set and closes both.
    const QString empty = U("<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM><ACCTID>1"
                            "</BANKACCTFROM><BANKTRANLIST></BANKTRANLIST><LEDGERBAL><BALAMT>5</LEDGERBAL>"
                            "</STMTRS></STMTTRNRS>");
    const QString full = U("<STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>2</BANKACCTFROM><BANKTRANLIST>"
                           "<STMTTRN><TRNAMT>1</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>");
    // The empty statement alone gives no account, even though it has an account ID and a balance.
    EXPECT_EQ(ParseText(SgmlFile(empty + U("</BANKMSGSRSV1>"))).count, 0);
    EXPECT_EQ(ParsedAccountList::Count(), 0);

    // Placed before a full statement, the empty one still leaves nothing; the only account is the
    // full one's, ID 2.
    EXPECT_EQ(ParseText(SgmlFile(empty + full)).count, 1);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(ParsedAccountList::At(0)->AccountID(), U("2"));

    // Also when the empty statement is the last thing in a truncated file.
    ParsedAccountList::DestroyAll();
    // A text cut off right after the transaction list opens, with no closing tags and no
    // transactions.
    EXPECT_EQ(ParseText(U("<OFX><STMTRS><ACCTID>9<BANKTRANLIST>")).count, 0);
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

// A second statement that starts before the first one ended: the open transaction goes to the
// first account, the second account gets only its own lines.
TEST(OFXReader, StatementStartInsideAStatement) {
    // The first STMTTRN is never closed before CCSTMTRS opens inside the still-open STMTRS.
    const QString body = U("<STMTRS><BANKACCTFROM><ACCTID>1</BANKACCTFROM><BANKTRANLIST>"
                           "<STMTTRN><TRNAMT>-1<NAME>first"
                           "<CCSTMTRS><CCACCTFROM><ACCTID>2</CCACCTFROM><BANKTRANLIST>"
                           "<STMTTRN><TRNAMT>-2<NAME>second</STMTTRN></BANKTRANLIST></CCSTMTRS>");
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 2);
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    TParsedAccount* bank = ParsedAccountList::At(0);
    TParsedAccount* card = ParsedAccountList::At(1);
    // The bank account is expected as CHECKING even though the markup gives no ACCTTYPE.
    EXPECT_EQ(bank->AccountType(), 1);
    EXPECT_EQ(bank->AccountRawType(), U("CHECKING"));
    EXPECT_EQ(card->AccountType(), 2);
    ASSERT_EQ(bank->Transactions().Count(), 1);
    ASSERT_EQ(card->Transactions().Count(), 1);
    EXPECT_EQ(bank->Transactions().First()->Payee(), U("first"));
    EXPECT_EQ(card->Transactions().First()->Payee(), U("second"));
}

TEST(OFXReader, TransactionListWithoutStatementOpensABankStatement) {
    // A transaction list with no statement tag before it.
    EXPECT_EQ(ParseText(U("<OFX><BANKTRANLIST><STMTTRN><TRNAMT>3</STMTTRN></BANKTRANLIST></OFX>")).count, 1);
    ASSERT_NE(OnlyAccount(), nullptr);
    EXPECT_EQ(OnlyAccount()->AccountType(), 1);
    EXPECT_EQ(OnlyAccount()->AccountRawType(), U("CHECKING"));
}

// A closing statement tag met outside a statement is passed over: the account tags after it do
// not reach the account of the statement before.
TEST(OFXReader, ClosingStatementTagOutsideAStatementIsIgnored) {
    // After the first statement closes, stray closing tags for STMTRS, CCSTMTRS and INVSTMTRS
    // surround account tags and a second transaction, all outside any statement.
    const QString body = U("<STMTRS><BANKACCTFROM><BANKID>111<ACCTID>1000<ACCTTYPE>CHECKING</BANKACCTFROM>"
                           "<BANKTRANLIST><STMTTRN><TRNAMT>1</STMTTRN></BANKTRANLIST></STMTRS>"
                           "</STMTRS><BANKID>999<ACCTID>9999<ACCTTYPE>SAVINGS<CURDEF>EUR</CCSTMTRS>"
                           "<STMTTRN><TRNAMT>2</STMTTRN></INVSTMTRS>");
    // The second transaction lies outside every statement and is not counted. The BANKID, ACCTID,
    // ACCTTYPE and CURDEF after the stray tag leave the first account unchanged, with its currency
    // still empty.
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 1);
    TParsedAccount* A = OnlyAccount();
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->AccountID(), U("1000"));
    EXPECT_EQ(A->BankID(), U("111"));
    EXPECT_EQ(A->AccountType(), 1);
    EXPECT_EQ(A->Currency(), U(""));
}

TEST(OFXReader, SignOnValuesAreIgnoredStatementValuesAreRead) {
    // ORG, FID and INTU.BID appear both in the sign-on block and inside STMTRS, with different
    // values in each.
    const QString body = U("<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO<MESSAGE>OK</STATUS>"
                           "<FI><ORG>Outside<FID>1</FI><INTU.BID>1</SONRS></SIGNONMSGSRSV1>"
                           "<STMTRS><ORG>Inside<FID>2<INTU.BID>3000<BANKACCTFROM><BANKID>7<BRANCHID>8"
                           "<ACCTID>9<ACCTTYPE>SAVINGS</BANKACCTFROM><BANKTRANLIST>"
                           "<STMTTRN><TRNAMT>1</STMTTRN></BANKTRANLIST></STMTRS>");
    ParseText(SgmlFile(body));
    TParsedAccount* A = OnlyAccount();
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->FinancialOrganization(), U("Inside"));
    EXPECT_EQ(A->FinancialOrganizationID(), U("2"));
    EXPECT_EQ(A->IntuBID(), U("3000"));
    EXPECT_EQ(A->BranchID(), U("8"));
    EXPECT_EQ(A->AccountType(), 8);
    EXPECT_EQ(A->AccountRawType(), U("SAVINGS"));
}

TEST(OFXReader, ErrorReplyWithoutStatementReadsNothing) {
    // A status block of error severity with no statement at all.
    const QString body = U("<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>2000<SEVERITY>ERROR"
                           "<MESSAGE>General Server Error</STATUS></STMTTRNRS></BANKMSGSRSV1>");
    const Result r = ParseText(SgmlFile(body));
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.delivered.empty());
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

// The account a transfer goes to does not overwrite the statement's own account.
TEST(OFXReader, BankTransferTargetKeepsTheStatementAccount) {
    // BANKACCTTO carries its own bank, branch, account and type. None of these may reach the
    // statement's account, which the test expects to keep 1000 and 111 with an empty branch.
    const QString trn = Trn(U("<TRNTYPE>XFER<TRNAMT>-100<NAME>To savings<BANKACCTTO><BANKID>222<BRANCHID>5"
                              "<ACCTID>2000<ACCTTYPE>SAVINGS</BANKACCTTO><MEMO>after the target"));
    EXPECT_EQ(ParseText(BankStatement(trn + Trn(U("<TRNAMT>1<NAME>next")))).count, 2);
    TParsedAccount* A = OnlyAccount();
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->AccountID(), U("1000"));
    EXPECT_EQ(A->BankID(), U("111"));
    EXPECT_EQ(A->BranchID(), U(""));
    EXPECT_EQ(A->AccountType(), 1);
    EXPECT_EQ(A->AccountRawType(), U("CHECKING"));
    const auto T = TransactionsOf(A);
    ASSERT_EQ(T.size(), 2u);
    // The MEMO after </BANKACCTTO> still belongs to the transfer's transaction.
    EXPECT_EQ(T[0]->Memo(), U("after the target"));
    EXPECT_EQ(T[1]->Payee(), U("next"));

    // A target left open (no end tag) ends with its transaction.
    ParsedAccountList::DestroyAll();
    // BANKACCTTO opens and never closes; then the list and the statement close, and a new
    // statement with ACCTID 3000 opens.
    const QString open = Trn(U("<TRNAMT>-1<BANKACCTTO><ACCTID>2000"));
    const QString after = U("</BANKTRANLIST></STMTRS><STMTRS><BANKACCTFROM><ACCTID>3000</BANKACCTFROM>"
                            "<BANKTRANLIST>") +
                          Trn(U("<TRNAMT>1"));
    ParseText(BankStatement(open + after));
    // Each account keeps its own ID, so the open target's 2000 reached neither account.
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    EXPECT_EQ(ParsedAccountList::At(0)->AccountID(), U("1000"));
    EXPECT_EQ(ParsedAccountList::At(1)->AccountID(), U("3000"));
}

// Card sub-accounts: the first <CCACCTTO> account number is recorded, the same again changes
// nothing, another one splits the statement into a new account.
TEST(OFXReader, CardTransferTargetRecordsOrSplitsSubAccounts) {
    // Transactions 1 and 2 name sub-account 01, transaction 3 names 02, and transaction 4 names
    // none. The expected split is 2 + 2, so the untargeted fourth stays with the 02 account opened
    // before it.
    const QString body = U("<CCSTMTRS><CURDEF>CAD<CCACCTFROM><ACCTID>4111</CCACCTFROM><BANKTRANLIST>") +
                         Trn(U("<TRNAMT>-1<CCACCTTO><ACCTID>01</CCACCTTO>")) +
                         Trn(U("<TRNAMT>-2<CCACCTTO><ACCTID>01</CCACCTTO>")) +
                         Trn(U("<TRNAMT>-3<CCACCTTO><ACCTID>02</CCACCTTO>")) + Trn(U("<TRNAMT>-4")) +
                         U("</BANKTRANLIST></CCSTMTRS>");
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 4);
    ASSERT_EQ(ParsedAccountList::Count(), 2);
    TParsedAccount* first = ParsedAccountList::At(0);
    TParsedAccount* second = ParsedAccountList::At(1);
    EXPECT_EQ(first->AccountID(), U("4111"));
    EXPECT_EQ(first->SubAccountID(), U("01"));
    // GetAccountID joins account and sub-account with a hyphen: 4111 and 01 give "4111-01".
    EXPECT_EQ(first->GetAccountID(), U("4111-01"));
    EXPECT_EQ(first->Transactions().Count(), 2);
    EXPECT_EQ(second->AccountID(), U("4111"));
    EXPECT_EQ(second->SubAccountID(), U("02"));
    // The split account takes its type, raw type and currency from the statement.
    EXPECT_EQ(second->AccountType(), 2);
    EXPECT_EQ(second->AccountRawType(), U("CREDITCARD"));
    EXPECT_EQ(second->Currency(), U("CAD"));
    EXPECT_EQ(second->Transactions().Count(), 2);
}

// A card target outside any transaction records the sub-account on an account that then gets no
// transaction of its own: the reader leaves no empty account behind.
TEST(OFXReader, NoEmptyAccountLeftByACardSplit) {
    // The CCACCTTO before BANKTRANLIST records 01 on the statement's account; the only transaction
    // then names 02.
    const QString body = U("<CCSTMTRS><CCACCTFROM><ACCTID>4111</CCACCTFROM><CCACCTTO><ACCTID>01</CCACCTTO>"
                           "<BANKTRANLIST>") +
                         Trn(U("<TRNAMT>-1<CCACCTTO><ACCTID>02</CCACCTTO>")) +
                         U("</BANKTRANLIST></CCSTMTRS>");
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 1);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    // Only the 02 account remains, holding the transaction; the 01 account that got nothing is not
    // in the list.
    EXPECT_EQ(ParsedAccountList::At(0)->SubAccountID(), U("02"));
    EXPECT_EQ(ParsedAccountList::At(0)->Transactions().Count(), 1);
}

// A tag opens or closes an investment transaction by its whole name only: <A>, <I>, <IN>, <P>,
// <B>, <TRANS> or <SELL> lie inside aggregate names but make no transaction.
TEST(OFXReader, OnlyWholeAggregateNamesMakeTransactions) {
    // Only two transactions are expected, and the second's row is 2, so no stray tag used up a row
    // number.
    const Result r = ParseLines(FixtureLines(U("stray-short-tags.ofx")), U("stray.ofx"));
    EXPECT_EQ(r.count, 2);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_EQ(T[0]->Payee(), U("CORNER SHOP"));
    EXPECT_EQ(T[1]->Payee(), U("PAYROLL"));
    EXPECT_EQ(T[1]->Row(), 2);
}

// Thousands of distinct tags, in any letter case, are told apart and still recognised.
TEST(OFXReader, ManyDistinctTags) {
    QString body;
    // 3000 distinct unknown tags with values come before the transaction, and 3000 more in lower
    // case come after it.
    for (int i = 0; i < 3000; ++i)
        body += QStringLiteral("<X-%1>%1").arg(i);
    // Mixed-case opening tags with an upper-case closing tag; the second transaction, after all
    // the unknown tags, uses a lower-case TRNAMT.
    body += U("<StmtTrn><TrnAmt>-2<NAME>after many</STMTTRN>");
    for (int i = 0; i < 3000; ++i)
        body += QStringLiteral("<x-%1>%1").arg(i);
    EXPECT_EQ(ParseText(BankStatement(body + Trn(U("<trnamt>3")))).count, 2);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_DOUBLE_EQ(T[0]->Amount(), -2);
    EXPECT_EQ(T[0]->Payee(), U("after many"));
    EXPECT_DOUBLE_EQ(T[1]->Amount(), 3);
}

// ---- Transactions ----------------------------------------------------------------------------

TEST(OFXReader, DatesOfATransaction) {
    struct Case {
        const char* fields;
        TDateTime date, initiated, settle, trade;
    };
    // Date, settle and trade dates fall back to the posted date, and InitiatedDate to the user
    // date, else to Date. DTUSER alone fills all four. With DTTRADE and DTSETTLE, Date and
    // InitiatedDate take the settle date, 6 January. With no date, all four are 0.
    const Case cases[] = {
        {"<DTPOSTED>20240105<DTUSER>20240104", Dt(2024, 1, 5), Dt(2024, 1, 4), Dt(2024, 1, 5),
         Dt(2024, 1, 5)},
        {"<DTUSER>20240104", Dt(2024, 1, 4), Dt(2024, 1, 4), Dt(2024, 1, 4), Dt(2024, 1, 4)},
        {"<DTTRADE>20240103<DTSETTLE>20240106", Dt(2024, 1, 6), Dt(2024, 1, 6), Dt(2024, 1, 6),
         Dt(2024, 1, 3)},
        {"<TRNAMT>1", 0, 0, 0, 0},
        // A posted date that does not convert is 0; the later dates do not stand in for it.
        {"<DTPOSTED>20240230<DTUSER>20240104", 0, Dt(2024, 1, 4), 0, 0},
    };
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        ParseText(BankStatement(Trn(U(c.fields))));
        const auto T = TransactionsOf(OnlyAccount());
        ASSERT_EQ(T.size(), 1u) << c.fields;
        EXPECT_EQ(T[0]->Date(), c.date) << c.fields;
        EXPECT_EQ(T[0]->InitiatedDate(), c.initiated) << c.fields;
        EXPECT_EQ(T[0]->SettleDate(), c.settle) << c.fields;
        EXPECT_EQ(T[0]->TradeDate(), c.trade) << c.fields;
    }
}

TEST(OFXReader, UserDateDoesNotCarryOver) {
    // The second transaction's InitiatedDate is expected to be its own posted date, 10 January,
    // not the first one's 1 January.
    ParseText(BankStatement(Trn(U("<DTPOSTED>20240105<DTUSER>20240101<TRNAMT>1")) +
                            Trn(U("<DTPOSTED>20240110<TRNAMT>2"))));
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_EQ(T[0]->InitiatedDate(), Dt(2024, 1, 1));
    EXPECT_EQ(T[1]->InitiatedDate(), Dt(2024, 1, 10));
}

// A transaction without date and amount is left out (the report names it); one with either is kept.
TEST(OFXReader, EmptyTransactionIsLeftOut) {
    // An empty STMTTRN on its own leaves no transaction and no account.
    EXPECT_EQ(ParseText(BankStatement(U("<STMTTRN></STMTTRN>"))).count, 0);
    EXPECT_EQ(ParsedAccountList::Count(), 0);
    ParsedAccountList::DestroyAll();
    // An empty STMTTRN followed by one with only a date. The dated one is kept without an amount
    // at row 2, so the dropped one still took row 1.
    EXPECT_EQ(ParseText(BankStatement(U("<STMTTRN></STMTTRN>") + Trn(U("<DTPOSTED>20240105")))).count, 1);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 1u);
    EXPECT_EQ(T[0]->Date(), Dt(2024, 1, 5));
    EXPECT_FALSE(T[0]->HasAmount());
    EXPECT_EQ(T[0]->Row(), 2);
}

TEST(OFXReader, RepeatedNamesAndTypesShareTheirText) {
    // Statements repeat payees and types: equal values are held once, and reading them that way
    // changes nothing else.
    ParseText(BankStatement(Trn(U("<TRNTYPE>DEBIT<TRNAMT>-1<NAME>CORNER SHOP<MEMO>a")) +
                            Trn(U("<TRNTYPE>CREDIT<TRNAMT>2<NAME>ACME<MEMO>b")) +
                            Trn(U("<TRNTYPE>DEBIT<TRNAMT>-3<NAME>CORNER SHOP<MEMO>c")) +
                            Trn(U("<TRNTYPE>DEBIT<TRNAMT>-4<NAME>CORNER SHOPS<MEMO>d"))));
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 4u);
    EXPECT_EQ(T[0]->Payee(), U("CORNER SHOP"));
    // Equal constData pointers mean the two "CORNER SHOP" payees share one buffer. "CORNER SHOPS"
    // differs by one letter and is checked only by value.
    EXPECT_EQ(T[0]->Payee().constData(), T[2]->Payee().constData());
    // RawName of one transaction and MappedPayee of another with the same text share a buffer too.
    EXPECT_EQ(T[0]->RawName().constData(), T[2]->MappedPayee().constData());
    EXPECT_EQ(T[3]->Payee(), U("CORNER SHOPS"));
    EXPECT_EQ(T[1]->Payee(), U("ACME"));
    EXPECT_EQ(T[1]->TransType(), U("CREDIT"));
    EXPECT_EQ(T[2]->TransType(), U("DEBIT"));
    EXPECT_EQ(T[2]->TransType().constData(), T[3]->TransType().constData());
    EXPECT_EQ(T[2]->Memo(), U("c"));
}

TEST(OFXReader, RateOnlyWhenPositive) {
    struct Case {
        const char* rate;
        double expected;
    };
    // A rate of 0, a negative rate or non-numeric text leaves the rate at 1.0; only 1.25 is taken.
    const Case cases[] = {{"0", 1.0}, {"-1.5", 1.0}, {"abc", 1.0}, {"1.25", 1.25}};
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        ParseText(
            BankStatement(Trn(U("<TRNAMT>1<CURRENCY><CURRATE>") + U(c.rate) + U("<CURSYM>EUR</CURRENCY>"))));
        const auto T = TransactionsOf(OnlyAccount());
        ASSERT_EQ(T.size(), 1u);
        EXPECT_DOUBLE_EQ(T[0]->Rate(), c.expected) << c.rate;
        // CURSYM inside CURRENCY sets the transaction currency whatever the rate did.
        EXPECT_EQ(T[0]->Currency(), U("EUR"));
    }
}

TEST(OFXReader, InvestmentAggregateWithTradeDateOnly) {
    // Three aggregates: a stock buy with trade date, security ID, units, price, markup and total;
    // an option sale with only a trade date; and an option buy with no date at all.
    const QString body = U("<INVSTMTRS><INVACCTFROM><ACCTID>7</INVACCTFROM><INVTRANLIST>"
                           "<BUYSTOCK><INVBUY><INVTRAN><FITID>1<DTTRADE>20240315</INVTRAN>"
                           "<SECID><UNIQUEID>X1<UNIQUEIDTYPE>TICKER</SECID><UNITS>3<UNITPRICE>10.5"
                           "<MARKUP>0.25<TOTAL>-31.75</INVBUY><BUYTYPE>BUY</BUYSTOCK>"
                           "<SELLOPT><INVSELL><INVTRAN><FITID>2<DTTRADE>20240316</INVTRAN><UNITS>-1"
                           "<TOTAL>5</INVSELL><OPTSELLTYPE>SELLTOCLOSE</SELLOPT>"
                           "<BUYOPT><INVBUY><INVTRAN><FITID>3</INVTRAN><TOTAL>-1</INVBUY>"
                           "<OPTBUYTYPE>BUYTOOPEN</BUYOPT>"
                           "</INVTRANLIST></INVSTMTRS>");
    // All three count, the dateless option buy included, since each has an amount from TOTAL.
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 3);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 3u);
    EXPECT_EQ(T[0]->InvestmentAction(), U("BUYSTOCK"));
    // With no DTSETTLE, the trade date becomes Date.
    EXPECT_EQ(T[0]->Date(), Dt(2024, 3, 15));
    EXPECT_DOUBLE_EQ(T[0]->Quantity(), 3);
    EXPECT_DOUBLE_EQ(T[0]->Price(), 10.5);
    EXPECT_DOUBLE_EQ(T[0]->Markup(), 0.25);
    EXPECT_DOUBLE_EQ(T[0]->Amount(), -31.75);
    EXPECT_EQ(T[0]->SecurityID(), U("X1"));
    EXPECT_EQ(T[0]->SecurityType(), U("TICKER"));
    EXPECT_EQ(T[1]->InvestmentAction(), U("SELLOPT"));
    // OPTSELLTYPE and OPTBUYTYPE come after the inner INVSELL or INVBUY closes but before the
    // aggregate does, and still reach it.
    EXPECT_EQ(T[1]->OptionSellType(), U("SELLTOCLOSE"));
    EXPECT_EQ(T[2]->InvestmentAction(), U("BUYOPT"));
    EXPECT_EQ(T[2]->OptionBuyType(), U("BUYTOOPEN"));
}

TEST(OFXReader, AggregateOpenedWhileAnotherIsOpen) {
    // BUYMF is never closed before REINVEST opens. BUYMF must keep FITID A and total -1, and
    // REINVEST must start fresh with B and -2.
    const QString body = U("<INVSTMTRS><INVTRANLIST>"
                           "<BUYMF><INVBUY><INVTRAN><FITID>A<DTTRADE>20240101</INVTRAN><TOTAL>-1</INVBUY>"
                           "<REINVEST><INVTRAN><FITID>B<DTTRADE>20240102</INVTRAN><TOTAL>-2</REINVEST>"
                           "</INVTRANLIST></INVSTMTRS>");
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 2);
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 2u);
    EXPECT_EQ(T[0]->InvestmentAction(), U("BUYMF"));
    EXPECT_EQ(T[0]->Reference(), U("A"));
    EXPECT_DOUBLE_EQ(T[0]->Amount(), -1);
    EXPECT_EQ(T[1]->InvestmentAction(), U("REINVEST"));
    EXPECT_EQ(T[1]->Reference(), U("B"));
    EXPECT_DOUBLE_EQ(T[1]->Amount(), -2);
}

TEST(OFXReader, SecurityWithoutIdentifierIsNotRegistered) {
    // The first security has a type but no UNIQUEID, and the second has UNIQUEID 5 with an empty
    // UNIQUEIDTYPE.
    const QString body =
        U("<SECLIST><STOCKINFO><SECINFO><SECID><UNIQUEIDTYPE>CUSIP</SECID><SECNAME>No id"
          "</SECINFO></STOCKINFO><STOCKINFO><SECINFO><SECID><UNIQUEID>5<UNIQUEIDTYPE></SECID>"
          "<SECNAME>Typeless<TICKER>TL</SECINFO></STOCKINFO></SECLIST>");
    EXPECT_EQ(ParseText(SgmlFile(body)).count, 0);
    ASSERT_EQ(SecurityRegistry::Count(), 1);
    // Keys are "type:id", as "CUSIP:000111222" showed earlier; an empty type is stored under
    // INTERNAL.
    EXPECT_EQ(SecurityRegistry::Key(0), U("INTERNAL:5"));
    EXPECT_EQ(SecurityRegistry::At(0)->Name, U("Typeless"));
}

TEST(OFXReader, EnhanceMemoRunsBeforeDelivery) {
    // The NAME is generic purchase text and the MEMO names the shop. The payee is expected to come
    // from the memo, while RawName keeps the NAME.
    ParseText(BankStatement(Trn(U("<TRNAMT>-3<NAME>POS PURCHASE<MEMO>CORNER SHOP"))));
    const auto T = TransactionsOf(OnlyAccount());
    ASSERT_EQ(T.size(), 1u);
    EXPECT_EQ(T[0]->Payee(), U("CORNER SHOP"));
    EXPECT_EQ(T[0]->RawName(), U("POS PURCHASE"));
}

// ---- Damaged input ---------------------------------------------------------------------------

TEST(OFXReader, TruncatedFile) {
    // Cut inside the third transaction: the open transaction is dropped, the rest is kept.
    const QStringList lines = FixtureLines(U("bank_sgml.qfx"));
    // Cuts the lines before the CHECKNUM of the third transaction, leaving it open at the end of
    // input.
    const qsizetype cut = lines.indexOf(U("<CHECKNUM>1042"));
    ASSERT_GT(cut, 0);
    const Result r = ParseLines(lines.mid(0, cut), U("cut.qfx"));
    EXPECT_EQ(r.count, 2);
    ASSERT_NE(OnlyAccount(), nullptr);
    EXPECT_EQ(OnlyAccount()->Transactions().Count(), 2);
    EXPECT_EQ(r.delivered.size(), 2u);
    // Ending mid-transaction still produces the closing mode-2 event.
    EXPECT_EQ(r.events.back(), (LoadEvent{2, 0}));
}

// Every cut of a file, at every character, reads without failing and never finds more than the
// whole file holds, in SGML and in one-line XML.
TEST(OFXReader, EveryPrefixOfAFileReadsSafely) {
    for (const char* fixture : {"bank_sgml.qfx", "bank_oneline.ofx", "investment.ofx"}) {
        const QString text =
            DecodeSystemText(testsupport::ReadAll(testsupport::FixturePath(U("ofx/") + U(fixture))));
        ASSERT_FALSE(text.isEmpty());
        // Lengths 0, 3, 6 and so on, up to the text's size, so the empty text is the first case
        // and every cut lands somewhere different in tags and values.
        for (qsizetype n = 0; n <= text.size(); n += 3) {
            ParsedAccountList::DestroyAll();
            const Result r = ParseText(text.left(n), U("cut.ofx"));
            // No prefix may give more than the four transactions each of these fixtures holds.
            ASSERT_LE(r.count, 4) << fixture << " cut at " << n;
            ASSERT_FALSE(r.events.empty());
            ASSERT_EQ(r.events.front(), (LoadEvent{0, 0}));
            ASSERT_EQ(r.events.back(), (LoadEvent{2, 0}));
            // Every counted transaction was delivered.
            ASSERT_EQ(static_cast<int>(r.delivered.size()), r.count);
            for (TParsedAccount* A : ParsedAccountList::Items())
                ASSERT_TRUE(A->HasTransactions()) << fixture << " cut at " << n;
        }
    }
}

TEST(OFXReader, TextThatIsNotOfx) {
    struct Case {
        const char* what;
        QStringList lines;
    };
    // Inputs with no start marker, or with the marker followed by broken tags and entities, by an
    // unterminated tag, or by binary bytes. The binary row is built with an explicit length of 13,
    // so its NUL bytes stay in the string.
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"CSV", FixtureLines(U("not_ofx.csv"))},
        {"markup without marker", {U("<html><body><p>1 < 2 > 0</p>"), U("<STMTTRN><TRNAMT>1</STMTTRN>")}},
        {"marker then garbage", {U("<OFX>"), U("<<<>>><>< <STMTRS <> >> <</"), U("&&#;&#x;<")}},
        {"marker then an endless tag", {U("<OFX><STMTRS><STMTTRN><TRNAMT"), U("1.00"), U("more")}},
        {"binary", {QString::fromLatin1(QByteArray("\x00\x01\xff<OFX>\x00<\x00>\x7f", 13))}},
    };
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        const Result r = ParseLines(c.lines, U("junk.ofx"));
        EXPECT_EQ(r.count, 0) << c.what;
        EXPECT_TRUE(r.delivered.empty()) << c.what;
        EXPECT_EQ(ParsedAccountList::Count(), 0) << c.what;
        ASSERT_GE(r.events.size(), 2u) << c.what;
        EXPECT_EQ(r.events.front(), (LoadEvent{0, 0})) << c.what;
        EXPECT_EQ(r.events.back(), (LoadEvent{2, 0})) << c.what;
    }
}

// Reading holds a bounded buffer whatever the shape: a line longer than a piece is taken in pieces
// (cut inside tags and values), text before a tag goes at once, a long tag is known only when the
// rest of it is blanks, and a value is used up to 64 KiB. None of that changes what a statement
// reads as.
TEST(OFXReader, LongLinesTagsAndValuesReadAsTheyWouldWhole) {
    QString many;
    // 3000 transactions with amounts -0.25, -1.25, -2.25 and so on, and numbered payees and memos.
    for (int i = 0; i < 3000; ++i)
        many += Trn(QStringLiteral("<DTPOSTED>20240105<TRNAMT>-%1.25<NAME>PAYEE %1<MEMO>MEMO %1").arg(i));
    const QString multiLine = BankStatement(many);
    ParseText(multiLine);
    const QStringList reference = Describe();
    // One line for the account plus one per transaction: 1 + 3000.
    ASSERT_EQ(reference.size(), 3001);
    ParsedAccountList::DestroyAll();
    QString oneLine = multiLine;
    oneLine.replace(QChar('\n'), QString());
    // Confirms the single line really exceeds 3 × 64 KiB, that is 196,608 characters, before
    // comparing it with the multi-line reading.
    ASSERT_GT(oneLine.size(), 3 * 64 * 1024);
    EXPECT_EQ(ParseText(oneLine).count, 3000);
    EXPECT_EQ(Describe(), reference);

    // Rows: 300,000 junk characters before the first tag; 1,000 blanks before ">", still read as
    // STMTTRN; and 1,000 letters making an unknown tag, so nothing is counted. Then a
    // 100,000-letter memo kept to 65,536 characters, and a 100,000-letter unknown value that must
    // not swallow the MEMO after it.
    struct Case {
        const char* what;
        QString body;
        int count;
        qsizetype memoSize;
    } const cases[] = {
        {"junk before the tags", QString(300000, QChar('j')) + Trn(U("<TRNAMT>1<MEMO>m")), 1, 1},
        {"blanks before the bracket",
         U("<STMTTRN") + QString(1000, QChar(' ')) + U("><TRNAMT>1<MEMO>m</STMTTRN>"), 1, 1},
        {"a long unknown tag", U("<STMTTRN") + QString(1000, QChar('x')) + U("><TRNAMT>1<MEMO>m</STMTTRN>"),
         0, 0},
        {"a long memo", Trn(U("<TRNAMT>1<MEMO>") + QString(100000, QChar('m'))), 1, 64 * 1024},
        {"a long unknown value", Trn(U("<TRNAMT>1<X-NOTE>") + QString(100000, QChar('n')) + U("<MEMO>m")), 1,
         1},
    };
    for (const Case& c : cases) {
        ParsedAccountList::DestroyAll();
        EXPECT_EQ(ParseText(BankStatement(c.body)).count, c.count) << c.what;
        const auto T = TransactionsOf(OnlyAccount());
        // For the long unknown tag there is no transaction to check.
        if (c.count == 0) continue;
        ASSERT_EQ(T.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(T[0]->Amount(), 1) << c.what;
        EXPECT_EQ(T[0]->RawMemo().size(), c.memoSize) << c.what;
    }
}

// ---- Load callback protocol ------------------------------------------------------------------

TEST(OFXReader, LoadCallbackProtocol) {
    // multi_account.qfx holds one savings transaction and three card ones.
    const Result r = ParseLines(FixtureLines(U("multi_account.qfx")), U("m.qfx"));
    ASSERT_EQ(r.count, 4);
    ASSERT_GE(r.events.size(), 8u);
    EXPECT_EQ(r.events.front(), (LoadEvent{0, 0}));
    EXPECT_EQ(r.events.back(), (LoadEvent{2, 0}));
    // Delivery: after each transaction, its index within its account.
    const std::vector<LoadEvent> delivery(r.events.end() - 5, r.events.end() - 1);
    EXPECT_EQ(delivery, (std::vector<LoadEvent>{{1, 0}, {1, 0}, {1, 1}, {1, 2}}));
    // Reading: one progress call per pass with the number of transactions completed so far.
    int last = 0;
    // Every event between the first and the delivery events is a reading event whose progress
    // never falls and ends at 4.
    for (auto it = r.events.begin() + 1; it != r.events.end() - 5; ++it) {
        EXPECT_EQ(it->mode, 1);
        EXPECT_GE(it->progress, last);
        last = it->progress;
    }
    EXPECT_EQ(last, 4);
}

TEST(OFXReader, FalseAtTheFirstProgressCallStopsAtOnce) {
    // Answering true at the very first call yields only the start, one progress event and the end,
    // with no account and no delivery.
    const Result r =
        ParseLines(FixtureLines(U("bank_sgml.qfx")), U("b.qfx"), [](int, int, int) { return true; });
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.events, (std::vector<LoadEvent>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(r.delivered.empty());
    EXPECT_EQ(ParsedAccountList::Count(), 0);
}

TEST(OFXReader, FalseDuringReadingKeepsWhatWasRead) {
    bool stopped = false;
    const Result r =
        ParseLines(FixtureLines(U("bank_sgml.qfx")), U("b.qfx"), [&stopped](int, int progress, int) {
            // Answers true once, the first time progress reaches 2, and false otherwise. The two
            // transactions completed by then are kept and delivered.
            if (stopped || progress < 2) return false;
            stopped = true;
            return true;
        });
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.delivered.size(), 2u);
    EXPECT_EQ(r.events.back(), (LoadEvent{2, 0}));
}

TEST(OFXReader, FalseDuringDeliveryEndsOnlyThatAccount) {
    // The savings account holds one transaction, the card three: stop after the card's first.
    const Result r = ParseLines(FixtureLines(U("multi_account.qfx")), U("m.qfx"),
                                [](int, int, int delivered) { return delivered == 2; });
    // The count still reports all four read. Answering true when the third value reaches 2 ends
    // delivery of the card after its first line.
    EXPECT_EQ(r.count, 4);
    ASSERT_EQ(r.delivered.size(), 2u);
    // The second delivery is the card's first transaction; the card still keeps all three
    // afterwards.
    EXPECT_EQ(r.delivered[1]->Reference(), U("CC-2"));
    // Undelivered transactions stay in their account.
    EXPECT_EQ(ParsedAccountList::At(1)->Transactions().Count(), 3);
}

TEST(OFXReader, CallbacksMayBeAbsent) {
    // Empty std::function objects are passed for both the load and the view callbacks.
    EXPECT_EQ(TOFXParser::ParseStrings(FixtureLines(U("bank_sgml.qfx")), U("b.qfx"), {}, {}), 4);
    EXPECT_EQ(ParsedAccountList::Count(), 1);
}

TEST(OFXReader, ExceptionFromACallbackStillEndsTheRead) {
    std::vector<LoadEvent> events;
    int views = 0;
    const TLoadCallback load = [&events](int mode, int progress) {
        events.push_back({mode, progress});
        return true;
    };
    const TImportItemCallback view = [&views](TParsedTransaction*) {
        // The receiver throws at its second transaction.
        if (++views == 2) throw std::runtime_error("receiver failed");
    };
    EXPECT_THROW(TOFXParser::ParseStrings(FixtureLines(U("bank_sgml.qfx")), U("b.qfx"), load, view),
                 std::runtime_error);
    ASSERT_FALSE(events.empty());
    // Despite the exception, the mode-2 end event is recorded and the account keeps all four
    // transactions.
    EXPECT_EQ(events.back(), (LoadEvent{2, 0}));
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(ParsedAccountList::At(0)->Transactions().Count(), 4);
}

// ---- Files and dates -------------------------------------------------------------------------

TEST(OFXReader, ParseFile) {
    int delivered = 0;
    const TImportItemCallback view = [&delivered](TParsedTransaction*) { ++delivered; };
    // ParseFile reads from disk by path, and the account's FileName is the path's last part.
    EXPECT_EQ(TOFXParser::ParseFile(testsupport::FixturePath(U("ofx/bank_sgml.qfx")), {}, view), 4);
    EXPECT_EQ(delivered, 4);
    ASSERT_EQ(ParsedAccountList::Count(), 1);
    EXPECT_EQ(ParsedAccountList::At(0)->FileName(), U("bank_sgml.qfx"));

    std::vector<LoadEvent> events;
    const TLoadCallback load = [&events](int mode, int progress) {
        events.push_back({mode, progress});
        return true;
    };
    // A missing file gives 0, and the load callback sees only the start and end events.
    EXPECT_EQ(TOFXParser::ParseFile(testsupport::FixturePath(U("ofx/no such file.ofx")), load, view), 0);
    EXPECT_EQ(events, (std::vector<LoadEvent>{{0, 0}, {2, 0}}));
}

TEST(OFXReader, OFXStrToDate) {
    struct Case {
        const char* text;
        TDateTime expected;
    };
    // A fraction after the seconds becomes milliseconds, cut after three digits (".123456" gives
    // 123). A bracketed zone does not shift the time, a date alone or a date with hours and
    // minutes is accepted, and ":014" after the seconds is dropped. Invalid dates or times, too
    // short or empty text, non-digits and an exponent all give 0.
    const Case cases[] = {
        {"20240315120000.500[-5:EST]", Dt(2024, 3, 15, 12, 0, 0, 500)},
        {"20240315120000.5", Dt(2024, 3, 15, 12, 0, 0, 500)},
        {"20240315120000.123456", Dt(2024, 3, 15, 12, 0, 0, 123)},
        {"20240315120000[0:GMT]", Dt(2024, 3, 15, 12)},
        {"20240315", Dt(2024, 3, 15)},
        {"202403151230", Dt(2024, 3, 15, 12, 30)},
        {"20180804093914:014", Dt(2018, 8, 4, 9, 39, 14)},
        {"20240315120000.000[-:EST]", Dt(2024, 3, 15, 12)},
        {"20240230", 0},
        {"20241301", 0},
        {"20240315250000", 0},
        {"20240315126000", 0},
        {"2024", 0},
        {"", 0},
        {"abcd0101", 0},
        {"20240315120000.5e9", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TOFXParser::OFXStrToDate(U(c.text)), c.expected) << c.text;

    // Fractions of every length read as the general number reading reads them: a blank after the
    // fraction takes that reading, which trims it.
    std::mt19937 rng(11);
    // Runs 300 random fractions for each length from 1 to 18 digits from the fixed seed 11.
    // Lengths near 18 go past what a double holds exactly, so both readings must round alike.
    for (int digits = 1; digits <= 18; ++digits) {
        for (int i = 0; i < 300; ++i) {
            QString fraction = U(".");
            for (int k = 0; k < digits; ++k)
                fraction += QChar('0' + static_cast<int>(rng() % 10));
            const QString text = U("20240315120000") + fraction;
            EXPECT_EQ(TOFXParser::OFXStrToDate(text), TOFXParser::OFXStrToDate(text + U(" ")))
                << text.toStdString();
        }
    }
}
