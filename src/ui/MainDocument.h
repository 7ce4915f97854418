// What the main window holds and decides, apart from drawing: the loaded transactions and the
// list rows with their check marks, the payee and category grids, the account mapping with its
// memory, the values of every control the logic reads (hidden ones too), opening statement files,
// converting the checked rows into one QFX file, the settings read at start and written at close,
// the window's translation, hints and first idle event. The window draws these values and calls
// the handlers; the command line runs the same code without a window.
#pragma once

#include "csvimport/CSVParser.h"
#include "model/OFXParser.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/ReadReport.h"
#include "platform/texthash/TextHash.h"
#include "services/translator.h"
#include "ui/FiDir.h"
#include "ui/MappingGrid.h"
#include "ui/PDFStatementReader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

// A file dialog as the logic sees it.
struct TFileDialogState {
    QString title;
    QString initialDir;
    QString fileName;
    QString filter; // "description|masks|description|masks"
    QString defaultExt;
};

// What the logic needs from a person or from the window. The defaults answer as nobody is there:
// dialogs are cancelled, nothing is pumped. Messages and confirmations go through MsgBox and
// Confirm of the desktop utilities.
class TMainWindowHost {
public:
    virtual ~TMainWindowHost() = default;
    // The files chosen in the open dialog (several allowed), in the dialog's order; empty when
    // cancelled. The dialog may change its state (the folder last shown).
    virtual QStringList AskOpenFileNames(TFileDialogState& dialog);
    // The name chosen in the save dialog, which confirms the replacement of an existing file of
    // that name itself; empty when cancelled.
    virtual QString AskSaveFileName(TFileDialogState& dialog);
    // A password for a protected PDF; empty gives up.
    virtual QString AskPassword(const QString& fileName);
    // Lets pending window messages run.
    virtual void ProcessMessages();
    // Shows or ends the busy cursor.
    virtual void SetBusy(bool busy);
    // Shows the bank list of the directory and answers the chosen row, or -1.
    virtual int SelectBankRow(TFiDirList& directory);
    // The first-run notice.
    virtual void ShowFirstRunNotice();
    // The self-translation dialog for `language`; answers the language made, or empty.
    virtual QString ShowSelfTranslate(const QString& language);
    // Sends the user's language file to the maker.
    virtual void SendLanguageFile(const QString& language, const QString& fileName);
    // The column-mapping dialog: true when the user saved, with the mapping and name updated.
    virtual bool DoCSVMapping(const QStringList& lines, TCSVConfig& config, QString& profileName);
    // Sends the first-run notification (the network call; tests replace it).
    virtual void NotifyInstalled(const QString& url, const QString& app, const QString& version,
                                 const QString& machineId);
};

// A combo box: its items and the selected index (-1 none) or, for an editable one, its text.
struct TComboValue {
    QStringList items;
    int index = -1;
    QString text;
    QString Selected() const { return index >= 0 && index < items.size() ? items[index] : QString(); }
    // Selects the item equal to `s` (exact), else the first item.
    void SelectByText(const QString& s);
};

// The cells of a row as the list shows them (display formats), made each time one is read: the
// list keeps no text per row, and only the rows a view draws are ever formatted.
class TListCells {
public:
    explicit TListCells(const TParsedTransaction* T = nullptr) : T_(T) {}
    // Empty for a column the list does not have.
    QString value(qsizetype column) const;
    QString operator[](qsizetype column) const { return value(column); }
    qsizetype size() const;

private:
    const TParsedTransaction* T_;
};

// One row of the transaction list: what the list keeps per row.
struct TListRow {
    explicit TListRow(TParsedTransaction* t = nullptr) : T(t) {}
    TListCells cells() const { return TListCells(T); }
    TParsedTransaction* T;
    bool checked = true;
    bool selected = false;
};

// The rows of the delimited-text road's source table. Each is kept as the line of the file its
// record starts on, and split when it is shown, as the import split it (trimmed fields, padded to
// the header's width): a large file's rows cost neither a copy of their lines nor of their fields.
class TSourceTableRows {
public:
    // The file the next rows are read from (its text is kept, shared), and no rows.
    void SetSource(const CSVFileText& source);
    // Empties the table; the rows read next have at least `width` fields.
    void Start(qsizetype width);
    // The record that starts on line `line` of the source.
    void Append(qsizetype line, QChar separator);
    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    QStringList operator[](qsizetype row) const;
    QStringList first() const { return (*this)[0]; }
    // Sorts the rows stably by the text of `column`, without regard to case.
    void SortByColumn(int column);

private:
    CSVFileText source_;
    QList<qsizetype> rows_; // the first line of each row's record
    QChar separator_;
    qsizetype width_ = 0;
};

