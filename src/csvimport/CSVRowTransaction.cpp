// One row of delimited text made into a transaction under its column mapping.
#include "csvimport/CSVInternal.h"
#include "model/AmountHelper.h"
#include "model/MatchHelper.h"
#include "model/ParsedAccount.h"
#include "model/ParserCommons.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"

#include <memory>

namespace csvimport {

namespace {

// The debit words of a type column; "DÉBIT" and "CHARGE" are the markers detection accepts as
// debits, so a file that writes them gets money out.
const QString kDebitTypes =
    QStringLiteral(",DIRECT DEBIT,DEBIT,DR,DB,D,0,AF,DŽBITO,D_BITO,DBITO,DÉBITO,CHK,DÉBIT,CHARGE,");

QStringView FieldAt(const CSVFieldViews& row, int index) {
    if (index < 0 || index >= row.size()) return QStringView();
    return TrimView(row[index]);
}

// The trimmed value of a mapped column: the only strings made of a row.
QString ValueAt(const CSVFieldViews& row, int index) {
    if (index < 0 || index >= row.size()) return QString(); // most columns are not mapped
    return TrimView(row[index]).toString();
}

// ValueAt for a text the transaction keeps: with the loop's memo, the rows that hold the same
// text share one string.
QString TextAt(const CSVFieldViews& row, int index, RowMemos* memos) {
    if (index < 0 || index >= row.size()) return QString();
    const QStringView v = TrimView(row[index]);
    if (!memos || v.isEmpty()) return v.toString();
    return memos->texts.Of(v, [](const QString& text) { return text; });
}

bool SameColumn(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void ReadDate(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
              const TCSVConfig& config, RowMemos* memos) {
    if (config.DateField.isEmpty()) {
        t.SetDate(Clock::Today());
        return;
    }
    const QStringView raw = FieldAt(row, map.date);
    if (memos && !raw.isEmpty()) {
        // The rows of a date share its text.
        const DateMemo::Reading r = memos->dates.Read(raw, config.CDateFormat);
        t.SetRawDate(r.text);
        if (r.ok) t.SetDate(r.date);
        return;
    }
    t.SetRawDate(raw.toString());
    TDateTime d = 0;
    if (TDateHelper::ConvertDate(raw.toString(), d, config.CDateFormat, 0)) t.SetDate(d);
}

void ReadType(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t, RowMemos* memos) {
    const QString v = TextAt(row, map.columnType, memos);
    if (v.isEmpty()) return;
    t.SetTransType(v);
    const QString u = AnsiUpperCase(v);
    int code = 0;
    if (!TryStrToInt(u, code)) code = 0;
    const bool debit = kDebitTypes.contains(u',' + u + u',') || code >= 400;
    t.SetTransactionType(debit ? 1 : 2);
}

void ReadCheck(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t) {
    QString v = ValueAt(row, map.check);
    if (v.isEmpty() || v == QStringLiteral("0")) return;
    v.remove(u'\'');
    v.remove(u'"');
    const QString n = ExtractCheckNumber(v);
    t.SetCheckNum(n.isEmpty() ? v : n);
}

void StoreSigned(TParsedTransaction& t, double x) {
    if (x >= 0) {
        t.SetAmountIn(x);
        t.SetAmountOut(0);
    } else {
        t.SetAmountIn(0);
        t.SetAmountOut(-x);
    }
}

// The in and out columns: a value printed with its own sign keeps it (an out column that prints
// "-348,56" is money out, not in); the column's side signs only the unsigned values.
void ReadInAndOut(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t) {
    double in = 0;
    double out = 0;
    bool read = false;
    for (const bool inSide : {true, false}) {
        const QStringView v = FieldAt(row, inSide ? map.amountIn : map.amountOut);
        double x = 0;
        if (!TryParseAmount(v, x, false)) continue;
        if (!HasPrintedSign(v)) x = inSide ? qAbs(x) : -qAbs(x);
        (x >= 0 ? in : out) += qAbs(x);
        read = true;
    }
    if (!read) return;
    t.SetAmountIn(in);
    t.SetAmountOut(out);
}

void ReadAmounts(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
                 const TCSVConfig& config) {
    double x = 0;
    if (config.AmountField.isEmpty() && !map.sameInOut) {
        ReadInAndOut(map, row, t);
    } else if (config.AmountField.isEmpty()) {
        if (!TryParseAmount(FieldAt(row, map.amountIn), x, false)) return;
        StoreSigned(t, t.TransactionType() == 1 ? -qAbs(x) : x);
    } else {
        if (!TryParseAmount(FieldAt(row, map.amount), x, false)) return;
        if (t.TransactionType() == 1) x = -qAbs(x);
        if (t.TransactionType() == 2) x = qAbs(x);
        StoreSigned(t, x);
    }
}

void ReadPayee(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
               const TCSVConfig& config, RowMemos* memos) {
    if (config.NameField.isEmpty()) return;
    const QString v = TextAt(row, map.name, memos);
    if (!v.isEmpty()) t.SetRawName(v);
    if (t.CheckNum().isEmpty() || AnsiUpperCase(t.CheckNum()) == QStringLiteral("N/A"))
        t.SetCheckNum(ExtractCheckNumber(v));
}

void ReadMemo(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
              const TCSVConfig& config, RowMemos* memos) {
    if (config.MemoField.isEmpty()) return;
    const QString v = TextAt(row, map.memo, memos);
    if (!v.isEmpty()) {
        t.SetMemo(v);
        t.SetRawMemo(v);
    }
    if (!map.memoContinuation.isEmpty()) {
        QString memo = t.RawMemo();
        for (int index : map.memoContinuation)
            memo += u' ' + ValueAt(row, index);
        t.SetRawMemo(memo);
        t.SetMemo(t.RawMemo());
    }
    if (t.CheckNum().isEmpty()) t.SetCheckNum(ExtractCheckNumber(v));
}

void ReadTexts(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t, RowMemos* memos) {
    struct TextColumn {
        int index;
        void (TParsedTransaction::*set)(const QString&);
    };
    const TextColumn columns[] = {
        {map.category, &TParsedTransaction::SetRawCategory},
        {map.tag, &TParsedTransaction::SetRawTag},
        {map.parentClass, &TParsedTransaction::SetParentClass},
        {map.cls, &TParsedTransaction::SetRawClass},
        {map.iifType, &TParsedTransaction::SetIIFType},
        {map.invItem, &TParsedTransaction::SetInvItem},
        {map.address, &TParsedTransaction::SetAddress},
        {map.cleared, &TParsedTransaction::SetCleared},
        {map.reimbursed, &TParsedTransaction::SetReimbursed},
        {map.investmentAction, &TParsedTransaction::SetInvestmentAction},
    };
    for (const TextColumn& c : columns) {
        const QString v = TextAt(row, c.index, memos);
        if (!v.isEmpty()) (t.*c.set)(v);
    }
    QString v = ValueAt(row, map.securityName);
    if (!v.isEmpty()) {
        t.SetSecurityName(v);
        t.SetSecurityType(QStringLiteral("INTERNAL"));
        t.RegisterSecurityByName();
    }
    v = ValueAt(row, map.ticker);
    if (!v.isEmpty()) {
        t.SetTicker(v);
        t.RegisterSecurityByName();
    }
}

void ReadNumbers(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
                 const TCSVConfig& config) {
    if (!config.PriceField.isEmpty()) t.SetPrice(StrToAmount(FieldAt(row, map.price)));
    if (!config.QuantityField.isEmpty()) t.SetQuantity(StrToAmount(FieldAt(row, map.quantity)));
    if (!config.CommissionField.isEmpty()) t.SetCommission(qAbs(StrToAmount(FieldAt(row, map.commission))));
    if (!config.AmountTransferredField.isEmpty())
        t.SetAmountTransferred(StrToAmount(FieldAt(row, map.amountTransferred)));
    if (!config.BalanceField.isEmpty()) t.SetBalance(StrToAmount(FieldAt(row, map.balance)));
}

void ReadSplits(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
                const TCSVConfig& config) {
    for (int k = 1; k <= 8; ++k) {
        const QString& column = config.SplitField(k);
        if (column.isEmpty()) continue;
        auto p = std::make_unique<TParsedTransaction>();
        p->SetCategory(k);
        if (k == 1) p->SetDate(t.Date());
        p->SetRawCategory(column);
        p->SetRawName(t.RawName());
        double x = 0;
        if (TryParseAmount(FieldAt(row, map.split[k - 1]), x, false)) p->SetSplitAmount(x);
        t.AdoptSplitTransaction(std::move(p));
    }
}

void ReadInvestment(TParsedTransaction& t) {
    if (t.Price() == 0 && t.Quantity() == 0) return;
    if (t.SecurityName().isEmpty() && !t.RawMemo().isEmpty()) {
        QString s = AnsiUpperCase(t.RawMemo());
        for (const char* phrase : {" WASH SALE ", " SPONS ADR ", " CL A "})
            s = StringReplace(s, QLatin1String(phrase), QStringLiteral("@"), rfNone);
        const qsizetype at = s.indexOf(u'@');
        if (at >= 0) t.SetSecurityName(Trim(s.left(at)));
    }
    const QString type = AnsiUpperCase(t.TransType());
    if (t.InvestmentAction().isEmpty() && !type.isEmpty() &&
        QStringLiteral(",BUY,SELL,PURCHASE,SALE,").contains(u',' + type + u','))
        t.SetInvestmentAction(t.TransType());
    const QString action = AnsiUpperCase(t.InvestmentAction());
    if (action == QStringLiteral("SALE") || action == QStringLiteral("SOLD"))
        t.SetInvestmentAction(QStringLiteral("SELL"));
    if (action == QStringLiteral("PURCHASE") || action == QStringLiteral("BOUGHT"))
        t.SetInvestmentAction(QStringLiteral("BUY"));
    if (!t.SecurityName().isEmpty() && t.InvestmentAction().isEmpty() && t.Amount() != 0)
        t.SetInvestmentAction(t.Amount() > 0 ? QStringLiteral("BUY") : QStringLiteral("SELL"));
    t.SetQuantity(qAbs(t.Quantity()));
    t.SetPrice(qAbs(t.Price()));
}

// Description1 continues in Description2, Description3, ... for as long as they exist.
QList<int> MemoContinuation(const QString& memoColumn, const QStringList& header) {
    QList<int> columns;
    if (!memoColumn.endsWith(u'1') || memoColumn.startsWith(QLatin1String("Field"))) return columns;
    const QString base = memoColumn.left(memoColumn.size() - 1);
    for (int k = 2;; ++k) {
        const int index = IndexOfColumn(header, base + QString::number(k));
        if (index < 0) break;
        columns.append(index);
    }
    return columns;
}

} // namespace

RowMapping::RowMapping(const TCSVConfig& c, const QStringList& h) {
    auto at = [&h](const QString& name) { return IndexOfColumn(h, name); };
    date = at(c.DateField), check = at(c.CheckField), amount = at(c.AmountField);
    amountIn = at(c.AmountInField), amountOut = at(c.AmountOutField);
    reference = at(c.ReferenceField), reference2 = at(c.Reference2Field);
    account = at(c.AccountField), accountId = at(c.AccountIDField), accountType = at(c.AccountTypeField);
    address = at(c.AddressField), category = at(c.CategoryField), tag = at(c.TagField),
    cls = at(c.ClassField);
    iifType = at(c.IIFTypeField), cleared = at(c.ClearedField), reimbursed = at(c.ReimbursedField);
    investmentAction = at(c.InvestmentActionField), securityName = at(c.SecurityNameField);
    price = at(c.PriceField), quantity = at(c.QuantityField), commission = at(c.CommissionField);
    amountTransferred = at(c.AmountTransferredField), currency = at(c.CurrencyField),
    bankId = at(c.BankIDField);
    columnType = at(c.ColumnTypeField), balance = at(c.BalanceField), name = at(c.NameField),
    memo = at(c.MemoField);
    parentClass = at(c.ParentClassField), invItem = at(c.InvItemFIeld), ticker = at(c.TickerField);
    for (int k = 1; k <= 8; ++k)
        split[k - 1] = at(c.SplitField(k));
    memoContinuation = MemoContinuation(c.MemoField, h);
    sameInOut = SameColumn(c.AmountInField, c.AmountOutField);
}

bool FillRowValues(const RowMapping& map, const CSVFieldViews& row, TParsedTransaction& t,
                   const TCSVConfig& config, RowMemos* memos) {
    ReadDate(map, row, t, config, memos);
    ReadType(map, row, t, memos);
    ReadCheck(map, row, t);
    QString v = ValueAt(row, map.reference);
    if (!v.isEmpty()) t.SetReference(v);
    v = ValueAt(row, map.reference2);
    if (!v.isEmpty()) t.SetReference2(v);
    ReadAmounts(map, row, t, config);
    ReadPayee(map, row, t, config, memos);
    ReadMemo(map, row, t, config, memos);
    ReadTexts(map, row, t, memos);
    ReadNumbers(map, row, t, config);
    ReadSplits(map, row, t, config);
    ReadInvestment(t);
    return t.isTouched() && (t.Date() != 0 || t.Amount() != 0 || t.Quantity() != 0);
}

RowAccount ReadRowAccount(const RowMapping& map, const CSVFieldViews& row) {
    RowAccount facts;
    facts.bankId = ValueAt(row, map.bankId);
    facts.name = ValueAt(row, map.account);
    facts.id = ValueAt(row, map.accountId);
    facts.type = ValueAt(row, map.accountType);
    const QString currency = ValueAt(row, map.currency);
    int asNumber = 0;
    if (currency.size() == 3 && !TryStrToInt(currency, asNumber)) facts.currency = currency;
    return facts;
}

void AssignRowAccount(const RowAccount& facts, TParsedTransaction& t, const QString& AFileName) {
    TParsedAccount* a =
        t.AssignAccount(TParsedAccount::GetAccountLabel(facts.name, facts.id, facts.type), AFileName);
    if (!a) return;
    // An empty value never wipes what an earlier row of the account told.
    if (!facts.name.isEmpty()) a->SetAccountName(facts.name);
    if (!facts.type.isEmpty()) {
        a->SetAccountRawType(facts.type);
        a->SetAccountType(TParsedAccount::GetAccountType(facts.type));
    }
    if (a->AccountType() == 0 && !facts.name.isEmpty())
        a->SetAccountType(TParsedAccount::GetAccountType(facts.name));
    if (!facts.bankId.isEmpty()) a->SetBankID(facts.bankId);
    if (!facts.id.isEmpty()) a->SetAccountID(facts.id);
    if (!facts.currency.isEmpty()) a->SetCurrency(facts.currency);
}

} // namespace csvimport

bool FillTransactionFromRow(int RowNumber, const QStringList& header, const QStringList& row,
                            TParsedTransaction* t, const QString& AFileName, const TCSVConfig& config) {
    Q_UNUSED(RowNumber);
    if (!t) return false;
    const csvimport::RowMapping map(config, header);
    const CSVFieldViews fields = csvimport::ViewsOf(row);
    if (!csvimport::FillRowValues(map, fields, *t, config, nullptr)) return false;
    csvimport::AssignRowAccount(csvimport::ReadRowAccount(map, fields), *t, AFileName);
    return true;
}
