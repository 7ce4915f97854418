// Runs a statement reader with recording callbacks and describes what it produced as text lines,
// so that tests can compare whole results.
#pragma once

#include "model/OFXParser.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/StatementFile.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/StrUtils.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace readerprobe {

struct LoadEvent {
    int mode;
    int progress;
    bool operator==(const LoadEvent& o) const { return mode == o.mode && progress == o.progress; }
};

struct Result {
    int count = 0;
    std::vector<LoadEvent> events;
    std::vector<TParsedTransaction*> delivered;
};

// `stopAt` decides the answer of each progress call (true goes on); the default always goes on.
using StopRule = std::function<bool(int mode, int progress, int deliveredSoFar)>;

inline Result ParseLines(const QStringList& lines, const QString& filename = QStringLiteral("statement.ofx"),
                         const StopRule& stop = {}) {
    Result r;
    const TLoadCallback load = [&r, &stop](int mode, int progress) {
        r.events.push_back({mode, progress});
        if (stop && mode == 1) return !stop(mode, progress, static_cast<int>(r.delivered.size()));
        return true;
    };
    const TImportItemCallback view = [&r](TParsedTransaction* T) { r.delivered.push_back(T); };
    r.count = ParseStatementStrings(lines, filename, load, view, {}, {}, {}, QString(), QString());
    return r;
}

inline Result ParseText(const QString& text, const QString& filename = QStringLiteral("statement.ofx"),
                        const StopRule& stop = {}) {
    return ParseLines(SplitLines(text), filename, stop);
}

inline QStringList FixtureLines(const QString& name) {
    return SplitLines(
        DecodeSystemText(testsupport::ReadAll(testsupport::FixturePath(QStringLiteral("ofx/") + name))));
}

inline QString DateText(TDateTime d) {
    if (d == 0) return QStringLiteral("0");
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), d);
}

inline QString Num(double v) {
    return QString::number(v, 'f', 4);
}

// One line per account of ParsedAccountList, followed by one line per transaction.
inline QStringList Describe() {
    QStringList out;
    for (TParsedAccount* A : ParsedAccountList::Items()) {
        out << QStringLiteral("account id=%1 sub=%2 bank=%3 branch=%4 type=%5 raw=%6 cur=%7 rawbal=%8 bal=%9")
                       .arg(A->AccountID(), A->SubAccountID(), A->BankID(), A->BranchID())
                       .arg(A->AccountType())
                       .arg(A->AccountRawType(), A->Currency(), A->RawBalance(), Num(A->Balance())) +
                   QStringLiteral(" intubid=%1 org=%2 fid=%3 file=%4")
                       .arg(A->IntuBID(), A->FinancialOrganization(), A->FinancialOrganizationID(),
                            A->FileName());
        for (TParsedTransaction* T : A->Transactions()) {
            out << QStringLiteral("  row=%1 date=%2 init=%3 settle=%4 trade=%5 amt=%6 bal=%7 rate=%8")
                           .arg(T->Row())
                           .arg(DateText(T->Date()), DateText(T->InitiatedDate()), DateText(T->SettleDate()),
                                DateText(T->TradeDate()), Num(T->Amount()), Num(T->Balance()),
                                Num(T->Rate())) +
                       QStringLiteral(
                           " payee=%1 memo=%2 rawname=%3 rawmemo=%4 fitid=%5 ref2=%6 chk=%7 type=%8")
                           .arg(T->Payee(), T->Memo(), T->RawName(), T->RawMemo(), T->Reference(),
                                T->Reference2(), T->CheckNum(), T->TransType()) +
                       QStringLiteral(
                           " action=%1 sec=%2:%3 secname=%4 ticker=%5 qty=%6 price=%7 comm=%8 fees=%9")
                           .arg(T->InvestmentAction(), T->SecurityType(), T->SecurityID(), T->SecurityName(),
                                T->Ticker(), Num(T->Quantity()), Num(T->Price()), Num(T->Commission()),
                                Num(T->Fees())) +
                       QStringLiteral(" cur=%1").arg(T->Currency());
        }
    }
    return out;
}

// The text of an OFX file: an SGML header, then the body lines.
inline QString SgmlFile(const QString& body) {
    return QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
                          "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n") +
           body + QStringLiteral("\n</OFX>\n");
}

// A bank statement around the given transaction list body.
inline QString BankStatement(const QString& inside, const QString& afterList = QString()) {
    return SgmlFile(QStringLiteral("<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD\n"
                                   "<BANKACCTFROM><BANKID>111<ACCTID>1000<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
                                   "<BANKTRANLIST><DTSTART>20240101<DTEND>20240131\n") +
                    inside + QStringLiteral("\n</BANKTRANLIST>") + afterList +
                    QStringLiteral("</STMTRS></STMTTRNRS></BANKMSGSRSV1>"));
}

inline QString Trn(const QString& fields) {
    return QStringLiteral("<STMTTRN>") + fields + QStringLiteral("</STMTTRN>\n");
}

inline TParsedAccount* OnlyAccount() {
    return ParsedAccountList::Count() == 1 ? ParsedAccountList::At(0) : nullptr;
}

inline std::vector<TParsedTransaction*> TransactionsOf(const TParsedAccount* A) {
    std::vector<TParsedTransaction*> r;
    if (A)
        for (TParsedTransaction* T : A->Transactions())
            r.push_back(T);
    return r;
}

} // namespace readerprobe
