/*
 * Tests how the main window document loads and stores its settings, picks first-start defaults,
 * routes translation keys to captions and chooses its language. Each test points XDG_CONFIG_HOME
 * at a fresh temporary folder, fixes the clock and locale, then builds a TMainDocument, attaches
 * the scripted host and calls FormCreate to load. FormCloseQuery writes the settings back, and
 * several tests seed the INI file first so a start finds stored values. Tests that model several
 * program runs call ResetProcessState between them. Translation tests call Translate per key and
 * read back captions, dialog texts and column headers; the header shows column keys only after
 * PostTranslate.
 */
#include "DocumentTestSupport.h"
#include "platform/Clock.h"
#include "platform/ProcessState.h"
#include "services/settings_helper.h"
#include "services/translator.h"
#include "support/TestSupport.h"
#include "ui/HintHelper.h"
#include "ui/ParsedTransactionColumnNames.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace doctest;
using testsupport::FixturePath;
using testsupport::ReadAll;

namespace {

// Each test has its own settings folder and a fixed clock and locale.
class MainSettingsTest : public testing::Test {
protected:
    // Serves as the configuration home, so every settings read and write lands in this test's own
    // folder and is removed with it.
    QTemporaryDir home;
    // Counts what the document asks of its host: notifications, notices and opened dialogs, which
    // the tests check as totals.
    ScriptedHost host;
    // Collects the texts the document reports; tests expect it empty, or holding exactly the one
    // message they provoke.
    MessageLog log;

