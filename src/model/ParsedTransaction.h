// The statement model's transactions and each account's list of them, and the callbacks through
// which readers hand over what they read. The accounts are in ParsedAccount.h, the security registry
// in Securities.h and QIF category records in ParsedCategory.h.
//
// Ownership:
// - an account owns the transactions in its list; freeing the account frees them;
// - freeing a transaction takes it out of its account's list (so a holder such as the main
//   window's list may free a transaction at any time);
// - ParsedAccountList only refers to the accounts: an account joins it when created and leaves it
//   when freed; the accounts still alive at program end are freed then;
// - the security registry owns its securities;
// - a split list only refers to its parts; a part that is freed leaves the split lists it is in.
//
// ParsedTransaction.cpp holds the transactions and their lists, ParsedAccount.cpp the accounts and
// ParsedAccountList, Securities.cpp the security registry and the transactions' use of it.
#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

class TParsedAccount;
class TParsedTransaction;
class TParsedCategory;

// Reader callbacks. Load modes: 0 start, 1 progress (false stops the reading), 2 end.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
// One delivered transaction; it stays owned by its account.
using TImportItemCallback = std::function<void(TParsedTransaction* T)>;
// One category record; the receiver takes it over.
using TImportCategoryItemCallback = std::function<void(std::unique_ptr<TParsedCategory> C)>;
// One memorized transaction; it stays owned by its account.
using TImportMemorizedItemCallback = std::function<void(TParsedTransaction* C)>;
using TImportResetCallback = std::function<void()>;

// The transactions of one account in the order they joined. Adding, removing and testing
// membership take constant time; iterate with range-for (forwards) or rbegin()/rend().
class TParsedTransactionList {
public:
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = TParsedTransaction*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TParsedTransaction*; // by value, so that reverse iteration is safe

        const_iterator() = default;
        TParsedTransaction* operator*() const { return node_; }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator r = *this;
            ++*this;
            return r;
        }
        const_iterator& operator--();
        const_iterator operator--(int) {
            const_iterator r = *this;
            --*this;
            return r;
        }
        bool operator==(const const_iterator& o) const { return node_ == o.node_; }
        bool operator!=(const const_iterator& o) const { return node_ != o.node_; }

    private:
        friend class TParsedTransactionList;
        const_iterator(TParsedTransaction* node, const TParsedTransactionList* list)
            : node_(node), list_(list) {}
        TParsedTransaction* node_ = nullptr;
        const TParsedTransactionList* list_ = nullptr;
    };
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    TParsedTransactionList() = default;
    TParsedTransactionList(const TParsedTransactionList&) = delete;
    TParsedTransactionList& operator=(const TParsedTransactionList&) = delete;

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // nullptr when the list is empty.
    TParsedTransaction* First() const { return first_; }
    TParsedTransaction* Last() const { return last_; }
    bool Contains(const TParsedTransaction* T) const;
    // A copy of the list, for callers that want positions.
    QList<TParsedTransaction*> ToList() const;

    const_iterator begin() const { return const_iterator(first_, this); }
    const_iterator end() const { return const_iterator(nullptr, this); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

private:
    friend class TParsedAccount;
    void Append(TParsedTransaction* T);
    void Unlink(TParsedTransaction* T);

    TParsedTransaction* first_ = nullptr;
    TParsedTransaction* last_ = nullptr;
    int count_ = 0;
};

// One line of a statement.
class TParsedTransaction {
public:
    // Empty, without account, not touched, Rate 1.0.
    TParsedTransaction();
    // As above, listed in `anAccount` when given. Not touched.
    explicit TParsedTransaction(TParsedAccount* anAccount);
    // As the first form, then AssignAccount(anAccountLabel, AFileName); touched.
    TParsedTransaction(const QString& anAccountLabel, const QString& AFileName);
    // Leaves its account's list and every split list it is in.
    ~TParsedTransaction();
    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    // Account membership.
    // The first account of ParsedAccountList whose AccountLabel is exactly anAccountLabel, or a new
    // account for AFileName; the transaction moves there. Touched.
    TParsedAccount* AssignAccount(const QString& anAccountLabel, const QString& AFileName);
    // Moves the transaction to A (nothing and nullptr when A is null). Touched.
    TParsedAccount* SwitchAccount(TParsedAccount* A);

