#include "model/DateHelper.h"

#include "model/MatchHelper.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/SettingsGeneration.h"
#include "platform/StrUtils.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Small text helpers over views (the conversion runs for every cell of a statement, so it avoids
// building throw-away strings where a view will do).

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The same reading as TryStrToInt: leading blanks, an optional sign, decimal digits, nothing after,
// within the range of int.
bool ViewToInt(QStringView s, int& value) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i >= n) return false;
    qint64 acc = 0;
    for (; i < n; ++i) {
        if (!IsAsciiDigit(s[i])) return false;
        acc = acc * 10 + (s[i].unicode() - u'0');
        if (acc > qint64(INT_MAX) + 1) return false;
    }
    if (negative) acc = -acc;
    if (acc > INT_MAX || acc < INT_MIN) return false;
    value = static_cast<int>(acc);
    return true;
}

int IntOrDefault(QStringView s, int def) {
    int v = 0;
    return ViewToInt(s, v) ? v : def;
}

// A decimal integer below 13 (a text that is no integer counts as 99).
bool IsSmallNumber(QStringView s) {
    return IntOrDefault(s, 99) < 13;
}

// A decimal integer below 32 (a text that is no integer counts as 99).
bool IsDayNumber(QStringView s) {
    return IntOrDefault(s, 99) < 32;
}

// Replaces every occurrence of `what`, left to right.
void ReplaceAll(QString& t, QStringView what, QStringView by) {
    if (FindText(t, what) >= 0) t.replace(what.data(), what.size(), by.data(), by.size());
}

bool ReplaceFirst(QString& t, QStringView what, QStringView by) {
    const qsizetype i = FindText(t, what);
    if (i < 0) return false;
    t.replace(i, what.size(), by.data(), by.size());
    return true;
}

void RemoveFirst(QString& t, QStringView what) {
    const qsizetype i = FindText(t, what);
    if (i >= 0) t.remove(i, what.size());
}

// Ordinal suffixes: only an occurrence right after a digit is a suffix ("1ST"); the same letters
// inside a word (AUGUST, AGOSTO) belong to the word.
void RemoveFirstAfterDigit(QString& t, QStringView what) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = FindText(t, what, from);
        if (i < 0) return;
        if (i > 0 && IsAsciiDigit(t[i - 1])) {
            t.remove(i, what.size());
            return;
        }
        from = i + 1;
    }
}

