// The QIF reader: lines of a QIF file into accounts and transactions, categories, memorized
// transactions and securities.
#include "model/AmountHelper.h"
#include "model/DateHelper.h"
#include "model/ParsedCategory.h"
#include "model/QIFOptions.h"
#include "model/QIFParser.h"
#include "model/ReadReport.h"
#include "model/Securities.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/FileRead.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"

#include <memory>

using qif::Options;
using qif::QIFOptions;

namespace {

// Section codes: what the lines after a header mean.
enum Section {
    SecIgnored = 0,     // after "!Clear:AutoSwitch" and after an account block
    SecAccount = 1,     // account block
    SecTransaction = 2, // transactions (also at the start of the file)
    SecCategory = 3,
    SecMemorized = 4,
    SecClass = 5,
    SecTag = 6,
    SecPrices = 7,
    SecBudget = 8,
    SecInvItem = 9,
    SecTemplate = 10,
    SecAutoSwitch = 11,
    SecSecurity = 12,
};

const QString MemorizedAccountName = QStringLiteral("Memorized(Internal)");

// Account type code of a QIF account type (upper-cased); 0 when it is none of the six.
int QIFTypeCode(const QString& upperType) {
    if (upperType == QLatin1String("BANK")) return 1;
    if (upperType == QLatin1String("CCARD")) return 2;
    if (upperType == QLatin1String("CASH")) return 3;
    if (upperType == QLatin1String("INVST")) return 4;
    if (upperType == QLatin1String("OTH A")) return 5;
    if (upperType == QLatin1String("OTH L")) return 6;
    return 0;
}

// The file's name without its folder (either kind of separator).
QString FileNameOnly(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QChar('/')), path.lastIndexOf(QChar('\\')));
    return cut < 0 ? path : path.mid(cut + 1);
}

class QIFReader {
public:
    QIFReader(const QStringList& list, const QString& filename, const TLoadCallback& loadCallback,
              const TImportItemCallback& viewCallback, const TImportCategoryItemCallback& categoryCallback,
              const TImportMemorizedItemCallback& memorizedCallback, const QString& dateFormat,
              const QString& currency, ReadReport* report)
        : list_(list), fileName_(FileNameOnly(filename)), load_(loadCallback), view_(viewCallback),
          viewCategory_(categoryCallback), viewMemorized_(memorizedCallback), dateFormat_(dateFormat),
          currency_(currency), report_(report) {
        if (report_) report_->fileName = filename;
    }

    int Run();

private:
    // Line source: the list, plus the rest of a "^" line that carried text, read before the next
    // list line. The rest is kept as its line and the position where it starts, so that a line of
    // many "^" is read in linear time.
    bool HasLine() const { return carryFrom_ >= 0 || next_ < list_.size(); }
    QStringView TakeLine();
    // The line that TakeLine would give next; false at the end.
    bool PeekLine(QStringView& line) const;
    QStringView CarryAfterEndMarker(QStringView line);
    QString LineText(QStringView line) const;

    void ReadLine(QStringView raw);
    bool Header(const TagValue& tv, const TagValue& upper);
    void CategoryLine(const QString& line, const TagValue& tv);
    void SecurityLine(const TagValue& tv);
    void AccountBlockLine(const TagValue& tv);
    void TransactionLine(const TagValue& tv);
    TParsedAccount* SectionAccount();
    void StartPendingIn(TParsedAccount* target);
    void FieldLine(TParsedTransaction* T, const TagValue& tv);
    void NumberLine(TParsedTransaction* T, const QString& value);
    void AmountLine(TParsedTransaction* T, const TagValue& tv);
    void SplitCategoryLine(TParsedTransaction* T, const QString& value);
    void SplitAmountLine(TParsedTransaction* T, const TagValue& tv);
    void SplitMemoLine(const QString& value);
    void LongFieldLine(TParsedTransaction* T, const TagValue& tv);
    void DateLine(TParsedTransaction* T, const QString& value);
    double AmountOf(const TagValue& tv);
    void Unreadable(const TagValue& tv, const TUserText& used);
    void ReportUnreadable(int row);