    void SetUp() override {
        // Must be set before any document is created, or the settings would be read from and
        // written to the real user folder.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        // A fixed clock makes every date the document derives repeatable, such as the default year
        // and the stored installation marker.
        Clock::SetFixed(EncodeDateTime(2026, 4, 1, 9, 30, 0, 0), -300);
        UseLocale("en_US");
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Installs a locale environment in which only LC_ALL answers, so the chosen name alone decides
    // the locale-dependent defaults.
    static void UseLocale(const char* name) {
        TLocaleEnvironment env;
        const QString locale = QString::fromLatin1(name);
        // Any other variable yields an empty string, so no other locale variable can override the
        // case under test.
        env.variable = [locale](const char* var) { return qstrcmp(var, "LC_ALL") == 0 ? locale : QString(); };
        // The fixed list of installed locales; "xx_XX" is on it, yet the language tests expect no
        // "xx" language to be offered.
        env.installedLocales = [] { return QStringList{"de_DE", "en_US", "en_CA", "fr_FR", "xx_XX"}; };
        SetLocaleEnvironment(env);
    }
    // The settings file as the document writes it under the configuration home; Seed and the byte
    // comparisons both rely on this path.
    QString IniPath() const { return home.filePath(QStringLiteral("Brindlecot/Nimbrell.ini")); }
    void Seed(const QByteArray& ini) { testsupport::WriteFile(IniPath(), ini); }
};

} // namespace

// With no settings file, each start must count as a first run, write the installation marker and
// pick defaults by the locale's country.
TEST_F(MainSettingsTest, FirstStartMarksTheInstallationAndDefaultsFollowTheCountry) {
    // One row per locale: the expected default currency, the expected INTUBID text and whether the
    // currency is forced.
    struct Case {
        const char* locale;
        const char *currency, *intubid;
        bool force;
    } cases[] = {
        {"en_US", "USD", "3000", true}, {"en_CA", "CAD", "2", false}, {"de_DE", "USD", "3000", true}};
    for (const Case& c : cases) {
        // Clears what the earlier case left in the process, so this case behaves like a fresh
        // program start.
        ResetProcessState(); // a new program start
        // Fixed again after the process reset, so every case sees the same clock that SetUp sets.
        Clock::SetFixed(EncodeDateTime(2026, 4, 1, 9, 30, 0, 0), -300);
        // Deleting the file the previous case wrote keeps this case a first start.
        QFile::remove(IniPath());
        UseLocale(c.locale);
        TMainDocument doc;
        doc.SetHost(&host);
        // False here means a normal window start; with an input and an output path the same call
        // returns true after a quiet conversion.
        EXPECT_FALSE(doc.FormCreate({}));
        const TMainControls& k = doc.controls();
        EXPECT_EQ(k.edOFXCurrency.Selected(), QString::fromLatin1(c.currency)) << c.locale;
        EXPECT_EQ(k.edINTUBID.text, QString::fromLatin1(c.intubid)) << c.locale;
        EXPECT_EQ(k.ForceCurrency, c.force) << c.locale;
        EXPECT_EQ(k.edINTUBIDHint, QStringLiteral("CHECKING,SAVINGS,CREDITLINE,CREDITCARD,INVESTMENT"));
        EXPECT_TRUE(doc.FirstTimeRun());
        // The exact marker value depends on the fixed clock; a first start writes it at once,
        // without waiting for the window to close.
        EXPECT_EQ(AppStorage().ReadString(QStringLiteral("installed"), QString()), QStringLiteral("46113"));
        // The default year follows the fixed clock, 2026, and the allowed maximum is 100 years
        // above it, 2126.
        EXPECT_EQ(k.edYear, 2026);
        EXPECT_EQ(k.edYearMax, 2126);
        EXPECT_EQ(k.cbInputDateFormat.Selected(), QStringLiteral("M/D/Y"));
        // With no file loaded, the file name box shows the document's placeholder text and flags
        // it as such.
        EXPECT_EQ(k.edFileName, doc.Placeholder());
        EXPECT_TRUE(k.edFileNamePlaceholder);
        EXPECT_EQ(k.laHelpHint, HintTexts::Text(HintTexts::DefaultHint));
        EXPECT_EQ(doc.ColumnCaptions().size(), 32);
    }
    // One notification per first start: three cases, three notifications.
    EXPECT_EQ(host.notifications, 3);
    // A first start must report nothing; any logged text is printed to help find the cause.
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
}

// Values changed on the controls, written by one document's close and read by the next document's
// start, must survive the round trip.
TEST_F(MainSettingsTest, SecondStartReadsWhatTheFirstClosingWrote) {
    // A stored installation marker makes this a later start, and the unknown currency code shows
    // how bad stored values are handled.
    Seed("[main]\ninstalled=46000\nDefaultCurrency=XYZ\n");
    {
        TMainDocument doc;
        doc.SetHost(&host);
        doc.FormCreate({});
        EXPECT_FALSE(doc.FirstTimeRun());
        TMainControls& k = doc.controls();
        EXPECT_EQ(k.edOFXCurrency.index, 0); // an unknown stored code selects the first currency
        k.cbInputDateFormat.SelectByText(QStringLiteral("D/M/Y"));
        k.edOFXCurrency.SelectByText(QStringLiteral("GBP"));
        k.ForceCurrency = false;
        k.edOFXBankID.text = QStringLiteral("123456789");
        k.edOFXBankID.items = {QStringLiteral("123456789"), QStringLiteral("55")};
        k.cbBranchID.text = QStringLiteral("77");
        k.cbOFXOutputEncoding.SelectByText(QStringLiteral("Hebrew"));
        k.ckDeterministicReference = true;
        k.DuplicateMemoPayee = false;
        k.AllowEmptyName = true;
        k.edINTUBID.text = QStringLiteral("10898");
        k.edINTUBIDHint = QStringLiteral("CREDITCARD");
        k.edINTUBID.items = {QStringLiteral("10898")};
        k.cbTarget.SelectByText(QStringLiteral("YNAB"));
        k.SwitchPayeeMemo = true;
        k.ShowDates.SelectByText(QStringLiteral("DD.MM.YYYY"));
        k.ckOpenAfterSave = true;
        k.ckNoBodyDetection = true;
        k.rgCreditCardSwitch = 1;
        k.PayeeMappingHeight = 150;
        k.formTop = 10;
        k.formLeft = 20;
        k.formWidth = 800;
        k.formHeight = 600;
        doc.PayeeMapping().SetLines({QStringLiteral("ACME*=Acme"), QStringLiteral("EMPTY=")});
        doc.CategoryMapping().SetLines({QStringLiteral("GROCERIES=Food")});
        doc.memorizedAccounts() = {QStringLiteral("12345")};
        doc.memorizedAccountMapping() = {QStringLiteral("ACHEQUING0=12345"), QStringLiteral("T0=SAVINGS")};
        // Closing is the step that writes every setting; the enclosing block destroys the document
        // before the file is compared.
        doc.FormCloseQuery();
    }
    // A byte-for-byte match with the fixture, so adding, renaming or reordering any written key
    // changes this expectation.
    EXPECT_EQ(ReadAll(IniPath()), ReadAll(FixturePath(QStringLiteral("ui/closed.ini"))));

    TMainDocument doc;
    doc.SetHost(&host);
    doc.FormCreate({});
    const TMainControls& k = doc.controls();
    EXPECT_EQ(k.cbInputDateFormat.Selected(), QStringLiteral("D/M/Y"));
    EXPECT_EQ(k.edOFXCurrency.Selected(), QStringLiteral("GBP"));
    EXPECT_FALSE(k.ForceCurrency);
    EXPECT_EQ(k.edOFXBankID.text, QStringLiteral("123456789"));
    EXPECT_EQ(k.cbBranchID.text, QStringLiteral("77"));
    EXPECT_EQ(k.cbOFXOutputEncoding.Selected(), QStringLiteral("Hebrew"));
    EXPECT_TRUE(k.ckDeterministicReference);
    EXPECT_FALSE(k.DuplicateMemoPayee);
    EXPECT_TRUE(k.AllowEmptyName);
    EXPECT_EQ(k.edINTUBID.text, QStringLiteral("10898"));
    EXPECT_EQ(k.edINTUBIDHint, QStringLiteral("CREDITCARD"));
    EXPECT_EQ(k.cbTarget.Selected(), QStringLiteral("YNAB"));
    EXPECT_TRUE(k.SwitchPayeeMemo);
    EXPECT_EQ(k.ShowDates.Selected(), QStringLiteral("DD.MM.YYYY"));
    EXPECT_TRUE(k.ckOpenAfterSave);
    EXPECT_TRUE(k.ckNoBodyDetection);
    EXPECT_EQ(k.rgCreditCardSwitch, 1);
    EXPECT_EQ(k.PayeeMappingHeight, 150);
    EXPECT_EQ(k.formWidth, 800);
    // The rule "EMPTY=" has an empty value and does not come back after the round trip; only
    // "ACME*=Acme" remains.
    EXPECT_EQ(doc.PayeeMapping().Lines(), QStringList{QStringLiteral("ACME*=Acme")});
    EXPECT_EQ(doc.memorizedAccounts(), QStringList{QStringLiteral("12345")});
    // Both account mapping lines, including "T0=SAVINGS", come back after the round trip.
    EXPECT_EQ(doc.memorizedAccountMapping().size(), 2);
    // The placeholder was written as the load path; it names no file and is ignored.
    EXPECT_TRUE(k.OpenDialog1.fileName.isEmpty());
    // The seeded installation marker means neither start is a first run, so the host gets no
    // notification.
    EXPECT_EQ(host.notifications, 0);
}

// Mapping names may contain "=" and "\": they must be escaped when written, and unescaped stored
// lines must still read.
TEST_F(MainSettingsTest, GridRulesKeepNameAndValueApartThroughCloseAndStart) {
    // A line stored before names could hold "=" or "\\" reads as it always did.
    Seed("[main]\ninstalled=46000\ncategorymapping=1\n[main_categorymapping]\n0=FEES=Bank=Fees\n");
    // Rules whose names hold "=", backslashes, or both, plus a plain rule; a value such as "x=y"
    // keeps its "=" unescaped.
    const QList<TMappingGrid::Row> rules = {{QStringLiteral("PAY=PAL"), QStringLiteral("PayPal")},
                                            {QStringLiteral("C:\\TEMP\\*"), QStringLiteral("Temp")},
                                            {QStringLiteral("A\\=B"), QStringLiteral("x=y")},
                                            {QStringLiteral("ACME"), QStringLiteral("Acme")}};
    {
        TMainDocument doc;
        doc.SetHost(&host);
        doc.FormCreate({});
        ASSERT_EQ(doc.CategoryMapping().Rows().size(), 1);
        // An unescaped line splits at its first "=", so "FEES=Bank=Fees" gives the name FEES and
        // the value "Bank=Fees".
        EXPECT_EQ(doc.CategoryMapping().Rows()[0].name, QStringLiteral("FEES"));
        EXPECT_EQ(doc.CategoryMapping().Rows()[0].value, QStringLiteral("Bank=Fees"));
        doc.PayeeMapping().Rows() = rules;
        doc.FormCloseQuery();
    }
    const QByteArray ini = ReadAll(IniPath());
    // In the file each "\" in a name is doubled and each "=" in a name becomes "\=": "A\=B" is
    // written as A\\\=B, while values stay raw.
    EXPECT_TRUE(ini.contains("\n0=PAY\\=PAL=PayPal\n1=C:\\\\TEMP\\\\*=Temp\n2=A\\\\\\=B=x=y\n3=ACME=Acme\n"))
        << ini.toStdString();
    // A name without "=" or "\" is written exactly as the old line stored it, so the category rule
    // reads back unchanged.
    EXPECT_TRUE(ini.contains("\n0=FEES=Bank=Fees\n")) << ini.toStdString();
    TMainDocument doc;
    doc.SetHost(&host);
    doc.FormCreate({});
    const QList<TMappingGrid::Row>& read = doc.PayeeMapping().Rows();
    // Reading the escaped lines must give back every name and value exactly, in the same order.
    ASSERT_EQ(read.size(), rules.size());
    for (qsizetype i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(read[i].name, rules[i].name);
        EXPECT_EQ(read[i].value, rules[i].value);
    }
}

// When the settings file cannot be written, closing must still finish, and the failure is reported
// once.
TEST_F(MainSettingsTest, AFailingSettingsWriteIsToldAndClosingCompletes) {
    Seed("[main]\ninstalled=46000\n");
    TMainDocument doc;
    doc.SetHost(&host);
    doc.FormCreate({});
    // A folder cannot be opened as a file, so every write fails.
    AppStorage().AssignFile(home.path()); // a folder: every write fails
    // Gives the close mapping rows to write, so more than one write fails; still only one message
    // is expected.
    doc.PayeeMapping().SetLines({QStringLiteral("A="), QStringLiteral("B=b")});
    doc.FormCloseQuery();
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains(QStringLiteral("Unable to write"))) << log.texts[0].toStdString();
}

