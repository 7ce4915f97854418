// Captions of the transaction fields the program can show or map, and the column each caption
// holds in the main transaction list. Captions start in English; a translation replaces the
// keyed ones at run time, and the next rebuild of the list header shows the new text.
#pragma once

#include <QString>

namespace ColumnNames {

// The transaction-field captions, in their fixed order.
enum Caption : int {
    RowNo,
    AccountType,
    AccountName,
    AccountNo,
    ParentAccName,
    ParentAccNo,
    Date,
    SettleDate,
    TradeDate,
    SellType,
    BuyType,
    Initiated,
    Payee,
    NameType,
    Memo,
    Description,
    OriginalDescription,
    EntryNo,
    IsAdjustment,
    Billable,
    In,
    Out,
    Debit,
    Credit,
    Amount,
    Withdrawal,
    Deposit,
    Notes,
    Balance,
    Currency,
    CheckNo,
    UniqueTransID,
    Reference,
    DebitCredit,
    BankID,
    BranchID,
    FileName,
    Cleared,
    Address,
    Address2,
    Category,
    Tags,
    Class,
    ParentClass,
    TransType,
    Reimburse,
    InvestmentAction,
    SecurityName,
    Price,
    Quantity,
    Commission,
    Transferred,
    FIOrg,
    FIID,
    IntuBid,
    InvItem,
    Ticker,
    SecurityID,
    Rate,
    Split1,
    Split2,
    Split3,
    Split4,
    Split5,
    Split6,
    Split7,
    Split8,
    SplitCategory1,
    SplitCategory2,
    SplitCategory3,
    SplitCategory4,
    SplitCategory5,
    SplitCategory6,
    SplitCategory7,
    SplitCategory8,
    CaptionCount
};

// No column in the main list.
constexpr int NoPosition = 255;

// The current text of a caption.
const QString& Text(Caption c);
// The English start text of a caption.
QString DefaultText(Caption c);
// Replaces the caption that translation key `key` names; false when the key names no caption.
bool TranslateKey(int key, const QString& value);

// The caption's column in the main list, or NoPosition.
int Position(Caption c);
void SetPosition(Caption c, int position);

// Every caption back to English, every position to NoPosition.
void Reset();

} // namespace ColumnNames
