// Conversion to QFX: the checked rows, the output name, the writer's settings and the file.
#include "model/DateHelper.h"
#include "model/QFXFile.h"
#include "model/currencies.h"
#include "platform/FileWrite.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"
#include "services/utils.h"
#include "ui/HintHelper.h"
#include "ui/MainDocument.h"
#include "ui/ParsedTransactionView.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

// The accounts of the rows in the order of their first row, each with its rows in row order.
struct AccountRows {
    QList<TParsedAccount*> accounts;
    QHash<const TParsedAccount*, QList<TParsedTransaction*>> rowsOf;
};

AccountRows GroupByAccount(const QList<TParsedTransaction*>& rows) {
    AccountRows g;
    // Rows of one account mostly follow each other, so the previous row's list is kept at hand.
    const TParsedAccount* previous = nullptr;
    QList<TParsedTransaction*>* previousRows = nullptr;
    for (TParsedTransaction* t : rows) {
        TParsedAccount* a = t ? t->Account() : nullptr;
        if (!a) continue;
        if (a != previous) {
            auto it = g.rowsOf.find(a);
            if (it == g.rowsOf.end()) {
                g.accounts.append(a);
                it = g.rowsOf.insert(a, {});
            }
            previous = a;
            previousRows = &it.value();
        }
        previousRows->append(t);
    }
    return g;
}

// One account-type group: every statement whose account is of one of `types`.
void WriteGroup(TOFXLineSink& out, const AccountRows& g, const QList<int>& types,
                const TWriterNoteFn& note = {}) {
    // Grouped by the type the writer writes, so an account whose type nobody could tell falls in
    // the default type's group instead of none.
    QList<TParsedAccount*> accounts;
    for (TParsedAccount* a : g.accounts)
        if (types.contains(TOFXParser::WrittenAccountType(a))) accounts.append(a);
    if (accounts.isEmpty()) return;
    TOFXParser::AddAccountTypeHeader(out, accounts.first());
    for (TParsedAccount* a : accounts) {
        TOFXParser::AddAccountHeader(out, a);
        for (TParsedTransaction* t : g.rowsOf.value(a))
            TOFXParser::AddTransaction(out, t, note);
        TOFXParser::AddAccountFooter(out, a);
    }
    TOFXParser::AddAccountTypeFooter(out, accounts.last());
    if (types.contains(4)) TOFXParser::OFXSecurities(out, {});
}

// The report of the file `fileName` among `reports`, added when there is none yet.
ReadReport& ReportOf(QList<ReadReport>& reports, const QString& fileName) {
    for (ReadReport& r : reports)
        if (r.fileName == fileName) return r;
    reports.append(ReadReport());
    reports.last().fileName = fileName;
    return reports.last();
}

// The identifier as given, without what only lays it out ("-", blanks) and without letter case:
// "ABC-1" and "abc1" name one account, "ABC1" and "XYZ1" two.
QString AccountIdentity(const QString& given) {
    QString id = given;
    id.removeIf([](QChar c) { return c == QChar('-') || c.isSpace(); });
    return id.toCaseFolded();
}

// Account numbers are written as their digits, so two accounts can come out as one number, which
// a finance program takes for one account: each such pair is told once, in the report of the
// second account's file.
void NoteSharedAccountNumbers(const QList<TParsedAccount*>& accounts, QList<ReadReport>& notes) {
    QHash<QString, QList<const TParsedAccount*>> byNumber; // the accounts of distinct identity
    for (const TParsedAccount* a : accounts) {
        const QString number = TOFXParser::WrittenAccountID(a);
        const QString given = TOFXParser::GivenAccountID(a);
        QList<const TParsedAccount*>& seen = byNumber[number];
        const auto same = [&given](const TParsedAccount* b) {
            return AccountIdentity(TOFXParser::GivenAccountID(b)) == AccountIdentity(given);
        };
        if (std::any_of(seen.cbegin(), seen.cend(), same)) continue;
        if (!seen.isEmpty())
            ReportOf(notes, a->FileName())
                .Note(TUserText(MessageTexts::SharedAccountNumber,
                                {TOFXParser::GivenAccountID(seen.first()), given, number}));
        seen.append(a);
    }
}

} // namespace

void TMainDocument::PrepareOFXAccountType(TOFXLineSink& out, const QList<TParsedTransaction*>& rows,
                                          std::initializer_list<int> ATypes) {
    WriteGroup(out, GroupByAccount(rows), QList<int>(ATypes));
}

