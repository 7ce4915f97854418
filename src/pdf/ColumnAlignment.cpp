// Column alignment: every element of an assembled line gets the header column it stands under.
#include "pdf/CompleteTable.h"
#include "pdf/RecogniserText.h"

#include <algorithm>

namespace {

struct ColumnKinds {
    const TTextElement* h = nullptr;
    const TTextElement* hp = nullptr;
    const TTextElement* hn = nullptr;
    bool amt = false;
    bool prevAmt = false;
    bool nextAmt = false;
    bool dat = false;
};

bool Overlap(const TTextElement& e, const TTextElement& h) {
    return !(e.Right() < h.Left) && !(h.Right() < e.Left);
}

// Whether column h (followed by hn) takes element e, whose right neighbour in the line is en.
bool ColumnTakes(const ColumnKinds& c, const TTextElement& e, const TTextElement* en, int taken) {
    const TTextElement& h = *c.h;
    if (c.dat && !e.isDate() && !e.Value().isEmpty()) return false;
    if (!c.hn) return true;
    const TTextElement& hn = *c.hn;
    const bool between = e.Left > h.Right() && e.Right() < hn.Left;
    return (Overlap(e, h) && e.HMiddle() < hn.Left) ||                                        // 1
           (between && !c.amt) ||                                                             // 2
           (Overlap(e, h) && c.dat && e.isDate()) ||                                          // 3
           (e.Left > h.Right() && e.HMiddle() < hn.Left && !c.amt && !c.dat && !e.isDate() && // 4
            !(e.isAmount() && c.nextAmt)) ||
           (e.Left > h.Right() && !c.amt && !c.dat && (!e.isAmount() || e.Right() < hn.Left) && en && // 5
            en->isAmount() && c.nextAmt) ||
           (e.Left < h.Left && !c.amt) ||                                                              // 6
           (c.amt && e.isAmount() && e.HMiddle() > h.Left && e.HMiddle() < h.Right() && taken == 0) || // 7
           (between && c.amt && e.isAmount() && c.nextAmt) ||                                          // 8
           e.Left == h.Left;                                                                           // 9
}

// Where the walk over the line stands: the first element no column has taken yet, the tallest
// element seen, and whether a placeholder was inserted or a column took several elements.
struct AlignmentState {
    qsizetype start = 0;
    int tallest = 0;
    bool inserted = false;
    bool merged = false;
};

ColumnKinds KindsOfColumn(const QList<TTextElement*>& H, qsizetype k) {
    ColumnKinds c;
    c.h = H[k];
    c.hp = k > 0 ? H[k - 1] : nullptr;
    c.hn = k + 1 < H.size() ? H[k + 1] : nullptr;
    c.amt = TCompleteTable::IsAmountColumn(c.h->Value());
    c.prevAmt = c.hp && TCompleteTable::IsAmountColumn(c.hp->Value());
    c.nextAmt = c.hn && TCompleteTable::IsAmountColumn(c.hn->Value());
    c.dat = TCompleteTable::IsDateColumn(c.h->Value());
    return c;
}

// A text under an amount column belongs to the text column before it; under a date column before
// it, to none. Gives the index the walk goes on at.
qsizetype GiveToPreviousOrDrop(QList<TTextElement*>& L, qsizetype j, const ColumnKinds& c) {
    if (c.hp && !TCompleteTable::IsAmountColumn(c.hp->Value()) &&
        !TCompleteTable::IsDateColumn(c.hp->Value())) {
        L[j]->HeaderElement = const_cast<TTextElement*>(c.hp);
        return j + 1;
    }
    L.removeAt(j);
    return j;
}

// e goes to column c; a date or amount column lifts it to the line's top.
void GiveToColumn(TTextElement& e, const ColumnKinds& c, const TLine& line) {
    e.HeaderElement = const_cast<TTextElement*>(c.h);
    PDFTrace([&] { return QStringLiteral("for ") + c.h->Value() + QStringLiteral(" found ") + e.Value(); });
    if ((c.dat || c.amt) && e.Top > line.Top) e.Top = line.Top;
}

// Walks the line from the first element not yet taken and gives column c what it takes; gives the
// number of elements it took.
int TakeForColumn(TLine& line, const ColumnKinds& c, AlignmentState& state) {
    QList<TTextElement*>& L = line.Texts;
    int taken = 0;
    for (qsizetype j = state.start; j < L.size();) {
        TTextElement* e = L[j];
        const TTextElement* en = j + 1 < L.size() ? L[j + 1] : nullptr;
        state.tallest = std::max(state.tallest, e->Height);
        if (c.hn && e->Left >= c.hn->Left) break;
        if (c.amt && !e->isAmount() && !c.prevAmt) {
            j = GiveToPreviousOrDrop(L, j, c);
            continue;
        }
        if (ColumnTakes(c, *e, en, taken)) {
            state.start = j + 1;
            if (++taken > 1) state.merged = true;
            GiveToColumn(*e, c, line);
            // Another column follows: a date or amount column takes one element.
            if (c.hn && (c.dat || c.amt)) break;
        }
        ++j;
    }
    return taken;
}

// A column that took nothing still gets an element of its own, empty.
void InsertPlaceholder(TLine& line, const TTextElement& h, AlignmentState& state, TElementArena& arena) {
    PDFTrace([&] { return QStringLiteral("inserting empty for ") + h.Value(); });
    TTextElement* empty = arena.NewElement(QString(), line.Top, h.Left, state.tallest, 1);
    empty->HeaderElement = const_cast<TTextElement*>(&h);
    line.Texts.insert(std::min(state.start, line.Texts.size()), empty);
    ++state.start;
    state.inserted = true;
}

// Neighbours given to one column become one element: the texts joined, the height spanning both.
// A run of neighbours is joined whole and its text classified once, not after every join: a
// description of many words would otherwise be read again for each word it gains.
void MergeElementsOfOneColumn(TLine& line) {
    QList<TTextElement*>& L = line.Texts;
    for (qsizetype x = 0; x < L.size(); ++x) {
        TTextElement* p = L[x];
        QString joined = p->Value();
        bool changed = false;
        qsizetype end = x + 1;
        for (; end < L.size() && L[end]->HeaderElement == p->HeaderElement; ++end) {
            TTextElement* e = L[end];
            if (e->Value() != joined) {
                joined += u' ';
                joined += e->Value();
                changed = true;
            }
            if (e->Bottom() > p->Bottom()) {
                p->Height = e->Bottom() - p->Top;
                if (e->Bottom() > line.Bottom) line.Bottom = e->Bottom();
            }
            PDFTrace([&] { return QStringLiteral("joined: ") + joined; });
            e->SetValue(QString());
        }
        if (changed) p->SetValue(joined);
        L.erase(L.begin() + x + 1, L.begin() + end);
    }
}

// The line holds at least one element per header column.
void PadLineToHeader(TLine& line, const QList<TTextElement*>& H, int tallest, TElementArena& arena) {
    QList<TTextElement*>& L = line.Texts;
    while (L.size() < H.size()) {
        TTextElement* h = H[L.size()];
        TTextElement* empty = arena.NewElement(QString(), line.Top, h->Left, tallest, 1);
        empty->HeaderElement = h;
        L.append(empty);
    }
}

} // namespace

void TCompleteTable::AdjustLineToHeader(TLine& line) {
    const QList<TTextElement*>& H = Header.Texts;
    AlignmentState state;
    for (qsizetype k = 0; k < H.size(); ++k) {
        const ColumnKinds c = KindsOfColumn(H, k);
        if (TakeForColumn(line, c, state) == 0) InsertPlaceholder(line, *c.h, state, Arena());
    }
    line.Texts.removeIf([](const TTextElement* e) { return e->HeaderElement == nullptr; });
    if (state.inserted || state.merged) SortByColumn(line.Texts);
    if (state.merged) MergeElementsOfOneColumn(line);
    PadLineToHeader(line, H, state.tallest, Arena());
}
