/*
 * Turns a parsed transaction into the texts of the main list's row, one per entry of kColumns. The
 * header captions and their positions are set together by RebuildHeader. Cell texts come from
 * ValueWith under one of two format sets: view for the screen and output for saved text. Row and
 * SetFormats copy the chosen set into current, and ColumnValue uses current. ViewValue always uses
 * the view set. All of this lives in one static state, which a registered reset replaces
 * wholesale.
 */
#include "ui/ParsedTransactionView.h"

#include "model/ParsedTransaction.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

using namespace ColumnNames;

namespace {

// The format patterns for one use, either screen or output.
struct Formats {
    QString date, amount, price, quantity;
};

// The view amount patterns carry a leading "," so digits are grouped. The output patterns have no
// grouping. The date pattern is the same for both.
const Formats kInitialView{QStringLiteral("MM\"/\"DD\"/\"YYYY"), QStringLiteral(",0.00;-,0.00"),
                           QStringLiteral(",0.000000;-,0.000000"), QStringLiteral(",0.000000;-,0.000000")};
const Formats kInitialOutput{QStringLiteral("MM\"/\"DD\"/\"YYYY"), QStringLiteral("0.00;-0.00"),
                             QStringLiteral("0.000000;-0.000000"), QStringLiteral("0.000000;-0.000000")};

// The columns of the main list, in order.
constexpr Caption kColumns[] = {
    RowNo,       Date,           Amount,        Deposit,        Withdrawal, Payee,
    Memo,        CheckNo,        UniqueTransID, Currency,       BankID,     DebitCredit,
    AccountName, AccountType,    AccountNo,     Balance,        Split1,     SplitCategory1,
    Split2,      SplitCategory2, Split3,        SplitCategory3, Split4,     SplitCategory4,
    Split5,      SplitCategory5, Split6,        SplitCategory6, Split7,     SplitCategory7,
    Split8,      SplitCategory8};
// Column indexes 0 to kColumnCount-1 are positions in kColumns.
constexpr int kColumnCount = int(std::size(kColumns));

// Includes captions that are not columns of the main list, such as Debit, Price or Rate. Their
// texts are still put in RightColumns.
constexpr Caption kRightAligned[] = {RowNo,      Debit,      Credit,  Amount,  Price,  Rate,   Quantity,
                                     Commission, Withdrawal, Deposit, Balance, Split1, Split2, Split3,
                                     Split4,     Split5,     Split6,  Split7,  Split8};

// current is a copy taken when SetFormats runs. A later SetView*Format or SetOutput*Format call
// changes view or output only, and reaches current at the next SetFormats or Row. built stays
// false until RebuildHeader runs.
struct State {
    Formats view = kInitialView;
    Formats output = kInitialOutput;
    Formats current = kInitialView;
    QStringList header;
    QStringList right;
    bool built = false;
};

State& ViewState() {
    static State state;
    return state;
}

// Replacing the whole state clears built, so the next Header, RightColumns or Row rebuilds from
// the captions as they are then.
void ResetView() {
    ViewState() = State();
}
const StateResetRegistrar resetView(&ResetView);

// Header and RightColumns use this, so the first caller pays for the build. ColumnValue and
// ViewValue do not need it.
void EnsureBuilt() {
    if (!ViewState().built) TParsedTransactionView::RebuildHeader();
}

// A zero amount gives an empty cell, so Deposit and Withdrawal stay blank on the other side of a
// transaction. Amount and Balance print zero.
QString NonZeroAmount(const Formats& f, double v) {
    return v == 0 ? QString() : TParsedTransactionView::FormatAmount(f.amount, v);
}

// The text of column c for T with the formats f.
QString ValueWith(const Formats& f, const TParsedTransaction* T, Caption c) {
    switch (c) {
    case RowNo:
        return QString::number(T->Row());
    case Date:
        return FormatDateTime(f.date, T->Date());
    case Amount:
        return TParsedTransactionView::FormatAmount(f.amount, T->Amount());
    case Deposit:
        return NonZeroAmount(f, T->AmountIn());
    case Withdrawal:
        return NonZeroAmount(f, T->AmountOut());
    case Payee:
        return T->MappedPayee();
    case Memo:
        return T->Memo();
    case CheckNo:
        return T->CheckNum();
    case UniqueTransID:
        return T->Reference();
    case Currency:
        return T->Currency();
    case BankID:
        return T->BankID();
    case DebitCredit:
        return T->TransType();
    case AccountName:
        return T->AccountName();
    case AccountType:
        return T->AccountRawType();
    case AccountNo:
        return T->AccountID();
    case Balance:
        return TParsedTransactionView::FormatAmount(f.amount, T->Balance());
    default:
        break;
    }
    // Split1 to Split8 and SplitCategory1 to SplitCategory8 are contiguous in the enum, so the
    // offset is the split index: Split3 gives 2. Any caption without a case here, such as Price,
    // gives an empty text.
    if (c >= Split1 && c <= Split8)
        return TParsedTransactionView::FormatAmount(f.amount, T->GetSplitAmounts(c - Split1));
    if (c >= SplitCategory1 && c <= SplitCategory8) return T->GetSplitCategory(c - SplitCategory1);
    return {};
}

} // namespace

