// Splitting one element into several, and the look-ahead tests along a page's words.
#include "model/MatchHelper.h"
#include "pdf/StatementKeywords.h"
#include "pdf/TextElement.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int AmountLookAhead = 21;
constexpr int TextLookAround = 4;

// The splitting tests answer as TMatchHelper::Match does, on a value normalised once for all the
// lists it is tested against.
bool Contains(const TNormalizedValue& v, const TKeywordList& list) {
    return list.Match(v, false, false);
}
bool StartsWith(const TNormalizedValue& v, const TKeywordList& list) {
    return list.Match(v, false, true);
}
bool IsExactly(const TNormalizedValue& v, const TKeywordList& list) {
    return list.Match(v, true, false);
}
bool IsExactly(const QString& s, const TKeywordList& list) {
    return IsExactly(TNormalizedValue(s), list);
}

QStringList Words(const QString& s) {
    if (!s.contains(u' ')) return s.isEmpty() ? QStringList() : QStringList{s}; // one word, most often
    return s.split(u' ', Qt::SkipEmptyParts);
}

// A part of n characters gets its share n / L of the width W the element had before the split.
int Share(qsizetype n, int W, qsizetype L) {
    if (L <= 0) return 0;
    return int(std::clamp<qint64>(qint64(W) * n / L, INT_MIN, INT_MAX));
}

// Places the parts after the first right to left, each ending where t ends at that moment and
// inserted right after t; `shrink` narrows t after each part. t keeps the first part.
template <typename Shrink>
void PlaceParts(TTextElement* t, int tindex, TPage& page, const QStringList& parts, Shrink shrink) {
    const qsizetype L = t->Value().size();
    const int W = t->Width;
    const qsizetype at = std::clamp<qsizetype>(qsizetype(tindex) + 1, 0, page.Texts.size());
    if (parts.size() > 1) t->RunRight = std::max(t->RunRight, t->Right());
    for (qsizetype i = parts.size() - 1; i >= 1; --i) {
        const int width = Share(parts.at(i).size(), W, L);
        TTextElement* part =
            page.Arena().NewElement(parts.at(i), t->Top, t->Right() - width, t->Height, width);
        part->RunRight = t->RunRight;
        page.Texts.insert(at, part);
        shrink(parts.at(i).size(), width, L, W);
    }
    if (parts.isEmpty()) return;
    t->SetValue(parts.first());
    t->Width = Share(t->Value().size(), W, L);
}

// How many kinds of column title the text holds, counted up to 2 (a description counts twice).
int TitleKinds(const TNormalizedValue& v) {
    const TStatementKeywords& kw = Keywords();
    int count = 0;
    if (Contains(v, kw.DateStartMatches)) ++count;
    if (IsExactly(v, kw.TranspostMatches)) ++count;
    if (Contains(v, kw.AmountMatches)) ++count;
    for (const TKeywordList* list :
         {&kw.DebitMatches, &kw.CreditMatches, &kw.MemoMatches, &kw.MemoMatches, &kw.CheckMatches})
        if (count < 2 && Contains(v, *list)) ++count;
    return count;
}

// Titles written in two or three words become one word without blanks (Post Date: PostDate).
void JoinTitleWords(QStringList& words) {
    qsizetype b = 0;
    while (b < words.size() - 1) {
        const QString two = words.at(b) + words.at(b + 1);
        if (IsExactly(two, Keywords().HeaderWordMatches)) {
            words[b] = two;
            words.removeAt(b + 1);
            continue;
        }
        if (b + 2 < words.size()) {
            const QString three = two + words.at(b + 2);
            if (IsExactly(three, Keywords().HeaderWordMatches)) {
                words[b] = three;
                words.remove(b + 1, 2);
                continue;
            }
        }
        ++b;
    }
}

