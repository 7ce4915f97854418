#include "model/MatchHelper.h"

#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <QHash>

namespace {

// Characters a value loses before it is compared.
bool IsIgnoredValueChar(char16_t c) {
    switch (c) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'\u20AC': // euro
    case u'\u00A3': // pound
    case u'\u00A5': // yen
    case u'\u00C2': // stray lead byte of a mis-decoded UTF-8 sign
    case u'\u2122': // trade mark
    case u'\u00AE': // registered
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'-':
    case u'#':
    case u'\'':
    case u'`':
        return true;
    default:
        return false;
    }
}

// Keyword lists are constants of the recognisers: parse each once.
QHash<QString, QStringList>& CandidateCache() {
    static QHash<QString, QStringList> cache;
    return cache;
}

const QStringList& Candidates(const QString& matchesAsString) {
    QHash<QString, QStringList>& cache = CandidateCache();
    auto it = cache.constFind(matchesAsString);
    if (it != cache.constEnd()) return *it;
    QString text = AnsiUpperCase(matchesAsString);
    text.remove(QChar(' '));
    text.remove(QChar('.'));
    return *cache.insert(matchesAsString, SplitDelimited(text, QChar(','), QChar('"'), false));
}

const StateResetRegistrar resetCache(&TMatchHelper::ResetCache);

} // namespace

void TMatchHelper::ResetCache() {
    CandidateCache().clear();
}

QString TMatchHelper::NormalizeValue(const QString& sValue) {
    QString v;
    v.reserve(sValue.size());
    for (const QChar c : sValue)
        if (!IsIgnoredValueChar(c.unicode())) v += c;
    if (v.size() > 5)
        v = StringReplace(v, QStringLiteral("payment s"), QStringLiteral("payment_s"),
                          rfReplaceAll | rfIgnoreCase);
    v.remove(QChar(' '));
    return AnsiUpperCase(v);
}

bool TMatchHelper::Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue) {
    if (MatchesAsString.isEmpty() && ExtraValue.isEmpty()) return false;
    const QString value = NormalizeValue(sValue);
    const QStringList& candidates = Candidates(MatchesAsString);
    auto test = [&](const QString& candidate) {
        if (HasToBeExact) return candidate == value;
        if (candidate.isEmpty()) return false;
        if (HastoStartWith) return value.startsWith(candidate);
        return value.contains(candidate);
    };
    for (const QString& candidate : candidates)
        if (test(candidate)) return true;
    const QString extra = AnsiUpperCase(ExtraValue);
    if (!extra.isEmpty() && IndexOfText(candidates, extra) < 0) return test(extra);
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
