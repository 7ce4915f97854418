// The QFX writer of TOFXParser: OFX 1.02 SGML with the <INTU.BID> sign-on extension, built line by
// line into the caller's list, and the process-wide settings that steer it.
//
// Every number is written with "." as decimal separator whatever the user's locale says, every
// element value is kept on its own line (control characters become spaces), and the message set,
// statement aggregates, account type and footer of an account all follow one type: the final type
// (the mapped target's when the user chose one).
#include "model/OFXParser.h"
#include "model/Securities.h"
#include "model/TextRoutines.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageTexts.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/texthash/TextHash.h"

#include <QStringView>
#include <QtNumeric>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// The OFX targets in the order of FillOFXVersions.
enum OFXTarget {
    otRegular,
    otQBOnline,
    otYNAB,
    otIBank,
    otAriett,
    otMSMoney99,
    otGoDaddy,
    otPeachTree,
    otDominio,
    otXero,
    otSimply,
    otCount
};

// The QFX targets in the order of FillQFXVersions.
enum QFXTarget { qtQuicken2018, qtQuicken2017, qtQuicken2016, qtQuicken2015, qtYNAB, qtRegular, qtCount };

// u"..."_view: a view of a literal whose length is known when compiling (a view made from a
// bare literal looks for its end each time).
constexpr QStringView operator""_view(const char16_t* text, std::size_t size) {
    return QStringView(text, static_cast<qsizetype>(size));
}

// Plain character constants, so that they are ready before any static initialisation runs.
constexpr QStringView kDefaultAccountID = u"10000001";
constexpr QStringView kDefaultBankID = u"122000661";
constexpr QStringView kDefaultDateFormat = u"yyyyMMDDHHNNSS\".000\"";
constexpr QStringView kAmountFormat = u"0.00;-0.00";

struct WriterSettings {
    int ofxVersion = 0;
    std::array<int, otCount> ofxIndex{0, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
    int qfxVersion = -3;
    std::array<int, qtCount> qfxIndex{-2, -2, -2, -2, -2, -2};
    int memoLimit = 63;
    bool limitMemo = true; // the program's start-up call SetLimitMemo(true, 63)
    bool addDescriptionToPayee = false;
    QString encoding = QStringLiteral("Western");
    bool western = true; // encoding is "Western"
    bool nonNumericChecks = true;
    bool closeAllTags = false;
    QString defaultAccountID = kDefaultAccountID.toString();
    QString defaultBankID = kDefaultBankID.toString();
    QString defaultCurrency = QStringLiteral("USD");
    QString branchID;
    QString defaultAccountType = QStringLiteral("CHECKING");
    int defaultAccountTypeCode = TParsedAccount::GetAccountType(defaultAccountType);
    bool generateUniqueReference = false;
    bool keepAsInSource = false;
    bool forceCurrency = false;
    bool deterministicReference = false;
    bool balanceGiven = false;
    double balance = 0;
    QString bankingINTUBID;
    QString creditCardINTUBID;
    QString investmentINTUBID;
    bool splitSeparate = true;
    int referenceCounter = 0;
    // Deterministic identifiers handed out since the last file header, with how often each came.
    TextMap<int> fitidCounts;

    bool IsOFXTarget(OFXTarget t) const { return ofxVersion == ofxIndex[t]; }
    bool IsQFXTarget(QFXTarget t) const { return qfxVersion == qfxIndex[t]; }
    bool IsWestern() const { return western; }
};

WriterSettings& Settings() {
    static WriterSettings settings;
    return settings;
}

void ResetWriterSettings() {
    Settings() = WriterSettings{};
}

const StateResetRegistrar resetWriter(&ResetWriterSettings);

bool IsOFXTarget(OFXTarget t) {
    return Settings().IsOFXTarget(t);
}

bool IsWestern() {
    return Settings().IsWestern();
}

// A short text (a date, an amount, a time-stamp reference) built on the stack, so that building it
// costs no allocation. Every text built here is bounded: at most eight numbers of at most 20
// characters and a few signs; the capacity check only guards against a mistake.
class ShortText {
public:
    void Add(char16_t c) {
        Q_ASSERT(size_ < kCapacity);
        if (size_ < kCapacity) text_[size_++] = c;
    }
    void Add(QStringView s) {
        for (const QChar c : s)
            Add(c.unicode());
    }
    void AddLatin1(const char* s) {
        while (*s)
            Add(static_cast<char16_t>(*s++));
    }
    // A whole number in decimal, as QString::number writes it, with zeros in front up to `width`
    // characters (as rightJustified pads it, so a sign stays after the zeros).
    void AddNumber(qint64 value, int width = 1) {
        char digits[24];
        const auto res = std::to_chars(digits, digits + sizeof digits, value);
        for (auto n = res.ptr - digits; n < width; ++n)
            Add(u'0');
        for (const char* p = digits; p < res.ptr; ++p)
            Add(static_cast<char16_t>(*p));
    }
    // AddNumber(value, 2), written directly for 0 to 99.
    void AddTwoDigits(int value) {
        if (value < 0 || value > 99) {
            AddNumber(value, 2);
            return;
        }
        Add(static_cast<char16_t>(u'0' + value / 10));
        Add(static_cast<char16_t>(u'0' + value % 10));
    }
    QStringView View() const { return QStringView(text_, size_); }
    QString ToString() const { return View().toString(); }

private:
    static constexpr qsizetype kCapacity = 200;
    char16_t text_[kCapacity];
    qsizetype size_ = 0;
};

// The "0.00;-0.00" text of v, as FormatFloat writes it: the shortest decimal text that reads back
// as v, rounded half up at the hundredths, "-" before every negative amount (even one that
// rounds to 0.00). Returns false, writing nothing, for amounts beyond any statement's and for
// not-a-number: those are left to FormatFloat itself.
bool AddAmount(ShortText& out, double v) {
    const double magnitude = std::fabs(v);
    if (!(magnitude < 1e15)) return false;
    if (v < 0) out.Add(u'-');
    if (magnitude < 0.001) { // nothing reaches the third decimal
        out.AddLatin1("0.00");
        return true;
    }
    // Most amounts are whole hundredths: when the nearest double to c / 100 is the amount, its
    // shortest text is c / 100 (below 2^43 no other multiple of 0.01 lies within half a unit of
    // the last place), which needs no rounding.
    if (magnitude < 1e12) {
        const qint64 cents = std::llround(magnitude * 100);
        if (static_cast<double>(cents) / 100 == magnitude) {
            out.AddNumber(cents / 100);
            out.Add(u'.');
            out.AddTwoDigits(static_cast<int>(cents % 100));
            return true;
        }
    }
    char text[64];
    const char* const end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed).ptr;
    const char* const dot = std::find(static_cast<const char*>(text), end, '.');
    const char* const decimals = dot < end ? dot + 1 : end;
    // The whole digits, two decimals and the one that decides the rounding; one spare place in
    // front for a carry out of the first digit.
    char digits[24];
    int n = 1;
    digits[0] = '0';
    for (const char* p = text; p < dot; ++p)
        digits[n++] = *p;
    const int whole = n - 1;
    for (int k = 0; k < 3; ++k)
        digits[n++] = decimals + k < end ? decimals[k] : '0';
    const bool roundUp = digits[--n] >= '5';
    if (roundUp) {
        int k = n - 1;
        while (digits[k] == '9')
            digits[k--] = '0';
        ++digits[k];
    }
    int first = digits[0] == '0' ? 1 : 0;
    while (first < whole && digits[first] == '0') // keep one whole digit
        ++first;
    for (int k = first; k <= whole; ++k)
        out.Add(static_cast<char16_t>(digits[k]));
    out.Add(u'.');
    out.Add(static_cast<char16_t>(digits[whole + 1]));
    out.Add(static_cast<char16_t>(digits[whole + 2]));
    return true;
}

