// Header recognition: whether a table's column header starts at an element, and collecting it
// into the table's header, joining titles the page split and merging titles printed on two rows.
#include "model/MatchHelper.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

#include <algorithm>

namespace {

// The four forms the join rules compare: upper case, and upper case without blanks.
struct Forms {
    QString cur, curNS, nxt, nxtNS;
};

// Element values are trimmed already.
Forms FormsOf(const TTextElement& t, const TTextElement* n) {
    Forms f;
    f.cur = AnsiUpperCase(t.Value());
    f.curNS = RemoveAll(f.cur, QStringLiteral(" "));
    if (n) {
        f.nxt = AnsiUpperCase(n->Value());
        f.nxtNS = RemoveAll(f.nxt, QStringLiteral(" "));
    }
    return f;
}

bool OneOf(const QString& s, std::initializer_list<const char16_t*> words) {
    for (const char16_t* w : words)
        if (s == QStringView(w)) return true;
    return false;
}

bool HoldsOneOf(const QString& s, std::initializer_list<const char16_t*> words) {
    for (const char16_t* w : words)
        if (s.contains(QStringView(w))) return true;
    return false;
}

// Two neighbouring titles as the join rules compare them: t and the title after it, n, in their
// four forms, and the two joined.
struct JoinPair {
    JoinPair(const Forms& f, const TTextElement& title, const TTextElement& next)
        : cur(f.cur), curNS(f.curNS), nxt(f.nxt), nxtNS(f.nxtNS), t(title), n(next), both(f.cur + f.nxt),
          bothNS(f.curNS + f.nxtNS) {}
    const QString &cur, &curNS, &nxt, &nxtNS;
    const TTextElement& t;
    const TTextElement& n;
    const QString both, bothNS;
};

// The join rules that test a condition: the scan that collects a header's titles from the page, the
// pass over the collected header, or both.
enum JoinRules : unsigned { kScan = 1, kHeader = 2, kBoth = kScan | kHeader };

// A condition under which two neighbouring titles are one title the page printed apart.
struct JoinCondition {
    const char* name;
    unsigned rules;
    bool (*holds)(const JoinPair&);
};

// Every join condition once; each join rule holds when one of its conditions does. A column title
// on one row, the scan's last rule, is apart: a title so joined keeps its height.
const JoinCondition kJoinConditions[] = {
    {"from your", kBoth,
     [](const JoinPair& p) {
         return OneOf(p.cur, {u"FROM", u"TO"}) && p.nxt == u"YOUR";
     }},
    {"from your account", kBoth,
     [](const JoinPair& p) {
         return OneOf(p.curNS, {u"FROMYOUR", u"TOYOUR"}) && p.nxt.startsWith(u"ACCOUNT");
     }},
    {"check number", kBoth,
     [](const JoinPair& p) {
         return p.cur == u"CHECK" && HoldsOneOf(p.nxt, {u"#", u"NUM", u"NO"}) && p.n.Top == p.t.Top;
     }},
    {"payment type and details", kScan,
     [](const JoinPair& p) { return p.cur == u"PAYMENT" && p.nxtNS == u"TYPEANDDETAILS"; }},
    {"payment type", kHeader,
     [](const JoinPair& p) {
         return Keywords().PaymentMatches.Is(p.curNS) && Keywords().TypeWordMatches.StartsWith(p.nxtNS);
     }},
    {"payment type and", kHeader,
     [](const JoinPair& p) {
         return Keywords().PaymentTypeTitleMatches.StartsWith(p.curNS) &&
                Keywords().AndMatches.StartsWith(p.nxtNS);
     }},
    {"payment type details", kHeader,
     [](const JoinPair& p) {
         return Keywords().PaymentTypeTitleMatches.StartsWith(p.curNS) &&
                Keywords().DetailsMatches.StartsWith(p.nxt);
     }},
    {"check transactions", kBoth,
     [](const JoinPair& p) { return p.cur == u"CHECK" && p.nxt == u"TRANSACTIONS"; }},
    {"date processed", kScan, [](const JoinPair& p) { return p.cur == u"DATE" && p.nxt == u"PROCESSED"; }},
    {"tran date", kScan, [](const JoinPair& p) { return p.cur == u"TRAN" && p.nxt == u"DATE"; }},
    {"checking account", kBoth,
     [](const JoinPair& p) { return p.cur == u"CHECKING" && p.nxt == u"ACCOUNT"; }},
    {"checking account transactions", kBoth,
     [](const JoinPair& p) { return p.curNS == u"CHECKINGACCOUNT" && p.nxt == u"TRANSACTIONS"; }},
    {"... of transaction", kScan,
     [](const JoinPair& p) {
         return p.bothNS.endsWith(u"OFTRANSACTION") && !Keywords().OtherColumnMatches.Is(p.curNS);
     }},
    // The scan joins "Date" and "of Transaction"; "Description" "of" "Transaction" reach it in an
    // order that leaves "of Transaction" a column of its own, and the description its first word.
    {"of transaction after a title", kHeader,
     [](const JoinPair& p) {
         return p.nxtNS == u"OFTRANSACTION" && !Keywords().OtherColumnMatches.Is(p.curNS);
     }},
    {"date of transaction", kScan, [](const JoinPair& p) { return p.bothNS == u"DATEOFTRANSACTION"; }},
    {"date of, transaction", kHeader,
     [](const JoinPair& p) { return p.curNS == u"DATEOF" && p.nxt == u"TRANSACTION"; }},
    {"date post", kHeader,
     [](const JoinPair& p) { return p.cur == u"DATE" && Keywords().PostMatches.StartsWith(p.nxt); }},
    {"ref number", kScan, [](const JoinPair& p) { return p.bothNS == u"REFNUMBER"; }},
    {"reference number", kScan, [](const JoinPair& p) { return p.bothNS == u"REFERENCENUMBER"; }},
    {"transaction description", kBoth,
     [](const JoinPair& p) { return p.cur == u"TRANSACTION" && p.nxt == u"DESCRIPTION"; }},
    {"transaction detail", kScan,
     [](const JoinPair& p) { return p.cur == u"TRANSACTION" && p.nxt == u"DETAIL"; }},
    {"merchant name or transaction description", kBoth,
     [](const JoinPair& p) { return p.curNS == u"MERCHANTNAMEOR" && p.nxtNS == u"TRANSACTIONDESCRIPTION"; }},
    {"balance brought forward", kBoth,
     [](const JoinPair& p) {
         return p.cur == u"BALANCE" && OneOf(p.nxt, {u"BROUGHT", u"FORWARD"});
     }},
    {"money out, money in", kBoth,
     [](const JoinPair& p) {
         return p.cur == u"MONEY" && OneOf(p.nxt, {u"OUT", u"IN"});
     }},
    {"debit amount, credit amount", kBoth,
     [](const JoinPair& p) {
         return OneOf(p.cur, {u"DEBIT", u"CREDIT"}) && p.nxt == u"AMOUNT";
     }},
    {"serial #", kBoth, [](const JoinPair& p) { return p.cur == u"SERIAL" && p.nxt == u"#"; }},
    {"beskrivning", kBoth, [](const JoinPair& p) { return p.cur == u"ESKRIV" && p.nxt == u"NING"; }},
    {"amount in", kBoth, [](const JoinPair& p) { return p.cur == u"AMOUNT" && p.nxt == u"IN"; }},
    {"amount in gbp", kBoth, [](const JoinPair& p) { return p.curNS == u"AMOUNTIN" && p.nxt == u"GBP"; }},
    {"booked balance", kBoth, [](const JoinPair& p) { return p.cur == u"BOOKED" && p.nxt == u"BALANCE"; }},
    {"booked and", kHeader, [](const JoinPair& p) { return p.cur == u"BOOKED" && p.nxt == u"AND"; }},
    {"transaction type item", kBoth,
     [](const JoinPair& p) { return p.cur == u"TRANSACTIONTYPE" && p.nxt == u"ITEM"; }},
    {"details and reference number", kHeader,
     [](const JoinPair& p) { return p.curNS == u"DETAILSANDREFERENCE" && p.nxt == u"NUMBER"; }},
    {"foreign spend", kScan, [](const JoinPair& p) { return p.cur == u"FOREIGN" && p.nxt == u"SPEND"; }},
    {"... and", kScan, [](const JoinPair& p) { return p.nxt == u"AND"; }},
    {"booked balance in", kScan,
     [](const JoinPair& p) { return p.curNS == u"BOOKEDBALANCE" && p.nxt == u"IN"; }},
    {"bookedbalance in", kHeader,
     [](const JoinPair& p) { return p.cur == u"BOOKEDBALANCE" && p.nxt == u"IN"; }},
    {"payment type and details, joined", kScan,
     [](const JoinPair& p) { return Keywords().PaymentTypeAndDetailsMatches.StartsWith(p.both); }},
    {"payments and credits", kScan,
     [](const JoinPair& p) { return Keywords().PaymentsAndCreditsMatches.Is(p.both); }},
};

// A column title printed apart on one row ("Date" "of" reads DATE OF): its words stand a word's
// gap apart. A unit printed under another column ("Description" left, "£" under "Amount") is no
// part of the title, though the sign counts for nothing in the keyword test.
bool ColumnTitleOnOneRow(const JoinPair& p) {
    const int gap = p.n.Left - p.t.Right();
    return Keywords().ColumnTitleMatches.Is(p.both) && std::abs(p.t.Top - p.n.Top) < 2 &&
           gap < 2 * std::max(p.t.Height, p.n.Height);
}

// The first condition of `rule` that holds for the pair, or none.
const JoinCondition* JoinConditionOf(JoinRules rule, const JoinPair& pair) {
    for (const JoinCondition& c : kJoinConditions)
        if ((c.rules & rule) && c.holds(pair)) return &c;
    return nullptr;
}

void TraceJoin(const char* name) {
    PDFTrace([name] { return QStringLiteral("join: ") + QLatin1String(name); });
}

void DotsToBlanks(TTextElement& t) {
    t.SetValue(StringReplace(t.Value(), QStringLiteral("."), QStringLiteral(" ")));
}

// t's value, a blank and n's value; t widens to n's right edge.
void JoinValues(TTextElement& t, const TTextElement& n) {
    t.SetValue(t.Value() + u' ' + n.Value());
    t.Width = n.Right() - t.Left;
}

bool Has(const TTextElement& e, const char16_t* word) {
    return e.Value().toUpper().contains(QStringView(word));
}

// A title that names the amount ("Amount", "Transaction Amount") reads AMOUNT; a tax amount, a
// numbered title and a debit or credit amount keep their names.
void RenameAmountTitle(TTextElement& t) {
    if (Has(t, u"AMOUNT") && !Has(t, u"TAX") && !t.Value().contains(u'#') &&
        !ContainsWord(Keywords().DebitCreditMatches, t))
        t.SetValue(QStringLiteral("AMOUNT"));
}

// The captions whose columns reach into left..right.
int ColumnsReached(const QList<TTextElement*>& captions, int left, int right) {
    int columns = 0;
    for (const TTextElement* h : captions)
        if (h->Left <= right && h->Right() >= left) ++columns;
    return columns;
}

void MoneyOutIn(TTextElement& out, TTextElement& in) {
    out.SetValue(QStringLiteral("MONEY OUT"));
    in.SetValue(QStringLiteral("MONEY IN"));
}

// The renames of the header pass for h and the column after it.
void RenameHeaderPair(const QList<TTextElement*>& H, qsizetype j) {
    const TStatementKeywords& kw = Keywords();
    TTextElement& h = *H[j];
    TTextElement& hn = *H[j + 1];
    if (j > 0 && StartsWithWord(kw.DateStartMatches, *H[j - 1]) &&
        (IsWord(kw.TransactionTitleMatches, h) || StartsWithWord(kw.PaymentTypeTitleMatches, h)) &&
        StartsWithWord(kw.DateAmountMatches, hn))
        h.SetValue(QStringLiteral("DESCRIPTION"));
    if (IsWord(kw.PaymentsDebitsMatches, h) && IsWord(kw.ReceiptsCreditsMatches, hn)) MoneyOutIn(h, hn);
    if (Has(h, u"DESCRIPTION") && !h.Value().contains(u'#')) h.SetValue(QStringLiteral("DESCRIPTION"));
    RenameAmountTitle(h);
    if (IsWord(kw.MoneyOutTitleMatches, h) && IsWord(kw.MoneyInTitleMatches, hn)) MoneyOutIn(h, hn);
    if (Has(h, u"DEBIT") && Has(hn, u"CREDIT")) MoneyOutIn(h, hn);
    if (IsWord(kw.MoneyOutTitleMatches, hn) && IsWord(kw.MoneyInTitleMatches, h)) MoneyOutIn(hn, h);
    if (Has(hn, u"DEBIT") && Has(h, u"CREDIT")) MoneyOutIn(hn, h);
    if (Has(h, u"CHARGE") && Has(hn, u"DEBIT")) h.SetValue(QStringLiteral("FEE"));
}

// The rows of h and hn less than a row's height apart, as titles joined from above the header are.
// A caption's rows are: a document title printed above the date column ("Credit Card Statement"
// over "Date") is further, and merged into it left the table without its date column.
bool RowsClose(const TTextElement& h, const TTextElement& hn) {
    const TTextElement& upper = h.Top <= hn.Top ? h : hn;
    const TTextElement& lower = h.Top <= hn.Top ? hn : h;
    return lower.Top - upper.Bottom() < std::min(h.Height, hn.Height);
}

// One title printed on two rows, or two description titles side by side.
bool MergesWithNext(const TTextElement& h, const TTextElement& hn) {
    const TStatementKeywords& kw = Keywords();
    const int hMid = h.Left + h.Width / 2;
    const int hnMid = hn.Left + hn.Width / 2;
    const bool stacked = (hMid > hn.Left && hMid < hn.Right()) || (hnMid > h.Left && hnMid < h.Right()) ||
                         h.Left == hn.Left || h.Right() == hn.Right();
    if (stacked && std::abs(h.Top - hn.Top) > h.Height / 2 && RowsClose(h, hn)) return true;
    return StartsWithWord(kw.MemoMatches, h) && StartsWithWord(kw.MemoMatches, hn) &&
           !ContainsWord(kw.NonMemoMatches, h) && !ContainsWord(kw.NonMemoMatches, hn) && h.Right() < hn.Left;
}

// The scan that collects a header's titles from the page, one element at a time, joining titles the
// page split and renaming them on the way.
class HeaderScan {
public:
    HeaderScan(TPage& page, TCompleteTable& table, const TTextElement* first, TPageTurns& turns)
        : page_(page), table_(table), header_(table.Header), first_(first), turns_(turns),
          bank_(RecogniserState().bankId) {}

