/*
 * Implements the self-translation dialog's logic without any window. It builds language lists from
 * the installed locales. It turns language-file lines into editable grid rows, each paired with
 * the base language's text by a normalised key. It saves the grid as UTF-8 in a loop that falls
 * back to asking the user for a place, and it posts a saved file to the upload address. The dialog
 * texts live in one function-local static: keys 32011 to 32014 overwrite it, and the registered
 * state reset restores the English defaults.
 */
#include "services/self_translation.h"

#include "platform/CodePage.h"
#include "platform/FileWrite.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/http/Http.h"
#include "services/product_config.h"
#include "services/utils.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Process-wide texts --------------------------------------------------------------------------------

TSelfTranslateTexts DefaultTexts() {
    // Positional initialisation, so the order must follow the struct's fields: save failure, save
    // title, received reply, upload failure, send question.
    return {
        QStringLiteral("Could not save the language file. Please select another location"),
        QStringLiteral("Save the language file"),
        QStringLiteral("Received response:"),
        QStringLiteral("The language file could not be sent.\nPlease send it by e-mail to %s."),
        QStringLiteral(
            "Would you like to send the language file to us to be included on the official release?"),
    };
}

TSelfTranslateTexts& Texts() {
    static TSelfTranslateTexts texts = DefaultTexts();
    return texts;
}

void ResetSelfTranslateTexts() {
    Texts() = DefaultTexts();
}
const StateResetRegistrar g_reset(&ResetSelfTranslateTexts);

// Language lists ----------------------------------------------------------------------------------

// Adds the entry unless its caption is listed already or its id could never name a file.
void AddLanguageItem(QList<TLanguageItem>& items, const TMyLocaleInfo& info) {
    // An id that normalises to empty could never form a file name such as id plus ".lng", so it is
    // dropped. Of two entries with the same caption, the earlier one is kept.
    if (NormalizeLanguageId(info.CountryLanguage).isEmpty()) return;
    for (const TLanguageItem& item : items)
        if (item.Caption == info.Caption) return;
    items.append({info.Caption, info.CountryLanguage});
}

// QString's operator< compares UTF-16 code units, so the order is not locale-aware.
void SortByCaption(QList<TLanguageItem>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const TLanguageItem& a, const TLanguageItem& b) { return a.Caption < b.Caption; });
}

// Grid --------------------------------------------------------------------------------------------

// The key that ties a translated line to its base line: the trimmed name, numbers without their
// leading zeros, so "10003=x" and "10003 = y" meet.
QString MatchKey(const QString& name) {
    // Anchored, so only names made wholly of digits are normalised: "00042" becomes "42", and
    // "000" becomes "0" because one digit is always kept. A name like "a01" is returned unchanged.
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (!number.match(name).hasMatch()) return name;
    QString digits = name;
    while (digits.size() > 1 && digits.front() == QChar('0'))
        digits.remove(0, 1);
    return digits;
}

TTranslationRow RowOf(const QString& line) {
    TTranslationRow row;
    // Split at the first "=" only, so a value may contain "=": "a = b=c" gives Name "a" and Value
    // "b=c".
    const qsizetype eq = line.indexOf(QChar('='));
    // A section header (even one holding "=") and a line without "=" are kept exactly as written.
    if (eq < 0 || TrimView(line).startsWith(QChar('['))) {
        row.Name = line;
        row.ReadOnly = true;
        return row;
    }
    row.Name = Trim(line.left(eq));
    row.Value = Trim(line.mid(eq + 1));
    return row;
}

// Key -> trimmed text of the first line with that key.
QHash<QString, QString> ValuesByKey(const QStringList& lines) {
    QHash<QString, QString> values;
    for (const QString& line : lines) {
        const TTranslationRow row = RowOf(line);
        // Headers and lines without "=" carry no key.
        if (row.ReadOnly) continue;
        const QString key = MatchKey(row.Name);
        // For a duplicate key the first value wins, and later lines with that key get the same
        // original.
        if (!values.contains(key)) values.insert(key, row.Value);
    }
    return values;
}

