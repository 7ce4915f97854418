#include "pdf/TextElement.h"

#include "model/AmountHelper.h"
#include "model/DateHelper.h"
#include "model/MatchHelper.h"
#include "pdf/StatementKeywords.h"
#include "pdf/TextMemo.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>

namespace {

bool HoldsTwoDots(const QString& v) {
    const qsizetype first = v.indexOf(u'.');
    return first >= 0 && v.indexOf(u'.', first + 1) >= 0;
}

// Dates need a separator, two dots or a length of an undelimited day-month-year text.
bool LooksLikeDate(const QString& v) {
    if (v.contains(u'$') || !TDateHelper::IsDate(v)) return false;
    if (HoldsTwoDots(v) || v.contains(u'/') || v.contains(u'-') || v.contains(u' ')) return true;
    const qsizetype n = v.size();
    return (n == 5 || n == 7 || n == 9) && !v.contains(u',') && !v.contains(u'.');
}

// A dotted amount shows that the dot is a decimal point, not a date separator.
void DotIsNoDateSeparator(const QString& v) {
    if (v.contains(u'.') && TDateHelper::IsDotConsideredAsSeparator())
        TDateHelper::ConsiderDotAsSeparator(false);
}

TTextElementType Classify(const QString& v) {
    if (Keywords().NilMatches.Is(v)) return tenumber;
    if (LooksLikeDate(v)) {
        if (v.contains(u'/')) TDateHelper::ConsiderDotAsSeparator(false);
        return tedate;
    }
    if (IsAmount(v) || IsAmount(v.mid(1))) {
        DotIsNoDateSeparator(v);
        return tenumber;
    }
    return tetext;
}

// A statement repeats its values (dates, payees, the headings of every page), and line building
// writes a run's text several times in a row: a value's type is found once for the settings in
// force (TextMemo). The memo starts empty with the pages of every statement.
struct ClassificationMemo {
    bool on = true;
    TextMemo<TTextElementType> known{TextMemoLimit};
};

ClassificationMemo& Memo() {
    static ClassificationMemo memo;
    return memo;
}

void ResetClassificationMemo() {
    Memo() = ClassificationMemo();
}
const StateResetRegistrar resetClassificationMemo(&ResetClassificationMemo);

// `settled`: finding the type changed nothing in the state it was found in, so that the same value
// in the same state gets the same type and changes nothing either. Never set without the memo: then
// every write classifies.
TTextElementType ClassifyOnce(const QString& v, bool& settled) {
    ClassificationMemo& memo = Memo();
    settled = false;
    if (!memo.on) return Classify(v);
    const std::uint64_t before = SettingsGeneration();
    const TTextElementType type = memo.known.Of(v, Classify);
    settled = SettingsGeneration() == before;
    return type;
}

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The one or two characters after the first `sep` read as an integer of at least 0.
bool DecimalsAfter(QStringView s, QChar sep) {
    const qsizetype p = s.indexOf(sep);
    int value = 0;
    return p >= 0 && TryStrToInt(s.mid(p + 1, 2), value) && value >= 0;
}

// The first index of an ASCII digit (a digit 1-9 with `nonZero`), or the size when there is none.
qsizetype FirstDigit(QStringView s, bool nonZero) {
    const char16_t lowest = nonZero ? u'1' : u'0';
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i].unicode() >= lowest && s[i].unicode() <= u'9') return i;
    return s.size();
}

// ExtractAmount and ExtractDate: the longest leading text within 20 characters that `accepts`.
// `accepts` takes no text before the index `needed` (it says no to each without a look at the
// state it reads), so the search stops there.
template <typename Accept>
bool ExtractLeading(const QString& value, QString& head, QString& rest, qsizetype needed, Accept accepts) {
    for (qsizetype i = std::min<qsizetype>(value.size(), 20); i >= 2 && i - 1 > needed; --i) {
        if (value.at(i - 1) != u' ') continue;
        const QString candidate = Copy(value, 1, i - 1);
        if (!accepts(candidate)) continue;
        head = candidate;
        rest = Trim(Copy(value, i + 1));
        return true;
    }
    return false;
}

template <typename Compare>
void StableSortBy(QList<TTextElement*>& list, Compare cmp) {
    std::stable_sort(list.begin(), list.end(),
                     [cmp](const TTextElement* a, const TTextElement* b) { return cmp(a, b) < 0; });
}

} // namespace

// TTextElement --------------------------------------------------------------------------------

TTextElement::TTextElement(const QString& aValue) {
    SetValue(aValue);
}

TTextElement::TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
    : Top(aTop), Height(aHeight), Left(aLeft), Width(aWidth) {
    SetValue(aValue);
}

