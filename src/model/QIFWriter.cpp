// The QIF writer: accounts and transactions into QIF lines for one of the QIF output targets, and
// the list of those targets.
#include "model/AmountHelper.h"
#include "model/QIFOptions.h"
#include "model/QIFParser.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"

#include <array>
#include <cmath>

using qif::MonthFirstApostrophe;
using qif::Options;
using qif::QIFOptions;

namespace {

// ---- QIF output targets ------------------------------------------------------------------------

enum class AccountBlock {
    No,             // never
    Yes,            // always
    MultiAccount,   // only when more than one account is written
    InvestmentOnly, // only for investment accounts
};

enum class CheckNumberCut { AsIs, LastFour, FirstFifteen };

struct TargetRule {
    const char* dateFormat; // nullptr: the date-format option
    AccountBlock accountBlock;
    bool clearedLine;
    CheckNumberCut checkCut;
};

struct TargetEntry {
    int code;
    const char* text;
    TargetRule rule;
};

constexpr const char* DayFirst = "DD/MM/YYYY";

// The target list in item order.
constexpr std::array<TargetEntry, 17> TargetTable{{
    {0, "Quicken 2018+ Win", {MonthFirstApostrophe, AccountBlock::MultiAccount, true, CheckNumberCut::AsIs}},
    {1, "Quicken 2017 Win", {MonthFirstApostrophe, AccountBlock::Yes, true, CheckNumberCut::AsIs}},
    {2,
     "Quicken 2015-16 Win",
     {MonthFirstApostrophe, AccountBlock::InvestmentOnly, true, CheckNumberCut::AsIs}},
    {3, "Quicken 2014 or earlier", {MonthFirstApostrophe, AccountBlock::Yes, true, CheckNumberCut::AsIs}},
    {16, "Banktivity", {nullptr, AccountBlock::Yes, true, CheckNumberCut::AsIs}},
    {7, "MS Money or other", {nullptr, AccountBlock::No, true, CheckNumberCut::AsIs}},
    {12, "NetSuite", {DayFirst, AccountBlock::No, false, CheckNumberCut::AsIs}},
    {14, "MYOB", {"DD/MM/YY", AccountBlock::No, false, CheckNumberCut::AsIs}},
    {6, "Reckon", {DayFirst, AccountBlock::No, true, CheckNumberCut::AsIs}},
    {13, "YNAB", {nullptr, AccountBlock::No, true, CheckNumberCut::AsIs}},
    {4, "Quicken 2007 for Mac", {MonthFirstApostrophe, AccountBlock::Yes, true, CheckNumberCut::AsIs}},
    {5, "Quicken UK", {DayFirst, AccountBlock::No, true, CheckNumberCut::AsIs}},
    {15, "AccountEdge", {DayFirst, AccountBlock::No, false, CheckNumberCut::AsIs}},
    {9, "old MS Money non US", {DayFirst, AccountBlock::No, false, CheckNumberCut::AsIs}},
    {17, "Quicken 4", {"MM/DD/YY", AccountBlock::No, true, CheckNumberCut::LastFour}},
    {10,
     "Quicken French 2015-16",
     {MonthFirstApostrophe, AccountBlock::InvestmentOnly, true, CheckNumberCut::AsIs}},
    {11,
     "Quicken French before 2015-16",
     {MonthFirstApostrophe, AccountBlock::Yes, true, CheckNumberCut::AsIs}},
}};

// Target code 8 has no list item; its value is NoTargetItem.
constexpr TargetRule NoItemRule{nullptr, AccountBlock::No, true, CheckNumberCut::FirstFifteen};
// Any other value names no target: the option's date format and no cuts.
constexpr TargetRule UnknownTargetRule{nullptr, AccountBlock::No, true, CheckNumberCut::AsIs};

// One slot for each target code 0 to 17. Every code in TargetTable must stay below this count,
// because Targets() uses the code as an array index.
constexpr int TargetCodeCount = 18;

// Built once from TargetTable. `list` holds the display texts in item order, and `itemOfCode` maps
// a target code back to its item, so code 16 ("Banktivity") maps to item 4.
struct TargetTables {
    QStringList list;
    std::array<int, TargetCodeCount> itemOfCode{};
};

// The function-local static is built on first use, and C++ makes that initialisation happen only
// once.
const TargetTables& Targets() {
    static const TargetTables tables = [] {
        TargetTables t;
        // Starts every code as NoTargetItem, so a code with no row (such as 8) stays unmapped
        // after the loop.
        t.itemOfCode.fill(TQIFParser::NoTargetItem);
        for (std::size_t i = 0; i < TargetTable.size(); ++i) {
            t.list.append(QString::fromLatin1(TargetTable[i].text));
            t.itemOfCode[static_cast<std::size_t>(TargetTable[i].code)] = static_cast<int>(i);
        }
        return t;
    }();
    return tables;
}

// Maps an item index (a position in TargetTable, not a target code) to its rule. NoTargetItem
// selects NoItemRule, and any other out-of-range value selects UnknownTargetRule, so callers never
// index past the table.
const TargetRule& RuleOf(int target) {
    if (target >= 0 && target < static_cast<int>(TargetTable.size()))
        return TargetTable[static_cast<std::size_t>(target)].rule;
    if (target == TQIFParser::NoTargetItem) return NoItemRule;
    return UnknownTargetRule;
}

// ---- Writer helpers ----------------------------------------------------------------------------

// A date format with every "-", ".", "/" and "'" standing for itself.
QString LiteralSeparators(const QString& format) {
    // Removes any quotes already in the format before adding its own, so no separator ends up
    // quoted twice. For example, "DD/MM/YYYY" becomes DD"/"MM"/"YYYY.
    const QString plain = RemoveAll(format, QStringLiteral("\""));
    QString out;
    out.reserve(plain.size() * 2);
    for (const QChar c : plain) {
        if (c == QChar('-') || c == QChar('.') || c == QChar('/') || c == QChar('\'')) {
            out += QChar('"');
            out += c;
            out += QChar('"');
        } else {
            out += c;
        }
    }
    return out;
}

// Reads the decimal separator from the current locale at the moment of the call. In
// TransactionToQIF that call happens while the DecimalSeparatorScope declared there is still
// alive.
QString FormatNumber(const QString& pattern, double value) {
    return FormatFloat(pattern, value, CurrentLocale().decimalSeparator);
}

} // namespace