    TParsedAccount* NewAccount(const QString& fileName);
    void NewCurrentAccount();
    void StartSplitPart();
    void CompletePending();
    void NameMissingValues(const TParsedTransaction* T);
    void LeaveOut(TParsedTransaction* T, const TUserText& why);
    void DropUntouchedPending();
    void DeliverCategory();
    void DestroyIfEmpty(TParsedAccount*& A);
    // `cut`: the input ended (it was not stopped by the load callback).
    void Finish(bool cut);

    const QStringList& list_;
    const QString fileName_;
    const TLoadCallback& load_;
    const TImportItemCallback& view_;
    const TImportCategoryItemCallback& viewCategory_;
    const TImportMemorizedItemCallback& viewMemorized_;
    const QString dateFormat_;
    const QString currency_;
    ReadReport* report_;
    // Unreadable values of the pending transaction; reported with its row once it is complete.
    QList<UnreadableValue> unreadable_;

    qsizetype next_ = 0;
    QString carryLine_;
    qsizetype carryFrom_ = -1; // where the carried rest starts in carryLine_; -1 without one

    TParsedAccount* current_ = nullptr;
    // Memorized transactions live in an account of their own.
    TParsedAccount* memorized_ = nullptr;
    TParsedTransaction* pending_ = nullptr;
    TParsedTransaction* splitPart_ = nullptr;
    std::unique_ptr<TParsedCategory> category_;
    QString securityName_;
    QString securitySymbol_;
    QString securityType_;
    int section_ = SecTransaction;
    int categoryCount_ = 0;
    int count_ = 0; // transactions kept
    int row_ = 0;   // records completed, kept or not: the row a message names
    // What the pending record holds: a date line, an amount line ("T", "U" or "$").
    bool pendingDate_ = false;
    bool pendingAmount_ = false;
};

QStringView QIFReader::TakeLine() {
    if (carryFrom_ >= 0) {
        const QStringView rest = QStringView(carryLine_).mid(carryFrom_);
        carryFrom_ = -1;
        return rest;
    }
    return list_[next_++];
}

bool QIFReader::PeekLine(QStringView& line) const {
    if (carryFrom_ >= 0) {
        line = QStringView(carryLine_).mid(carryFrom_);
        return true;
    }
    if (next_ < list_.size()) {
        line = list_[next_];
        return true;
    }
    return false;
}

// Keeps the text after the "^" that starts `line` for the next TakeLine and returns the marker.
// The rest stays in the line it came from: carryLine_ shares the list's text, and a rest taken
// from carryLine_ is only a new position in it.
QStringView QIFReader::CarryAfterEndMarker(QStringView line) {
    if (carryLine_.isNull() || line.data() < carryLine_.constData() ||
        line.data() >= carryLine_.constData() + carryLine_.size())
        carryLine_ = list_[next_ - 1];
    const QStringView whole(carryLine_);
    // The same text in the kept line: the list's line and carryLine_ share their characters.
    carryFrom_ = line.data() - whole.data() + 1;
    return line.first(1);
}

// The line as a string: a line of the list that needs no trimming is shared, not copied.
QString QIFReader::LineText(QStringView line) const {
    if (next_ > 0) {
        const QString& listed = list_[next_ - 1];
        if (line.data() == listed.constData() && line.size() == listed.size()) return listed;
    }
    return line.toString();
}

int QIFReader::Run() {
    TDateHelper::SetPreferredDateFormat(dateFormat_);
    if (load_) load_(0, 0);
    try {
        bool stopped = false;
        while (HasLine() && !stopped) {
            stopped = load_ && !load_(1, count_);
            if (!stopped) ReadLine(TakeLine());
        }
        Finish(!stopped);
    } catch (...) {
        // Whatever was read stays with its account; what is half-built goes.
        category_.reset();
        DropUntouchedPending();
        pending_ = nullptr;
        splitPart_ = nullptr;
        DestroyIfEmpty(current_);
        DestroyIfEmpty(memorized_);
        if (load_) load_(2, count_);
        throw;
    }
    if (load_) load_(2, count_);
    return count_;
}

