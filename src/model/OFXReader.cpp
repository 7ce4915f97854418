// The OFX-family reader. It does not build a tree: it cuts the text into (tag, value) pairs and
// drives a few flags from the tags it knows; every other tag is passed over. SGML files whose leaf
// elements have no end tags and XML files whose leaf elements have them read the same way.
//
// The work buffer is read through a position that moves forward; the text before it is dropped
// only now and then, so that a file written on one line reads in linear time. The buffer holds a
// bounded amount whatever the file's shape: a long line comes in pieces, text before a tag goes at
// once, a tag or a value longer than any the statement can use is kept only as far as it can be
// used, and the table of distinct tags has a limit. Reading thus needs little beside the text.
#include "model/AmountHelper.h"
#include "model/OFXParser.h"
#include "model/OFXPendingValues.h"
#include "model/OFXTags.h"
#include "model/OFXTextSource.h"
#include "model/ParserCommons.h"
#include "model/ReadReport.h"
#include "model/Securities.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"
#include "platform/texthash/TextHash.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

using namespace ofx;

namespace {

// The file name without its folder.
QString FileNameOnly(const QString& path) {
    qsizetype i = path.size();
    while (i > 0) {
        const QChar c = path[i - 1];
        if (c == QChar('/') || c == QChar('\\') || c == QChar(':')) break;
        --i;
    }
    return path.mid(i);
}

// A balance written with either decimal separator, made readable with the user's separator: the
// last "." or "," is the decimal separator, any other one groups thousands and goes.
QString BalanceText(const QString& v) {
    qsizetype last = -1;
    for (qsizetype i = v.size() - 1; i >= 0; --i) {
        if (v[i] == QChar('.') || v[i] == QChar(',')) {
            last = i;
            break;
        }
    }
    if (last < 0) return v;
    const QChar decimal = CurrentLocale().decimalSeparator;
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (i == last)
            r.append(decimal);
        else if (c != QChar('.') && c != QChar(','))
            r.append(c);
    }
    return r;
}

// A long line is taken in pieces of this many characters.
constexpr qsizetype kLinePiece = 64 * 1024;
// A tag longer than this names nothing the reader knows, unless the rest is blanks before its ">".
constexpr qsizetype kMaxTagChars = 256;
// A value is used as far as this: far more than any statement value, and than the writer writes.
constexpr qsizetype kMaxValueChars = 64 * 1024;

class OFXReader {
public:
    OFXReader(LineSource lines, const QString& filename, const TLoadCallback& load,
              const TImportItemCallback& view, ReadReport* report)
        : lines_(std::move(lines)), fileName_(FileNameOnly(filename)), load_(load), view_(view),
          report_(report) {
        if (report_) report_->fileName = filename;
    }

    int Run();

private:
    // Cutting the text into pairs.
    bool ReadPairs();
    void TakeLines();
    void CutStep();
    void ProcessHeldPair();
    void ProcessClosingTagAtEnd();
    void NoteCut();
    bool MoreInput() { return inLongLine_ || !lines_.AtEnd(); }
    QStringView TakePiece();
    void DropReadText();
    void CutTag();
    void StartLongTag(qsizetype lt);
    void ContinueLongTag();
    void CutValue();
    void KeepValueBounded();
    qsizetype Find(char16_t c, qsizetype& scanned) const;
    void MoveTo(qsizetype pos);
    qsizetype BufferSize() const { return buf_.Size(); }
    bool BufferEmpty() const { return pos_ >= BufferSize(); }
    QStringView BufferText(qsizetype from, qsizetype count) const { return buf_.View(from, count); }

    // Processing a pair.
    void ProcessPair();
    void SecurityListTag(const TagInfo& info);
    bool IsStatementStart(const TagInfo& info) const;
    bool IsStatementEnd(const TagInfo& info) const;
    void EndStatement();
    void TransactionValue(const TagInfo& info);
    void CompleteSecurity();
    void StartStatement(TagId id);
    void AccountTag(const TagInfo& info);
    bool AccountField(const TagInfo& info);
    void AccountIdTag(QStringView V);
    void NewSubAccount(const TParsedAccount* A, QStringView V);
    void AccountTypeTag(QStringView V);
    bool BalanceTag(const TagInfo& info);
    void TransactionBoundary(const TagInfo& info);
    void CompleteTransaction();
    void SetDates(TParsedTransaction& T);
    void SetTexts(TParsedTransaction& T);
    void SetInvestmentValues(TParsedTransaction& T);
    bool HasAnyDate() const;
    void Note(const TUserText& text);
    double AmountOf(int slot, QStringView tag);
    void SetAmount(TParsedTransaction& T);
    QString SharedName(QStringView v);
    void ClearPending();
    TParsedAccount* NewAccount();
    void DropAccount(TParsedAccount* A);