// ---- Targets -----------------------------------------------------------------------------------

void TQIFParser::FillQIFTargets(QStringList* list) {
    // Builds the tables even when `list` is null. A null pointer simply gets no copy.
    const TargetTables& t = Targets();
    if (list) *list = t.list;
}

const QStringList& TQIFParser::QIFTargets() {
    return Targets().list;
}

int TQIFParser::QIFTargetItemIndex(int code) {
    // Codes outside 0..17 and codes with no row, such as 8, both return NoTargetItem.
    if (code < 0 || code >= TargetCodeCount) return NoTargetItem;
    return Targets().itemOfCode[static_cast<std::size_t>(code)];
}

// ---- Writer ------------------------------------------------------------------------------------

void TQIFParser::TransactionItemToQIF(QStringList& QIFLines, const QString& QIFType,
                                      const QString& QIFValue) {
    // An empty value writes no line at all, so optional fields drop out of the record without any
    // separate checks.
    if (!QIFValue.isEmpty()) QIFLines.append(QIFType + QIFValue);
}

QString TQIFParser::QIFAccountType(const QString& RawAccountType) {
    switch (TParsedAccount::GetAccountType(RawAccountType)) {
    case 2:
        return QStringLiteral("CCard");
    case 3:
        return QStringLiteral("Cash");
    case 4:
        return QStringLiteral("Invst");
    case 5:
        return QStringLiteral("Oth A");
    case 6:
        return QStringLiteral("Oth L");
    default:
        // Account type 1 and every type not listed here are written as "Bank".
        return QStringLiteral("Bank");
    }
}

QString TQIFParser::GetInvestmentAction(const QString& RawAction) {
    const QString a = Trim(UpperCase(RawAction));
    // Any action that starts with BUY collapses to BUY (for example, "BUYSHARES"), except for
    // "BUYX", which passes through unchanged. SELL and "SELLX" follow the same rule.
    if (a.startsWith(QLatin1String("BUY")) && a != QLatin1String("BUYX")) return QStringLiteral("BUY");
    if (a.startsWith(QLatin1String("SELL")) && a != QLatin1String("SELLX")) return QStringLiteral("SELL");
    return a;
}

QString TQIFParser::Cleanup(const QString& s) {
    QString r = s;
    r.replace(QChar('*'), QChar('-'));
    r.replace(QChar(0x2026), QChar('.'));
    r.replace(QChar('!'), QChar('.'));
    r.replace(QChar('\''), QChar(' '));
    return r;
}

// Returns an empty string when the target's rule gives no fixed format. The caller then falls back
// to the date-format option.
QString TQIFParser::OutputDateFormatForTarget(int QIFTarget) {
    const char* f = RuleOf(QIFTarget).dateFormat;
    return f ? QString::fromLatin1(f) : QString();
}