void QIFReader::ReadLine(QStringView raw) {
    QStringView view = TrimView(raw);
    // "^" followed by text: the end marker, then the text as a line of its own.
    if (view.size() > 1 && view.at(0) == QChar('^')) view = CarryAfterEndMarker(view);
    QString line = LineText(view);
    // An empty line before a "C" line ends a record.
    if (line.isEmpty() && pending_ && pending_->isTouched()) {
        QStringView following;
        if (PeekLine(following)) {
            TagValue ntv;
            SplitQIFLine(TrimView(following).toString(), ntv);
            if (ntv.Tag == QLatin1String("C")) line = QStringLiteral("^");
        }
    }

    TagValue tv;
    SplitQIFLine(line, tv);
    // Headers are recognised in any letter case; field tags only as written.
    if (tv.Tag == QLatin1String("!")) {
        TagValue upper;
        upper.Tag = tv.Tag;
        upper.SubTag = UpperCase(tv.SubTag);
        upper.Value = UpperCase(tv.Value);
        if (Header(tv, upper)) return;
    }

    if (section_ != SecCategory && category_) DeliverCategory();

    switch (section_) {
    case SecCategory:
        CategoryLine(line, tv);
        break;
    case SecSecurity:
        SecurityLine(tv);
        break;
    case SecAccount:
        AccountBlockLine(tv);
        break;
    case SecTransaction:
    case SecMemorized:
        TransactionLine(tv);
        break;
    default:
        break;
    }
}

// A header line; true when the line is done with.
bool QIFReader::Header(const TagValue& tv, const TagValue& upper) {
    if (upper.SubTag == QLatin1String("OPTION") && upper.Value == QLatin1String("AUTOSWITCH")) {
        section_ = SecAutoSwitch;
        return true;
    }
    if (upper.SubTag == QLatin1String("CLEAR") && upper.Value == QLatin1String("AUTOSWITCH")) {
        section_ = SecIgnored;
        return true;
    }
    if (upper.SubTag.isEmpty() && upper.Value == QLatin1String("ACCOUNT")) {
        NewCurrentAccount();
        section_ = SecAccount;
        return false;
    }
    if (upper.SubTag == QLatin1String("TYPE")) {
        static const struct {
            const char* name;
            int section;
        } named[] = {{"CAT", SecCategory},    {"MEMORIZED", SecMemorized}, {"CLASS", SecClass},
                     {"TAG", SecTag},         {"PRICES", SecPrices},       {"BUDGET", SecBudget},
                     {"INVITEM", SecInvItem}, {"TEMPLATE", SecTemplate},   {"SECURITY", SecSecurity}};
        for (const auto& n : named) {
            if (upper.Value == QLatin1String(n.name)) {
                section_ = n.section;
                return true;
            }
        }
        section_ = SecTransaction;
        if (!current_) current_ = NewAccount(fileName_);
        if (current_->AccountType() == 0) {
            current_->SetAccountRawType(tv.Value);
            const int code = QIFTypeCode(upper.Value);
            if (code != 0) current_->SetAccountType(code);
            current_->SetAccountName(current_->AccountRawType());
        }
        return true;
    }
    return false;
}