QString FormatAmount(double v) {
    ShortText t;
    if (AddAmount(t, v)) return t.ToString();
    static const QString pattern = kAmountFormat.toString();
    return FormatFloat(pattern, v, QChar('.'));
}

// The fixed date-time layouts of the writer, written without interpreting a pattern.
enum class DateLayout {
    Default,      // yyyyMMDDHHNNSS".000"
    Seconds,      // YYYYMMDDHHNNSS
    Day,          // yyyyMMDD
    Milliseconds, // YYYYMMDDHHNNSSZZZ
    Pattern,      // any other pattern, through FormatDateTime
};

DateLayout LayoutOf(const QString& pattern) {
    if (pattern.isEmpty() || pattern == kDefaultDateFormat) return DateLayout::Default;
    if (pattern == u"YYYYMMDDHHNNSS"_view || pattern == u"yyyyMMDDHHNNSS"_view) return DateLayout::Seconds;
    if (pattern == u"yyyyMMDD"_view || pattern == u"YYYYMMDD"_view) return DateLayout::Day;
    if (pattern == u"YYYYMMDDHHNNSSZZZ"_view) return DateLayout::Milliseconds;
    return DateLayout::Pattern;
}

// d in one of the fixed layouts, as FormatDateTime writes the matching pattern.
void AddDateTime(ShortText& out, TDateTime d, DateLayout layout) {
    const DateTimeParts p = DecodeDateTime(d);
    if (p.year >= 1000 && p.year <= 9999) {
        out.AddTwoDigits(p.year / 100);
        out.AddTwoDigits(p.year % 100);
    } else {
        out.AddNumber(p.year, 4);
    }
    out.AddTwoDigits(p.month);
    out.AddTwoDigits(p.day);
    if (layout == DateLayout::Day) return;
    out.AddTwoDigits(p.hour);
    out.AddTwoDigits(p.minute);
    out.AddTwoDigits(p.second);
    if (layout == DateLayout::Default) out.AddLatin1(".000");
    if (layout == DateLayout::Milliseconds) out.AddNumber(p.msec, 3);
}

// What a date-time text is made of: the moment written, its layout and whether the zone suffix
// follows.
struct DatePlan {
    TDateTime moment;
    DateLayout layout;
    bool zone;
};

DatePlan PlanOFXDate(TDateTime d, DateLayout layout) {
    const bool peachTree = IsOFXTarget(otPeachTree);
    const bool msMoney = IsOFXTarget(otMSMoney99);
    if (peachTree)
        layout = DateLayout::Day;
    else if (msMoney || IsOFXTarget(otDominio))
        layout = DateLayout::Seconds;
    const bool zone = !peachTree && !msMoney;
    if (zone && d == 0) d = Clock::Now();
    // A moment the calendar cannot write (not a number, outside years 1 to 9999) is replaced by now.
    static const TDateTime first = EncodeDate(1, 1, 1);
    static const TDateTime beyondLast = EncodeDate(9999, 12, 31) + 1;
    if (!std::isfinite(d) || d < first || d >= beyondLast) return {Clock::Now(), DateLayout::Default, zone};
    return {d, layout, zone};
}

// "[" and the whole hours of the local offset from UTC (truncated toward zero, at most 12), "]".
void AddZoneSuffix(ShortText& out) {
    int hours = Clock::UtcOffsetMinutes() / 60;
    if (hours > 12) hours = 12;
    out.Add(u'[');
    out.AddNumber(hours);
    out.Add(u']');
}

// The date-time text of d in the writer's default layout.
void AddOFXDate(ShortText& out, TDateTime d) {
    const DatePlan plan = PlanOFXDate(d, DateLayout::Default);
    AddDateTime(out, plan.moment, plan.layout);
    if (plan.zone) AddZoneSuffix(out);
}

// Characters below 32 become spaces, so that no value can break its line.
QString ControlsToSpaces(const QString& s) {
    const bool any = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 32; });
    if (!any) return s;
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() < 32) c = QChar(' ');
    return r;
}

bool HasAngles(const QString& s) {
    for (const QChar c : s)
        if (c == QChar('<') || c == QChar('>')) return true;
    return false;
}

// Removes "<br>" (any letter case), then every ">" and "<".
QString StripMarkup(const QString& s) {
    if (!HasAngles(s)) return s;
    QString r = StringReplace(s, QStringLiteral("<br>"), QString(), rfReplaceAll | rfIgnoreCase);
    r.remove(QChar('>'));
    r.remove(QChar('<'));
    return r;
}

void AmpersandsToSpaces(QString& s) {
    if (s.contains(QChar('&'))) s.replace(QChar('&'), QChar(' '));
}

QString AmpersandsAsSpaces(QStringView s) {
    QString r = s.toString();
    r.replace(QChar('&'), QChar(' '));
    return r;
}

// LeftStr(Trim(s), limit) as a view.
QStringView TrimAndCut(QStringView s, int limit) {
    if (limit <= 0) return {};
    return TrimView(s).left(limit);
}

// True when the clean-up of a name or memo can only trim and cut the text: it holds no markup
// characters and, under "Western", only printable ASCII (or DEL), which the reduction keeps.
bool OnlyTrimmedAndCut(const QString& s, bool western) {
    if (!western) return !s.contains(QChar('<')) && !s.contains(QChar('>'));
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || c >= 0x80 || c == u'<' || c == u'>') return false;
    }
    return true;
}

// One line of text.
void Line(TOFXLineSink& out, QStringView text) {
    out.AddLine(text);
}

// A character an element's value cannot hold as it is: a control character (written as a space)
// or, for a transaction element, "<" or ">" (left out).
bool IsSpecial(char16_t c, bool dropAngles) {
    return c < 32 || (dropAngles && (c == u'<' || c == u'>'));
}

