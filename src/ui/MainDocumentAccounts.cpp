// The account mapping: one box per account of the loaded files, with the identifier and type the
// QFX file will carry, remembered by position for the next file.
#include "platform/StrUtils.h"
#include "ui/MainDocument.h"

#include <QHash>

namespace {

// The memorized mapping's names: "T<index>" for the type, "A<raw type><index>" for the identifier.
QString TypeKey(int index) {
    return QStringLiteral("T") + QString::number(index);
}

QString IdKey(const TParsedAccount* A, int index) {
    return QStringLiteral("A") + TParsedAccount::GetAccountRawType(A->AccountType()) + QString::number(index);
}

// Accounts are one when their labels match without regard to case and their types agree: a
// checking and a savings statement that share a number stay two accounts with two balances.
QString MergeKey(const TParsedAccount* A) {
    return A->AccountLabel().toCaseFolded() + QChar('\n') + QString::number(A->AccountType());
}

// The statement's balance lands on the sub-account read last; when the card's sub-accounts are
// merged, the account they become keeps it instead of the first sub-account's nothing.
void KeepStatementBalance(TParsedAccount* rep, const TParsedAccount* sub) {
    const bool subAccountsOfOneStatement = !rep->SubAccountID().isEmpty() && !sub->SubAccountID().isEmpty() &&
                                           rep->FileName() == sub->FileName();
    if (!subAccountsOfOneStatement || !rep->RawBalance().isEmpty() || sub->RawBalance().isEmpty()) return;
    rep->SetRawBalance(sub->RawBalance());
    rep->SetBalance(sub->Balance());
}

} // namespace

QStringList TMainDocument::AccountTypeChoices() {
    // INVESTMENT keeps an investment statement in its group, with its securities.
    return {QStringLiteral("CHECKING"), QStringLiteral("SAVINGS"), QStringLiteral("CREDITCARD"),
            QStringLiteral("CREDITLINE"), QStringLiteral("INVESTMENT")};
}

QString TMainDocument::DefaultAccountID(int index) {
    return QString::number(10000001 + index);
}

void TMainDocument::UpdateAccountMapping() {
    QList<TParsedAccount*> representatives;
    TextMap<TParsedAccount*> byKey;                // see MergeKey
    QHash<TParsedAccount*, TParsedAccount*> repOf; // each account's key is made once
    // Rows of one account mostly follow each other: the previous row's account is kept at hand.
    const TParsedAccount* previous = nullptr;
    TParsedAccount* previousRep = nullptr;
    for (TParsedTransaction* T : transactions_) {
        TParsedAccount* a = T->Account();
        if (!a) continue;
        TParsedAccount* rep = a == previous ? previousRep : repOf.value(a);
        if (!rep) {
            const QString key = MergeKey(a);
            const auto known = byKey.find(key);
            rep = known == byKey.end() ? nullptr : known->second;
            if (!rep) {
                rep = a;
                byKey.emplace(key, a);
                representatives << a;
            } else {
                KeepStatementBalance(rep, a);
            }
            repOf.insert(a, rep);
        }
        previous = a;
        previousRep = rep;
        if (rep != a) T->SwitchAccount(rep); // two files of one account give one box and one statement
    }
    for (TParsedAccount* a : representatives)
        AddAccountMapping(a);
}

QString TMainDocument::MemorizedValue(const QString& name) const {
    return ValueOf(memorizedAccountMapping_, name);
}

void TMainDocument::SetMemorizedValue(const QString& name, const QString& value) {
    const qsizetype i = IndexOfName(memorizedAccountMapping_, name);
    const QString line = name + QChar('=') + value;
    if (i >= 0)
        memorizedAccountMapping_[i] = line;
    else
        memorizedAccountMapping_ << line;
}

void TMainDocument::AddAccountMapping(TParsedAccount* A) {
    if (!A || mappedAccounts_.contains(A)) return;
    const int index = static_cast<int>(mappedAccounts_.size());
    mappedAccounts_ << A;
    A->SetOrderID(index);

    TAccountBox box;
    box.account = A;
    box.caption = A->AccountLabel();
    box.type.items = AccountTypeChoices();
    box.type.SelectByText(TOFXParser::OFXAccountType(A->AccountRawType()));
    const QString memorizedType = MemorizedValue(TypeKey(index));
    if (box.type.items.contains(memorizedType)) box.type.SelectByText(memorizedType);
    A->SetTargetAccountRawType(box.type.Selected());

    // An account without identifier is written with a default one; its own stays empty, so its
    // label and the merging of accounts stay as they were.
    box.id.items = memorizedAccounts_;
    box.id.text = A->AccountID().isEmpty() ? DefaultAccountID(index) : A->AccountID();
    const QString memorizedId = MemorizedValue(IdKey(A, index));
    if (!memorizedId.isEmpty()) box.id.text = memorizedId;
    A->SetTargetAccountID(box.id.text);
    boxes_ << box;
}

void TMainDocument::MappingAccountChange(int index, const QString& text) {
    if (index < 0 || index >= mappedAccounts_.size()) return;
    TParsedAccount* A = mappedAccounts_[index];
    const QString value = Trim(text);
    boxes_[index].id.text = text;
    A->SetTargetAccountID(value);
    SetMemorizedValue(IdKey(A, index), value);
}

void TMainDocument::MappingAccountTypeChange(int index, int typeIndex) {
    if (index < 0 || index >= mappedAccounts_.size()) return;
    TComboValue& type = boxes_[index].type;
    if (typeIndex < 0 || typeIndex >= type.items.size()) return;
    type.index = typeIndex;
    mappedAccounts_[index]->SetTargetAccountRawType(Trim(type.Selected()));
    SetMemorizedValue(TypeKey(index), type.Selected());
}

void TMainDocument::MemorizeAccountMapping() {
    for (int i = 0; i < mappedAccounts_.size(); ++i) {
        const TParsedAccount* A = mappedAccounts_[i];
        const QString target = A->TargetAccountID();
        // Compared with the identifier the file would carry anyway, so defaults stay out.
        const QString own = A->AccountID().isEmpty() ? DefaultAccountID(i) : A->AccountID();
        if (target.isEmpty() || target == own || IndexOfText(memorizedAccounts_, target) >= 0) continue;
        memorizedAccounts_.prepend(target);
        while (memorizedAccounts_.size() > 10)
            memorizedAccounts_.removeLast();
    }
    for (TAccountBox& box : boxes_)
        box.id.items = memorizedAccounts_;
}
