#include "model/ParserCommons.h"

#include "model/DateHelper.h"
#include "model/MatchHelper.h"
#include "model/ModelKeywords.h"
#include "model/ParsedTransaction.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/TextMemo.h"

#include <algorithm>
#include <array>

namespace {

bool IsAsciiText(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// A list of phrases (ASCII all) with their upper-cased forms, made once.
struct PhraseList {
    QStringList phrases;
    QStringList upper;
    explicit PhraseList(QStringList list) : phrases(std::move(list)) {
        for (const QString& phrase : phrases)
            upper.append(UpperCase(phrase));
    }
};

const PhraseList& BankPhraseList() {
    static const PhraseList list(BankPhrases());
    return list;
}

const PhraseList& GenericWordList() {
    static const PhraseList list(GenericWords());
    return list;
}

// Words after which a description writes a check number, in search order.
const QStringList& CheckWords() {
    static const QStringList list = {QStringLiteral("CHECK"), QStringLiteral("CHEQUE"), QStringLiteral("CHQ"),
                                     QStringLiteral("CHK")};
    return list;
}

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool IsAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Whether the text can hold a check number, in one pass without a copy: a check word starts with
// "CHE", "CHQ" or "CHK" in any case, and a number other than 0 has a digit from 1 to 9. The
// clean-up of ExtractCheckNumber only turns characters into spaces, so it can make neither appear.
// Most descriptions fail here ("PURCHASE" holds "CH" but no check word).
bool MayHoldCheckNumber(const QString& s) {
    const auto lower = [](QChar c) { return char16_t(c.unicode() | 0x20); }; // ASCII letters only
    bool word = false;
    bool digit = false;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n && !(word && digit); ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '1' && c.unicode() <= '9') {
            digit = true;
        } else if (!word && lower(c) == u'c' && i + 2 < n && lower(s[i + 1]) == u'h') {
            const char16_t third = lower(s[i + 2]);
            word = third == u'e' || third == u'q' || third == u'k';
        }
    }
    return word && digit;
}

// A character of a number run of SimplifyPayee: a digit, "-" or "/".
bool IsRunChar(QChar c) {
    return IsAsciiDigit(c) || c == QChar('-') || c == QChar('/');
}

QString RemoveAllText(const QString& s, const QString& sub) {
    return StringReplace(s, sub, QString(), rfReplaceAll | rfIgnoreCase);
}

// RemoveAllText with each phrase in turn; the text is copied only for the phrases it holds (most
// hold none). An ASCII text holds an ASCII phrase without regard to case exactly when its upper-cased
// copy holds the upper-cased phrase: that plain search spares the case folding of each character.
void RemoveAllPhrases(QString& text, const PhraseList& list) {
    const bool ascii = IsAsciiText(text);
    QString upper = ascii ? UpperCase(text) : QString();
    CharPairs pairs;
    pairs.Fill(upper);
    for (qsizetype i = 0; i < list.phrases.size(); ++i) {
        const bool holds = ascii ? pairs.MayHold(list.upper[i]) && FindText(upper, list.upper[i]) >= 0
                                 : text.contains(list.phrases[i], Qt::CaseInsensitive);
        if (!holds) continue;
        text = RemoveAllText(text, list.phrases[i]);
        if (ascii) {
            upper = UpperCase(text);
            pairs.Fill(upper);
        }
    }
}

// Step 3 of SimplifyPayee for one phrase: drops the phrase and the reference characters after it.
// `upper` is UpperCase(r), kept by the caller; answers whether r changed.
bool DropReferencePhrase(QString& r, const QString& upper, const QString& phrase) {
    const qsizetype p = FindText(upper, phrase);
    if (p < 0) return false;
    const qsizetype start = p + phrase.size();
    const qsizetype n = r.size();
    qsizetype i = start;
    while (i < n) {
        const QChar c = r[i];
        const QChar prev = r[i - 1]; // i > 0: the phrase is not empty
        const bool hasNext = i + 1 < n;
        const QChar next = hasNext ? r[i + 1] : QChar();
        bool take = c == QChar(' ') || IsAsciiDigit(c) || QStringView(u"#,-./:").contains(c);
        if (!take && i != start) {
            const char16_t u = c.unicode();
            // A time suffix such as 10:30P.
            if ((u == 'A' || u == 'P' || u == 'a' || u == 'p') && prev != QChar(' ') && hasNext &&
                next == QChar(' '))
                take = true;
            // A letter that starts a reference such as " K12".
            else if (IsAsciiLetter(c) && prev == QChar(' ') && hasNext && IsAsciiDigit(next))
                take = true;
        }
        if (!take) break;
        ++i;
    }
    if (i == start) return false;
    if (QStringView(upper).mid(i, 3) == u"AT ") i += 3;
    r = r.left(p) + QChar(' ') + r.mid(i);
    return true;
}