// The tag and a value that the clean-up would leave as it is, then the end tag when asked for.
void AddCleanElement(TOFXLineSink& out, QStringView tag, QStringView value, bool close) {
    if (!close) {
        out.AddLine(tag, value);
        return;
    }
    out.Add(tag);
    out.Add(value);
    out.Add(u"</"_view);
    out.AddLine(tag.sliced(1));
}

// One element line: the tag, then the value trimmed (first without "<" and ">" when
// `dropAngles`), with control characters as spaces, then the end tag when asked for. An empty
// value writes no line.
void AddElement(TOFXLineSink& out, QStringView tag, QStringView value, bool dropAngles, bool close) {
    const char16_t* v = value.utf16();
    qsizetype b = 0;
    qsizetype e = value.size();
    while (b < e && (v[b] <= u' ' || IsSpecial(v[b], dropAngles)))
        ++b;
    while (e > b && (v[e - 1] <= u' ' || IsSpecial(v[e - 1], dropAngles)))
        --e;
    if (b == e) return;
    out.Add(tag);
    // The value goes in runs of characters that stay as they are.
    qsizetype run = b;
    for (qsizetype i = b; i < e; ++i) {
        if (v[i] > u'>' || !IsSpecial(v[i], dropAngles)) continue;
        out.Add(value.sliced(run, i - run));
        if (v[i] < 32) out.Add(u" "_view);
        run = i + 1;
    }
    out.Add(value.sliced(run, e - run));
    if (close) {
        out.Add(u"</"_view);
        out.Add(tag.sliced(1));
    }
    out.EndLine();
}

// A transaction element: the value without "<" and ">".
void AddItem(TOFXLineSink& out, QStringView tag, QStringView value) {
    AddElement(out, tag, value, true, Settings().closeAllTags);
}

// An element of the writer's own: the value trimmed, control characters as spaces, and escaped,
// since some values are texts of the settings, the window or the source file, where "<" would
// start a tag.
void AddTag(TOFXLineSink& out, QStringView tag, QStringView value) {
    const bool plain =
        std::none_of(value.begin(), value.end(), [](QChar c) { return c == u'&' || c == u'<' || c == u'>'; });
    const QString escaped = plain ? QString() : TOFXParser::EscapeMarkup(value.toString());
    AddElement(out, tag, plain ? value : QStringView(escaped), false, Settings().closeAllTags);
}

// "<" + name + ">", or "</" + name + ">" for an end tag.
void Aggregate(TOFXLineSink& out, const QString& name, bool end = false) {
    out.Add(end ? u"</"_view : u"<"_view);
    out.Add(name);
    out.Add(u">"_view);
    out.EndLine();
}

struct Aggregates {
    QString response, statement, accountFrom, transactionList, messageSet;
};

const Aggregates& AggregatesOf(int type) {
    static const Aggregates creditCard{QStringLiteral("CCSTMTTRNRS"), QStringLiteral("CCSTMTRS"),
                                       QStringLiteral("CCACCTFROM"), QStringLiteral("BANKTRANLIST"),
                                       QStringLiteral("CREDITCARDMSGSRSV1")};
    static const Aggregates investment{QStringLiteral("INVSTMTTRNRS"), QStringLiteral("INVSTMTRS"),
                                       QStringLiteral("INVACCTFROM"), QStringLiteral("INVTRANLIST"),
                                       QStringLiteral("INVSTMTMSGSRSV1")};
    static const Aggregates bank{QStringLiteral("STMTTRNRS"), QStringLiteral("STMTRS"),
                                 QStringLiteral("BANKACCTFROM"), QStringLiteral("BANKTRANLIST"),
                                 QStringLiteral("BANKMSGSRSV1")};
    if (type == 2) return creditCard;
    if (type == 4) return investment;
    return bank;
}

// A type code, or the code of the default account type text when it is 0.
int WithDefaultType(int type) {
    return type != 0 ? type : Settings().defaultAccountTypeCode;
}

// The final type of the account, which chooses its message set and every aggregate of its statement.
int StatementType(const TParsedAccount* A) {
    return WithDefaultType(A ? A->FinalAccountType() : 0);
}

void AddStatus(TOFXLineSink& out) {
    Line(out, u"<STATUS>"_view);
    AddTag(out, u"<CODE>"_view, u"0"_view);
    AddTag(out, u"<SEVERITY>"_view, u"INFO"_view);
    if (!IsOFXTarget(otDominio)) AddTag(out, u"<MESSAGE>"_view, u"OK"_view);
    Line(out, u"</STATUS>"_view);
}

QString AccountIDText(const TParsedAccount* A) {
    QString id = TOFXParser::GivenAccountID(A);
    id.remove(QChar('-'));
    id = TOFXParser::CleanAccountID(id);
    if (id.isEmpty()) id = QStringLiteral("1");
    if (id.size() < 6) id = id.rightJustified(6, QChar('0'));
    return id;
}

// "R" and the hash of date, amount and name; a repeat within the file gets "-2", "-3", ...
QString DeterministicReference(TDateTime date, double amount, const QString& name) {
    const QString id =
        QStringLiteral("R") +
        Fnv1aHashString(TOFXParser::OFXDateToStr(date) + FormatAmount(amount) + LeftStr(UpperCase(name), 30));
    const int seen = ++Settings().fitidCounts[id];
    return seen == 1 ? id : id + QStringLiteral("-") + QString::number(seen);
}

bool ReplaceValueAfterTag(QString& line, const QString& upper, const QString& tag, const QString& value,
                          bool upperRest) {
    const qsizetype p = upper.indexOf(tag);
    if (p < 0) return false;
    const qsizetype start = p + tag.size();
    qsizetype end = upper.indexOf(QChar('<'), start);
    if (end < 0) end = upper.size();
    const QString& base = upperRest ? upper : line;
    line = base.left(start) + value + base.mid(end);
    return true;
}

} // namespace

// ---- Building blocks ---------------------------------------------------------------------------

void TOFXParser::AddOFXHeader(TOFXLineSink& out, const QString& INTUBID) {
    Settings().fitidCounts.clear();
    Line(out, u"OFXHEADER:100"_view);
    Line(out, u"DATA:OFXSGML"_view);
    Line(out, u"VERSION:102"_view);
    Line(out, u"SECURITY:NONE"_view);
    const QString& enc = Settings().encoding;
    if (enc == QLatin1String("Japanese")) {
        Line(out, u"ENCODING:USASCII"_view);
        Line(out, u"CHARSET:932"_view);
    } else if (enc == QLatin1String("Hebrew")) {
        Line(out, u"ENCODING:USASCII"_view);
        Line(out, u"CHARSET:1255"_view);
    } else if (enc == QLatin1String("Unicode") || enc == QLatin1String("UTF8")) {
        Line(out, u"ENCODING:UTF-8"_view);
        Line(out, u"CHARSET:CSUNICODE"_view);
    } else {
        Line(out, u"ENCODING:USASCII"_view);
        Line(out, u"CHARSET:1252"_view);
    }
    Line(out, u"COMPRESSION:NONE"_view);
    Line(out, u"OLDFILEUID:NONE"_view);
    Line(out, u"NEWFILEUID:NONE"_view);
    Line(out, {});
    Line(out, u"<OFX>"_view);
    Line(out, u"<SIGNONMSGSRSV1>"_view);
    Line(out, u"<SONRS>"_view);
    AddStatus(out);
    AddTag(out, u"<DTSERVER>"_view, OFXDateToStr(Clock::Now()));
    AddTag(out, u"<LANGUAGE>"_view, IsOFXTarget(otDominio) ? QStringLiteral("POR") : QStringLiteral("ENG"));
    AddTag(out, u"<INTU.BID>"_view, INTUBID);
    Line(out, u"</SONRS>"_view);
    Line(out, u"</SIGNONMSGSRSV1>"_view);
}

