// Delimited-text import: a bank's CSV or tab-separated export read into transactions.
//
// TCSVConfig describes one file layout: the separator, the line where the header (or the data)
// begins and which column holds which value. It is detected from the file (DetectCSVConfig),
// loaded from a ".csvmap" profile (LoadCSVConfig) or edited in the column-mapping dialog.
// ParseCSVLines then walks the data rows and makes a TParsedTransaction of each.
//
// Lines are a QStringList (line 0 first), or views into a file's text (CSVFileText), which the
// import reads without a copy of each line; fields are views into their line, and strings are
// made only of the values a mapping reads. Column fields hold header names as GetCSVHeader makes
// them. Everything runs on the user-interface thread: detection and import use the process-wide
// date recogniser (TDateHelper).
#pragma once

#include "model/ParsedTransaction.h"
#include "model/ReadReport.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

// The lines of a file as views into its text, which must outlive them.
using CSVLineViews = std::span<const QStringView>;
// The fields of a row as views into its line (or into the splitter's own text, for fields that
// lose quote characters).
using CSVFieldViews = QList<QStringView>;

// A file's text with its lines (CR LF, LF or CR) as views into it. Copies share the text.
class CSVFileText {
public:
    CSVFileText() = default;
    explicit CSVFileText(const QString& text);
    // Lines held one by one, copied into one text of their own.
    explicit CSVFileText(const QStringList& lines);

    CSVLineViews Lines() const& { return {lines_.constData(), static_cast<std::size_t>(lines_.size())}; }
    // The views of a text about to go would outlive it.
    CSVLineViews Lines() const&& = delete;

private:
    QString text_;
    QList<QStringView> lines_;
};

struct TCSVConfig {
    QString CDateFormat;
    QString DateField;
    QString MemoField;
    QString CheckField;
    QString AmountField;
    QString AmountInField;
    QString AmountOutField;
    QString ReferenceField;
    QString Reference2Field;
    QString AccountField;
    QString AccountIDField;
    QString AccountTypeField;
    QString AddressField;
    QString CategoryField;
    QString TagField;
    QString ClassField;
    QString IIFTypeField;
    QString Memo2Field;
    QString ClearedField;
    QString ReimbursedField;
    QString InvestmentActionField;
    QString SecurityNameField;
    QString PriceField;
    QString QuantityField;
    QString CommissionField;
    QString AmountTransferredField;
    QString CurrencyField;
    QString BankIDField;
    QString ColumnTypeField;
    bool CHasHeader = true;
    QChar CFieldSeparator{','};
    int StartLine = 1;
    bool ReadyWithoutReview = false;
    QString Split1Field;
    QString Split2Field;
    QString Split3Field;
    QString Split4Field;
    QString Split5Field;
    QString Split6Field;
    QString Split7Field;
    QString Split8Field;
    QString BalanceField;
    QString NameField;
    QString NameTypeField;
    QString EntryField;
    QString AdjustmentField;
    QString BillableField;
    QString DescriptionField;
    QString NotesField;
    QString OutputAccountQIFType;
    QString OutputAccountOFXType;
    QString OutputAccountName;
    QString OutputAccountID;
    QString OutputCurrency;
    QString ParentAccountNameField;
    QString ParentAccountIDField;
    QString ParentAccountTypeField;
    QString ParentClassField;
    QString InvItemFIeld;
    QString TickerField;

    // Split1Field .. Split8Field by number (1-based).
    QString& SplitField(int k);
    const QString& SplitField(int k) const;
    // StartLine, at least 1: a hand-made profile or record may hold anything.
    int FirstLine() const { return StartLine < 1 ? 1 : StartLine; }
    bool operator==(const TCSVConfig&) const = default;
};

// --- Mapping profiles ------------------------------------------------------------------------------

// Every field to its start value: the preferred date order, the locale's list separator, a
// header on line 1, no column mapped.
void ClearCSVConfig(TCSVConfig& config);
// Keeps only the file format of `source` (start line, separator, header flag, date order).
void CopyCSVFormat(const TCSVConfig& source, TCSVConfig& dest);
// Reads the NAME=VALUE lines of a profile (keys in any case; the first line of a key wins).
void LoadCSVConfig(const QStringList& list, TCSVConfig& config);
// Replaces `list` by the NAME=VALUE lines of `config`.
void SaveCSVConfig(const TCSVConfig& config, QStringList& list);
// Appends the name of every mapped column (a column mapped twice is listed twice).
void ListMappedColumns(const TCSVConfig& config, QStringList& list);