// One box of the account mapping.
struct TAccountBox {
    TParsedAccount* account = nullptr;
    QString caption;
    TComboValue id;   // editable: text is the identifier, items the history
    TComboValue type; // the five type choices
};

// The values of the window's controls that the logic reads or sets. Names are those of the
// controls; booleans are check boxes.
struct TMainControls {
    QString caption;
    QString edFileName;
    bool edFileNamePlaceholder = false; // grey italic placeholder shown
    TComboValue cbInputDateFormat;
    int edYear = 0;
    int edYearMin = 1900;
    int edYearMax = 0;
    TComboValue PDFLibrary;
    bool pdfReaderAvailable = false;
    bool SwitchPayeeMemo = false;
    bool DuplicateMemoPayee = true;
    bool AllowEmptyName = false;
    bool ckNoBodyDetection = false;
    int rgCreditCardSwitch = 0;
    TComboValue ShowDates;
    TComboValue cbTarget;
    TComboValue edINTUBID; // editable; hint below
    QString edINTUBIDHint;
    TComboValue edOFXCurrency;
    bool ForceCurrency = false;
    double edOFXBalance = 0;
    TComboValue edOFXBankID;
    TComboValue cbBranchID;
    TComboValue cbOFXOutputEncoding;
    bool ckDeterministicReference = false;
    bool ckOpenAfterSave = false;
    QString edOutputCSVDateFormat = QStringLiteral("YYYY-MM-DD");
    int PayeeMappingHeight = 135;
    int CategoryMappingHeight = 107;
    int formTop = 0, formLeft = 0, formWidth = 756, formHeight = 491;
    bool maximized = false;
    QString CurrentProfile;
    QString ProfilesFolder;
    // The delimited-text road (its controls are hidden): the profile combo, "Review Mapping", the
    // source table (columns and rows, shown through a model), the pages brought to the front.
    TComboValue cbProfiles;
    bool btReviewMappingEnabled = false;
    QStringList CSVViewColumns;
    TSourceTableRows CSVViewRows;
    QString pcMainPage = QStringLiteral("tsGrid");
    QString pcSourcePage = QStringLiteral("tsSourceTableView");
    QString tsGridCaption;
    QString laHelpHint;
    bool btHintVisible = false;
    QString btHintURL;
    bool SelectedPanelVisible = false;
    QString meFileSource;
    TFileDialogState OpenDialog1;
    TFileDialogState SaveDialog1;
    // Translated captions by control name (menu items, labels, tabs, dialog titles, radio items
    // as "name[i]"); a control not listed keeps its design caption.
    QHash<QString, QString> captions;
};

// How the statement files are routed by extension: one table for opening, the command line's
// check of its inputs and the open dialog's filter.
enum class TStatementRoute { None, PDF, Text };
TStatementRoute StatementRouteOf(const QString& fileName);
// "(PDF, MS Money, Quicken, QuickBooks)|*.PDF;...|All Files (*.*)|*.*" with `allFiles` translated.
QString OpenDialogFilter(const QString& allFiles);

// One entry of the Language menu.
struct TLanguageMenuItem {
    QString caption;
    QString id; // the combined language id ("de", "en-ca")
    bool checked = false;
};

class TMainDocument final : public ITranslatable {
public:
    TMainDocument();
    ~TMainDocument() override;
    TMainDocument(const TMainDocument&) = delete;
    TMainDocument& operator=(const TMainDocument&) = delete;

    // The person's side; the default host cancels every dialog. Not owned.
    void SetHost(TMainWindowHost* host);
    // The PDF recogniser; TNoPDFReader until one is given.
    void SetPDFReader(std::unique_ptr<TPDFStatementReader> reader);
    // Receives, per file read, the dates and amounts that could not be read and the notes on the
    // file (pages left out, ...). Without a receiver each such file gives one message with the
    // first ten notes, the number of rows and the first ten of them.
    using ReadReportSink = std::function<void(const ReadReport& report)>;
    void SetReadReportSink(ReadReportSink sink) { readReport_ = std::move(sink); }
    TPDFStatementReader& PDFReader() { return *pdf_; }

    TMainControls& controls() { return c_; }
    const TMainControls& controls() const { return c_; }

