// One table of a statement page: its section flags, its column header and the transaction lines
// assembled under it; the classification of header texts into column kinds; line assembly and
// the alignment of a line to the header's columns.
#pragma once

#include "pdf/BankTable.h"
#include "pdf/TextElement.h"
#include "platform/DateTime.h"

#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

// Column bits of a header text.
inline constexpr std::uint8_t kColumnBalance = 1;
inline constexpr std::uint8_t kColumnDebit = 2;
inline constexpr std::uint8_t kColumnCredit = 4;
inline constexpr std::uint8_t kColumnAmount = 6;
inline constexpr std::uint8_t kColumnMemo = 8;
inline constexpr std::uint8_t kColumnDate = 16;

// How many turns the loops over one page may take before the page is given up: loops that
// revisit an index after changing the list can never hang a parse on hostile input.
class TPageTurns {
public:
    void Start(qsizetype elementCount) {
        limit_ = 20 * elementCount + 1000;
        used_ = 0;
    }
    // False once the page's turns are used up (and from then on).
    bool Take() { return ++used_ <= limit_; }
    bool Exhausted() const { return used_ > limit_; }

private:
    qsizetype limit_ = 1000;
    qsizetype used_ = 0;
};

class TCompleteTable {
public:
    // Elements the table makes (header titles, placeholders, carried dates) and its lines live in
    // `arena`; `turns` bounds the loops of line assembly on the current page.
    TCompleteTable(TElementArena& arena, TPageTurns& turns);
    TCompleteTable(const TCompleteTable&) = delete;
    TCompleteTable& operator=(const TCompleteTable&) = delete;

    bool reversed = false;
    bool debits = false;
    bool credits = false;
    bool skip = false;
    bool checks = false;
    bool alltransactions = false;
    QString LastDate;
    bool IsHeaderArtificial = false;
    TDateTime fromdate = 0;
    TDateTime todate = 0;
    QString PeriodText; // the text fromdate and todate were read from, read again in the proven day order
    QString HeaderText;
    TLine Header; // its list points at elements of the page or of the arena
    TTextElement* DebitColumn = nullptr;
    TTextElement* CreditColumn = nullptr;
    QList<TLine*> Lines;
    // Rows under the header kept out of Lines as a label with its figure: still rows the table
    // printed, which the note on a file of which nothing was read counts.
    int LabelRows = 0;
    bool HasNegatives = false;
    bool HasPositives = false;

    static std::uint8_t HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
    // Exact, then prefix, then anywhere.
    static std::uint8_t HeaderTextMap(const QString& s);
    std::uint8_t HeaderMap() const;
    // Date, a debit or credit column, and a memo or another column of text ("Reference", "Type").
    bool HeaderComplete() const;
    bool HeaderFound() const { return Header.Texts.size() > 2; }
    TTextElement* MemoColumn() const;
    static bool IsDateColumn(const QString& s);
    static bool IsAmountColumn(const QString& s);
    // The element is in the header or in one of the lines. Lines are read once they were added
    // and no longer change; the lookup stays cheap however many lines the table holds.
    bool InLines(const TTextElement* element) const;

    void ArtificialHeader(const TLine& line);
    void AddDateToHeader(const TLine& line);
    void AddAmountToHeader(const TLine& line);

    // Line assembly: the row that starts at page.Texts[ifirst]; ifirst ends at the last element
    // examined.
    TLine* FindLine(TPage& page, TTextElement* first, int& ifirst);
    bool FirstInLine(TPage& page, TTextElement* first, int ifirst);
    // Gives every element of the line its header column.
    void AdjustLineToHeader(TLine& line);

    TElementArena& Arena() const { return *arena_; }

private:
    struct LineRun;
    static bool DateColumnText(const QString& s);
    static bool AmountColumnText(const QString& s);
    TTextElement* NewElement(const QString& value, int top, int left, int height, int width) const;
    static void Stamp(TTextElement& e, const LineRun& run);
    void StartLine(TPage& page, TTextElement* first, int ifirst, LineRun& run);
    bool MemoAfterAmount() const;
    enum class Step { Take, Skip, End };
    Step WalkStep(TPage& page, int& i, LineRun& run);
    bool EndsAtTotals(const TTextElement& t, const TLine& line) const;
    bool EndsAtTitleOrHeader(const TPage& page, int i, const TLine& line) const;
    bool TitleOverHeader(const TPage& page, int i, Bank statement) const;
    void PrepareText(TPage& page, int i) const;
    std::optional<Step> ColumnGuard(const TTextElement& t, const TLine& line) const;
    static void CountDatesAndAmounts(const TTextElement& t, LineRun& run);
    bool RightOfColumns(const TTextElement& t, const TLine& line, const LineRun& run) const;
    static void NoteWhereTextStarts(const TTextElement& t, LineRun& run);
    static void JoinAmountPieces(TPage& page, int i);
    static void AttachSignOrMarker(TPage& page, int i);
    static void AttachDecimals(TPage& page, int i);
    static void DropOverprintedZero(TPage& page, int i);
    static void AttachLeadingMinus(TPage& page, int i);
    void SplitLeadingDateOrAmount(TPage& page, int i, const TLine& line);
    void SplitOffHead(TPage& page, int i, const QString& head, const QString& rest) const;
    bool EndsRow(TPage& page, int i, const LineRun& run) const;
    bool EndsBelowRow(const TTextElement& t, const LineRun& run) const;
    bool EndsLowerThanRow(const TTextElement& t, const LineRun& run) const;
    static bool EndsAtLowerTitle(const TTextElement& t, const TLine& line);
    bool EndsBelowAmount(TPage& page, int i, const LineRun& run) const;
    bool ContinuesBesideAmount(const TTextElement& t, const LineRun& run) const;
    bool AmountFollowsText(const TPage& page, int i, const TLine& line) const;
    bool OutsideColumns(const TTextElement& t, const TLine& line) const;
    Step TakeIntoLine(TTextElement& t, const LineRun& run);
    void FinishLine(TLine& line);

    TElementArena* arena_;
    TPageTurns* turns_;
    mutable QSet<const TTextElement*> inLines_;
    mutable qsizetype linesIndexed_ = 0;
};