void TOFXParser::AddAccountTypeHeader(TOFXLineSink& out, const TParsedAccount* A) {
    Aggregate(out, AggregatesOf(StatementType(A)).messageSet);
}

void TOFXParser::AddAccountTypeFooter(TOFXLineSink& out, const TParsedAccount* A) {
    Aggregate(out, AggregatesOf(StatementType(A)).messageSet, true);
}

void TOFXParser::AddAccountHeader(TOFXLineSink& out, const TParsedAccount* A) {
    const int type = StatementType(A);
    const Aggregates& g = AggregatesOf(type);
    const TDateTime minDate = A ? A->MinDate() : 0;
    const TDateTime maxDate = A ? A->MaxDate() : 0;

    Aggregate(out, g.response);
    AddTag(out, u"<TRNUID>"_view, u"0"_view);
    AddStatus(out);
    Aggregate(out, g.statement);
    if (type == 4) AddTag(out, u"<DTASOF>"_view, OFXDateToStr(maxDate));

    const QString currency = A ? A->Currency() : QString();
    AddTag(
        out, u"<CURDEF>"_view,
        UpperCase(!currency.isEmpty() && !Settings().forceCurrency ? currency : Settings().defaultCurrency));

    Aggregate(out, g.accountFrom);
    if (type == 4) {
        AddTag(out, u"<BROKERID>"_view, u"1"_view);
    } else if (type != 2) {
        const bool fromSource = A && !A->BankID().isEmpty() && Settings().keepAsInSource;
        AddTag(out, u"<BANKID>"_view, fromSource ? A->BankID() : Settings().defaultBankID);
        AddTag(out, u"<BRANCHID>"_view, Settings().branchID);
    }
    AddTag(out, u"<ACCTID>"_view, AccountIDText(A));
    if (type != 2 && type != 4) {
        QString accountType;
        if (type == 7)
            accountType = QStringLiteral("CREDITLINE");
        else if (type == 8)
            accountType = QStringLiteral("SAVINGS");
        else if (type == 0)
            accountType = Settings().defaultAccountType;
        else
            accountType = QStringLiteral("CHECKING");
        AddTag(out, u"<ACCTTYPE>"_view, accountType);
    }
    Aggregate(out, g.accountFrom, true);
    Aggregate(out, g.transactionList);
    AddTag(out, u"<DTSTART>"_view, OFXDateToStr(minDate));
    AddTag(out, u"<DTEND>"_view, OFXDateToStr(maxDate));
}

void TOFXParser::AddAccountFooter(TOFXLineSink& out, const TParsedAccount* A) {
    const int type = StatementType(A);
    const Aggregates& g = AggregatesOf(type);
    Aggregate(out, g.transactionList, true);
    if (type != 4) {
        const double balance =
            Settings().balanceGiven && Settings().balance != 0 ? Settings().balance : (A ? A->Balance() : 0);
        Line(out, u"<LEDGERBAL>"_view);
        AddTag(out, u"<BALAMT>"_view, FormatAmount(balance));
        AddTag(out, u"<DTASOF>"_view, OFXDateToStr(A ? A->MaxDate() : 0));
        Line(out, u"</LEDGERBAL>"_view);
    }
    Aggregate(out, g.statement, true);
    Aggregate(out, g.response, true);
}

namespace {

// The name and memo of one transaction as they are written. A text that only needs trimming and
// cutting stays a view of the transaction's own; one that a step changed is held in nameText or
// memoText, which the view then shows.
struct TransactionTexts {
    QString nameText;
    QString memoText;
    QStringView name;
    QStringView memo;
    bool plain = false; // no step but trimming, cutting and ampersands changed the texts
};

void WriteTransaction(TOFXLineSink& out, TParsedTransaction* T, bool investment, const TWriterNoteFn& note);

// A part takes the parent's date, payee and memo; what it takes stays on it.
inline void TakeFromParent(TParsedTransaction* P, const TParsedTransaction* T) {
    P->SetDate(T->Date());
    P->SetMappedPayee(P->RawCategory() + QStringLiteral("- ") + T->MappedPayee());
    if (P->RawMemo().isEmpty()) {
        P->SetRawMemo(P->RawCategory().isEmpty() ? T->RawMemo()
                                                 : P->RawCategory() + QStringLiteral(" - ") + T->RawMemo());
    }
    P->SetMemo(P->RawMemo());
}

// Whole cents of an amount; false for one that is no number of cents (not finite, or far beyond
// any amount a statement holds).
inline bool Cents(double amount, qint64& cents) {
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15) return false;
    cents = qRound64(amount * 100);
    return true;
}

// Writes the parts that carry an amount; answers the sum of all parts in cents, or false when
// that is no number of cents.
inline bool WriteParts(TOFXLineSink& out, TParsedTransaction* T, bool investment, const TWriterNoteFn& note,
                       qint64& partCents) {
    bool counted = true;
    partCents = 0;
    const QList<TParsedTransaction*> parts = T->Split();
    for (TParsedTransaction* P : parts) {
        if (!P || P == T) continue;
        TakeFromParent(P, T);
        qint64 cents = 0;
        counted = counted && Cents(P->SplitAmount(), cents) && !qAddOverflow(partCents, cents, &partCents);
        if (P->SplitAmount() != 0) WriteTransaction(out, P, investment, note);
    }
    return counted;
}

// Writing the parts alone lost what they leave of the parent's amount: that is written as one
// more part without category, and told.
inline void WriteDifference(TOFXLineSink& out, const TParsedTransaction* T, bool investment,
                            const TWriterNoteFn& note, qint64 partCents) {
    qint64 totalCents = 0;
    qint64 missing = 0;
    if (!T->HasAmount() || !Cents(T->Amount(), totalCents) || qSubOverflow(totalCents, partCents, &missing) ||
        missing == 0)
        return;
    TParsedTransaction rest;
    rest.SetSplitPart(true);
    rest.SetSplitAmount(static_cast<double>(missing) / 100);
    TakeFromParent(&rest, T);
    WriteTransaction(out, &rest, investment, note);
    if (note)
        note(T, TUserText(MessageTexts::SplitDifference,
                          {QString::number(T->Row()), FormatAmount(static_cast<double>(partCents) / 100),
                           FormatAmount(T->Amount())}));
}