    // After reading.
    void FinishAccount(TParsedAccount* A, const QList<TParsedTransaction*>& inListOrder);
    void DropEmptyAccounts();
    void Deliver();
    void EndNotification();

    LineSource lines_;
    const QString fileName_;
    const TLoadCallback& load_;
    const TImportItemCallback& view_;
    ReadReport* report_;
    QStringView amountTag_ = u"TRNAMT"; // the tag that gave the pending amount

    // Input.
    bool wantLine_ = true;
    bool started_ = false;
    QStringView lineRest_; // what is left of a long line being taken in pieces
    bool inLongLine_ = false;
    // A tag longer than kMaxTagChars: its first characters, and whether all after them are blanks.
    bool inLongTag_ = false;
    QString longTagHead_;
    bool longTagTailBlank_ = true;
    // A value longer than kMaxValueChars: the part used; the rest is passed over.
    bool inLongValue_ = false;
    QString longValue_;
    TextBuffer buf_;
    qsizetype pos_ = 0;
    // Where the searches for "<" and ">" go on: everything between pos_ and these was looked at.
    qsizetype ltScanned_ = 0;
    qsizetype gtScanned_ = 0;

    // The current pair.
    const TagInfo* tag_ = nullptr; // the current tag, when haveTag_
    bool haveTag_ = false;
    QStringView value_; // in the work buffer, or in heldValue_ while the pair waits for another pass
    QString heldValue_;
    bool haveValue_ = false;
    bool processAgain_ = false;
    TagTable tags_;

    // Reading state.
    bool inStatement_ = false;
    bool inTransaction_ = false;
    bool inCardTarget_ = false;
    bool inBankTarget_ = false;
    bool inBalance_ = false;
    bool inSecurityList_ = false;
    bool sawFileEnd_ = false; // "</OFX>" came: the text was not cut
    QString secId_, secIdType_, secName_, secTicker_;
    PendingValues pending_;
    QString action_;   // investment action of the open transaction
    QString lastType_; // the last transaction type text, shared by the transactions that have it
    TextSet names_;    // payee names met so far, shared by the transactions that have them

    TParsedAccount* current_ = nullptr;
    QList<TParsedAccount*> accounts_;
    // Each account's transactions in the order it received them, which is its list's order: nothing
    // else adds to or takes from an account while it is read. Delivery walks these positions, not
    // the list's links, which wait for memory at every transaction of a large statement.
    std::unordered_map<const TParsedAccount*, QList<TParsedTransaction*>> added_;
    int count_ = 0; // transactions kept
    int row_ = 0;   // transactions met, kept or not: the row a message names
    bool endNotified_ = false;
};

qsizetype OFXReader::Find(char16_t c, qsizetype& scanned) const {
    const QStringView text = buf_.View(0, BufferSize());
    const qsizetype from = std::max(scanned, pos_);
    const qsizetype at = IndexOf(text, c, from);
    scanned = at < 0 ? text.size() : at;
    return at;
}

void OFXReader::MoveTo(qsizetype pos) {
    pos_ = pos;
    ltScanned_ = gtScanned_ = pos_;
}

void OFXReader::TakeLines() {
    while (wantLine_ && MoreInput()) {
        if (!inLongLine_) {
            QStringView line = lines_.Next();
            if (!started_) {
                qsizetype at = line.indexOf(u"<OFX>");
                if (at < 0) at = line.indexOf(u"<OFC>");
                if (at < 0) continue; // before the start marker lines are dropped whole
                started_ = true;
                line = line.mid(at + 5);
                // One more line is taken right after the marker line.
            } else {
                wantLine_ = false;
            }
            lineRest_ = Trimmed(line);
        }
        const QStringView piece = TakePiece();
        // The rest of a long line comes at the next request.
        if (inLongLine_) wantLine_ = false;
        DropReadText();
        buf_.Append(piece);
    }
}

