#include "ui/MainDocument.h"

#include "model/DateHelper.h"
#include "model/OFXParser.h"
#include "model/QFXFile.h"
#include "model/StatementFile.h"
#include "platform/CodePage.h"

#include <QFile>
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
        QFile file(aFileName);
        if (!file.open(QIODevice::ReadOnly)) return false;
        text = DecodeSystemText(file.readAll()); // the bytes go as soon as they are decoded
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

void TMainDocument::PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                          std::initializer_list<int> ATypes,
                                          const std::function<void(QStringList&)>& flush) {
    constexpr qsizetype kFlushLines = 4096;
    const QList<int> types(ATypes);
    // Accounts of this group in the order of their first row, each with its rows in row order.
    QList<TParsedAccount*> accounts;
    QHash<const TParsedAccount*, QList<TParsedTransaction*>> rowsOf;
    for (TParsedTransaction* t : rows) {
        TParsedAccount* a = t ? t->Account() : nullptr;
        if (!a) continue;
        // An account whose type nobody could tell is written with the writer's default type, as
        // the writer itself treats it; otherwise it would fall in no group and be lost.
        int type = a->FinalAccountType();
        if (type == 0) type = TParsedAccount::GetAccountType(TOFXParser::GetDefaultAccountType());
        if (!types.contains(type)) continue;
        auto it = rowsOf.find(a);
        if (it == rowsOf.end()) {
            accounts.append(a);
            it = rowsOf.insert(a, {});
        }
        it->append(t);
    }
    if (accounts.isEmpty()) return;
    TOFXParser::AddAccountTypeHeader(OFXLines, accounts.first());
    for (TParsedAccount* a : accounts) {
        TOFXParser::AddAccountHeader(OFXLines, a);
        for (TParsedTransaction* t : rowsOf.value(a)) {
            TOFXParser::AddTransaction(OFXLines, t);
            if (flush && OFXLines.size() >= kFlushLines) flush(OFXLines);
        }
        TOFXParser::AddAccountFooter(OFXLines, a);
    }
    TOFXParser::AddAccountTypeFooter(OFXLines, accounts.last());
    if (types.contains(4)) TOFXParser::OFXSecurities(OFXLines, {});
}

QStringList TMainDocument::BuildOFXLines(const QList<TParsedTransaction*>& rows, const QString& intuBid) {
    QStringList lines;
    TOFXParser::AddOFXHeader(lines, intuBid);
    PrepareOFXAccountType(lines, rows, {1, 8, 7, 3, 5, 6});
    PrepareOFXAccountType(lines, rows, {2});
    PrepareOFXAccountType(lines, rows, {4});
    TOFXParser::AddOFXFooter(lines);
    return lines;
}

bool TMainDocument::SaveOFXFile(const QString& aFileName, const QList<TParsedTransaction*>& rows,
                                const QString& intuBid, const QString& encoding) {
    // The file is written in pieces, so a large conversion never holds all its lines at once.
    QSaveFile out(aFileName);
    bool ok = out.open(QIODevice::WriteOnly);
    bool firstPiece = true;
    auto flush = [&](QStringList& lines) {
        const QByteArray bytes = EncodeQFX(lines, encoding, firstPiece);
        firstPiece = false;
        lines.clear();
        if (ok && out.write(bytes) != bytes.size()) ok = false;
    };
    if (ok) {
        QStringList lines;
        TOFXParser::AddOFXHeader(lines, intuBid);
        PrepareOFXAccountType(lines, rows, {1, 8, 7, 3, 5, 6}, flush);
        PrepareOFXAccountType(lines, rows, {2}, flush);
        PrepareOFXAccountType(lines, rows, {4}, flush);
        TOFXParser::AddOFXFooter(lines);
        flush(lines);
        ok = ok && out.commit();
    }
    if (!ok) {
        Message(QStringLiteral("Cannot save to this file"));
        return false;
    }
    return true;
}