// On a start without a file, the first idle call shows a notice and then the open dialog; the
// second idle call adds neither.
TEST_F(MainSettingsTest, IdleOpensTheDialogOnceAfterTheNotice) {
    TMainDocument doc;
    doc.SetHost(&host);
    doc.FormCreate({});
    doc.ApplicationEventsIdle();
    doc.ApplicationEventsIdle();
    EXPECT_EQ(host.notices, 1);
    EXPECT_EQ(host.openDialogs, 1);
    // A named file: no dialog.
    TMainDocument named;
    named.SetHost(&host);
    // A file named at start is read during FormCreate, so idle opens no dialog and the three
    // transactions are already listed.
    named.FormCreate({QStringLiteral(NIMBRELL_FIXTURES_DIR "/cli/card.qif")});
    named.ApplicationEventsIdle();
    EXPECT_EQ(host.openDialogs, 1);
    EXPECT_EQ(named.transactions().size(), 3);
    // The second document adds no notice, so the count stays at one.
    EXPECT_EQ(host.notices, 1);
}

// An input and an output path make FormCreate convert without a window, using the stored settings,
// and store only the installation marker.
TEST_F(MainSettingsTest, QuietConversionRunsTheSetUpAndWritesOnlyTheMarker) {
    // The seeded file lacks an installation marker, so this run is a first start; the encoding,
    // INTUBID and account list must still take effect.
    Seed("[main]\nINTUBID=777\nofxoutputencoding=Unicode\nmemorizedaccountids=1\n[main_memorizedaccountids]"
         "\n0=X\n");
    const QString out = home.filePath(QStringLiteral("out.qfx"));
    TMainDocument doc;
    doc.SetHost(&host);
    // True because both paths were given and a conversion ran instead of a window start.
    EXPECT_TRUE(doc.FormCreate({FixturePath(QStringLiteral("cli/card.qif")), out}));
    EXPECT_TRUE(doc.LastCommandLine().written);
    EXPECT_EQ(doc.LastCommandLine().inputsRead, 1);
    const QByteArray bytes = ReadAll(out);
    // The UTF-8 byte order mark appears because the stored encoding is Unicode.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("CHARSET:CSUNICODE\r\n")); // the header follows the encoding saved with
    // The INTU.BID value comes from the seeded INTUBID, 777, not from a locale default.
    EXPECT_TRUE(bytes.contains("<INTU.BID>777\r\n"));
    EXPECT_EQ(bytes.count("<STMTTRN>"), 3);
    // The window's account mapping applies to a quiet conversion (a window start reads it only after
    // its files).
    EXPECT_EQ(doc.memorizedAccounts(), QStringList{QStringLiteral("X")});
    EXPECT_FALSE(doc.FirstTime());
    // The missing marker makes this a first start, which sends one notification.
    EXPECT_EQ(host.notifications, 1);
    const QByteArray ini = ReadAll(IniPath());
    EXPECT_TRUE(ini.contains("installed=46113"));
    // Only the marker is stored; the converted file is not written back as a load path.
    EXPECT_FALSE(ini.contains("loadpath"));
}

