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

} // namespace

void TCompleteTable::AdjustLineToHeader(TLine& line) {
    QList<TTextElement*>& L = line.Texts;
    const QList<TTextElement*>& H = Header.Texts;
    qsizetype start = 0;
    int tallest = 0;
    bool inserted = false, merged = false;
    for (qsizetype k = 0; k < H.size(); ++k) {
        ColumnKinds c;
        c.h = H[k];
        c.hp = k > 0 ? H[k - 1] : nullptr;
        c.hn = k + 1 < H.size() ? H[k + 1] : nullptr;
        c.amt = IsAmountColumn(c.h->Value());
        c.prevAmt = c.hp && IsAmountColumn(c.hp->Value());
        c.nextAmt = c.hn && IsAmountColumn(c.hn->Value());
        c.dat = IsDateColumn(c.h->Value());
        int taken = 0;
        for (qsizetype j = start; j < L.size();) {
            TTextElement* e = L[j];
            const TTextElement* en = j + 1 < L.size() ? L[j + 1] : nullptr;
            tallest = std::max(tallest, e->Height);
            if (c.hn && e->Left >= c.hn->Left) break;
            if (c.amt && !e->isAmount() && !c.prevAmt) {
                if (c.hp && !IsAmountColumn(c.hp->Value()) && !IsDateColumn(c.hp->Value())) {
                    e->HeaderElement = const_cast<TTextElement*>(c.hp);
                    ++j;
                } else {
                    L.removeAt(j);
                }
                continue;
            }
            if (ColumnTakes(c, *e, en, taken)) {
                start = j + 1;
                if (++taken > 1) merged = true;
                e->HeaderElement = const_cast<TTextElement*>(c.h);
                Trace([&] {
                    return QStringLiteral("for ") + c.h->Value() + QStringLiteral(" found ") + e->Value();
                });
                if ((c.dat || c.amt) && e->Top > line.Top) e->Top = line.Top;
                if (c.hn && (c.dat || c.amt)) break;
            }
            ++j;
        }
        if (taken == 0) {
            Trace([&] { return QStringLiteral("inserting empty for ") + c.h->Value(); });
            TTextElement* empty = Arena().NewElement(QString(), line.Top, c.h->Left, tallest, 1);
            empty->HeaderElement = const_cast<TTextElement*>(c.h);
            L.insert(std::min(start, L.size()), empty);
            ++start;
            inserted = true;
        }
    }
    L.removeIf([](const TTextElement* e) { return e->HeaderElement == nullptr; });
    if (inserted || merged) SortByColumn(L);
    if (merged) {
        for (qsizetype x = 0; x + 1 < L.size();) {
            TTextElement* p = L[x];
            TTextElement* e = L[x + 1];
            if (e->HeaderElement != p->HeaderElement) {
                ++x;
                continue;
            }
            if (e->Value() != p->Value()) p->SetValue(p->Value() + u' ' + e->Value());
            if (e->Bottom() > p->Bottom()) {
                p->Height = e->Bottom() - p->Top;
                if (e->Bottom() > line.Bottom) line.Bottom = e->Bottom();
            }
            Trace([&] { return QStringLiteral("joined: ") + p->Value(); });
            e->SetValue(QString());
            L.removeAt(x + 1);
        }
    }
    while (L.size() < H.size()) {
        TTextElement* h = H[L.size()];
        TTextElement* empty = Arena().NewElement(QString(), line.Top, h->Left, tallest, 1);
        empty->HeaderElement = h;
        L.append(empty);
    }
}