    // ---- Set-up and closing ---------------------------------------------------------------
    // The whole set-up; `args` are the command-line arguments (none for a plain start). Answers
    // true when it converted them quietly (the set-up then ends early).
    bool FormCreate(const QStringList& args);
    // Writes every setting; never refuses.
    void FormCloseQuery();
    bool FirstTime() const { return firstTime_; }
    bool FirstTimeRun() const { return firstTimeRun_; }
    // The first idle event: the first-run notice, then the open dialog when no file is named.
    void ApplicationEventsIdle();
    // True when the last LoadFromCommandLine converted; its output file and whether it was written.
    // With nothing to convert nothing is written: an existing output stays as it was.
    struct CommandLineOutcome {
        bool converted = false;
        bool written = false;
        bool nothingToConvert = false;
        int inputsRead = 0;
        QString outputFile;
    };
    const CommandLineOutcome& LastCommandLine() const { return commandLine_; }
    CommandLineOutcome LoadFromCommandLine(const QStringList& args);

    // ---- Opening ---------------------------------------------------------------------------
    void btReadFileClick();
    // Opens one file by its extension and refreshes the views. Answers true when a reader took it.
    bool OpenStatementFile(const QString& fileName);
    bool LoadFile(const QString& aFileName);
    TPDFParseStatus ParsePDFFile(const QString& aFileName, bool clearbeforeparse);
    void edFileNameEnter();
    void edFileNameExit();
    void edFileNameEnterKey();
    void cbInputDateFormatChange(int index);
    void PDFLibraryChange(int index);
    void ckNoBodyDetectionClick(bool checked);
    QString Placeholder() const;
    // The reader's delivery and progress (public for the readers' callbacks).
    void AddTransactionCallback(TParsedTransaction* T);
    // Readers call this for every value they read: the clock is read at every 64th call only,
    // which keeps the pace (at most every 200 ms) at a small part of the cost.
    bool LoadingProgress(int mode, int) {
        return mode != 2 && progressCalls_++ % 64 != 0 ? true : LoadingPace(mode);
    }

    // ---- List ------------------------------------------------------------------------------
    // Every loaded transaction in load order (the rows own them).
    const QList<TParsedTransaction*>& transactions() const { return transactions_; }
    const QList<TListRow>& rows() const { return rows_; }
    // Frees every loaded transaction and empties the list, the load list and the account mapping.
    void ClearListView();
    // Changes each time the list is emptied for a new load (the window then starts at its first
    // column).
    int ListGeneration() const { return listGeneration_; }
    // ClearListView under a plain name, for callers without a list (benchmarks).
    void Clear() { ClearListView(); }
    void PopulateColumnHeader();
    const QStringList& ColumnCaptions() const { return columns_; }
    const QList<bool>& ColumnRightAligned() const { return rightAligned_; }
    void UpdateTransactionsView();
    void RepopulateItems();
    void FillPayeeCategoryMapping();
    void SetChecked(int row, bool checked);
    void SetSelection(const QList<int>& selectedRows);
    // Tag 0 check, 1 uncheck, 2 change the sign of every selected row.
    void SelectedCheckClick(int tag);
    void lvImportItemDblClick(int row);
    // Sorts by column; a second click on the sorted column reverses the order.
    void lvImportColumnClick(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }
    void ShowDatesChange(int index);
    void edYearChange(int year);
    void AdjustYear(int newyear);
    void PayeeMappingExit();
    void DuplicateMemoPayeeClick(bool checked);
    void SwitchPayeeMemoClick(bool checked);
    void AllowEmptyNameClick(bool checked);
    TMappingGrid& PayeeMapping() { return payeeMapping_; }
    TMappingGrid& PayeeCategoryMapping() { return payeeCategoryMapping_; }
    TMappingGrid& CategoryMapping() { return categoryMapping_; }

    // ---- Account mapping -------------------------------------------------------------------
    void UpdateAccountMapping();
    void AddAccountMapping(TParsedAccount* A);
    const QList<TAccountBox>& AccountBoxes() const { return boxes_; }
    void MappingAccountChange(int index, const QString& text);
    void MappingAccountTypeChange(int index, int typeIndex);
    void MemorizeAccountMapping();
    QStringList& memorizedAccounts() { return memorizedAccounts_; }
    QStringList& memorizedAccountMapping() { return memorizedAccountMapping_; }
    static QStringList AccountTypeChoices();
    static QString DefaultAccountID(int index);