// Each translation key must reach every text it feeds, either as the value itself or filled into a
// fixed pattern.
TEST_F(MainSettingsTest, EveryKeyReachesItsTarget) {
    TMainDocument doc;
    struct Case {
        quint16 key;
        std::function<QString()> read;
        // The pattern's %1 is replaced with the translated value; for example, key 10071 with
        // value "V11" gives the label "V11:".
        const char* expected; // nullptr: the value itself
    } cases[] = {
        {10003, [&] { return doc.controls().captions.value("btReadFile"); }, nullptr},
        {10015, [&] { return doc.controls().tsGridCaption; }, nullptr},
        {10015, [&] { return MainWindowTexts::Text(MainWindowTexts::Transactions); }, nullptr},
        {10038, [&] { return doc.controls().captions.value("btHint"); }, nullptr},
        {10038, [&] { return doc.controls().captions.value("mnHelp"); }, nullptr},
        {10043, [&] { return doc.controls().OpenDialog1.title; }, nullptr},
        {10044, [&] { return doc.controls().SaveDialog1.title; }, nullptr},
        {10404, [&] { return doc.controls().captions.value("rgCreditCardSwitch[1]"); }, nullptr},
        {10438, [&] { return doc.controls().captions.value("laOFXEncoding"); }, nullptr},
        {10066, [&] { return doc.controls().OpenDialog1.filter; },
         "(PDF, MS Money, Quicken, QuickBooks)|*.PDF;*.QFX;*.QBO;*.OFX;*.QIF;*.OFC;*.ASO;*.QMTF|%1 "
         "(*.*)|*.*"},
        {10071, [&] { return doc.controls().captions.value("laOFXBankID"); }, "%1:"},
        {10071, [&] { return ColumnNames::Text(ColumnNames::BankID); }, nullptr},
        {10092, [&] { return MainWindowTexts::Text(MainWindowTexts::DataFolderPrompt); }, nullptr},
        {10211, [&] { return doc.Placeholder(); }, nullptr},
        {10421, [&] { return MainWindowTexts::Text(MainWindowTexts::AutoProfile); }, "[%1]"},
        {10063, [&] { return MainWindowTexts::Text(MainWindowTexts::CannotSave); }, nullptr},
        {10064, [&] { return ColumnNames::Text(ColumnNames::DebitCredit); }, nullptr},
        {10431, [&] { return ColumnNames::Text(ColumnNames::Split4); }, nullptr},
        {10439, [&] { return HintTexts::Text(2); }, nullptr},
        {10460, [&] { return HintTexts::Text(23); }, nullptr},
        {10461, [&] { return HintTexts::Text(25); }, nullptr},
    };
    // Each case gets a new value, V1, V2 and so on, so a key listed twice is checked against its
    // latest translation.
    int n = 0;
    for (const Case& c : cases) {
        const QString value = QStringLiteral("V%1").arg(++n);
        // Works on a document without a host and without FormCreate; translating needs neither.
        doc.Translate(c.key, value);
        EXPECT_EQ(c.read(), c.expected ? QString::fromLatin1(c.expected).arg(value) : value) << c.key;
    }
    // Keys the window does not use change nothing.
    const auto captions = doc.controls().captions;
    // Neither key is used by the window, so the captions must stay as they were.
    doc.Translate(10999, QStringLiteral("W"));
    doc.Translate(10034, QStringLiteral("W"));
    EXPECT_EQ(doc.controls().captions, captions);
}

