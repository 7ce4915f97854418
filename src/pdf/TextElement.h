// Positioned text of a PDF page: elements (runs of text with a rectangle in dots), lines that
// group them by height, and pages holding both.
//
// Ownership: every element and line of one parse lives in one TElementArena, so its address
// stays valid until the parse ends. A page's lists, a line's list and table headers only point
// at elements; taking an element out of a list never frees it, so whatever else still points at
// it stays valid.
//
// Coordinates are integers in dots (300 per inch), origin top left, y growing downwards. Right is
// Left + Width - 1 and Bottom is Top + Height - 1.
#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class TLine;
class TPage;
class TCompleteTable;

enum TTextElementType { tenull = 0, tetext = 1, tenumber = 2, tedate = 3 };

// A rectangle as the PDF engine reported it (points), before conversion to dots.
struct TPDFRect {
    double Top = 0;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
};

class TTextElement {
public:
    explicit TTextElement(const QString& aValue);
    TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);
    // An element with the value and type of `like`, which was classified last and settled
    // (ClassificationSettled): what classifying its value again would give.
    TTextElement(const TTextElement& like, int aTop, int aLeft, int aHeight, int aWidth);

    // The trimmed text. Every write classifies it (a value met before in the same state of the
    // date recogniser is looked up).
    const QString& Value() const { return FValue; }
    void SetValue(const QString& aValue);
    // The last classification of the value changed nothing in the state of the date recogniser
    // that it reads. Writing the same value again while the settings are in the generation it was
    // classified in gives the same type and changes nothing: such writes are left out. Always
    // false without the classification memo (every write classifies).
    bool ClassificationSettled() const { return FSettled; }
    // The value as TMatchHelper::Match compares it; worked out once per written value.
    QStringView NormalisedValue() const;

    int Year = 0;
    // Stamped with the working year before the run read a year from the statement: the date reads
    // with the first year the run reads (ElementDate), wherever on the statement that is printed.
    bool YearPending = false;
    bool IsArtificial = false;
    // The right edge of the run of text the engine read, when the recogniser split the run into
    // words (a title whose first word is a caption's); 0 for an element never split.
    int RunRight = 0;
    int Top = 0;
    int Height = 0;
    int Left = 0;
    int Width = 0;
    TTextElementType ElementType = tenull;
    TTextElement* HeaderElement = nullptr; // not owned
    int LineNumber = 0;
    TPDFRect OriginalRect;

    double AmountValue() const;
    TDateTime DateValue() const;
    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    int Middle() const;
    int HMiddle() const;

    bool isDate() const { return ElementType == tedate; }
    bool isText() const { return ElementType == tetext; }
    bool isAmount() const;
    bool isWholeNumber() const;
    // The column bit compared with a table header's bits: 1 text, 2 amount, 4 date.
    std::uint8_t Map() const;
    QString ElementTypeAsString() const;

    // The longest leading amount (date) within the first 20 characters, followed by a blank:
    // samount (sdate) gets it and smemo the trimmed rest. Nothing changes when there is none.
    bool ExtractAmount(QString& samount, QString& smemo) const;
    bool ExtractDate(QString& sdate, QString& smemo) const;
    bool StartsWithDate() const;

    bool FitsElementVertically(const TTextElement& t) const;
    bool FitsLineHorizontally(const TLine& L) const;
    bool FitsLineVertically(const TLine& Header) const;
    // Defined beside TCompleteTable, whose memo column it looks at.
    bool FitsMemoColumn(const TCompleteTable& C) const;
    bool UnderLine(const TLine& L) const;

    static bool CheckIfAmount(const QString& s);
    static bool CheckIfDate(const QString& s);
    static bool CheckIfNumber(const QString& s);

    // Splitting of one element into several and look-ahead along a page's words (page.Texts);
    // t stands at index tindex of page.Texts.
    static void BreakHeader(TTextElement* t, int tindex, TPage& page);
    static void BreakIt(TTextElement* t, int tindex, TPage& page);
    static bool AmountOnLine(TTextElement* tfirst, int tindex, TPage& page);
    static bool DateOnLine(TTextElement* tfirst, int tindex, TPage& page);
    // Only text stands beside tfirst on its row; the look to the right starts after the `passed`
    // elements that follow tfirst.
    static bool TextOnlyOnLine(TTextElement* tfirst, int tindex, TPage& page, int passed = 0);

