// The tags the OFX reader knows and what each means to it.
#include "model/OFXTags.h"

#include "platform/StrUtils.h"

#include <QHash>
#include <QStringList>

namespace ofx {

namespace {

// Investment transaction aggregates, told by their whole name: a short tag such as <A> or <IN> is no
// aggregate because its name happens to lie inside one of these.
bool IsInvestmentAggregate(QStringView name) {
    // Built once, on the first call. The names are upper-case because TagName upper-cases a tag
    // before it reaches here.
    static const QStringList names = {
        QStringLiteral("BUYDEBT"),  QStringLiteral("BUYMF"),          QStringLiteral("BUYOPT"),
        QStringLiteral("BUYOTHER"), QStringLiteral("BUYSTOCK"),       QStringLiteral("CLOSUREOPT"),
        QStringLiteral("INCOME"),   QStringLiteral("INVEXPENSE"),     QStringLiteral("JRNLFUND"),
        QStringLiteral("JRNLSEC"),  QStringLiteral("MARGININTEREST"), QStringLiteral("REINVEST"),
        QStringLiteral("RETOFCAP"), QStringLiteral("SELLDEBT"),       QStringLiteral("SELLMF"),
        QStringLiteral("SELLOPT"),  QStringLiteral("SELLOTHER"),      QStringLiteral("SELLSTOCK"),
        QStringLiteral("SPLIT"),    QStringLiteral("TRANSFER")};
    // An exact, case-sensitive match of the whole name against 20 entries, searched in a line.
    // "IN" and "BUY" match nothing.
    return names.contains(name);
}

// Finds a tag's meaning by its full text as TagName gives it, brackets and slash included.
const QHash<QString, TagId>& KnownTags() {
    // Built once, on the first call. Both "</OFX>" and "</OFC>" give OfxEnd. A tag missing from
    // the table is looked up as TagId::Other by ClassifyTag.
    static const QHash<QString, TagId> map = {
        {QStringLiteral("</OFX>"), TagId::OfxEnd},
        {QStringLiteral("</OFC>"), TagId::OfxEnd},
        {QStringLiteral("<SECLIST>"), TagId::SecList},
        {QStringLiteral("</SECLIST>"), TagId::SecListEnd},
        {QStringLiteral("</SECINFO>"), TagId::SecInfoEnd},
        {QStringLiteral("<UNIQUEID>"), TagId::UniqueId},
        {QStringLiteral("<UNIQUEIDTYPE>"), TagId::UniqueIdType},
        {QStringLiteral("<SECNAME>"), TagId::SecName},
        {QStringLiteral("<TICKER>"), TagId::Ticker},
        {QStringLiteral("<STMTRS>"), TagId::StmtRs},
        {QStringLiteral("<CCSTMTRS>"), TagId::CcStmtRs},
        {QStringLiteral("<INVSTMTRS>"), TagId::InvStmtRs},
        {QStringLiteral("<BANKTRANLIST>"), TagId::BankTranList},
        {QStringLiteral("</STMTRS>"), TagId::StmtRsEnd},
        {QStringLiteral("</CCSTMTRS>"), TagId::CcStmtRsEnd},
        {QStringLiteral("</INVSTMTRS>"), TagId::InvStmtRsEnd},
        {QStringLiteral("<ACCTID>"), TagId::AcctId},
        {QStringLiteral("<CCACCTTO>"), TagId::CcAcctTo},
        {QStringLiteral("</CCACCTTO>"), TagId::CcAcctToEnd},
        {QStringLiteral("<BANKACCTTO>"), TagId::BankAcctTo},
        {QStringLiteral("</BANKACCTTO>"), TagId::BankAcctToEnd},
        {QStringLiteral("<BANKID>"), TagId::BankId},
        {QStringLiteral("<BRANCHID>"), TagId::BranchId},
        {QStringLiteral("<INTU.BID>"), TagId::IntuBid},
        {QStringLiteral("<ORG>"), TagId::Org},
        {QStringLiteral("<FID>"), TagId::Fid},
        {QStringLiteral("<ACCTTYPE>"), TagId::AcctType},
        {QStringLiteral("<DTSTART>"), TagId::DtStart},
        {QStringLiteral("<DTEND>"), TagId::DtEnd},
        {QStringLiteral("<CURDEF>"), TagId::CurDef},
        {QStringLiteral("<LEDGERBAL>"), TagId::LedgerBal},
        {QStringLiteral("<AVAILBAL>"), TagId::AvailBal},
        {QStringLiteral("</LEDGERBAL>"), TagId::LedgerBalEnd},
        {QStringLiteral("<BALAMT>"), TagId::BalAmt},
        {QStringLiteral("<TRNTYPE>"), TagId::TrnType},
        {QStringLiteral("<DTPOSTED>"), TagId::DtPosted},
        {QStringLiteral("<DTUSER>"), TagId::DtUser},
        {QStringLiteral("<DTSETTLE>"), TagId::DtSettle},
        {QStringLiteral("<DTTRADE>"), TagId::DtTrade},
        {QStringLiteral("<TRNAMT>"), TagId::TrnAmt},
        {QStringLiteral("<TOTAL>"), TagId::Total},
        {QStringLiteral("<FITID>"), TagId::FitId},
        {QStringLiteral("<NAME>"), TagId::Name},
        {QStringLiteral("<MEMO>"), TagId::Memo},
        {QStringLiteral("<CHECKNUM>"), TagId::CheckNum},
        {QStringLiteral("<REFNUM>"), TagId::RefNum},
        {QStringLiteral("<CURRATE>"), TagId::CurRate},
        {QStringLiteral("<CURSYM>"), TagId::CurSym},
        {QStringLiteral("<UNITS>"), TagId::Units},
        {QStringLiteral("<UNITPRICE>"), TagId::UnitPrice},
        {QStringLiteral("<MARKUP>"), TagId::Markup},
        {QStringLiteral("<COMMISSION>"), TagId::Commission},
        {QStringLiteral("<FEES>"), TagId::Fees},
        {QStringLiteral("<OPTSELLTYPE>"), TagId::OptSellType},
        {QStringLiteral("<OPTBUYTYPE>"), TagId::OptBuyType},
    };
    return map;
}

// The transaction value a tag gives (-1: none).
int SlotOf(TagId id) {
    // The Slot returned indexes a transaction's pending values. Other, and every tag that gives no
    // value, falls to the default.
    switch (id) {
    case TagId::TrnType:
        return sType;
    case TagId::DtPosted:
        return sPosted;
    case TagId::DtUser:
        return sUser;
    case TagId::DtSettle:
        return sSettle;
    case TagId::DtTrade:
        return sTrade;
    case TagId::TrnAmt:
    // Both the total of an investment transaction and the amount of a bank one fill the same slot.
    case TagId::Total:
        return sAmount;
    case TagId::FitId:
        return sFitId;
    case TagId::Name:
        return sName;
    case TagId::Memo:
        return sMemo;
    case TagId::CheckNum:
        return sCheckNum;
    case TagId::RefNum:
        return sRefNum;
    case TagId::CurRate:
        return sRate;
    case TagId::CurSym:
        return sCurrency;
    case TagId::UniqueId:
        return sSecId;
    case TagId::UniqueIdType:
        return sSecIdType;
    case TagId::Units:
        return sUnits;
    case TagId::UnitPrice:
        return sUnitPrice;
    case TagId::Markup:
        return sMarkup;
    case TagId::Commission:
        return sCommission;
    case TagId::Fees:
        return sFees;
    case TagId::OptSellType:
        return sOptSellType;
    case TagId::OptBuyType:
        return sOptBuyType;
    default:
        return -1;
    }
}

} // namespace

// The result is kept per distinct tag by TagTable, so this runs once for each such tag text. Id,
// slot, entities and closing are set for every tag. At most one of opensTransaction and
// closesTransaction is then set.
TagInfo ClassifyTag(const QString& tag) {
    TagInfo info;
    // Unknown tags give Other, and through SlotOf a slot of -1.
    info.id = KnownTags().value(tag, TagId::Other);
    info.slot = SlotOf(info.id);
    // Only NAME and MEMO values have their character entities decoded.
    info.entities = info.id == TagId::Name || info.id == TagId::Memo;
    info.closing = tag.startsWith(u"</") && tag.endsWith(QChar('>'));
    // A bank or card transaction opens with an empty action. It returns before the aggregate test,
    // which would not match STMTTRN anyway.
    if (tag == u"<STMTTRN>") {
        info.opensTransaction = true;
        return info;
    }
    // The name between the first and the last character ("<BUYSTOCK>" gives BUYSTOCK).
    const QString name = tag.mid(1, tag.size() - 2);
    // An end tag gives a name such as "/BUYSTOCK" here. That name matches no aggregate, so end
    // tags fall through to the tests below.
    if (IsInvestmentAggregate(name)) {
        info.opensTransaction = true;
        // The action is the aggregate's name, such as "SELLMF" for "<SELLMF>".
        info.action = name;
        return info;
    }
    if (tag == u"</STMTTRN>") {
        info.closesTransaction = true;
        return info;
    }
    // The name of an end tag ("</BUYSTOCK>" gives BUYSTOCK).
    const QString endName = tag.mid(2, tag.size() - 3);
    // "</SELLMF>" has size 9, so mid(2, 6) gives SELLMF and the tag closes a transaction.
    // "<SELLMF>" never gets here because it returned above.
    if (IsInvestmentAggregate(endName)) info.closesTransaction = true;
    return info;
}

// Builds a new string, so the view may point into a buffer that changes later.
QString TagName(QStringView raw) {
    QString tag = raw.toString();
    // Only ASCII a to z are upper-cased, by subtracting 32 to reach A to Z. Other letters are left
    // as they are.
    for (QChar& c : tag)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
    // A tag that does not end in ">" keeps its trailing blanks.
    if (tag.endsWith(QChar('>'))) {
        qsizetype end = tag.size() - 1;
        // Walks back over the blanks just before ">". The end > 1 test always keeps at least "<"
        // and its first character.
        while (end > 1 && IsBlankChar(tag[end - 1]))
            --end;
        // For "<STMTTRN >" (size 10), end stops at 8, and remove(8, 1) drops the blank to give
        // "<STMTTRN>".
        tag.remove(end, tag.size() - 1 - end);
    }
    return tag;
}

} // namespace ofx