TTextElement::TTextElement(const TTextElement& like, int aTop, int aLeft, int aHeight, int aWidth)
    : Top(aTop), Height(aHeight), Left(aLeft), Width(aWidth), ElementType(like.ElementType),
      FValue(like.FValue), FSettled(like.FSettled), FClassifiedIn(like.FClassifiedIn) {}

void TTextElement::SetValue(const QString& aValue) {
    QString value = Trim(aValue);
    if (value != FValue) { // what is worked out from the text alone stays for the same text
        FValue = std::move(value);
        FNormalisedKnown = false;
        FAmountSeparator = QChar();
    } else if (FSettled && FClassifiedIn == SettingsGeneration()) {
        return; // the same text in the same settings: the same type, and nothing to change
    }
    ElementType = ClassifyOnce(FValue, FSettled);
    FClassifiedIn = SettingsGeneration();
}

QStringView TTextElement::NormalisedValue() const {
    if (!FNormalisedKnown) {
        FNormalised = TMatchHelper::NormalizeValue(FValue);
        FNormalisedKnown = true;
    }
    return FNormalised;
}

double TTextElement::AmountValue() const {
    return StrToAmount(FValue);
}

TDateTime TTextElement::DateValue() const {
    TDateTime d = 0;
    if (!TDateHelper::ConvertDate(FValue, d, Year)) return 0;
    return d;
}

int TTextElement::Middle() const {
    return Top + std::max(Height / 2 - 1, 0);
}

int TTextElement::HMiddle() const {
    return Left + std::max(Width / 2 - 1, 0);
}

bool TTextElement::isAmount() const {
    // Amounts read with the decimal separator in force: the answer is kept for the one it was
    // found with.
    const QChar separator = CurrentLocale().decimalSeparator;
    if (FAmountSeparator != separator || FAmountSeparator.isNull()) {
        FIsAmount = CheckIfAmount(FValue);
        FAmountSeparator = separator;
    }
    return FIsAmount;
}

bool TTextElement::isWholeNumber() const {
    if (ElementType == tenumber && !FValue.contains(u'.') && !FValue.contains(u',') && FValue.size() < 6)
        return true;
    return CheckIfNumber(FValue);
}

std::uint8_t TTextElement::Map() const {
    switch (ElementType) {
    case tetext:
        return 1;
    case tenumber:
        return isAmount() ? 2 : 1;
    case tedate:
        return 4;
    default:
        return 0;
    }
}