// Step 8 of SimplifyPayee: deletes number runs (digits, "-", "/") of three or more characters that
// follow the first word, and a run of any length that ends the text.
QString DropNumberRuns(const QString& r) {
    const qsizetype n = r.size();
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype len = 0;
    bool afterFirstWord = false;
    qsizetype runStart = -1; // the open run, as positions in `out`
    qsizetype runEnd = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = r[i];
        const bool separator = c == QChar(' ') || c == QChar(',');
        if (!afterFirstWord) {
            afterFirstWord = separator;
        } else if (IsRunChar(c)) {
            o[len++] = c;
            if (runStart < 0) runStart = len - 1;
            runEnd = len - 1;
            if (i == n - 1) len = runStart; // the run ends the text: it is dropped whatever its length
            continue;
        } else if (separator && runStart >= 0) {
            // Only the characters after the run's last one follow it in `out`: removing the run
            // moves a few characters once, so the whole pass stays linear.
            const qsizetype runLength = runEnd - runStart + 1;
            if (runLength >= 3) {
                std::copy(o + runEnd + 1, o + len, o + runStart);
                len -= runLength;
            }
            runStart = runEnd = -1;
        }
        o[len++] = c;
    }
    out.truncate(len);
    return out;
}

} // namespace

namespace {

// Whether a character is one that CleanText replaces.
bool NeedsCleaning(QChar c) {
    const char16_t u = c.unicode();
    // All three lie at or above U+00B7, which is rare in statement text: one test for most.
    return u >= 0x00B7 && (u == 0x00B7 || u == 0x2022 || u == 0x2018);
}

} // namespace

QString CleanText(const QString& s) {
    // Most texts hold none of the characters: hand back a shared copy without allocating.
    const qsizetype n = s.size();
    const qsizetype first = std::find_if(s.cbegin(), s.cend(), NeedsCleaning) - s.cbegin();
    if (first == n) return s;
    QString r = s;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case 0x00B7:
        case 0x2022:
            c = QChar('-');
            break;
        case 0x2018:
            c = QChar('\'');
            break;
        default:
            break;
        }
    }
    return r;
}

QString ApplyMappingRules(const QString& s, const QList<TMappingRule>& rules, const QString& defaultValue) {
    if (rules.isEmpty()) return defaultValue; // the common case: no upper-cased copy of s
    QString result = defaultValue;
    const QString upper = AnsiUpperCase(s);
    for (const TMappingRule& rule : rules) {
        QString name = Trim(AnsiUpperCase(rule.name));
        const QString& value = rule.value;
        if (name.isEmpty() || value.isEmpty()) continue;
        const bool starAtStart = name.startsWith(QChar('*'));
        if (starAtStart) name.remove(0, 1);
        const bool starAtEnd = name.endsWith(QChar('*'));
        if (starAtEnd) name.chop(1);
        if (name.isEmpty()) return value;
        // AnsiUpperCase keeps the length, so the position is valid in s as well.
        const qsizetype p = upper.indexOf(name);
        if (p < 0) continue;
        if (starAtStart && starAtEnd) return value;
        if (starAtEnd) return s.left(p) + value;
        if (starAtStart) return value + s.mid(p + name.size());
        return s.left(p) + value + s.mid(p + name.size());
    }
    return result;
}

QString StripBankPhrases(const QString& s) {
    QString r = s;
    RemoveAllPhrases(r, BankPhraseList());
    r = RemoveAll(r, QStringLiteral("^"));
    r.replace(QChar('#'), QChar(' '));
    r = Trim(r);
    // A date before the first space ("03/14/2024 STORE").
    const qsizetype space = r.indexOf(QChar(' '));
    if (space + 1 > 8 && TDateHelper::IsDate(r.left(space))) r.remove(0, space + 1);
    // A date of ten characters at the end ("STORE 03/14/2024").
    if (r.size() >= 12 && r[r.size() - 11] == QChar(' ') && TDateHelper::IsDate(r.right(10))) r.chop(11);
    return Trim(r);
}

