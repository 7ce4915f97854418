#include "model/ParsedTransaction.h"

#include "model/MatchHelper.h"
#include "model/ParserCommons.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/TextHash.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Every live account in creation order, with an index by account label. The destructor runs at
// program end and frees the accounts still alive.
struct AccountListState {
    QList<TParsedAccount*> items;
    TextMap<QList<TParsedAccount*>> byLabel; // each bucket in creation order
    std::uint64_t nextSequence = 0;

    AccountListState() = default;
    AccountListState(const AccountListState&) = delete;
    AccountListState& operator=(const AccountListState&) = delete;
    ~AccountListState() { ParsedAccountList::DestroyAll(); }
};
AccountListState gAccounts;

struct SecurityEntry {
    QString key;
    std::unique_ptr<TSecurity> security;
};

struct RegistryState {
    bool exists = false;
    std::vector<SecurityEntry> entries;
    TextMap<int> positions; // case-folded key -> position of its entry
};
RegistryState gRegistry;

const StateResetRegistrar resetAccounts(&ParsedAccountList::DestroyAll);
const StateResetRegistrar resetRegistry(&SecurityRegistry::Clear);

const QString kInternal = QStringLiteral("INTERNAL");

QString FoldKey(const QString& key) {
    return AnsiUpperCase(key);
}

// The entry filed under `key`; a new one is appended when there is none.
TSecurity* FindOrAddSecurity(const QString& key, bool& added) {
    gRegistry.exists = true;
    const QString folded = FoldKey(key);
    const auto it = gRegistry.positions.find(folded);
    if (it != gRegistry.positions.end()) {
        added = false;
        return gRegistry.entries[static_cast<std::size_t>(it->second)].security.get();
    }
    added = true;
    gRegistry.entries.push_back(SecurityEntry{key, std::make_unique<TSecurity>()});
    gRegistry.positions.emplace(folded, static_cast<int>(gRegistry.entries.size()) - 1);
    return gRegistry.entries.back().security.get();
}

bool IsCountedDate(TDateTime d) {
    return d != 0 && !std::isnan(d);
}

// Runs of spaces become one space; a text without such a run stays as it is (not even copied).
void CollapseSpaces(QString& s) {
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 1;
    while (i < n && !(p[i] == QChar(' ') && p[i - 1] == QChar(' ')))
        ++i;
    if (i >= n) return;
    QString r;
    r.reserve(s.size());
    for (const QChar c : s)
        if (c != QChar(' ') || r.isEmpty() || r.back() != QChar(' ')) r += c;
    s = r;
}

bool ContainsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.contains(QLatin1String(w))) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TParsedTransactionList

TParsedTransactionList::const_iterator& TParsedTransactionList::const_iterator::operator++() {
    node_ = node_->FNextInAccount;
    return *this;
}

TParsedTransactionList::const_iterator& TParsedTransactionList::const_iterator::operator--() {
    node_ = node_ ? node_->FPrevInAccount : list_->last_;
    return *this;
}

bool TParsedTransactionList::Contains(const TParsedTransaction* T) const {
    return T && T->FAccount && &T->FAccount->FTransactions == this;
}

QList<TParsedTransaction*> TParsedTransactionList::ToList() const {
    QList<TParsedTransaction*> r;
    r.reserve(count_);
    for (TParsedTransaction* T : *this)
        r.append(T);
    return r;
}

void TParsedTransactionList::Append(TParsedTransaction* T) {
    T->FPrevInAccount = last_;
    T->FNextInAccount = nullptr;
    if (last_)
        last_->FNextInAccount = T;
    else
        first_ = T;
    last_ = T;
    ++count_;
}

void TParsedTransactionList::Unlink(TParsedTransaction* T) {
    if (T->FPrevInAccount)
        T->FPrevInAccount->FNextInAccount = T->FNextInAccount;
    else
        first_ = T->FNextInAccount;
    if (T->FNextInAccount)
        T->FNextInAccount->FPrevInAccount = T->FPrevInAccount;
    else
        last_ = T->FPrevInAccount;
    T->FPrevInAccount = nullptr;
    T->FNextInAccount = nullptr;
    --count_;
}

// ---------------------------------------------------------------------------------------------
// TParsedTransaction

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::TParsedTransaction(TParsedAccount* anAccount) {
    if (anAccount) anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& anAccountLabel, const QString& AFileName) {
    AssignAccount(anAccountLabel, AFileName);
}