    // Split parts (the split list never owns its parts).
    // Marks this a split parent and T a split part, appends T; its index, or -1 without T.
    int AddSplitTransaction(TParsedTransaction* T);
    // AddSplitTransaction for a part that belongs to no account: this transaction keeps it and
    // frees it with itself.
    int AdoptSplitTransaction(std::unique_ptr<TParsedTransaction> T);
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;
    // Empties the split list (the parts stay where they are, still marked as parts).
    void ClearSplit();
    const QList<TParsedTransaction*>& Split() const { return FExt ? FExt->Split : NoSplit(); }

    // Touched mark.
    void SetTouched() { FTouched = true; }
    void SetNotTouched() { FTouched = false; }
    bool isTouched() const { return FTouched; }

    bool HasAmount() const { return FHasAmount; }
    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    bool HasCategoryOrMemo() const { return FHasCategory || FHasMemo; }

    // Security registry.
    void RegisterSecurityByName();
    void PopulateSecurityByName();
    void PopulateSecurityById();

    // Repairs a payee that is only a generic bank phrase (fields written directly, not touched).
    void EnhanceMemo();
    // -1, 0 or +1: a vote on whether the statement's signs are reversed.
    int NeedReverse() const;

    // Plain stored properties (setters mark the transaction touched).
    int Row() const { return FRow; }
    void SetRow(int v) {
        FRow = v;
        FTouched = true;
    }
    int Id() const { return FExt ? FExt->Id : 0; }
    void SetId(int v) {
        Ext().Id = v;
        FTouched = true;
    }
    int TransactionType() const { return FTransactionType; }
    void SetTransactionType(int v) {
        FTransactionType = v;
        FTouched = true;
    }
    int Category() const { return FExt ? FExt->Category : 0; }
    void SetCategory(int v) {
        Ext().Category = v;
        FTouched = true;
    }
    int AlreadyAdded() const { return FExt ? FExt->AlreadyAdded : 0; }
    void SetAlreadyAdded(int v) {
        Ext().AlreadyAdded = v;
        FTouched = true;
    }

    TDateTime SettleDate() const { return FSettleIsDate ? FDate : FExt ? FExt->SettleDate : 0; }
    void SetSettleDate(TDateTime v) {
        SetOtherDate(v, FSettleIsDate, &Extension::SettleDate);
        FTouched = true;
    }
    TDateTime TradeDate() const { return FTradeIsDate ? FDate : FExt ? FExt->TradeDate : 0; }
    void SetTradeDate(TDateTime v) {
        SetOtherDate(v, FTradeIsDate, &Extension::TradeDate);
        FTouched = true;
    }
    TDateTime InitiatedDate() const { return FInitiatedDate; }
    void SetInitiatedDate(TDateTime v) {
        FInitiatedDate = v;
        FTouched = true;
    }

    double Rate() const { return FExt ? FExt->Rate : 1.0; }
    void SetRate(double v) {
        Ext().Rate = v;
        FTouched = true;
    }
    double Quantity() const { return FExt ? FExt->Quantity : 0; }
    void SetQuantity(double v) {
        Ext().Quantity = v;
        FTouched = true;
    }
    double Commission() const { return FExt ? FExt->Commission : 0; }
    void SetCommission(double v) {
        Ext().Commission = v;
        FTouched = true;
    }
    double AmountTransferred() const { return FExt ? FExt->AmountTransferred : 0; }
    void SetAmountTransferred(double v) {
        Ext().AmountTransferred = v;
        FTouched = true;
    }
    double Fees() const { return FExt ? FExt->Fees : 0; }
    void SetFees(double v) {
        Ext().Fees = v;
        FTouched = true;
    }
    double Markup() const { return FExt ? FExt->Markup : 0; }
    void SetMarkup(double v) {
        Ext().Markup = v;
        FTouched = true;
    }