// The next piece of the line being taken: lines are joined without anything between them, so a
// long line taken in pieces reads as it would whole.
QStringView OFXReader::TakePiece() {
    const QStringView piece = lineRest_.first(std::min(lineRest_.size(), kLinePiece));
    lineRest_ = lineRest_.mid(piece.size());
    inLongLine_ = !lineRest_.isEmpty();
    return piece;
}

// Drops the text already read now and then, so that the buffer does not grow with the file and
// the dropping stays linear overall.
void OFXReader::DropReadText() {
    if (pos_ > 4096 && pos_ * 2 > BufferSize()) {
        // The rest moves to the front; the buffer keeps its room for the lines to come.
        buf_.DropFront(pos_);
        ltScanned_ = std::max<qsizetype>(0, ltScanned_ - pos_);
        gtScanned_ = std::max<qsizetype>(0, gtScanned_ - pos_);
        pos_ = 0;
    }
}

void OFXReader::CutStep() {
    if (BufferEmpty()) {
        wantLine_ = true;
        return;
    }
    if (!haveTag_)
        CutTag();
    else
        CutValue();
}

void OFXReader::CutTag() {
    if (inLongTag_) {
        ContinueLongTag();
        return;
    }
    qsizetype lt = Find(u'<', ltScanned_);
    qsizetype gt = Find(u'>', gtScanned_);
    if (MoreInput() && (lt < 0 || gt < 0)) {
        // Text before a "<" never becomes a tag or a value: it goes at once.
        if (lt < 0)
            MoveTo(BufferSize());
        else if (BufferSize() - lt > kMaxTagChars)
            StartLongTag(lt);
        wantLine_ = true;
        return;
    }
    const qsizetype n = BufferSize();
    if (lt < 0) lt = n;
    if (gt < 0) gt = n;
    if (gt > lt) {
        tag_ = tags_.Find(BufferText(lt, std::min(gt + 1, n) - lt));
        haveTag_ = true;
    }
    // Without a tag this drops a stray ">" with the text before it, or the whole rest.
    MoveTo(std::min(gt + 1, n));
}

// Only the head of a long tag can name a tag the reader knows, and only when the rest is blanks.
void OFXReader::StartLongTag(qsizetype lt) {
    inLongTag_ = true;
    longTagHead_ = BufferText(lt, kMaxTagChars).toString();
    const QStringView tail = BufferText(lt + kMaxTagChars, BufferSize() - lt - kMaxTagChars);
    longTagTailBlank_ = std::all_of(tail.begin(), tail.end(), IsBlankChar);
    MoveTo(BufferSize());
}

void OFXReader::ContinueLongTag() {
    const qsizetype gt = Find(u'>', gtScanned_);
    if (gt < 0 && MoreInput()) {
        const QStringView part = BufferText(pos_, BufferSize() - pos_);
        longTagTailBlank_ = longTagTailBlank_ && std::all_of(part.begin(), part.end(), IsBlankChar);
        MoveTo(BufferSize());
        wantLine_ = true;
        return;
    }
    const qsizetype end = gt < 0 ? BufferSize() : gt;
    const QStringView part = BufferText(pos_, end - pos_);
    longTagTailBlank_ = longTagTailBlank_ && std::all_of(part.begin(), part.end(), IsBlankChar);
    // A tag with more than blanks after its head is none the reader knows; its head stands for it.
    if (longTagTailBlank_ && gt >= 0) longTagHead_ += QChar('>');
    tag_ = tags_.Find(longTagHead_);
    haveTag_ = true;
    inLongTag_ = false;
    longTagHead_.clear();
    MoveTo(gt < 0 ? BufferSize() : gt + 1);
}

void OFXReader::CutValue() {
    const qsizetype lt = Find(u'<', ltScanned_);
    if (lt < 0 && MoreInput()) {
        KeepValueBounded();
        wantLine_ = true;
        return;
    }
    const qsizetype end = lt < 0 ? BufferSize() : lt;
    if (inLongValue_) {
        value_ = Trimmed(longValue_);
        inLongValue_ = false;
    } else {
        // Cut as a value still growing is, wherever its end came.
        value_ = Trimmed(BufferText(pos_, std::min(end - pos_, kMaxValueChars)));
    }
    MoveTo(end);
    haveValue_ = true;
}

