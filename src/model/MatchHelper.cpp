#include "model/MatchHelper.h"

#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/texthash/TextHash.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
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

QStringList ParseCandidates(const QString& matchesAsString) {
    QString text = AnsiUpperCase(matchesAsString);
    text.remove(QChar(' '));
    text.remove(QChar('.'));
    return SplitDelimited(text, QChar(','), QChar('"'), false);
}

// Keyword lists are constants of the recognisers: compile each once.
TextMap<KeywordSet>& CompiledLists() {
    static TextMap<KeywordSet> cache;
    return cache;
}

const KeywordSet& Compiled(const QString& matchesAsString) {
    TextMap<KeywordSet>& cache = CompiledLists();
    const auto it = cache.find(matchesAsString);
    if (it != cache.end()) return it->second;
    return cache.emplace(matchesAsString, KeywordSet(matchesAsString)).first->second;
}

// The test of one candidate that is not in a compiled list (Match's extra value).
bool TestCandidate(QStringView value, QStringView candidate, bool HasToBeExact, bool HastoStartWith) {
    if (HasToBeExact) return candidate == value;
    if (candidate.isEmpty()) return false;
    return HastoStartWith ? value.startsWith(candidate) : value.contains(candidate);
}

const StateResetRegistrar resetCache(&TMatchHelper::ResetCache);

} // namespace

void TMatchHelper::ResetCache() {
    CompiledLists().clear();
}

QString TMatchHelper::NormalizeValue(const QString& sValue) {
    QString v(sValue.size(), Qt::Uninitialized);
    v.truncate(NormalizeInto(sValue, reinterpret_cast<char16_t*>(v.data()), v.size()));
    return v;
}

bool TMatchHelper::Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue) {
    if (MatchesAsString.isEmpty() && ExtraValue.isEmpty()) return false;
    const KeywordSet& candidates = Compiled(MatchesAsString);
    // An exact test against the list alone needs no more of the value than one unit past its
    // longest candidate: a value that long equals none.
    const qsizetype limit = HasToBeExact && ExtraValue.isEmpty()
                                ? std::min(sValue.size(), candidates.Longest() + 1)
                                : sValue.size();
    QVarLengthArray<char16_t, 256> buffer(limit);
    const QStringView value(buffer.data(), NormalizeInto(sValue, buffer.data(), limit));
    if (candidates.Test(value, HasToBeExact, HastoStartWith)) return true;
    if (ExtraValue.isEmpty()) return false;
    // The extra value is one more candidate, unless the list holds it already.
    const QString extra = AnsiUpperCase(ExtraValue);
    return !candidates.HoldsText(extra) && TestCandidate(value, extra, HasToBeExact, HastoStartWith);
}

TNormalizedValue::TNormalizedValue(QStringView value, qsizetype limit)
    : buf_(limit < 0 ? value.size() : std::min(value.size(), limit)) {
    buf_.resize(NormalizeInto(value, buf_.data(), buf_.size()));
}

KeywordSet::KeywordSet(const QString& MatchesAsString) {
    const QStringList candidates = ParseCandidates(MatchesAsString);
    std::vector<const QString*> sorted;
    for (const QString& c : candidates) {
        longest_ = std::max(longest_, c.size());
        if (c.isEmpty()) {
            holdsEmpty_ = true;
            continue;
        }
        shortest_ = shortest_ == 0 ? c.size() : std::min(shortest_, c.size());
        sorted.push_back(&c);
    }
    // By first unit, then one unit before longer ones, then by second unit; a repeat lands next to
    // its first copy and is kept once (it changes no answer).
    auto key = [](const QString* c) {
        return std::make_tuple((*c)[0].unicode(), c->size() > 1,
                               c->size() > 1 ? (*c)[1].unicode() : char16_t(0));
    };
    std::sort(sorted.begin(), sorted.end(), [&](const QString* a, const QString* b) {
        return key(a) != key(b) ? key(a) < key(b) : *a < *b;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const QString* a, const QString* b) { return *a == *b; }),
                 sorted.end());

    for (const QString* candidate : sorted) {
        const QString& c = *candidate;
        const char16_t first = c[0].unicode();
        Group* group = nullptr;
        if (first < asciiGroups_.size()) {
            group = &asciiGroups_[first];
        } else {
            if (otherGroups_.empty() || otherGroups_.back().first != first)
                otherGroups_.emplace_back(first, Group());
            group = &otherGroups_.back().second;
        }
        const auto index = static_cast<quint32>(entries_.size());
        if (group->begin == group->end) group->begin = group->longer = index;
        group->end = index + 1;
        if (c.size() == 1) group->longer = index + 1;
        entries_.push_back(Entry{static_cast<quint32>(units_.size()), static_cast<quint32>(c.size()),
                                 c.size() > 1 ? c[1].unicode() : char16_t(0)});
        units_ += c;
    }
}

const KeywordSet::Group* KeywordSet::GroupOf(char16_t unit) const {
    if (unit < asciiGroups_.size()) {
        const Group& g = asciiGroups_[unit];
        return g.begin == g.end ? nullptr : &g;
    }
    const auto it =
        std::lower_bound(otherGroups_.begin(), otherGroups_.end(), unit,
                         [](const std::pair<char16_t, Group>& g, char16_t u) { return g.first < u; });
    return it != otherGroups_.end() && it->first == unit ? &it->second : nullptr;
}