    bool IsAdjustment() const { return FExt && FExt->IsAdjustment; }
    void SetIsAdjustment(bool v) {
        Ext().IsAdjustment = v;
        FTouched = true;
    }
    bool Billable() const { return FExt && FExt->Billable; }
    void SetBillable(bool v) {
        Ext().Billable = v;
        FTouched = true;
    }
    bool SplitPart() const { return FSplitPart; }
    void SetSplitPart(bool v) {
        FSplitPart = v;
        FTouched = true;
    }
    bool SplitParent() const { return FSplitParent; }
    void SetSplitParent(bool v) {
        FSplitParent = v;
        FTouched = true;
    }

    const QString& RawDate() const { return FTexts ? FTexts->RawDate : NoText(); }
    void SetRawDate(const QString& v) {
        if (FTexts || !v.isEmpty()) Texts().RawDate = v;
        FTouched = true;
    }
    const QString& RawClass() const { return FExt ? FExt->RawClass : NoText(); }
    void SetRawClass(const QString& v) {
        Ext().RawClass = v;
        FTouched = true;
    }
    const QString& ParentClass() const { return FExt ? FExt->ParentClass : NoText(); }
    void SetParentClass(const QString& v) {
        Ext().ParentClass = v;
        FTouched = true;
    }
    const QString& IIFType() const { return FExt ? FExt->IIFType : NoText(); }
    void SetIIFType(const QString& v) {
        Ext().IIFType = v;
        FTouched = true;
    }
    const QString& InvItem() const { return FExt ? FExt->InvItem : NoText(); }
    void SetInvItem(const QString& v) {
        Ext().InvItem = v;
        FTouched = true;
    }
    const QString& MappedCategory() const { return FExt ? FExt->MappedCategory : NoText(); }
    void SetMappedCategory(const QString& v) {
        // The list sets a category on every row, mostly none: an absent extension already reads
        // empty, and making one would cost every transaction several hundred bytes.
        if (FExt || !v.isEmpty()) Ext().MappedCategory = v;
        FTouched = true;
    }
    const QString& TransType() const { return FTransType; }
    void SetTransType(const QString& v) {
        FTransType = v;
        FTouched = true;
    }
    const QString& OptionSellType() const { return FExt ? FExt->OptionSellType : NoText(); }
    void SetOptionSellType(const QString& v) {
        Ext().OptionSellType = v;
        FTouched = true;
    }
    const QString& OptionBuyType() const { return FExt ? FExt->OptionBuyType : NoText(); }
    void SetOptionBuyType(const QString& v) {
        Ext().OptionBuyType = v;
        FTouched = true;
    }
    const QString& Entry() const { return FExt ? FExt->Entry : NoText(); }
    void SetEntry(const QString& v) {
        Ext().Entry = v;
        FTouched = true;
    }
    const QString& Cleared() const { return FExt ? FExt->Cleared : NoText(); }
    void SetCleared(const QString& v) {
        Ext().Cleared = v;
        FTouched = true;
    }
    const QString& Reimbursed() const { return FExt ? FExt->Reimbursed : NoText(); }
    void SetReimbursed(const QString& v) {
        Ext().Reimbursed = v;
        FTouched = true;
    }
    const QString& InvestmentAction() const { return FExt ? FExt->InvestmentAction : NoText(); }
    void SetInvestmentAction(const QString& v) {
        Ext().InvestmentAction = v;
        FTouched = true;
    }
    const QString& SecurityName() const { return FExt ? FExt->SecurityName : NoText(); }
    void SetSecurityName(const QString& v) {
        Ext().SecurityName = v;
        FTouched = true;
    }
    const QString& SecurityID() const { return FExt ? FExt->SecurityID : NoText(); }
    void SetSecurityID(const QString& v) {
        Ext().SecurityID = v;
        FTouched = true;
    }
    const QString& Ticker() const { return FExt ? FExt->Ticker : NoText(); }
    void SetTicker(const QString& v) {
        Ext().Ticker = v;
        FTouched = true;
    }
    const QString& SecurityType() const { return FExt ? FExt->SecurityType : NoText(); }
    void SetSecurityType(const QString& v) {
        Ext().SecurityType = v;
        FTouched = true;
    }