// A value still growing: the value of a tag the reader does not know is never used, and of any
// other only its first kMaxValueChars characters are; the rest goes as it comes.
void OFXReader::KeepValueBounded() {
    const qsizetype size = BufferSize() - pos_;
    if (tag_->id == TagId::Other) {
        MoveTo(BufferSize());
    } else if (inLongValue_) {
        MoveTo(BufferSize());
    } else if (size > kMaxValueChars) {
        longValue_ = BufferText(pos_, kMaxValueChars).toString();
        inLongValue_ = true;
        MoveTo(BufferSize());
    }
}

TParsedAccount* OFXReader::NewAccount() {
    auto* A = new TParsedAccount(fileName_);
    accounts_.append(A);
    current_ = A;
    return A;
}

void OFXReader::DropAccount(TParsedAccount* A) {
    accounts_.removeOne(A);
    added_.erase(A);
    if (current_ == A) current_ = nullptr;
    delete A;
}

void OFXReader::ClearPending() {
    pending_.Clear();
    action_.clear();
}

void OFXReader::CompleteSecurity() {
    if (!secId_.isEmpty()) RegisterSecurityById(secId_, secIdType_, secName_, secTicker_);
    secId_.clear();
    secIdType_.clear();
    secName_.clear();
    secTicker_.clear();
}

QString OFXReader::SharedName(QStringView v) {
    // Statements repeat their payees: equal names share one string. A bounded number of them is
    // remembered, so that a file of distinct names costs little.
    constexpr qsizetype kMaxNames = 4096;
    const auto it = names_.find(v);
    if (it != names_.end()) return *it;
    QString name = v.toString();
    if (names_.size() < kMaxNames) names_.insert(name);
    return name;
}

void OFXReader::CompleteTransaction() {
    inTransaction_ = false;
    inBankTarget_ = false;
    if (!current_) {
        ClearPending();
        return;
    }
    ++row_; // the row number, known before the values so that a value can be reported by it
    // A transaction without date and amount would be written as 0.00 on the day of the conversion:
    // nothing in it is the statement's, so it is left out, and named.
    if (!HasAnyDate() && !pending_.Has(sAmount)) {
        Note(TUserText(MessageTexts::NoDateNoAmount, {QString::number(row_)}));
        ClearPending();
        return;
    }
    auto T = std::make_unique<TParsedTransaction>();
    ++count_;
    SetDates(*T);
    SetTexts(*T);
    SetInvestmentValues(*T);
    // The memo is repaired while the texts are still at hand, not in a walk over all of them later.
    T->EnhanceMemo();
    T->SetRow(row_);
    added_[current_].append(T.get());
    current_->AddTransaction(T.release());
    ClearPending();
}

bool OFXReader::HasAnyDate() const {
    return pending_.Has(sPosted) || pending_.Has(sUser) || pending_.Has(sSettle) || pending_.Has(sTrade);
}

void OFXReader::Note(const TUserText& text) {
    if (report_) report_->Note(text);
}

// An amount text that is no amount gives 0, and is reported.
double OFXReader::AmountOf(int slot, QStringView tag) {
    double value = 0;
    if (!TryParseAmount(pending_.Borrow(slot), value, false) && report_)
        report_->values.append(
            {row_, tag.toString(), pending_.Text(slot), TUserText(MessageTexts::ReadAsZero)});
    return value;
}

// The transaction's date is the first of posted, user, settle and trade date that is given; a
// text that names no moment gives 0. A transaction left at 0 is written with the date of the
// conversion, and is reported so; a date that is not the transaction's and does not read is
// reported as ignored.
void OFXReader::SetDates(TParsedTransaction& T) {
    const PendingValues& p = pending_;
    static constexpr struct {
        int slot;
        char16_t tag[9];
    } dates[] = {{sPosted, u"DTPOSTED"}, {sUser, u"DTUSER"}, {sSettle, u"DTSETTLE"}, {sTrade, u"DTTRADE"}};
    TDateTime read[4] = {0, 0, 0, 0};
    int decides = -1; // the date that is the transaction's
    for (int i = 0; i < 4; ++i) {
        if (!p.Has(dates[i].slot)) continue;
        read[i] = TOFXParser::OFXStrToDate(p.Borrow(dates[i].slot));
        if (decides < 0) decides = i;
    }
    if (decides >= 0) T.SetDate(read[decides]);
    if (report_) {
        if (T.Date() == 0) {
            // No date given (an empty DTPOSTED or none at all), or one that does not read.
            const int i = std::max(decides, 0);
            const QString text = decides >= 0 ? p.Text(dates[i].slot) : QString();
            report_->values.append({row_, QString::fromUtf16(dates[i].tag), text,
                                    TUserText(MessageTexts::WrittenWithConversionDate)});
        }
        for (int i = decides + 1; i < 4; ++i)
            if (p.Has(dates[i].slot) && read[i] == 0)
                report_->values.append({row_, QString::fromUtf16(dates[i].tag), p.Text(dates[i].slot),
                                        TUserText(MessageTexts::DateIgnored)});
    }
    const TDateTime date = T.Date();
    T.SetInitiatedDate(p.Has(sUser) ? read[1] : date);
    T.SetSettleDate(p.Has(sSettle) ? read[2] : date);
    T.SetTradeDate(p.Has(sTrade) ? read[3] : date);
}

