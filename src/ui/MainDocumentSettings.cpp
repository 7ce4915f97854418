// Set-up, closing, the command line's files, the first idle event, translation and hints.
#include "model/DateHelper.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Locale.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"
#include "services/app3.h"
#include "services/settings_helper.h"
#include "services/translator.h"
#include "services/utils.h"
#include "ui/HintHelper.h"
#include "ui/MainDocument.h"
#include "ui/ParsedTransactionColumnNames.h"
#include "ui/ParsedTransactionView.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Runs one step that may fail on a settings write or a folder; the failure is told once and the
// caller goes on.
template <typename Step>
bool Guarded(Step step, QString& firstError) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        if (firstError.isEmpty()) firstError = QString::fromStdString(e.what());
        return false;
    }
}

// Splits a stored full path into the dialog's folder and file name, for example "/home/u/a.csv"
// into "/home/u" and "a.csv". If the key is absent or the path is no longer an existing file, the
// dialog keeps whatever it already held.
void ReadDialogPath(const QString& key, TFileDialogState& dialog) {
    const QString path = AppStorage().ReadString(key, QString());
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    dialog.initialDir = QFileInfo(path).path();
    dialog.fileName = QFileInfo(path).fileName();
}

} // namespace

// ---- Set-up ----------------------------------------------------------------------------------

bool TMainDocument::FormCreate(const QStringList& args) {
    // The flags are cleared first so that ApplicationEventsIdle does nothing during set-up.
    // firstTime_ becomes true only at the very end, and only when the window path is taken.
    firstTime_ = false;
    firstTimeRun_ = false;
    lasttick_ = 0;
    CreateLists();
    QString error;
    // Settings storage must exist before any AppStorage read below. If it fails, the message is
    // kept and set-up goes on, falling back to a fixed name when App().Name is empty.
    Guarded([] { InitSettingsStorage(App().Name.isEmpty() ? QStringLiteral("Nimbrell") : App().Name); },
            error);
    // The language is read before any translation happens. Then the country step sets the INTUBID
    // default, and only after that does ReadOutputSettings let a stored INTUBID override it.
    ReadLanguage();
    ReadSettingsBeforeCountry();
    CountryStep();
    ReadOutputSettings();
    ReadTargetAndViewSettings();
    SetUpYear();
    // Storage is handed to App before LoadFromStorage. Language is then copied from the
    // translator, so it replaces whatever the load set.
    App().InitStorage(&AppStorage(), &CompanyStorage());
    Guarded([] { App().LoadFromStorage(); }, error);
    App().Language = Translator().Language();
    // FirstRunStep sets firstTimeRun_ only after its marker write succeeds. A throwing write
    // leaves the flag false, so no first-run notice follows.
    Guarded([this] { FirstRunStep(); }, error);
    // The company folder is added as a translator path before Translate(this) runs on this
    // document.
    TranslatorAddPath(CompanyStorage().StorageFolder());
    Translator().Translate(this); // ends with PostTranslate, which builds the column header
    c_.ckOpenAfterSave = AppStorage().ReadBoolean(QStringLiteral("OpenAfterSave"), false);
    Guarded([this] { PrepareProfilesFolder(); }, error);
    edFileNameExit();
    // Every failure Guarded caught above is reported here once, using the first message only.
    if (!error.isEmpty()) Report(QString(), error);
    // A command-line conversion returns true before geometry, hint and firstTime_ are set. Because
    // of this, the idle handler never shows the first-run notice or opens a file in that case.
    if (LoadFromCommandLine(args).converted) return true;
    ReadMemorizedAndGeometry();
    SetHint(QString(), false);
    // Pending messages are processed while firstTime_ is still false, so an idle event raised here
    // returns at once. firstTime_ is set only afterwards.
    host_->ProcessMessages();
    firstTime_ = true;
    return false;
}

void TMainDocument::CreateLists() {
    // The PDF check: a build without a PDF reader still starts and converts everything else.
    c_.pdfReaderAvailable = pdf_->Available();
    c_.caption = App().Caption();
    SetAppTitle(c_.caption);
    TOFXParser::FillCurrencies(c_.edOFXCurrency.items);
    // An empty currency list leaves no selection (index -1); otherwise the first currency is
    // selected.
    c_.edOFXCurrency.index = c_.edOFXCurrency.items.isEmpty() ? -1 : 0;
    c_.OpenDialog1.filter = OpenDialogFilter(MainWindowTexts::Text(MainWindowTexts::AllFiles));
    c_.SaveDialog1.filter = QStringLiteral("(*.QFX)|*.QFX");
    ClearListView();
}

