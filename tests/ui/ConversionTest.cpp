/*
 * Tests of writing the loaded transactions out as a QFX file. ConvertTest loads two transactions
 * of one checking account and sets the window's file name, then btSaveClick runs the save dialog
 * through ScriptedHost, while MessageLog catches every message and answers every question.
 * SaveOFXFile is called directly where no dialog is wanted. Other tests cover the proposed output
 * name, the currency and bank identifier controls, the extension forced on typed names, and the
 * failure paths: cancelled saves, refused outputs, failed writes and account numbers that collide
 * once reduced to digits.
 */
#include "DocumentTestSupport.h"
#include "model/OFXParser.h"
#include "support/FailingWrites.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;
using testsupport::ReadAll;

// An existing .qfx name, of any case, gets "-new" so the proposal differs from the source; any
// other extension, and only the last one, becomes .qfx; an empty box or the placeholder gives
// file1.qfx.
TEST(Conversion, NameProposal) {
    const QString placeholder = QStringLiteral("Type a file name here or browse and load...");
    struct Case {
        const char* box;
        const char* proposal;
    } cases[] = {
        {"/data/statement.qfx", "statement-new.qfx"},
        {"/data/statement.QFX", "statement-new.qfx"},
        {"/data/statement.pdf", "statement.qfx"},
        {"/data/march.2024.ofx", "march.2024.qfx"},
        {"", "file1.qfx"},
        {"Type a file name here or browse and load...", "file1.qfx"},
    };
    // ProposeOutputName is static, so the cases need no document.
    for (const Case& c : cases)
        EXPECT_EQ(TMainDocument::ProposeOutputName(QString::fromUtf8(c.box), placeholder),
                  QString::fromUtf8(c.proposal))
            << c.box;
}

namespace {

class ConvertTest : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedHost host;
    MessageLog log;
    TMainDocument doc;
    TParsedAccount* bank = nullptr;

    void SetUp() override {
        doc.SetHost(&host);
        bank = MakeAccount(QStringLiteral("1234"), QStringLiteral("CHECKING"));
        Load(doc, {MakeTx(bank, {"SHOP", "", -10.5, EncodeDate(2024, 3, 1)}),
                   MakeTx(bank, {"PAY", "", 1000, EncodeDate(2024, 3, 5)})});
        // A .pdf name in the temporary folder: the save dialog is offered statement.qfx in that
        // folder.
        doc.controls().edFileName = dir.filePath(QStringLiteral("statement.pdf"));
    }
};

} // namespace

TEST_F(ConvertTest, WriterSettingsReachTheFile) {
    TMainControls& c = doc.controls();
    TOFXParser::FillCurrencies(c.edOFXCurrency.items);
    c.edOFXCurrency.SelectByText(QStringLiteral("EUR"));
    c.ForceCurrency = true;
    c.edINTUBID.text = QStringLiteral("4321");
    c.edOFXBankID.text = QStringLiteral("987654321");
    c.cbBranchID.text = QStringLiteral("BR7");
    c.edOFXBalance = 1234.5;
    // The Unicode choice gives a UTF-8 byte order mark and CHARSET:CSUNICODE in the header.
    c.cbOFXOutputEncoding.SelectByText(QStringLiteral("Unicode"));
    // The user answers out.txt, yet the file is written as out.qfx; the balance 1234.5 is written
    // with two decimals.
    host.saveAnswer = dir.filePath(QStringLiteral("out.txt"));
    doc.btSaveClick();
    EXPECT_EQ(host.lastSave.fileName, QStringLiteral("statement.qfx"));
    EXPECT_EQ(host.lastSave.initialDir, dir.path());
    const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("out.qfx")));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    for (const char* line : {"CHARSET:CSUNICODE\r\n", "<INTU.BID>4321\r\n", "<CURDEF>EUR\r\n",
                             "<BANKID>987654321\r\n", "<BRANCHID>BR7\r\n", "<BALAMT>1234.50\r\n",
                             "<TRNAMT>-10.50\r\n", "<DTSTART>20240301", "<DTEND>20240305"})
        EXPECT_TRUE(bytes.contains(line)) << line;
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
}