// A candidate starts at `at` (whole: and ends where the value ends).
bool KeywordSet::StartsAt(QStringView v, qsizetype at, bool whole) const {
    const Group* group = GroupOf(v[at].unicode());
    if (!group) return false;
    const qsizetype rest = v.size() - at;
    if (group->longer != group->begin && (!whole || rest == 1)) return true;
    if (rest < 2) return false;
    const char16_t second = v[at + 1].unicode();
    const auto* units = reinterpret_cast<const char16_t*>(units_.constData());
    const char16_t* tail = v.utf16() + at + 2;
    const auto first = entries_.begin() + group->longer;
    const auto last = entries_.begin() + group->end;
    for (auto e =
             std::lower_bound(first, last, second, [](const Entry&x, char16_t u) { return x.second < u; });
         e != last && e->second == second; ++e) {
        if (whole ? e->length != rest : e->length > rest) continue;
        if (std::equal(units + e->offset + 2, units + e->offset + e->length, tail)) return true;
    }
    return false;
}

bool KeywordSet::Is(QStringView normalised) const {
    return normalised.isEmpty() ? holdsEmpty_ : StartsAt(normalised, 0, true);
}

bool KeywordSet::StartsWith(QStringView normalised) const {
    return !normalised.isEmpty() && StartsAt(normalised, 0, false);
}

bool KeywordSet::Contains(QStringView normalised) const {
    if (shortest_ == 0) return false; // no candidate but empty ones
    for (qsizetype at = 0, last = normalised.size() - shortest_; at <= last; ++at)
        if (StartsAt(normalised, at, false)) return true;
    return false;
}

bool KeywordSet::Test(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const {
    if (HasToBeExact) return Is(normalised);
    return HastoStartWith ? StartsWith(normalised) : Contains(normalised);
}

bool KeywordSet::HoldsText(QStringView text) const {
    if (text.isEmpty()) return holdsEmpty_;
    for (const Entry& e : entries_)
        if (QStringView(units_).mid(e.offset, e.length).compare(text, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TKeywordList::MayBeOrStartValue(QStringView value) const {
    if (set_.HoldsEmpty()) return true;
    // The first unit of the normalised value is the first character that is neither dropped nor a
    // space, upper-cased (a space only stays, as "_", after "PAYMENT").
    for (const QChar c : value) {
        const char16_t u = c.unicode() < 128                 ? kAsciiNormal[c.unicode()]
                           : IsIgnoredValueChar(c.unicode()) ? kDropped
                                                             : QChar::toUpper(c.unicode());
        if (u == kDropped || u == u' ') continue;
        return set_.MayStartWith(QChar(u));
    }
    return false; // nothing is left, and no candidate is empty
}

namespace {

// MatchList's walk over the items; `accepts` is the keyword test of one item text.
template <typename Accepts>
int FirstMatchingItem(const QStringList& list, Accepts accepts, QStringList* ExcludeList,
                      const QString& NegativeMatch, bool NegativeMatchStart, bool dry) {
    int result = -1;
    QString remembered;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString item = UpperCase(AnsiUpperCase(list[i]));
        if (ExcludeList && IndexOfText(*ExcludeList, item) >= 0) continue;
        if (!NegativeMatch.isEmpty() &&
            TMatchHelper::Match(item, NegativeMatch, false, NegativeMatchStart, QString()))
            continue;
        QString text = item;
        const qsizetype hash = item.indexOf(QChar('#'));
        int number = 0;
        if (hash >= 0 && TryStrToInt(item.mid(hash + 1), number)) text = Trim(item.left(hash));
        if (accepts(text)) {
            result = static_cast<int>(i);
            remembered = item;
            break; // later items never replace the first match
        }
    }
    if (result >= 0 && ExcludeList && !remembered.isEmpty() && !dry) ExcludeList->append(remembered);
    return result;
}

} // namespace

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                            const QString& NegativeMatch, bool NegativeMatchStart, bool dry) {
    return FirstMatchingItem(
        list,
        [&](const QString& text) {
            return Match(text, MatchesAsString, HasToBeExact, HastoStartWith, ExtraValue);
        },
        ExcludeList, NegativeMatch, NegativeMatchStart, dry);
}

int TMatchHelper::MatchList(const QStringList& list, const TKeywordList& keywords, bool HasToBeExact,
                            bool HastoStartWith, QStringList* ExcludeList) {
    return FirstMatchingItem(
        list, [&](const QString& text) { return keywords.Match(text, HasToBeExact, HastoStartWith); },
        ExcludeList, QString(), false, false);
}

// A short value is normalised on the stack.
bool TKeywordList::Match(const QString& value, bool HasToBeExact, bool HastoStartWith) const {
    if (text_.isEmpty()) return false;
    const bool whole = !HasToBeExact && !HastoStartWith; // "contains" looks at all of it
    return set_.Test(TNormalizedValue(value, whole ? -1 : ValueLimit()).View(), HasToBeExact, HastoStartWith);
}

bool TKeywordList::Contains(const QString& value) const {
    return Test(TNormalizedValue(value).View(), false, false);
}

// "Starts with" and "is" normalise the value only as far as they can look.
bool TKeywordList::StartsWith(const QString& value) const {
    return Test(TNormalizedValue(value, ValueLimit()).View(), false, true);
}

bool TKeywordList::Is(const QString& value) const {
    return Test(TNormalizedValue(value, ValueLimit()).View(), true, false);
}
