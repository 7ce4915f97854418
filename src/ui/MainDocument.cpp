/*
 * Holds the main window's state and logic apart from any widgets: c_ carries the controls' values
 * and dialog states, transactions_ the rows read, pdf_ the PDF reader, and host_ the window
 * callbacks, which default to doing nothing. An open routes each file by its extension either to
 * the PDF reader or to ReadStatementFile, collects problems in a ReadReport, and then refreshes
 * the transaction, payee and account views. loading_ makes the open commands return at once while
 * a read runs. Changing the date order, the PDF library or body detection rereads the file named
 * in the file box.
 */
#include "ui/MainDocument.h"

#include "model/DateHelper.h"
#include "model/StatementFile.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"
#include "services/utils.h"
#include "services/utils_www.h"
#include "ui/HintHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <exception>

// ---- Host defaults: nobody is there ----------------------------------------------------------

QStringList TMainWindowHost::AskOpenFileNames(TFileDialogState&) {
    // With no window attached, every question gets an empty or negative answer. For example,
    // SelectBankRow answers -1, which means cancelled.
    return {};
}
QString TMainWindowHost::AskSaveFileName(TFileDialogState&) {
    return {};
}
QString TMainWindowHost::AskPassword(const QString&) {
    return {};
}
void TMainWindowHost::ProcessMessages() {}
void TMainWindowHost::SetBusy(bool) {}
int TMainWindowHost::SelectBankRow(TFiDirList&) {
    return -1;
}
void TMainWindowHost::ShowFirstRunNotice() {}
QString TMainWindowHost::ShowSelfTranslate(const QString&) {
    return {};
}
void TMainWindowHost::SendLanguageFile(const QString&, const QString&) {}
bool TMainWindowHost::DoCSVMapping(const QStringList&, TCSVConfig&, QString&) {
    return false;
}
// Forwards to the free function NotifyInstalled with the same arguments.
void TMainWindowHost::NotifyInstalled(const QString& url, const QString& app, const QString& version,
                                      const QString& machineId) {
    ::NotifyInstalled(url, app, version, machineId);
}

// Text not among the items falls back to the first item, or to -1 when there are none. Example:
// items {"A","B"} and "C" give index 0.
void TComboValue::SelectByText(const QString& s) {
    index = static_cast<int>(items.indexOf(s));
    if (index < 0) index = items.isEmpty() ? -1 : 0;
}

// ---- Routing by extension --------------------------------------------------------------------

namespace {

struct RouteEntry {
    const char* extension; // upper case, without the dot
    TStatementRoute route;
};
// In the order the open dialog lists them.
constexpr RouteEntry kRoutes[] = {{"PDF", TStatementRoute::PDF},  {"QFX", TStatementRoute::Text},
                                  {"QBO", TStatementRoute::Text}, {"OFX", TStatementRoute::Text},
                                  {"QIF", TStatementRoute::Text}, {"OFC", TStatementRoute::Text},
                                  {"ASO", TStatementRoute::Text}, {"QMTF", TStatementRoute::Text}};

} // namespace

// The extension is compared in upper case, so "a.qfx" routes to Text. A file without a suffix, or
// with one not listed (such as "csv"), gives None.
TStatementRoute StatementRouteOf(const QString& fileName) {
    const QString ext = UpperCase(QFileInfo(fileName).suffix());
    for (const RouteEntry& e : kRoutes)
        if (ext == QLatin1String(e.extension)) return e.route;
    return TStatementRoute::None;
}

// Produces pipe-separated pairs of description and pattern: the description,
// "*.PDF;*.QFX;...;*.QMTF", and then allFiles followed by " (*.*)|*.*".
QString OpenDialogFilter(const QString& allFiles) {
    QStringList masks;
    for (const RouteEntry& e : kRoutes)
        masks << QStringLiteral("*.") + QLatin1String(e.extension);
    return QStringLiteral("(PDF, MS Money, Quicken, QuickBooks)|") + masks.join(QChar(';')) + QChar('|') +
           allFiles + QStringLiteral(" (*.*)|*.*");
}

// ---- Life ------------------------------------------------------------------------------------

