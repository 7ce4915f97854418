// What the self-translation dialog does without a window: the two language lists, the grid of a
// language file's lines with the base language's text beside each, the save loop and the upload
// of a language file to the maker.
#pragma once

#include "services/translator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One entry of a language list: the caption shown and the language id it stands for.
struct TLanguageItem {
    QString Caption;
    QString Language;
};

// The languages with a translation (file or built-in), one per caption, sorted by caption.
QList<TLanguageItem> ExistingLanguageItems(const TVormethTranslator& translator);
// Every language and language-with-country of the installed locales, sorted by caption.
QList<TLanguageItem> AllLanguageItems();
// Index of the entry of that language id (without regard to case), or -1.
int IndexOfLanguage(const QList<TLanguageItem>& items, const QString& language);

// One line of a language file as the grid shows it.
struct TTranslationRow {
    QString Name;          // text before the first "=", trimmed; the whole line when read-only
    QString Value;         // text after the first "=", trimmed: the translation, editable
    QString Original;      // the base language's text for this key
    bool ReadOnly = false; // a section header or a line without "="

    // The line as it is saved: "Name = Value", or Name alone for a read-only line.
    QString Line() const;
};

// The grid of the dialog and its dirty flag.
class TTranslationGrid {
public:
    const QList<TTranslationRow>& Rows() const { return FRows; }
    bool Dirty() const { return FDirty; }
    // A cell edit by the user: the value of that row changes and the grid becomes dirty.
    void SetValue(int row, const QString& value);
    // The lines that Save writes, in order.
    QStringList Lines() const;

    // Fills the grid with the target's lines (or the base's when the target has none) and the
    // base's text beside each key; keeps the grid when neither has a translation. Loading is no
    // edit: the dirty flag stays as it was.
    void LoadTranslationGrid(TVormethTranslator& translator, const QString& base, const QString& target);
    // Replaces the rows by these lines with their originals from baseLines.
    void SetLines(const QStringList& lines, const QStringList& baseLines);

private:
    QList<TTranslationRow> FRows;
    bool FDirty = false;
};

// The lines as a language file is saved: UTF-8 after a byte-order mark, each line ended by LF.
QByteArray LanguageFileBytes(const QStringList& lines);
// Writes the lines as UTF-8 with a byte-order mark through a temporary file that replaces
// fileName only when complete, so a failed save keeps the earlier file. False on any error.
bool WriteLanguageFile(const QString& fileName, const QStringList& lines);

// Asks for another place to save; false when the user cancels. `fileName` is preset.
using TSaveFileProvider = std::function<bool(const QString& title, QString& fileName)>;
// Sends the saved file; the dialog passes SendLanguageFile with its upload fields.
using TSendProc = std::function<bool(const QString& fileName)>;

enum class TSaveOutcome { Cancelled, Saved };

// The save loop of the dialog: first the user's language folder, then the save dialog until a
// save succeeds or the user cancels. An empty grid writes nothing and asks again. After a save,
// the send question; Yes sends the file.
TSaveOutcome SaveTranslation(const TTranslationGrid& grid, const QString& language,
                             const QString& pathToWrite, const TSaveFileProvider& askFileName,
                             const TSendProc& send);

// The upload address: the product page and "lib/translate.php" joined by exactly one "/".
QString TranslationUploadURL(const QString& urlHome);
// Posts the file as multipart form data with the fields type, version and language and tells the
// user the reply (as plain text) or the failure. A malformed language id sends nothing.
bool SendLanguageFile(const QString& aLanguage, const QString& aFileName, const QString& AppInternalName,
                      const QString& AppVersion, const QString& aUrlHome);

// The dialog's process-wide texts; a translation replaces the four keyed ones for the rest of the run.
struct TSelfTranslateTexts {
    QString saveFailed;    // 32011
    QString saveTitle;     // no key
    QString receivedReply; // 32012
    QString uploadFailed;  // 32013, "%s" is the support address
    QString sendQuestion;  // 32014
};
TSelfTranslateTexts& SelfTranslateTexts();
// Applies a translation key of the dialog's texts; false for a key that is not one of them.
bool TranslateSelfTranslateText(quint16 key, const QString& value);