private:
    QString FValue;
    bool FSettled = false;
    std::uint64_t FClassifiedIn = 0; // the settings generation of the last classification
    mutable QString FNormalised;
    mutable bool FNormalisedKnown = false;
    // isAmount of the value, for the decimal separator it was found with (none: not found yet).
    mutable QChar FAmountSeparator;
    mutable bool FIsAmount = false;
};

class TLine {
public:
    TLine() = default;

    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int Middle = 0;
    int LastLineHeight = 0;
    int AverageElementHeight = 0;
    int LineNumber = 0;
    QList<TTextElement*> Texts; // not owned
    TTextElement* DateText = nullptr;
    TTextElement* AmountText = nullptr;

    int Height() const;
    QString Map() const;

    void AddText(TTextElement* T);
    // Empties the list and zeroes the bounds; the other fields keep their values.
    void Clear();
    // A part of the comma-separated `s` occurs (upper case) in one of the elements 0..checkuntil
    // (all when negative; clamped to the elements there are).
    bool HasText(const QString& s, int checkuntil) const;
};

// Owner of every element and line of one parse: addresses stay stable while it lives.
class TElementArena {
public:
    TElementArena() = default;
    TElementArena(const TElementArena&) = delete;
    TElementArena& operator=(const TElementArena&) = delete;

    TTextElement* NewElement(const QString& aValue);
    TTextElement* NewElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);
    // A new element with the value and type of `like` (see the constructor).
    TTextElement* NewElementLike(const TTextElement& like, int aTop, int aLeft, int aHeight, int aWidth);
    TLine* NewLine();
    qsizetype ElementCount() const { return qsizetype(elements_.size()); }

private:
    std::deque<TTextElement> elements_;
    std::deque<TLine> lines_;
};

class TPage {
public:
    explicit TPage(TElementArena& arena) : arena_(&arena) {}

    int Number = 0;
    int Width = 0;
    int Height = 0;
    QString Filename;
    QList<TTextElement*> Texts; // the words, after line building
    QList<TTextElement*> Chars; // what the engine read
    QList<TLine*> Lines;

    TElementArena& Arena() const { return *arena_; }

private:
    TElementArena* arena_;
};

// The pages of one statement with the arena of their elements. The arena outlives the pages.
class TPageList {
public:
    TPageList();
    ~TPageList();
    TPageList(const TPageList&) = delete;
    TPageList& operator=(const TPageList&) = delete;

    // Appends a new empty page.
    TPage* AddPage();
    qsizetype Count() const { return qsizetype(pages_.size()); }
    TPage* operator[](qsizetype i) const { return pages_[std::size_t(i)].get(); }
    TElementArena& Arena() { return *arena_; }
    // Drops the pages and every element and line.
    void Clear();

    auto begin() const { return pages_.begin(); }
    auto end() const { return pages_.end(); }

private:
    std::unique_ptr<TElementArena> arena_;
    std::vector<std::unique_ptr<TPage>> pages_;
};

// Whether an element's type is given again for a value classified before in the same state of the
// date recogniser (the default) or found anew at every write. The recogniser's results are the
// same either way; the tests compare them over whole statements.
void SetClassificationMemo(bool on);

// Element comparers: negative, zero or positive; nil or identical elements compare as 0.
int TextElementCharComparer(const TTextElement* A, const TTextElement* B);
int TextElementStrictLeftComparer(const TTextElement* A, const TTextElement* B);
// Not a strict weak ordering: sort with it only through SortByColumn.
int TextElementColumnComparer(const TTextElement* A, const TTextElement* B);

// Stable sorts of an element list by the comparers above.
void SortByChar(QList<TTextElement*>& list);
void SortByLeft(QList<TTextElement*>& list);
// Insertion sort: the column comparer is not transitive, which std::sort may not be given.
void SortByColumn(QList<TTextElement*>& list);