void TMainDocument::PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                          std::initializer_list<int> ATypes) {
    TOFXLineList out(OFXLines);
    PrepareOFXAccountType(out, rows, ATypes);
}

namespace {

// The file: the three account-type groups of the rows grouped by account.
void WriteGroups(TOFXLineSink& out, const AccountRows& byAccount, const QString& intuBid,
                 const TWriterNoteFn& note) {
    TOFXParser::AddOFXHeader(out, intuBid);
    WriteGroup(out, byAccount, {1, 8, 7, 3, 5, 6}, note);
    WriteGroup(out, byAccount, {2}, note);
    WriteGroup(out, byAccount, {4}, note);
    TOFXParser::AddOFXFooter(out);
}

} // namespace

void TMainDocument::WriteOFX(TOFXLineSink& out, const QList<TParsedTransaction*>& rows,
                             const QString& intuBid, const TWriterNoteFn& note) {
    WriteGroups(out, GroupByAccount(rows), intuBid, note);
}

QStringList TMainDocument::BuildOFXLines(const QList<TParsedTransaction*>& rows, const QString& intuBid) {
    QStringList lines;
    TOFXLineList out(lines);
    WriteOFX(out, rows, intuBid);
    return lines;
}

bool TMainDocument::SaveOFXFile(const QString& aFileName, const QList<TParsedTransaction*>& rows,
                                const QString& intuBid, const QString& encoding, QList<ReadReport>* notes) {
    // The header's charset and the bytes follow one encoding text.
    TOFXParser::SetEncoding(encoding);
    // The rows are grouped once: a pass over a million rows is felt.
    const AccountRows byAccount = GroupByAccount(rows);
    // An account may have outlived an earlier load; its date range comes from what it holds now.
    for (TParsedAccount* a : byAccount.accounts)
        a->RefreshMinMaxDate();
    // An identifier no QFX file can hold is refused before anything is written.
    const QList<TUserText> refused = TOFXParser::RefusedTexts(byAccount.accounts, intuBid);
    if (!refused.isEmpty()) {
        Report(aFileName, TUserText::Lines({refused.cbegin(), refused.cend()}));
        return false;
    }
    if (notes) NoteSharedAccountNumbers(byAccount.accounts, *notes);
    // The lines are encoded as they are written and go to the file in pieces, so a large
    // conversion never holds its whole text.
    SafeFileWriter out(aFileName);
    bool ok = out.isOpen();
    if (ok) {
        TQFXEncoder encoder(encoding, [&](QByteArrayView bytes) { ok = ok && out.Write(bytes); });
        TWriterNoteFn note;
        if (notes)
            note = [notes](const TParsedTransaction* T, const TUserText& text) {
                ReportOf(*notes, T->FileName()).Note(text);
            };
        WriteGroups(encoder, byAccount, intuBid, note);
        encoder.Flush();
        ok = ok && out.Commit();
    }
    if (!ok) {
        // The system's reason ("No space left on device") tells the user what to do about it.
        Report(aFileName, out.Reason().isEmpty()
                              ? TUserText(MainWindowTexts::Text(MainWindowTexts::CannotSave))
                              : TUserText(MessageTexts::CannotSaveWhy, {out.Reason()}));
        return false;
    }
    return true;
}

bool TMainDocument::SaveOFXFile(const QString& aFileName) {
    QList<ReadReport> notes;
    const bool saved = SaveOFXFile(aFileName, PrepareTransactionList(), c_.edINTUBID.text,
                                   c_.cbOFXOutputEncoding.Selected(), &notes);
    // What the writer wrote otherwise than read is told per file, the way a reader's report is.
    if (saved)
        for (const ReadReport& report : notes)
            ReportReadReport(report);
    return saved;
}

QList<TParsedTransaction*> TMainDocument::PrepareTransactionList() const {
    QList<TParsedTransaction*> list;
    for (const TListRow& r : rows_)
        if (r.checked && r.T) list << r.T;
    return list;
}

bool TMainDocument::CanConvert() const {
    return std::any_of(rows_.cbegin(), rows_.cend(), [](const TListRow& r) { return r.checked && r.T; });
}

QString TMainDocument::ProposeOutputName(const QString& fileNameBox, const QString& placeholder) {
    const QFileInfo input(fileNameBox);
    QString base = input.completeBaseName();
    if (fileNameBox == placeholder || base.isEmpty() || base == placeholder)
        return QStringLiteral("file1.qfx");
    QString proposed = base + QStringLiteral(".qfx");
    // The input was itself a QFX file: never propose to write over it.
    if (input.fileName().compare(proposed, Qt::CaseInsensitive) == 0)
        proposed = base + QStringLiteral("-new.qfx");
    return proposed;
}