void QIFReader::CategoryLine(const QString& line, const TagValue& tv) {
    if (tv.Tag == QLatin1String("^")) {
        DeliverCategory();
        return;
    }
    // A blank line between records starts no (empty) category.
    if (line.isEmpty()) return;
    if (!category_) {
        category_ = std::make_unique<TParsedCategory>();
        category_->SetRow(++categoryCount_);
    }
    const QString& tag = tv.Tag;
    if (tag == QLatin1String("N"))
        category_->SetName(tv.Value);
    else if (tag == QLatin1String("D"))
        category_->SetDescription(tv.Value);
    else if (tag == QLatin1String("I"))
        category_->SetCategoryType(QStringLiteral("I"));
    else if (tag == QLatin1String("E"))
        category_->SetCategoryType(QStringLiteral("E"));
    else if (tag == QLatin1String("B"))
        category_->SetBudget(StrToAmount(tv.Value));
    else if (tag == QLatin1String("T"))
        category_->SetTax(true);
    else if (tag == QLatin1String("R"))
        category_->SetTaxSchedule(tv.Value);
}

void QIFReader::SecurityLine(const TagValue& tv) {
    const QString& tag = tv.Tag;
    if (tag == QLatin1String("^")) {
        if (!securityName_.isEmpty() && !securitySymbol_.isEmpty())
            RegisterQIFSecurity(securityName_, securitySymbol_, securityType_);
        // Name and symbol belong to one record; the type carries over to a record without one.
        securityName_.clear();
        securitySymbol_.clear();
    } else if (tag == QLatin1String("N")) {
        securityName_ = tv.Value;
    } else if (tag == QLatin1String("S")) {
        securitySymbol_ = tv.Value;
    } else if (tag == QLatin1String("T")) {
        securityType_ = tv.Value;
    }
}

void QIFReader::AccountBlockLine(const TagValue& tv) {
    if (!current_) return;
    const QString& tag = tv.Tag;
    if (tag == QLatin1String("N")) {
        current_->SetAccountName(tv.Value);
    } else if (tag == QLatin1String("^")) {
        section_ = SecIgnored;
    } else if (tag == QLatin1String("T")) {
        current_->SetAccountRawType(tv.Value);
        const int code = QIFTypeCode(UpperCase(tv.Value));
        if (code != 0) current_->SetAccountType(code);
    }
}

// One line of a transaction record: the record's account, then the end marker or a field.
void QIFReader::TransactionLine(const TagValue& tv) {
    TParsedAccount* target = SectionAccount();
    // An empty record started under another account (by a stray line before a header) is no
    // record of this one.
    if (pending_ && !pending_->isTouched() && pending_->Account() != target) DropUntouchedPending();

    if (tv.Tag == QLatin1String("^")) {
        CompletePending();
        return;
    }
    StartPendingIn(target);
    if (tv.Tag.size() == 1)
        FieldLine(pending_, tv);
    else
        LongFieldLine(pending_, tv);
}

// Memorized transactions go to an account of their own; others to the current account.
inline TParsedAccount* QIFReader::SectionAccount() {
    if (section_ == SecMemorized) {
        if (!memorized_) memorized_ = NewAccount(MemorizedAccountName);
        return memorized_;
    }
    if (!current_) current_ = NewAccount(fileName_);
    return current_;
}

inline void QIFReader::StartPendingIn(TParsedAccount* target) {
    if (pending_) return;
    pending_ = new TParsedTransaction(target);
    splitPart_ = nullptr;
    pendingDate_ = pendingAmount_ = false;
}

// A field with a one-letter tag.
inline void QIFReader::FieldLine(TParsedTransaction* T, const TagValue& tv) {
    const QString& value = tv.Value;
    switch (tv.Tag.at(0).unicode()) {
    case 'D':
        DateLine(T, value);
        return;
    case 'M':
        T->SetRawMemo(tv.FullValue);
        T->SetMemo(tv.FullValue);
        return;
    case 'P':
        T->SetRawName(value);
        T->SetPayee(value);
        return;
    case 'N':
        NumberLine(T, value);
        return;
    case 'U':
        // A "U" amount only stands in for a missing "T" amount.
        if (T->Amount() != 0) return;
        [[fallthrough]];
    case 'T':
        AmountLine(T, tv);
        return;
    case 'A':
        T->SetAddress(Trim(T->Address() + QChar(' ') + value));
        return;
    case 'L':
        T->SetRawCategory(value);
        return;
    case 'C':
        T->SetCleared(value);
        return;
    case 'F':
        T->SetReimbursed(value);
        return;
    case 'Y':
        T->SetSecurityName(value);
        return;
    case 'I':
        T->SetPrice(AmountOf(tv));
        return;
    case 'Q':
        T->SetQuantity(AmountOf(tv));
        return;
    case 'O':
        T->SetCommission(AmountOf(tv));
        return;
    case 'S':
        SplitCategoryLine(T, value);
        return;
    case '$':
        SplitAmountLine(T, tv);
        return;
    case 'E':
        SplitMemoLine(value);
        return;
    default:
        return;
    }
}