    // ---- Conversion ------------------------------------------------------------------------
    void btSaveClick();
    QList<TParsedTransaction*> PrepareTransactionList() const;
    // True while a row is checked: only then is there anything to convert.
    bool CanConvert() const;
    // The save dialog's proposal for the input named in the file box.
    static QString ProposeOutputName(const QString& fileNameBox, const QString& placeholder);
    // The writer's settings from the controls, in the Convert button's order.
    void ApplyWriterSettings() const;
    // Writes the checked rows with the file box's INTU.BID and the chosen encoding; the writer's
    // notes on rows are told per file, like a read report.
    bool SaveOFXFile(const QString& aFileName);
    void btSetUSINTUBIDClick();
    void btSetCanadaINTUBIDClick();
    void btLookUpINTUBIDClick();
    void edINTUBIDExit();
    void edOFXBankIDExit();
    QString CurrencyText() const;
    // The text of currency item `index` as the drop-down draws it: "USD - US Dollar".
    QString CurrencyItemText(int index) const;

    // ---- Delimited text (hidden road) -----------------------------------------------------
    // Reads `Lines` with the named profile, or a detected mapping when none is named or its file
    // is gone, retried once with detection when nothing was found. Answers the count read.
    int LoadTransactions(const QString& aLabel, const QStringList* Lines, const QString& ProfileName,
                         bool RemapOnEmpty);
    // The same over a file's text, whose lines are read without a copy.
    int LoadTransactions(const QString& aLabel, const CSVFileText& source, const QString& ProfileName,
                         bool RemapOnEmpty);
    // The mapping dialog over `Lines`; a saved mapping becomes a profile and the file is read
    // again with it. Always answers 0.
    int ReviewMapping(bool doResetToPreviousState, const QString& aLabel, const QStringList& Lines,
                      TCSVConfig& CSVConfig);
    void ReloadCSVFile();
    // Empty for "[auto]" or no choice, else the chosen profile.
    QString GetSelectedProfileName() const;
    void UpdateProfileList();
    void UpdateAvailableControls();
    void btReviewMappingClick();
    // Sorts the source rows by the clicked column.
    void CSVViewColumnClick(int column);
    void ConvertExcelwithIIFlayouttoIIFformat1Click();
    const TCSVConfig& conf() const { return conf_; }
    const QStringList& LoadList() const { return loadList_; }

    // ---- Language, hints -------------------------------------------------------------------
    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
    void PostTranslate() override;
    // The Language menu as it opens: one entry per locale with a translation, sorted by caption;
    // `submitEnabled` tells whether the current language comes from a file of the user.
    QList<TLanguageMenuItem> mnLanguageClick(bool& submitEnabled) const;
    // Switches to the language `id` unless it is current, and stores it.
    void LanguageItemClick(const QString& id);
    void mnAddEditTranslationClick();
    void Submitselectedtranslation1Click();
    void mnOnlineHelpClick();
    void OpenMappingFolder1Click();
    void btHintClick();
    // The tooltip text for the control named `s`; updates the help panel.
    QString SetHint(const QString& s, bool AsIs);

    // ---- Writing (also used without a window) ----------------------------------------------
    static QStringList BuildOFXLines(const QList<TParsedTransaction*>& rows, const QString& intuBid);
    // Appends one account-type group. All rows of one account form one statement, placed where the
    // account's first row stands, even when rows of several accounts are interleaved.
    static void PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                      std::initializer_list<int> ATypes);
    static void PrepareOFXAccountType(TOFXLineSink& out, const QList<TParsedTransaction*>& rows,
                                      std::initializer_list<int> ATypes);
    // Writes the QFX file of `rows` in `encoding` ("Western", "Unicode", "Hebrew", "Japanese"); the
    // header's charset follows the same encoding. Each written account's date range is taken
    // from its transactions first. The file is written beside its final name and renamed into
    // place, so a failed write never leaves a truncated file; a name that is no regular file
    // (after following links) is not written. On failure tells the user "Cannot save to this
    // file" and returns false. What the writer tells about a row (a split whose parts did not add
    // up) goes, when `notes` is given, into one report per input file as a note.
    static bool SaveOFXFile(const QString& aFileName, const QList<TParsedTransaction*>& rows,
                            const QString& intuBid, const QString& encoding,
                            QList<ReadReport>* notes = nullptr);

    // Tells the user `text` about file `fileName` through the message path: in the window's
    // language in the window, in English on the command line.
    static void Report(const QString& fileName, const TUserText& text, int flags = 0x10);

