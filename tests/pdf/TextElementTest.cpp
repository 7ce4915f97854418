// Text elements: classification of values, the amount and date helpers, geometry, lines and the
// comparers.
#include "pdf/TextElement.h"

#include "model/DateHelper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct ClassCase {
    const char* input;
    const char* value;
    TTextElementType type;
    bool amount;
    int map;
};

TEST(TextElementTest, ClassifiesValues) {
    const ClassCase cases[] = {
        {"  $1,234.56 ", "$1,234.56", tenumber, true, 2},
        {"12.05", "12.05", tenumber, true, 2},
        {"NIL", "NIL", tenumber, false, 1},
        {"Deposit", "Deposit", tetext, false, 1},
        {"05/12/2019", "05/12/2019", tedate, false, 4},
        {"X12.50", "X12.50", tenumber, false, 1},
        {"-12", "-12", tenumber, false, 1},
        {"", "", tetext, false, 1},
    };
    for (const ClassCase& c : cases) {
        TTextElement e(QString::fromUtf8(c.input));
        EXPECT_EQ(e.Value(), QString::fromUtf8(c.value)) << c.input;
        EXPECT_EQ(e.ElementType, c.type) << c.input;
        EXPECT_EQ(e.isAmount(), c.amount) << c.input;
        EXPECT_EQ(e.Map(), c.map) << c.input;
    }
}

TEST(TextElementTest, SlashDateTurnsTheDotSeparatorOff) {
    TDateHelper::ConsiderDotAsSeparator(true);
    TTextElement e(QStringLiteral("05/12/2019"));
    EXPECT_TRUE(e.isDate());
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST(TextElementTest, SameTextIsClassifiedAgainAfterTheDateSettingsChange) {
    TDateHelper::ConsiderDotAsSeparator(true);
    TTextElement e(QStringLiteral("12.05.2019"));
    EXPECT_TRUE(e.isDate());
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(false);
    e.SetValue(e.Value());
    EXPECT_FALSE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(true);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate());
}

TEST(TextElementTest, WholeNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"-12", true}, {"123456", true}, {"12.00", false}, {"Total", false}, {"**42^", true}, {"0", true},
    };
    for (const auto& [input, whole] : cases)
        EXPECT_EQ(TTextElement(QString::fromUtf8(input)).isWholeNumber(), whole) << input;
}

TEST(TextElementTest, CheckIfAmountNeedsDecimalsOrGroups) {
    const std::pair<const char*, bool> cases[] = {
        {"100", false}, {"12.5", true}, {"12,50", true}, {"1,234", true}, {"12.5 CR", false}, {"abc", false},
    };
    for (const auto& [input, amount] : cases)
        EXPECT_EQ(TTextElement::CheckIfAmount(QString::fromUtf8(input)), amount) << input;
}