// Removes the first occurrence of a weekday name. A weekday that opens the text takes a comma or
// dot right after it along ("MON, 05 MAR 2018"), which would otherwise be left in front of the date.
bool RemoveWeekday(QString& t, QStringView name) {
    const qsizetype i = FindText(t, name);
    if (i < 0) return false;
    bool atStart = true;
    for (qsizetype j = 0; j < i; ++j)
        if (!IsBlankChar(t[j])) {
            atStart = false;
            break;
        }
    qsizetype count = name.size();
    if (atStart && i + count < t.size() && (t[i + count] == u',' || t[i + count] == u'.')) ++count;
    t.remove(i, count);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Month names.

// Bit of a character of upper-cased text in a 64-bit set: A-Z have their own bits, other letters
// share the rest. Used to skip replacement pairs whose characters the text cannot hold.
quint64 UpperCharBit(char16_t u) {
    if (u >= u'A' && u <= u'Z') return quint64(1) << (u - u'A');
    if (u < 0x80) return 0;
    return quint64(1) << (26 + u % 38);
}

quint64 UpperTextMask(QStringView s) {
    quint64 mask = 0;
    for (const QChar c : s) {
        char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        else if (u >= 0x80)
            u = QChar::toUpper(u); // as AnsiUpperCase maps it
        mask |= UpperCharBit(u);
    }
    return mask;
}

struct MonthPair {
    QString foundUpper;
    QString put;
    QString putUpper;
    quint64 mask = 0;
    quint64 putMask = 0;
    const char16_t* unlessHolds = nullptr; // the pair is skipped when the upper-cased text holds this
};

// Month names of other languages and their English forms, applied in this order, first occurrence
// each, without regard to case. Repeated found texts act on a second occurrence.
const std::vector<MonthPair>& MonthPairs() {
    static const std::vector<MonthPair> pairs = [] {
        struct Raw {
            const char16_t* found;
            const char16_t* put;
            const char16_t* unlessHolds;
        };
        static const Raw raw[] = {
            {u"Januarie", u"January", nullptr},
            {u"Februarie", u"February", nullptr},
            {u"Maart", u"March", nullptr},
            {u"Mei", u"May", nullptr},
            {u"Junie", u"June", nullptr},
            {u"Julie", u"July", nullptr},
            {u"Augustus", u"August", nullptr},
            {u"Desember", u"December", nullptr},
            {u"janeiro", u"January", nullptr},
            {u"fevereiro", u"February", nullptr},
            {u"mar\u00E7o", u"March", nullptr},
            {u"abril", u"April", nullptr},
            {u"maio", u"May", nullptr},
            {u"junho", u"June", nullptr},
            {u"julho", u"July", nullptr},
            {u"agosto", u"August", nullptr},
            {u"setembro", u"September", nullptr},
            {u"outubro", u"October", nullptr},
            {u"novembro", u"November", nullptr},
            {u"dezembro", u"December", nullptr},
            {u"enero", u"January", nullptr},
            {u"febrero", u"February", nullptr},
            {u"marzo", u"March", nullptr},
            {u"abril", u"April", nullptr},
            {u"mayo", u"May", nullptr},
            {u"junio", u"June", nullptr},
            {u"julio", u"July", nullptr},
            {u"agosto", u"August", nullptr},
            {u"septiembre", u"September", nullptr},
            {u"octubre", u"October", nullptr},
            {u"noviembre", u"November", nullptr},
            {u"diciembre", u"December", nullptr},
            {u"janvier", u"January", nullptr},
            {u"f\u00E9vrier", u"February", nullptr},
            {u"mars", u"March", nullptr},
            {u"avril", u"April", nullptr},
            {u"mai", u"May", nullptr},
            {u"juin", u"June", nullptr},
            {u"juillet", u"July", nullptr},
            {u"ao\u00FBt", u"August", nullptr},
            {u"septembre", u"September", nullptr},
            {u"octobre", u"October", nullptr},
            {u"novembre", u"November", nullptr},
            {u"d\u00E9cembre", u"December", nullptr},
            {u"f\u017Dvr", u"Feb", nullptr},
            {u"f\u00E9v", u"Feb", nullptr},
            {u"fev", u"Feb", nullptr},
            {u"avr", u"Apr", nullptr},
            {u"ao\u00FB", u"Aug", nullptr},
            {u"ao\u017Et", u"Aug", nullptr},
            {u"aou", u"Aug", nullptr},
            {u"ago", u"Aug", nullptr},
            {u"d\u00E9c", u"Dec", nullptr},
            {u"d\u017Dc", u"Dec", nullptr},
            {u"dic", u"Dec", nullptr},
            {u"juin", u"Jun", nullptr},
            {u"juil", u"Jul", nullptr},
            {u"abr", u"apr", nullptr},
            {u"marzo", u"mar", nullptr},
            {u"Januar", u"January", u"JANUARY"},
            {u"Februar", u"February", u"FEBRUARY"},
            {u"M\u00E4rz", u"March", nullptr},
            {u"MYE", u"May", nullptr},
            {u"Juni", u"June", nullptr},
            {u"Juli", u"July", nullptr},
            {u"Oktober", u"October", nullptr},
            {u"Dezember", u"December", nullptr},
        };
        std::vector<MonthPair> out;
        out.reserve(std::size(raw));
        for (const Raw& r : raw) {
            MonthPair p;
            p.foundUpper = AnsiUpperCase(QString::fromUtf16(r.found));
            p.put = QString::fromUtf16(r.put);
            p.putUpper = AnsiUpperCase(p.put);
            p.mask = UpperTextMask(p.foundUpper);
            p.putMask = UpperTextMask(p.putUpper);
            p.unlessHolds = r.unlessHolds;
            out.push_back(std::move(p));
        }
        return out;
    }();
    return pairs;
}

// MonthToEnglish over a view; `original` (when given) is returned as it is when nothing changes.
QString MonthsToEnglish(QStringView s, const QString* original) {
    auto unchanged = [&] { return original ? *original : s.toString(); };
    if (s.size() < 3) return unchanged(); // every found text has three or more characters
    quint64 mask = UpperTextMask(s);
    QString out;
    QString up;
    CharPairs pairs;
    bool built = false;
    for (const MonthPair& p : MonthPairs()) {
        if ((p.mask & ~mask) != 0) continue; // the text lacks a character of the found text
        if (!built) {
            out = unchanged();
            up = AnsiUpperCase(out);
            pairs.Fill(up);
            built = true;
        }
        if (p.unlessHolds && pairs.MayHold(p.unlessHolds) && FindText(up, p.unlessHolds) >= 0) continue;
        if (!pairs.MayHold(p.foundUpper)) continue;
        const qsizetype i = FindText(up, p.foundUpper);
        if (i < 0) continue;
        out.replace(i, p.foundUpper.size(), p.put);
        up.replace(i, p.foundUpper.size(), p.putUpper);
        mask |= p.putMask;
        pairs.Fill(up);
    }
    return built ? out : unchanged();
}

constexpr std::array<QStringView, 12> kEnglishAbbreviations = {
    u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
constexpr std::array<QStringView, 12> kEnglishNames = {u"JANUARY",   u"FEBRUARY", u"MARCH",    u"APRIL",
                                                       u"MAY",       u"JUNE",     u"JULY",     u"AUGUST",
                                                       u"SEPTEMBER", u"OCTOBER",  u"NOVEMBER", u"DECEMBER"};

// The abbreviations FindDate accepts at the start of a word.
const QString kFindDateMonths =
    QStringLiteral("\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\","
                   "\"DEC\",\"DIC\"");

// A word is a month word when, reduced to English and normalised as keyword matching does it, it is
// exactly one of the twelve English abbreviations.
bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

qsizetype AsciiLettersAndDigits(QStringView s) {
    return std::count_if(s.begin(), s.end(), [](QChar c) { return IsAsciiLetterOrDigit(c.unicode()); });
}

// The most that reading the month names to English can take from a text's ASCII letters and
// digits: each pair replaces its found text once, by an English name whose letters all stay.
qsizetype MonthNamesShrink() {
    static const qsizetype shrink = [] {
        qsizetype total = 0;
        for (const MonthPair& p : MonthPairs())
            total += std::max<qsizetype>(0, p.foundUpper.size() - AsciiLettersAndDigits(p.put));
        return total;
    }();
    return shrink;
}

bool IsMonthWord(QStringView w) {
    // Normalising keeps every ASCII letter and digit: a text with more of them than three past what
    // the month names can take away normalises to more than three characters.
    if (AsciiLettersAndDigits(w) > 3 + MonthNamesShrink()) return false;
    const QString value = TMatchHelper::NormalizeValue(MonthsToEnglish(w, nullptr));
    if (value.size() != 3) return false;
    for (const QStringView abbreviation : kEnglishAbbreviations)
        if (value == abbreviation) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Unit state.

struct OrderRoles {
    int day = -1, month = -1, year = -1; // index of the part that holds each
};

// The locale's month names in upper case, made once per settings generation.
struct LocaleMonthNames {
    QStringList upperShort, upperLong;
    std::uint64_t generation = 0;
};

struct State {
    bool initialised = false;
    QString preferred = QStringLiteral("M/D/Y");
    QString confirmed = QStringLiteral("M/D/Y");
    int workingYear = 0;
    int defaultYear = 0;
    bool dotSwitch = true;
    bool haveOrders = false;
    QStringList orders;
    std::array<OrderRoles, 3> roles{};
    QStringList separators;
    std::uint64_t separatorsGeneration = 0; // the settings generation they were made in
    LocaleMonthNames localeMonths;
};

State& RawState() {
    static State state;
    return state;
}

// Tells the settings generation the values of the state that the answers depend on.
void TellDateSettings() {
    const State& st = RawState();
    QByteArray values;
    QDataStream out(&values, QIODevice::WriteOnly);
    out << st.preferred << st.confirmed << st.workingYear << st.defaultYear << st.dotSwitch;
    SettingsChanged(SettingsPart::Dates, values);
}

void InitialiseUnit() {
    TDateHelper::InitCurrentYear();
    State& st = RawState();
    st.defaultYear = st.workingYear;
    QString format = CurrentLocale().shortDateFormat;
    // Year-first locales start month-first: a year-first order cannot read a text without a year.
    if (!format.isEmpty() && (format[0] == u'Y' || format[0] == u'y')) format = QStringLiteral("M/D/Y");
    TDateHelper::SetPreferredDateFormat(format);
    TellDateSettings(); // the default year, which has no setter of its own
}

State& InitialisedState() {
    State& st = RawState();
    if (!st.initialised) {
        st.initialised = true;
        InitialiseUnit();
    }
    return st;
}

void ResetDateHelper() {
    State& st = RawState();
    st = State();
    st.initialised = true;
    InitialiseUnit();
}

const StateResetRegistrar resetDateHelper(&ResetDateHelper);

const LocaleMonthNames& LocaleMonths() {
    LocaleMonthNames& cache = InitialisedState().localeMonths;
    if (cache.generation == SettingsGeneration()) return cache;
    const PlatformLocale& locale = CurrentLocale();
    cache.upperShort.clear();
    cache.upperLong.clear();
    for (const QString& n : locale.shortMonthNames)
        cache.upperShort << AnsiUpperCase(n);
    for (const QString& n : locale.longMonthNames)
        cache.upperLong << AnsiUpperCase(n);
    cache.generation = SettingsGeneration();
    return cache;
}

int LocateMonthIn(QStringView s) {
    // Unicode upper case on both sides, so that a locale name with accented letters is found in an
    // upper-cased statement text as well as in a lower-case one.
    const QString t = Trim(AnsiUpperCase(MonthsToEnglish(s, nullptr)));
    if (t.size() < 3) return 0;
    const LocaleMonthNames& locale = LocaleMonths();
    // A name starts with t only when it is at least as long: most names are passed by their length.
    const auto startsWithT = [&t](QStringView name) { return name.size() >= t.size() && name.startsWith(t); };
    for (int n = 0; n < 12; ++n) {
        if (startsWithT(kEnglishAbbreviations[n]) || startsWithT(kEnglishNames[n])) return n + 1;
        if (n < locale.upperShort.size() && startsWithT(locale.upperShort[n])) return n + 1;
        if (n < locale.upperLong.size() && startsWithT(locale.upperLong[n])) return n + 1;
    }
    return 0;
}

constexpr std::array<QStringView, 7> kLongWeekdays = {u"MONDAY", u"TUESDAY",  u"WEDNESDAY", u"THURSDAY",
                                                      u"FRIDAY", u"SATURDAY", u"SUNDAY"};
constexpr std::array<QStringView, 7> kShortWeekdays = {u"MON", u"TUE", u"WED", u"THU",
                                                       u"FRI", u"SAT", u"SUN"};
constexpr std::array<QStringView, 17> kTimeZones = {u"AST",  u"EST",  u"EDT", u"CST",  u"CDT",  u"MST",
                                                    u"MDT",  u"PST",  u"PDT", u"AKST", u"AKDT", u"HST",
                                                    u"HAST", u"HADT", u"SST", u"SDT",  u"CHST"};

// The letter set of a word of capitals A-Z, as UpperTextMask gives it, made when compiling: the
// date reader tests these words against every text it reads.
consteval quint64 CapitalsMask(QStringView word) {
    quint64 mask = 0;
    for (qsizetype i = 0; i < word.size(); ++i) // QStringView's iterators are not constexpr
        mask |= quint64(1) << (word[i].unicode() - u'A');
    return mask;
}

template <std::size_t N>
consteval std::array<quint64, N> CapitalsMasks(const std::array<QStringView, N>& words) {
    std::array<quint64, N> masks{};
    for (std::size_t i = 0; i < N; ++i)
        masks[i] = CapitalsMask(words[i]);
    return masks;
}

constexpr std::array<quint64, 7> kLongWeekdayMasks = CapitalsMasks(kLongWeekdays);
constexpr std::array<quint64, 7> kShortWeekdayMasks = CapitalsMasks(kShortWeekdays);
constexpr std::array<quint64, 17> kTimeZoneMasks = CapitalsMasks(kTimeZones);

// Characters that make a text no date when they come before its first non-zero digit.
bool IsNoDateChar(QChar c) {
    switch (c.unicode()) {
    case u'$':
    case u'+':
    case 0x0080:
    case 0x00A3: // pound
    case 0x00A4: // currency sign
    case 0x00A5: // yen
        return true;
    default:
        return false;
    }
}

enum class CharClass { Digit, Separator, Letter };

CharClass ClassOf(QChar c) {
    if (IsAsciiDigit(c)) return CharClass::Digit;
    switch (c.unicode()) {
    case u' ':
    case u',':
    case u'-':
    case u'.':
    case u'/':
        return CharClass::Separator;
    default:
        return CharClass::Letter;
    }
}

// Year window around the working year: four-digit years after 1901; two-digit years 0-69 in this
// century and 70-99 in the last one, each only while below the working year + 30.
bool YearInWindow(int y, int workingYear) {
    if (y < 0 || y >= 9999) return false;
    if (y > 1901) return true;
    if (y < 70) return y + 2000 < workingYear + 30;
    return y + 1900 < workingYear + 30;
}

bool HoldsNone(const QString& s, std::initializer_list<char16_t> chars) {
    for (const char16_t c : chars)
        if (s.contains(QChar(c))) return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Orders, separators and years.

const QStringList& TDateHelper::GetDefaultDateFormats() {
    State& st = InitialisedState();
    if (!st.haveOrders) {
        st.orders = QStringLiteral("m/d/y,d/m/y,y/m/d").split(u',');
        for (qsizetype i = 0; i < st.orders.size() && i < 3; ++i) {
            const QStringList letters = st.orders[i].split(u'/');
            OrderRoles roles;
            for (int k = 0; k < letters.size() && k < 3; ++k) {
                if (letters[k].isEmpty()) continue;
                const QChar first = letters[k][0].toLower();
                if (first == u'd')
                    roles.day = k;
                else if (first == u'm')
                    roles.month = k;
                else if (first == u'y')
                    roles.year = k;
            }
            st.roles[i] = roles;
        }
        st.haveOrders = true;
    }
    return st.orders;
}

const QStringList& TDateHelper::GetDateSeparators() {
    State& st = InitialisedState();
    if (st.separatorsGeneration != SettingsGeneration()) {
        QStringList list;
        list << QString(CurrentLocale().dateSeparator);
        auto add = [&list](const QString& sep) {
            if (!list.contains(sep)) list << sep;
        };
        add(QStringLiteral("/"));
        add(QStringLiteral("-"));
        if (st.dotSwitch) add(QStringLiteral("."));
        add(QStringLiteral("'"));
        st.separators = list;
        st.separatorsGeneration = SettingsGeneration();
    }
    return st.separators;
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat) {
    const QString format = aShortDateFormat.isEmpty() ? Trim(InitialisedState().preferred) : aShortDateFormat;
    if (format.isEmpty()) return -1;
    const QChar first = format[0].toLower();
    const QStringList& orders = GetDefaultDateFormats();
    for (qsizetype i = 0; i < orders.size(); ++i)
        if (!orders[i].isEmpty() && orders[i][0] == first) return static_cast<int>(i);
    return -1;
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list) {
    if (i < 0) i = 0;
    const QStringList& l = list ? *list : GetDefaultDateFormats();
    return i < l.size() ? l[i] : QString();
}

QString TDateHelper::GetCurrentDateFormat() {
    const int i = GetDateFormatIndex(InitialisedState().preferred);
    return i >= 0 ? GetDefaultDateFormats()[i] : QStringLiteral("m/d/y");
}

QString TDateHelper::PreferredDateFormat() {
    return InitialisedState().preferred;
}

QString TDateHelper::ConfirmedDateFormat() {
    return InitialisedState().confirmed;
}

void TDateHelper::SetPreferredDateFormat(const QString& s) {
    const int i = GetDateFormatIndex(s);
    State& st = InitialisedState();
    const QString order = i >= 0 ? GetDefaultDateFormats()[i] : QStringLiteral("m/d/y");
    if (st.preferred == order && st.confirmed == order) return;
    st.preferred = order;
    st.confirmed = order;
    TellDateSettings();
}

void TDateHelper::SetConfirmedDateFormat(const QString& s) {
    State& st = InitialisedState();
    if (st.confirmed == s) return;
    st.confirmed = s;
    TellDateSettings();
}

void TDateHelper::SetConfirmedAsPreferredDateFormat() {
    State& st = InitialisedState();
    if (st.preferred == st.confirmed) return;
    st.preferred = st.confirmed;
    TellDateSettings();
}

bool TDateHelper::RescanNeeded() {
    const State& st = InitialisedState();
    return GetDateFormatIndex(st.preferred) != GetDateFormatIndex(st.confirmed);
}

int TDateHelper::CurrentYear() {
    return InitialisedState().workingYear;
}

void TDateHelper::SetCurrentYear(int y) {
    State& st = InitialisedState();
    if (st.workingYear == y) return;
    st.workingYear = y;
    TellDateSettings();
}

void TDateHelper::InitCurrentYear() {
    SetCurrentYear(YearOf(Clock::Today()));
}

bool TDateHelper::IsDotConsideredAsSeparator() {
    return InitialisedState().dotSwitch;
}

void TDateHelper::ConsiderDotAsSeparator(bool value) {
    State& st = InitialisedState();
    if (st.dotSwitch == value) return;
    st.dotSwitch = value;
    TellDateSettings();
}

QString TDateHelper::NormalizeDateFormat(const QString& s) {
    QString out;
    out.reserve(s.size() * 2);
    for (const QChar c : s) {
        if (c == u'"') continue;
        const char16_t l = c.unicode() | 0x20;
        if ((c.unicode() < 0x80) && (l == u'd' || l == u'm' || l == u'y')) {
            out += c;
        } else {
            out += u'"';
            out += c;
            out += u'"';
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Month names.

QString TDateHelper::MonthToEnglish(const QString& s) {
    return MonthsToEnglish(s, &s);
}

int TDateHelper::LocateMonth(const QString& s) {
    return LocateMonthIn(s);
}

bool TDateHelper::HasMonth(const QString& s) {
    const int m = LocateMonth(s);
    return m >= 1 && m <= 12;
}

// ---------------------------------------------------------------------------------------------
// Conversion.

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, int YearToUse) {
    return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}

namespace {

// The clean-up below never adds a digit, and a text without a digit 1-9 is no date.
inline bool HasDigitOneToNine(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= u'1' && c.unicode() <= u'9') return true;
    return false;
}

// Clock time: cut at the space or "T" that opens it ("2018-03-05T14:22", "03/05/2018 9:30 AM").
inline void CutClockTime(QString& t) {
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0) return;
    qsizetype p = -1;
    for (qsizetype i = colon - 1; i >= 0; --i)
        if (t[i] == u' ' || t[i] == u'T') {
            p = i;
            break;
        }
    if (colon - p <= 3) t.truncate(p < 0 ? 0 : p);
}

// Zone note: "... (UTC+01:00)".
inline void CutZoneNote(QString& t) {
    const qsizetype space = t.indexOf(u' ');
    const qsizetype bracket = t.indexOf(u'(');
    const qsizetype utc = t.indexOf(u"UTC");
    if (space >= 0 && bracket >= 0 && utc >= 0 && space < bracket && bracket < utc) t.truncate(space);
}

// `letters` is the set of letters t held before the word removals: a word made of other letters
// cannot occur in it. The removals only take letters away, so the set stays good for all of them.
inline bool MayHold(quint64 letters, quint64 wordLetters) {
    return (wordLetters & ~letters) == 0;
}

// The pairs of a text that changes, made at the first question.
class TextPairs {
public:
    explicit TextPairs(const QString& t) : t_(t) {}
    bool MayHold(QStringView word) {
        if (!made_) Changed();
        return pairs_.MayHold(word);
    }
    void Changed() {
        pairs_.Fill(t_);
        made_ = true;
    }

private:
    const QString& t_;
    CharPairs pairs_;
    bool made_ = false;
};

inline void RemoveWeekdays(QString& t, quint64 letters) {
    TextPairs pairs(t);
    for (std::size_t d = 0; d < 7; ++d) {
        if (MayHold(letters, kLongWeekdayMasks[d]) && pairs.MayHold(kLongWeekdays[d]) &&
            RemoveWeekday(t, kLongWeekdays[d]))
            pairs.Changed();
        if (MayHold(letters, kShortWeekdayMasks[d]) && pairs.MayHold(kShortWeekdays[d]) &&
            RemoveWeekday(t, kShortWeekdays[d]))
            pairs.Changed();
    }
}

// Seconds: hh:mm:ss becomes one space.
inline void ReplaceSeconds(QString& t) {
    const qsizetype colon = t.indexOf(u':');
    if (colon >= 2 && colon + 3 < t.size() && t[colon + 3] == u':') {
        QStringView v(t);
        int h = 0, m = 0, sec = 0;
        if (ViewToInt(v.mid(colon - 2, 2), h) && h >= 0 && ViewToInt(v.mid(colon + 1, 2), m) && m >= 0 &&
            ViewToInt(v.mid(colon + 4, 2), sec) && sec >= 0)
            t.replace(colon - 2, qMin<qsizetype>(8, t.size() - colon + 2), QStringLiteral(" "));
    }
}

inline void ReplaceTimeZones(QString& t, quint64 letters) {
    TextPairs pairs(t);
    for (std::size_t z = 0; z < kTimeZones.size(); ++z)
        if (MayHold(letters, kTimeZoneMasks[z]) && pairs.MayHold(kTimeZones[z]) &&
            ReplaceFirst(t, kTimeZones[z], u" "))
            pairs.Changed();
}

inline void DashesToSlashes(QString& t) {
    ReplaceFirst(t, u" - ", u"/");
    ReplaceFirst(t, u"-", u"/");
    ReplaceFirst(t, u"/ ", u"/");
}

// Ordinal suffixes and Spanish or Portuguese "DE".
inline void RemoveOrdinalSuffixes(QString& t, quint64 letters) {
    if (letters == 0) return;
    if (MayHold(letters, CapitalsMask(u"ST"))) RemoveFirstAfterDigit(t, u"ST");
    if (MayHold(letters, CapitalsMask(u"DEC"))) ReplaceAll(t, u"DE C", u"DEC");
    if (MayHold(letters, CapitalsMask(u"DE"))) RemoveFirst(t, u"DE ");
    if (MayHold(letters, CapitalsMask(u"ND"))) RemoveFirstAfterDigit(t, u"ND");
    if (MayHold(letters, CapitalsMask(u"RD"))) RemoveFirstAfterDigit(t, u"RD");
    if (MayHold(letters, CapitalsMask(u"THU"))) {
        RemoveFirst(t, u"THURSDAY");
        RemoveFirst(t, u"THUR");
        RemoveFirst(t, u"THU");
    }
    if (MayHold(letters, CapitalsMask(u"TH"))) RemoveFirstAfterDigit(t, u"TH");
}

inline void ApostrophesToSlashes(QString& t) {
    ReplaceFirst(t, u"' ", u"/");
    ReplaceFirst(t, u"'", u"/");
    ReplaceFirst(t, u"'", u"/");
}

// The ASCII characters a text holds, and whether it holds any other: the clean-up passes over a
// step whose characters the text does not hold. The steps bring in blanks and slashes only, and
// a comma only where one stood, so the set taken before the first step answers for the others
// (slashes excepted, which are asked for before any step brings one in).
class CharsHeld {
public:
    explicit CharsHeld(QStringView s) {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u < 128)
                bits_[u >> 6] |= quint64(1) << (u & 63);
            else
                other_ = true;
        }
    }
    bool Has(char16_t ascii) const { return (bits_[ascii >> 6] >> (ascii & 63)) & 1; }
    bool HasOther() const { return other_; }

private:
    quint64 bits_[2] = {0, 0};
    bool other_ = false;
};

inline void RemoveStrayMarks(QString& t, const CharsHeld& held) {
    if (held.HasOther()) {
        t.remove(QChar(0x00C2));
        t.remove(QChar(0x00A0));
    }
    if (held.Has(u'*')) t.remove(u'*');
    if (held.Has(u',')) ReplaceAll(t, u", ", u",");
}

// Dot rule: "1.25", "MAR.05".
inline void ApplyDotRule(QString& t, bool dotSwitch) {
    const qsizetype dot = t.indexOf(u'.');
    if (dot >= 1 && !t.contains(u'/') && !t.contains(u',')) {
        const QStringView v(t);
        const QStringView a = v.left(dot);
        if (IntOrDefault(TrimView(v.mid(dot + 2)), 0) < 32 &&
            ((dotSwitch && IsSmallNumber(a)) || IsMonthWord(a)))
            t.replace(u'.', u'/');
    }
}

// Space rule 1: "05 MAR".
inline void ApplySpaceRule1(QString& t) {
    const qsizetype space = t.indexOf(u' ');
    if (space >= 1 && !t.contains(u'/') && !t.contains(u',')) {
        const QStringView v(t);
        const QStringView a = v.left(space);
        const QStringView b = v.mid(space + 1);
        if ((b.indexOf(u' ') >= 1 || IsDayNumber(a)) && (IsSmallNumber(b) || IsMonthWord(b)))
            t.replace(u' ', u'/');
    }
}

// Space rule 2: "MAR 05 2018".
inline void ApplySpaceRule2(QString& t) {
    const qsizetype space = t.indexOf(u' ');
    if (space >= 1) {
        const QStringView v(t);
        const QStringView a = v.left(space);
        const QStringView b = v.mid(space + 1);
        const qsizetype bSpace = b.indexOf(u' ');
        if (bSpace >= 0 && IntOrDefault(b.mid(bSpace + 1), 0) > 0 && (IsSmallNumber(a) || IsMonthWord(a)))
            t.replace(u' ', u'/');
    }
}

// Space rule 3: a day and a month side by side, either way round.
inline void ApplySpaceRule3(QString& t) {
    const qsizetype space = t.indexOf(u' ');
    if (space >= 1) {
        const QStringView v(t);
        const QStringView a = v.left(space);
        const QStringView b = v.mid(space + 1);
        if ((IsDayNumber(b) && (IsSmallNumber(a) || IsMonthWord(a))) ||
            (IsDayNumber(a) && (IsSmallNumber(b) || IsMonthWord(b))))
            t.replace(u' ', u'/');
    }
}

// Repeated month: "MAR05/MAR/..." keeps the part before the slash.
inline void CutRepeatedMonth(QString& t) {
    const qsizetype slash = t.indexOf(u'/');
    if (slash >= 4 && slash <= 6) {
        const QStringView v(t);
        if (v.left(3) == v.mid(slash + 1, 3) && IsMonthWord(v.left(3))) t.truncate(slash);
    }
}

// Nothing but a sign or currency before the first significant digit, and a digit at all.
inline bool StartsLikeDate(const QString& t) {
    for (const QChar c : t) {
        if (c.unicode() >= u'1' && c.unicode() <= u'9') return true;
        if (IsNoDateChar(c)) return false;
    }
    return false;
}

// Runs of digits and letters are parts of their own: 05MAR2018 -> 05/MAR/2018.
inline QString SeparateRuns(const QString& t) {
    const qsizetype n = t.size();
    QString out(2 * n, Qt::Uninitialized); // room for a slash before every character
    QChar* o = out.data();
    qsizetype len = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0) {
            const CharClass prev = ClassOf(t[i - 1]);
            const CharClass cur = ClassOf(t[i]);
            if (prev != CharClass::Separator && cur != CharClass::Separator && prev != cur) o[len++] = u'/';
        }
        o[len++] = t[i];
    }
    out.truncate(len);
    return out;
}

// Dots left over; false when a dot may not separate the parts.
inline bool LeftoverDotsToSlashes(QString& t, bool dotSwitch) {
    if (!t.contains(u'.')) return true;
    if (!dotSwitch) return false;
    const qsizetype dot = t.indexOf(u'.');
    if (LocateMonthIn(QStringView(t).left(dot)) > 0) t[dot] = u'/';
    if (t.indexOf(u'.') == 2) t.replace(u'.', u'/');
    return true;
}

inline void SeparatorsToSlashes(QString& t) {
    ReplaceAll(t, u", ", u"/");
    t.replace(u',', u'/');
    for (const QString& sep : TDateHelper::GetDateSeparators())
        if (!sep.isEmpty() && sep != QStringLiteral("/")) ReplaceAll(t, sep, u"/");
}

// Year-first number: 20180305.
inline void SplitYearFirstNumber(QString& t) {
    if (!t.contains(u'/') && t.size() == 8 && IntOrDefault(QStringView(t).left(4), 0) > 1900)
        t = t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
}

// The three parts of t, by its slashes or by fixed widths. A day and month without a year take
// YearToUse, held in yearText; false when t gives no three parts.
inline bool SplitParts(const QString& t, int YearToUse, const QString& order,
                       std::array<QStringView, 3>& parts, QString& yearText) {
    const QStringView tv(t);
    const qsizetype partCount = t.count(u'/') + 1;
    if (partCount == 2 || partCount == 3) {
        const qsizetype first = t.indexOf(u'/');
        parts[0] = tv.left(first);
        if (partCount == 3) {
            const qsizetype second = t.indexOf(u'/', first + 1);
            parts[1] = tv.mid(first + 1, second - first - 1);
            parts[2] = tv.mid(second + 1);
            return true;
        }
        parts[1] = tv.mid(first + 1);
        if (YearToUse < 1) return false;
        yearText = QString::number(YearToUse);
        parts[2] = yearText;
        return true;
    }
    if (t.size() == 6) {
        parts = {tv.mid(0, 2), tv.mid(2, 2), tv.mid(4, 2)};
    } else if (t.size() == 8) {
        if (!order.isEmpty() && (order[0] == u'Y' || order[0] == u'y'))
            parts = {tv.mid(0, 4), tv.mid(4, 2), tv.mid(6, 2)};
        else
            parts = {tv.mid(0, 2), tv.mid(2, 2), tv.mid(4, 4)};
    } else {
        return false;
    }
    return true;
}

// What the order that read the date found.
struct OrderMatch {
    TDateTime date = 0;
    int day = 0;
    int yearAsWritten = 0;
    int index = -1;           // in the order list
    bool monthByName = false; // set by any order tried, also one that failed
};

// One order of the list applied to the parts; true when they form a date in it.
inline bool TryOrder(const std::array<QStringView, 3>& parts, const OrderRoles& roles, int workingYear,
                     OrderMatch& match) {
    if (roles.day < 0 || roles.month < 0 || roles.year < 0) return false;

    const QStringView dayText = TrimView(parts[roles.day]);
    if (dayText.size() > 2) return false;
    const int d = IntOrDefault(dayText, 0);
    if (d < 1) return false;

    const QStringView yearRaw = parts[roles.year];
    const QStringView yearTrimmed = TrimView(yearRaw);
    if (yearTrimmed.isEmpty() || yearRaw.size() >= 5) return false;
    const int y = IntOrDefault(yearTrimmed, -1);
    if (!YearInWindow(y, workingYear)) return false;

    const QStringView monthText = TrimView(parts[roles.month]);
    if (monthText.isEmpty()) return false;
    int m = 0;
    if (!ViewToInt(monthText, m)) {
        m = LocateMonthIn(monthText);
        if (m == 0) return false;
        match.monthByName = true;
    }
    if (m < 1) return false;

    int year = y;
    if (year < 100) year += year < 50 ? 2000 : 1900;
    TDateTime candidate = 0;
    if (TryEncodeDate(year, m, d, candidate)) {
        match.date = candidate;
    } else if (d == 29 && m == 2 && !IsLeapYear(year)) {
        match.date = 0; // a 29 February that does not exist: a date, but no day to give
    } else {
        return false;
    }
    match.day = d;
    match.yearAsWritten = y;
    return true;
}

// Tries the orders of the list, starting with the one in use and wrapping round (or that one
// alone).
inline bool TryOrders(const std::array<QStringView, 3>& parts, const QString& order, const State& st,
                      const QStringList& orders, bool otherOrders, OrderMatch& match) {
    const int orderCount = static_cast<int>(qMin<qsizetype>(orders.size(), 3));
    if (orderCount == 0) return false;
    int start = 0;
    for (int i = 0; i < orderCount; ++i)
        if (SameText(orders[i], order)) {
            start = i;
            break;
        }
    for (int k = 0; k < (otherOrders ? orderCount : 1); ++k) {
        const int index = (start + k) % orderCount;
        if (TryOrder(parts, st.roles[index], st.workingYear, match)) {
            match.index = index;
            return true;
        }
    }
    return false;
}

// Only a date that proves its order confirms it: a day of 13 or more, written with a year that
// is surely a year, its month not by name, and not digits alone.
inline bool ProvesOrder(const QString& s, const QString& t, const OrderMatch& match) {
    int asNumber = 0;
    const bool digitsOnly = ViewToInt(QStringView(t), asNumber) && asNumber != 0;
    if (match.day < 13 || match.day > 31 || digitsOnly || match.monthByName) return false;
    const int clockYear = YearOf(Clock::Today());
    const int y = match.yearAsWritten;
    if (HoldsNone(s, {u'/', u'.', u'-'}) && !(y >= 2001 && y <= clockYear + 99)) return false;
    return y > 2000 || (y > clockYear % 100 - 5 && y <= clockYear % 100);
}

// A dot after a complete date ("2019.04.19.") is no part of it: it made a fourth, empty part.
inline void DropDotAfterDate(QString& t) {
    if (t.size() > 1 && t.endsWith(u'.') && IsAsciiDigit(t[t.size() - 2]) && t.count(u'.') == 3) t.chop(1);
}

// ---------------------------------------------------------------------------------------------
// The clean-up.

// The general clean-up of an upper-cased text: clock times, weekdays, zones, suffixes and marks go,
// the separators become "/". False when what is left cannot be a date.
bool CleanUpText(QString& t, const State& st) {
    const CharsHeld held(t);
    if (held.Has(u':')) CutClockTime(t);
    if (held.Has(u'(')) CutZoneNote(t);
    const quint64 letters = UpperTextMask(t);
    RemoveWeekdays(t, letters);
    t = Trim(t);
    if (held.Has(u'.')) DropDotAfterDate(t);
    if (held.Has(u':')) ReplaceSeconds(t);
    ReplaceTimeZones(t, letters);
    if (held.Has(u'#')) t.remove(u'#');
    if (held.Has(u'-') || held.Has(u'/')) DashesToSlashes(t);
    RemoveOrdinalSuffixes(t, letters);
    if (held.Has(u'\'')) ApostrophesToSlashes(t);
    RemoveStrayMarks(t, held);

    // Separators.
    if (held.Has(u'.')) ApplyDotRule(t, st.dotSwitch);
    ApplySpaceRule1(t);
    ApplySpaceRule2(t);
    ApplySpaceRule3(t);
    t.remove(u' ');
    CutRepeatedMonth(t);
    if (!StartsLikeDate(t) || t.startsWith(u"BALANCE")) return false;
    t = MonthsToEnglish(t, &t);
    t = SeparateRuns(t);
    if (!LeftoverDotsToSlashes(t, st.dotSwitch)) return false;
    SeparatorsToSlashes(t);
    return true;
}

bool IsNumericSeparator(QChar c) {
    return c == u',' || c == u'.' || c == u'-' || c == u'/';
}

// Digits and the separators , . - / alone: an amount, a bare number, a numeric date.
bool IsNumericText(const QString& s) {
    for (const QChar c : s)
        if (!IsAsciiDigit(c) && !IsNumericSeparator(c)) return false;
    return true;
}

// What a part of digits can be in an order: a day (one or two digits, 1-31), a month (1-12; a
// number too long for an int is looked up as a month name, so it may be one) or a year (one to
// four digits in the year window). Necessary conditions of TryOrder only: a part that passes may
// still fail there (31 February).
bool MayBeDay(QStringView v) {
    const int d = IntOrDefault(v, 0);
    return !v.isEmpty() && v.size() <= 2 && d >= 1 && d <= 31;
}

bool MayBeMonth(QStringView v) {
    if (v.isEmpty()) return false;
    int m = 0;
    return !ViewToInt(v, m) || (m >= 1 && m <= 12);
}

bool MayBeYear(QStringView v, int workingYear) {
    return !v.isEmpty() && v.size() <= 4 && YearInWindow(IntOrDefault(v, -1), workingYear);
}

// The cheap test before the reading: whether some order of the list may read the parts of a
// numeric text as month, day and year. False only when none can, so that the reading would fail.
bool NumericPartsMayBeDate(QStringView t, int YearToUse, int workingYear) {
    std::array<QStringView, 3> parts;
    qsizetype count = 0, from = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && !IsNumericSeparator(t[i])) continue;
        if (count < 3) parts[count] = t.mid(from, i - from);
        ++count;
        from = i + 1;
    }
    // Read at fixed widths (six or eight characters), or no date at all.
    if (count != 2 && count != 3) return t.size() == 6 || t.size() == 8;
    char16_t yearDigits[12];
    if (count == 2) { // day and month: the year comes from YearToUse
        if (YearToUse < 1) return false;
        qsizetype n = 0;
        for (int y = YearToUse; y > 0; y /= 10)
            yearDigits[n++] = char16_t(u'0' + y % 10);
        std::reverse(yearDigits, yearDigits + n);
        parts[2] = QStringView(yearDigits, n);
    }
    return (MayBeMonth(parts[0]) && MayBeDay(parts[1]) && MayBeYear(parts[2], workingYear)) || // m/d/y
           (MayBeDay(parts[0]) && MayBeMonth(parts[1]) && MayBeYear(parts[2], workingYear)) || // d/m/y
           (MayBeYear(parts[0], workingYear) && MayBeMonth(parts[1]) && MayBeDay(parts[2]));   // y/m/d
}

