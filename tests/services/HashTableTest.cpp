/*
 * Checks the string-keyed hash tables through their public calls: the hash arithmetic, when the
 * bucket count doubles, the order Keys returns, case-sensitive lookup, prefix listing and
 * deletion. Tracked counts its live instances through a shared int, so the object tests can see
 * which values a THashObject or TObjectArray destroys when a value is replaced or deleted, or when
 * the table itself is destroyed. Each test builds its own table, so no state passes from one test
 * to the next.
 */
#include "services/xlshash.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts how many of its kind are alive, so that ownership shows.
class Tracked : public TObject {
public:
    // The constructor raises the counter it was given and the destructor lowers it, so the counter
    // equals the number of Tracked objects not yet deleted; the int must outlive every Tracked
    // that points at it.
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }

private:
    int* alive_;
};

} // namespace

// An empty key hashes to 0, and a one-unit key k gives k + (k >> 5), so "a" gives 97 + 3 = 100; a
// unit above 255, such as 0x20AC, enters the hash as its full 16-bit value.
TEST(HashTable, HashValuesFollowTheTimes33Rule) {
    struct Case {
        QString key;
        quint32 hash;
    };
    // h = h * 33 + unit, then h + (h >> 5), both modulo 2^32.
    const Case cases[] = {
        {"", 0},
        {"a", 97 + (97 >> 5)},
        {"ab", (97 * 33 + 98) + ((97 * 33 + 98) >> 5)},
        {QString(QChar(0x20AC)), 0x20AC + (0x20AC >> 5)},
        // Wraps: 33^7 overflows 32 bits.
        {"zzzzzzzz",
         [] {
             quint32 h = 0;
             // The unsigned arithmetic wraps modulo 2^32 exactly as the table's hash must, so the
             // expected value is computed here rather than written out.
             for (int i = 0; i < 8; ++i)
                 h = h * 33u + 'z';
             return h + (h >> 5);
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THash::HashOf(c.key), c.hash) << c.key.toStdString();
}

// Eight keys fit in eight buckets, the ninth doubles the table to 16 and the seventeenth to 32, so
// a table grows only when its count would exceed its bucket count; reading all 17 keys back shows
// that every value survived the moves into new buckets.
TEST(HashTable, GrowsBeforeTheNinthAndSeventeenthKeys) {
    THashInteger table;
    EXPECT_EQ(table.BucketCount(), 8);
    for (int i = 1; i <= 8; ++i)
        table.SetValue(QString::number(i), i);
    EXPECT_EQ(table.BucketCount(), 8);
    table.SetValue("9", 9);
    EXPECT_EQ(table.BucketCount(), 16);
    for (int i = 10; i <= 16; ++i)
        table.SetValue(QString::number(i), i);
    EXPECT_EQ(table.BucketCount(), 16);
    table.SetValue("17", 17);
    EXPECT_EQ(table.BucketCount(), 32);
    EXPECT_EQ(table.Count(), 17);
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(table.GetValue(QString::number(i)), i) << i;
}

TEST(HashTable, KeysComeBucketByBucketNewestFirst) {
    THashInteger table;
    // "a" (hash 100) and "i" (hash 108) share bucket 4 of 8; "b" (101) is in bucket 5.
    table.SetValue("a", 1);
    table.SetValue("b", 2);
    table.SetValue("i", 3);
    // Computing the buckets from HashOf makes these assertions fail first if the hash rule
    // changes, before the order check can fail for an unclear reason.
    const quint32 ha = THash::HashOf("a") & 7, hb = THash::HashOf("b") & 7, hi = THash::HashOf("i") & 7;
    ASSERT_EQ(ha, hi);
    ASSERT_LT(ha, hb);
    // Within bucket 4 the later-inserted "i" comes before "a", and all of bucket 4 comes before
    // bucket 5.
    EXPECT_EQ(table.Keys(), (QStringList{"i", "a", "b"}));
}

TEST(HashTable, CaseZeroValuesPrefixesAndDeletion) {
    THashInteger table;
    table.SetValue("Key", 1);
    // "key" is a separate entry from "Key", and its value 0 equals what GetValue returns for the
    // missing "KEY", which is why KeyExists is needed to tell the two apart.
    table.SetValue("key", 0);
    table.SetValue("keyboard", 2);
    EXPECT_EQ(table.GetValue("Key"), 1);
    EXPECT_EQ(table.GetValue("key"), 0);
    EXPECT_EQ(table.GetValue("KEY"), 0);
    EXPECT_TRUE(table.KeyExists("key"));
    EXPECT_FALSE(table.KeyExists("KEY"));
    // Keys with a prefix returns every key that starts with it, in bucket order, hence the sort; a
    // prefix longer than any key gives an empty list, and an empty prefix gives all three keys.
    QStringList prefixed = table.Keys("key");
    prefixed.sort();
    EXPECT_EQ(prefixed, (QStringList{"key", "keyboard"}));
    EXPECT_EQ(table.Keys("keyboards"), QStringList());
    EXPECT_EQ(table.Keys("").size(), 3);
    table.DeleteKey("key");
    // Deleting a key that is not there changes nothing, so the count drops only by one.
    table.DeleteKey("absent");
    EXPECT_FALSE(table.KeyExists("key"));
    EXPECT_EQ(table.Count(), 2);
}

TEST(HashTable, PlainTableHoldsNoKeys) {
    THash table;
    EXPECT_FALSE(table.KeyExists("x"));
    EXPECT_TRUE(table.Keys().isEmpty());
}

TEST(HashTable, ObjectOwnership) {
    int alive = 0;
    auto outside = std::make_unique<Tracked>(&alive);
    {
        THashObject owning;
        owning.SetValue("a", new Tracked(&alive));
        owning.SetValue("a", new Tracked(&alive)); // the first is freed
        // Two objects are alive: the one owned by the unique_ptr and the second value; the first
        // value was destroyed when it was replaced.
        EXPECT_EQ(alive, 2);
        TObject* held = owning.GetValue("a");
        owning.SetValue("a", held); // the same object again stays alive
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(owning.GetValue("a"), held);
        owning.DeleteKey("a");
        // DeleteKey destroys an owned value, leaving only the object outside the table.
        EXPECT_EQ(alive, 1);

        owning.SetValue("kept", new Tracked(&alive));
        owning.SetFreeOnDestroy(false);
        owning.SetValue("borrowed", outside.get());
        // The borrowed pointer is the object the unique_ptr already owns, so storing it creates
        // nothing new: the count is that object plus "kept".
        EXPECT_EQ(alive, 2);
        owning.SetValue("borrowed", nullptr); // an entry made while not owning leaves its value
        EXPECT_EQ(alive, 2);
        owning.SetValue("borrowed", outside.get());
        owning.SetFreeOnDestroy(true); // entries keep the setting they were made with
    }
    EXPECT_EQ(alive, 1); // "kept" was freed, "borrowed" was not
    outside.reset();
}

// TObjectArray stores each unsigned key as its decimal text in the underlying THash, so the
// largest 32-bit value and zero both become ordinary string keys.
TEST(HashTable, ObjectArrayKeysAreDecimalTexts) {
    int alive = 0;
    TObjectArray array;
    array.SetValue(4294967295u, new Tracked(&alive));
    array.SetValue(0u, new Tracked(&alive));
    EXPECT_TRUE(array.KeyExists(4294967295u));
    EXPECT_TRUE(array.THash::KeyExists("4294967295"));
    EXPECT_TRUE(array.THash::KeyExists("0"));
    // A key that was never set yields a null pointer.
    EXPECT_EQ(array.GetValue(1u), nullptr);
    array.Delete(0u);
    // Delete frees the stored value, just as an owning table does, so one of the two Tracked
    // objects is left.
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(array.KeyExists(0u));
}