// A month name, a day with its comma and a year ("Jan 11, 2025"): the first two words alone read
// as no date (the comma) and the last two as an amount, so the three are tried together first.
bool JoinMonthDayYear(QStringList& words, qsizetype i) {
    if (i + 2 >= words.size() || !words.at(i + 1).endsWith(u',') ||
        !Keywords().MonthNameMatches.Is(words.at(i)))
        return false;
    const QString joined = words.at(i) + u' ' + words.at(i + 1) + u' ' + words.at(i + 2);
    if (!TTextElement::CheckIfDate(joined)) return false;
    words[i] = joined;
    words.remove(i + 1, 2);
    return true;
}

// Dates and amounts written in two words stay one part.
void JoinDatesAndAmounts(QStringList& words) {
    qsizetype i = 0;
    while (i < words.size() - 1) {
        if (JoinMonthDayYear(words, i)) {
            ++i;
            continue;
        }
        const QString joined = words.at(i) + QLatin1Char(' ') + words.at(i + 1);
        if (TTextElement::CheckIfDate(joined) || TTextElement::CheckIfAmount(joined)) {
            words[i] = joined;
            words.removeAt(i + 1);
        } else {
            ++i;
        }
    }
}

// The elements after tindex, at most 21, text split into words first: true at the first that
// `found` accepts, false at the first that `below` says lies under tfirst's row.
template <typename Found, typename Below>
bool FoundOnLine(TTextElement* tfirst, int tindex, TPage& page, Found found, Below below) {
    for (int j = tindex + 1, seen = 0; j < page.Texts.size() && seen < AmountLookAhead; ++j, ++seen) {
        TTextElement* e = page.Texts.at(j);
        if (below(e, tfirst)) return false;
        if (e->isText()) TTextElement::BreakIt(e, j, page);
        if (found(e)) return true;
    }
    return false;
}

} // namespace

void TTextElement::BreakHeader(TTextElement* t, int tindex, TPage& page) {
    const QString v = t->Value();
    if (v.isEmpty()) return;
    const TNormalizedValue normal(v);
    // Labels that hold a title word but are never split.
    if (StartsWith(normal, Keywords().NeverBreakHeaderMatches)) return;
    if (!IsExactly(normal, Keywords().ColumnTitleMatches) && TitleKinds(normal) < 2) return;
    QStringList words = Words(v);
    JoinTitleWords(words);
    qsizetype remaining = v.size();
    PlaceParts(t, tindex, page, words, [&](qsizetype n, int, qsizetype L, int W) {
        remaining = remaining - n - 1;
        t->Width = Share(remaining, W, L);
    });
}

void TTextElement::BreakIt(TTextElement* t, int tindex, TPage& page) {
    if (t->Value().isEmpty()) return;
    QStringList words = Words(Trim(t->Value()));
    JoinDatesAndAmounts(words);
    PlaceParts(t, tindex, page, words, [&](qsizetype, int width, qsizetype, int) { t->Width -= width; });
}

bool TTextElement::AmountOnLine(TTextElement* tfirst, int tindex, TPage& page) {
    return FoundOnLine(
        tfirst, tindex, page, [](const TTextElement* e) { return e->isAmount(); },
        [](const TTextElement* e, const TTextElement* first) { return e->Top >= first->Bottom(); });
}

bool TTextElement::DateOnLine(TTextElement* tfirst, int tindex, TPage& page) {
    return FoundOnLine(
        tfirst, tindex, page, [](const TTextElement* e) { return e->isDate(); },
        [](const TTextElement* e, const TTextElement* first) { return e->Top > first->Bottom(); });
}

bool TTextElement::TextOnlyOnLine(TTextElement* tfirst, int tindex, TPage& page, int passed) {
    for (int j = tindex + 1 + passed, seen = 0; j < page.Texts.size() && seen < TextLookAround; ++j, ++seen) {
        const TTextElement* e = page.Texts.at(j);
        if (e->Top > tfirst->Bottom()) break;
        if (!e->isText()) return false;
    }
    for (int j = std::min<int>(tindex, int(page.Texts.size())) - 1, seen = 0; j >= 0 && seen < TextLookAround;
         --j, ++seen) {
        const TTextElement* e = page.Texts.at(j);
        if (e->Bottom() < tfirst->Bottom()) break;
        if (!e->isText()) return false;
    }
    return true;
}