const QStringList& TParsedTransactionView::Header() {
    EnsureBuilt();
    return ViewState().header;
}

const QStringList& TParsedTransactionView::RightColumns() {
    EnsureBuilt();
    return ViewState().right;
}

void TParsedTransactionView::RebuildHeader() {
    State& s = ViewState();
    s.header.clear();
    s.right.clear();
    for (int i = 0; i < kColumnCount; ++i) {
        s.header << Text(kColumns[i]);
        SetPosition(kColumns[i], i);
    }
    for (Caption c : kRightAligned)
        s.right << Text(c);
    s.built = true;
}

// CaptionCount serves as the "no column" answer for a negative N or an N past the last column.
Caption TParsedTransactionView::ColumnCaption(int N) {
    return N >= 0 && N < kColumnCount ? kColumns[N] : CaptionCount;
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction* T, int N) {
    const Caption c = ColumnCaption(N);
    if (c == CaptionCount || !T) return {};
    return ValueWith(ViewState().current, T, c);
}

QString TParsedTransactionView::ViewValue(const TParsedTransaction* T, int N) {
    const Caption c = ColumnCaption(N);
    if (c == CaptionCount || !T) return {};
    return ValueWith(ViewState().view, T, c);
}

int TParsedTransactionView::ColumnCount() {
    return kColumnCount;
}

// A side effect: the chosen set stays current after return, so later ColumnValue calls also use
// it. A null T gives kColumnCount empty cells.
QStringList TParsedTransactionView::Row(const TParsedTransaction* T, bool output) {
    EnsureBuilt();
    SetFormats(output);
    QStringList cells;
    cells.reserve(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i)
        cells << ColumnValue(T, i);
    return cells;
}

void TParsedTransactionView::SetFormats(bool output) {
    ViewState().current = output ? ViewState().output : ViewState().view;
}

void TParsedTransactionView::SetViewDateFormat(const QString& s) {
    ViewState().view.date = s;
}
void TParsedTransactionView::SetViewAmountFormat(const QString& s) {
    ViewState().view.amount = s;
}
void TParsedTransactionView::SetViewPriceFormat(const QString& s) {
    ViewState().view.price = s;
}
void TParsedTransactionView::SetViewQuantityFormat(const QString& s) {
    ViewState().view.quantity = s;
}
void TParsedTransactionView::SetOutputDateFormat(const QString& s) {
    ViewState().output.date = s;
}
void TParsedTransactionView::SetOutputAmountFormat(const QString& s) {
    ViewState().output.amount = s;
}
void TParsedTransactionView::SetOutputPriceFormat(const QString& s) {
    ViewState().output.price = s;
}
void TParsedTransactionView::SetOutputQuantityFormat(const QString& s) {
    ViewState().output.quantity = s;
}

// The mapping is character by character. With a locale whose thousand separator is "." and decimal
// separator is ",", a plain "1,234.50" becomes "1.234,50".
QString TParsedTransactionView::FormatAmount(const QString& pattern, double value) {
    // Formatted with "," and "." first, then both mapped to the locale's own separators.
    const QString plain = FormatFloat(pattern, value, QChar('.'));
    const PlatformLocale& loc = CurrentLocale();
    QString out = plain;
    for (QChar& ch : out) {
        if (ch == QChar(','))
            ch = loc.thousandSeparator;
        else if (ch == QChar('.'))
            ch = loc.decimalSeparator;
    }
    return out;
}