// The parts stand in for the parent.
inline void WriteSplitParts(TOFXLineSink& out, TParsedTransaction* T, bool investment,
                            const TWriterNoteFn& note) {
    qint64 partCents = 0;
    if (WriteParts(out, T, investment, note, partCents)) WriteDifference(out, T, investment, note, partCents);
}

inline bool IsCheck(const TParsedTransaction* T, const WriterSettings& s) {
    const bool isCheck = !T->CheckNum().isEmpty() && WithDefaultType(T->AccountType()) != 2;
    if (isCheck && !s.nonNumericChecks) return StrToIntDef(T->CheckNum(), 0) != 0;
    return isCheck;
}

// The transaction types of OFX, as a statement names them.
bool IsOFXTransactionType(const QString& type) {
    static const QStringList types = {
        QStringLiteral("CREDIT"),    QStringLiteral("DEBIT"),     QStringLiteral("INT"),
        QStringLiteral("DIV"),       QStringLiteral("FEE"),       QStringLiteral("SRVCHG"),
        QStringLiteral("DEP"),       QStringLiteral("ATM"),       QStringLiteral("POS"),
        QStringLiteral("XFER"),      QStringLiteral("CHECK"),     QStringLiteral("PAYMENT"),
        QStringLiteral("CASH"),      QStringLiteral("DIRECTDEP"), QStringLiteral("DIRECTDEBIT"),
        QStringLiteral("REPEATPMT"), QStringLiteral("OTHER")};
    return types.contains(type);
}

// Type, date and amount are made of letters, digits and signs only.
inline void WriteTypeDateAmount(TOFXLineSink& out, const TParsedTransaction* T, double a, bool isCheck,
                                const WriterSettings& s) {
    QStringView trnType;
    // Written as 0 for want of an amount, a transaction has no sign to tell its type by.
    const QString given = T->SplitPart() || T->HasAmount() ? QString() : UpperCase(Trim(T->TransType()));
    if (a > 0)
        trnType = u"CREDIT"_view;
    else if (IsOFXTransactionType(given))
        trnType = given;
    else if (isCheck && !s.IsOFXTarget(otXero))
        trnType = u"CHECK"_view;
    else
        trnType = u"DEBIT"_view;
    AddCleanElement(out, u"<TRNTYPE>"_view, trnType, s.closeAllTags);
    ShortText date;
    AddOFXDate(date, T->Date());
    AddCleanElement(out, u"<DTPOSTED>"_view, date.View(), s.closeAllTags);
    ShortText amount;
    if (AddAmount(amount, a))
        AddCleanElement(out, u"<TRNAMT>"_view, amount.View(), s.closeAllTags);
    else
        AddItem(out, u"<TRNAMT>"_view, FormatAmount(a));
}

inline int NameLimit(const WriterSettings& s) {
    if (s.IsQFXTarget(qtQuicken2018) || s.IsQFXTarget(qtQuicken2017) || s.IsQFXTarget(qtQuicken2016) ||
        s.IsQFXTarget(qtQuicken2015))
        return 60;
    if (s.IsQFXTarget(qtYNAB) || s.IsOFXTarget(otYNAB)) return 255;
    return 32;
}

// Texts without markup characters (under "Western" also of printable ASCII only, which the
// reduction to ASCII keeps as it is) are only trimmed and cut, as views of the source texts.
inline void PlainTexts(TransactionTexts& t, const QString& payee, const QString& memo, bool western,
                       int nameLimit, int memoLimit) {
    t.name = payee;
    t.memo = memo;
    if (western) {
        t.name = TrimAndCut(t.name, 255);
        t.memo = TrimAndCut(t.memo, 255);
    }
    t.name = TrimAndCut(t.name, nameLimit);
    t.memo = TrimAndCut(t.memo, memoLimit);
    if (t.name.contains(u'&')) t.name = t.nameText = AmpersandsAsSpaces(t.name);
    if (t.memo.contains(u'&')) t.memo = t.memoText = AmpersandsAsSpaces(t.memo);
}

// Every other text goes through every step of the clean-up.
inline void CleanedTexts(TransactionTexts& t, const QString& payee, const QString& memo, bool western,
                         int nameLimit, const WriterSettings& s) {
    t.nameText = StripMarkup(payee);
    t.memoText = StripMarkup(memo);
    if (western) {
        t.nameText = TOFXParser::NormalizeASCII(LeftStr(Trim(t.nameText), 255));
        t.memoText = TOFXParser::NormalizeASCII(LeftStr(Trim(t.memoText), 255));
    }
    if (s.addDescriptionToPayee) t.nameText = t.nameText + QStringLiteral(" ") + t.memoText;
    t.nameText = TOFXParser::NormalizeASCII(LeftStr(Trim(t.nameText), nameLimit));
    t.memoText = TOFXParser::NormalizeASCII(LeftStr(Trim(t.memoText), s.memoLimit));
    AmpersandsToSpaces(t.nameText);
    AmpersandsToSpaces(t.memoText);
    t.name = t.nameText;
    t.memo = t.memoText;
}

// `payee` and `memo` are the transaction's own texts, which the views may point into.
inline void NameAndMemo(TransactionTexts& t, const QString& payee, const QString& memo,
                        const WriterSettings& s) {
    const bool western = s.IsWestern();
    const int nameLimit = NameLimit(s);
    t.plain =
        !s.addDescriptionToPayee && OnlyTrimmedAndCut(payee, western) && OnlyTrimmedAndCut(memo, western);
    if (t.plain)
        PlainTexts(t, payee, memo, western, nameLimit, s.memoLimit);
    else
        CleanedTexts(t, payee, memo, western, nameLimit, s);
}

// The cleaned check number goes back on the transaction (an empty one stays as it is).
inline void StoreCleanCheckNum(TParsedTransaction* T) {
    if (T->CheckNum().isEmpty())
        T->SetTouched();
    else
        T->SetCheckNum(StripMarkup(T->CheckNum()));
}

// The second reference is cleaned like the memo; it follows the cut memo.
inline void AppendReference2(TransactionTexts& t, const TParsedTransaction* T) {
    if (T->Reference2().isEmpty()) {
        t.memo = TrimView(t.memo);
        return;
    }
    QString reference2 = TOFXParser::NormalizeASCII(Trim(StripMarkup(T->Reference2())));
    AmpersandsToSpaces(reference2);
    QString joined = t.memo.toString();
    joined += QChar(' ');
    joined += reference2;
    t.memoText = Trim(joined);
    t.memo = t.memoText;
}