void OFXReader::SetTexts(TParsedTransaction& T) {
    const PendingValues& p = pending_;
    if (p.Has(sOptSellType)) T.SetOptionSellType(p.Text(sOptSellType));
    if (p.Has(sOptBuyType)) T.SetOptionBuyType(p.Text(sOptBuyType));
    SetAmount(T);
    if (p.Has(sCurrency)) T.SetCurrency(p.Text(sCurrency));
    if (p.Has(sRate)) {
        const double rate = AmountOf(sRate, u"CURRATE");
        if (rate > 0) T.SetRate(rate);
    }
    if (p.Has(sMemo)) {
        const QString memo = p.Text(sMemo);
        T.SetRawMemo(memo);
        T.SetMemo(memo);
    }
    if (p.Has(sName)) {
        const QString name = SharedName(p.Get(sName));
        T.SetRawName(name);
        T.SetPayee(name);
    }
    if (p.Has(sCheckNum)) T.SetCheckNum(p.Text(sCheckNum));
    if (p.Has(sRefNum)) T.SetReference2(p.Text(sRefNum));
    if (p.Has(sFitId)) T.SetReference(p.Text(sFitId));
    if (!action_.isEmpty()) T.SetInvestmentAction(action_);
    if (p.Has(sType)) {
        // Statements use a handful of type texts: equal ones share one string.
        if (lastType_ != p.Get(sType)) lastType_ = p.Text(sType);
        T.SetTransType(lastType_);
    }
}

// A transaction without an amount is kept (its date, payee and memo are the statement's) and written
// as 0; it is reported so, as an amount that does not read is. It is given no amount, so that its
// type is written as the statement gives it, not turned by an amount of 0.
void OFXReader::SetAmount(TParsedTransaction& T) {
    // These investment transactions move units, not money: they have no total.
    static const QStringList unitsOnly = {QStringLiteral("SPLIT"), QStringLiteral("TRANSFER"),
                                          QStringLiteral("JRNLSEC"), QStringLiteral("CLOSUREOPT")};
    if (pending_.Has(sAmount)) {
        T.SetAmount(AmountOf(sAmount, amountTag_));
    } else if (report_ && !unitsOnly.contains(action_)) {
        report_->values.append({row_, action_.isEmpty() ? QStringLiteral("TRNAMT") : QStringLiteral("TOTAL"),
                                QString(), TUserText(MessageTexts::ReadAsZero)});
    }
}

void OFXReader::SetInvestmentValues(TParsedTransaction& T) {
    const PendingValues& p = pending_;
    if (p.Has(sSecId)) {
        T.SetSecurityID(p.Text(sSecId));
        T.SetSecurityType(p.Has(sSecIdType) ? p.Text(sSecIdType) : QString());
    }
    if (p.Has(sUnitPrice)) T.SetPrice(AmountOf(sUnitPrice, u"UNITPRICE"));
    if (p.Has(sCommission)) T.SetCommission(AmountOf(sCommission, u"COMMISSION"));
    if (p.Has(sUnits)) T.SetQuantity(AmountOf(sUnits, u"UNITS"));
    if (p.Has(sFees)) T.SetFees(AmountOf(sFees, u"FEES"));
    if (p.Has(sMarkup)) T.SetMarkup(AmountOf(sMarkup, u"MARKUP"));
}