TEST_F(ConvertTest, NothingCheckedOrCancelledWritesNothing) {
    // Both rows are selected; SelectedCheckClick(1) leaves nothing checked, so the save stops
    // before any dialog.
    doc.SetSelection({0, 1});
    doc.SelectedCheckClick(1);
    doc.btSaveClick();
    EXPECT_EQ(host.saveDialogs, 0);
    // With the rows checked again the dialog opens once, but no name comes back from it and the
    // folder stays empty.
    doc.SelectedCheckClick(0);
    doc.btSaveClick();
    EXPECT_EQ(host.saveDialogs, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ConvertTest, ForcedExtensionIsConfirmedBeforeReplacing) {
    const QString existing = dir.filePath(QStringLiteral("out.qfx"));
    testsupport::WriteFile(existing, "keep");
    host.saveAnswer = dir.filePath(QStringLiteral("out.txt"));
    // out.txt becomes out.qfx, which already exists, so the document asks before replacing; No
    // keeps the file, Yes replaces it.
    log.answer = IDNO;
    doc.btSaveClick();
    EXPECT_EQ(ReadAll(existing), QByteArray("keep"));
    ASSERT_EQ(log.texts.size(), 1);
    log.answer = IDYES;
    doc.btSaveClick();
    EXPECT_TRUE(ReadAll(existing).contains("<STMTTRN>"));
    // The name the dialog itself showed was confirmed there.
    host.saveAnswer = existing;
    // When the dialog itself returned out.qfx no further question is asked: the log still holds
    // only the two earlier questions.
    doc.btSaveClick();
    EXPECT_EQ(log.texts.size(), 2);
}

TEST_F(ConvertTest, StaleDateRangeOfAnEarlierLoadIsNotWritten) {
    // An account that outlived a cleared load: only what it holds now counts.
    doc.ClearListView();
    TParsedAccount* shared = MakeAccount(QStringLiteral("5555"), QStringLiteral("CHECKING"));
    TParsedTransaction* old = MakeTx(shared, {"OLD", "", -1, EncodeDate(2020, 1, 1)});
    // The earlier transaction is deleted before the load, so the written start date comes only
    // from the 2024-06-01 transaction the account still holds.
    delete old;
    Load(doc, {MakeTx(shared, {"NEW", "", -1, EncodeDate(2024, 6, 1)})});
    host.saveAnswer = dir.filePath(QStringLiteral("range.qfx"));
    doc.btSaveClick();
    const QByteArray bytes = ReadAll(host.saveAnswer);
    EXPECT_TRUE(bytes.contains("<DTSTART>20240601")) << bytes.toStdString();
}

TEST_F(ConvertTest, CountryButtonsAndBankIdentifierHistory) {
    TMainControls& c = doc.controls();
    TOFXParser::FillCurrencies(c.edOFXCurrency.items);
    // The US button selects USD, sets the identifier to 3000 and forces the currency; Canada then
    // selects CAD and sets 2.
    doc.btSetUSINTUBIDClick();
    EXPECT_EQ(c.edOFXCurrency.Selected(), QStringLiteral("USD"));
    EXPECT_EQ(c.edINTUBID.text, QStringLiteral("3000"));
    EXPECT_TRUE(c.ForceCurrency);
    doc.btSetCanadaINTUBIDClick();
    EXPECT_EQ(c.edOFXCurrency.Selected(), QStringLiteral("CAD"));
    EXPECT_EQ(c.edINTUBID.text, QStringLiteral("2"));
    EXPECT_EQ(c.edINTUBIDHint, QStringLiteral("CHECKING,SAVINGS,CREDITLINE,CREDITCARD,INVESTMENT"));
    EXPECT_TRUE(c.ForceCurrency); // "Canada" after "US" keeps Force
    EXPECT_EQ(doc.CurrencyItemText(c.edOFXCurrency.index).left(6), QStringLiteral("CAD - "));
    // An index of -1 gives an empty item text.
    EXPECT_TRUE(doc.CurrencyItemText(-1).isEmpty());
    // Each exit stores the trimmed identifier once, newest first: 111, then 222 goes in front, and
    // the second 111 is already known and stays where it is, giving 222, 111.
    for (const char* id : {"111", " 222 ", "111"}) {
        c.edINTUBID.text = QString::fromLatin1(id);
        doc.edINTUBIDExit();
    }
    EXPECT_EQ(c.edINTUBID.items, (QStringList{"222", "111"}));
}

TEST_F(ConvertTest, TypedNameGetsTheQfxExtensionInPlaceOfItsOwn) {
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {
        {"out.txt", "out.qfx"},
        {"plain", "plain.qfx"},
        {"dot.", "dot.qfx"}, // an empty extension is replaced too
        {"march.2024.ofx", "march.2024.qfx"},
        {"ready.qfx", "ready.qfx"},
    };
    for (const Case& c : cases) {
        QTemporaryDir out;
        // Each case writes into its own empty folder so the folder holds only the file of that
        // name.
        host.saveAnswer = out.filePath(QString::fromUtf8(c.typed));
        doc.btSaveClick();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.written)})
            << c.typed;
    }
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
}