// The language chosen in the Language menu is the language of every later start; the locale
// decides only until one is chosen.
void TMainDocument::ReadLanguage() {
    // SetLanguage is called only when a stored language exists and differs from the current one.
    // With nothing stored, the translator keeps the language it already chose.
    const QString language = AppStorage().ReadString(QStringLiteral("language"), QString());
    if (!language.isEmpty() && language != Translator().Language()) Translator().SetLanguage(language);
}

void TMainDocument::ReadSettingsBeforeCountry() {
    TStorage& s = AppStorage();
    ReadDialogPath(QStringLiteral("loadpath"), c_.OpenDialog1);
    ReadDialogPath(QStringLiteral("savepath"), c_.SaveDialog1);
    // The titles are set in English here. Translate later replaces them through keys 10713 to
    // 10716, one side at a time.
    payeeCategoryMapping_.SetTitles(QStringLiteral("Input Payee"), QStringLiteral("Output Category"));
    payeeMapping_.SetTitles(QStringLiteral("Input Payee"), QStringLiteral("Output Payee"));
    categoryMapping_.SetTitles(QStringLiteral("Input Category"), QStringLiteral("Output Category"));
    // The list is cleared before each read so no grid receives another key's lines. SetLines turns
    // an empty list into a grid holding one empty row.
    QStringList lines;
    s.ReadStringList(QStringLiteral("payeemapping"), lines);
    payeeMapping_.SetLines(lines);
    lines.clear();
    s.ReadStringList(QStringLiteral("payeecategorymapping"), lines);
    payeeCategoryMapping_.SetLines(lines);
    lines.clear();
    s.ReadStringList(QStringLiteral("categorymapping"), lines);
    categoryMapping_.SetLines(lines);
    // These heights are used only when the keys are absent: 135 and 107.
    c_.PayeeMappingHeight = s.ReadInteger(QStringLiteral("PayeeMapping.height"), 135);
    c_.CategoryMappingHeight = s.ReadInteger(QStringLiteral("CategoryMapping.height"), 107);
    c_.ckNoBodyDetection = s.ReadBoolean(QStringLiteral("nobodydetection"), false);
    c_.rgCreditCardSwitch = s.ReadInteger(QStringLiteral("creditcardswitch"), 0);
    c_.cbInputDateFormat.SelectByText(s.ReadString(QStringLiteral("inputdateformat"), QString()));
}

void TMainDocument::CountryStep() {
    // The country is compared in lower case, so "CA" and "ca" both pick Canada. Any other country,
    // including an empty one, gets the US values.
    if (Translator().GetDefaultCountry().toLower() == QLatin1String("ca"))
        btSetCanadaINTUBIDClick();
    else
        btSetUSINTUBIDClick();
}

// ForceCurrency and INTUBID default to their current values, so a missing key keeps what the
// country step or the defaults already set. The currency defaults to CurrencyText().
void TMainDocument::ReadOutputSettings() {
    TStorage& s = AppStorage();
    c_.cbOFXOutputEncoding.SelectByText(
        s.ReadString(QStringLiteral("ofxoutputencoding"), QStringLiteral("Western")));
    c_.edOFXBankID.text = s.ReadString(QStringLiteral("DefaultBankID"), QString());
    c_.cbBranchID.text = s.ReadString(QStringLiteral("BranchNumber"), QString());
    c_.edOFXCurrency.SelectByText(s.ReadString(QStringLiteral("DefaultCurrency"), CurrencyText()));
    c_.ForceCurrency = s.ReadBoolean(QStringLiteral("ForceCurrency"), c_.ForceCurrency);
    c_.ckDeterministicReference = s.ReadBoolean(QStringLiteral("deterministicreference"), false);
    c_.DuplicateMemoPayee = s.ReadBoolean(QStringLiteral("memopayeeduplicate"), true);
    c_.AllowEmptyName = s.ReadBoolean(QStringLiteral("allowemptyname"), false);
    c_.edINTUBID.text = s.ReadString(QStringLiteral("INTUBID"), c_.edINTUBID.text);
    c_.edINTUBIDHint = s.ReadString(QStringLiteral("INTUBIDSUPPORTS"), FiDirAllSupports());
}

