/*
 * Keeps parsed statement accounts, their transactions, and a process-wide registry of live
 * accounts indexed by label. Each TParsedAccount joins the registry in its constructor and leaves
 * it in its destructor, and the label setters reindex it. Adding, removing or redating a
 * transaction updates a per-date count map from which the account's min and max dates come. The
 * destructor deletes the account's transactions, detaches child accounts and calls view notifiers.
 * DestroyAll is registered with StateResetRegistrar and also runs when the global state is
 * destroyed.
 */
#include "model/ParsedAccount.h"

#include "model/ParsedTransaction.h"
#include "model/Securities.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/texthash/TextHash.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Every live account in creation order, with an index by account label. The destructor runs at
// program end and frees the accounts still alive.
struct AccountListState {
    QList<TParsedAccount*> items;
    TextMap<QList<TParsedAccount*>> byLabel; // each bucket in creation order
    // Grows by one per Join and is never reused, so FSequence orders accounts by creation even
    // after relabelling; Relabel relies on this to keep buckets sorted.
    std::uint64_t nextSequence = 0;

    AccountListState() = default;
    AccountListState(const AccountListState&) = delete;
    AccountListState& operator=(const AccountListState&) = delete;
    ~AccountListState() { ParsedAccountList::DestroyAll(); }
};
AccountListState gAccounts;

const StateResetRegistrar resetAccounts(&ParsedAccountList::DestroyAll);

// Zero and NaN mark an undated transaction, which is kept out of the count map and the date range.
bool IsCountedDate(TDateTime d) {
    return d != 0 && !std::isnan(d);
}

bool ContainsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.contains(QLatin1String(w))) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TParsedAccount

TParsedAccount::TParsedAccount(const QString& AFileName) : FFileName(AFileName) {
    // Join runs before FListID is built, so Count() already includes this account: the third live
    // account gets "A3-" followed by the tick count. Join indexes the label computed from the
    // fields as they stand at construction.
    ParsedAccountList::Join(this);
    FListID = QStringLiteral("A") + IntToStr(ParsedAccountList::Count()) + QStringLiteral("-") +
              IntToStr(static_cast<quint32>(Clock::TickCount()));
}

TParsedAccount::~TParsedAccount() {
    // With FDestroying set, RemoveTransaction and TransactionDateChanged skip the date bookkeeping
    // while the transactions are freed.
    FDestroying = true;
    // Freeing last first recomputes the range after every removal but the final one, which
    // leaves the range of the first transaction alone.
    if (FTransactions.Count() >= 2) {
        FMinDate = 0;
        FMaxDate = 0;
        UpdateMinMaxDateForTransaction(FTransactions.First());
    }
    // The loop ends only if deleting a transaction unlinks it from FTransactions.
    while (TParsedTransaction* T = FTransactions.Last())
        delete T;
    FDateCounts.clear();
    // Clearing the map invalidates the cached iterator, so it is reset to end().
    FLastCounted = FDateCounts.end();
    // Children hold a raw parent pointer; clearing it keeps a child from later decrementing
    // FChildCount on this freed account.
    if (FChildCount > 0) {
        for (TParsedAccount* A : ParsedAccountList::Items())
            if (A->FParentAccount == this) A->FParentAccount = nullptr;
    }
    if (FParentAccount) --FParentAccount->FChildCount;
    ParsedAccountList::Leave(this);
    // Notifiers run after Leave, so a callback no longer finds this account in the registry.
    for (const TAccountNotifyProc& notify : FNotifiers)
        if (notify) notify(this);
}