// "N" is the investment action in an investment account and the check number elsewhere.
inline void QIFReader::NumberLine(TParsedTransaction* T, const QString& value) {
    if (T->AccountType() == 4) {
        T->SetInvestmentAction(value);
        T->SetRawInvestmentAction(value);
    } else {
        T->SetCheckNum(value);
    }
}

inline void QIFReader::AmountLine(TParsedTransaction* T, const TagValue& tv) {
    pendingAmount_ = true;
    const double v = AmountOf(tv);
    if (v > 0) {
        T->SetAmountIn(v);
        T->SetAmountOut(0);
    } else {
        T->SetAmountOut(0.0 - v);
        T->SetAmountIn(0);
    }
}

inline void QIFReader::SplitCategoryLine(TParsedTransaction* T, const QString& value) {
    if (!splitPart_ || splitPart_->HasCategory()) StartSplitPart();
    splitPart_->SetRawCategory(value);
    T->SetTouched();
}

// Without a split part, a "$" amount is the transaction's amount, or the amount transferred
// once that is set.
inline void QIFReader::SplitAmountLine(TParsedTransaction* T, const TagValue& tv) {
    pendingAmount_ = true;
    const double v = AmountOf(tv);
    if (splitPart_)
        splitPart_->SetSplitAmount(v);
    else if (T->Amount() != 0)
        T->SetAmountTransferred(v);
    else
        T->SetAmount(v);
}

inline void QIFReader::SplitMemoLine(const QString& value) {
    if (!splitPart_ || splitPart_->HasMemo()) StartSplitPart();
    splitPart_->SetRawMemo(value);
    splitPart_->SetMemo(value);
}

// A field with a two-letter tag: the second address line or the transaction type.
inline void QIFReader::LongFieldLine(TParsedTransaction* T, const TagValue& tv) {
    const QString& tag = tv.Tag;
    if (tag == QLatin1String("XA")) {
        T->SetAddress2(Trim(T->Address2() + QChar(' ') + tv.Value));
        return;
    }
    static const struct {
        const char* tag;
        const char* text;
    } transTypes[] = {{"KC", "Check transaction"},
                      {"KD", "Deposit transaction"},
                      {"KP", "Payment transaction"},
                      {"KI", "Investment transaction"},
                      {"KE", "Electronic payee transaction"}};
    for (const auto& k : transTypes) {
        if (tag == QLatin1String(k.tag)) {
            T->SetTransType(QString::fromLatin1(k.text));
            return;
        }
    }
}

// A date that does not convert becomes today's date, and is reported; so is 29 February of a
// year without it, which converts to no date (0).
void QIFReader::DateLine(TParsedTransaction* T, const QString& value) {
    pendingDate_ = true;
    T->SetRawDate(value);
    const TagValue tv{QStringLiteral("D"), {}, value, {}};
    TDateTime d = 0;
    if (TDateHelper::ConvertDate(RemoveAll(value, QStringLiteral(" ")), d, dateFormat_, 0)) {
        T->SetDate(d);
        if (d == 0) Unreadable(tv, MessageTexts::WrittenWithConversionDate);
        return;
    }
    T->SetDate(Clock::Today());
    Unreadable(tv, MessageTexts::ReadAsToday);
}