namespace {

QString WorkOutPayee(const QString& description) {
    QString r = StripBankPhrases(CleanText(description));
    if (r.isEmpty()) return description;
    QString fallback = r;
    if (StartsText(QStringLiteral("LOAN PAYMENT NO"), description)) fallback = description;

    QString upper = UpperCase(r);
    CharPairs pairs;
    pairs.Fill(upper);
    for (const QString& phrase : ReferencePhrases())
        if (pairs.MayHold(phrase) && DropReferencePhrase(r, upper, phrase)) {
            upper = UpperCase(r);
            pairs.Fill(upper);
        }
    r = Trim(r);
    if (r.isEmpty()) r = fallback;
    fallback = r;

    static const PhraseList purchase({QStringLiteral("PURCHASE")});
    static const PhraseList directionWords(
        {QStringLiteral("OUTWARD"), QStringLiteral("INWARD"), QStringLiteral("RECEIVED")});
    RemoveAllPhrases(r, GenericWordList());
    // Only a text that holds "purchase" can lose it: the keyword test is made for those alone.
    if (r.contains(purchase.phrases[0], Qt::CaseInsensitive) &&
        !TMatchHelper::Match(r, QStringLiteral("\"PURCHASES\"")))
        RemoveAllPhrases(r, purchase);
    RemoveAllPhrases(r, directionWords);
    r = RemoveAll(r, QStringLiteral(")))"));
    r = Trim(r);
    if (r.isEmpty()) r = fallback;
    fallback = r;

    if (r.startsWith(QStringLiteral("AT "))) r.remove(0, 3);
    if (r.startsWith(QChar(','))) r.remove(0, 1);

    r = DropNumberRuns(r);

    r.replace(QChar(','), QChar(' '));
    r = Trim(r);
    while (r.startsWith(QChar('-')))
        r.remove(0, 1);
    while (r.contains(QStringLiteral("  ")))
        r.replace(QStringLiteral("  "), QStringLiteral(" "));
    r = Trim(r);
    if (r.endsWith(QChar('-'))) r.chop(1);
    r = Trim(r);
    return r.isEmpty() ? fallback : r;
}

// A statement repeats its descriptions (a million rows may hold a few hundred): each is worked
// out once for the settings in force, as the dates it strips depend on them.
TextMemo<QString>& PayeeMemo() {
    static TextMemo<QString> memo(std::size_t(1) << 16);
    return memo;
}

void ResetPayeeMemo() {
    PayeeMemo().Clear();
}
const StateResetRegistrar resetPayeeMemo(&ResetPayeeMemo);

} // namespace

QString SimplifyPayee(const QString& description) {
    return PayeeMemo().Of(description, WorkOutPayee);
}

QString StripDigitsAndSeparators(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (IsAsciiDigit(c) || c == QChar('-') || c == QChar('/') || c == QChar(',') || c == QChar('.') ||
            c == QChar(' '))
            continue;
        r.append(c);
    }
    return r;
}

QString StripMarkerChars(const QString& s) {
    QString r = Trim(s);
    r = RemoveAll(r, QStringLiteral("*"));
    r = RemoveAllText(r, QStringLiteral(" T"));
    for (const QString& mark : {QStringLiteral("^"), QStringLiteral("<"), QStringLiteral(">"),
                                QStringLiteral("|"), QStringLiteral("\u2022")})
        r = RemoveAll(r, mark);
    return Trim(r);
}