QStringList LanguageLines(TVormethTranslator& translator, const QString& language) {
    QStringList lines;
    // An empty or unavailable language yields no lines, which LoadTranslationGrid treats as no
    // translation.
    if (!language.isEmpty() && translator.IsTranslationAvailable(language))
        translator.GetLanguageFile(language, lines);
    return lines;
}

// Save --------------------------------------------------------------------------------------------

// One pass of the loop: false when nothing was saved.
bool SaveOnce(const TTranslationGrid& grid, const QString& fileName) {
    // No message is shown for an empty grid; the caller's loop simply asks for another place.
    if (grid.Rows().isEmpty()) return false;
    if (WriteLanguageFile(fileName, grid.Lines())) return true;
    MsgBox(Texts().saveFailed, MB_ICONERROR);
    return false;
}

void OfferToSend(const QString& fileName, const TSendProc& send) {
    // Checks the disk rather than the save result before offering to send.
    if (!QFileInfo::exists(fileName)) return;
    if (MsgBox(Texts().sendQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES && send) send(fileName);
}

// Upload ------------------------------------------------------------------------------------------

QString ContentTypeOf(const QString& fileName) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // Matched by extension only, without reading the content.
    return type.isValid() && !type.isDefault() ? type.name() : QStringLiteral("application/octet-stream");
}

} // namespace

// Language lists ----------------------------------------------------------------------------------

QList<TLanguageItem> ExistingLanguageItems(const TVormethTranslator& translator) {
    const TLanguageListingScope listing;
    QList<TLanguageItem> items;
    for (const QString& locale : InstalledLocales()) {
        // Each locale is tried first without and then with its country, so the language-only entry
        // comes first whenever both have the same caption.
        for (const bool withCountry : {false, true}) {
            const TMyLocaleInfo info = TVormethTranslator::GetMyLocaleInfo(locale, withCountry);
            if (translator.IsTranslationAvailable(info.CountryLanguage)) AddLanguageItem(items, info);
        }
    }
    SortByCaption(items);
    return items;
}

QList<TLanguageItem> AllLanguageItems() {
    QList<TLanguageItem> items;
    for (const QString& locale : InstalledLocales()) {
        AddLanguageItem(items, TVormethTranslator::GetMyLocaleInfo(locale, false));
        AddLanguageItem(items, TVormethTranslator::GetMyLocaleInfo(locale, true));
    }
    SortByCaption(items);
    return items;
}