void OFXReader::StartStatement(TagId id) {
    if (inStatement_) {
        if (inTransaction_) CompleteTransaction();
        inTransaction_ = inStatement_ = inCardTarget_ = inBankTarget_ = false;
        processAgain_ = true; // the same tag then opens the new statement
    } else {
        inStatement_ = true;
        TParsedAccount* A = NewAccount();
        if (id == TagId::CcStmtRs) {
            A->SetAccountType(2);
            A->SetAccountRawType(QStringLiteral("CREDITCARD"));
        } else if (id == TagId::InvStmtRs) {
            A->SetAccountType(4);
            A->SetAccountRawType(QStringLiteral("INVESTMENT"));
        } else {
            A->SetAccountType(1);
            A->SetAccountRawType(QStringLiteral("CHECKING"));
        }
    }
    inBalance_ = false;
}

// Account tags inside a statement, and the transaction boundaries among the other tags.
void OFXReader::AccountTag(const TagInfo& info) {
    if (AccountField(info)) return;
    TransactionBoundary(info);
}

// The tags that describe the statement's account; true when the tag was one of them.
inline bool OFXReader::AccountField(const TagInfo& info) {
    TParsedAccount* A = current_;
    const QStringView V = value_;
    switch (info.id) {
    case TagId::AcctId:
        AccountIdTag(V);
        return true;
    case TagId::CcAcctTo:
        inCardTarget_ = true;
        return true;
    case TagId::CcAcctToEnd:
        inCardTarget_ = false;
        return true;
    case TagId::BankAcctTo:
        // The account a transfer goes to: its identifiers are not the statement's.
        inBankTarget_ = true;
        return true;
    case TagId::BankAcctToEnd:
        inBankTarget_ = false;
        return true;
    case TagId::BankId:
        if (!inBankTarget_) A->SetBankID(V.toString());
        return true;
    case TagId::BranchId:
        if (!inBankTarget_) A->SetBranchID(V.toString());
        return true;
    case TagId::IntuBid:
        A->SetIntuBID(V.toString());
        return true;
    case TagId::Org:
        A->SetFinancialOrganization(DecodeCharacterEntities(V.toString()));
        return true;
    case TagId::Fid:
        A->SetFinancialOrganizationID(V.toString());
        return true;
    case TagId::AcctType:
        if (!inBankTarget_) AccountTypeTag(V);
        return true;
    case TagId::DtStart:
    case TagId::DtEnd:
        return true;
    case TagId::CurDef:
        A->SetCurrency(V.toString());
        return true;
    default:
        return BalanceTag(info);
    }
}

// Inside a card transfer target the identifier is the sub-account's: a new one splits the
// statement into an account of its own.
inline void OFXReader::AccountIdTag(QStringView V) {
    TParsedAccount* A = current_;
    if (inCardTarget_) {
        if (A->SubAccountID().isEmpty())
            A->SetSubAccountID(V.toString());
        else if (A->SubAccountID() != V)
            NewSubAccount(A, V);
    } else if (!inBankTarget_) {
        A->SetAccountID(V.toString());
    }
}

// A new current account like A, for the sub-account V.
inline void OFXReader::NewSubAccount(const TParsedAccount* A, QStringView V) {
    TParsedAccount* N = NewAccount();
    N->SetAccountID(A->AccountID());
    N->SetAccountName(A->AccountName());
    N->SetAccountRawType(A->AccountRawType());
    N->SetAccountType(A->AccountType());
    N->SetCurrency(A->Currency());
    N->SetBankID(A->BankID());
    N->SetBranchID(A->BranchID());
    N->SetIntuBID(A->IntuBID());
    N->SetSubAccountID(V.toString());
}

inline void OFXReader::AccountTypeTag(QStringView V) {
    TParsedAccount* A = current_;
    A->SetAccountName(QString());
    A->SetAccountRawType(V.toString());
    A->SetAccountType(TParsedAccount::GetAccountType(V.toString()));
}

// The ledger balance; a BALAMT outside it is no account tag.
inline bool OFXReader::BalanceTag(const TagInfo& info) {
    switch (info.id) {
    case TagId::LedgerBal:
        inBalance_ = true;
        return true;
    case TagId::AvailBal:
    case TagId::LedgerBalEnd:
        inBalance_ = false;
        return true;
    case TagId::BalAmt:
        if (!inBalance_) return false;
        current_->SetRawBalance(BalanceText(value_.toString()));
        return true;
    default:
        return false;
    }
}