    // Collects the titles from element ifirst on; gives the index after the last title taken.
    int Run(int ifirst) {
        after_ = ifirst;
        for (int i = ifirst; i < page_.Texts.size() - 1;) {
            if (!turns_.Take()) break;
            const Next next = Examine(i);
            if (next == Next::Stop) break;
            if (next == Next::Skip) ++i;
        }
        return after_;
    }

private:
    // What follows a step for element i: the next step, the same element again, element i + 1, or
    // the end of the scan.
    enum class Next { Go, Again, Skip, Stop };

    Next Examine(int i) {
        TTextElement& t = *page_.Texts[i];
        if (EndsAtSectionTitle(i) || EndsAtTitleUnderCaptions(i)) return Next::Stop;
        if (t.Value() != lastJoined_) SplitRunTogetherTitles(t, i);
        AbsorbSecondLanguageTitle(t, i);
        TTextElement* n = At(page_, i + 1);
        if (!n) return Next::Stop; // the page ends with the title: nothing is left to compare with
        Forms f = FormsOf(t, n);
        if (JoinSplitTitle(t, *n, f, i)) return Next::Again;
        const Next bankRule = ApplyBankRules(t, i, f);
        if (bankRule != Next::Go) return bankRule;
        n = At(page_, i + 1);
        RenameTitle(t, f);
        if (IsCandidate(t, *n) && t.isText()) return TakeTitle(t, *n, i);
        return RejectTitle(t, *n);
    }