// Each caption key must set the caption of its named control, and each column key the matching
// header column.
TEST_F(MainSettingsTest, EveryCaptionKeyReachesItsControl) {
    // Key 10038 appears twice because it names both mnHelp and btHint; radio group items are
    // addressed as name[index].
    const std::pair<quint16, const char*> keys[] = {{10003, "btReadFile"},
                                                    {10015, "tsGrid"},
                                                    {10016, "tsSource"},
                                                    {10029, "mnFile"},
                                                    {10030, "mnLoad"},
                                                    {10031, "mnSave"},
                                                    {10032, "mnExit"},
                                                    {10033, "mnEdit"},
                                                    {10036, "mnLanguage"},
                                                    {10037, "mnAddEditTranslation"},
                                                    {10038, "mnHelp"},
                                                    {10038, "btHint"},
                                                    {10039, "mnAbout"},
                                                    {10040, "mnOnlineHelp"},
                                                    {10043, "OpenDialog1"},
                                                    {10044, "SaveDialog1"},
                                                    {10046, "mnCheckForUpdates"},
                                                    {10048, "Submitselectedtranslation1"},
                                                    {10084, "ckOpenAfterSave"},
                                                    {10100, "tsSourceTableView"},
                                                    {10101, "tsSourceRawView"},
                                                    {10205, "SelectedChangeSign"},
                                                    {10207, "btReviewMapping"},
                                                    {10208, "btPasteFromClipboard"},
                                                    {10402, "rgCreditCardSwitch"},
                                                    {10403, "rgCreditCardSwitch[0]"},
                                                    {10404, "rgCreditCardSwitch[1]"},
                                                    {10405, "rgFieldSeparator"},
                                                    {10406, "rgFieldSeparator[0]"},
                                                    {10407, "rgFieldSeparator[1]"},
                                                    {10408, "rgFieldSeparator[2]"},
                                                    {10409, "rgFieldSeparator[3]"},
                                                    {10410, "tsIssues"},
                                                    {10411, "tsPayeeMapping"},
                                                    {10412, "laTarget1"},
                                                    {10413, "btLookUpINTUBID"},
                                                    {10414, "grQIFOutDecimals"},
                                                    {10415, "rbQIFOutDot"},
                                                    {10416, "rbQIFOutComma"},
                                                    {10417, "laQIFAmountFormat"},
                                                    {10418, "laQIFSharesFormat"},
                                                    {10419, "ckNoBodyDetection"},
                                                    {10420, "laOFXBranchID"},
                                                    {10422, "laCSVDateFormat"},
                                                    {10423, "laDefaultYear"},
                                                    {10432, "laBalance"},
                                                    {10433, "laOFXDefaultCurrency"},
                                                    {10434, "DuplicatePayeeMemo"},
                                                    {10435, "ckDeterministicReference"},
                                                    {10436, "btSave"},
                                                    {10437, "OpenMappingFolder1"},
                                                    {10438, "laOFXEncoding"}};
    // Captions can be translated on a bare document, without a host or FormCreate.
    TMainDocument doc;
    for (const auto& [key, control] : keys) {
        const QString value = QStringLiteral("T%1").arg(key);
        doc.Translate(key, value);
        EXPECT_EQ(doc.controls().captions.value(QString::fromLatin1(control)), value)
            << key << " " << control;
    }
    // The column captions of the list: every keyed caption, then the header after PostTranslate.
    const std::pair<quint16, ColumnNames::Caption> columns[] = {
        {10017, ColumnNames::RowNo},         {10019, ColumnNames::Date},
        {10022, ColumnNames::Amount},        {10424, ColumnNames::Deposit},
        {10425, ColumnNames::Withdrawal},    {10426, ColumnNames::Payee},
        {10073, ColumnNames::Memo},          {10062, ColumnNames::CheckNo},
        {10053, ColumnNames::UniqueTransID}, {10069, ColumnNames::Currency},
        {10071, ColumnNames::BankID},        {10064, ColumnNames::DebitCredit},
        {10018, ColumnNames::AccountName},   {10070, ColumnNames::AccountType},
        {10067, ColumnNames::AccountNo},     {10068, ColumnNames::Balance},
        {10428, ColumnNames::Split1},        {10429, ColumnNames::Split2},
        {10430, ColumnNames::Split3},        {10431, ColumnNames::Split4}};
    for (const auto& [key, caption] : columns)
        doc.Translate(key, QStringLiteral("C%1").arg(key));
    // The header is rebuilt from the translated column names only here; without this call the
    // checks below would see the old captions.
    doc.PostTranslate();
    // Each caption is looked up by its column's position, so this holds however ColumnNames orders
    // the columns.
    for (const auto& [key, caption] : columns)
        EXPECT_EQ(doc.ColumnCaptions()[ColumnNames::Position(caption)], QStringLiteral("C%1").arg(key))
            << key;
    // Split2 stays right-aligned after the header is rebuilt.
    EXPECT_TRUE(doc.ColumnRightAligned()[ColumnNames::Position(ColumnNames::Split2)]);
}

