// The window's side of the delimited-text road (its controls are hidden): loading a file's text
// with a profile or detection, the pages and texts shown after it, reviewing a mapping into a
// profile, the source table and the spreadsheet command.
#include "DocumentTestSupport.h"
#include "csvimport/CSVImportRoad.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"
#include "ui/HintHelper.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

// Header plus two dated rows, one negative and one positive; most tests expect exactly 2
// transactions from one load of it.
const QString kText =
    QStringLiteral("Date,Description,Amount\n01/02/2020,Coffee,-3.50\n01/03/2020,Salary,1500.00\n");

// A person who saves the mapping dialog with a column changed.
class MappingHost : public ScriptedHost {
public:
    bool save = true;
    QString offered;
    QString name; // the name typed over the offered one, when not empty
    bool DoCSVMapping(const QStringList&, TCSVConfig& config, QString& profile) override {
        offered = profile;
        if (!name.isEmpty()) profile = name;
        config.CheckField = QStringLiteral("Description");
        return save;
    }
};

// Each test gets a temporary home used as the config location, a profiles folder inside it and a
// profile list holding only "[auto]", so profiles and settings never touch the real user's files.
class CSVRoadWindowTest : public testing::Test {
protected:
    QTemporaryDir home;
    MappingHost host;
    MessageLog log;
    TMainDocument doc;