int IndexOfLanguage(const QList<TLanguageItem>& items, const QString& language) {
    for (int i = 0; i < items.size(); ++i)
        if (items[i].Language.compare(language, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Grid --------------------------------------------------------------------------------------------

QString TTranslationRow::Line() const {
    // Saving normalises spacing: "a=b" is written back as "a = b".
    return ReadOnly ? Name : Name + QStringLiteral(" = ") + Value;
}

void TTranslationGrid::SetValue(int row, const QString& value) {
    // Out-of-range indexes and read-only rows are ignored and leave the dirty flag untouched.
    if (row < 0 || row >= FRows.size() || FRows[row].ReadOnly) return;
    FRows[row].Value = value;
    FDirty = true;
}

QStringList TTranslationGrid::Lines() const {
    QStringList lines;
    for (const TTranslationRow& row : FRows)
        lines << row.Line();
    return lines;
}

void TTranslationGrid::LoadTranslationGrid(TVormethTranslator& translator, const QString& base,
                                           const QString& target) {
    const QStringList baseLines = LanguageLines(translator, base);
    QStringList lines = LanguageLines(translator, target);
    // Without a target translation the base's lines are the starting text, so a new language
    // begins as a copy of the base.
    if (lines.isEmpty()) lines = baseLines;
    if (lines.isEmpty()) return;
    SetLines(lines, baseLines);
}

void TTranslationGrid::SetLines(const QStringList& lines, const QStringList& baseLines) {
    // The base's text is preferred as the original. The row's own file is the fallback when the
    // base lacks the key or has it empty, so a key found only in the target shows its own text.
    const QHash<QString, QString> baseValues = ValuesByKey(baseLines);
    const QHash<QString, QString> ownValues = ValuesByKey(lines);
    FRows.clear();
    for (const QString& line : lines) {
        // Blank lines get no row, so a save drops them from the file.
        if (TrimView(line).isEmpty()) continue;
        TTranslationRow row = RowOf(line);
        if (!row.ReadOnly) {
            const QString key = MatchKey(row.Name);
            row.Original = baseValues.value(key);
            if (row.Original.isEmpty()) row.Original = ownValues.value(key);
        }
        FRows.append(row);
    }
}

// Save --------------------------------------------------------------------------------------------

QByteArray LanguageFileBytes(const QStringList& lines) {
    // This prefix is written even for an empty list of lines.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

bool WriteLanguageFile(const QString& fileName, const QStringList& lines) {
    return WriteFileSafely(fileName, LanguageFileBytes(lines));
}

TSaveOutcome SaveTranslation(const TTranslationGrid& grid, const QString& language,
                             const QString& pathToWrite, const TSaveFileProvider& askFileName,
                             const TSendProc& send) {
    // An id that normalises to empty cancels before any file is written or any dialog is shown.
    const QString id = NormalizeLanguageId(language);
    if (id.isEmpty()) return TSaveOutcome::Cancelled;
    // pathToWrite is a plain prefix with no separator added, so it must end in one: "/data/lang/"
    // and "de" give "/data/lang/de.lng".
    QString fileName = pathToWrite + id + QStringLiteral(".lng");
    // Without a language folder the first place is the user's choice too.
    bool firstPass = !pathToWrite.isEmpty();
    for (;;) {
        // A missing provider counts as a cancel. The provider may change fileName, and the changed
        // name is then used both for the save and for the send offer.
        if (!firstPass && !(askFileName && askFileName(Texts().saveTitle, fileName)))
            return TSaveOutcome::Cancelled;
        firstPass = false;
        // After a failed save, SaveOnce has already shown the error, and the loop asks for a new
        // place.
        if (SaveOnce(grid, fileName)) break;
    }
    OfferToSend(fileName, send);
    return TSaveOutcome::Saved;
}

// Upload ------------------------------------------------------------------------------------------

QString TranslationUploadURL(const QString& urlHome) {
    QString base = urlHome;
    while (base.endsWith(QChar('/')))
        base.chop(1);
    return base + QStringLiteral("/lib/translate.php");
}

bool SendLanguageFile(const QString& aLanguage, const QString& aFileName, const QString& AppInternalName,
                      const QString& AppVersion, const QString& aUrlHome) {
    const QString language = NormalizeLanguageId(aLanguage);
    Http::Response response;
    // Without a valid id or a file name no request is made, and the untouched response decides the
    // message below.
    if (!language.isEmpty() && !aFileName.isEmpty()) {
        const Http::Fields fields{{QStringLiteral("type"), AppInternalName},
                                  {QStringLiteral("version"), AppVersion},
                                  {QStringLiteral("language"), language}};
        const Http::FilePart file{QStringLiteral("file"), aFileName, ContentTypeOf(aFileName)};
        response = Http::PostMultipart(TranslationUploadURL(aUrlHome), fields, file);
    }
    if (!response.ok) {
        // The support address fills the "%s" placeholder of the message.
        MsgBox(FillPlaceholder(Texts().uploadFailed, SupportEmailAddress()), MB_ICONINFORMATION);
        return false;
    }
    // The reply body is decoded from the system encoding and shown below the received-reply text.
    MsgBox(Texts().receivedReply + QChar('\n') + DecodeSystemText(response.body), MB_ICONINFORMATION);
    return true;
}

// Process-wide texts --------------------------------------------------------------------------------

TSelfTranslateTexts& SelfTranslateTexts() {
    return Texts();
}

// saveTitle has no key, so it keeps its default for the whole run.
bool TranslateSelfTranslateText(quint16 key, const QString& value) {
    switch (key) {
    case 32011:
        Texts().saveFailed = value;
        return true;
    case 32012:
        Texts().receivedReply = value;
        return true;
    case 32013:
        Texts().uploadFailed = value;
        return true;
    case 32014:
        Texts().sendQuestion = value;
        return true;
    default:
        return false;
    }
}