// An amount that does not convert is 0, and is reported.
double QIFReader::AmountOf(const TagValue& tv) {
    double v = 0;
    if (!TryParseAmount(tv.Value, v, false)) Unreadable(tv, MessageTexts::ReadAsZero);
    return v;
}

void QIFReader::Unreadable(const TagValue& tv, const TUserText& used) {
    if (report_) unreadable_.append({0, tv.Tag, tv.Value, used});
}

TParsedAccount* QIFReader::NewAccount(const QString& fileName) {
    auto* A = new TParsedAccount(fileName);
    A->SetCurrency(currency_);
    return A;
}

// An account header: the account read so far is done.
void QIFReader::NewCurrentAccount() {
    // An empty record started before the header belongs to no account.
    DropUntouchedPending();
    // The running balances written while reading stay as they are.
    DestroyIfEmpty(current_);
    current_ = NewAccount(fileName_);
}

void QIFReader::StartSplitPart() {
    TParsedTransaction* parent = pending_;
    auto* part = new TParsedTransaction(parent->Account());
    part->SetDate(parent->Date());
    part->SetRawDate(parent->RawDate());
    part->SetPayee(parent->Payee());
    parent->AddSplitTransaction(part); // parent becomes a split parent, part a split part
    splitPart_ = part;
}

void QIFReader::CompletePending() {
    TParsedTransaction* T = pending_;
    pending_ = nullptr;
    splitPart_ = nullptr;
    if (!T) return;
    if (!T->isTouched()) {
        unreadable_.clear();
        delete T;
        return;
    }
    ++row_;
    // A record without date and amount would be written as 0.00 on the day of the conversion:
    // nothing in it is the statement's, so it is left out, and named.
    if (section_ != SecMemorized && !pendingDate_ && !pendingAmount_) {
        LeaveOut(T, TUserText(MessageTexts::NoDateNoAmount, {QString::number(row_)}));
        return;
    }
    ++count_;
    T->SetRow(row_);
    NameMissingValues(T);
    ReportUnreadable(row_);
    if (T->SplitParent()) {
        bool anyAmount = false;
        for (const TParsedTransaction* part : T->Split())
            anyAmount = anyAmount || part->SplitAmount() != 0;
        if (!anyAmount) {
            T->SetSplitParent(false);
            T->ClearSplit();
        }
    }
    if (!T->SplitPart()) {
        if (TParsedAccount* A = T->Account()) {
            A->SetBalance(A->Balance() + T->AmountIn() - T->AmountOut());
            T->SetBalance(A->Balance());
        }
    }
    const QIFOptions& o = Options();
    RemapFields(*T, o.remapPayee, o.remapMemo, o.remapCheck, o.remapCategory);
    if (section_ == SecMemorized) {
        if (viewMemorized_) viewMemorized_(T);
    } else if (view_) {
        view_(T);
    }
}

// A transaction record without a date line is written with the date of the conversion, one
// without an amount line as 0, with its date and texts; the report names the date first and the
// amount last. Memorized transactions carry neither and are not written.
void QIFReader::NameMissingValues(const TParsedTransaction* T) {
    if (!report_ || section_ == SecMemorized) return;
    if (!pendingDate_ && T->Date() == 0)
        unreadable_.prepend(
            {0, QStringLiteral("D"), QString(), TUserText(MessageTexts::WrittenWithConversionDate)});
    if (!pendingAmount_)
        unreadable_.append({0, QStringLiteral("T"), QString(), TUserText(MessageTexts::ReadAsZero)});
}

// Takes the record and the split parts it started out of their account, and names it.
void QIFReader::LeaveOut(TParsedTransaction* T, const TUserText& why) {
    unreadable_.clear();
    const QList<TParsedTransaction*> parts = T->Split();
    T->ClearSplit();
    qDeleteAll(parts);
    delete T;
    if (report_) report_->Note(why);
}

void QIFReader::ReportUnreadable(int row) {
    if (report_)
        for (UnreadableValue& v : unreadable_) {
            v.row = row;
            report_->values.append(std::move(v));
        }
    unreadable_.clear();
}