inline void OFXReader::TransactionBoundary(const TagInfo& info) {
    if (info.opensTransaction) {
        if (inTransaction_) {
            CompleteTransaction();
            processAgain_ = true; // the same tag then opens the next transaction
        } else {
            inTransaction_ = true;
            ClearPending();
            action_ = info.action;
        }
    } else if (info.closesTransaction) {
        if (inTransaction_) CompleteTransaction();
    }
}

// One (tag, value) pair: the security list, the statement's start and end, its account tags and
// transaction boundaries, the transaction's values, in this order.
void OFXReader::ProcessPair() {
    const TagInfo& info = *tag_;
    if (info.id == TagId::OfxEnd) sawFileEnd_ = true;
    SecurityListTag(info);
    if (IsStatementStart(info))
        StartStatement(info.id);
    else if (IsStatementEnd(info))
        EndStatement();
    else if (inStatement_)
        AccountTag(info);
    if (inStatement_ && inTransaction_ && info.slot >= 0) TransactionValue(info);
    // Outside a statement an account that received nothing goes.
    if (!inStatement_ && current_ && !current_->HasTransactions()) DropAccount(current_);
}

// The security list runs beside the statements.
inline void OFXReader::SecurityListTag(const TagInfo& info) {
    const QStringView V = value_;
    switch (info.id) {
    case TagId::SecList:
        inSecurityList_ = true;
        secId_.clear();
        secIdType_.clear();
        secName_.clear();
        secTicker_.clear();
        break;
    case TagId::SecInfoEnd:
        CompleteSecurity();
        break;
    case TagId::SecListEnd:
        inSecurityList_ = false;
        CompleteSecurity();
        break;
    case TagId::UniqueId:
        if (inSecurityList_) secId_ = V.toString();
        break;
    case TagId::UniqueIdType:
        if (inSecurityList_) secIdType_ = V.toString();
        break;
    case TagId::SecName:
        if (inSecurityList_) secName_ = DecodeCharacterEntities(V.toString());
        break;
    case TagId::Ticker:
        if (inSecurityList_) secTicker_ = DecodeCharacterEntities(V.toString());
        break;
    default:
        break;
    }
}

// A transaction list met outside a statement starts one too.
inline bool OFXReader::IsStatementStart(const TagInfo& info) const {
    return info.id == TagId::StmtRs || info.id == TagId::CcStmtRs || info.id == TagId::InvStmtRs ||
           (info.id == TagId::BankTranList && !inStatement_);
}

// A statement end met outside a statement is passed over.
inline bool OFXReader::IsStatementEnd(const TagInfo& info) const {
    return (info.id == TagId::StmtRsEnd || info.id == TagId::CcStmtRsEnd || info.id == TagId::InvStmtRsEnd) &&
           inStatement_;
}

// The account stays current after its statement.
inline void OFXReader::EndStatement() {
    if (inTransaction_) CompleteTransaction();
    inTransaction_ = inStatement_ = inCardTarget_ = inBankTarget_ = inBalance_ = false;
}

inline void OFXReader::TransactionValue(const TagInfo& info) {
    const QStringView V = value_;
    if (info.slot == sAmount)
        amountTag_ = info.id == TagId::Total ? QStringView(u"TOTAL") : QStringView(u"TRNAMT");
    if (info.entities && std::find(V.begin(), V.end(), QChar('&')) != V.end())
        pending_.Set(info.slot, DecodeCharacterEntities(V.toString()));
    else
        pending_.Set(info.slot, V);
}

// `inListOrder` holds the account's transactions as its list does.
void OFXReader::FinishAccount(TParsedAccount* A, const QList<TParsedTransaction*>& inListOrder) {
    if (inListOrder.size() < 2) {
        A->ApplyBalance(inListOrder, false, false);
    } else {
        // Newest first: walk from the first entry backwards in time; oldest first: from the last.
        const bool newestFirst = inListOrder.first()->Date() > inListOrder.last()->Date();
        A->ApplyBalance(inListOrder, newestFirst, newestFirst);
    }
    A->PopulateSecurities();
}

void OFXReader::DropEmptyAccounts() {
    const QList<TParsedAccount*> accounts = accounts_;
    for (TParsedAccount* A : accounts)
        if (!A->HasTransactions()) DropAccount(A);
}

