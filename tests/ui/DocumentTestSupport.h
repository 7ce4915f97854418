// Builds main-window documents with hand-made transactions, and scripts the person's side.
#pragma once

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "platform/DateTime.h"
#include "services/utils.h"
#include "ui/MainDocument.h"

#include <QStringList>
#include <functional>

namespace doctest {

// Builds an account that the caller owns; it is allocated with new and never freed here. The
// parsed type is derived from the raw type text through GetAccountType, so the two always agree.
inline TParsedAccount* MakeAccount(const QString& id, const QString& rawType,
                                   const QString& name = QString()) {
    auto* a = new TParsedAccount(QStringLiteral("test.ofx"));
    a->SetAccountID(id);
    a->SetAccountName(name);
    a->SetAccountRawType(rawType);
    a->SetAccountType(TParsedAccount::GetAccountType(rawType));
    return a;
}

// Describes one transaction with plain UTF-8 strings. A zero date or an empty category means
// MakeTx leaves that field as the transaction sets it. The category must never be null, since
// MakeTx dereferences it.
struct TxSpec {
    const char* name = "";
    const char* memo = "";
    double amount = 0;
    TDateTime date = 0;
    const char* check = "";
    const char* reference = "";
    const char* category = "";
};

// The new transaction belongs to account a. Date and raw category are set only when given, so a
// spec with neither keeps the transaction's own defaults for both.
inline TParsedTransaction* MakeTx(TParsedAccount* a, const TxSpec& s) {
    auto* t = new TParsedTransaction(a);
    t->SetRawName(QString::fromUtf8(s.name));
    t->SetRawMemo(QString::fromUtf8(s.memo));
    t->SetAmount(s.amount);
    if (s.date != 0) t->SetDate(s.date);
    t->SetCheckNum(QString::fromUtf8(s.check));
    t->SetReference(QString::fromUtf8(s.reference));
    if (*s.category) t->SetRawCategory(QString::fromUtf8(s.category));
    return t;
}

// Hands the transactions to the document as a reader does and shows them.
inline void Load(TMainDocument& doc, const QList<TParsedTransaction*>& list) {
    // Every transaction is added before the view and the two mappings are rebuilt, so each of
    // those three updates runs once over the full list rather than once per row.
    for (TParsedTransaction* t : list)
        doc.AddTransactionCallback(t);
    doc.UpdateTransactionsView();
    doc.FillPayeeCategoryMapping();
    doc.UpdateAccountMapping();
}

// Collects every message box and answers with `answer`.
struct MessageLog {
    QStringList texts;
    // Returned for every box, so set it before the code under test raises one.
    int answer = IDOK;
    // The handler captures this, so the log must stay alive for as long as the handler is
    // installed; the destructor resets it to nullptr.
    MessageLog() {
        SetMsgBoxHandler([this](const QString& text, int, const QString&) {
            texts << text;
            return answer;
        });
    }
    ~MessageLog() { SetMsgBoxHandler(nullptr); }
};

// A person who answers the dialogs as scripted.
class ScriptedHost : public TMainWindowHost {
public:
    // Returned by every AskOpenFileNames call; the counters below record how often each host call
    // was made.
    QStringList openAnswer;
    QString saveAnswer;
    int openDialogs = 0;
    int saveDialogs = 0;
    int pumps = 0;
    int notices = 0;
    int notifications = 0;
    // Returned unchanged by SelectBankRow, so a test picks the row by setting this first.
    int bankRow = -1;
    // Copy of the dialog state passed to the most recent AskSaveFileName call.
    TFileDialogState lastSave;
    QStringList AskOpenFileNames(TFileDialogState&) override {
        ++openDialogs;
        return openAnswer;
    }
    QString AskSaveFileName(TFileDialogState& d) override {
        ++saveDialogs;
        lastSave = d;
        return saveAnswer;
    }
    void ProcessMessages() override { ++pumps; }
    int SelectBankRow(TFiDirList&) override { return bankRow; }
    void ShowFirstRunNotice() override { ++notices; }
    void NotifyInstalled(const QString&, const QString&, const QString&, const QString&) override {
        ++notifications;
    }
};

} // namespace doctest
