/*
 * Holds the transactions, the per-account list that links them, and their split bookkeeping. Each
 * transaction carries its own previous and next links, so TParsedTransactionList only keeps the
 * ends and a count, and membership is read from the transaction's account pointer. The memo, payee
 * and mapped payee are followers that read their leader (raw memo, raw name, payee) until they get
 * a value of their own; before a leader changes, the Keep helpers copy the old value into the
 * follower. The settlement and trade dates follow the date in the same way, and every date change
 * is reported to the account so that its date range stays current. Rarely filled fields live in
 * the Extension and SourceTexts blocks, which setters avoid creating for an empty or zero value
 * because an absent block already reads that way.
 */
#include "model/ParsedTransaction.h"

#include "model/MatchHelper.h"
#include "model/ModelKeywords.h"
#include "model/ParsedAccount.h"
#include "model/ParserCommons.h"
#include "platform/StrUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Whether the text holds two spaces in a row.
bool HasSpaceRun(QStringView s) {
    // The loop starts at 1 so that each character is compared with the one before it; a text
    // shorter than two characters returns false.
    for (qsizetype i = 1; i < s.size(); ++i)
        if (s[i] == QChar(' ') && s[i - 1] == QChar(' ')) return true;
    return false;
}

// Runs of spaces become one space.
QString CollapseSpaces(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar c : s)
        if (c != QChar(' ') || r.isEmpty() || r.back() != QChar(' ')) r += c;
    return r;
}