// A numeric text passes the general clean-up untouched but for its separators, which all become
// "/" (a dot only while dots separate dates; a dot left over fails the reading), and a dot after
// a complete date, which goes: that is done here directly. False when the text is no date, found
// at a glance when no order can read its parts.
bool CleanUpNumericText(const QString& s, int YearToUse, const State& st, QString& t) {
    // A separator of the locale's that is a digit would cut digits apart: the general clean-up.
    for (const QString& sep : TDateHelper::GetDateSeparators())
        for (const QChar c : sep)
            if (IsAsciiDigit(c)) {
                t = AnsiUpperCase(s);
                return CleanUpText(t, st);
            }
    QStringView v(s);
    const qsizetype dots = s.count(u'.');
    if (v.size() > 1 && v.endsWith(u'.') && IsAsciiDigit(v[v.size() - 2]) && dots == 3) v.chop(1);
    if (v.contains(u'.') && !st.dotSwitch) return false;
    if (!NumericPartsMayBeDate(v, YearToUse, st.workingYear)) return false;
    t = v.toString();
    for (QChar& c : t)
        if (IsNumericSeparator(c)) c = u'/';
    return true;
}

} // namespace

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse) {
    return Convert(s, aDate, aDateFormat, YearToUse, true);
}

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                              int& orderIndex) {
    TDateFinding found;
    const bool ok = Convert(s, aDate, aDateFormat, YearToUse, true, &found);
    if (!found.provedOrder.isEmpty()) SetConfirmedDateFormat(found.provedOrder);
    orderIndex = found.orderIndex;
    return ok;
}

bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                              TDateFinding& found) {
    found = TDateFinding();
    return Convert(s, aDate, aDateFormat, YearToUse, true, &found);
}

bool TDateHelper::ConvertDateInOrder(const QString& s, TDateTime& aDate, const QString& aDateFormat,
                                     int YearToUse) {
    return Convert(s, aDate, aDateFormat, YearToUse, false);
}

// Upper-cases the text, cleans it of clock times, weekdays, zones, suffixes and marks, turns its
// separators into "/", splits it into three parts and reads them in the first order that fits.
bool TDateHelper::Convert(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                          bool otherOrders, TDateFinding* found) {
    aDate = 0;
    if (!HasDigitOneToNine(s)) return false;
    const bool numeric = IsNumericText(s);
    QString t = numeric ? QString() : AnsiUpperCase(s);
    if (FindText(t, u"BALANCE") >= 0) return false;

    State& st = InitialisedState();
    if (YearToUse == 0) YearToUse = st.defaultYear;
    const QString order = aDateFormat.isEmpty() ? st.preferred : aDateFormat;

    if (numeric ? !CleanUpNumericText(s, YearToUse, st, t) : !CleanUpText(t, st)) return false;
    SplitYearFirstNumber(t);

    // Reading the parts.
    std::array<QStringView, 3> parts;
    QString yearText;
    if (!SplitParts(t, YearToUse, order, parts, yearText)) return false;
    const QStringList& orders = GetDefaultDateFormats();
    OrderMatch match;
    if (!TryOrders(parts, order, st, orders, otherOrders, match)) return false;

    aDate = match.date;
    if (otherOrders && ProvesOrder(s, t, match)) {
        if (found)
            found->provedOrder = orders[match.index];
        else
            SetConfirmedDateFormat(orders[match.index]);
    }
    if (found) found->orderIndex = match.index;
    if (aDate > 0) aDate = DateOf(aDate) + EncodeTime(13, 0, 0, 0);
    return true;
}