// Choosing a language from the menu must store it and re-caption the window at once; choosing the
// active one must store nothing.
TEST_F(MainSettingsTest, LanguageSwitchRebuildsTheCaptionsAndIsStored) {
    Seed("[main]\ninstalled=46000\n");
    TMainDocument doc;
    doc.SetHost(&host);
    doc.FormCreate({});
    const QString language = Translator().Language();
    bool submit = true;
    // Returns the menu's items and clears the flag passed in; the test checks the flag is false
    // afterwards.
    const QList<TLanguageMenuItem> items = doc.mnLanguageClick(submit);
    EXPECT_FALSE(submit);
    QStringList ids;
    for (const TLanguageMenuItem& i : items)
        ids << i.id;
    EXPECT_TRUE(ids.contains(QStringLiteral("de"))) << ids.join(',').toStdString();
    // "xx_XX" is among the installed locales, yet no "xx" language is offered, so the menu is not
    // built from the locale list alone.
    EXPECT_FALSE(ids.contains(QStringLiteral("xx")));
    doc.LanguageItemClick(language); // the active one: nothing happens
    // Clicking the language already in force stores nothing, so later starts keep following the
    // locale.
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("language")));
    doc.LanguageItemClick(QStringLiteral("de"));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), QStringLiteral("de"));
    // The header follows the new captions at once.
    EXPECT_EQ(doc.ColumnCaptions()[3], ColumnNames::Text(ColumnNames::Deposit));
    EXPECT_NE(doc.ColumnCaptions()[3], QStringLiteral("Deposit"));
    EXPECT_TRUE(doc.ColumnRightAligned()[3]);
    // The alignment is rebuilt with the captions: column 3 stays right-aligned and column 5 stays
    // left.
    EXPECT_FALSE(doc.ColumnRightAligned()[5]);
}