    // Cleaned string properties: the setters store CleanText of the value.
    const QString& CheckNum() const { return FTexts ? FTexts->CheckNum : NoText(); }
    void SetCheckNum(const QString& v);
    const QString& Reference() const { return FReference; }
    void SetReference(const QString& v);
    const QString& Reference2() const { return FExt ? FExt->Reference2 : NoText(); }
    void SetReference2(const QString& v);
    const QString& RawMemo() const { return FRawMemo; }
    void SetRawMemo(const QString& v);
    const QString& RawName() const { return FRawName; }
    void SetRawName(const QString& v);
    const QString& NameType() const { return FExt ? FExt->NameType : NoText(); }
    void SetNameType(const QString& v);
    const QString& MappedPayee() const {
        return Follower(FMappedPayeeOwn, Payee(), &SourceTexts::MappedPayee);
    }
    void SetMappedPayee(const QString& v);
    const QString& Address() const { return FExt ? FExt->Address : NoText(); }
    void SetAddress(const QString& v);
    const QString& Address2() const { return FExt ? FExt->Address2 : NoText(); }
    void SetAddress2(const QString& v);

    // Properties with their own rules.
    TDateTime Date() const { return FDate; }
    // Also InitiatedDate while that is 0; the account widens its date range.
    void SetDate(TDateTime v);
    // The statement printed the date without its year, and the reader gave it the statement's year
    // (the PDF recogniser does). A period across a year end that placed the date goes with it.
    bool YearAssumed() const { return FYearAssumed; }
    void SetYearAssumed(TDateTime periodFrom = 0, TDateTime periodTo = 0);
    // A date whose year was assumed moves into `year`, keeping day and month; with a period across
    // a year end the days of its first year go into the year before. A year read with the date is
    // data and stays.
    void MoveAssumedYear(int year);
    // AmountIn - AmountOut.
    double Amount() const { return FAmountIn - FAmountOut; }
    // A value <= 0 goes to AmountOut negated, a positive one to AmountIn; sets HasAmount.
    void SetAmount(double v);
    double AmountIn() const { return FAmountIn; }
    void SetAmountIn(double v);
    double AmountOut() const { return FAmountOut; }
    void SetAmountOut(double v);
    const QString& Memo() const { return Follower(FMemoOwn, FRawMemo, &SourceTexts::Memo); }
    void SetMemo(const QString& v);
    const QString& Payee() const { return Follower(FPayeeOwn, FRawName, &SourceTexts::Payee); }
    // Cleaned value to Payee and MappedPayee.
    void SetPayee(const QString& v);
    // RawJustCategory, then " /" and the trimmed RawTag when that is not empty.
    QString RawCategory() const;
    // Cleaned value to RawJustCategory; sets HasCategory.
    void SetRawCategory(const QString& v);
    const QString& RawJustCategory() const { return FTexts ? FTexts->RawJustCategory : NoText(); }
    const QString& RawTag() const { return FExt ? FExt->RawTag : NoText(); }
    // Cleaned; separating commas become " /".
    void SetRawTag(const QString& v);
    const QString& RawInvestmentAction() const { return FExt ? FExt->RawInvestmentAction : NoText(); }
    // Does not mark the transaction touched.
    void SetRawInvestmentAction(const QString& v) { Ext().RawInvestmentAction = v; }
    // The stored price, or derived from amount, commission and quantity when none is stored.
    double Price() const;
    void SetPrice(double v) {
        Ext().Price = v;
        FTouched = true;
    }
    // 0 for a split parent, the stored amount for a split part, else Amount.
    double SplitAmount() const;
    void SetSplitAmount(double v) {
        Ext().SplitAmount = v;
        FTouched = true;
    }
    // SplitAmount for a split part, else Amount.
    double OutputAmount() const;
    double Balance() const { return FBalance; }
    void SetBalance(double value) {
        FBalance = value;
        FTouched = true;
    }
    // Own currency, else the account's.
    QString Currency() const;
    void SetCurrency(const QString& v);