    bool EndsAtSectionTitle(int i) const {
        const TStatementKeywords& kw = Keywords();
        const TTextElement& t = *page_.Texts[i];
        const TTextElement& n = *page_.Texts[i + 1];
        if (i == 0 || !StartsWithWord(kw.SectionMatches, t)) return false;
        const bool heading = t.Top > page_.Texts[i - 1]->Bottom() ||
                             (IsWord(kw.SectionMatches, t) && !StartsWithWord(kw.DebitMatches, t) &&
                              !StartsWithWord(kw.CreditMatches, t));
        if (!heading) return false;
        const TTextElement* after = At(page_, i + 2);
        return n.Top > t.Bottom() || (Has(n, u"CONTINUED") && after && after->Top > t.Bottom());
    }

    // A caption row ends where a title starts: once the captions taken make a whole header, text
    // below them that reaches across two of their columns is a section title printed right under
    // them ("Payments, Credits and Adjustments"), never a caption, which stands in a column of its
    // own. The title counts as printed, before the clean-up split it into words.
    bool EndsAtTitleUnderCaptions(int i) const {
        const TTextElement& t = *page_.Texts[i];
        if (!t.isText() || t.Top <= header_.Bottom || !table_.HeaderComplete()) return false;
        return ColumnsReached(header_.Texts, t.Left, std::max(t.Right(), t.RunRight)) >= 2;
    }

