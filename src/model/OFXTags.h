// The tags the OFX reader knows: what each means to it, and the table that finds a tag's meaning by
// its text as written.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace ofx {

// Values of a transaction kept until the transaction is complete.
enum Slot : int {
    sType,
    sPosted,
    sUser,
    sSettle,
    sTrade,
    sAmount,
    sFitId,
    sName,
    sMemo,
    sCheckNum,
    sRefNum,
    sRate,
    sCurrency,
    sSecId,
    sSecIdType,
    sUnits,
    sUnitPrice,
    sMarkup,
    sCommission,
    sFees,
    sOptSellType,
    sOptBuyType,
    sSlotCount
};
static_assert(sSlotCount <= 32, "the pending values keep their presence in one 32-bit set");

enum class TagId : quint8 {
    Other,
    // The end of the file's text.
    OfxEnd,
    // Security list.
    SecList,
    SecListEnd,
    SecInfoEnd,
    UniqueId,
    UniqueIdType,
    SecName,
    Ticker,
    // Statement boundaries.
    StmtRs,
    CcStmtRs,
    InvStmtRs,
    BankTranList,
    StmtRsEnd,
    CcStmtRsEnd,
    InvStmtRsEnd,
    // Account tags.
    AcctId,
    CcAcctTo,
    CcAcctToEnd,
    BankAcctTo,
    BankAcctToEnd,
    BankId,
    BranchId,
    IntuBid,
    Org,
    Fid,
    AcctType,
    DtStart,
    DtEnd,
    CurDef,
    LedgerBal,
    AvailBal,
    LedgerBalEnd,
    BalAmt,
    // Transaction value tags.
    TrnType,
    DtPosted,
    DtUser,
    DtSettle,
    DtTrade,
    TrnAmt,
    Total,
    FitId,
    Name,
    Memo,
    CheckNum,
    RefNum,
    CurRate,
    CurSym,
    Units,
    UnitPrice,
    Markup,
    Commission,
    Fees,
    OptSellType,
    OptBuyType,
};

// What a tag means to the reader; worked out once per distinct tag text and call.
struct TagInfo {
    TagId id = TagId::Other;
    bool opensTransaction = false;
    bool closesTransaction = false;
    QString action;        // investment action of an opening tag ("" for <STMTTRN>)
    int slot = -1;         // the transaction value the tag gives, if any
    bool entities = false; // the value is stored with its character entities decoded
    bool closing = false;  // an end tag ("</...>"), which takes no value
};

// What the tag (as TagName gives it) means to the reader.
TagInfo ClassifyTag(const QString& tag);

// The tag as the reader compares it: upper-cased (ASCII), without blanks before its ">"
// ("<stmttrn >" is "<STMTTRN>").
QString TagName(QStringView raw);

// The tags met in one call, found by their text as written (a view into the work buffer), so
// that a pair costs no allocation and no upper-casing for its tag once the tag is known.
class TagTable {
public:
    // What the tag means; valid until the next call.
    const TagInfo* Find(QStringView raw) {
        // Statements repeat the same run of tags: the tag that followed this one last time is
        // tried first, without hashing.
        Entry* e = last_ ? last_->next : nullptr;
        if (!e || !SameText(e->raw, raw)) {
            e = Lookup(raw);
            if (!e) {
                // The table is full: a file of ever new tags is told apart without being kept.
                last_ = nullptr;
                unkept_ = ClassifyTag(TagName(raw));
                return &unkept_;
            }
            if (last_) last_->next = e;
        }
        last_ = e;
        return &e->info;
    }

private:
    struct Entry {
        QString raw;
        std::uint64_t hash;
        TagInfo info;
        Entry* next = nullptr; // the tag met after this one the last time
    };

    static bool SameText(const QString& a, QStringView b) {
        return a.size() == b.size() && std::memcmp(a.constData(), b.data(), sizeof(QChar) * b.size()) == 0;
    }

    Q_NEVER_INLINE Entry* Lookup(QStringView raw) {
        if (slots_.empty()) slots_.assign(128, nullptr);
        const std::uint64_t h = Hash(raw);
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>(h) & mask;
        while (Entry* e = slots_[i]) {
            if (e->hash == h && SameText(e->raw, raw)) return e;
            i = (i + 1) & mask;
        }
        if (entries_.size() >= kMaxKeptTags) return nullptr;
        entries_.push_back({raw.toString(), h, ClassifyTag(TagName(raw))});
        Entry* added = &entries_.back();
        slots_[i] = added;
        if (entries_.size() * 2 > slots_.size()) Grow();
        return added;
    }

    static std::uint64_t Hash(QStringView v) {
        std::uint64_t h = 14695981039346656037ull;
        for (const QChar c : v) {
            h ^= c.unicode();
            h *= 1099511628211ull;
        }
        return h ^ (h >> 29);
    }

    void Grow() {
        std::vector<Entry*> grown(slots_.size() * 2, nullptr);
        const std::size_t mask = grown.size() - 1;
        for (Entry& e : entries_) {
            std::size_t i = static_cast<std::size_t>(e.hash) & mask;
            while (grown[i])
                i = (i + 1) & mask;
            grown[i] = &e;
        }
        slots_.swap(grown);
    }

    // Statements use a few dozen distinct tags.
    static constexpr std::size_t kMaxKeptTags = 4096;

    std::deque<Entry> entries_; // a deque keeps the entries in place while it grows
    std::vector<Entry*> slots_;
    Entry* last_ = nullptr;
    TagInfo unkept_;
};

} // namespace ofx