inline void WriteFITID(TOFXLineSink& out, const TParsedTransaction* T, double a, QStringView name,
                       const WriterSettings& s) {
    if (!T->Reference().isEmpty() && !s.generateUniqueReference) {
        AddItem(out, u"<FITID>"_view, T->Reference());
    } else if (s.deterministicReference) {
        AddItem(out, u"<FITID>"_view, DeterministicReference(T->Date(), a, name.toString()));
    } else {
        ShortText fitid;
        fitid.Add(u'R');
        AddDateTime(fitid, Clock::Now(), DateLayout::Milliseconds);
        fitid.AddNumber(TOFXParser::NextReferenceNumber());
        AddItem(out, u"<FITID>"_view, fitid.View());
    }
}

inline void WriteCheckNum(TOFXLineSink& out, const TParsedTransaction* T, bool isCheck,
                          const WriterSettings& s) {
    if (s.IsOFXTarget(otDominio)) {
        ShortText checkNum;
        AddDateTime(checkNum, T->Date(), DateLayout::Day);
        checkNum.AddNumber(T->Row());
        AddItem(out, u"<CHECKNUM>"_view, checkNum.View());
    } else if (isCheck) {
        AddItem(out, u"<CHECKNUM>"_view, QStringView(T->CheckNum()).left(12));
    }
}

// Under "Western" plain texts hold neither control characters nor markup characters, so they go
// out as they are once trimmed.
inline void AddText(TOFXLineSink& out, QStringView tag, QStringView text, bool clean,
                    const WriterSettings& s) {
    if (!clean) {
        AddItem(out, tag, text);
        return;
    }
    text = TrimView(text);
    if (!text.isEmpty()) AddCleanElement(out, tag, text, s.closeAllTags);
}

// Not a memo with the second reference: its reduction to ASCII can bring markup characters back,
// such as "<" for a full-width "<".
inline void WriteNameAndMemo(TOFXLineSink& out, const TransactionTexts& t, const TParsedTransaction* T,
                             const WriterSettings& s) {
    const bool clean = t.plain && s.IsWestern();
    if (!(s.IsOFXTarget(otDominio) && t.memo.startsWith(t.name)))
        AddText(out, u"<NAME>"_view, t.name, clean, s);
    AddText(out, u"<MEMO>"_view, t.memo, clean && T->Reference2().isEmpty(), s);
}

// One transaction, or the parts of a split one, inside a statement. An investment statement's
// transaction list only takes cash transactions as INVBANKTRAN (a bare STMTTRN there is refused by
// importers), so there each one is wrapped and booked to the cash sub-account.
void WriteTransaction(TOFXLineSink& out, TParsedTransaction* T, bool investment, const TWriterNoteFn& note) {
    const WriterSettings& s = Settings();
    if (T->SplitParent() && s.splitSeparate) {
        WriteSplitParts(out, T, investment, note);
        return;
    }

    const double a = T->SplitPart() ? T->SplitAmount() : T->Amount();
    if (investment) Line(out, u"<INVBANKTRAN>"_view);
    Line(out, u"<STMTTRN>"_view);
    const bool isCheck = IsCheck(T, s);
    WriteTypeDateAmount(out, T, a, isCheck, s);

    TransactionTexts texts;
    NameAndMemo(texts, T->MappedPayee(), T->Memo(), s);
    StoreCleanCheckNum(T);
    AppendReference2(texts, T);

    WriteFITID(out, T, a, texts.name, s);
    WriteCheckNum(out, T, isCheck, s);
    WriteNameAndMemo(out, texts, T, s);
    Line(out, u"</STMTTRN>"_view);
    if (investment) {
        Line(out, u"<SUBACCTFUND>CASH"_view);
        Line(out, u"</INVBANKTRAN>"_view);
    }
}

} // namespace

void TOFXParser::AddTransaction(TOFXLineSink& out, TParsedTransaction* T, const TWriterNoteFn& note) {
    if (!T) return;
    WriteTransaction(out, T, StatementType(T->Account()) == 4, note);
}

void TOFXParser::OFXSecurities(TOFXLineSink& out, const QList<const TSecurity*>& LSecurities) {
    Line(out, u"<SECLISTMSGSRSV1>"_view);
    Line(out, u"<SECLIST>"_view);
    for (const TSecurity* Sec : LSecurities) {
        if (!Sec) continue;
        Line(out, u"<MFINFO>"_view);
        Line(out, u"<SECINFO>"_view);
        Line(out, u"<SECID>"_view);
        Line(out, QStringLiteral("<UNIQUEID>") + ControlsToSpaces(Sec->ID));
        Line(out, QStringLiteral("<UNIQUEIDTYPE>") + ControlsToSpaces(Sec->TypeID));
        Line(out, u"</SECID>"_view);
        Line(out, QStringLiteral("<SECNAME>") + ControlsToSpaces(EscapeMarkup(LeftStr(Sec->Name, 255))));
        if (!Sec->Ticker.isEmpty())
            Line(out, QStringLiteral("<TICKER>") + ControlsToSpaces(EscapeMarkup(Sec->Ticker)));
        Line(out, u"</SECINFO>"_view);
        Line(out, u"<MFTYPE>OTHER"_view);
        Line(out, u"</MFINFO>"_view);
    }
    Line(out, u"</SECLIST>"_view);
    Line(out, u"</SECLISTMSGSRSV1>"_view);
}

void TOFXParser::AddOFXFooter(TOFXLineSink& out) {
    Line(out, u"</OFX>"_view);
}

void TOFXParser::AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value,
                           bool CloseThisTag) {
    TOFXLineList out(OFXLines);
    AddElement(out, OFXTag, value, false, CloseThisTag || Settings().closeAllTags);
}

void TOFXParser::TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType,
                                      const QString& OFXValue) {
    TOFXLineList out(OFXLines);
    AddItem(out, OFXType, OFXValue);
}

QString TOFXParser::GivenAccountID(const TParsedAccount* A) {
    const QString target = A ? Trim(A->TargetAccountID()) : QString();
    if (!target.isEmpty()) return target;
    return Trim(A && !A->AccountID().isEmpty() ? A->AccountID() : Settings().defaultAccountID);
}

QString TOFXParser::WrittenAccountID(const TParsedAccount* A) {
    return AccountIDText(A);
}

int TOFXParser::WrittenAccountType(const TParsedAccount* A) {
    return StatementType(A);
}

// ---- The same building blocks on a string list -------------------------------------------------

