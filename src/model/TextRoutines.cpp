/*
 * Small string and integer helpers, each a function of its arguments alone.
 */
#include "model/TextRoutines.h"

#include <algorithm>
#include <cstdint>

QString NormalizeSpaces(const QString& s) {
    const auto noBreak = [](QChar c) { return c.unicode() == 0x00A0 || c.unicode() == 0xC2A0; };
    if (std::none_of(s.begin(), s.end(), noBreak)) return s; // shared, not copied
    QString r = s;
    for (QChar& c : r)
        if (noBreak(c)) c = QChar(' ');
    return r;
}

bool InRange(int value, int lo, int hi) {
    return lo <= value && value <= hi;
}

QString Fnv1aHashString(const QString& s) {
    // The standard 32-bit FNV offset basis and prime; unsigned arithmetic wraps the product modulo
    // 2^32.
    std::uint32_t hash = 2166136261u;
    const QByteArray bytes = s.toUtf8();
    for (const char b : bytes) {
        // XOR before multiply is what makes this the 1a variant.
        hash ^= static_cast<std::uint8_t>(b);
        hash *= 16777619u;
    }
    return QString::number(hash);
}

int Max(int a, int b) {
    return a > b ? a : b;
}

QString IfThenStr(bool cond, const QString& a, const QString& b) {
    return cond ? a : b;
}