// --- Detection -------------------------------------------------------------------------------------

// Detects the whole layout of a file from its lines. Leading blank lines are skipped as the
// import loop skips them, so StartLine counts from the first non-blank line.
void DetectCSVConfig(const QStringList& lines, const QString& dateFormat, TCSVConfig& config);
void DetectCSVConfig(CSVLineViews lines, const QString& dateFormat, TCSVConfig& config);
QChar DetectFieldSeparator(const QStringList& lines, QChar preferred);
// The shared candidate list ",", TAB, ";", "|"; PreferredSeparatorFirst reorders it for good.
QStringList& SeparatorCandidates();
QStringList& PreferredSeparatorFirst(QChar ch);
// 0-based index of the header line, or of the first data line.
int DetectHeaderLine(const QStringList& lines, QChar sep);
// Whether line StartLine (1-based) looks like a header: no field reads as a number or a date.
bool IsHeaderLine(const QStringList& lines, QChar sep, int StartLine);
// The column names of the file under `config`: header texts, or "Field" and the column number;
// every name unique. False when the file is shorter than the start line.
bool GetCSVHeader(const QStringList& lines, QStringList& header, const TCSVConfig& config);

// Column recognition by header names (many languages) and by the data.
void MatchColumnsByHeader(const QStringList& lines, TCSVConfig& config);
// True when every column became mapped during the scan.
bool GuessColumnsFromData(const QStringList& lines, TCSVConfig& config);

// --- Rows and the import loop ----------------------------------------------------------------------

using TCSVHeaderCallback = std::function<void(const QStringList& Header)>;
// Row holds views into the line read: a callback that keeps a field makes a string of it.
using TCSVRowCallback =
    std::function<bool(unsigned RowNumber, const QStringList& Header, const CSVFieldViews& Row,
                       const TCSVConfig& CSVConfig, const QString& aLabel)>;

// Splits one line into trimmed fields, aware of double quotes.
void SplitCSVLine(const QString& line, QStringList& fields, QChar sep);
// The text of the record that starts at line `first`, as the import splits it: the line, or the
// lines up to the one that closes a quoted field left open, joined.
QString CSVRecordText(CSVLineViews lines, qsizetype first);
// One letter per field: D date, F number with decimals, N whole number, S text, emptyMark empty.
QString RowTypeSignature(const QStringList& fields, const QString& emptyMark);
// The trimmed value of the column called `name` (any case); empty when there is none.
QString GetFieldByName(const QString& name, const QStringList& header, const QStringList& row);
bool TryGetFieldByName(const QString& name, const QStringList& header, const QStringList& row,
                       QString& value);
void TrimLeadingEmptyLines(QStringList& lines);
// How many blank lines TrimLeadingEmptyLines would delete.
qsizetype LeadingEmptyLines(CSVLineViews lines);

// What one run of the import loop found besides its transactions.
struct TCSVImportReport {
    // Rows that had to be left out, each as "<label>: row <n>: <text>".
    QStringList skippedRows;
    // The rows left out for their date, as unreadable values: the line number, the date column,
    // its text.
    QList<UnreadableValue> undated;
    // What else was left out, a line each without the label ("row <n>: ...").
    QStringList notes;
};

// Walks the data rows: hands each to RowCallback and, with `transactions`, appends the
// transactions made of them. Returns the number added. Either callback may be empty; `header`
// may be null. `lines` loses its blank top lines.
int ParseCSVLines(QStringList& lines, const TCSVConfig& config, QStringList* header, const QString& aLabel,
                  const TCSVRowCallback& RowCallback, const TCSVHeaderCallback& HeaderCallback,
                  QList<TParsedTransaction*>* transactions, TCSVImportReport* report = nullptr);
// The same over line views, which stay as they are: the blank top lines are passed over, and row
// numbers count from the first line after them, as in the trimmed list.
int ParseCSVLines(CSVLineViews lines, const TCSVConfig& config, QStringList* header, const QString& aLabel,
                  const TCSVRowCallback& RowCallback, const TCSVHeaderCallback& HeaderCallback,
                  QList<TParsedTransaction*>* transactions, TCSVImportReport* report = nullptr);

// Fills `t` from one row. True when the row makes a transaction; only then is the row's account
// assigned.
bool FillTransactionFromRow(int RowNumber, const QStringList& header, const QStringList& row,
                            TParsedTransaction* t, const QString& AFileName, const TCSVConfig& config);