void TMainDocument::ReadTargetAndViewSettings() {
    TStorage& s = AppStorage();
    // The OFX version is reset to 0 before the QFX version list is filled and the stored version
    // selected.
    TOFXParser::SetOFXVersion(0);
    TOFXParser::FillQFXVersions(c_.cbTarget.items);
    c_.cbTarget.SelectByText(s.ReadString(QStringLiteral("qfxversion"), QString()));
    c_.PDFLibrary.items = pdf_->EngineNames();
    c_.PDFLibrary.SelectByText(s.ReadString(QStringLiteral("pdflib"), QString()));
    c_.cbInputDateFormat.SelectByText(s.ReadString(QStringLiteral("inputdateformat"), QString()));
    c_.SwitchPayeeMemo = s.ReadBoolean(QStringLiteral("switchpayeedescription"), false);
    c_.ShowDates.SelectByText(s.ReadString(QStringLiteral("showdates"), QString()));
    // The chosen date display is normalised and pushed to TParsedTransactionView as a shared
    // setting, so every view uses it from now on.
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(c_.ShowDates.Selected()));
}

void TMainDocument::SetUpYear() {
    // The year range runs from 1900 to the current year plus 100. With a current year Y, edYearMax
    // is Y+100, and edYear plus the date helper's current year are both Y.
    const int year = YearOf(Clock::Now());
    c_.edYearMax = year + 100;
    c_.edYearMin = 1900;
    TDateHelper::SetCurrentYear(year);
    c_.edYear = year;
}

void TMainDocument::FirstRunStep() {
    TStorage& s = AppStorage();
    // A non-empty "installed" value means an earlier start got this far, so later starts return
    // here without writing or notifying.
    if (!s.ReadString(QStringLiteral("installed"), QString()).isEmpty()) return;
    s.WriteString(QStringLiteral("installed"), QString::number(static_cast<long long>(Clock::Now())));
    firstTimeRun_ = true;
    // The marker is flushed before the host is notified, so it is already written when
    // NotifyInstalled runs.
    s.Flush();
    host_->ProcessMessages();
    host_->NotifyInstalled(App().ActivateURL, App().Name, App().Version, App().MachineID);
}

void TMainDocument::PrepareProfilesFolder() {
    // CurrentProfile is read before SelectStoredProfile, which runs last. The folder comes from
    // EnsureDataFolder under the company storage folder.
    c_.CurrentProfile = AppStorage().ReadString(QStringLiteral("CurrentProfile"), QString());
    c_.ProfilesFolder = EnsureDataFolder(QStringLiteral("CSV Mappings"),
                                         MainWindowTexts::Text(MainWindowTexts::DataFolderPrompt),
                                         CompanyStorage().StorageFolder());
    SelectStoredProfile();
}

// This is shared by the window start (via ReadMemorizedAndGeometry) and the quiet conversion in
// LoadFromCommandLine.
void TMainDocument::ReadMemorizedAccounts() {
    TStorage& s = AppStorage();
    s.ReadStringList(QStringLiteral("memorizedaccountids"), memorizedAccounts_);
    s.ReadStringList(QStringLiteral("AccountMapping"), memorizedAccountMapping_);
}

void TMainDocument::ReadMemorizedAndGeometry() {
    TStorage& s = AppStorage();
    ReadMemorizedAccounts();
    // Each geometry key defaults to the field's current value, so missing keys leave the initial
    // geometry unchanged.
    c_.formTop = s.ReadInteger(QStringLiteral("formtop"), c_.formTop);
    c_.formLeft = s.ReadInteger(QStringLiteral("formleft"), c_.formLeft);
    c_.formWidth = s.ReadInteger(QStringLiteral("formwidth"), c_.formWidth);
    c_.formHeight = s.ReadInteger(QStringLiteral("formheight"), c_.formHeight);
}

// ---- Command line ----------------------------------------------------------------------------