    void SplitRunTogetherTitles(TTextElement& t, int i) {
        if (t.isText() && t.Value().contains(u'.') && !HasDigit(t.Value())) DotsToBlanks(t);
        TTextElement::BreakHeader(&t, i, page_);
    }

    void AbsorbSecondLanguageTitle(TTextElement& t, int i) {
        const TTextElement* n = At(page_, i + 1);
        if (n && !n->Value().isEmpty() && n->Value()[0].unicode() > 200 && n->Right() > t.Right()) {
            t.Width = n->Right() - t.Left;
            page_.Texts.removeAt(i + 1);
        }
    }

    bool JoinSplitTitle(TTextElement& t, const TTextElement& n, const Forms& f, int i) {
        const JoinPair pair(f, t, n);
        const JoinCondition* condition = JoinConditionOf(kScan, pair);
        const bool oneRow = !condition && ColumnTitleOnOneRow(pair);
        if (!condition && !oneRow) return false;
        TraceJoin(condition ? condition->name : "column title on one row");
        const int bottom = n.Bottom();
        JoinValues(t, n);
        page_.Texts.removeAt(i + 1);
        if (!oneRow) t.Height = bottom - t.Top;
        lastJoined_ = t.Value();
        return true;
    }

    Next ApplyBankRules(TTextElement& t, int i, Forms& f) {
        if (bank_ == Bank::RbcCard && Has(t, u"POINT")) return Next::Skip;
        if (bank_ != Bank::TdCanadaCard || f.cur != u"ACTIVITY") return Next::Go;
        if (f.nxt == u"DESCRIPTION") {
            JoinValues(t, *page_.Texts[i + 1]);
            page_.Texts.removeAt(i + 1);
            if (!At(page_, i + 1)) return Next::Stop;
        } else if (f.nxt.contains(u"AMOUNT")) {
            t.SetValue(QStringLiteral("DESCRIPTION"));
        }
        f = FormsOf(t, At(page_, i + 1));
        return Next::Go;
    }

    void RenameTitle(TTextElement& t, const Forms& f) const {
        if (f.cur == u"VALEUR")
            t.SetValue(header_.HasText(QStringLiteral("DATE"), -1) ? QStringLiteral("POSTED")
                                                                   : QStringLiteral("DATE POSTED"));
        if (IsWord(Keywords().DescriptionTitleMatches, t)) t.SetValue(QStringLiteral("DESCRIPTION"));
        if (IsWord(Keywords().DebitCreditTitleMatches, t)) t.SetValue(QStringLiteral("Amount"));
    }

    bool IsCandidate(const TTextElement& t, const TTextElement& n) const {
        const TStatementKeywords& kw = Keywords();
        return &t == first_ || t.FitsLineHorizontally(header_) ||
               TPDFStatementParser::HeaderMatchSure(&t, &n, bank_, table_.HeaderText) ||
               IsWord(kw.InterestCurrencyMatches, t) || StartsWithWord(kw.DebitMatches, t) ||
               StartsWithWord(kw.CreditMatches, t);
    }