QString ExtractCheckNumber(const QString& s) {
    if (!MayHoldCheckNumber(s)) return QString();
    QString work = UpperCase(s);
    if (work.contains(QStringLiteral(" FOR CHE"))) return QString();
    for (const QString& noise :
         {QStringLiteral("NUMBER"), QStringLiteral("NBR"), QStringLiteral("NUM"), QStringLiteral("NO"),
          QStringLiteral("."), QStringLiteral(","), QStringLiteral("#"), QStringLiteral(":"),
          QStringLiteral("-"), QStringLiteral("/")})
        work = StringReplace(work, noise, QStringLiteral(" "));
    QString result;
    for (const QString& word : CheckWords()) {
        const qsizetype p = work.indexOf(word);
        if (p < 0) continue;
        work = Trim(work.mid(p + word.size()));
        const qsizetype space = work.indexOf(QChar(' '));
        const QString candidate = space < 0 ? work : work.left(space);
        int number = 0;
        if (TryStrToInt(candidate, number) && number != 0) {
            result = candidate;
            break;
        }
        result.clear();
    }
    return StripMarkerChars(result);
}

void RemapFields(TParsedTransaction& T, int payeeFrom, int memoFrom, int checkNumFrom, int categoryFrom) {
    const std::array<QString, 5> sources = {T.CheckNum(), T.Memo(), T.Payee(), T.RawCategory(), QString()};
    auto source = [&sources](int code, QString& out) {
        if (code < 1 || code > 5) return false;
        out = sources[static_cast<size_t>(code - 1)];
        return true;
    };
    QString v;
    if (source(payeeFrom, v)) T.SetPayee(v);
    if (source(memoFrom, v)) T.SetMemo(v);
    if (source(checkNumFrom, v)) T.SetCheckNum(v);
    if (source(categoryFrom, v)) T.SetRawCategory(v);
}

QString DecodeCharacterEntities(const QString& s) {
    qsizetype amp = s.indexOf(QChar('&'));
    if (amp < 0) return s;
    QString out;
    out.reserve(s.size());
    qsizetype from = 0;
    const qsizetype n = s.size();
    while (amp >= 0) {
        out.append(QStringView(s).mid(from, amp - from));
        // The longest reference is "&#x10FFFF;" or "&#1114111;": the ";" is looked for no further
        // than that, so that a text full of "&" stays linear.
        const qsizetype near = QStringView(s).mid(amp + 1, 9).indexOf(QChar(';'));
        const qsizetype semi = near < 0 ? -1 : amp + 1 + near;
        qsizetype consumed = 0;
        if (semi > amp + 1) {
            const QStringView name = QStringView(s).mid(amp + 1, semi - amp - 1);
            char32_t code = 0;
            if (name.compare(u"amp", Qt::CaseInsensitive) == 0)
                code = '&';
            else if (name.compare(u"lt", Qt::CaseInsensitive) == 0)
                code = '<';
            else if (name.compare(u"gt", Qt::CaseInsensitive) == 0)
                code = '>';
            else if (name.compare(u"quot", Qt::CaseInsensitive) == 0)
                code = '"';
            else if (name.compare(u"apos", Qt::CaseInsensitive) == 0)
                code = '\'';
            else if (name.size() >= 2 && name[0] == QChar('#')) {
                const bool hex = name[1] == QChar('x') || name[1] == QChar('X');
                const QStringView digits = name.mid(hex ? 2 : 1);
                bool ok = !digits.isEmpty();
                char32_t v = 0;
                for (const QChar c : digits) {
                    const char16_t u = c.unicode();
                    int d = -1;
                    if (u >= '0' && u <= '9')
                        d = u - '0';
                    else if (hex && u >= 'a' && u <= 'f')
                        d = u - 'a' + 10;
                    else if (hex && u >= 'A' && u <= 'F')
                        d = u - 'A' + 10;
                    if (d < 0) {
                        ok = false;
                        break;
                    }
                    v = v * (hex ? 16 : 10) + static_cast<char32_t>(d);
                    if (v > 0x10FFFF) {
                        ok = false;
                        break;
                    }
                }
                if (ok && v != 0 && !(v >= 0xD800 && v <= 0xDFFF)) code = v;
            }
            if (code != 0) {
                if (code > 0xFFFF) {
                    out.append(QChar(QChar::highSurrogate(code)));
                    out.append(QChar(QChar::lowSurrogate(code)));
                } else {
                    out.append(QChar(static_cast<char16_t>(code)));
                }
                consumed = semi - amp + 1;
            }
        }
        if (consumed == 0) {
            out.append(QChar('&'));
            consumed = 1;
        }
        from = amp + consumed;
        amp = from < n ? s.indexOf(QChar('&'), from) : -1;
    }
    out.append(QStringView(s).mid(from));
    return out;
}