    QString Description() const;
    QString DescriptionOriginal() const { return Description(); }
    QString Notes() const;
    QString NotesWithoutCategory() const;
    QString ClassTag() const;

    // Facts of the account (empty or 0 without account).
    TParsedAccount* Account() const { return FAccount; }
    QString AccountName() const;
    QString AccountRawType() const;
    QString BankID() const;
    QString BranchID() const;
    QString IntuBID() const;
    QString FinancialOrganization() const;
    QString FinancialOrganizationID() const;
    QString FileName() const;
    // The account's combined identifier (GetAccountID).
    QString AccountID() const;
    int AccountType() const;
    int AccountOrderId() const;
    double AccountBalance() const;
    // AccountID, AccountName and AccountRawType of the account's ParentAccount.
    QString ParentAccountID() const;
    QString ParentAccountName() const;
    QString ParentAccountType() const;

private:
    friend class TParsedAccount;
    friend class TParsedTransactionList;

    // Fields that only some sources fill (investment, address, class, split and IIF details), and
    // the few that no reader fills.
    struct Extension {
        QString RawClass;
        QString ParentClass;
        QString IIFType;
        QString RawTag;
        QString NameType;
        QString Reference2;
        QString Address;
        QString Address2;
        QString Cleared;
        QString Reimbursed;
        QString InvestmentAction;
        QString RawInvestmentAction;
        QString SecurityName;
        QString SecurityID;
        QString Ticker;
        QString SecurityType;
        QString OptionSellType;
        QString OptionBuyType;
        QString Entry;
        QString InvItem;
        QString Currency;
        QString MappedCategory;
        double Rate = 1.0;
        double Price = 0;
        double Quantity = 0;
        double Commission = 0;
        double AmountTransferred = 0;
        double SplitAmount = 0;
        double Fees = 0;
        double Markup = 0;
        TDateTime SettleDate = 0;        // unless it is the date (FSettleIsDate)
        TDateTime TradeDate = 0;         // unless it is the date (FTradeIsDate)
        TDateTime YearEndPeriodFrom = 0; // SetYearAssumed
        TDateTime YearEndPeriodTo = 0;
        int Id = 0;
        int Category = 0;
        int AlreadyAdded = 0;
        bool IsAdjustment = false;
        bool Billable = false;
        QList<TParsedTransaction*> Split;
        // Parts this transaction owns (AdoptSplitTransaction).
        std::vector<std::unique_ptr<TParsedTransaction>> OwnedParts;
        // The transactions whose split lists hold this one (usually none or one).
        std::vector<TParsedTransaction*> SplitOwners;
    };

    // Texts that some sources give on every line and others never (the QIF and delimited-text
    // readers give the date and category as read, no OFX or PDF line does), and the memo, payee
    // and mapped payee when they are not the raw memo, the raw name and the payee they mostly are.
    struct SourceTexts {
        QString RawDate;
        QString RawJustCategory;
        QString CheckNum;
        QString Memo;        // when FMemoOwn
        QString Payee;       // when FPayeeOwn
        QString MappedPayee; // when FMappedPayeeOwn
    };