TMainDocument::CommandLineOutcome TMainDocument::LoadFromCommandLine(const QStringList& args) {
    CommandLineOutcome outcome;
    qsizetype count = args.size();
    // With two or more arguments, a last argument whose suffix is "qfx" in any case becomes the
    // output. For example, {"a.csv", "out.QFX"} gives output "out.QFX" and count 1, so only a.csv
    // is read. A lone "x.qfx" is treated as an input.
    if (count >= 2 && QFileInfo(args[count - 1]).suffix().toLower() == QLatin1String("qfx")) {
        outcome.outputFile = args[count - 1];
        outcome.converted = true;
        keepFileSource_ = false; // the window that would show it never opens
        --count;
        // A quiet conversion writes its accounts as the window's account mapping says: it is the
        // one way to give an account another number there.
        ReadMemorizedAccounts();
    }
    for (qsizetype i = 0; i < count; ++i) {
        // Arguments that do not exist are skipped without a message.
        if (!QFileInfo::exists(args[i])) continue;
        // The other-kind check applies only in window mode; a quiet conversion reads every
        // existing argument.
        if (!outcome.converted && RefuseFileOfAnotherKind(args[i])) continue; // told once when converting
        c_.edFileName = args[i];
        c_.edFileNamePlaceholder = false;
        // The transaction and account counts are taken before opening, so GaveStatement can tell
        // whether this file added anything. Only such files raise inputsRead.
        const qsizetype before = transactions_.size();
        const int accountsBefore = ParsedAccountList::Count();
        // A file that gave nothing has been told by its reader's report.
        if (OpenStatementFile(args[i]) && GaveStatement(before, accountsBefore)) ++outcome.inputsRead;
    }
    if (outcome.converted) {
        // The output date format is set from edOutputCSVDateFormat before anything is saved.
        TParsedTransactionView::SetOutputDateFormat(
            TDateHelper::NormalizeDateFormat(c_.edOutputCSVDateFormat));
        // A mistyped input or a locked PDF gives nothing to convert; an empty statement written over
        // an existing output would lose a statement converted earlier.
        outcome.nothingToConvert = !CanConvert();
        // written is set only when SaveOFXFile runs. When there is nothing to convert, it keeps
        // its default value and nothing is saved.
        if (outcome.nothingToConvert)
            ReportNothingToConvert(outcome.outputFile);
        else
            outcome.written = SaveOFXFile(outcome.outputFile);
    }
    // The outcome is kept in commandLine_ as well as returned.
    commandLine_ = outcome;
    return outcome;
}

void TMainDocument::ReportNothingToConvert(const QString& outputFile) {
    // The message depends on whether the output file already exists, so it says whether an earlier
    // file was kept.
    Report(outputFile, QFileInfo::exists(outputFile) ? MessageTexts::NothingWrittenFileKept
                                                     : MessageTexts::NothingWritten);
}

// ---- Closing ---------------------------------------------------------------------------------

void TMainDocument::FormCloseQuery() {
    // A failing settings write is reported but does not block closing. FormCloseQuery returns
    // nothing, so the close always goes on.
    QString error;
    Guarded([this] { WriteSettings(); }, error);
    if (!error.isEmpty()) Report(QString(), error);
}