TEST_F(ConvertTest, OpenAfterSaveThatCannotOpenTheFileSaysSo) {
    doc.controls().ckOpenAfterSave = true;
    for (const bool opens : {true, false}) {
        QStringList opened;
        // The handler records each name it is asked to open and returns whether opening worked.
        SetOpenDocumentHandler([&](const QString& name) {
            opened << name;
            return opens;
        });
        log.texts.clear();
        host.saveAnswer = dir.filePath(QStringLiteral("open.qfx"));
        doc.btSaveClick();
        EXPECT_EQ(opened, QStringList{host.saveAnswer});
        if (opens)
            EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
        else
            EXPECT_EQ(log.texts,
                      QStringList{host.saveAnswer +
                                  QStringLiteral(": The file was saved but could not be opened.")});
    }
    // The handler captures loop locals by reference; it is cleared so nothing calls it once they
    // are gone.
    SetOpenDocumentHandler({});
}

// In the window the row of a split that did not add up is told in the one message of its file.
TEST_F(ConvertTest, ASplitThatDoesNotAddUpIsToldInTheMessageOfItsFile) {
    doc.ClearListView();
    // Opening the file logs nothing: the split difference is told only when the file is saved.
    ASSERT_TRUE(doc.OpenStatementFile(testsupport::FixturePath(QStringLiteral("qif/split-difference.qif"))));
    ASSERT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
    host.saveAnswer = dir.filePath(QStringLiteral("split.qfx"));
    doc.btSaveClick();
    EXPECT_EQ(log.texts, QStringList{"split-difference.qif: row 1: the split parts add up to -45.00, not the "
                                     "total -50.00; the difference was kept as a part without category"});
    // The parts add up to -45.00 against a total of -50.00, so a part of -5.00 without category is
    // written.
    EXPECT_TRUE(ReadAll(host.saveAnswer).contains("<TRNAMT>-5.00\r\n"));
}

// A name that is a pipe is refused with the message every failed save gives, and stays a pipe.
TEST_F(ConvertTest, ARefusedOutputGivesTheSaveFailureMessage) {
    host.saveAnswer = dir.filePath(QStringLiteral("pipe.qfx"));
    // A named pipe stands at the output path; the save must refuse it and leave it as it was.
    const testsupport::SpecialName pipe =
        testsupport::PlaceSpecial(host.saveAnswer, testsupport::SpecialKind::Pipe);
    doc.btSaveClick();
    EXPECT_EQ(log.texts,
              QStringList{host.saveAnswer + ": Cannot save to this file: a pipe, not a regular file"});
    EXPECT_TRUE(testsupport::Unchanged(pipe));
}