QStringList& TQIFParser::TransactionToQIF(TParsedTransaction* T, QStringList& QIFLines, bool QIFDecimalComma,
                                          int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared,
                                          int QIFTarget) {
    // The scope sets the decimal separator for the whole call, so every FormatNumber result below
    // uses ',' or '.' according to QIFDecimalComma.
    const DecimalSeparatorScope separator(QIFDecimalComma ? QChar(',') : QChar('.'));
    const QIFOptions& o = Options();
    const TargetRule& rule = RuleOf(QIFTarget);
    // The decimals are a byte-sized count.
    const QString amountPattern = AmountFormatPattern(static_cast<quint8>(AmountDecimals));
    const QString sharePattern = AmountFormatPattern(static_cast<quint8>(SharesDecimals));
    // The output list is cleared before the null check, so a null transaction returns an empty
    // list.
    QIFLines.clear();
    if (!T) return QIFLines;

    // Counts only the parts with a non-zero amount. Split lines are written only when more than
    // one part has an amount, but then every part is written, including the zero ones.
    int partsWithAmount = 0;
    for (const TParsedTransaction* part : T->Split())
        if (part->SplitAmount() != 0) ++partsWithAmount;

    // Date.
    QString dateFormat = OutputDateFormatForTarget(QIFTarget);
    if (dateFormat.isEmpty()) dateFormat = o.dateFormat;
    TransactionItemToQIF(QIFLines, QStringLiteral("D"),
                         FormatDateTime(LiteralSeparators(dateFormat), T->Date()));

    // Number.
    QString number = T->CheckNum();
    // This changes the transaction itself: every '+' is removed from its stored reference, not
    // just from the output.
    T->SetReference(RemoveAll(T->Reference(), QStringLiteral("+")));
    // The reference stands in for an empty check number only when the passTransactionID option is
    // set.
    if (number.isEmpty() && o.passTransactionID && !T->Reference().isEmpty()) number = T->Reference();
    // A cut to the last four characters applies only to longer numbers. For example, "123456"
    // becomes "3456", while "12" stays as it is.
    if (rule.checkCut == CheckNumberCut::FirstFifteen)
        number = LeftStr(number, 15);
    else if (rule.checkCut == CheckNumberCut::LastFour && number.size() > 4)
        number = RightStr(number, 4);
    // A security trade (a security name with a non-zero quantity) writes no check number here. Its
    // N line carries the action further down instead.
    if (T->SecurityName().isEmpty() || T->Quantity() == 0)
        TransactionItemToQIF(QIFLines, QStringLiteral("N"), number);

    QString action = UpperCase(GetInvestmentAction(T->InvestmentAction()));

    // Amount.
    double amount = T->Amount();
    // A BUY trade's amount is always written as positive, so -250.00 becomes 250.00.
    if (!T->SecurityName().isEmpty() && T->Quantity() != 0 && action == QLatin1String("BUY"))
        amount = std::fabs(amount);
    TransactionItemToQIF(QIFLines, QStringLiteral("T"), FormatNumber(amountPattern, amount));

    TransactionItemToQIF(QIFLines, QStringLiteral("A"), T->Address());

    const int textLimit = o.limitMemo ? 64 : 255;
    const QString payee = LeftStr(Cleanup(T->MappedPayee()), textLimit);
    const QString memo = LeftStr(Cleanup(T->Memo()), textLimit);
    const QString category = LeftStr(T->RawJustCategory(), o.limitCategory ? 32 : 255);

    // Category, or the other account of a transfer.
    if (AnsiUpperCase(T->RawCategory()) == QLatin1String("TRANSFER")) {
        const QString upperPayee = AnsiUpperCase(payee);
        for (const QLatin1String phrase : {QLatin1String("TRANSFER FROM "), QLatin1String("TRANSFER TO ")}) {
            const qsizetype p = upperPayee.indexOf(phrase);
            if (p >= 0) {
                TransactionItemToQIF(QIFLines, QStringLiteral("L"), payee.mid(p + phrase.size()));
                break;
            }
        }
    } else {
        // Tags become " /a /b" style suffixes. For example, "home,work" becomes " /home /work".
        // The suffix is cut to 32 characters and appended to the category, whose commas and
        // periods are removed.
        QString tag;
        if (!T->RawTag().isEmpty()) {
            tag = Trim(T->RawTag());
            if (!tag.startsWith(QChar('/'))) tag.prepend(QChar('/'));
            tag = StringReplace(tag, QStringLiteral(", "), QStringLiteral(" /"));
            tag = StringReplace(tag, QStringLiteral(","), QStringLiteral(" /"));
            tag.prepend(QChar(' '));
        }
        QString line = category;
        line.remove(QChar(','));
        line.remove(QChar('.'));
        TransactionItemToQIF(QIFLines, QStringLiteral("L"), line + LeftStr(tag, 32));
    }

    // Targets whose rule has clearedLine false never write a C line, even when AlwaysMarkCleared
    // is set.
    if (rule.clearedLine)
        TransactionItemToQIF(QIFLines, QStringLiteral("C"),
                             AlwaysMarkCleared ? QStringLiteral("*") : T->Cleared());
    TransactionItemToQIF(QIFLines, QStringLiteral("F"), T->Reimbursed());

    const QString securityName = Trim(T->SecurityName());
    if (!securityName.isEmpty()) {
        if (action == QLatin1String("BUY")) {
            if (AnsiUpperCase(T->Memo()) == QLatin1String("CHANGE IN MARKET VALUE"))
                action = QStringLiteral("ReinvDiv");
        } else if (action == QLatin1String("INTEREST INCOME")) {
            action = QStringLiteral("INTINC");
        }
        TransactionItemToQIF(QIFLines, QStringLiteral("Y"), securityName);
        TransactionItemToQIF(QIFLines, QStringLiteral("N"), action);
        TransactionItemToQIF(QIFLines, QStringLiteral("I"), FormatNumber(sharePattern, T->Price()));
        TransactionItemToQIF(QIFLines, QStringLiteral("Q"), FormatNumber(sharePattern, T->Quantity()));
        if (T->Commission() != 0)
            TransactionItemToQIF(QIFLines, QStringLiteral("O"), FormatNumber(sharePattern, T->Commission()));
        // The memo line is skipped when it would only repeat the payee.
        if (memo != payee) TransactionItemToQIF(QIFLines, QStringLiteral("M"), memo);
        TransactionItemToQIF(QIFLines, QStringLiteral("P"), payee);
    } else {
        // For a non-trade, this N line is written in addition to any check-number N line written
        // earlier.
        if (action == QLatin1String("REMINDER")) TransactionItemToQIF(QIFLines, QStringLiteral("N"), action);
        TransactionItemToQIF(QIFLines, QStringLiteral("M"), memo);
        TransactionItemToQIF(QIFLines, QStringLiteral("P"), payee);
    }

    if (partsWithAmount > 1) {
        for (const TParsedTransaction* part : T->Split()) {
            TransactionItemToQIF(QIFLines, QStringLiteral("E"), Cleanup(LeftStr(part->Memo(), 64)));
            TransactionItemToQIF(QIFLines, QStringLiteral("S"), Cleanup(LeftStr(part->RawCategory(), 40)));
            TransactionItemToQIF(QIFLines, QStringLiteral("$"),
                                 FormatNumber(amountPattern, part->SplitAmount()));
        }
    }
    // Every record ends with "^", even when no other field produced a line.
    QIFLines.append(QStringLiteral("^"));
    return QIFLines;
}