namespace {

// The extension of the file-name part is replaced, an empty one ("dot.") too, so a trailing dot
// never doubles ("dot..qfx").
QString WithQfxExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    const bool hasExtension = dot > name.lastIndexOf(QChar('/'));
    return (hasExtension ? name.left(dot) : name) + QStringLiteral(".qfx");
}

} // namespace

void TMainDocument::btSaveClick() {
    if (loading_) return;
    TParsedTransactionView::SetOutputDateFormat(TDateHelper::NormalizeDateFormat(c_.edOutputCSVDateFormat));
    if (PrepareTransactionList().isEmpty()) return;
    TFileDialogState& dlg = c_.SaveDialog1;
    if (dlg.initialDir.isEmpty() && c_.edFileName != Placeholder() && !c_.edFileName.isEmpty())
        dlg.initialDir = QFileInfo(c_.edFileName).path();
    dlg.fileName = ProposeOutputName(c_.edFileName, Placeholder());
    dlg.filter = QStringLiteral("(*.qfx)|*.qfx");
    const QString chosen = host_->AskSaveFileName(dlg);
    if (chosen.isEmpty()) return;
    const QString output = WithQfxExtension(chosen);
    // The dialog confirmed the name it showed; a name changed to ".qfx" is confirmed here.
    if (output != chosen && QFileInfo::exists(output) &&
        !Confirm(TUserText(MessageTexts::ReplaceFile, {output})))
        return;
    dlg.fileName = output;
    ApplyWriterSettings();
    // A file no program could open is told like any other failure, not left to standard error.
    if (SaveOFXFile(output) && c_.ckOpenAfterSave && !OpenDocument(output))
        Report(output, MessageTexts::SavedNotOpened, MB_ICONWARNING);
    MemorizeAccountMapping();
}

QString TMainDocument::CurrencyText() const {
    return c_.edOFXCurrency.Selected();
}

QString TMainDocument::CurrencyItemText(int index) const {
    if (index < 0 || index >= c_.edOFXCurrency.items.size()) return {};
    const QString& code = c_.edOFXCurrency.items[index];
    return code + QStringLiteral(" - ") + TCurrencyList::GetDescription(code);
}

void TMainDocument::ApplyWriterSettings() const {
    // Amounts are always written with "."; no process-wide separator is switched.
    TOFXParser::SetEncoding(c_.cbOFXOutputEncoding.Selected());
    TOFXParser::SetBalance(c_.edOFXBalance);
    TOFXParser::SetDefaultCurrency(CurrencyText());
    TOFXParser::SetForceCurrency(c_.ForceCurrency, CurrencyText());
    TOFXParser::SetDefaultBankID(c_.edOFXBankID.text);
    TOFXParser::SetNonNumericChecks(true);
    TOFXParser::SetQFXVersion(std::max(0, c_.cbTarget.index));
    TOFXParser::SetBranchID(c_.cbBranchID.text);
    TOFXParser::SetDeterministicReference(c_.ckDeterministicReference);
    TOFXParser::SetDefaultBankingINTUBID(c_.edINTUBID.text);
    TOFXParser::SetDefaultCreditCardINTUBID(c_.edINTUBID.text);
    TOFXParser::MakeSplitTransactionsSeparate(true);
}

void TMainDocument::btSetUSINTUBIDClick() {
    c_.edOFXCurrency.SelectByText(QStringLiteral("USD"));
    c_.edINTUBID.text = QStringLiteral("3000");
    c_.ForceCurrency = true;
}

void TMainDocument::btSetCanadaINTUBIDClick() {
    c_.edOFXCurrency.SelectByText(QStringLiteral("CAD"));
    c_.edINTUBID.text = QStringLiteral("2");
    c_.edINTUBIDHint = FiDirAllSupports();
}

void TMainDocument::btLookUpINTUBIDClick() {
    const TINTUBID r =
        TFiDirLookup::LookupINTUBID(fidir_, [this](TFiDirList& dir) { return host_->SelectBankRow(dir); });
    if (r.id.isEmpty()) return;
    c_.edINTUBID.text = r.id;
    c_.edINTUBIDHint = r.supports;
}

void TMainDocument::edINTUBIDExit() {
    AddComboHistory(c_.edINTUBID.items, c_.edINTUBID.text);
}

void TMainDocument::edOFXBankIDExit() {
    AddComboHistory(c_.edOFXBankID.items, c_.edOFXBankID.text);
}