void TMainDocument::WriteSettings() {
    TStorage& s = AppStorage();
    s.WriteString(QStringLiteral("inputdateformat"), c_.cbInputDateFormat.Selected());
    // An empty file name leaves the stored "loadpath" untouched, so the previous path survives.
    if (!c_.edFileName.isEmpty()) s.WriteString(QStringLiteral("loadpath"), c_.edFileName);
    // A relative save name is joined with initialDir, so initialDir "/d" and fileName "o.qfx" give
    // "/d/o.qfx". An absolute name, or an empty initialDir, is stored as it is.
    if (!c_.SaveDialog1.fileName.isEmpty())
        s.WriteString(QStringLiteral("savepath"),
                      QFileInfo(c_.SaveDialog1.fileName).isAbsolute() || c_.SaveDialog1.initialDir.isEmpty()
                          ? c_.SaveDialog1.fileName
                          : IncludeTrailingPathDelimiter(c_.SaveDialog1.initialDir) +
                                c_.SaveDialog1.fileName);
    s.WriteBoolean(QStringLiteral("OpenAfterSave"), c_.ckOpenAfterSave);
    s.WriteBoolean(QStringLiteral("deterministicreference"), c_.ckDeterministicReference);
    s.WriteString(QStringLiteral("DefaultCurrency"), CurrencyText());
    s.WriteBoolean(QStringLiteral("ForceCurrency"), c_.ForceCurrency);
    s.WriteString(QStringLiteral("DefaultBankID"), c_.edOFXBankID.text);
    s.WriteStringList(QStringLiteral("BankIDList"), c_.edOFXBankID.items);
    s.WriteString(QStringLiteral("BranchNumber"), c_.cbBranchID.text);
    s.WriteString(QStringLiteral("ofxoutputencoding"), c_.cbOFXOutputEncoding.Selected());
    s.WriteBoolean(QStringLiteral("memopayeeduplicate"), c_.DuplicateMemoPayee);
    s.WriteBoolean(QStringLiteral("allowemptyname"), c_.AllowEmptyName);
    s.WriteString(QStringLiteral("INTUBID"), c_.edINTUBID.text);
    s.WriteString(QStringLiteral("INTUBIDSUPPORTS"), c_.edINTUBIDHint);
    s.WriteStringList(QStringLiteral("INTUBIDList"), c_.edINTUBID.items);
    s.WriteString(QStringLiteral("qfxversion"), c_.cbTarget.Selected());
    s.WriteString(QStringLiteral("pdflib"), c_.PDFLibrary.Selected());
    s.WriteString(QStringLiteral("inputdateformat"), c_.cbInputDateFormat.Selected());
    s.WriteInteger(QStringLiteral("formtop"), c_.formTop);
    s.WriteInteger(QStringLiteral("formleft"), c_.formLeft);
    s.WriteInteger(QStringLiteral("formwidth"), c_.formWidth);
    s.WriteInteger(QStringLiteral("formheight"), c_.formHeight);
    s.WriteBoolean(QStringLiteral("Maximized"), c_.maximized);
    // An empty profile deletes the key instead of storing an empty string.
    if (c_.CurrentProfile.isEmpty())
        s.DeleteValue(QStringLiteral("CurrentProfile"));
    else
        s.WriteString(QStringLiteral("CurrentProfile"), c_.CurrentProfile);
    s.WriteBoolean(QStringLiteral("nobodydetection"), c_.ckNoBodyDetection);
    s.WriteInteger(QStringLiteral("creditcardswitch"), c_.rgCreditCardSwitch);
    s.WriteBoolean(QStringLiteral("switchpayeedescription"), c_.SwitchPayeeMemo);
    // The cleanup drops rows missing a name or a value, leaving one empty row when none remain.
    // StoredRules then writes only complete rows, each with "=" in its name escaped.
    categoryMapping_.MappingCleanup();
    payeeCategoryMapping_.MappingCleanup();
    payeeMapping_.MappingCleanup();
    s.WriteStringList(QStringLiteral("payeemapping"), payeeMapping_.StoredRules());
    s.WriteStringList(QStringLiteral("payeecategorymapping"), payeeCategoryMapping_.StoredRules());
    s.WriteStringList(QStringLiteral("categorymapping"), categoryMapping_.StoredRules());
    s.WriteInteger(QStringLiteral("PayeeMapping.height"), c_.PayeeMappingHeight);
    s.WriteInteger(QStringLiteral("CategoryMapping.height"), c_.CategoryMappingHeight);
    s.WriteStringList(QStringLiteral("memorizedaccountids"), memorizedAccounts_);
    s.WriteStringList(QStringLiteral("AccountMapping"), memorizedAccountMapping_);
    s.WriteString(QStringLiteral("showdates"), c_.ShowDates.Selected());
}

// ---- Idle ------------------------------------------------------------------------------------

void TMainDocument::ApplicationEventsIdle() {
    // The handler acts once per set-up. firstTime_ is cleared before the notice or dialog opens,
    // so any idle event arriving meanwhile returns at once.
    if (!firstTime_) return;
    firstTime_ = false;
    if (firstTimeRun_) host_->ShowFirstRunNotice();
    // The read dialog opens only when there is no file name or the name is the placeholder; a file
    // given on the command line suppresses it.
    if (c_.edFileName.isEmpty() || c_.edFileName == Placeholder()) btReadFileClick();
}

// ---- Translation and hints -------------------------------------------------------------------

