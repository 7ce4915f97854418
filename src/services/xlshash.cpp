/*
 * Chained hash tables. A vector of bucket heads is indexed by the key's hash masked with the
 * bucket count minus one. FindOrAdd asks the subclass's CreateEntry for an entry of the right kind
 * and pushes it at the front of its bucket. Grow doubles the buckets once the count reaches the
 * bucket count. Entries free the objects they own when they are deleted, whether by DeleteKey or
 * by the table's destructor.
 */
#include "services/xlshash.h"

THashObjectEntry::~THashObjectEntry() {
    if (FreeOnDestroy) delete Value;
}

THash::THash() : Fields(8, nullptr) {}

THash::~THash() {
    // Entries are deleted through THashEntry's virtual destructor, so object entries free what
    // they own along with their keys.
    for (THashEntry* head : Fields) {
        while (head) {
            THashEntry* next = head->Next;
            delete head;
            head = next;
        }
    }
}

// Multiplies by 33 and adds each UTF-16 unit, then folds in the high bits. For "ab": h = 97, then
// 97*33+98 = 3299, and 3299 + (3299>>5) = 3299 + 103 = 3402. With the first 8 buckets that is
// bucket 3402 & 7 = 2.
quint32 THash::HashOf(const QString& key) {
    quint32 h = 0;
    for (const QChar c : key)
        h = h * 33u + c.unicode();
    return h + (h >> 5);
}

THashEntry* THash::Find(const QString& key) const {
    const quint32 hash = HashOf(key);
    // The full hash is compared before the key, so most other entries in the bucket are passed
    // without a string comparison.
    for (THashEntry* e = Fields[hash & static_cast<quint32>(FieldMaxValue)]; e; e = e->Next)
        if (e->Hash == hash && e->Key == key) return e;
    return nullptr;
}

THashEntry* THash::FindOrAdd(const QString& key) {
    // The table doubles once it holds as many entries as buckets, even for a key it has.
    if (FieldMaxValue < FieldCount) Grow(1);
    if (THashEntry* found = Find(key)) return found;
    THashEntry* entry = CreateEntry();
    // The base THash makes no entries, so it answers none here and its count never rises.
    if (!entry) return nullptr;
    ++FieldCount;
    entry->Key = key;
    entry->Hash = HashOf(key);
    THashEntry*& head = Fields[entry->Hash & static_cast<quint32>(FieldMaxValue)];
    entry->Next = head;
    head = entry;
    return entry;
}

void THash::Grow(int shift) {
    const qsizetype oldCount = static_cast<qsizetype>(Fields.size());
    const qsizetype newCount = oldCount << shift;
    // A negative FMaxCapacity means no bound. With a bound reached, the bucket count stays the
    // same and the chains grow longer instead.
    if (FMaxCapacity >= 0 && FMaxCapacity < newCount) return;
    Fields.resize(static_cast<size_t>(newCount), nullptr);
    FieldMaxValue = static_cast<int>(newCount - 1);
    // Entries that move go to the front of their new bucket; the others keep their order.
    for (qsizetype i = 0; i < oldCount; ++i) {
        THashEntry* prev = nullptr;
        THashEntry* e = Fields[static_cast<size_t>(i)];
        while (e) {
            THashEntry* next = e->Next;
            // With shift 1, as FindOrAdd calls it, an entry of bucket i either stays or moves to i
            // + oldCount. For example, hash 0x1D sits in bucket 5 of 8 and goes to bucket 13 of
            // 16. Moved entries land at oldCount or beyond, so this loop never meets them again.
            const size_t index = e->Hash & static_cast<quint32>(FieldMaxValue);
            if (index != static_cast<size_t>(i)) {
                (prev ? prev->Next : Fields[static_cast<size_t>(i)]) = next;
                e->Next = Fields[index];
                Fields[index] = e;
            } else {
                prev = e;
            }
            e = next;
        }
    }
}

bool THash::KeyExists(const QString& sKey) const {
    return Find(sKey) != nullptr;
}

void THash::DeleteKey(const QString& sKey) {
    const quint32 hash = HashOf(sKey);
    // Walks the links rather than the entries, so a bucket head and an inner entry are removed the
    // same way. The buckets never shrink.
    THashEntry** link = &Fields[hash & static_cast<quint32>(FieldMaxValue)];
    while (THashEntry* e = *link) {
        if (e->Hash == hash && e->Key == sKey) {
            *link = e->Next;
            delete e;
            --FieldCount;
            return;
        }
        link = &e->Next;
    }
}

QStringList THash::Keys() const {
    return Keys(QString());
}

QStringList THash::Keys(const QString& StartKey) const {
    QStringList keys;
    for (const THashEntry* head : Fields)
        for (const THashEntry* e = head; e; e = e->Next)
            if (e->Key.startsWith(StartKey, Qt::CaseSensitive)) keys << e->Key;
    return keys;
}

int THashInteger::GetValue(const QString& Key) const {
    const auto* e = static_cast<const THashIntEntry*>(Find(Key));
    return e ? e->Value : 0;
}

void THashInteger::SetValue(const QString& Key, int Value) {
    static_cast<THashIntEntry*>(FindOrAdd(Key))->Value = Value;
}

THashEntry* THashObject::CreateEntry() {
    auto* e = new THashObjectEntry;
    e->FreeOnDestroy = FFreeOnDestroy;
    return e;
}

TObject* THashObject::GetValue(const QString& Key) const {
    const auto* e = static_cast<const THashObjectEntry*>(Find(Key));
    return e ? e->Value : nullptr;
}

void THashObject::SetValue(const QString& Key, TObject* Value) {
    auto* e = static_cast<THashObjectEntry*>(FindOrAdd(Key));
    if (e->Value == Value) return; // storing the held object again must not free it
    // Only an owning entry deletes the old object; otherwise the caller keeps charge of it.
    if (e->FreeOnDestroy) delete e->Value;
    e->Value = Value;
}