// A walk over a million transactions' memory costs more than the work on each: the memos were
// repaired as the transactions were completed, the balances are written over their positions
// and delivering them needs only those.
void OFXReader::Deliver() {
    for (TParsedAccount* A : accounts_) {
        const QList<TParsedTransaction*> list = added_[A];
        FinishAccount(A, list);
        int index = 0;
        for (TParsedTransaction* T : list) {
            if (view_) view_(T);
            if (load_ && !load_(1, index)) break;
            ++index;
        }
    }
}

void OFXReader::EndNotification() {
    if (endNotified_) return;
    endNotified_ = true;
    if (load_) load_(2, 0);
}

int OFXReader::Run() {
    if (load_) load_(0, 0);
    try {
        if (ReadPairs()) {
            ProcessClosingTagAtEnd();
            NoteCut();
        }
        // An account that received no transaction is not kept (the reader never leaves one
        // behind, also not one left by a split of card sub-accounts).
        DropEmptyAccounts();
        Deliver();
    } catch (...) {
        // Finish what was read; the transactions stay in their accounts, undelivered.
        if (current_) {
            if (current_->HasTransactions())
                FinishAccount(current_, added_[current_]);
            else
                DropAccount(current_);
        }
        EndNotification();
        throw;
    }
    EndNotification();
    return count_;
}

// The reading loop: cuts the text into (tag, value) pairs and processes each. False when the
// load callback stopped it.
bool OFXReader::ReadPairs() {
    while (MoreInput() || !BufferEmpty()) {
        if (load_ && !load_(1, count_)) return false;
        processAgain_ = false;
        TakeLines();
        if (!(haveTag_ && haveValue_)) CutStep();
        if (haveTag_ && haveValue_) ProcessHeldPair();
    }
    return true;
}

void OFXReader::ProcessHeldPair() {
    ProcessPair();
    if (processAgain_) {
        // The buffer may move before the next pass: the value is kept apart.
        heldValue_ = value_.toString();
        value_ = heldValue_;
    } else {
        haveTag_ = haveValue_ = false;
        tag_ = nullptr;
        value_ = QStringView();
    }
}

// A download interrupted inside its last transaction: what was read of it is not all it held, so it
// is left out, and named. One interrupted between transactions or after them has lost the rest of
// its statement (at least its closing balance) and is named too, unless the file's own end came; a
// file that gave no transaction at all is told as one that holds no statement.
void OFXReader::NoteCut() {
    if (!inStatement_) return;
    if (inTransaction_ && current_)
        Note(TUserText(MessageTexts::EndsInsideTransaction, {QString::number(row_ + 1)}));
    else if (!sawFileEnd_ && count_ > 0)
        Note(MessageTexts::EndsInsideStatement);
}

// A tag that never receives a value at the end of the input is dropped, but a closing tag needs
// none: a file that ends right after "</STMTTRN>" keeps that transaction.
void OFXReader::ProcessClosingTagAtEnd() {
    if (!haveTag_ || haveValue_ || !tag_->closing) return;
    value_ = QStringView();
    haveValue_ = true;
    ProcessHeldPair();
}

} // namespace

int TOFXParser::ParseStrings(const QStringList& list, const QString& filename,
                             const TLoadCallback& LoadCallback, const TImportItemCallback& ViewCallback,
                             ReadReport* report) {
    OFXReader reader(LineSource(list), filename, LoadCallback, ViewCallback, report);
    return reader.Run();
}

int TOFXParser::ParseText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback, ReadReport* report) {
    OFXReader reader(LineSource(QStringView(text)), filename, LoadCallback, ViewCallback, report);
    return reader.Run();
}

int TOFXParser::ParsePieces(TextFilePieces& text, const QString& filename, const TLoadCallback& LoadCallback,
                            const TImportItemCallback& ViewCallback, ReadReport* report) {
    OFXReader reader(LineSource(text), filename, LoadCallback, ViewCallback, report);
    return reader.Run();
}

int TOFXParser::ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback) {
    // What cannot be read reads as an empty file.
    QByteArray bytes;
    QString error;
    ReadRegularFile(filename, bytes, error);
    return ParseText(DecodeSystemText(bytes), filename, LoadCallback, ViewCallback);
}

QString DecodeAmpEntity(const QString& s) {
    return StringReplace(s, QStringLiteral("&amp;"), QStringLiteral("&"), rfReplaceAll | rfIgnoreCase);
}
