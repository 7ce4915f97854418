// One account of one source file, and the process-wide list of every live account.
#pragma once

#include "model/ParsedTransaction.h"
#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// Called with the account as sender when the account is freed.
using TAccountNotifyProc = std::function<void(TParsedAccount* Sender)>;

// One account of one source file.
class TParsedAccount {
public:
    // Joins ParsedAccountList.
    explicit TParsedAccount(const QString& AFileName);
    // Frees its transactions (last first), leaves ParsedAccountList, then calls the notifiers.
    ~TParsedAccount();
    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    // Appends T (taking it out of another account first); nothing when T is already listed here.
    void AddTransaction(TParsedTransaction* T);
    // Takes T out of the list (T then has no account) and recomputes the date range when
    // transactions remain. Nothing when T is not listed here.
    void RemoveTransaction(TParsedTransaction* T);
    // Widens MinDate/MaxDate with T's date; a date of 0 changes nothing.
    void UpdateMinMaxDateForTransaction(const TParsedTransaction* T);
    // MinDate/MaxDate from the dates of the listed transactions (0 when none is dated).
    void RefreshMinMaxDate();
    bool HasTransactions() const { return !FTransactions.IsEmpty(); }
    const TParsedTransactionList& Transactions() const { return FTransactions; }

    // "name:id", else the first non-empty of id, name, raw type, else "Default".
    static QString GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType);
    QString AccountLabel() const;
    // AccountID, SubAccountID, or "AccountID-SubAccountID" when both are set and differ.
    QString GetAccountID() const;
    QString FinalAccountID() const;
    QString FinalAccountName() const;
    QString FinalAccountRawType() const;
    int FinalAccountType() const;
    // Type code (0..8) of an account type text.
    static int GetAccountType(const QString& s);
    // Text of a type code ("UNKNOWN" outside 1..8).
    static QString GetAccountRawType(int a);
    // Writes a running balance on every transaction, starting from RawBalance (or Balance).
    void ApplyBalance(bool FromBeginning, bool Backwards);
    // The same over the transactions as Transactions().ToList() gives them, for a caller that has
    // them so: a walk along the list's links, unlike one over positions, waits for memory at every
    // transaction.
    void ApplyBalance(const QList<TParsedTransaction*>& inListOrder, bool FromBeginning, bool Backwards);
    // PopulateSecurityById of every transaction, once the security registry exists.
    void PopulateSecurities();
    QString QBJAccountName() const;
    TParsedAccount* AssignParentAccount(const QString& anAccountLabel, const QString& AFileName);
    void AddViewNotify(TAccountNotifyProc NotifyProc);

    TDateTime MinDate() const { return FMinDate; }
    TDateTime MaxDate() const { return FMaxDate; }
    const QString& ListID() const { return FListID; }
    TParsedAccount* ParentAccount() const { return FParentAccount; }

    // Plain properties, no side effects.
    const QString& AccountID() const { return FAccountID; }
    void SetAccountID(const QString& v);
    const QString& SubAccountID() const { return FSubAccountID; }
    void SetSubAccountID(const QString& v) { FSubAccountID = v; }
    const QString& BankID() const { return FBankID; }
    void SetBankID(const QString& v) { FBankID = v; }
    const QString& BranchID() const { return FBranchID; }
    void SetBranchID(const QString& v) { FBranchID = v; }
    const QString& AccountName() const { return FAccountName; }
    void SetAccountName(const QString& v);
    const QString& AccountRawType() const { return FAccountRawType; }
    void SetAccountRawType(const QString& v);
    int AccountType() const { return FAccountType; }
    void SetAccountType(int v) { FAccountType = v; }
    const QString& Currency() const { return FCurrency; }
    void SetCurrency(const QString& v) { FCurrency = v; }
    const QString& RawBalance() const { return FRawBalance; }
    void SetRawBalance(const QString& v) { FRawBalance = v; }
    double Balance() const { return FBalance; }
    void SetBalance(double v) { FBalance = v; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    const QString& IntuBID() const { return FIntuBID; }
    void SetIntuBID(const QString& v) { FIntuBID = v; }
    const QString& FinancialOrganization() const { return FFinancialOrganization; }
    void SetFinancialOrganization(const QString& v) { FFinancialOrganization = v; }
    const QString& FinancialOrganizationID() const { return FFinancialOrganizationID; }
    void SetFinancialOrganizationID(const QString& v) { FFinancialOrganizationID = v; }
    const QString& TargetAccountName() const { return FTargetAccountName; }
    void SetTargetAccountName(const QString& v) { FTargetAccountName = v; }
    const QString& TargetAccountID() const { return FTargetAccountID; }
    void SetTargetAccountID(const QString& v) { FTargetAccountID = v; }
    const QString& TargetAccountRawType() const { return FTargetAccountRawType; }
    // The type is worked out once here: the writer asks for it at every transaction.
    void SetTargetAccountRawType(const QString& v) {
        FTargetAccountRawType = v;
        FTargetAccountType = v.isEmpty() ? 0 : GetAccountType(v);
    }
    int OrderID() const { return FOrderID; }
    void SetOrderID(int v) { FOrderID = v; }

private:
    friend class TParsedTransaction;
    friend class ParsedAccountList;
    friend class TParsedTransactionList;

    void TransactionDateChanged(const TParsedTransaction* T, TDateTime oldDate);
    void CountDate(TDateTime d, int delta);
    void LabelChanged();

    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    QString FAccountName;
    QString FBankID;
    QString FBranchID;
    QString FAccountID;
    QString FSubAccountID;
    QString FAccountRawType;
    int FAccountType = 0;
    QString FCurrency;
    QString FRawBalance;
    double FBalance = 0;
    TParsedTransactionList FTransactions;
    QString FFileName;
    QString FIntuBID;
    QString FFinancialOrganization;
    QString FFinancialOrganizationID;
    QString FTargetAccountName;
    QString FTargetAccountID;
    QString FTargetAccountRawType;
    int FTargetAccountType = 0; // of FTargetAccountRawType
    std::vector<TAccountNotifyProc> FNotifiers;
    QString FListID;
    int FOrderID = 0;
    TParsedAccount* FParentAccount = nullptr;

    // How many listed transactions carry each date (0 excluded), so that the date range can be
    // recomputed without walking the list.
    std::map<TDateTime, int> FDateCounts;
    std::map<TDateTime, int>::iterator FLastCounted = FDateCounts.end(); // the date counted last
    // Accounts whose ParentAccount is this one.
    int FChildCount = 0;
    // Creation order, which is the order of ParsedAccountList.
    std::uint64_t FSequence = 0;
    // The label under which ParsedAccountList indexes this account.
    QString FIndexedLabel;
    bool FDestroying = false;
};

// The process-wide list of every live account, in creation order. It owns nothing: accounts join
// on creation and leave when freed.
class ParsedAccountList {
public:
    ParsedAccountList() = delete;

    static int Count();
    static TParsedAccount* At(int index);
    static const QList<TParsedAccount*>& Items();
    static int IndexOf(const TParsedAccount* A);
    // The first account (in list order) whose AccountLabel equals `label` exactly, or nullptr.
    static TParsedAccount* FindByLabel(const QString& label);
    // Frees every listed account, the last one first (program end).
    static void DestroyAll();

private:
    friend class TParsedAccount;
    static void Join(TParsedAccount* A);
    static void Leave(TParsedAccount* A);
    static void Relabel(TParsedAccount* A);
};