bool TDateHelper::IsDate(const QString& s, bool ignorealphas) {
    Q_UNUSED(ignorealphas);
    TDateTime d = 0;
    return ConvertDate(s, d, 0);
}

bool TDateHelper::FindDate(const QString& s, TDateTime& d1) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype space = s.indexOf(u' ', from);
        if (space < 0) break;
        const QString word = s.mid(from, space - from);
        if (!word.isEmpty() && IsAsciiDigit(word[0])) break;
        if (TMatchHelper::Match(word, kFindDateMonths, false, true)) break;
        from = space + 1;
    }
    return ConvertDate(from == 0 ? s : s.mid(from), d1, -1);
}

namespace {

struct SplitWord {
    QStringView word;
    qsizetype skip;  // the second date starts this many characters after the word's start
    bool eitherDate; // one date is enough, the other takes its value
    bool tailAfter;  // words may follow the second date
};

constexpr std::array<SplitWord, 5> kSplitWords = {{{u"TO", 3, true, false},
                                                   {u"THROUGH", 8, false, false},
                                                   {u"THRU", 5, false, false},
                                                   {u"-", 1, false, true},
                                                   {u"AU", 3, true, false}}};

// The date that the first words of `s` make, the fewest words first ("JAN 11, 2025 | 31 DAYS").
bool FindLeadingDate(const QString& s, TDateTime& d) {
    constexpr int kMostWords = 6; // "THURSDAY, JANUARY 11TH, 2025" and a little more
    qsizetype end = 0;
    for (int words = 0; words < kMostWords; ++words) {
        while (end < s.size() && s[end] == u' ')
            ++end;
        if (end >= s.size()) break;
        end = s.indexOf(u' ', end);
        if (end < 0) end = s.size();
        if (TDateHelper::FindDate(s.left(end), d)) return true;
    }
    d = 0;
    return false;
}

// First occurrence at index 1 or later that is a word of its own: no letter right before or after.
qsizetype WholeWordIndex(const QString& text, QStringView word) {
    qsizetype from = 1;
    for (;;) {
        const qsizetype i = text.indexOf(word, from);
        if (i < 0) return -1;
        const qsizetype end = i + word.size();
        if (!text[i - 1].isLetter() && (end >= text.size() || !text[end].isLetter())) return i;
        from = i + 1;
    }
}

bool TrySplit(const QString& text, qsizetype at, const SplitWord& split, TDateTime& d1, TDateTime& d2) {
    const bool found1 = TDateHelper::FindDate(text.left(at), d1);
    bool found2 = TDateHelper::FindDate(text.mid(at + split.skip), d2);
    // "Dec 12, 2024 - Jan 11, 2025 | 31 days in Billing Cycle": a dashed period may go on in words.
    if (found1 && !found2 && split.tailAfter) found2 = FindLeadingDate(text.mid(at + split.skip), d2);
    if (split.eitherDate) {
        if (!found1 && !found2) return false;
        if (!found1) d1 = d2;
        if (!found2) d2 = d1;
        return true;
    }
    return found1 && found2;
}

} // namespace