TEST(TextElementTest, ExtractAmountTakesTheLeadingAmount) {
    QString amount = QStringLiteral("unchanged"), memo = QStringLiteral("unchanged");
    EXPECT_TRUE(TTextElement(QStringLiteral("12.50 COFFEE SHOP")).ExtractAmount(amount, memo));
    EXPECT_EQ(amount, QStringLiteral("12.50"));
    EXPECT_EQ(memo, QStringLiteral("COFFEE SHOP"));

    amount = memo = QStringLiteral("unchanged");
    EXPECT_FALSE(TTextElement(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW 12.50")).ExtractAmount(amount, memo));
    EXPECT_EQ(amount, QStringLiteral("unchanged"));
    EXPECT_EQ(memo, QStringLiteral("unchanged"));
}

TEST(TextElementTest, GeometricTests) {
    TTextElement e(QStringLiteral("x"), 100, 100, 20, 50); // rows 100..119, columns 100..149
    EXPECT_EQ(e.Right(), 149);
    EXPECT_EQ(e.Bottom(), 119);
    EXPECT_EQ(e.Middle(), 109);
    EXPECT_EQ(e.HMiddle(), 124);

    struct Case {
        int top, left, height, width;
        bool vertically;
    };
    const Case columns[] = {
        {0, 149, 5, 5, true}, {0, 150, 5, 5, false}, {0, 91, 5, 10, true}, {0, 90, 5, 10, false}};
    for (const Case& c : columns)
        EXPECT_EQ(
            e.FitsElementVertically(TTextElement(QStringLiteral("y"), c.top, c.left, c.height, c.width)),
            c.vertically)
            << c.left;

    TElementArena arena;
    TLine line;
    line.AddText(arena.NewElement(QStringLiteral("a"), 119, 124, 10, 40)); // 119..128, 124..163
    EXPECT_TRUE(e.FitsLineHorizontally(line));
    EXPECT_TRUE(e.FitsLineVertically(line));
    EXPECT_FALSE(e.UnderLine(line)); // the line starts at the element's horizontal middle
    line.Left = 123;
    EXPECT_TRUE(e.UnderLine(line));
}

TEST(LineTest, AddTextKeepsBoundsAndFirstDateAndAmount) {
    TElementArena arena;
    TLine line;
    line.AddText(arena.NewElement(QStringLiteral("Deposit"), 100, 10, 40, 100));
    line.AddText(arena.NewElement(QStringLiteral("05/12/2019"), 112, 200, 40, 100));
    line.AddText(arena.NewElement(QStringLiteral("1000"), 105, 400, 40, 100)); // whole number
    line.AddText(arena.NewElement(QStringLiteral("12.50"), 90, 600, 20, 100));
    EXPECT_EQ(line.Top, 90);
    EXPECT_EQ(line.Bottom, 151);
    EXPECT_EQ(line.Left, 10);
    EXPECT_EQ(line.Right, 699);
    EXPECT_EQ(line.Middle, 141);
    EXPECT_EQ(line.LastLineHeight, 20);
    EXPECT_EQ(line.DateText->Value(), QStringLiteral("05/12/2019"));
    EXPECT_EQ(line.AmountText->Value(), QStringLiteral("12.50"));
    EXPECT_EQ(line.Map(), QStringLiteral("SDNN"));

    line.Clear();
    EXPECT_TRUE(line.Texts.isEmpty());
    EXPECT_EQ(line.Top + line.Bottom + line.Left + line.Right, 0);
    EXPECT_EQ(line.Height(), 1);
}

TEST(LineTest, HasTextLooksAtTheFirstElementsOnly) {
    TElementArena arena;
    TLine line;
    line.AddText(arena.NewElement(QStringLiteral("Opening"), 0, 0, 10, 10));
    line.AddText(arena.NewElement(QStringLiteral("Closing balance"), 0, 20, 10, 10));
    EXPECT_TRUE(line.HasText(QStringLiteral("TOTAL,BALANCE"), -1));
    EXPECT_TRUE(line.HasText(QStringLiteral("TOTAL,BALANCE"), 1));
    EXPECT_FALSE(line.HasText(QStringLiteral("TOTAL,BALANCE"), 0));
    EXPECT_TRUE(line.HasText(QStringLiteral("TOTAL,BALANCE"), 99)); // clamped to the elements there are
    EXPECT_FALSE(TLine().HasText(QStringLiteral("X"), 5));
    EXPECT_FALSE(line.HasText(QStringLiteral(",,"), -1));
}

TEST(ComparerTest, CharAndLeftOrders) {
    TTextElement a(QStringLiteral("a"), 10, 50, 5, 5), b(QStringLiteral("b"), 10, 20, 5, 5),
        c(QStringLiteral("c"), 5, 90, 5, 5);
    EXPECT_GT(TextElementCharComparer(&a, &b), 0);
    EXPECT_LT(TextElementCharComparer(&c, &b), 0);
    EXPECT_EQ(TextElementCharComparer(&a, nullptr), 0);
    EXPECT_EQ(TextElementCharComparer(&a, &a), 0);
    EXPECT_GT(TextElementStrictLeftComparer(&c, &b), 0);

    QList<TTextElement*> list{&a, &b, &c};
    SortByChar(list);
    EXPECT_EQ(list, (QList<TTextElement*>{&c, &b, &a}));
}

TEST(ComparerTest, ColumnComparer) {
    TTextElement header(QStringLiteral("Date"));
    TTextElement a(QStringLiteral("a"), 100, 50, 10, 20), b(QStringLiteral("b"), 102, 10, 10, 20);
    a.HeaderElement = b.HeaderElement = &header;
    EXPECT_GT(TextElementColumnComparer(&a, &b), 0); // overlapping rows of one column: by Left

    b.Top = 120;
    EXPECT_LT(TextElementColumnComparer(&a, &b), 0); // separate rows: by Top

    // Different columns: overlapping horizontally on rows far apart goes by Top.
    TTextElement c(QStringLiteral("c"), 100, 50, 10, 40), d(QStringLiteral("d"), 50, 60, 10, 40);
    EXPECT_GT(TextElementColumnComparer(&c, &d), 0);
    TTextElement e(QStringLiteral("e"), 101, 200, 10, 40);
    EXPECT_LT(TextElementColumnComparer(&c, &e), 0);
    TTextElement same(QStringLiteral("c"), 100, 50, 1, 1);
    EXPECT_EQ(TextElementColumnComparer(&c, &same), 0);
}

TEST(ComparerTest, ColumnSortIsStableAndSafeWithoutTransitivity) {
    // Boxes that chain by overlap: the comparer is not transitive here.
    TElementArena arena;
    QList<TTextElement*> list;
    for (int i = 0; i < 12; ++i)
        list.append(arena.NewElement(QStringLiteral("w%1").arg(i), (i * 37) % 50, (i * 53) % 120, 10, 30));
    QList<TTextElement*> sorted = list;
    SortByColumn(sorted);
    ASSERT_EQ(sorted.size(), list.size());
    for (TTextElement* e : list)
        EXPECT_TRUE(sorted.contains(e));
    for (qsizetype i = 1; i < sorted.size(); ++i)
        EXPECT_LE(TextElementColumnComparer(sorted.at(i - 1), sorted.at(i)), 0) << i;
}

TEST(ArenaTest, ElementsOutliveTheirRemovalFromAList) {
    TPageList pages;
    TPage* page = pages.AddPage();
    TTextElement* first = page->Arena().NewElement(QStringLiteral("kept"));
    page->Texts.append(first);
    for (int i = 0; i < 1000; ++i)
        page->Texts.append(page->Arena().NewElement(QStringLiteral("x")));
    TLine* line = page->Arena().NewLine();
    line->AddText(first);
    page->Texts.removeFirst();
    EXPECT_EQ(line->Texts.first()->Value(), QStringLiteral("kept"));
    EXPECT_EQ(pages.Arena().ElementCount(), 1001);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
    EXPECT_EQ(pages.Arena().ElementCount(), 0);
}

} // namespace