    Next TakeTitle(TTextElement& t, const TTextElement& n, int i) {
        UpdateAmountLimit(t);
        if (TPDFStatementParser::HeaderMatch(t.Value()) && (limit_ == 0 || t.Left < limit_)) {
            AddTitle(t);
            after_ = i + 1;
        }
        return EndsWithFullHeader(t, n) ? Next::Stop : Next::Skip;
    }

    // TD Canada's and RBC's cards take no title right of the amount title, or of a first text that
    // is no title.
    void UpdateAmountLimit(const TTextElement& t) {
        if (!BankIn(bank_, {Bank::TdCanadaCard, Bank::RbcCard})) return;
        if (StartsWithWord(Keywords().AmountMatches, t)) limit_ = t.Right();
        if (limit_ == 0 && !TPDFStatementParser::HeaderMatch(t.Value())) limit_ = t.Left;
    }

    void AddTitle(TTextElement& t) {
        RenameAmountTitle(t);
        const TTextElement* twin = nullptr;
        for (const TTextElement* h : header_.Texts)
            if (h->Value() == t.Value() && h->Left >= t.Left && h->Left <= t.Right()) twin = h;
        if (twin) {
            PDFTrace([&] {
                return QStringLiteral("DUPLICATE %1LEFT%2 %3TOP%4 %5")
                    .arg(t.Value())
                    .arg(t.Left)
                    .arg(twin->Left)
                    .arg(t.Top)
                    .arg(twin->Top);
            });
        } else {
            header_.AddText(&t);
            PDFTrace([&] { return QStringLiteral("header ") + t.Value() + QStringLiteral(" is found"); });
        }
    }

    bool EndsWithFullHeader(const TTextElement& t, const TTextElement& n) const {
        const TStatementKeywords& kw = Keywords();
        return table_.HeaderMap() == 31 &&
               (BankIn(bank_, {Bank::Issuer18662223456, Bank::TdCanadaCard}) ||
                IsWord(kw.BalanceMatches, t)) &&
               !StartsWithWord(kw.DateStartMatches, n);
    }

    Next RejectTitle(const TTextElement& t, const TTextElement& n) const {
        const TStatementKeywords& kw = Keywords();
        if ((t.Top <= header_.Top && t.isText()) || StartsWithWord(kw.ColumnTitleMatches, t) ||
            StartsWithWord(kw.ColumnTitleMatches, n)) {
            if (t.Top > header_.Top && t.isDate()) return Next::Stop;
            return Next::Skip;
        }
        return Next::Stop;
    }