void TParsedAccount::AddTransaction(TParsedTransaction* T) {
    // Null and already-owned transactions are ignored, so adding one twice cannot count its date
    // twice.
    if (!T || T->FAccount == this) return;
    // A transaction stands in one list only.
    if (T->FAccount) T->FAccount->RemoveTransaction(T);
    FTransactions.Append(T);
    T->FAccount = this;
    CountDate(T->FDate, 1);
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* T) {
    if (!T || T->FAccount != this) return;
    FTransactions.Unlink(T);
    T->FAccount = nullptr;
    if (FDestroying) return;
    CountDate(T->FDate, -1);
    // The range is rebuilt from the count map, so removing the only transaction on the earliest
    // date narrows it. When the last transaction goes, FMinDate and FMaxDate keep their previous
    // values.
    if (HasTransactions()) RefreshMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* T) {
    if (!T) return;
    const TDateTime d = T->Date();
    if (!IsCountedDate(d)) return; // an undated transaction leaves the range alone
    // A zero FMinDate means no range yet. For example, dates 45000 then 44990 give min 45000 then
    // 44990, with max 45000.
    if (FMinDate == 0 || FMinDate > d) FMinDate = d;
    if (d > FMaxDate) FMaxDate = d;
}

void TParsedAccount::RefreshMinMaxDate() {
    FMinDate = 0;
    FMaxDate = 0;
    if (FDateCounts.empty()) return;
    FMinDate = FDateCounts.begin()->first;
    // The map is ordered by date, so begin and rbegin hold the smallest and largest dates; the max
    // with 0 keeps a negative date out of FMaxDate.
    FMaxDate = std::max(0.0, FDateCounts.rbegin()->first);
}