void TOFXParser::AddOFXHeader(QStringList& OFXLines, const QString& INTUBID) {
    TOFXLineList out(OFXLines);
    AddOFXHeader(out, INTUBID);
}
void TOFXParser::AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A) {
    TOFXLineList out(OFXLines);
    AddAccountTypeHeader(out, A);
}
void TOFXParser::AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A) {
    TOFXLineList out(OFXLines);
    AddAccountHeader(out, A);
}
void TOFXParser::AddTransaction(QStringList& OFXLines, TParsedTransaction* T, const TWriterNoteFn& note) {
    TOFXLineList out(OFXLines);
    AddTransaction(out, T, note);
}
void TOFXParser::AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A) {
    TOFXLineList out(OFXLines);
    AddAccountFooter(out, A);
}
void TOFXParser::AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A) {
    TOFXLineList out(OFXLines);
    AddAccountTypeFooter(out, A);
}
void TOFXParser::OFXSecurities(QStringList& OFXLines, const QList<const TSecurity*>& LSecurities) {
    TOFXLineList out(OFXLines);
    OFXSecurities(out, LSecurities);
}
void TOFXParser::AddOFXFooter(QStringList& OFXLines) {
    TOFXLineList out(OFXLines);
    AddOFXFooter(out);
}

// ---- Text routines -----------------------------------------------------------------------------

QString TOFXParser::OFXDateToStr(TDateTime d, const QString& ADateFormat) {
    const DatePlan plan = PlanOFXDate(d, LayoutOf(ADateFormat));
    if (plan.layout == DateLayout::Pattern) {
        QString text = FormatDateTime(ADateFormat, plan.moment);
        if (plan.zone) {
            ShortText suffix;
            AddZoneSuffix(suffix);
            text += suffix.View();
        }
        return text;
    }
    ShortText text;
    AddDateTime(text, plan.moment, plan.layout);
    if (plan.zone) AddZoneSuffix(text);
    return text.ToString();
}

QString TOFXParser::OFXDateToStrShort(TDateTime d) {
    return OFXDateToStr(d, QStringLiteral("YYYYMMDD"));
}

QString TOFXParser::NormalizeASCII(const QString& s) {
    if (!IsWestern()) return s;
    // Printable ASCII (and DEL, which the reduction keeps) comes out as it went in.
    const bool plain =
        std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 0x80; });
    if (plain) return s;
    return ControlsToSpaces(ReduceToAscii(s));
}

namespace {

// The longest texts OFX allows in these elements.
constexpr qsizetype kMaxAccountID = 22;
constexpr qsizetype kMaxIntuBid = 32;

// A text too long for its element, named with its first characters.
TUserText TooLong(const QString& element, const QString& text, qsizetype limit) {
    constexpr qsizetype kShown = 40;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    return TUserText(MessageTexts::TextTooLong,
                     {element, shown, QString::number(text.size()), QString::number(limit)});
}

} // namespace

QList<TUserText> TOFXParser::RefusedTexts(const QList<TParsedAccount*>& accounts, const QString& INTUBID) {
    QList<TUserText> refused;
    const QString bid = Trim(INTUBID);
    if (bid.size() > kMaxIntuBid) refused.append(TooLong(QStringLiteral("INTU.BID"), bid, kMaxIntuBid));
    for (const TParsedAccount* A : accounts) {
        // The number the statement itself gives (which the mapping starts from) is the bank's, and
        // is written as it came.
        if (A && !A->AccountID().isEmpty() && GivenAccountID(A) == Trim(A->AccountID())) continue;
        const QString id = WrittenAccountID(A);
        if (id.size() > kMaxAccountID) refused.append(TooLong(QStringLiteral("ACCTID"), id, kMaxAccountID));
    }
    return refused;
}

QString TOFXParser::EscapeMarkup(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c == QChar('&'))
            r += QStringLiteral("&amp;");
        else if (c == QChar('<'))
            r += QStringLiteral("&lt;");
        else if (c == QChar('>'))
            r += QStringLiteral("&gt;");
        else
            r += c;
    }
    return r;
}

int TOFXParser::NextReferenceNumber() {
    return ++Settings().referenceCounter;
}

QString TOFXParser::CleanAccountID(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar c : s)
        if (c >= QChar('0') && c <= QChar('9')) r += c;
    return r;
}

QString TOFXParser::OFXAccountType(const QString& RawAccountType) {
    switch (TParsedAccount::GetAccountType(RawAccountType)) {
    case 2:
        return QStringLiteral("CREDITCARD");
    case 4:
        return QStringLiteral("INVESTMENT");
    case 7:
        return QStringLiteral("CREDITLINE");
    case 8:
        return QStringLiteral("SAVINGS");
    default:
        return QStringLiteral("CHECKING");
    }
}

QString TOFXParser::GetInvestmentAction(const QString& RawAction) {
    const QString s = Trim(UpperCase(RawAction));
    if (s.startsWith(QLatin1String("BUY"))) return QStringLiteral("BUY");
    if (s.startsWith(QLatin1String("SELL"))) return QStringLiteral("SELL");
    return s;
}

// ---- Choice lists ------------------------------------------------------------------------------

void TOFXParser::FillQFXVersions(QStringList& list) {
    static const char* const names[qtCount] = {"Quicken 2018", "Quicken 2017", "Quicken 2016",
                                               "Quicken 2015", "YNAB",         "As regular QFX"};
    list.clear();
    for (int i = 0; i < qtCount; ++i) {
        list.append(QString::fromLatin1(names[i]));
        Settings().qfxIndex[i] = i;
    }
}

void TOFXParser::FillCurrencies(QStringList& list) {
    static const QStringList codes =
        SplitDelimited(QStringLiteral("USD,GBP,EUR,AUD,CAD,NZD,BRL,AED,AFN,ALL,AMD,ANG,AOA,ARS,AUD,AWG,AZN,"
                                      "BAM,BBD,BDT,BGN,BHD,BIF,BMD,BND,BOB,BRL,"
                                      "BSD,BTN,BWP,BYR,BZD,CAD,CDF,CHF,CLP,CNY,COP,CRC,CUC,CUP,CVE,CZK,DJF,"
                                      "DKK,DOP,DZD,EGP,ERN,ETB,EUR,FJD,FKP,GBP,"
                                      "GEL,GGP,GHS,GIP,GMD,GNF,GTQ,GYD,HKD,HNL,HRK,HTG,HUF,IDR,ILS,IMP,INR,"
                                      "IQD,IRR,ISK,JAD,JEP,JMD,JOD,JPY,KES,KGS,"
                                      "KHR,KMF,KPW,KRW,KWD,KYD,KZT,LAK,LBP,LKR,LRD,LSL,LTL,LVL,LYD,MAD,MDL,"
                                      "MGA,MKD,MMK,MNT,MOP,MRO,MUR,MVR,MWK,MXN,"
                                      "MXP,MYR,MZN,NAD,NGN,NIO,NOK,NPR,NZD,OMR,PAB,PEN,PGK,PHP,PKR,PLN,PLZ,"
                                      "PYG,QAR,RON,RSD,RUB,RWF,SAR,SBD,SCR,SDG,"
                                      "SEK,SGD,SHP,SLL,SOS,SPL,SRD,STD,SVC,SYP,SZL,THB,TJS,TMT,TND,TOP,TRY,"
                                      "TTD,TVD,TWD,TZS,UAH,UGX,USD,UYU,UZS,VEF,"
                                      "VND,VUV,WST,XAF,XCD,XDR,XOF,XPF,YER,ZAR,ZMK,ZWD,BTC,ETH"));
    list = codes;
}

