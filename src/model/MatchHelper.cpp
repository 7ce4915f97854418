#include "model/MatchHelper.h"

#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/texthash/TextHash.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Characters a value loses before it is compared: these ASCII ones, as a bit set ...
constexpr std::uint64_t AsciiBits(const char* chars, unsigned from) {
    std::uint64_t bits = 0;
    for (const char* c = chars; *c; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (u >= from && u < from + 64) bits |= std::uint64_t{1} << (u - from);
    }
    return bits;
}
constexpr char kIgnoredAscii[] = "():/$*&\\|.=-#'`";
constexpr std::uint64_t kIgnoredLow = AsciiBits(kIgnoredAscii, 0);
constexpr std::uint64_t kIgnoredHigh = AsciiBits(kIgnoredAscii, 64);

// ... and a few signs beyond ASCII.
constexpr bool IsIgnoredValueChar(char16_t c) {
    if (c < 64) return (kIgnoredLow >> c) & 1;
    if (c < 128) return (kIgnoredHigh >> (c - 64)) & 1;
    switch (c) {
    case u'\u20AC': // euro
    case u'\u00A3': // pound
    case u'\u00A5': // yen
    case u'\u00C2': // stray lead byte of a mis-decoded UTF-8 sign
    case u'\u2122': // trade mark
    case u'\u00AE': // registered
        return true;
    default:
        return false;
    }
}

// Upper case of one UTF-16 unit, as AnsiUpperCase maps it.
constexpr char16_t UpperUnit(char16_t c) {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    return QChar::toUpper(c);
}

// What the normalisation makes of each ASCII character: kDropped, or the upper-cased character.
constexpr char16_t kDropped = 0xFFFF;
constexpr auto kAsciiNormal = [] {
    std::array<char16_t, 128> table{};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = IsIgnoredValueChar(c) ? kDropped : UpperUnit(c);
    return table;
}();

// The value as Match compares it, written to `out` (room for value.size() units); returns its
// length. In one pass: the ignored characters go; "payment s" of what is left (any letter case)
// becomes "payment_s", so that the two words stay apart; spaces go; the rest is upper-cased.
// The replacement needs no length test: text holding "payment s" is longer than 5 characters.
// At most `limit` units are written: they are the start of the whole result, since each unit
// depends only on the text before it and the next kept character.
qsizetype NormalizeInto(QStringView value, char16_t* out, qsizetype limit) {
    const char16_t* in = value.utf16();
    const qsizetype n = value.size();
    qsizetype len = 0;
    qsizetype run = 0; // units written since the last space that was left out
    for (qsizetype i = 0; i < n && len < limit; ++i) {
        const char16_t c = in[i];
        char16_t u;
        if (c < 128) {
            u = kAsciiNormal[c];
            if (u == kDropped) continue;
        } else {
            if (IsIgnoredValueChar(c)) continue;
            u = QChar::toUpper(c);
        }
        if (u != u' ') {
            out[len++] = u;
            ++run;
            continue;
        }
        // A space: kept as "_" when "payment" ends just before it and an s follows it.
        bool keep = false;
        if (run >= 7 && QStringView(out + len - 7, 7) == u"PAYMENT") {
            qsizetype k = i + 1;
            while (k < n && IsIgnoredValueChar(in[k]))
                ++k;
            keep = k < n && UpperUnit(in[k]) == u'S';
        }
        if (keep) {
            out[len++] = u'_';
            ++run;
        } else {
            run = 0;
        }
    }
    return len;
}

// Keyword lists are constants of the recognisers: parse each once.
TextMap<QStringList>& CandidateCache() {
    static TextMap<QStringList> cache;
    return cache;
}

QStringList ParseCandidates(const QString& matchesAsString) {
    QString text = AnsiUpperCase(matchesAsString);
    text.remove(QChar(' '));
    text.remove(QChar('.'));
    return SplitDelimited(text, QChar(','), QChar('"'), false);
}

const QStringList& Candidates(const QString& matchesAsString) {
    TextMap<QStringList>& cache = CandidateCache();
    const auto it = cache.find(matchesAsString);
    if (it != cache.end()) return it->second;
    return cache.emplace(matchesAsString, ParseCandidates(matchesAsString)).first->second;
}

inline bool SameUnits(const QChar* a, const QChar* b, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool TestCandidate(QStringView value, QStringView candidate, bool HasToBeExact, bool HastoStartWith) {
    const qsizetype n = candidate.size();
    if (HasToBeExact) return n == value.size() && SameUnits(candidate.data(), value.data(), n);
    if (n == 0 || n > value.size()) return false;
    if (HastoStartWith) return SameUnits(candidate.data(), value.data(), n);
    return value.contains(candidate);
}

const StateResetRegistrar resetCache(&TMatchHelper::ResetCache);

} // namespace