// A disk that fills while the file is written: whichever write fails, the statement converted
// earlier stays whole, nothing is left beside it, and the user is told why each time.
TEST_F(ConvertTest, AWriteThatFailsHalfWayKeepsTheEarlierFile) {
    QList<TParsedTransaction*> many;
    // 1500 transactions of -1 to -1500, dated over the first 28 days of March, make the file big
    // enough to be written in several pieces.
    for (int i = 0; i < 1500; ++i)
        many << MakeTx(bank, {"CORNER SHOP", "card purchase", -1.0 - i, EncodeDate(2024, 3, 1 + i % 28)});
    Load(doc, many);
    const QString out = dir.filePath(QStringLiteral("statement.qfx"));
    testsupport::WriteFile(out, "converted earlier");
    // The helper makes each write fail in turn, checks that the earlier file survives, and returns
    // how many writes it tried; each failure logs one message.
    const int writes = testsupport::ExpectEveryFailedWriteKeepsTheFile(
        out, [&] { return doc.SaveOFXFile(out); }, "QFX file");
    EXPECT_GE(writes, 3); // written in pieces: a failure in the first, a middle and the last one
    ASSERT_EQ(log.texts.size(), writes);
    for (const QString& text : log.texts)
        EXPECT_EQ(text, out + QStringLiteral(": Cannot save to this file: No space left on device"));
}

// Account numbers are written as their digits: two accounts that reduce to one number would be
// merged by a finance program. The conversion says so, naming both and the number, and an account
// given another number in the mapping is written apart without a word.
TEST(Conversion, TwoAccountsWrittenAsOneNumberAreTold) {
    QTemporaryDir dir;
    MessageLog log;
    TMainDocument doc;
    // ABC1, XYZ1 and ABC-1 all reduce to the digits 1, written as 000001, so three ACCTID lines
    // carry that number.
    TParsedAccount* first = MakeAccount(QStringLiteral("ABC1"), QStringLiteral("CHECKING"));
    TParsedAccount* second = MakeAccount(QStringLiteral("XYZ1"), QStringLiteral("CHECKING"));
    TParsedAccount* same = MakeAccount(QStringLiteral("ABC-1"), QStringLiteral("SAVINGS"));
    Load(doc, {MakeTx(first, {"SHOP", "", -10.5, EncodeDate(2024, 3, 1)}),
               MakeTx(second, {"PAY", "", 1000, EncodeDate(2024, 3, 5)}),
               MakeTx(same, {"RENT", "", -500, EncodeDate(2024, 3, 6)})});
    const QString out = dir.filePath(QStringLiteral("out.qfx"));
    ASSERT_TRUE(doc.SaveOFXFile(out));
    EXPECT_EQ(ReadAll(out).count("<ACCTID>000001\r\n"), 3);
    ASSERT_EQ(log.texts.size(), 1) << log.texts.join('\n').toStdString();
    EXPECT_TRUE(log.texts[0].contains(
        QStringLiteral("test.ofx: the accounts ABC1 and XYZ1 are both written with the number 000001, so a "
                       "finance program takes them for one account; give one of them another number in the "
                       "account mapping")))
        << log.texts[0].toStdString();
    // ABC-1 is ABC1 written otherwise: no second message for it.
    EXPECT_FALSE(log.texts[0].contains(QStringLiteral("ABC-1")));

    log.texts.clear();
    // Box 1 is XYZ1's box; giving it 2 writes it as 000002, and the remaining accounts, ABC1 and
    // ABC-1, are one account written otherwise, so no message is logged.
    doc.MappingAccountChange(1, QStringLiteral("2"));
    ASSERT_TRUE(doc.SaveOFXFile(out));
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
    EXPECT_TRUE(ReadAll(out).contains("<ACCTID>000002\r\n"));
}