    void SetUp() override {
        // XDG_CONFIG_HOME is where Qt looks for the user's config on Linux; TearDown removes it
        // again so later tests see the normal environment.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        doc.SetHost(&host);
        doc.controls().ProfilesFolder = home.filePath(QStringLiteral("CSV Mappings/"));
        doc.controls().cbProfiles.items = {QStringLiteral("[auto]")};
        doc.controls().cbProfiles.index = 0;
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Puts the text in the source box and hands its lines to LoadTransactions with no file name;
    // returns the number of transactions found.
    int Load(const QString& text, const QString& profile = QString()) {
        doc.controls().meFileSource = text;
        const QStringList lines = CSVTextLines(text);
        return doc.LoadTransactions(QString(), &lines, profile, true);
    }
};

TEST_F(CSVRoadWindowTest, LoadedFileFillsTheListTheSourceTableAndTheHelp) {
    EXPECT_FALSE(doc.controls().btReviewMappingEnabled);
    EXPECT_EQ(Load(kText), 2);
    EXPECT_EQ(doc.rows().size(), 2);
    EXPECT_EQ(doc.controls().CSVViewColumns, (QStringList{"Date", "Description", "Amount"}));
    EXPECT_EQ(doc.controls().CSVViewRows.size(), 2);
    EXPECT_EQ(doc.controls().pcMainPage, QStringLiteral("tsGrid"));
    EXPECT_EQ(doc.controls().laHelpHint,
              QStringLiteral("The file is loaded and 2 bank or credit card transactions are found."));
    // The load list holds one entry per load, the row count as text.
    EXPECT_EQ(doc.LoadList(), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(doc.controls().btReviewMappingEnabled);
    EXPECT_EQ(doc.AccountBoxes().size(), 1);
    EXPECT_TRUE(log.texts.isEmpty());

    // Sorting by the Description column puts "Coffee" before "Salary".
    doc.CSVViewColumnClick(1);
    EXPECT_EQ(doc.controls().CSVViewRows.first().value(1), QStringLiteral("Coffee"));
}

TEST_F(CSVRoadWindowTest, LoadListKeepsTheRecentLoadsOnly) {
    // One entry per load, kept for the whole run, was all that grew over repeated imports.
    for (int i = 0; i < 150; ++i)
        Load(kText);
    // After 150 loads only 100 entries remain; the newest is kept at the end, equal to the row
    // count the list holds after the last load.
    EXPECT_EQ(doc.LoadList().size(), 100);
    EXPECT_EQ(doc.LoadList().last(), QString::number(doc.rows().size()));
    EXPECT_TRUE(doc.controls().btReviewMappingEnabled);
}

TEST_F(CSVRoadWindowTest, TheSourceTableShowsTheFieldsAsTheImportReadThem) {
    // Blank lines on top, a quoted field holding the separator, a row shorter than the header.
    EXPECT_EQ(Load(QStringLiteral("\n\nDate,Description,Amount,Memo\n01/02/2020,\"Coffee, large\",-3.50,cup\n"
                                  "01/03/2020, Salary ,1500.00\n")),
              2);
    // Blank leading lines are skipped, the quoted comma stays inside its field, " Salary " is
    // trimmed and the short row is padded with an empty memo.
    const TMainControls& c = doc.controls();
    ASSERT_EQ(c.CSVViewRows.size(), 2);
    EXPECT_EQ(c.CSVViewRows[0], (QStringList{"01/02/2020", "Coffee, large", "-3.50", "cup"}));
    EXPECT_EQ(c.CSVViewRows[1], (QStringList{"01/03/2020", "Salary", "1500.00", ""}));
    // Sorting by memo puts the padded "" before "cup", so the Salary row comes first; sorting by
    // date then puts 01/02/2020 first again.
    doc.CSVViewColumnClick(3); // the padded empty memo sorts first
    EXPECT_EQ(c.CSVViewRows.first().value(1), QStringLiteral("Salary"));
    doc.CSVViewColumnClick(0);
    EXPECT_EQ(c.CSVViewRows.first().value(1), QStringLiteral("Coffee, large"));
}

TEST_F(CSVRoadWindowTest, ARowOverTwoLinesShowsWholeInTheSourceTable) {
    // A quoted description that runs on over a line break: the import reads one row of it.
    EXPECT_EQ(Load(QStringLiteral("Date,Description,Amount\n01/02/2020,\"Coffee\nlarge\",-3.50\n"
                                  "01/03/2020,Salary,1500.00\n")),
              2);
    const TMainControls& c = doc.controls();
    ASSERT_EQ(c.CSVViewRows.size(), 2);
    // The line break inside the quoted field is shown as a space in the table.
    EXPECT_EQ(c.CSVViewRows[0], (QStringList{"01/02/2020", "Coffee large", "-3.50"}));
    EXPECT_EQ(c.CSVViewRows[1], (QStringList{"01/03/2020", "Salary", "1500.00"}));
}

TEST_F(CSVRoadWindowTest, TheSourceTableKeepsTheTextItShows) {
    // Read again from the window's text, the rows are views into it: the table keeps that text
    // when the window takes another.
    doc.controls().meFileSource = kText;
    // ReloadCSVFile reads the window's current text; replacing that text afterwards must not
    // change the two rows the table already shows.
    doc.ReloadCSVFile();
    ASSERT_EQ(doc.rows().size(), 2);
    doc.controls().meFileSource = QStringLiteral("Date,Description,Amount\n02/02/2020,Other,-1.00\n");
    const TMainControls& c = doc.controls();
    ASSERT_EQ(c.CSVViewRows.size(), 2);
    EXPECT_EQ(c.CSVViewRows[0], (QStringList{"01/02/2020", "Coffee", "-3.50"}));
    EXPECT_EQ(c.CSVViewRows[1], (QStringList{"01/03/2020", "Salary", "1500.00"}));
}

TEST_F(CSVRoadWindowTest, ClearingTheListEmptiesTheLoadList) {
    Load(kText);
    doc.ClearListView();
    EXPECT_TRUE(doc.LoadList().isEmpty());
    // A reload clears the list first: the load list names only the load shown.
    Load(kText);
    // The second Load adds a load-list entry, but the reload clears the list first, leaving one
    // entry of 2.
    doc.ReloadCSVFile();
    EXPECT_EQ(doc.LoadList(), QStringList{QStringLiteral("2")});
}

TEST_F(CSVRoadWindowTest, NothingFoundShowsTheRawSource) {
    // Text with no date or amount columns gives 0 transactions: the raw source page is shown, the
    // help says no bank transactions, and exactly one message is logged.
    EXPECT_EQ(Load(QStringLiteral("just some words\nand more words\n")), 0);
    EXPECT_EQ(doc.controls().pcMainPage, QStringLiteral("tsSource"));
    EXPECT_EQ(doc.controls().pcSourcePage, QStringLiteral("tsSourceRawView"));
    EXPECT_EQ(doc.controls().laHelpHint, MainWindowTexts::Text(MainWindowTexts::NoBankTransactions));
    EXPECT_EQ(log.texts, QStringList{MainWindowTexts::Text(MainWindowTexts::NoTransactionsFound)});
}

TEST_F(CSVRoadWindowTest, RowsLeftOutAreReportedOnce) {
    QList<ReadReport> reports;
    // The sink gathers every read report of the load, so the test can check that only one is sent.
    doc.SetReadReportSink([&reports](const ReadReport& r) { reports.append(r); });
    EXPECT_EQ(Load(kText +
                   QStringLiteral("Pending,Tea,-2.00\nPending,Cake,-4.00\n01/06/2020,\"Open quote,-1.00\n")),
              2);
    // One report for the load: its two values are the two "Pending" rows, and the unclosed quote
    // is a note, not a value.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].RowCount(), 2);
    // Rows are counted from 1 with the header as row 1: the data rows are 2 and 3, the first
    // "Pending" row is 4 and the open quote is on row 6.
    EXPECT_EQ(reports[0].values[0].row, 4);
    EXPECT_EQ(reports[0].values[0].text, QStringLiteral("Pending"));
    ASSERT_EQ(reports[0].notes.size(), 1);
    EXPECT_TRUE(
        reports[0].notes[0].English().contains(QStringLiteral("row 6: a quoted field does not close")));
}

TEST_F(CSVRoadWindowTest, DateColumnIsReadInOneOrderAsTheHeadlessEntryReadsIt) {
    // The fixed clock makes two-digit years resolve the same on every run.
    Clock::SetFixed(EncodeDate(2026, 3, 1), 0);
    const QString text = DecodeCSVText(testsupport::ReadAll(
        testsupport::FixturePath(QStringLiteral("csvimport/day-first-two-digit-years.csv"))));
    EXPECT_EQ(Load(text), 3);
    QList<TParsedTransaction*> headless;
    // The headless import of the same text is the reference: the window must give the same three
    // dates in the same order.
    ImportCSVText(text, QString(), nullptr, {}, headless);
    ASSERT_EQ(headless.size(), 3);
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(doc.transactions()[i]->Date(), headless[i]->Date());
    // 2018-01-03 as the first date shows the column was read day first.
    EXPECT_EQ(DateOf(doc.transactions()[0]->Date()), EncodeDate(2018, 1, 3));
}

TEST_F(CSVRoadWindowTest, CreditCardSwitchTurnsTheSignsOfThisLoadOnly) {
    Load(kText);
    // The switch is set only before the second load: its rows come in negated (-3.50 becomes 3.5,
    // 1500.00 becomes -1500), while the first load's rows keep their signs.
    doc.controls().rgCreditCardSwitch = 1;
    Load(kText);
    ASSERT_EQ(doc.transactions().size(), 4);
    EXPECT_EQ(doc.transactions()[0]->Amount(), -3.5);
    EXPECT_EQ(doc.transactions()[2]->Amount(), 3.5);
    EXPECT_EQ(doc.transactions()[3]->Amount(), -1500);
}

TEST_F(CSVRoadWindowTest, ReviewSavesAProfileSelectsItAndReloads) {
    Load(kText);
    // With "[auto]" selected, the review offers Mapping1, saves Mapping1.csvmap, adds and selects
    // it in the list and reloads the file with it.
    doc.btReviewMappingClick();
    EXPECT_EQ(host.offered, QStringLiteral("Mapping1"));
    EXPECT_TRUE(QFileInfo::exists(doc.controls().ProfilesFolder + QStringLiteral("Mapping1.csvmap")));
    EXPECT_EQ(doc.controls().cbProfiles.items, (QStringList{"[auto]", "Mapping1"}));
    EXPECT_EQ(doc.GetSelectedProfileName(), QStringLiteral("Mapping1"));
    EXPECT_EQ(doc.controls().CurrentProfile, QStringLiteral("Mapping1"));
    EXPECT_EQ(doc.conf().CheckField, QStringLiteral("Description")) << "read again with the saved profile";
    EXPECT_EQ(doc.rows().size(), 2);

    // With "[auto]" chosen the next review takes the next free name.
    doc.controls().cbProfiles.index = 0;
    doc.btReviewMappingClick();
    EXPECT_EQ(host.offered, QStringLiteral("Mapping2"));

    // The host now cancels, so the name Mapping3 is offered but no file is written.
    host.save = false;
    doc.controls().cbProfiles.index = 0;
    doc.btReviewMappingClick();
    EXPECT_FALSE(QFileInfo::exists(doc.controls().ProfilesFolder + QStringLiteral("Mapping3.csvmap")));
}

TEST_F(CSVRoadWindowTest, MappingNameWithNothingAFileCanKeepIsShown) {
    Load(kText);
    // "/" leaves no character a file name can keep: one message is logged and the store stays
    // empty.
    host.name = QStringLiteral("/");
    doc.btReviewMappingClick();
    EXPECT_EQ(log.texts,
              QStringList{QStringLiteral("The mapping name / holds no character a file name can keep.")});
    EXPECT_TRUE(TCSVProfileStore(doc.controls().ProfilesFolder).ProfileNames().isEmpty());
}

TEST_F(CSVRoadWindowTest, FailedProfileWriteIsShown) {
    Load(kText);
    // A plain file named "blocker" stands where the profiles folder should be, so saving the
    // profile fails and the failure is logged.
    testsupport::WriteFile(home.filePath(QStringLiteral("blocker")), "file");
    doc.controls().ProfilesFolder = home.filePath(QStringLiteral("blocker/"));
    doc.btReviewMappingClick();
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts.first().startsWith(QStringLiteral("Cannot")));
}

TEST_F(CSVRoadWindowTest, ProfileListIsTheAutoItemThenTheProfiles) {
    ASSERT_TRUE(
        TCSVProfileStore(doc.controls().ProfilesFolder).Save(QStringLiteral("Bank"), TCSVConfig(), nullptr));
    doc.controls().CurrentProfile = QStringLiteral("Bank");
    doc.controls().cbProfiles = {};
    doc.controls().cbProfiles.items = {QStringLiteral("[auto]")};
    // The rebuilt list starts with "[auto]" and then holds the profile saved on disk.
    doc.UpdateProfileList();
    EXPECT_EQ(doc.controls().cbProfiles.items, (QStringList{"[auto]", "Bank"}));
}

TEST_F(CSVRoadWindowTest, SpreadsheetCommandKeepsAnExistingOutputOnNo) {
    const QString input = home.filePath(QStringLiteral("list.csv"));
    testsupport::WriteFile(input, "a,b\n");
    testsupport::WriteFile(home.filePath(QStringLiteral("list.IIF")), "old");
    // The open dialog returns the CSV file; the output is the same name with .IIF, which already
    // exists.
    host.openAnswer = {input};
    log.answer = IDNO;
    // Answering No to replacing keeps "old"; Yes then writes the fields tab-separated with CRLF
    // line ends and logs that the file is created.
    doc.ConvertExcelwithIIFlayouttoIIFformat1Click();
    EXPECT_EQ(testsupport::ReadAll(home.filePath(QStringLiteral("list.IIF"))), QByteArray("old"));
    log.answer = IDYES;
    doc.ConvertExcelwithIIFlayouttoIIFformat1Click();
    EXPECT_EQ(testsupport::ReadAll(home.filePath(QStringLiteral("list.IIF"))), QByteArray("a\tb\r\n"));
    EXPECT_EQ(log.texts.last(), home.filePath(QStringLiteral("list.IIF")) + QStringLiteral(" is created."));
}

} // namespace
