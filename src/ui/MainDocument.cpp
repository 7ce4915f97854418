#include "ui/MainDocument.h"

#include "model/DateHelper.h"
#include "model/OFXParser.h"
#include "model/QFXFile.h"
#include "model/StatementFile.h"
#include "platform/CodePage.h"
#include "platform/FileRead.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <cstdio>

TMainDocument::TMainDocument() = default;

TMainDocument::~TMainDocument() {
    Clear();
}

void TMainDocument::Clear() {
    const QList<TParsedTransaction*> list = std::move(transactions_);
    transactions_.clear();
    for (TParsedTransaction* t : list)
        delete t;
}

void TMainDocument::Message(const QString& text) const {
    if (message_)
        message_(text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool TMainDocument::IsStatementFileName(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return ext == QLatin1String("QBO") || ext == QLatin1String("QIF") || ext == QLatin1String("OFX") ||
           ext == QLatin1String("QFX");
}

bool TMainDocument::OpenStatementFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName) || !IsStatementFileName(fileName)) return false;
    return LoadFile(fileName);
}

bool TMainDocument::LoadFile(const QString& aFileName) {
    if (!QFileInfo::exists(aFileName))
        Message(QStringLiteral("Please rename the file, so it does not have accented characters."));
    QString text;
    {
        QByteArray bytes;
        QString error;
        if (!ReadRegularFile(aFileName, bytes, error)) {
            Message(error);
            return false;
        }
        text = DecodeSystemText(bytes); // the bytes go as soon as they are decoded
    }

    ParseStatementText(
        text, aFileName, [](int, int) { return true; },
        [this](TParsedTransaction* T) {
            if (T) transactions_.append(T);
        },
        TImportCategoryItemCallback(), TImportMemorizedItemCallback(), [this] { Clear(); }, QString(),
        QString());

    if (TDateHelper::RescanNeeded()) {
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        for (TParsedTransaction* t : transactions_) {
            TDateTime d = 0;
            if (TDateHelper::ConvertDate(t->RawDate(), d, 0)) t->SetDate(d);
        }
    }
    return true;
}

namespace {

// The accounts of the rows in the order of their first row, each with its rows in row order.
struct AccountRows {
    QList<TParsedAccount*> accounts;
    QHash<const TParsedAccount*, QList<TParsedTransaction*>> rowsOf;
};

AccountRows GroupByAccount(const QList<TParsedTransaction*>& rows) {
    AccountRows g;
    // Rows of one account mostly follow each other, so the previous row's list is kept at hand.
    const TParsedAccount* previous = nullptr;
    QList<TParsedTransaction*>* previousRows = nullptr;
    for (TParsedTransaction* t : rows) {
        TParsedAccount* a = t ? t->Account() : nullptr;
        if (!a) continue;
        if (a != previous) {
            auto it = g.rowsOf.find(a);
            if (it == g.rowsOf.end()) {
                g.accounts.append(a);
                it = g.rowsOf.insert(a, {});
            }
            previous = a;
            previousRows = &it.value();
        }
        previousRows->append(t);
    }
    return g;
}

// One account-type group: every statement whose account is of one of `types`.
void WriteGroup(TOFXLineSink& out, const AccountRows& g, const QList<int>& types) {
    // An account whose type nobody could tell is written with the writer's default type, as
    // the writer itself treats it; otherwise it would fall in no group and be lost.
    const int defaultType = TParsedAccount::GetAccountType(TOFXParser::GetDefaultAccountType());
    QList<TParsedAccount*> accounts;
    for (TParsedAccount* a : g.accounts) {
        int type = a->FinalAccountType();
        if (type == 0) type = defaultType;
        if (types.contains(type)) accounts.append(a);
    }
    if (accounts.isEmpty()) return;
    TOFXParser::AddAccountTypeHeader(out, accounts.first());
    for (TParsedAccount* a : accounts) {
        TOFXParser::AddAccountHeader(out, a);
        for (TParsedTransaction* t : g.rowsOf.value(a))
            TOFXParser::AddTransaction(out, t);
        TOFXParser::AddAccountFooter(out, a);
    }
    TOFXParser::AddAccountTypeFooter(out, accounts.last());
    if (types.contains(4)) TOFXParser::OFXSecurities(out, {});
}

} // namespace

void TMainDocument::PrepareOFXAccountType(TOFXLineSink& out, const QList<TParsedTransaction*>& rows,
                                          std::initializer_list<int> ATypes) {
    WriteGroup(out, GroupByAccount(rows), QList<int>(ATypes));
}

void TMainDocument::PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                          std::initializer_list<int> ATypes) {
    TOFXLineList out(OFXLines);
    PrepareOFXAccountType(out, rows, ATypes);
}

void TMainDocument::WriteOFX(TOFXLineSink& out, const QList<TParsedTransaction*>& rows,
                             const QString& intuBid) {
    TOFXParser::AddOFXHeader(out, intuBid);
    const AccountRows byAccount = GroupByAccount(rows); // once for the three groups
    WriteGroup(out, byAccount, {1, 8, 7, 3, 5, 6});
    WriteGroup(out, byAccount, {2});
    WriteGroup(out, byAccount, {4});
    TOFXParser::AddOFXFooter(out);
}

QStringList TMainDocument::BuildOFXLines(const QList<TParsedTransaction*>& rows, const QString& intuBid) {
    QStringList lines;
    TOFXLineList out(lines);
    WriteOFX(out, rows, intuBid);
    return lines;
}

bool TMainDocument::SaveOFXFile(const QString& aFileName, const QList<TParsedTransaction*>& rows,
                                const QString& intuBid, const QString& encoding) {
    // The lines are encoded as they are written and go to the file in pieces, so a large
    // conversion never holds its whole text.
    QSaveFile out(aFileName);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        TQFXEncoder encoder(encoding, [&](QByteArrayView bytes) {
            if (ok && out.write(bytes.data(), bytes.size()) != bytes.size()) ok = false;
        });
        WriteOFX(encoder, rows, intuBid);
        encoder.Flush();
        ok = ok && out.commit();
    }
    if (!ok) {
        Message(QStringLiteral("Cannot save to this file"));
        return false;
    }
    return true;
}