    // The extension and the source texts, each created empty on first use.
    Extension& Ext() {
        if (!FExt) FExt = std::make_unique<Extension>();
        return *FExt;
    }
    SourceTexts& Texts() {
        if (!FTexts) FTexts = std::make_unique<SourceTexts>();
        return *FTexts;
    }
    static const QString& NoText();
    static const QList<TParsedTransaction*>& NoSplit();

    void LeaveAccount();
    void ForgetSplitOwner(const TParsedTransaction* owner);
    // The settlement or trade date: the date itself, as the OFX-family reader mostly gives it, or
    // a value of its own in the extension.
    void SetOtherDate(TDateTime v, bool& isDate, TDateTime Extension::*own);
    // The date is about to change: a settlement or trade date that was the date keeps its value.
    void KeepOtherDates(TDateTime newDate);
    // A text that mostly equals another one of the record, its leader: while `own` is false it
    // reads the leader, else its own value among the source texts (empty when there are none).
    const QString& Follower(bool own, const QString& leader, QString SourceTexts::*value) const {
        return !own ? leader : FTexts ? FTexts.get()->*value : NoText();
    }
    // The follower reads its leader again.
    void FollowLeader(bool& own, QString SourceTexts::*value);
    // The follower becomes `v`.
    void SetFollower(QString v, const QString& leader, bool& own, QString SourceTexts::*value);
    // The leader is about to become `next`: a follower that reads it keeps the value it read.
    void KeepFollower(const QString& next, const QString& leader, bool& own, QString SourceTexts::*value);
    // The memo and payee written as they are (not cleaned, not touched), the raw ones and the
    // mapped payee keeping their values.
    void StoreMemo(const QString& memo);
    void StorePayee(const QString& payee);

    // Fields that every source fills, or nearly every one. A transaction is allocated once for
    // every line of a statement: what few lines carry lives outside it.
    TParsedAccount* FAccount = nullptr;
    TDateTime FDate = 0;
    TDateTime FInitiatedDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    double FBalance = 0;
    int FRow = 0;
    int FTransactionType = 0;
    bool FTouched = false;
    bool FSplitPart = false;
    bool FSplitParent = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasAmount = false;
    bool FYearAssumed = false;
    bool FSettleIsDate = false;   // SettleDate is FDate
    bool FTradeIsDate = false;    // TradeDate is FDate
    bool FMemoOwn = false;        // Memo is not FRawMemo
    bool FPayeeOwn = false;       // Payee is not FRawName
    bool FMappedPayeeOwn = false; // MappedPayee is not Payee
    QString FRawMemo;
    QString FRawName;
    QString FReference;
    QString FTransType;
    // The rest, created by the first write to one of them; absent, they read empty or 0.
    std::unique_ptr<Extension> FExt;
    std::unique_ptr<SourceTexts> FTexts;

    // Links of the account's list.
    TParsedTransaction* FPrevInAccount = nullptr;
    TParsedTransaction* FNextInAccount = nullptr;
};

// The day and month of `date` in the year a period across a year end gives them: the year of the
// two that puts the day inside the period; for a day outside it, months from fromdate's on take
// fromdate's year, months up to todate's take todate's year, others keep theirs.
TDateTime DateInPeriodAcrossYearEnd(TDateTime date, TDateTime fromdate, TDateTime todate);

// True when `list` holds a transaction with the same amount, date, check number and reference as
// T whose raw memo begins T's or is begun by it (empty raw memos never match).
bool IsDuplicateTransaction(const QList<TParsedTransaction*>& list, const TParsedTransaction* T);

// Inline: a walk over an account's list takes a step for every transaction.
inline TParsedTransactionList::const_iterator& TParsedTransactionList::const_iterator::operator++() {
    node_ = node_->FNextInAccount;
    return *this;
}

inline TParsedTransactionList::const_iterator& TParsedTransactionList::const_iterator::operator--() {
    node_ = node_ ? node_->FPrevInAccount : list_->last_;
    return *this;
}