namespace {

// This pairs a translation key with the name of the control whose caption it sets.
struct KeyControl {
    int key;
    const char* control;
};
// Keys that set a control's caption (a menu item, a dialog title, an item as "name[i]").
constexpr KeyControl kCaptionKeys[] = {{10003, "btReadFile"},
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
                                       {10438, "laOFXEncoding"},
                                       {10700, "laPDFLibrary"},
                                       {10701, "SwitchPayeeMemo"},
                                       {10702, "laShowDates"},
                                       {10703, "SelectedCheck"},
                                       {10704, "SelectedUncheck"},
                                       {10705, "btSetUSINTUBID"},
                                       {10706, "btSetCanadaINTUBID"},
                                       {10707, "ForceCurrency"},
                                       {10708, "DuplicateMemoPayee"},
                                       {10709, "AllowEmptyName"},
                                       {10710, "cbOFXOutputEncoding[0]"},
                                       {10711, "cbOFXOutputEncoding[2]"},
                                       {10712, "cbOFXOutputEncoding[3]"},
                                       {10717, "laMappingForms"},
                                       {10718, "AccountMappingLabel"},
                                       {10719, "laAccountID"},
                                       {10720, "laAccountType"},
                                       {10721, "DefaultAccount"}};

} // namespace

void TMainDocument::Translate(quint16 iKey, const QString& value) {
    // The whole table is scanned, so one key can set several captions; for example, 10038 sets
    // both "mnHelp" and "btHint".
    for (const KeyControl& k : kCaptionKeys)
        if (k.key == iKey) c_.captions.insert(QString::fromLatin1(k.control), value);
    // Some keys also act beyond the caption table: 10015 additionally sets the grid caption
    // through RowCountCaption, and 10043 and 10044 also set the dialog titles.
    switch (iKey) {
    case 10015:
        c_.tsGridCaption = RowCountCaption(value);
        break;
    case 10043:
        c_.OpenDialog1.title = value;
        break;
    case 10044:
        c_.SaveDialog1.title = value;
        break;
    case 10066:
        c_.OpenDialog1.filter = OpenDialogFilter(value);
        break;
    case 10071:
        // This caption is the value followed by a colon, so "X" becomes "X:".
        c_.captions.insert(QStringLiteral("laOFXBankID"), value + QChar(':'));
        break;
    case 10713: // "Input Payee"
        // Each title key changes one side of a grid and keeps the other through NameTitle() or
        // ValueTitle(). Input Payee is shared by two grids, and Output Category is shared by two
        // others.
        payeeMapping_.SetTitles(value, payeeMapping_.ValueTitle());
        payeeCategoryMapping_.SetTitles(value, payeeCategoryMapping_.ValueTitle());
        break;
    case 10714: // "Output Payee"
        payeeMapping_.SetTitles(payeeMapping_.NameTitle(), value);
        break;
    case 10715: // "Input Category"
        categoryMapping_.SetTitles(value, categoryMapping_.ValueTitle());
        break;
    case 10716: // "Output Category"
        payeeCategoryMapping_.SetTitles(payeeCategoryMapping_.NameTitle(), value);
        categoryMapping_.SetTitles(categoryMapping_.NameTitle(), value);
        break;
    default:
        break;
    }
    // Every key also goes to the main-window, column and hint text tables, whether or not a case
    // above matched it.
    MainWindowTexts::TranslateKey(iKey, value);
    ColumnNames::TranslateKey(iKey, value);
    HintTexts::TranslateKey(iKey, value);
    // Message keys are only collected here; they take effect all together in PostTranslate.
    if (MessageTexts::IsMessageKey(iKey)) messageTranslations_.insert(iKey, value);
}

// The messages take the pass's texts alone: a language file without their keys (one made before
// they existed) tells them in English, not in the language chosen before it.
void TMainDocument::PostTranslate() {
    // std::exchange hands over the whole collected set and leaves messageTranslations_ empty, so
    // the next pass starts from nothing.
    UserTextTranslations::Replace(std::exchange(messageTranslations_, {}));
    PopulateColumnHeader();
}

