// Small text and number routines shared by the recognisers and readers.
#pragma once

#include <QString>

// Every no-break space (U+00A0), and U+C2A0 (its two UTF-8 bytes read as one unit), becomes a
// plain space.
QString NormalizeSpaces(const QString& s);
// lo <= value <= hi.
bool InRange(int value, int lo, int hi);
// 32-bit FNV-1a of the UTF-8 bytes of s, as unsigned decimal text.
QString Fnv1aHashString(const QString& s);
int Max(int a, int b);
QString IfThenStr(bool cond, const QString& a, const QString& b);
