// QIF (Quicken Interchange Format) files, and the QMTF variant: the reader, which fills accounts
// and transactions and hands categories, memorized transactions and securities to their own
// receivers, and the writer's building blocks, which turn accounts and transactions into QIF lines
// for one of the QIF output targets.
#pragma once

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/ParserCommons.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ReadReport;

// Splits one QIF line: Tag is the first character (two for "K" and "X" lines), FullValue the
// rest; for "M" and "!" lines holding a ":", SubTag and Value are the trimmed texts around the
// first ":". An outer pair of double quotes is dropped first. An empty line clears all four.
void SplitQIFLine(const QString& s, TagValue& tv);

class TQIFParser {
public:
    TQIFParser() = delete;

    // Target value of the code that has no entry in the target list.
    static constexpr int NoTargetItem = 255;

    // ---- Reader -------------------------------------------------------------------------------

    // Reads the lines of a QIF file into accounts named after `filename` (without its folder);
    // returns the number of transactions read (memorized ones included). Each transaction carries
    // its account's running balance after itself. Memorized transactions go to an account of
    // their own (file name "Memorized(Internal)") and to ViewMemorizedCallback; securities go to
    // the security registry. ViewCallback must be given; the category and memorized-item
    // callbacks may be empty; ResetCallback is never called. Dates are read with `aDateFormat`
    // (empty: the preferred order), which also becomes the preferred order of the date
    // recogniser. An exception from a callback ends the reading (empty accounts are removed and
    // the end notification is given) and reaches the caller. Dates and amounts of transactions
    // whose text could not be read go to `report` when given.
    static int ParseStrings(const QStringList& list, const QString& filename,
                            const TLoadCallback& LoadCallback, const TImportItemCallback& ViewCallback,
                            const TImportCategoryItemCallback& ViewCategoryCallback,
                            const TImportMemorizedItemCallback& ViewMemorizedCallback,
                            const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                            const QString& aCurrency, ReadReport* report = nullptr);
    // Loads the file (UTF-8, else the system code page) and reads it with ParseStrings; 0 on any
    // error.
    static int ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency);

    // ---- QIF output targets --------------------------------------------------------------------

    // Assigns the target list to `list` when given (the list is built once).
    static void FillQIFTargets(QStringList* list = nullptr);
    static const QStringList& QIFTargets();
    // Item index in the target list of a QIF target code 0..17; NoTargetItem for code 8 and for
    // codes outside that range.
    static int QIFTargetItemIndex(int code);

    // ---- Writer --------------------------------------------------------------------------------

    // Empties QIFLines and writes the record of T for the target item index QIFTarget. Numbers
    // are written with a decimal comma or point, as QIFDecimalComma says; the process-wide
    // decimal separator is switched to it for the call. T's reference loses its "+" characters.
    static QStringList& TransactionToQIF(TParsedTransaction* T, QStringList& QIFLines, bool QIFDecimalComma,
                                         int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared,
                                         int QIFTarget);
    // Empties QIFLines and writes the account header of A; for the targets that want one, the
    // "!ACCOUNT" block goes to AccountLines (when given) as well. AccountCount is the number of
    // accounts the caller writes.
    static QStringList& QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines,
                                       QStringList* AccountLines, int QIFTarget, int AccountCount);
    // Puts the account list (null entries skipped) in front of the lines already in QIFLines.
    static QStringList& QIFAccountListInfo(const QList<const TParsedAccount*>& AccList,
                                           QStringList& QIFLines);
    // Appends QIFType + QIFValue; an empty value writes nothing.
    static void TransactionItemToQIF(QStringList& QIFLines, const QString& QIFType, const QString& QIFValue);
    // "Bank", "CCard", "Cash", "Invst", "Oth A" or "Oth L" for a raw account type ("Bank" when
    // the type is not known).
    static QString QIFAccountType(const QString& RawAccountType);
    // Upper-cased and trimmed; BUY... and SELL... (but BUYX and SELLX) become BUY and SELL.
    static QString GetInvestmentAction(const QString& RawAction);
    // "*" -> "-", "…" -> ".", "!" -> ".", "'" -> " " (the length stays).
    static QString Cleanup(const QString& s);
    // The target's own date format; empty when the date-format option applies.
    static QString OutputDateFormatForTarget(int QIFTarget);

    // ---- Writer options (process-wide) ---------------------------------------------------------

    static void SetDateFormat(const QString& s);
    static void SetLimitMemo(bool value);
    static void SetLimitCategory(bool value);
    static void SetPassTransactionID(bool value);
    // Field remapping applied by the reader to every completed transaction (see RemapFields).
    static void SetRemap(int PayeeAs, int MemoAs, int CheckAs, int CategoryAs);
    static void SetBuyChangeToReinvDiv(bool value);
    static void SetDuplicatePayeeMemo(bool value);
    static void SetUseMemoForPayee(bool value);
};