void TOFXParser::FillOFXVersions(QStringList& list) {
    static const char16_t* const names[otCount] = {u"Regular OFX",
                                                   u"QB Online",
                                                   u"YNAB",
                                                   u"iBank",
                                                   u"Ariett",
                                                   u"MS Money 99",
                                                   u"GoDaddy Outright",
                                                   u"PeachTree",
                                                   u"Domínio Contábil",
                                                   u"Xero",
                                                   u"Simply Accounting"};
    list.clear();
    for (int i = 0; i < otCount; ++i) {
        list.append(QString::fromUtf16(names[i]));
        Settings().ofxIndex[i] = i;
    }
}

void TOFXParser::FillOFXEncoding(QStringList& list) {
    list.clear();
    list << QStringLiteral("Western") << QStringLiteral("UTF8") << QStringLiteral("Polish")
         << QStringLiteral("Hebrew") << QStringLiteral("Japanese");
}

bool TOFXParser::InjectIntuitID(QStringList& list, const QString& INTU_BID, bool ForceCurrency,
                                const QString& Currency) {
    static const QString ofxTag = QStringLiteral("<OFX>");
    static const QString sonrsTag = QStringLiteral("<SONRS>");
    static const QString sonrsEnd = QStringLiteral("</SONRS>");
    static const QString bidTag = QStringLiteral("<INTU.BID>");
    static const QString curdefTag = QStringLiteral("<CURDEF>");

    bool ofxSeen = false;
    qsizetype sonrsLine = -1;
    qsizetype sonrsPos = -1;
    qsizetype bidLine = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString upper = UpperCase(list[i]);
        if (!ofxSeen && upper.contains(ofxTag)) ofxSeen = true;
        if (!ofxSeen) continue;
        const qsizetype s = upper.indexOf(sonrsTag);
        if (s >= 0) {
            sonrsLine = i;
            sonrsPos = s;
        }
        if (upper.contains(bidTag)) bidLine = i;
        if (upper.contains(sonrsEnd)) break;
        if (bidLine >= 0 && sonrsLine > 0) break;
    }

    if (bidLine >= 0) {
        QString line = list[bidLine];
        ReplaceValueAfterTag(line, UpperCase(line), bidTag, INTU_BID, false);
        list[bidLine] = line;
    } else if (sonrsLine >= 0) {
        list[sonrsLine].insert(sonrsPos + sonrsTag.size(), bidTag + INTU_BID);
    }

    if (ForceCurrency && ofxSeen) {
        for (qsizetype i = sonrsLine >= 0 ? sonrsLine : 0; i < list.size(); ++i) {
            const QString upper = UpperCase(list[i]);
            QString line = list[i];
            if (ReplaceValueAfterTag(line, upper, curdefTag, Currency, true)) list[i] = line;
        }
    }
    return sonrsLine >= 0;
}

// ---- Settings ----------------------------------------------------------------------------------

void TOFXParser::SetOFXVersion(int value) {
    Settings().ofxVersion = value;
}
void TOFXParser::SetQFXVersion(int value) {
    Settings().qfxVersion = value;
}
void TOFXParser::SetLimitMemo(bool value, int limit) {
    Settings().limitMemo = value;
    Settings().memoLimit = limit;
}
void TOFXParser::SetAddDescriptionToPayee(bool value) {
    Settings().addDescriptionToPayee = value;
}
void TOFXParser::SetEncoding(const QString& value) {
    Settings().encoding = value;
    Settings().western = value == QLatin1String("Western");
}
void TOFXParser::SetNonNumericChecks(bool value) {
    Settings().nonNumericChecks = value;
}
void TOFXParser::SetCloseAllTags(bool value) {
    Settings().closeAllTags = value;
}
void TOFXParser::SetDefaultAccountID(const QString& value) {
    const QString v = Trim(value);
    Settings().defaultAccountID = v.isEmpty() ? kDefaultAccountID.toString() : v;
}
void TOFXParser::SetDefaultBankID(const QString& value) {
    const QString v = Trim(value);
    Settings().defaultBankID = v.isEmpty() ? kDefaultBankID.toString() : v;
}
void TOFXParser::SetDefaultCurrency(const QString& value) {
    Settings().defaultCurrency = value;
}
void TOFXParser::SetBranchID(const QString& value) {
    Settings().branchID = Trim(value);
}
void TOFXParser::SetDefaultAccountType(const QString& value) {
    Settings().defaultAccountType = value;
    Settings().defaultAccountTypeCode = TParsedAccount::GetAccountType(value);
}
void TOFXParser::SetGenerateUniqueReference(bool value) {
    Settings().generateUniqueReference = value;
}
void TOFXParser::SetKeepAsInSource(bool value) {
    Settings().keepAsInSource = value;
}
void TOFXParser::SetForceCurrency(bool Force, const QString& Currency) {
    Settings().forceCurrency = Force;
    Settings().defaultCurrency = Currency;
}
void TOFXParser::SetDeterministicReference(bool value) {
    Settings().deterministicReference = value;
}
void TOFXParser::SetBalance(double value) {
    Settings().balance = value;
    Settings().balanceGiven = true;
}
void TOFXParser::SetDefaultBankingINTUBID(const QString& value) {
    Settings().bankingINTUBID = value;
}
void TOFXParser::SetDefaultCreditCardINTUBID(const QString& value) {
    Settings().creditCardINTUBID = value;
}
void TOFXParser::SetDefaultInvestmentINTUBID(const QString& value) {
    Settings().investmentINTUBID = value;
}
void TOFXParser::MakeSplitTransactionsSeparate(bool value) {
    Settings().splitSeparate = value;
}

QString TOFXParser::GetDefaultAccountID() {
    return Settings().defaultAccountID;
}
QString TOFXParser::GetDefaultAccountType() {
    return Settings().defaultAccountType;
}
QString TOFXParser::GetDefaultBankID() {
    return Settings().defaultBankID;
}
QString TOFXParser::GetDefaultCurrency() {
    return Settings().defaultCurrency;
}
QString TOFXParser::GetDefaultBankingINTUBID() {
    return Settings().bankingINTUBID;
}
QString TOFXParser::GetDefaultCreditCardINTUBID() {
    return Settings().creditCardINTUBID;
}
QString TOFXParser::GetDefaultInvestmentINTUBID() {
    return Settings().investmentINTUBID;
}
QString TOFXParser::GetEncoding() {
    return Settings().encoding;
}