QString TTextElement::ElementTypeAsString() const {
    if (ElementType == tedate) return QStringLiteral("date");
    if (ElementType == tenumber) return QStringLiteral("number");
    return QStringLiteral("text");
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const {
    // An amount holds an ASCII digit (unless the decimal separator is one).
    const qsizetype needed = IsAsciiDigit(CurrentLocale().decimalSeparator) ? 0 : FirstDigit(FValue, false);
    return ExtractLeading(FValue, samount, smemo, needed, [](const QString& s) { return IsAmount(s); });
}

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const {
    // A date holds a digit 1-9.
    return ExtractLeading(FValue, sdate, smemo, FirstDigit(FValue, true),
                          [](const QString& s) { return TDateHelper::IsDate(s); });
}

bool TTextElement::StartsWithDate() const {
    QString sdate, smemo;
    return ExtractDate(sdate, smemo);
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const {
    return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsLineHorizontally(const TLine& L) const {
    return Bottom() >= L.Top && L.Bottom >= Top;
}

bool TTextElement::FitsLineVertically(const TLine& Header) const {
    return Right() >= Header.Left && Header.Right >= Left;
}

bool TTextElement::UnderLine(const TLine& L) const {
    return L.Left < Right() && Left < L.Right && L.Left < HMiddle();
}

bool TTextElement::CheckIfAmount(const QString& s) {
    if (!s.contains(u'.') && !s.contains(u',')) return false; // no decimals, whatever IsAmount says
    if (!IsAmount(s)) return false;
    return DecimalsAfter(s, u'.') || DecimalsAfter(s, u',');
}

bool TTextElement::CheckIfDate(const QString& s) {
    return TDateHelper::IsDate(s);
}

bool TTextElement::CheckIfNumber(const QString& s) {
    QVarLengthArray<QChar, 64> kept; // s without its "^" and "*"
    for (const QChar c : s)
        if (c != u'^' && c != u'*') kept.append(c);
    int value = 0;
    return TryStrToInt(TrimView(QStringView(kept.constData(), kept.size())), value) && value > 0;
}

// TLine ---------------------------------------------------------------------------------------

int TLine::Height() const {
    return std::max(Bottom - Top, 1);
}

QString TLine::Map() const {
    static const char letters[] = {'E', 'S', 'N', 'D'};
    QString map;
    map.reserve(Texts.size());
    for (const TTextElement* t : Texts)
        map.append(QLatin1Char(letters[t->ElementType]));
    return map;
}

void TLine::AddText(TTextElement* T) {
    if (T->ElementType == tedate && !DateText) DateText = T;
    if (T->ElementType == tenumber && !T->isWholeNumber() && !AmountText) AmountText = T;
    Texts.append(T);
    if (Texts.size() == 1) {
        Top = T->Top;
        Bottom = T->Bottom();
        Left = T->Left;
        Right = T->Right();
    } else {
        Top = std::min(Top, T->Top);
        Bottom = std::max(Bottom, T->Bottom());
        Left = std::min(Left, T->Left);
        Right = std::max(Right, T->Right());
    }
    Middle = Bottom - T->Height / 2;
    LastLineHeight = T->Height;
}

void TLine::Clear() {
    Texts.clear();
    Top = Left = Bottom = Right = 0;
}

bool TLine::HasText(const QString& s, int checkuntil) const {
    QStringList parts = s.split(u',');
    for (QString& part : parts)
        part = AnsiUpperCase(part);
    const qsizetype last =
        checkuntil < 0 ? Texts.size() - 1 : std::min<qsizetype>(checkuntil, Texts.size() - 1);
    for (qsizetype i = 0; i <= last; ++i) {
        const QString value = AnsiUpperCase(Texts.at(i)->Value());
        for (const QString& part : parts)
            if (!part.isEmpty() && value.contains(part)) return true;
    }
    return false;
}

// Arena and pages -----------------------------------------------------------------------------

TTextElement* TElementArena::NewElement(const QString& aValue) {
    return &elements_.emplace_back(aValue);
}

TTextElement* TElementArena::NewElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth) {
    return &elements_.emplace_back(aValue, aTop, aLeft, aHeight, aWidth);
}

TTextElement* TElementArena::NewElementLike(const TTextElement& like, int aTop, int aLeft, int aHeight,
                                            int aWidth) {
    return &elements_.emplace_back(like, aTop, aLeft, aHeight, aWidth);
}

TLine* TElementArena::NewLine() {
    return &lines_.emplace_back();
}

TPageList::TPageList() : arena_(std::make_unique<TElementArena>()) {
    Memo().known.Clear(); // a new statement: the values of the last one are forgotten
}

void SetClassificationMemo(bool on) {
    Memo().on = on;
    Memo().known.Clear();
}

TPageList::~TPageList() = default;

TPage* TPageList::AddPage() {
    pages_.push_back(std::make_unique<TPage>(*arena_));
    return pages_.back().get();
}

void TPageList::Clear() {
    pages_.clear();
    arena_ = std::make_unique<TElementArena>();
}

// Comparers -----------------------------------------------------------------------------------

int TextElementCharComparer(const TTextElement* A, const TTextElement* B) {
    if (!A || !B || A == B) return 0;
    if (A->Top != B->Top) return A->Top - B->Top;
    return A->Left - B->Left;
}

int TextElementStrictLeftComparer(const TTextElement* A, const TTextElement* B) {
    if (!A || !B || A == B) return 0;
    return A->Left - B->Left;
}

namespace {

// Elements of one column: by Top unless their boxes overlap vertically, then by Left.
int CompareInOneColumn(const TTextElement* A, const TTextElement* B) {
    int d = A->Top - B->Top;
    if (d != 0 && A->Bottom() > B->Top && B->Bottom() > A->Top) d = 0;
    return d != 0 ? d : A->Left - B->Left;
}

// Others: by Left unless they overlap horizontally on different rows, then by Top.
int CompareAcrossColumns(const TTextElement* A, const TTextElement* B) {
    int d = A->Left - B->Left;
    if (d != 0 && A->Right() > B->Left && B->Right() > A->Left && std::abs(A->Top - B->Top) > A->Height / 2)
        d = 0;
    if (d != 0) return d;
    if (std::abs(A->Top - B->Top) > 1) return A->Top - B->Top;
    return 0;
}

} // namespace

int TextElementColumnComparer(const TTextElement* A, const TTextElement* B) {
    if (!A || !B || A == B) return 0;
    if (A->Value() == B->Value() && A->Top == B->Top && A->Left == B->Left) return 0;
    if (A->HeaderElement && A->HeaderElement == B->HeaderElement) return CompareInOneColumn(A, B);
    return CompareAcrossColumns(A, B);
}

void SortByChar(QList<TTextElement*>& list) {
    StableSortBy(list, TextElementCharComparer);
}

void SortByLeft(QList<TTextElement*>& list) {
    StableSortBy(list, TextElementStrictLeftComparer);
}

void SortByColumn(QList<TTextElement*>& list) {
    for (qsizetype i = 1; i < list.size(); ++i)
        for (qsizetype j = i; j > 0 && TextElementColumnComparer(list.at(j - 1), list.at(j)) > 0; --j)
            list.swapItemsAt(j - 1, j);
}