private:
    // Tells that a quiet conversion wrote nothing, and that an existing output was kept.
    static void ReportNothingToConvert(const QString& outputFile);
    // Set-up steps.
    void CreateLists();
    void ReadLanguage();
    void ReadSettingsBeforeCountry();
    void CountryStep();
    void ReadOutputSettings();
    void ReadTargetAndViewSettings();
    void SetUpYear();
    void FirstRunStep();
    void ReadMemorizedAccounts();
    void ReadMemorizedAndGeometry();
    void PrepareProfilesFolder();
    // The profile list with the stored "CurrentProfile" chosen while its file exists.
    void SelectStoredProfile();
    void WriteSettings();
    // Reading.
    // The count of a reader's progress and the window's pace, at every 64th call and at the end.
    bool LoadingPace(int mode);
    // Whether the file read since then added a transaction or an account.
    bool GaveStatement(qsizetype transactionsBefore, int accountsBefore) const;
    void RedateAfterRescan(qsizetype firstOfFile, ReadReport& report);
    void ReportReadReport(const ReadReport& report) const;
    // `unexplained`: nothing was kept and the reader said nothing of why.
    void ReportPDFStatus(const QString& fileName, TPDFParseStatus status, bool unexplained,
                         bool clearbeforeparse);
    void ReopenCurrentFile();
    bool FileBoxNamesFile() const;
    bool RefuseFileOfAnotherKind(const QString& fileName) const;
    // List.
    struct RuleSet {
        QList<TMappingRule> payee, payeeCategory, category;
        bool operator==(const RuleSet&) const = default;
    };
    RuleSet CurrentRules() const;
    // What a row's payee, memo and category are derived from besides its transaction.
    struct Derivation {
        bool switchPayeeMemo = false;
        bool duplicateMemoPayee = false;
        bool allowEmptyName = false;
        RuleSet rules;
        bool operator==(const Derivation&) const = default;
    };
    Derivation CurrentDerivation() const;
    static void DeriveNames(TParsedTransaction& T, const Derivation& d);
    // Derives every transaction not derived yet with the current switches and grids.
    void DeriveRows();
    // Every transaction counts as not derived yet when a switch or a grid has changed since.
    void RestartDerivationIfChanged();
    // Derives one transaction with the switches and grids of the derivation, and gathers its names.
    void DeriveRow(TParsedTransaction& T);
    static void AddNamesOf(const TParsedTransaction& T, TextSet& payees, TextSet& categories);
    void SortRows();
    // The list tab's caption: `caption` followed by the number of rows, or alone for an empty list.
    QString RowCountCaption(const QString& caption) const;
    static QString CountedCaption(const QString& caption, qsizetype count);
    // Delimited text.
    void LoadCSVHeader(const QStringList& Header);
    bool LoadCSVRow(unsigned RowNumber, qsizetype line, QChar separator);
    void ShowLoadOutcome(int count);
    // Account mapping.
    QString MemorizedValue(const QString& name) const;
    void SetMemorizedValue(const QString& name, const QString& value);

    static void WriteOFX(TOFXLineSink& out, const QList<TParsedTransaction*>& rows, const QString& intuBid,
                         const TWriterNoteFn& note = {});

    TMainControls c_;
    TMainWindowHost defaultHost_;
    TMainWindowHost* host_ = &defaultHost_;
    std::unique_ptr<TPDFStatementReader> pdf_;
    TFiDirList fidir_;
    ReadReportSink readReport_;

    QList<TParsedTransaction*> transactions_;
    QList<TListRow> rows_;
    QStringList columns_;
    QList<bool> rightAligned_;
    int listGeneration_ = 0;
    // The first `derivedCount_` transactions, in load order, were derived with `derivedWith_`;
    // their payees and categories, each once.
    Derivation derivedWith_;
    qsizetype derivedCount_ = 0;
    TextSet derivedPayees_;
    TextSet derivedCategories_;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    TMappingGrid payeeMapping_;
    TMappingGrid payeeCategoryMapping_;
    TMappingGrid categoryMapping_;

    QList<TParsedAccount*> mappedAccounts_;
    QList<TAccountBox> boxes_;
    QStringList memorizedAccounts_;
    QStringList memorizedAccountMapping_;

    TCSVConfig conf_;
    QStringList loadList_;
    QString LastLabel;
    qint64 csvRowTick_ = 0;

    qint64 lasttick_ = 0;
    quint32 progressCalls_ = 0;
    bool firstTime_ = false;
    bool firstTimeRun_ = false;
    bool loading_ = false;
    // The source text of a file is kept for the window to show; a conversion on the command line
    // shows nothing and reads a statement file without holding its text.
    bool keepFileSource_ = true;
    CommandLineOutcome commandLine_;
    // The message texts of the translation pass under way (MessageTexts).
    QHash<quint16, QString> messageTranslations_;
};