void TMatchHelper::ResetCache() {
    CandidateCache().clear();
}

QString TMatchHelper::NormalizeValue(const QString& sValue) {
    QString v(sValue.size(), Qt::Uninitialized);
    v.truncate(NormalizeInto(sValue, reinterpret_cast<char16_t*>(v.data()), v.size()));
    return v;
}

bool TMatchHelper::Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue) {
    if (MatchesAsString.isEmpty() && ExtraValue.isEmpty()) return false;
    QVarLengthArray<char16_t, 256> buffer(sValue.size());
    const QStringView value(buffer.data(), NormalizeInto(sValue, buffer.data(), buffer.size()));
    const QStringList& candidates = Candidates(MatchesAsString);
    for (const QString& candidate : candidates)
        if (TestCandidate(value, candidate, HasToBeExact, HastoStartWith)) return true;
    const QString extra = AnsiUpperCase(ExtraValue);
    if (!extra.isEmpty() && IndexOfText(candidates, extra) < 0)
        return TestCandidate(value, extra, HasToBeExact, HastoStartWith);
    return false;
}

TNormalizedValue::TNormalizedValue(QStringView value, qsizetype limit)
    : buf_(limit < 0 ? value.size() : std::min(value.size(), limit)) {
    buf_.resize(NormalizeInto(value, buf_.data(), buf_.size()));
}

namespace {

// The units a text holds, as bits: letters and digits one each, other units sharing the rest. A
// text can hold a candidate only when it holds every unit of it.
quint64 UnitMask(QStringView text) {
    quint64 mask = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int bit = u >= u'A' && u <= u'Z'   ? u - u'A'
                        : u >= u'0' && u <= u'9' ? 26 + (u - u'0')
                                                 : 36 + u % 28;
        mask |= quint64{1} << bit;
    }
    return mask;
}

} // namespace

TMatchList::TMatchList(const QString& MatchesAsString) : candidates_(ParseCandidates(MatchesAsString)) {
    for (const QString& candidate : candidates_) {
        units_.push_back(UnitMask(candidate));
        longest_ = std::max(longest_, candidate.size());
        if (candidate.isEmpty())
            hasEmpty_ = true;
        else if (!firstUnits_.contains(candidate[0]))
            firstUnits_ += candidate[0];
    }
}

bool TMatchList::MayBeOrStartValue(QStringView value) const {
    if (hasEmpty_) return true;
    // The first unit of the normalised value is the first character that is neither dropped nor a
    // space, upper-cased (a space only stays, as "_", after "PAYMENT").
    for (const QChar c : value) {
        const char16_t u = c.unicode() < 128                 ? kAsciiNormal[c.unicode()]
                           : IsIgnoredValueChar(c.unicode()) ? kDropped
                                                             : QChar::toUpper(c.unicode());
        if (u == kDropped || u == u' ') continue;
        return firstUnits_.contains(QChar(u));
    }
    return false; // nothing is left, and no candidate is empty
}

bool TMatchList::Match(const TNormalizedValue& value, bool HasToBeExact, bool HastoStartWith) const {
    const QStringView v = value.View();
    if (HasToBeExact || HastoStartWith) {
        for (const QString& candidate : candidates_)
            if (TestCandidate(v, candidate, HasToBeExact, HastoStartWith)) return true;
        return false;
    }
    // Searching a value for every candidate cost a search each: a candidate with a unit the value
    // does not hold is passed over (a line of 150,000 header names is tested against long lists).
    const quint64 held = UnitMask(v);
    for (qsizetype i = 0; i < candidates_.size(); ++i)
        if ((units_[static_cast<size_t>(i)] & ~held) == 0 && TestCandidate(v, candidates_[i], false, false))
            return true;
    return false;
}

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                            const QString& NegativeMatch, bool NegativeMatchStart, bool dry) {
    int result = -1;
    QString remembered;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString item = UpperCase(AnsiUpperCase(list[i]));
        if (ExcludeList && IndexOfText(*ExcludeList, item) >= 0) continue;
        if (!NegativeMatch.isEmpty() && Match(item, NegativeMatch, false, NegativeMatchStart, QString()))
            continue;
        QString text = item;
        const qsizetype hash = item.indexOf(QChar('#'));
        int number = 0;
        if (hash >= 0 && TryStrToInt(item.mid(hash + 1), number)) text = Trim(item.left(hash));
        if (Match(text, MatchesAsString, HasToBeExact, HastoStartWith, ExtraValue)) {
            result = static_cast<int>(i);
            remembered = item;
            break; // later items never replace the first match
        }
    }
    if (result >= 0 && ExcludeList && !remembered.isEmpty() && !dry) ExcludeList->append(remembered);
    return result;
}