TParsedTransaction::~TParsedTransaction() {
    if (FExt && !FExt->OwnedParts.empty()) {
        // Each part leaves this transaction's split list as it goes.
        std::vector<std::unique_ptr<TParsedTransaction>> parts = std::move(FExt->OwnedParts);
        parts.clear();
    }
    if (FExt) {
        for (TParsedTransaction* part : std::as_const(FExt->Split))
            if (part != this) part->ForgetSplitOwner(this);
        // One owner entry per occurrence in that owner's split list. Parts are usually freed last
        // first, so the search from the back finds them at once.
        for (TParsedTransaction* owner : FExt->SplitOwners) {
            if (owner == this) continue;
            QList<TParsedTransaction*>& split = owner->FExt->Split;
            const qsizetype i = split.lastIndexOf(this);
            if (i >= 0) split.removeAt(i);
        }
    }
    LeaveAccount();
}

const QString& TParsedTransaction::NoText() {
    static const QString none;
    return none;
}

const QList<TParsedTransaction*>& TParsedTransaction::NoSplit() {
    static const QList<TParsedTransaction*> none;
    return none;
}

void TParsedTransaction::LeaveAccount() {
    if (FAccount) FAccount->RemoveTransaction(this);
}

void TParsedTransaction::ForgetSplitOwner(const TParsedTransaction* owner) {
    if (FExt) std::erase(FExt->SplitOwners, owner);
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& anAccountLabel, const QString& AFileName) {
    TParsedAccount* A = ParsedAccountList::FindByLabel(anAccountLabel);
    if (!A) {
        A = new TParsedAccount(AFileName);
        A->SetFileName(AFileName);
    }
    if (A != FAccount) A->AddTransaction(this);
    FTouched = true;
    return A;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* A) {
    if (!A) return nullptr;
    if (A != FAccount) A->AddTransaction(this);
    FTouched = true;
    return A;
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* T) {
    if (!T) return -1;
    SetSplitParent(true);
    T->SetSplitPart(true);
    QList<TParsedTransaction*>& split = Ext().Split;
    split.append(T);
    T->Ext().SplitOwners.push_back(this);
    return static_cast<int>(split.size()) - 1;
}

int TParsedTransaction::AdoptSplitTransaction(std::unique_ptr<TParsedTransaction> T) {
    const int index = AddSplitTransaction(T.get());
    if (index >= 0) Ext().OwnedParts.push_back(std::move(T));
    return index;
}