    TPage& page_;
    TCompleteTable& table_;
    TLine& header_;
    const TTextElement* first_;
    TPageTurns& turns_;
    const Bank bank_;
    int limit_ = 0; // the amount limit of TD Canada's and RBC's cards
    QString lastJoined_;
    int after_ = 0;
};

// The titles of the header's first row and of the row below it, each in column order.
void SplitTopRows(const TLine& header, QList<TTextElement*>& upper, QList<TTextElement*>& lower) {
    auto rowOf = [&](int top, QList<TTextElement*>& row) {
        for (TTextElement* h : header.Texts)
            if (std::abs(h->Top - top) <= h->Height / 2) row.append(h);
        SortByColumn(row);
    };
    rowOf(header.Top, upper);
    int next = 0;
    for (const TTextElement* h : header.Texts)
        if (!upper.contains(h) && (next == 0 || h->Top < next)) next = h->Top;
    if (next != 0) rowOf(next, lower);
}

// A title printed right above a caption row ("Debit Card Activity" over "Post Date | Reference |
// Amount") is no row of captions, though its first word is a caption's: the row holds one run of
// text, which reaches across two of the captions below. Its words leave the header; the captions
// below it are the header.
void DropTitleAboveCaptions(TLine& header) {
    QList<TTextElement*> upper, lower;
    SplitTopRows(header, upper, lower);
    if (upper.isEmpty() || lower.size() < 2) return;
    const int run = upper.first()->RunRight;
    if (upper.size() > 1) {
        for (const TTextElement* h : upper)
            if (h->RunRight == 0 || h->RunRight != run) return; // captions side by side, not one run
    }
    if (ColumnsReached(lower, upper.first()->Left, std::max(upper.last()->Right(), run)) < 2) return;
    const QList<TTextElement*> titles = header.Texts;
    header.Clear();
    for (TTextElement* h : titles)
        if (!upper.contains(h)) header.AddText(h);
    PDFTrace([] { return QStringLiteral("title above the captions left the header"); });
}

// Date titles printed just above the header join the title under them; gives the element that
// stopped the walk (element 0 when none did).
const TTextElement* AddTitlesAboveHeader(const TPage& page, TLine& header, int ifirst) {
    const TStatementKeywords& kw = Keywords();
    const TTextElement* remembered = nullptr;
    for (int k = ifirst - 1; k >= 0; --k) {
        TTextElement* e = page.Texts[k];
        remembered = e;
        const bool above = e->Bottom() < header.Top && header.Top - e->Bottom() < e->Height;
        if (!above || StartsWithWord(kw.SectionMatches, *e)) break;
        if (!IsWord(kw.DateLooseMatches, *e)) continue;
        TTextElement* under = nullptr;
        for (TTextElement* h : header.Texts)
            if (h->FitsElementVertically(*e)) {
                under = h;
                break;
            }
        if (under)
            under->SetValue(e->Value() + u' ' + under->Value());
        else
            header.AddText(e);
    }
    return remembered;
}

// A debit, credit and memo header under a date line gets a details column.
bool CompleteHeader(TCompleteTable& table, const TTextElement* remembered) {
    TLine& header = table.Header;
    if (!table.HeaderComplete() && table.HeaderMap() == 14 && remembered && remembered->isDate())
        header.AddText(table.Arena().NewElement(QStringLiteral("DETAILS"), header.Texts.last()->Top,
                                                remembered->Left, remembered->Height, remembered->Width));
    return table.HeaderComplete();
}

// A summary of the account's balances that has no rows yet, under a title such as "Account Summary".
bool IsEmptyAccountSummary(const TCompleteTable& table) {
    return table.skip && table.Lines.isEmpty() &&
           Keywords().AccountSummaryMatches.StartsWith(table.HeaderText);
}

// "Description  Amount  Description  Amount": figures printed in two groups of a label and its
// value, with no date of their own right of the first figure, are a box of figures, not a table
// of transactions (check listings repeat their date in every group).
bool FiguresSideBySide(const TLine& header) {
    QList<const TTextElement*> captions(header.Texts.begin(), header.Texts.end());
    std::sort(captions.begin(), captions.end(),
              [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
    enum { BeforeFigure, AfterFigure, AfterSecondLabel } stage = BeforeFigure;
    for (const TTextElement* c : captions) {
        const QString& v = c->Value();
        if (stage != BeforeFigure && TCompleteTable::IsDateColumn(v)) return false;
        if (stage == BeforeFigure && TCompleteTable::IsAmountColumn(v))
            stage = AfterFigure;
        else if (stage == AfterFigure && StartsWithWord(Keywords().MemoMatches, *c))
            stage = AfterSecondLabel;
        else if (stage == AfterSecondLabel && TCompleteTable::IsAmountColumn(v))
            return true;
    }
    return false;
}

void RememberDebitCreditColumns(TCompleteTable& table) {
    const TStatementKeywords& kw = Keywords();
    for (TTextElement* h : table.Header.Texts) {
        if (!table.CreditColumn && IsWord(kw.CreditMatches, *h)) table.CreditColumn = h;
        if (!table.DebitColumn && IsWord(kw.DebitMatches, *h)) table.DebitColumn = h;
        if (table.CreditColumn && table.DebitColumn) break;
    }
}

// h takes hn's value and spans both; hn leaves the header.
void JoinHeaderPair(QList<TTextElement*>& H, qsizetype j) {
    TTextElement& h = *H[j];
    const TTextElement& hn = *H[j + 1];
    h.SetValue(h.Value() + u' ' + hn.Value());
    h.Width = hn.Right() - h.Left;
    h.Height = hn.Bottom() - h.Top;
    H.removeAt(j + 1);
    if (IsWord(Keywords().DescriptionTitleMatches, h)) h.SetValue(QStringLiteral("DESCRIPTION"));
}

// hn's value goes under h's, which grows down to it; hn is emptied and leaves the header.
void MergeHeaderPair(QList<TTextElement*>& H, qsizetype j) {
    TTextElement& h = *H[j];
    TTextElement& hn = *H[j + 1];
    h.SetValue(h.Value() + u' ' + hn.Value());
    h.Height = hn.Bottom() - h.Top;
    hn.SetValue(QString());
    H.removeAt(j + 1);
}

// Two titles share a row or a column. Neighbours in column order that share neither ("date" under
// "Sale" left of "Post" over "date") belong to two columns, whatever their words.
bool RowOrColumnShared(const TTextElement& h, const TTextElement& hn) {
    return std::abs(h.Top - hn.Top) <= std::min(h.Height, hn.Height) / 2 || h.FitsElementVertically(hn);
}

// Joins, renames and merges neighbouring titles in column order.
void JoinHeaderTitles(QList<TTextElement*>& H) {
    SortByColumn(H);
    for (qsizetype j = 0; j + 1 < H.size();) {
        if (RowOrColumnShared(*H[j], *H[j + 1])) {
            const Forms forms = FormsOf(*H[j], H[j + 1]);
            if (const JoinCondition* condition =
                    JoinConditionOf(kHeader, JoinPair(forms, *H[j], *H[j + 1]))) {
                TraceJoin(condition->name);
                JoinHeaderPair(H, j);
                continue;
            }
        }
        RenameHeaderPair(H, j);
        if (MergesWithNext(*H[j], *H[j + 1])) {
            MergeHeaderPair(H, j);
            continue;
        }
        ++j;
    }
}

// A header without a description column gets one right of its first column.
void AddMissingDescription(TCompleteTable& table) {
    QList<TTextElement*>& H = table.Header.Texts;
    if ((table.HeaderMap() & kColumnMemo) || H.size() <= 1) return;
    const TTextElement* h0 = H[0];
    H.append(table.Arena().NewElement(QStringLiteral("Description"), h0->Top, h0->Right() + 1, h0->Height,
                                      h0->Width));
    SortByColumn(H);
}

void RenameFinalTitles(TTextElement& h, TTextElement& hn) {
    const TStatementKeywords& kw = Keywords();
    if (IsWord(kw.MoneyInOutMatches, h)) h.SetValue(QStringLiteral("AMOUNT"));
    if (IsWord(kw.ChequesDebitsMatches, h) && IsWord(kw.DepositsCreditsMatches, hn)) MoneyOutIn(h, hn);
}

// The last renames; a credit column beside an amount column and no debit column is noise.
void FinalHeaderPass(QList<TTextElement*>& H) {
    const TStatementKeywords& kw = Keywords();
    PDFTrace([] { return QStringLiteral("final header"); });
    TTextElement *credit = nullptr, *debit = nullptr, *amount = nullptr;
    for (qsizetype k = 0; k < H.size(); ++k) {
        TTextElement& h = *H[k];
        if (k + 1 < H.size()) RenameFinalTitles(h, *H[k + 1]);
        if (!credit && IsWord(kw.CreditMatches, h))
            credit = &h;
        else if (!debit && IsWord(kw.DebitMatches, h))
            debit = &h;
        else if (!amount && IsWord(kw.AmountMatches, h))
            amount = &h;
        // A date title holding a memo word loses the word, or the memo column would be looked for
        // in it; one that names the transaction ("Date of transaction") says so in the new name.
        if (StartsWithWord(kw.DateShortMatches, h) && ContainsWord(kw.MemoMatches, h))
            h.SetValue((ContainsWord(kw.TransactionMatches, h) ? QStringLiteral("TRANS DATE #")
                                                               : QStringLiteral("DATE #")) +
                       QString::number(h.Left));
        PDFTrace([&] { return h.Value(); });
    }
    if (credit && amount && !debit) {
        PDFTrace([&] { return credit->Value() + QStringLiteral(" excluded"); });
        credit->SetValue(QStringLiteral("NOISE"));
    }
}

void MakeTitlesUnique(TLine& header) {
    PDFTrace([] { return QStringLiteral("final header end"); });
    QList<TTextElement*>& H = header.Texts;
    for (qsizetype k = H.size() - 1; k >= 1; --k)
        if (header.HasText(H[k]->Value(), static_cast<int>(k) - 1))
            H[k]->SetValue(H[k]->Value() + QStringLiteral(" #") + QString::number(k));
}

// "Date  Net Amount  Ending Balance" over rows of a date and figures only: a table of days, their
// net change and the balance at their end, and no transactions; nothing says what happened.
bool ListsDays(const TCompleteTable& table, const TPage& page, int after) {
    bool date = false, balance = false;
    for (const TTextElement* h : table.Header.Texts) {
        const std::uint8_t bits = TCompleteTable::HeaderTextMap(h->Value());
        if (bits != kColumnDate && bits != kColumnBalance && !(bits & kColumnAmount)) return false;
        date = date || bits == kColumnDate;
        balance = balance || bits == kColumnBalance;
    }
    const TTextElement* first = At(page, after);
    if (!date || !balance || !first || !first->isDate()) return false;
    for (int k = after + 1; At(page, k) && At(page, k)->Top <= first->Bottom(); ++k)
        if (!At(page, k)->isAmount()) return false;
    return true;
}

void SkipDueDateTable(TCompleteTable& table) {
    // Header splitting writes the title as "DueDate": the test ignores blanks.
    for (const TTextElement* h : table.Header.Texts)
        if (ContainsWord(Keywords().DueDateMatches, *h)) table.skip = true;
}

} // namespace

bool TPDFStatementParser::HeaderMatch(const QString& s) {
    const TStatementKeywords& kw = Keywords();
    const QString v = TMatchHelper::NormalizeValue(s);
    return s.size() < 46 && kw.HeaderWordMatches.Test(v, false, false) &&
           !kw.NeverHeaderMatches.Test(v, true, false);
}

bool TPDFStatementParser::HeaderMatchSure(const TTextElement* t, const TTextElement* tnext, Bank statement,
                                          const QString& lastheader) {
    if (!t) return false;
    const TStatementKeywords& kw = Keywords();
    if (t->Value().size() > 30 || StartsWithWord(kw.NeverHeaderMatches, *t)) return false;
    const bool qualifies =
        StartsWithWord(kw.ColumnTitleMatches, *t) ||
        (IsWord(kw.CheckMatches, *t) && (kw.CheckDepositSectionMatches.StartsWith(lastheader) ||
                                         kw.ActivitySectionMatches.StartsWith(lastheader))) ||
        (IsWord(kw.BalanceMatches, *t) && statement == Bank::Ncb);
    if (!qualifies || StartsWithWord(kw.SectionMatches, *t)) {
        if (!tnext) return false;
        // A check number's caption followed by a date caption starts a checks table ("Check No.",
        // "Date Paid"), whatever section it stands in.
        const bool pair =
            (IsWord(kw.OtherColumnMatches, *t) && StartsWithWord(kw.ColumnTitleMatches, *tnext)) ||
            (IsWord(kw.CheckMatches, *t) && StartsWithWord(kw.DateMatches, *tnext)) ||
            (IsWord(kw.DebitMatches, *t) && IsWord(kw.CreditMatches, *tnext)) ||
            (IsWord(kw.CreditMatches, *t) && IsWord(kw.DebitMatches, *tnext));
        if (!pair) return false;
    }
    return !tnext || !tnext->isDate();
}

namespace {

// At most this many words stand on a caption's upper row ("Date of", "Amount in").
constexpr int kUpperCaptionWords = 3;

// t and the element beside it start a header, and a title stands beside t: the next one or a later
// one, since a caption longer than a title word ("Merchant Name or Transaction Description") is no
// sure title of its own.
bool TitlesRowAt(const TPage& page, int i, Bank statement, const QString& lastheader) {
    const TTextElement* t = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (!t || !n || n->Top > t->Bottom() ||
        !TPDFStatementParser::HeaderMatchSure(t, n, statement, lastheader))
        return false;
    // A title that a date follows labels that date ("EFFECTIVE DATE 14/12/2024" under a row's
    // description), as t would.
    for (qsizetype k = i + 1; At(page, k) && At(page, k)->Top <= t->Bottom(); ++k) {
        const TTextElement* after = At(page, k + 1);
        if (TPDFStatementParser::HeaderMatchSure(
                At(page, k), after && after->Top <= t->Bottom() ? after : nullptr, statement, lastheader))
            return true;
    }
    return false;
}

} // namespace

bool TPDFStatementParser::HeaderRowAt(const TPage& page, int i, Bank statement, const QString& lastheader) {
    if (TitlesRowAt(page, i, statement, lastheader)) return true;
    // "Date of" over "Transaction": a title with nothing but words beside it, right above the first
    // caption of a row of titles.
    const TTextElement* t = At(page, i);
    if (!t || !HeaderMatchSure(t, nullptr, statement, lastheader)) return false;
    int j = i + 1;
    for (; At(page, j) && At(page, j)->Top <= t->Bottom(); ++j)
        if (!At(page, j)->isText() || j - i >= kUpperCaptionWords) return false;
    const TTextElement* below = At(page, j);
    return below && below->Top - t->Bottom() < t->Height && t->FitsElementVertically(*below) &&
           TitlesRowAt(page, j, statement, lastheader);
}

namespace {

// Captions printed left of the first sure one on its row ("Bank reference", "TRN type" left of
// "Value date") belong to the header: the index where the row's captions start. A section's title
// printed on the captions' row stays out.
int RowStart(const TPage& page, const TCompleteTable& table, int ifirst) {
    const TTextElement* first = page.Texts[ifirst];
    int start = ifirst;
    for (int k = ifirst - 1; k >= 0; --k) {
        const TTextElement* e = page.Texts[k];
        if (std::abs(e->Top - first->Top) > first->Height / 2 || !e->isText() || HasDigit(e->Value()) ||
            !TPDFStatementParser::HeaderMatch(e->Value()) || StartsWithWord(Keywords().SectionMatches, *e) ||
            table.InLines(e))
            break;
        start = k;
    }
    return start;
}

} // namespace

bool TPDFStatementParser::FindHeader(TPage& page, TCompleteTable& table, TTextElement* first, int& ifirst) {
    TLine& header = table.Header;
    header.Clear();
    const int start = RowStart(page, table, ifirst);
    first = page.Texts[start];
    if (ContainsWord(Keywords().ColumnTitleMatches, *first)) DotsToBlanks(*first);
    TTextElement::BreakHeader(first, start, page);
    const int after = HeaderScan(page, table, first, turns_).Run(start);
    PDFTrace([] { return QStringLiteral("header collected"); });
    DropTitleAboveCaptions(header);
    if (header.Texts.isEmpty()) return false;

    const TTextElement* remembered = AddTitlesAboveHeader(page, header, start);
    const bool complete = CompleteHeader(table, remembered);
    if (!complete && !table.skip && ListsDays(table, page, after)) {
        table.skip = true;
        PDFTrace([] { return QStringLiteral("days, not transactions"); });
    }
    if (!complete && !table.skip) {
        RememberDebitCreditColumns(table);
        header.Clear();
        return false;
    }
    // A skipped table's header counts as complete; but a complete transaction header under an
    // account summary that has no rows starts the transactions, which the summary would swallow.
    TCompleteTable& target = complete && IsEmptyAccountSummary(table) && !FiguresSideBySide(header)
                                 ? TableAfterSummary(table)
                                 : table;
    JoinHeaderTitles(target.Header.Texts);
    AddMissingDescription(target);
    FinalHeaderPass(target.Header.Texts);
    MakeTitlesUnique(target.Header);
    ifirst = after;
    SkipDueDateTable(target);
    return true;
}

// A new table, not skipped, takes over the summary's header.
TCompleteTable& TPDFStatementParser::TableAfterSummary(TCompleteTable& summary) {
    FlushTable(QString());
    for (TTextElement* h : summary.Header.Texts)
        CurrentTable->Header.AddText(h);
    summary.Header.Clear();
    PDFTrace([] { return QStringLiteral("header ends the account summary"); });
    return *CurrentTable;
}