TMainDocument::TMainDocument() : pdf_(std::make_unique<TNoPDFReader>()) {
    c_.cbInputDateFormat.items = {QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")};
    c_.cbInputDateFormat.index = 0;
    c_.ShowDates.items = {QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"),
                          QStringLiteral("YYYY-MM-DD"), QStringLiteral("DD.MM.YYYY")};
    c_.ShowDates.index = 0;
    c_.cbOFXOutputEncoding.items = {QStringLiteral("Western"), QStringLiteral("Unicode"),
                                    QStringLiteral("Hebrew"), QStringLiteral("Japanese")};
    c_.cbOFXOutputEncoding.index = 0;
    c_.edINTUBID.text = QStringLiteral("3000");
    c_.tsGridCaption = MainWindowTexts::Text(MainWindowTexts::Transactions);
    c_.OpenDialog1.title = QStringLiteral("Select a transaction file(s)");
    c_.OpenDialog1.defaultExt = QStringLiteral("QFX");
    c_.OpenDialog1.filter = OpenDialogFilter(MainWindowTexts::Text(MainWindowTexts::AllFiles));
    c_.SaveDialog1.title = QStringLiteral("Save data to...");
    c_.SaveDialog1.filter = QStringLiteral("(*.QFX)|*.QFX");
    // The engine list comes from the reader; with no engines the index is -1.
    c_.PDFLibrary.items = pdf_->EngineNames();
    c_.PDFLibrary.index = c_.PDFLibrary.items.isEmpty() ? -1 : 0;
    c_.pdfReaderAvailable = pdf_->Available();
}

TMainDocument::~TMainDocument() {
    ClearListView();
}

void TMainDocument::SetHost(TMainWindowHost* host) {
    // A null host falls back to defaultHost_, so host_ is never null.
    host_ = host ? host : &defaultHost_;
}

void TMainDocument::SetPDFReader(std::unique_ptr<TPDFStatementReader> reader) {
    // A null reader is replaced by TNoPDFReader. The engine chosen before is kept by name when the
    // new reader lists it; otherwise SelectByText falls back to the first engine.
    pdf_ = reader ? std::move(reader) : std::make_unique<TNoPDFReader>();
    const QString chosen = c_.PDFLibrary.Selected();
    c_.PDFLibrary.items = pdf_->EngineNames();
    c_.PDFLibrary.SelectByText(chosen);
    c_.pdfReaderAvailable = pdf_->Available();
}

void TMainDocument::Report(const QString& fileName, const TUserText& text, int flags) {
    // With a file name, the message is wrapped by FileNote, with the path in native separators;
    // without one, the text is shown as it is.
    MsgBox(fileName.isEmpty() ? text : FileNote(QDir::toNativeSeparators(fileName), text), flags);
}

QString TMainDocument::Placeholder() const {
    return MainWindowTexts::Text(MainWindowTexts::FileNamePlaceholder);
}

// ---- Opening ---------------------------------------------------------------------------------

void TMainDocument::btReadFileClick() {
    // Ignored while a read runs, because reads pump window messages and a second open would start
    // inside the first.
    if (loading_) return;
    TFileDialogState& dlg = c_.OpenDialog1;
    const QString typed = Trim(c_.edFileName);
    // A typed name seeds the dialog. The initial folder is set only when it is still empty, and a
    // bare name, whose path is ".", falls back to Downloads. Example: "stmt.qfx" gives the
    // Downloads folder and the file name "stmt.qfx".
    if (typed != Placeholder() && !typed.isEmpty()) {
        const QFileInfo info(typed);
        if (dlg.initialDir.isEmpty())
            dlg.initialDir =
                info.dir().exists() && info.path() != QLatin1String(".") ? info.path() : DownloadsFolder();
        dlg.fileName = info.fileName();
    } else if (dlg.initialDir.isEmpty()) {
        dlg.initialDir = DownloadsFolder();
    }
    QStringList chosen = host_->AskOpenFileNames(dlg);
    // Names of other kinds are dropped before anything is cleared. If all the names are dropped,
    // the rows already loaded stay.
    chosen.removeIf([this](const QString& name) { return RefuseFileOfAnotherKind(name); });
    if (chosen.isEmpty()) return;
    ClearListView();
    c_.meFileSource.clear();
    // The list is cleared once, before the loop, so the rows of all the chosen files add up. The
    // dialog remembers the folder of the last file.
    for (const QString& name : chosen) {
        c_.edFileName = name;
        dlg.initialDir = QFileInfo(name).path();
        edFileNameEnter();
        OpenStatementFile(name);
        host_->ProcessMessages();
    }
}

bool TMainDocument::OpenStatementFile(const QString& fileName) {
    bool read = false;
    // A missing file reads nothing, but the views below are still refreshed.
    if (QFileInfo::exists(fileName)) {
        // A pipe or a device is refused by the readers with a message naming it.
        switch (StatementRouteOf(fileName)) {
        case TStatementRoute::PDF:
            // Only a regular file goes to the PDF reader; anything else gets the KindNotRegular
            // message.
            if (QFileInfo(fileName).isFile())
                read = ParsePDFFile(fileName, true) == TPDFParseStatus::Ok;
            else
                Report(fileName, MessageTexts::KindNotRegular);
            break;
        case TStatementRoute::Text:
            read = LoadFile(fileName);
            break;
        case TStatementRoute::None:
            break;
        }
    }
    // Whatever was read, the views show the list as it is now; the grids are filled from the
    // rows as shown, so payees made by the row rules reach them.
    c_.laHelpHint.clear();
    UpdateTransactionsView();
    FillPayeeCategoryMapping();
    UpdateAccountMapping();
    return read;
}

// Either a new transaction or a new parsed account counts as having given a statement.
bool TMainDocument::GaveStatement(qsizetype transactionsBefore, int accountsBefore) const {
    return transactions_.size() > transactionsBefore || ParsedAccountList::Count() > accountsBefore;
}

bool TMainDocument::LoadFile(const QString& aFileName) {
    // A name QFileInfo cannot find gets this advice, and the read is still attempted afterwards.
    if (!QFileInfo::exists(aFileName))
        Report(QString(), QStringLiteral("Please rename the file, so it does not have accented characters."),
               0);
    ReadReport report;
    report.fileName = aFileName;
    // The rows of this file start at firstOfFile; GaveStatement and RedateAfterRescan both depend
    // on this mark.
    const qsizetype firstOfFile = transactions_.size();
    const int accountsBefore = ParsedAccountList::Count();
    QString source;
    StatementFileRequest request{
        .fileName = aFileName,
        .load = [this](int mode, int progress) { return LoadingProgress(mode, progress); },
        .item = [this](TParsedTransaction* T) { AddTransactionCallback(T); },
        .reset = [this] { ClearListView(); },
        .dateFormat = c_.cbInputDateFormat.Selected(),
        .report = &report};
    // The window that shows the file's source gets its whole text; otherwise it is read piece by
    // piece and never held whole.
    if (keepFileSource_) request.wholeText = &source;
    loading_ = true;
    bool failed = false;
    StatementFileResult read;
    try {
        read = ReadStatementFile(request);
    } catch (const std::exception& e) {
        // What was read before the error stays; the user learns why the rest is missing.
        Report(aFileName, QString::fromStdString(e.what()));
        // Marking the file as opened sends the error path through the normal reporting below.
        // failed keeps read.error and NoStatement from being added on top of the exception's
        // message.
        read.opened = failed = true;
    }
    loading_ = false;
    // A file that did not open adds only its error to the report: the source window, the redating
    // and the statement check are skipped.
    if (!read.opened) {
        report.notes.append(read.error); // it names the file
        ReportReadReport(report);
        return false;
    }
    if (keepFileSource_) c_.meFileSource = source;
    // A file that could not be read to its end: what was read stays, and the report says why the
    // rest is missing.
    if (!failed && !read.error.isEmpty()) {
        report.notes.append(read.error);
        failed = true;
    }
    // An empty, cut-off or foreign file is told, not passed over in silence.
    if (!failed && !GaveStatement(firstOfFile, accountsBefore)) report.Note(MessageTexts::NoStatement);
    // Runs whether or not the read failed, so the rows read before an error are redated too.
    RedateAfterRescan(firstOfFile, report);
    ReportReadReport(report);
    return !failed;
}

void TMainDocument::RedateAfterRescan(qsizetype firstOfFile, ReadReport& report) {
    // Runs only when TDateHelper asks for a rescan. The confirmed format then becomes the
    // preferred one, and every row, from all files, is reconverted from its raw date. A row whose
    // date does not convert keeps its old date.
    if (!TDateHelper::RescanNeeded()) return;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    QSet<int> redated; // rows of this file whose date reads in the order now known
    for (qsizetype i = 0; i < transactions_.size(); ++i) {
        TParsedTransaction* t = transactions_[i];
        TDateTime d = 0;
        if (!TDateHelper::ConvertDate(t->RawDate(), d, 0)) continue;
        t->SetDate(d);
        if (i >= firstOfFile && d != 0) redated.insert(t->Row());
    }
    // Unreadable-date notes ("D") are dropped for rows of this file that now have a non-zero date,
    // so the report does not complain about dates that were fixed.
    report.values.removeIf([&redated](const UnreadableValue& v) {
        return v.tag == QLatin1String("D") && redated.contains(v.row);
    });
    // The dates may have changed, so each account's date range is recomputed.
    for (TParsedAccount* a : ParsedAccountList::Items())
        a->RefreshMinMaxDate();
}

void TMainDocument::ReportReadReport(const ReadReport& report) const {
    // An empty report shows nothing. A readReport_ callback, when set, takes the place of the
    // message box.
    if (report.isEmpty()) return;
    if (readReport_)
        readReport_(report);
    else
        Report(QString(), report.Message(10), 0x30);
}

void TMainDocument::AddTransactionCallback(TParsedTransaction* T) {
    // Null items are skipped, so transactions_ holds no null pointers.
    if (T) transactions_.append(T);
}

bool TMainDocument::LoadingPace(int mode) {
    // The count shows when the window draws, so it is made only then and at the end.
    const qint64 now = Clock::TickCount();
    // Messages are pumped at most about every 200 ticks. Example: with lasttick_ 1000, a call at
    // 1150 does not pump, but one at 1250 does and moves lasttick_ to 1250. With mode 2 the
    // caption is refreshed without a pump.
    const bool pump = now - lasttick_ > 200;
    if (pump || mode == 2)
        c_.tsGridCaption =
            CountedCaption(MainWindowTexts::Text(MainWindowTexts::Transactions), transactions_.size());
    if (pump) {
        host_->ProcessMessages();
        lasttick_ = now;
    }
    return true;
}

// The year and the input date order are handed to TDateHelper before parsing.
TPDFParseStatus TMainDocument::ParsePDFFile(const QString& aFileName, bool clearbeforeparse) {
    TDateHelper::SetCurrentYear(c_.edYear);
    TDateHelper::SetPreferredDateFormat(c_.cbInputDateFormat.Selected());
    TPDFParseRequest request;
    request.fileName = aFileName;
    request.year = c_.edYear;
    request.inputDateOrder = c_.cbInputDateFormat.Selected();
    // A selection of -1 (no engine) is sent as engine 0.
    request.engine = std::max(0, c_.PDFLibrary.index);
    request.passwordProvider = [this](const QString& name) { return host_->AskPassword(name); };
    request.progress = [this](int, const QString&) { host_->ProcessMessages(); };
    ReadReport report;
    report.fileName = aFileName;
    request.report = &report;
    QList<TParsedTransaction*> found;
    host_->SetBusy(true);
    loading_ = true;
    TPDFParseStatus status = TPDFParseStatus::CannotOpen;
    try {
        status = pdf_->Parse(request, found);
    } catch (...) {
        status = TPDFParseStatus::CannotOpen; // a reader must not throw; if one does, nothing is kept
    }
    loading_ = false;
    host_->SetBusy(false);
    // On Ok the rows found are appended to transactions_; on any other status they are deleted
    // here.
    if (status == TPDFParseStatus::Ok)
        transactions_.append(found);
    else
        qDeleteAll(found); // a failed parse keeps nothing it made
    // A reader that kept nothing from a file with text says why in the report.
    ReportPDFStatus(aFileName, status, found.isEmpty() && report.isEmpty(), clearbeforeparse);
    ReportReadReport(report);
    return status;
}

void TMainDocument::ReportPDFStatus(const QString& fileName, TPDFParseStatus status, bool unexplained,
                                    bool clearbeforeparse) {
    switch (status) {
    case TPDFParseStatus::Ok:
        // A parse that succeeded but kept nothing and explained nothing warns only when
        // clearbeforeparse is set.
        if (unexplained && clearbeforeparse)
            Report(fileName, MainWindowTexts::Text(MainWindowTexts::NoTextInPDF), 0x40);
        break;
    case TPDFParseStatus::NoText:
        Report(fileName, MainWindowTexts::Text(MainWindowTexts::NoTextInPDF), 0x40);
        break;
    case TPDFParseStatus::PasswordRefused:
        Report(fileName, MessageTexts::PasswordNotGiven);
        break;
    case TPDFParseStatus::PasswordWrong:
        Report(QString(), TUserText(MessageTexts::PasswordWrong, {QDir::toNativeSeparators(fileName)}));
        break;
    case TPDFParseStatus::TooLarge:
        Report(fileName, MessageTexts::PdfTooLarge);
        break;
    case TPDFParseStatus::CannotOpen:
        // CannotOpen is worded differently depending on whether a PDF reader is available.
        Report(fileName, pdf_->Available() ? MessageTexts::PdfCannotOpen : MessageTexts::NoPdfReader);
        break;
    }
}

void TMainDocument::edFileNameEnter() {
    // Entering the box removes the placeholder text so the user types into an empty field.
    if (c_.edFileName == Placeholder()) c_.edFileName.clear();
    c_.edFileNamePlaceholder = false;
}

// Leaving the box empty puts the placeholder back and sets edFileNamePlaceholder.
void TMainDocument::edFileNameExit() {
    if (!c_.edFileName.isEmpty()) return;
    c_.edFileName = Placeholder();
    c_.edFileNamePlaceholder = true;
}

void TMainDocument::edFileNameEnterKey() {
    if (loading_) return;
    // Enter opens a typed regular file directly; anything else, including the placeholder, opens
    // the browse dialog.
    if (!c_.edFileName.isEmpty() && c_.edFileName != Placeholder() && QFileInfo(c_.edFileName).isFile()) {
        if (RefuseFileOfAnotherKind(c_.edFileName)) return;
        ClearListView();
        OpenStatementFile(c_.edFileName);
    } else {
        btReadFileClick();
    }
}

// A name of a kind no reader takes (refused when it was opened) is not read again either.
bool TMainDocument::FileBoxNamesFile() const {
    // True only for an existing regular file whose extension has a route, so a file of another
    // kind is never reread.
    return !c_.edFileName.isEmpty() && c_.edFileName != Placeholder() && QFileInfo(c_.edFileName).isFile() &&
           StatementRouteOf(c_.edFileName) != TStatementRoute::None;
}

// The window offers no delimited-text import: a file of another kind is refused in the command
// line's words before anything is cleared, so the rows already loaded stay.
bool TMainDocument::RefuseFileOfAnotherKind(const QString& fileName) const {
    // Only an existing file with no route is refused; a missing file is left to the reader to
    // report.
    if (!QFileInfo::exists(fileName) || StatementRouteOf(fileName) != TStatementRoute::None) return false;
    Report(fileName, MessageTexts::NoStatementFile);
    return true;
}

void TMainDocument::ReopenCurrentFile() {
    // Does nothing during a read or when the box names no readable file; otherwise the rows are
    // replaced by a fresh read.
    if (loading_ || !FileBoxNamesFile()) return;
    ClearListView();
    OpenStatementFile(c_.edFileName);
}

// The new index is stored before the reread, so the file is read again in the new date order.
void TMainDocument::cbInputDateFormatChange(int index) {
    c_.cbInputDateFormat.index = index;
    ReopenCurrentFile();
}

void TMainDocument::PDFLibraryChange(int index) {
    c_.PDFLibrary.index = index;
    ReopenCurrentFile();
}

void TMainDocument::ckNoBodyDetectionClick(bool checked) {
    c_.ckNoBodyDetection = checked;
    ReopenCurrentFile();
}