// With AsIs, the text is shown verbatim, the hint button is hidden, and an empty string is
// returned. Otherwise, a missing hint shows the default text but still returns the empty
// package.Hint, so the caller can tell that no hint was found.
QString TMainDocument::SetHint(const QString& s, bool AsIs) {
    if (AsIs) {
        c_.laHelpHint = s;
        c_.btHintVisible = false;
        return {};
    }
    const THintPackage package = THintHelper::GetHint(s, App().Name);
    c_.laHelpHint = package.Hint.isEmpty() ? HintTexts::Text(HintTexts::DefaultHint) : package.Hint;
    // The button is shown only when the package carries a URL, and that URL is kept for
    // btHintClick.
    c_.btHintVisible = !package.ButtonURL.isEmpty();
    c_.btHintURL = package.ButtonURL;
    return package.Hint;
}

// ---- Language menu and other commands ------------------------------------------------------

QList<TLanguageMenuItem> TMainDocument::mnLanguageClick(bool& submitEnabled) const {
    TVormethTranslator& t = Translator();
    QList<TLanguageMenuItem> items;
    QSet<QString> captions;
    for (const QString& locale : InstalledLocales()) {
        // The locale info built with true is tried first; the one built with false is used when no
        // translation exists for the first. If neither has a translation, or the language is
        // empty, the locale is skipped.
        TMyLocaleInfo info = TVormethTranslator::GetMyLocaleInfo(locale, true);
        if (!t.IsTranslationAvailable(info.CountryLanguage))
            info = TVormethTranslator::GetMyLocaleInfo(locale, false);
        if (info.CountryLanguage.isEmpty() || !t.IsTranslationAvailable(info.CountryLanguage)) continue;
        // Locales giving the same caption produce one item, and the first locale found wins.
        if (captions.contains(info.Caption)) continue;
        captions.insert(info.Caption);
        // An item is checked when its language equals the translator's current language, ignoring
        // case.
        items << TLanguageMenuItem{info.Caption, info.CountryLanguage,
                                   info.CountryLanguage.compare(t.Language(), Qt::CaseInsensitive) == 0};
    }
    // The items are sorted by caption using QString's case-sensitive ordering.
    std::sort(items.begin(), items.end(),
              [](const TLanguageMenuItem& a, const TLanguageMenuItem& b) { return a.caption < b.caption; });
    // Submitting is enabled only when the translation comes from a file, the case
    // Submitselectedtranslation1Click sends.
    submitEnabled = t.GetTranslationType() == TTranlationLanguageFileType::tlftFile;
    return items;
}

namespace {

void StoreLanguage() {
    QString error;
    // The translator's current language is stored rather than the requested id, so the next
    // ReadLanguage finds what the translator accepted.
    Guarded([] { AppStorage().WriteString(QStringLiteral("language"), Translator().Language()); }, error);
    if (!error.isEmpty()) TMainDocument::Report(QString(), error);
}

} // namespace

void TMainDocument::LanguageItemClick(const QString& id) {
    // An empty id, or the current language in any case, does nothing: no re-translation and no
    // write.
    if (id.isEmpty() || id.compare(Translator().Language(), Qt::CaseInsensitive) == 0) return;
    Translator().SetLanguage(id); // translates every registered form again
    App().Language = Translator().Language();
    StoreLanguage();
}

void TMainDocument::mnAddEditTranslationClick() {
    // An empty result from the self-translate dialog leaves the language and the stored setting
    // unchanged.
    const QString language = host_->ShowSelfTranslate(Translator().Language());
    if (language.isEmpty()) return;
    Translator().SetLanguage(language);
    App().Language = Translator().Language();
    StoreLanguage();
}

void TMainDocument::Submitselectedtranslation1Click() {
    host_->SendLanguageFile(Translator().Language(), Translator().GetFileName());
}

void TMainDocument::mnOnlineHelpClick() {
    // SupportURL is opened when set; otherwise ManualURL is used.
    OpenURL(App().SupportURL.isEmpty() ? App().ManualURL : App().SupportURL);
}

void TMainDocument::OpenMappingFolder1Click() {
    // Nothing happens when PrepareProfilesFolder left no profiles folder.
    if (!c_.ProfilesFolder.isEmpty()) OpenDocument(c_.ProfilesFolder);
}

// The URL is the one SetHint kept; an empty URL does nothing.
void TMainDocument::btHintClick() {
    if (!c_.btHintURL.isEmpty()) OpenURL(c_.btHintURL);
}