// A stored language wins over the locale at the next start; without one, the locale's language is
// used.
TEST_F(MainSettingsTest, StoredLanguageIsTheLanguageOfTheNextStart) {
    struct Case {
        const char* locale;
        // When null, the seeded file has no language key.
        const char* stored; // nullptr: never chosen
        const char* inForce;
        const char* browse;
    } cases[] = {
        {"en_US", "de", "de", "Durchsuchen"},
        {"de_DE", "fr", "fr", "Parcourir"},
        {"de_DE", nullptr, "de", "Durchsuchen"}, // the locale decides only without a choice
        {"en_US", nullptr, "en", "Browse"},
    };
    for (const Case& c : cases) {
        ResetProcessState(); // a new program start
        Clock::SetFixed(EncodeDateTime(2026, 4, 1, 9, 30, 0, 0), -300);
        UseLocale(c.locale);
        // Each case writes its own file, so no setting from an earlier case is carried over.
        Seed(c.stored ? "[main]\ninstalled=46000\nlanguage=" + QByteArray(c.stored) + "\n"
                      : QByteArray("[main]\ninstalled=46000\n"));
        TMainDocument doc;
        doc.SetHost(&host);
        doc.FormCreate({});
        // Labels the failure output; a null stored name adds nothing after the slash.
        const QString what = QString::fromLatin1(c.locale) + QChar('/') + QString::fromLatin1(c.stored);
        EXPECT_EQ(Translator().Language(), QString::fromLatin1(c.inForce)) << what.toStdString();
        EXPECT_EQ(doc.controls().captions.value(QStringLiteral("btReadFile")), QString::fromUtf8(c.browse))
            << what.toStdString();
        // The Language menu ticks the language in force, and only that one.
        bool submit = false;
        QStringList ticked;
        // Only the ticked items are collected, so a second ticked item would make the comparison
        // below fail.
        for (const TLanguageMenuItem& item : doc.mnLanguageClick(submit))
            if (item.checked) ticked << item.id;
        EXPECT_EQ(ticked, QStringList{QString::fromLatin1(c.inForce)}) << what.toStdString();
    }
    // No case may report anything, whatever language it starts in.
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join('\n').toStdString();
}