void TParsedAccount::TransactionDateChanged(const TParsedTransaction* T, TDateTime oldDate) {
    if (FDestroying) return;
    CountDate(oldDate, -1);
    CountDate(T->FDate, 1);
    // UpdateMinMaxDateForTransaction can only widen the range, so moving a transaction off the old
    // minimum leaves FMinDate unchanged.
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::CountDate(TDateTime d, int delta) {
    if (!IsCountedDate(d)) return;
    // A statement lists a day's transactions one after the other: the last date counted is tried
    // before the search.
    const bool last = FLastCounted != FDateCounts.end() && FLastCounted->first == d;
    // try_emplace adds a zero count for a date not seen yet.
    const auto it = last ? FLastCounted : FDateCounts.try_emplace(d, 0).first;
    it->second += delta;
    FLastCounted = it;
    // A date whose count falls to 0 or below is erased: removing a day's only transaction takes 1
    // to 0. The cached iterator is reset because erase invalidates it.
    if (it->second <= 0) {
        FDateCounts.erase(it);
        FLastCounted = FDateCounts.end();
    }
}

// Precedence is name joined to id, then id, name, raw type, and finally "Default"; "Main" with
// "123" gives "Main:123". The result keys the registry's label index.
QString TParsedAccount::GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType) {
    if (!AName.isEmpty() && !AId.isEmpty()) return AName + QStringLiteral(":") + AId;
    if (!AId.isEmpty()) return AId;
    if (!AName.isEmpty()) return AName;
    if (!ARawType.isEmpty()) return ARawType;
    return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const {
    return GetAccountLabel(FAccountName, FAccountID, FAccountRawType);
}

// Id "123" with sub "S1" gives "123-S1"; an equal or empty sub gives "123", and an empty id
// returns the sub id.
QString TParsedAccount::GetAccountID() const {
    if (FAccountID.isEmpty()) return FSubAccountID;
    if (!FSubAccountID.isEmpty() && FSubAccountID != FAccountID)
        return FAccountID + QStringLiteral("-") + FSubAccountID;
    return FAccountID;
}

QString TParsedAccount::FinalAccountID() const {
    return FTargetAccountID.isEmpty() ? FAccountID : FTargetAccountID;
}

QString TParsedAccount::FinalAccountName() const {
    return FTargetAccountName.isEmpty() ? FAccountName : FTargetAccountName;
}

QString TParsedAccount::FinalAccountRawType() const {
    return FTargetAccountRawType.isEmpty() ? FAccountRawType : FTargetAccountRawType;
}

// The target type is chosen when the target raw type is set, not by testing FTargetAccountType
// itself.
int TParsedAccount::FinalAccountType() const {
    return FTargetAccountRawType.isEmpty() ? FAccountType : FTargetAccountType;
}

// Tests run in order on uppercased text, and the first match wins: "BANK SAVINGS" gives 1, not 8,
// and "VISA DEBIT" gives 1, not 2.
int TParsedAccount::GetAccountType(const QString& s) {
    const QString u = UpperCase(s);
    if (ContainsAny(u, {"DEBIT", "BANK", "CREDITUNION"})) return 1;
    if (ContainsAny(u, {"CHECKING", "CHEQUING"})) return 1;
    if (ContainsAny(u, {"CASH"})) return 3;
    if (ContainsAny(u, {"CREDITLINE"})) return 7;
    if (ContainsAny(u, {"SAVING"})) return 8;
    if (ContainsAny(u, {"INVESTMENT", "INVST"})) return 4;
    if (ContainsAny(u, {"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"}))
        return 2;
    return 0;
}

// Codes 5 and 6 have names here, but GetAccountType never returns them.
QString TParsedAccount::GetAccountRawType(int a) {
    switch (a) {
    case 1:
        return QStringLiteral("CHEQUING");
    case 2:
        return QStringLiteral("CREDITCARD");
    case 3:
        return QStringLiteral("CASH");
    case 4:
        return QStringLiteral("INVESTMENT");
    case 5:
        return QStringLiteral("ASSET");
    case 6:
        return QStringLiteral("LIABILITY");
    case 7:
        return QStringLiteral("CREDITLINE");
    case 8:
        return QStringLiteral("SAVING");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

void TParsedAccount::ApplyBalance(bool FromBeginning, bool Backwards) {
    ApplyBalance(FTransactions.ToList(), FromBeginning, Backwards);
}

void TParsedAccount::ApplyBalance(const QList<TParsedTransaction*>& inListOrder, bool FromBeginning,
                                  bool Backwards) {
    // The start value is FRawBalance when it parses with the locale's decimal separator, and it is
    // then stored in FBalance; otherwise the existing FBalance is used.
    double value = 0;
    if (TryStrToFloat(FRawBalance, value, CurrentLocale().decimalSeparator))
        FBalance = value;
    else
        value = FBalance;
    // Each transaction receives the running value before its own change is applied. For example,
    // starting at 100 going forward with amounts 10 and -5 at rate 1 gives balances 100 and 110,
    // ending at 105.
    if (FromBeginning) {
        for (TParsedTransaction* T : inListOrder) {
            T->SetBalance(value);
            const double change = T->Amount() * T->Rate();
            value = Backwards ? value - change : value + change;
        }
    } else {
        // The reverse walk uses AmountIn and AmountOut and ignores Rate.
        for (auto it = inListOrder.rbegin(); it != inListOrder.rend(); ++it) {
            TParsedTransaction* T = *it;
            T->SetBalance(value);
            if (Backwards)
                value = value + T->AmountIn() - T->AmountOut();
            else
                value = value - T->AmountIn() + T->AmountOut();
        }
    }
}

void TParsedAccount::PopulateSecurities() {
    // Without a security registry, no transaction is looked up.
    if (!SecurityRegistry::Exists()) return;
    for (TParsedTransaction* T : FTransactions)
        T->PopulateSecurityById();
}

QString TParsedAccount::QBJAccountName() const {
    QString r;
    if (!FAccountName.isEmpty() && !FAccountID.isEmpty())
        r = FAccountName + QStringLiteral("#") + FAccountID;
    else if (!FAccountName.isEmpty())
        r = FAccountName;
    else
        r = FAccountID;
    // "Main" with "123" gives "MAIN#123".
    return UpperCase(r);
}

TParsedAccount* TParsedAccount::AssignParentAccount(const QString& anAccountLabel, const QString& AFileName) {
    // Reuses the oldest live account with this label; otherwise a new account joins the registry
    // under its own computed label.
    TParsedAccount* A = ParsedAccountList::FindByLabel(anAccountLabel);
    if (!A) {
        A = new TParsedAccount(AFileName);
        A->SetFileName(AFileName);
    }
    // The child count moves only when the parent changes, so repeated calls with the same label
    // leave it unchanged.
    if (A != FParentAccount) {
        if (FParentAccount) --FParentAccount->FChildCount;
        FParentAccount = A;
        ++A->FChildCount;
    }
    return A;
}

void TParsedAccount::AddViewNotify(TAccountNotifyProc NotifyProc) {
    FNotifiers.push_back(std::move(NotifyProc));
}

void TParsedAccount::SetAccountID(const QString& v) {
    FAccountID = v;
    LabelChanged();
}

void TParsedAccount::SetAccountName(const QString& v) {
    FAccountName = v;
    LabelChanged();
}

void TParsedAccount::SetAccountRawType(const QString& v) {
    FAccountRawType = v;
    LabelChanged();
}

void TParsedAccount::LabelChanged() {
    ParsedAccountList::Relabel(this);
}

// ---------------------------------------------------------------------------------------------
// ParsedAccountList

int ParsedAccountList::Count() {
    return static_cast<int>(gAccounts.items.size());
}

TParsedAccount* ParsedAccountList::At(int index) {
    return gAccounts.items.at(index);
}

const QList<TParsedAccount*>& ParsedAccountList::Items() {
    return gAccounts.items;
}

int ParsedAccountList::IndexOf(const TParsedAccount* A) {
    return static_cast<int>(gAccounts.items.indexOf(A));
}

TParsedAccount* ParsedAccountList::FindByLabel(const QString& label) {
    const auto it = gAccounts.byLabel.find(label);
    // The bucket is in creation order, so this returns the oldest live account with the label.
    return it == gAccounts.byLabel.end() || it->second.isEmpty() ? nullptr : it->second.first();
}

void ParsedAccountList::DestroyAll() {
    // Each delete calls Leave, which shrinks items, so accounts are freed from newest to oldest.
    while (!gAccounts.items.isEmpty())
        delete gAccounts.items.last();
}

void ParsedAccountList::Join(TParsedAccount* A) {
    A->FSequence = gAccounts.nextSequence++;
    gAccounts.items.append(A);
    A->FIndexedLabel = A->AccountLabel();
    gAccounts.byLabel[A->FIndexedLabel].append(A);
}

namespace {
void RemoveFromBucket(TextMap<QList<TParsedAccount*>>& index, const QString& label, TParsedAccount* A) {
    const auto it = index.find(label);
    if (it == index.end()) return;
    it->second.removeOne(A);
    // Empty buckets are erased so the index keeps no keys for labels without live accounts.
    if (it->second.isEmpty()) index.erase(it);
}
} // namespace

void ParsedAccountList::Leave(TParsedAccount* A) {
    // DestroyAll deletes from the end, so searching from the back finds the account at once.
    const qsizetype i = gAccounts.items.lastIndexOf(A);
    if (i >= 0) gAccounts.items.removeAt(i);
    RemoveFromBucket(gAccounts.byLabel, A->FIndexedLabel, A);
}

void ParsedAccountList::Relabel(TParsedAccount* A) {
    const QString label = A->AccountLabel();
    // An unchanged label leaves the bucket order alone.
    if (label == A->FIndexedLabel) return;
    RemoveFromBucket(gAccounts.byLabel, A->FIndexedLabel, A);
    QList<TParsedAccount*>& bucket = gAccounts.byLabel[label];
    // Inserting by FSequence keeps the bucket in creation order: with bucket sequences 2 and 7, an
    // account with sequence 5 goes between them.
    const auto at =
        std::upper_bound(bucket.begin(), bucket.end(), A->FSequence,
                         [](std::uint64_t seq, const TParsedAccount* B) { return seq < B->FSequence; });
    bucket.insert(at, A);
    A->FIndexedLabel = label;
}