// Equal texts; a text mostly meets the one it was copied from, which shares its characters.
bool EqualText(const QString& a, const QString& b) {
    // Comparing sizes first settles most unequal pairs; comparing data pointers settles a shared
    // copy without reading any characters.
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// The very text of `leader` (not only an equal one): the window's rules set the memo and payee
// from the raw texts on every row, and a leader is clean already.
bool IsLeader(const QString& v, const QString& leader) {
    // An equal text that was built separately does not count, so the caller cleans it and stores
    // it as the follower's own value.
    return v.constData() == leader.constData() && v.size() == leader.size();
}

// The same value to the last bit: a date that is the date reads back exactly as it was set, -0
// and NaN included.
bool SameValue(double a, double b) {
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits agree.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TParsedTransactionList

bool TParsedTransactionList::Contains(const TParsedTransaction* T) const {
    // The test takes constant time: T is listed here exactly when its account's list is this
    // object. A null T and a T without account give false.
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
    // T is linked at the tail; it must not be linked in any list at this point, because its old
    // links are overwritten without unlinking its neighbours.
    T->FPrevInAccount = last_;
    T->FNextInAccount = nullptr;
    if (last_)
        last_->FNextInAccount = T;
    else
        first_ = T;
    last_ = T;
    ++count_;
}

// T must be in this list: a T with no predecessor is taken to be first_, and one with no successor
// to be last_.
void TParsedTransactionList::Unlink(TParsedTransaction* T) {
    if (T->FPrevInAccount)
        T->FPrevInAccount->FNextInAccount = T->FNextInAccount;
    else
        first_ = T->FNextInAccount;
    if (T->FNextInAccount)
        T->FNextInAccount->FPrevInAccount = T->FPrevInAccount;
    else
        last_ = T->FPrevInAccount;
    // Clearing the links keeps a T that has been taken out from reaching its former neighbours.
    T->FPrevInAccount = nullptr;
    T->FNextInAccount = nullptr;
    --count_;
}

// ---------------------------------------------------------------------------------------------
// TParsedTransaction

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::TParsedTransaction(TParsedAccount* anAccount) {
    // The transaction is not marked touched here.
    if (anAccount) anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& anAccountLabel, const QString& AFileName) {
    AssignAccount(anAccountLabel, AFileName);
}

TParsedTransaction::~TParsedTransaction() {
    // The vector is moved out first, so OwnedParts is already empty while the parts' destructors
    // run and remove themselves from this transaction's split list.
    if (FExt && !FExt->OwnedParts.empty()) {
        // Each part leaves this transaction's split list as it goes.
        std::vector<std::unique_ptr<TParsedTransaction>> parts = std::move(FExt->OwnedParts);
        parts.clear();
    }
    if (FExt) {
        // Each remaining part drops this transaction from its SplitOwners, so none of them later
        // edits the list of a freed owner. A transaction that is its own part is skipped.
        for (TParsedTransaction* part : std::as_const(FExt->Split))
            if (part != this) part->ForgetSplitOwner(this);
        // One owner entry per occurrence in that owner's split list. Parts are usually freed last
        // first, so the search from the back finds them at once.
        for (TParsedTransaction* owner : FExt->SplitOwners) {
            // An entry for itself needs no removal, since its own split list is freed with it.
            if (owner == this) continue;
            QList<TParsedTransaction*>& split = owner->FExt->Split;
            // Removing a single occurrence per owner entry matches AddSplitTransaction, which
            // pushes one owner entry for each append, so a part appended twice is removed twice.
            const qsizetype i = split.lastIndexOf(this);
            if (i >= 0) split.removeAt(i);
        }
    }
    // Leaving the account comes last, so the account's list and date counts stop counting this
    // transaction.
    LeaveAccount();
}

const QString& TParsedTransaction::NoText() {
    // One shared empty text lets the getters return a reference even when the extension or source
    // texts do not exist.
    static const QString none;
    return none;
}

const QList<TParsedTransaction*>& TParsedTransaction::NoSplit() {
    static const QList<TParsedTransaction*> none;
    return none;
}

void TParsedTransaction::LeaveAccount() {
    // RemoveTransaction also clears FAccount, so a second call does nothing.
    if (FAccount) FAccount->RemoveTransaction(this);
}

void TParsedTransaction::ForgetSplitOwner(const TParsedTransaction* owner) {
    // Every entry for `owner` goes at once, so further calls for the same owner do nothing.
    if (FExt) std::erase(FExt->SplitOwners, owner);
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& anAccountLabel, const QString& AFileName) {
    // Only an exact label match counts, and the first account in list order wins.
    TParsedAccount* A = ParsedAccountList::FindByLabel(anAccountLabel);
    if (!A) {
        // The new account joins ParsedAccountList in its constructor and takes this transaction
        // into its list below.
        A = new TParsedAccount(AFileName);
        A->SetFileName(AFileName);
    }
    // AddTransaction first takes the transaction out of its previous account; it is skipped when
    // the account is unchanged, so the transaction keeps its place in the list.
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
    // A null T changes nothing, not even the split marks.
    if (!T) return -1;
    SetSplitParent(true);
    T->SetSplitPart(true);
    QList<TParsedTransaction*>& split = Ext().Split;
    // The same T may be appended more than once; each append adds its own owner entry on T.
    split.append(T);
    T->Ext().SplitOwners.push_back(this);
    // The index of the new last entry: 0 for the first part, 1 for the second.
    return static_cast<int>(split.size()) - 1;
}

int TParsedTransaction::AdoptSplitTransaction(std::unique_ptr<TParsedTransaction> T) {
    const int index = AddSplitTransaction(T.get());
    // Ownership is kept only when the part was added; a null T returns -1 and nothing is stored.
    if (index >= 0) Ext().OwnedParts.push_back(std::move(T));
    return index;
}

double TParsedTransaction::GetSplitAmounts(int part) const {
    const QList<TParsedTransaction*>& split = Split();
    // An index outside the list gives 0 instead of failing.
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
    // Parts are told to forget this owner, but they stay marked as split parts and stay in their
    // accounts.
    for (TParsedTransaction* part : std::as_const(FExt->Split))
        part->ForgetSplitOwner(this);
    FExt->Split.clear();
}

void TParsedTransaction::SetCheckNum(const QString& v) {
    const QString clean = CleanText(v);
    // The source texts are created only for a non-empty value or when they already exist;
    // otherwise CheckNum reads empty anyway.
    if (FTexts || !clean.isEmpty()) Texts().CheckNum = clean;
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
    QString clean = CleanText(v);
    // A memo that reads the raw memo keeps the old value: with raw memo "A" and a following memo,
    // SetRawMemo("B") stores "A" as the memo's own value and sets FMemoOwn.
    KeepFollower(clean, FRawMemo, FMemoOwn, &SourceTexts::Memo);
    FRawMemo = std::move(clean);
    FTouched = true;
}

void TParsedTransaction::SetRawName(const QString& v) {
    QString clean = CleanText(v);
    KeepFollower(clean, FRawName, FPayeeOwn, &SourceTexts::Payee);
    FRawName = std::move(clean);
    FTouched = true;
}

void TParsedTransaction::SetNameType(const QString& v) {
    Ext().NameType = CleanText(v);
    FTouched = true;
}

void TParsedTransaction::SetMappedPayee(const QString& v) {
    // The very payee text makes the mapped payee follow again; any other value is cleaned and
    // becomes its own only when it differs from the payee.
    if (IsLeader(v, Payee()))
        FollowLeader(FMappedPayeeOwn, &SourceTexts::MappedPayee);
    else
        SetFollower(CleanText(v), Payee(), FMappedPayeeOwn, &SourceTexts::MappedPayee);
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
    // This must run before FDate changes, because it copies the old date into settlement or trade
    // dates that read it.
    KeepOtherDates(v);
    const TDateTime old = FDate;
    FDate = v;
    // The first date set while InitiatedDate is 0 becomes the initiated date too.
    if (FInitiatedDate == 0) FInitiatedDate = v;
    // The account gets the old date so that it can count the old date out and the new one in.
    if (FAccount) FAccount->TransactionDateChanged(this, old);
    FTouched = true;
}

void TParsedTransaction::SetOtherDate(TDateTime v, bool& isDate, TDateTime Extension::*own) {
    // A value equal to the date, bit for bit, is read from FDate; otherwise it is stored, except
    // that 0 needs no extension because an absent one reads 0.
    isDate = SameValue(v, FDate);
    if (!isDate && (FExt || !SameValue(v, 0))) Ext().*own = v;
}

void TParsedTransaction::KeepOtherDates(TDateTime newDate) {
    // An unchanged date leaves nothing to preserve.
    if (SameValue(newDate, FDate)) return;
    for (auto [isDate, own] : {std::pair(&FSettleIsDate, &Extension::SettleDate),
                               std::pair(&FTradeIsDate, &Extension::TradeDate)}) {
        if (!*isDate) continue;
        *isDate = false;
        // The old date becomes the stored value; an old date of 0 needs no extension.
        if (FExt || !SameValue(FDate, 0)) Ext().*own = FDate;
    }
}

void TParsedTransaction::SetFollower(QString v, const QString& leader, bool& own,
                                     QString SourceTexts::*value) {
    // A value equal to the leader makes the follower read its leader again; the stored value is
    // cleared in either case.
    own = !EqualText(v, leader);
    if (FTexts) (FTexts.get()->*value).clear();
    // An own value that is empty needs no storage, because Follower reads NoText when the value is
    // absent.
    if (own && !v.isEmpty()) Texts().*value = std::move(v);
}

void TParsedTransaction::FollowLeader(bool& own, QString SourceTexts::*value) {
    own = false;
    if (FTexts) (FTexts.get()->*value).clear();
}

void TParsedTransaction::KeepFollower(const QString& next, const QString& leader, bool& own,
                                      QString SourceTexts::*value) {
    // Nothing to do when the follower already has its own value or the leader keeps its text.
    if (own || EqualText(next, leader)) return;
    own = true;
    // An empty old leader needs no storage when the source texts do not exist, since the follower
    // then reads empty.
    if (FTexts || !leader.isEmpty()) Texts().*value = leader;
}

void TParsedTransaction::StoreMemo(const QString& memo) {
    SetFollower(memo, FRawMemo, FMemoOwn, &SourceTexts::Memo);
}

void TParsedTransaction::StorePayee(const QString& payee) {
    // A mapped payee that follows the payee keeps the old payee before the payee changes.
    KeepFollower(payee, Payee(), FMappedPayeeOwn, &SourceTexts::MappedPayee);
    SetFollower(payee, FRawName, FPayeeOwn, &SourceTexts::Payee);
}

void TParsedTransaction::SetYearAssumed(TDateTime periodFrom, TDateTime periodTo) {
    FYearAssumed = true;
    // The period is stored only when it starts after 0 or the extension already exists.
    if (periodFrom > 0 || FExt) {
        Ext().YearEndPeriodFrom = periodFrom;
        Ext().YearEndPeriodTo = periodTo;
    }
    FTouched = true;
}

void TParsedTransaction::MoveAssumedYear(int year) {
    // Dates whose year was read, and a date of 0, stay as they are.
    if (!FYearAssumed || FDate == 0) return;
    TDateTime d = SameDayInYear(FDate, year);
    // With both ends set, the period's start is moved into year - 1 and its end into `year`, so
    // the period spans the year end that ends in `year`.
    if (FExt && FExt->YearEndPeriodFrom > 0 && FExt->YearEndPeriodTo > 0)
        d = DateInPeriodAcrossYearEnd(d, SameDayInYear(FExt->YearEndPeriodFrom, year - 1),
                                      SameDayInYear(FExt->YearEndPeriodTo, year));
    // SetDate keeps the account's range and the other dates in step.
    SetDate(d);
}

TDateTime DateInPeriodAcrossYearEnd(TDateTime date, TDateTime fromdate, TDateTime todate) {
    // The day itself decides first: a period from 6 April to 5 April holds the 29th of April of its
    // first year and the 2nd of April of its second.
    for (const int year : {YearOf(fromdate), YearOf(todate)}) {
        const TDateTime d = SameDayInYear(date, year);
        // Comparing whole days ignores the time of day on either side.
        if (std::floor(d) >= std::floor(fromdate) && std::floor(d) <= std::floor(todate)) return d;
    }
    const int m = MonthOf(date);
    int y = YearOf(date);
    if (MonthOf(fromdate) <= m) y = YearOf(fromdate);
    // The end's year is tested last, so a month that passes both tests takes todate's year.
    if (MonthOf(todate) >= m) y = YearOf(todate);
    return SameDayInYear(date, y);
}

void TParsedTransaction::SetAmount(double v) {
    FAmountIn = 0;
    FAmountOut = 0;
    // Zero goes to AmountOut as +0. SetAmount(-12.5) leaves AmountIn 0 and AmountOut 12.5, so
    // Amount() is -12.5.
    if (v <= 0)
        FAmountOut = 0.0 - v; // never -0
    else
        FAmountIn = v;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmountIn(double v) {
    // AmountOut is left as it was; Amount is the difference of the two.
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
    // The very raw memo text makes the memo follow it again; any other value is cleaned and
    // stored.
    if (IsLeader(v, FRawMemo))
        FollowLeader(FMemoOwn, &SourceTexts::Memo);
    else
        StoreMemo(CleanText(v));
    FHasMemo = true;
    FTouched = true;
}

void TParsedTransaction::SetPayee(const QString& v) {
    if (IsLeader(v, FRawName))
        FollowLeader(FPayeeOwn, &SourceTexts::Payee);
    else
        SetFollower(CleanText(v), FRawName, FPayeeOwn, &SourceTexts::Payee);
    // The mapped payee is the payee again.
    FMappedPayeeOwn = false;
    // After a new payee the mapped payee reads the payee.
    if (FTexts) FTexts->MappedPayee.clear();
    FTouched = true;
}

QString TParsedTransaction::RawCategory() const {
    // Category "Food" with tag "Work" gives "Food /Work".
    const QString tag = Trim(RawTag());
    if (tag.isEmpty()) return RawJustCategory();
    return RawJustCategory() + QStringLiteral(" /") + tag;
}

void TParsedTransaction::SetRawCategory(const QString& v) {
    const QString clean = CleanText(v);
    if (FTexts || !clean.isEmpty()) Texts().RawJustCategory = clean;
    FHasCategory = true;
    FTouched = true;
}

void TParsedTransaction::SetRawTag(const QString& v) {
    QString s = CleanText(v);
    // " , " goes first so that spaces on both sides go in one step: "a , b,c" becomes "a,b,c" and
    // then "a /b /c".
    s = StringReplace(s, QStringLiteral(" , "), QStringLiteral(","));
    s = StringReplace(s, QStringLiteral(", "), QStringLiteral(","));
    s = StringReplace(s, QStringLiteral(" ,"), QStringLiteral(","));
    s = StringReplace(s, QStringLiteral(","), QStringLiteral(" /"));
    Ext().RawTag = s;
    FTouched = true;
}

double TParsedTransaction::Price() const {
    // Without the extension both price and quantity read 0.
    if (!FExt) return 0; // no price and no quantity
    const double amount = Amount();
    if (FExt->Price == 0 && FExt->Quantity != 0 && amount != 0) {
        // Amount -1005, commission 5 and quantity 100 give (1005 - 5) / 100 = 10, rounded to four
        // decimal places.
        const double p = (std::fabs(amount) - std::fabs(FExt->Commission)) / std::fabs(FExt->Quantity);
        return std::nearbyint(p * 10000) / 10000; // half-way values to even
    }
    return FExt->Price;
}

double TParsedTransaction::SplitAmount() const {
    // A split parent yields 0 and its parts their own stored amounts; a transaction that is
    // neither yields its amount.
    if (FSplitParent) return 0;
    if (FSplitPart) return FExt ? FExt->SplitAmount : 0;
    return Amount();
}

double TParsedTransaction::OutputAmount() const {
    return FSplitPart ? SplitAmount() : Amount();
}

QString TParsedTransaction::Currency() const {
    // An empty currency of its own falls back to the account's.
    if (FExt && !FExt->Currency.isEmpty()) return FExt->Currency;
    return FAccount ? FAccount->Currency() : QString();
}

QString TParsedTransaction::Description() const {
    return Payee().isEmpty() ? Memo() : Payee();
}

QString TParsedTransaction::Notes() const {
    // The trim removes the joining space when the memo or Reference2 is empty.
    return Trim(Memo() + QStringLiteral(" ") + Reference2());
}

QString TParsedTransaction::NotesWithoutCategory() const {
    const QString& payee = Payee();
    const QString& memo = Memo();
    // Payee "Cafe" and memo "Lunch" give "Cafe: Lunch".
    if (!payee.isEmpty() && !memo.isEmpty()) return payee + QStringLiteral(": ") + memo;
    return payee.isEmpty() ? memo : payee;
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
    // Without account or parent account, the result is empty.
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
    static const TKeywordList& phrases = TransactionKindPhrases();
    // Every test is "is" or "starts with" a phrase. The payee is normalised once for both of its
    // tests, the memo only when it is tested, each only as far as the phrases reach, and neither
    // when its first character begins no phrase. The texts are read in place until one is
    // stored: copies of a million memos cost more than the tests.
    const QString& payee = Payee();
    const QString& memo = Memo();
    bool payeeIsPhrase = false;
    bool payeeStartsWithPhrase = false;
    if (phrases.MayBeOrStartValue(payee)) {
        // The two Match calls differ only in their second argument, giving the "is" test and the
        // "starts with" test.
        const TNormalizedValue normalized(payee, phrases.ValueLimit());
        payeeIsPhrase = phrases.Match(normalized, true, true);
        payeeStartsWithPhrase = phrases.Match(normalized, false, true);
    }
    // The lambda defers the memo's test, so it runs only when the first two branches fail.
    auto memoStartsWithPhrase = [&memo] {
        return phrases.MayBeOrStartValue(memo) &&
               phrases.Match(TNormalizedValue(memo, phrases.ValueLimit()), false, true);
    };
    // The texts are written as they are: not cleaned, not touched, and the raw texts and the
    // mapped payee stay what they were. A payee that is only a phrase gives way to the memo, but
    // never to an empty one.
    if (!memo.isEmpty() && payeeIsPhrase) {
        StorePayee(QString(memo));
    } else if (payeeStartsWithPhrase && !memo.isEmpty() && payee != memo) {
        // Copies are needed because payee and memo refer to stored texts that the Store calls
        // overwrite. With payee P and memo M, the payee becomes M and the memo "M P".
        const QString oldPayee = payee;
        const QString oldMemo = memo;
        StorePayee(oldMemo);
        StoreMemo(oldMemo + QStringLiteral(" ") + oldPayee);
    } else if (payee != memo && memoStartsWithPhrase()) {
        // The payee is put in front: the memo becomes "payee memo".
        StoreMemo(payee + QStringLiteral(" ") + memo);
    }
    // Runs of spaces become one; a text without any stays as it is.
    if (HasSpaceRun(Payee())) StorePayee(CollapseSpaces(Payee()));
    if (HasSpaceRun(Memo())) StoreMemo(CollapseSpaces(Memo()));
}

int TParsedTransaction::NeedReverse() const {
    // Memo and payee are joined without a separator and uppercased before matching.
    const QString text = UpperCase(Memo() + Payee());
    const double amount = Amount();
    int result = 0;
    // Only a nonzero amount under 200 in absolute value votes here: +1 when positive, -1 when
    // negative.
    if (amount != 0 && std::fabs(amount) < 200 && SmallPurchaseMerchants().Match(text, false, false))
        result = amount > 0 ? 1 : -1;
    // This test overrides the earlier vote; an amount of 0 keeps the earlier result.
    if (PaymentThankYouMatches().Match(text, false, false)) {
        if (amount < 0)
            result = 1;
        else if (amount > 0)
            result = -1;
    }
    return result;
}

bool IsDuplicateTransaction(const QList<TParsedTransaction*>& list, const TParsedTransaction* T) {
    // A transaction with an empty raw memo is never a duplicate.
    if (!T || T->RawMemo().isEmpty()) return false;
    // Signed: a purchase and its refund on the same day ("COFFEE SHOP", "COFFEE SHOP REFUND") are
    // two transactions, not one listed twice.
    const double amount = T->Amount();
    for (const TParsedTransaction* C : list) {
        if (!C || C->RawMemo().isEmpty()) continue;
        // Amounts and dates must be exactly equal.
        if (C->Amount() != amount || C->Date() != T->Date()) continue;
        if (C->CheckNum() != T->CheckNum() || C->Reference() != T->Reference()) continue;
        // A prefix in either direction matches: "COFFEE" and "COFFEE SHOP" count as one
        // transaction.
        if (T->RawMemo().startsWith(C->RawMemo()) || C->RawMemo().startsWith(T->RawMemo())) return true;
    }
    return false;
}