double TParsedTransaction::GetSplitAmounts(int part) const {
    const QList<TParsedTransaction*>& split = Split();
    if (part < 0 || part >= split.size()) return 0;
    return split[part]->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const {
    const QList<TParsedTransaction*>& split = Split();
    if (part < 0 || part >= split.size()) return QString();
    return split[part]->RawCategory();
}

void TParsedTransaction::ClearSplit() {
    if (!FExt) return;
    for (TParsedTransaction* part : std::as_const(FExt->Split))
        part->ForgetSplitOwner(this);
    FExt->Split.clear();
}

void TParsedTransaction::SetCheckNum(const QString& v) {
    FCheckNum = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetReference(const QString& v) {
    FReference = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetReference2(const QString& v) {
    Ext().Reference2 = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetRawMemo(const QString& v) {
    FRawMemo = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetRawName(const QString& v) {
    FRawName = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetNameType(const QString& v) {
    Ext().NameType = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetMappedPayee(const QString& v) {
    FMappedPayee = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetAddress(const QString& v) {
    Ext().Address = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetAddress2(const QString& v) {
    Ext().Address2 = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetCurrency(const QString& v) {
    Ext().Currency = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetDate(TDateTime v) {
    const TDateTime old = FDate;
    FDate = v;
    if (FInitiatedDate == 0) FInitiatedDate = v;
    if (FAccount) FAccount->TransactionDateChanged(this, old);
    FTouched = true;
}

void TParsedTransaction::SetYearAssumed(TDateTime periodFrom, TDateTime periodTo) {
    FYearAssumed = true;
    if (periodFrom > 0 || FExt) {
        Ext().YearEndPeriodFrom = periodFrom;
        Ext().YearEndPeriodTo = periodTo;
    }
    FTouched = true;
}

void TParsedTransaction::MoveAssumedYear(int year) {
    if (!FYearAssumed || FDate == 0) return;
    TDateTime d = SameDayInYear(FDate, year);
    if (FExt && FExt->YearEndPeriodFrom > 0 && FExt->YearEndPeriodTo > 0)
        d = DateInPeriodAcrossYearEnd(d, SameDayInYear(FExt->YearEndPeriodFrom, year - 1),
                                      SameDayInYear(FExt->YearEndPeriodTo, year));
    SetDate(d);
}

TDateTime DateInPeriodAcrossYearEnd(TDateTime date, TDateTime fromdate, TDateTime todate) {
    const int m = MonthOf(date);
    int y = YearOf(date);
    if (MonthOf(fromdate) <= m) y = YearOf(fromdate);
    if (MonthOf(todate) >= m) y = YearOf(todate);
    return SameDayInYear(date, y);
}

void TParsedTransaction::SetAmount(double v) {
    FAmountIn = 0;
    FAmountOut = 0;
    if (v <= 0)
        FAmountOut = 0.0 - v; // never -0
    else
        FAmountIn = v;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmountIn(double v) {
    FAmountIn = v;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmountOut(double v) {
    FAmountOut = v;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetMemo(const QString& v) {
    FMemo = CleanText(v);
    FHasMemo = true;
    FTouched = true;
}

void TParsedTransaction::SetPayee(const QString& v) {
    FPayee = CleanText(v);
    FMappedPayee = FPayee;
    FTouched = true;
}

QString TParsedTransaction::RawCategory() const {
    const QString tag = Trim(RawTag());
    if (tag.isEmpty()) return FRawJustCategory;
    return FRawJustCategory + QStringLiteral(" /") + tag;
}

void TParsedTransaction::SetRawCategory(const QString& v) {
    FRawJustCategory = CleanText(v);
    FHasCategory = true;
    FTouched = true;
}

void TParsedTransaction::SetRawTag(const QString& v) {
    QString s = CleanText(v);
    s = StringReplace(s, QStringLiteral(" , "), QStringLiteral(","));
    s = StringReplace(s, QStringLiteral(", "), QStringLiteral(","));
    s = StringReplace(s, QStringLiteral(" ,"), QStringLiteral(","));
    s = StringReplace(s, QStringLiteral(","), QStringLiteral(" /"));
    Ext().RawTag = s;
    FTouched = true;
}

double TParsedTransaction::Price() const {
    if (!FExt) return 0; // no price and no quantity
    const double amount = Amount();
    if (FExt->Price == 0 && FExt->Quantity != 0 && amount != 0) {
        const double p = (std::fabs(amount) - std::fabs(FExt->Commission)) / std::fabs(FExt->Quantity);
        return std::nearbyint(p * 10000) / 10000; // half-way values to even
    }
    return FExt->Price;
}

double TParsedTransaction::SplitAmount() const {
    if (FSplitParent) return 0;
    if (FSplitPart) return FExt ? FExt->SplitAmount : 0;
    return Amount();
}

double TParsedTransaction::OutputAmount() const {
    return FSplitPart ? SplitAmount() : Amount();
}

QString TParsedTransaction::Currency() const {
    if (FExt && !FExt->Currency.isEmpty()) return FExt->Currency;
    return FAccount ? FAccount->Currency() : QString();
}

QString TParsedTransaction::Description() const {
    return FPayee.isEmpty() ? FMemo : FPayee;
}

QString TParsedTransaction::Notes() const {
    return Trim(FMemo + QStringLiteral(" ") + Reference2());
}

QString TParsedTransaction::NotesWithoutCategory() const {
    if (!FPayee.isEmpty() && !FMemo.isEmpty()) return FPayee + QStringLiteral(": ") + FMemo;
    return FPayee.isEmpty() ? FMemo : FPayee;
}

QString TParsedTransaction::ClassTag() const {
    return RawClass().isEmpty() ? RawTag() : RawClass();
}

QString TParsedTransaction::AccountName() const {
    return FAccount ? FAccount->AccountName() : QString();
}

QString TParsedTransaction::AccountRawType() const {
    return FAccount ? FAccount->AccountRawType() : QString();
}

QString TParsedTransaction::BankID() const {
    return FAccount ? FAccount->BankID() : QString();
}

QString TParsedTransaction::BranchID() const {
    return FAccount ? FAccount->BranchID() : QString();
}

QString TParsedTransaction::IntuBID() const {
    return FAccount ? FAccount->IntuBID() : QString();
}

QString TParsedTransaction::FinancialOrganization() const {
    return FAccount ? FAccount->FinancialOrganization() : QString();
}

QString TParsedTransaction::FinancialOrganizationID() const {
    return FAccount ? FAccount->FinancialOrganizationID() : QString();
}

QString TParsedTransaction::FileName() const {
    return FAccount ? FAccount->FileName() : QString();
}

QString TParsedTransaction::AccountID() const {
    return FAccount ? FAccount->GetAccountID() : QString();
}

int TParsedTransaction::AccountType() const {
    return FAccount ? FAccount->AccountType() : 0;
}

int TParsedTransaction::AccountOrderId() const {
    return FAccount ? FAccount->OrderID() : 0;
}

double TParsedTransaction::AccountBalance() const {
    return FAccount ? FAccount->Balance() : 0;
}

QString TParsedTransaction::ParentAccountID() const {
    const TParsedAccount* p = FAccount ? FAccount->ParentAccount() : nullptr;
    return p ? p->AccountID() : QString();
}

QString TParsedTransaction::ParentAccountName() const {
    const TParsedAccount* p = FAccount ? FAccount->ParentAccount() : nullptr;
    return p ? p->AccountName() : QString();
}

QString TParsedTransaction::ParentAccountType() const {
    const TParsedAccount* p = FAccount ? FAccount->ParentAccount() : nullptr;
    return p ? p->AccountRawType() : QString();
}

void TParsedTransaction::EnhanceMemo() {
    static const TMatchList phrases(QStringLiteral(
        "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\",\"DEBIT PIN PURCHASE\","
        "\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\",\"OTHER DECREASE\","
        "\"INCOMING WIRE TRANSFER\""));
    // Every test is "is" or "starts with" a phrase. The payee is normalised once for both of its
    // tests, the memo only when it is tested, each only as far as the phrases reach, and neither
    // when its first character begins no phrase.
    bool payeeIsPhrase = false;
    bool payeeStartsWithPhrase = false;
    if (phrases.MayBeOrStartValue(FPayee)) {
        const TNormalizedValue payee(FPayee, phrases.ValueLimit());
        payeeIsPhrase = phrases.Match(payee, true, true);
        payeeStartsWithPhrase = phrases.Match(payee, false, true);
    }
    auto memoStartsWithPhrase = [this] {
        return phrases.MayBeOrStartValue(FMemo) &&
               phrases.Match(TNormalizedValue(FMemo, phrases.ValueLimit()), false, true);
    };
    // A payee that is only a phrase gives way to the memo, but never to an empty one.
    if (!FMemo.isEmpty() && payeeIsPhrase) {
        FPayee = FMemo;
    } else if (payeeStartsWithPhrase && !FMemo.isEmpty() && FPayee != FMemo) {
        const QString oldPayee = FPayee;
        FPayee = FMemo;
        FMemo = FMemo + QStringLiteral(" ") + oldPayee;
    } else if (FPayee != FMemo && memoStartsWithPhrase()) {
        FMemo = FPayee + QStringLiteral(" ") + FMemo;
    }
    CollapseSpaces(FPayee);
    CollapseSpaces(FMemo);
}

int TParsedTransaction::NeedReverse() const {
    const QString text = UpperCase(FMemo + FPayee);
    const double amount = Amount();
    int result = 0;
    if (amount != 0 && std::fabs(amount) < 200 &&
        TMatchHelper::Match(text, QStringLiteral("\"STARBUCKS\",\"DONALDS\",\"SHELL\",\"EXXO\"")))
        result = amount > 0 ? 1 : -1;
    if (TMatchHelper::Match(text, QStringLiteral("\"PAYMENTTHANK\""))) {
        if (amount < 0)
            result = 1;
        else if (amount > 0)
            result = -1;
    }
    return result;
}

void TParsedTransaction::RegisterSecurityByName() {
    const QString key = SecurityRegistry::NameKey(SecurityName());
    if (key.isEmpty()) return;
    Extension& x = Ext(); // there is a name
    bool added = false;
    TSecurity* S = FindOrAddSecurity(key, added);
    if (added) {
        S->ID = IntToStr(SecurityRegistry::Count());
        S->TypeID = kInternal;
        S->Name = x.SecurityName;
        if (!x.Ticker.isEmpty()) S->Ticker = x.Ticker;
    } else if (!x.Ticker.isEmpty()) {
        S->Ticker = x.Ticker;
    } else {
        SetTicker(S->Ticker);
    }
    SetSecurityID(S->ID);
    SetSecurityType(S->TypeID);
}

void TParsedTransaction::PopulateSecurityByName() {
    if (!SecurityRegistry::Exists() || !FExt) return; // without extension there is nothing to clear
    Extension& x = *FExt;
    if (x.SecurityName.isEmpty()) {
        x.SecurityID.clear();
        x.SecurityType.clear();
        return;
    }
    if (const TSecurity* S = SecurityRegistry::Find(SecurityRegistry::NameKey(x.SecurityName))) {
        x.SecurityID = S->ID;
        x.SecurityType = S->TypeID;
        x.Ticker = S->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityById() {
    if (!SecurityRegistry::Exists() || !FExt || FExt->SecurityID.isEmpty()) return;
    Extension& x = *FExt;
    // The same default type as the registration, so that a security filed without a type is found.
    if (const TSecurity* S = SecurityRegistry::Find(SecurityRegistry::IdKey(x.SecurityType, x.SecurityID))) {
        x.SecurityName = S->Name;
        x.Ticker = S->Ticker;
    }
}

bool IsDuplicateTransaction(const QList<TParsedTransaction*>& list, const TParsedTransaction* T) {
    if (!T || T->RawMemo().isEmpty()) return false;
    // Signed: a purchase and its refund on the same day ("COFFEE SHOP", "COFFEE SHOP REFUND") are
    // two transactions, not one listed twice.
    const double amount = T->Amount();
    for (const TParsedTransaction* C : list) {
        if (!C || C->RawMemo().isEmpty()) continue;
        if (C->Amount() != amount || C->Date() != T->Date()) continue;
        if (C->CheckNum() != T->CheckNum() || C->Reference() != T->Reference()) continue;
        if (T->RawMemo().startsWith(C->RawMemo()) || C->RawMemo().startsWith(T->RawMemo())) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// TParsedAccount

TParsedAccount::TParsedAccount(const QString& AFileName) : FFileName(AFileName) {
    ParsedAccountList::Join(this);
    FListID = QStringLiteral("A") + IntToStr(ParsedAccountList::Count()) + QStringLiteral("-") +
              IntToStr(static_cast<quint32>(Clock::TickCount()));
}

TParsedAccount::~TParsedAccount() {
    FDestroying = true;
    // Freeing last first recomputes the range after every removal but the final one, which
    // leaves the range of the first transaction alone.
    if (FTransactions.Count() >= 2) {
        FMinDate = 0;
        FMaxDate = 0;
        UpdateMinMaxDateForTransaction(FTransactions.First());
    }
    while (TParsedTransaction* T = FTransactions.Last())
        delete T;
    FDateCounts.clear();
    if (FChildCount > 0) {
        for (TParsedAccount* A : ParsedAccountList::Items())
            if (A->FParentAccount == this) A->FParentAccount = nullptr;
    }
    if (FParentAccount) --FParentAccount->FChildCount;
    ParsedAccountList::Leave(this);
    for (const TAccountNotifyProc& notify : FNotifiers)
        if (notify) notify(this);
}

void TParsedAccount::AddTransaction(TParsedTransaction* T) {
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
    if (HasTransactions()) RefreshMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* T) {
    if (!T) return;
    const TDateTime d = T->Date();
    if (!IsCountedDate(d)) return; // an undated transaction leaves the range alone
    if (FMinDate == 0 || FMinDate > d) FMinDate = d;
    if (d > FMaxDate) FMaxDate = d;
}

void TParsedAccount::RefreshMinMaxDate() {
    FMinDate = 0;
    FMaxDate = 0;
    if (FDateCounts.empty()) return;
    FMinDate = FDateCounts.begin()->first;
    FMaxDate = std::max(0.0, FDateCounts.rbegin()->first);
}

void TParsedAccount::TransactionDateChanged(const TParsedTransaction* T, TDateTime oldDate) {
    if (FDestroying) return;
    CountDate(oldDate, -1);
    CountDate(T->FDate, 1);
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::CountDate(TDateTime d, int delta) {
    if (!IsCountedDate(d)) return;
    const auto it = FDateCounts.try_emplace(d, 0).first;
    it->second += delta;
    if (it->second <= 0) FDateCounts.erase(it);
}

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

int TParsedAccount::FinalAccountType() const {
    return FTargetAccountRawType.isEmpty() ? FAccountType : FTargetAccountType;
}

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
    double value = 0;
    if (TryStrToFloat(FRawBalance, value, CurrentLocale().decimalSeparator))
        FBalance = value;
    else
        value = FBalance;
    if (FromBeginning) {
        for (TParsedTransaction* T : FTransactions) {
            T->SetBalance(value);
            const double change = T->Amount() * T->Rate();
            value = Backwards ? value - change : value + change;
        }
    } else {
        for (auto it = FTransactions.rbegin(); it != FTransactions.rend(); ++it) {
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
    return UpperCase(r);
}

TParsedAccount* TParsedAccount::AssignParentAccount(const QString& anAccountLabel, const QString& AFileName) {
    TParsedAccount* A = ParsedAccountList::FindByLabel(anAccountLabel);
    if (!A) {
        A = new TParsedAccount(AFileName);
        A->SetFileName(AFileName);
    }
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
    return it == gAccounts.byLabel.end() || it->second.isEmpty() ? nullptr : it->second.first();
}

void ParsedAccountList::DestroyAll() {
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
    if (it->second.isEmpty()) index.erase(it);
}
} // namespace

void ParsedAccountList::Leave(TParsedAccount* A) {
    const qsizetype i = gAccounts.items.lastIndexOf(A);
    if (i >= 0) gAccounts.items.removeAt(i);
    RemoveFromBucket(gAccounts.byLabel, A->FIndexedLabel, A);
}

void ParsedAccountList::Relabel(TParsedAccount* A) {
    const QString label = A->AccountLabel();
    if (label == A->FIndexedLabel) return;
    RemoveFromBucket(gAccounts.byLabel, A->FIndexedLabel, A);
    QList<TParsedAccount*>& bucket = gAccounts.byLabel[label];
    const auto at =
        std::upper_bound(bucket.begin(), bucket.end(), A->FSequence,
                         [](std::uint64_t seq, const TParsedAccount* B) { return seq < B->FSequence; });
    bucket.insert(at, A);
    A->FIndexedLabel = label;
}

// ---------------------------------------------------------------------------------------------
// Security registry

bool SecurityRegistry::Exists() {
    return gRegistry.exists;
}

int SecurityRegistry::Count() {
    return static_cast<int>(gRegistry.entries.size());
}

const QString& SecurityRegistry::Key(int index) {
    return gRegistry.entries.at(static_cast<std::size_t>(index)).key;
}

TSecurity* SecurityRegistry::At(int index) {
    return gRegistry.entries.at(static_cast<std::size_t>(index)).security.get();
}

TSecurity* SecurityRegistry::Find(const QString& key) {
    if (!gRegistry.exists) return nullptr;
    const auto it = gRegistry.positions.find(FoldKey(key));
    if (it == gRegistry.positions.end()) return nullptr;
    return gRegistry.entries[static_cast<std::size_t>(it->second)].security.get();
}

void SecurityRegistry::Clear() {
    gRegistry.entries.clear();
    gRegistry.positions.clear();
    gRegistry.exists = false;
}

QString SecurityRegistry::NameKey(const QString& name) {
    return Trim(UpperCase(name));
}

QString SecurityRegistry::IdKey(const QString& idType, const QString& id) {
    return (idType.isEmpty() ? kInternal : UpperCase(idType)) + QStringLiteral(":") + id;
}

void RegisterSecurityById(const QString& id, const QString& idType, const QString& name,
                          const QString& ticker) {
    const QString type = idType.isEmpty() ? kInternal : idType;
    bool added = false;
    TSecurity* S = FindOrAddSecurity(SecurityRegistry::IdKey(type, id), added);
    if (added) S->TypeID = type;
    S->Name = name;
    S->Ticker = ticker;
}

void RegisterQIFSecurity(const QString& name, const QString& ticker, const QString& type) {
    bool added = false;
    TSecurity* S = FindOrAddSecurity(SecurityRegistry::NameKey(name), added);
    if (added) {
        S->ID = IntToStr(SecurityRegistry::Count());
        S->TypeID = kInternal;
    }
    S->Name = name;
    if (!ticker.isEmpty()) S->Ticker = ticker;
    S->TypeID = type;
}
