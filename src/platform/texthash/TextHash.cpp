/*
 * Hashes a text's UTF-16 code units with libsodium's keyed short hash under a key drawn once per
 * process, and fixes Qt's global seed. The key is drawn on first use unless PrepareTextHashing
 * draws it earlier.
 */
#include "platform/texthash/TextHash.h"

#include <QHashFunctions>
#include <array>
#include <cstdlib>
#include <cstring>
#include <sodium.h>

namespace {

using Key = std::array<unsigned char, crypto_shorthash_KEYBYTES>;

const Key& ProcessKey() {
    static const Key key = [] {
        // sodium_init only fails when the system has no source of randomness to give.
        if (sodium_init() < 0) std::abort();
        Key k;
        crypto_shorthash_keygen(k.data());
        return k;
    }();
    return key;
}

} // namespace

std::size_t TextHash::operator()(QStringView s) const {
    unsigned char out[crypto_shorthash_BYTES];
    // Hashes the raw bytes, two per QChar: a 5-character view feeds 10 bytes.
    crypto_shorthash(out, reinterpret_cast<const unsigned char*>(s.data()),
                     static_cast<unsigned long long>(s.size()) * sizeof(QChar), ProcessKey().data());
    std::size_t h;
    static_assert(sizeof(h) <= sizeof(out));
    std::memcpy(&h, out, sizeof(h));
    return h;
}

void PrepareTextHashing() {
    QHashSeed::setDeterministicGlobalSeed();
    ProcessKey();
}