QStringList& TQIFParser::QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines,
                                        QStringList* AccountLines, int QIFTarget, int AccountCount) {
    // Clears the output list, so a null account returns an empty list.
    QIFLines.clear();
    if (!A) return QIFLines;
    const QString name = A->FinalAccountName();
    const QString type = QIFAccountType(A->FinalAccountRawType());
    bool block = false;
    // The target decides whether an !ACCOUNT block comes before the type header. With
    // MultiAccount, one account alone gets no block, while two or more accounts each get one.
    switch (RuleOf(QIFTarget).accountBlock) {
    case AccountBlock::Yes:
        block = true;
        break;
    case AccountBlock::MultiAccount:
        block = AccountCount > 1;
        break;
    case AccountBlock::InvestmentOnly:
        block = type == QLatin1String("Invst");
        break;
    case AccountBlock::No:
        break;
    }
    if (block) {
        const QStringList lines{QStringLiteral("!ACCOUNT"), QStringLiteral("N") + name,
                                QStringLiteral("T") + type, QStringLiteral("^")};
        // The same four block lines are also collected into AccountLines when the caller supplies
        // it. Existing entries in that list are kept.
        if (AccountLines) AccountLines->append(lines);
        QIFLines.append(lines);
    }
    // The !Type: header is written in every case, whether or not a block comes before it.
    QIFLines.append(QStringLiteral("!Type:") + type);
    return QIFLines;
}

// Puts the account list in front of the lines already in QIFLines, so those lines keep their order
// after the header. Null accounts are skipped and write no entry.
QStringList& TQIFParser::QIFAccountListInfo(const QList<const TParsedAccount*>& AccList,
                                            QStringList& QIFLines) {
    QStringList head;
    // Reserves three lines per account, plus three fixed lines and the existing lines, to match
    // what is appended below.
    head.reserve(3 * AccList.size() + 3 + QIFLines.size());
    head.append(QStringLiteral("!OPTION:AUTOSWITCH"));
    for (const TParsedAccount* A : AccList) {
        if (!A) continue;
        head.append(QStringLiteral("N") + A->FinalAccountName());
        head.append(QStringLiteral("T") + QIFAccountType(A->FinalAccountRawType()));
        head.append(QStringLiteral("^"));
    }
    head.append(QStringLiteral("!CLEAR:AUTOSWITCH"));
    head.append(QStringLiteral("!OPTION:AUTOSWITCH"));
    head.append(QIFLines);
    QIFLines = std::move(head);
    return QIFLines;
}