// "DECEMBER 1 - 31, 2024": a period within one month names the month and the year once; written out
// in full ("DECEMBER 1, 2024 - DECEMBER 31, 2024") each end is a date of its own.
namespace {
QString WithMonthOnBothEnds(const QString& text) {
    static const QRegularExpression sameMonth(
        QStringLiteral(R"(\b([A-Z]{3,9})\.?\s+(\d{1,2})\s*[-\x{2013}]\s*(\d{1,2}),?\s+(\d{4})\b)"));
    const QRegularExpressionMatch m = sameMonth.match(text);
    if (!m.hasMatch() || !std::any_of(kEnglishNames.begin(), kEnglishNames.end(), [&](QStringView name) {
            return name.startsWith(m.capturedView(1)) && m.capturedView(1).size() >= 3;
        }))
        return text;
    const QString month = m.captured(1), year = m.captured(4);
    return text.left(m.capturedStart(0)) + month + u' ' + m.captured(2) + QStringLiteral(", ") + year +
           QStringLiteral(" - ") + month + u' ' + m.captured(3) + QStringLiteral(", ") + year +
           text.mid(m.capturedEnd(0));
}
} // namespace

bool TDateHelper::FindDateRange(const QString& s, TDateTime& d1, TDateTime& d2) {
    QString text = WithMonthOnBothEnds(AnsiUpperCase(s));
    const qsizetype from = text.indexOf(u"FROM");
    if (from >= 0) text = Trim(text.mid(from + 4));

    // Split words standing as words of their own first, so that the TO inside OCTOBER does not cut
    // "OCTOBER 1, 2018 TO OCTOBER 31, 2018" ...
    d1 = d2 = 0;
    for (const SplitWord& split : kSplitWords) {
        const qsizetype at = WholeWordIndex(text, split.word);
        if (at >= 1 && TrySplit(text, at, split, d1, d2)) return true;
    }
    // ... then anywhere, as a split word may stick to a date ("01/01/2018-01/31/2018").
    d1 = d2 = 0;
    for (const SplitWord& split : kSplitWords) {
        const qsizetype at = text.indexOf(split.word);
        if (at >= 1 && TrySplit(text, at, split, d1, d2)) return true;
    }
    return false;
}

bool TDateHelper::TwoDatesTogether(const QString& s, QString& d1, QString& d2) {
    // Four words or nothing: counted before the text is split.
    qsizetype words = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] != u' ' && (i == 0 || s[i - 1] == u' ')) ++words;
    if (words != 4) return false;
    const QStringList items = s.split(u' ', Qt::SkipEmptyParts);
    if (items.size() != 4) return false;
    int first = 0, third = 0;
    if (!TryStrToInt(items[0], first) || first <= 0 || !TryStrToInt(items[2], third) || third <= 0)
        return false;
    const QString a = items[0] + u' ' + items[1];
    const QString b = items[2] + u' ' + items[3];
    if (!IsDate(a) || !IsDate(b)) return false;
    d1 = a;
    d2 = b;
    return true;
}
