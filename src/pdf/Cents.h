// Amounts compared to the cent: sums of whole cents compare exactly, where sums of doubles drift.
#pragma once

#include <QtGlobal>

using Cents = qint64;

inline Cents ToCents(double amount) {
    return qRound64(amount * 100);
}