void QIFReader::DropUntouchedPending() {
    if (pending_ && !pending_->isTouched()) {
        unreadable_.clear();
        delete pending_;
        pending_ = nullptr;
        splitPart_ = nullptr;
    }
}

void QIFReader::DeliverCategory() {
    std::unique_ptr<TParsedCategory> C = std::move(category_);
    if (C && viewCategory_) viewCategory_(std::move(C));
}

void QIFReader::DestroyIfEmpty(TParsedAccount*& A) {
    if (A && !A->HasTransactions()) {
        delete A;
        A = nullptr;
    }
}

void QIFReader::Finish(bool cut) {
    if (category_) DeliverCategory();
    if (pending_) {
        if (!pending_->isTouched()) {
            DropUntouchedPending();
        } else if (cut && section_ != SecMemorized && (!pendingDate_ || !pendingAmount_)) {
            // The last record has no end marker and lacks a date or an amount: the file was cut
            // inside it.
            TParsedTransaction* T = pending_;
            pending_ = nullptr;
            splitPart_ = nullptr;
            const TTextKey& endsInside = !pendingDate_ && !pendingAmount_
                                             ? MessageTexts::EndsInsideRecordNoDateNoAmount
                                         : !pendingDate_ ? MessageTexts::EndsInsideRecordNoDate
                                                         : MessageTexts::EndsInsideRecordNoAmount;
            LeaveOut(T, TUserText(endsInside, {QString::number(row_ + 1)}));
        } else {
            pending_->PopulateSecurityByName();
            CompletePending();
        }
    }
    DestroyIfEmpty(current_);
    DestroyIfEmpty(memorized_);
}

} // namespace

// ---- Line splitting ----------------------------------------------------------------------------

void SplitQIFLine(const QString& s, TagValue& tv) {
    tv.Tag.clear();
    tv.SubTag.clear();
    tv.Value.clear();
    tv.FullValue.clear();
    QString t = Trim(s);
    if (t.isEmpty()) return;
    if (t.startsWith(QChar('"'))) {
        t.remove(0, 1);
        if (t.endsWith(QChar('"'))) t.chop(1);
    }
    if (t.isEmpty()) return;
    const qsizetype tagLength = (t.at(0) == QChar('K') || t.at(0) == QChar('X')) ? 2 : 1;
    tv.Tag = t.left(tagLength);
    tv.FullValue = t.mid(tagLength);
    tv.Value = tv.FullValue;
    if (tv.Tag == QLatin1String("M") || tv.Tag == QLatin1String("!")) {
        const qsizetype colon = tv.Value.indexOf(QChar(':'));
        if (colon >= 0) {
            tv.SubTag = Trim(tv.FullValue.left(colon));
            tv.Value = Trim(tv.FullValue.mid(colon + 1));
        }
    }
}

// ---- Reader ------------------------------------------------------------------------------------

int TQIFParser::ParseStrings(const QStringList& list, const QString& filename,
                             const TLoadCallback& LoadCallback, const TImportItemCallback& ViewCallback,
                             const TImportCategoryItemCallback& ViewCategoryCallback,
                             const TImportMemorizedItemCallback& ViewMemorizedCallback,
                             const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                             const QString& aCurrency, ReadReport* report) {
    (void)ResetCallback; // part of the reader protocol; the QIF reader never resets its receiver
    QIFReader reader(list, filename, LoadCallback, ViewCallback, ViewCategoryCallback, ViewMemorizedCallback,
                     aDateFormat, aCurrency, report);
    return reader.Run();
}

int TQIFParser::ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency) {
    try {
        QByteArray bytes;
        QString error;
        if (!ReadRegularFile(filename, bytes, error)) return 0;
        const QStringList lines = SplitLines(DecodeSystemText(bytes));
        return ParseStrings(lines, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                            ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
    } catch (...) {
        return 0;
    }
}
