// Hashing of texts without Qt's vector AES string hash.
//
// With a process-wide random seed, Qt hashes strings with vector AES instructions. On the machines
// measured, a process that had run them ran all of its code slower, not only the hashing: a
// conversion of a million transactions took a third longer, although the hashing itself was a
// small part of it. So the program gives Qt a fixed seed (PrepareTextHashing), with which Qt
// hashes without them, and every table keyed by the texts of a statement is a TextMap or TextSet:
// SipHash-2-4 under a key drawn once per process, so that a hostile file still cannot make its
// texts collide. Qt's own tables keep keys the program or the user's own files choose.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

// Not noexcept, on purpose: the standard library's tables keep each key's hash beside it only for
// a hasher that may throw or that it does not take for cheap. Without the kept hash, a table
// hashes its keys again whenever it grows, and a look-up hashes the keys it walks past in a
// bucket; a keyed hash of long texts is worth keeping.
struct TextHash {
    using is_transparent = void; // looks up by view, without making a QString
    std::size_t operator()(QStringView s) const;
    std::size_t operator()(const QString& s) const { return (*this)(QStringView(s)); }
};
static_assert(!std::is_nothrow_invocable_v<TextHash, QStringView>,
              "the tables keep the hash of a throwing hasher");

struct TextEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

template <typename Value>
using TextMap = std::unordered_map<QString, Value, TextHash, TextEqual>;
using TextSet = std::unordered_set<QString, TextHash, TextEqual>;

// Gives Qt's hash tables their fixed seed and draws the process key. Called first thing, before
// any table exists, by the program and alike by every test and benchmark program, so that they
// hash as the program does.
void PrepareTextHashing();
