// Chained hash tables keyed by UTF-16 strings: key -> integer, key -> object (optionally owning
// it), and unsigned number -> object keyed by the number's decimal text.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// Root of the objects an object table can hold and free.
class TObject {
public:
    virtual ~TObject() = default;
};

class THashEntry {
public:
    virtual ~THashEntry() = default;
    THashEntry* Next = nullptr; // next entry of the same bucket
    quint32 Hash = 0;           // the key's full hash
    QString Key;
};

class THashIntEntry : public THashEntry {
public:
    int Value = 0;
};

class THashObjectEntry : public THashEntry {
public:
    ~THashObjectEntry() override;
    bool FreeOnDestroy = false;
    TObject* Value = nullptr;
};

class THash {
public:
    THash();
    virtual ~THash();
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;

    bool KeyExists(const QString& sKey) const;
    void DeleteKey(const QString& sKey);
    // Every key, bucket by bucket from bucket 0, newest first within a bucket.
    QStringList Keys() const;
    // Only the keys that start with StartKey (case-sensitive; empty selects all).
    QStringList Keys(const QString& StartKey) const;
    int Count() const { return FieldCount; }
    int BucketCount() const { return static_cast<int>(Fields.size()); }

    static quint32 HashOf(const QString& key);

protected:
    // A new entry of the table's kind; none in the base, which therefore holds no keys.
    virtual THashEntry* CreateEntry() { return nullptr; }
    THashEntry* Find(const QString& key) const;
    // The entry of `key`, added when missing; none when the table cannot make entries.
    THashEntry* FindOrAdd(const QString& key);

private:
    void Grow(int shift);

    std::vector<THashEntry*> Fields; // bucket heads; the length is a power of two
    int FieldMaxValue = 7;           // bucket count - 1, the mask of a hash
    int FieldCount = 0;
    int FMaxCapacity = -1; // no bound
};

class THashInteger : public THash {
public:
    // 0 for a missing key.
    int GetValue(const QString& Key) const;
    void SetValue(const QString& Key, int Value);

protected:
    THashEntry* CreateEntry() override { return new THashIntEntry; }
};

class THashObject : public THash {
public:
    THashObject() = default;
    explicit THashObject(bool AFreeOnDestroy) : FFreeOnDestroy(AFreeOnDestroy) {}

    // Applies to entries created from now on; existing entries keep their own setting.
    bool FreeOnDestroy() const { return FFreeOnDestroy; }
    void SetFreeOnDestroy(bool value) { FFreeOnDestroy = value; }

    // None for a missing key.
    TObject* GetValue(const QString& Key) const;
    // Frees the object the entry owned before, unless it is the very object stored again.
    void SetValue(const QString& Key, TObject* Value);

protected:
    THashEntry* CreateEntry() override;

private:
    bool FFreeOnDestroy = true;
};

class TObjectArray : public THashObject {
public:
    TObjectArray() = default;
    explicit TObjectArray(bool AFreeOnDestroy) : THashObject(AFreeOnDestroy) {}

    TObject* GetValue(quint32 Key) const { return THashObject::GetValue(KeyText(Key)); }
    void SetValue(quint32 Key, TObject* Value) { THashObject::SetValue(KeyText(Key), Value); }
    bool KeyExists(quint32 Key) const { return THash::KeyExists(KeyText(Key)); }
    void Delete(quint32 Key) { DeleteKey(KeyText(Key)); }

private:
    static QString KeyText(quint32 Key) { return QString::number(Key); }
};
