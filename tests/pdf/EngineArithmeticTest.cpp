// Arithmetic of the two engines over a fake source: page sizes, conversion to dots, the height
// estimate of the "Foxit" engine and the split pass of the "PDFium" engine.
#include "FakePdf.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "services/utils.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using testsupport::AddGlyphs;
using testsupport::FakeOpener;
using testsupport::FakePage;

namespace {

// Points that convert to exactly `dots` whole dots under Trunc.
double Pt(int dots) {
    // The added half dot keeps the product clear of a whole number, so rounding error cannot
    // truncate it to dots - 1; Pt(42) converts back to 42 dots.
    return (dots + 0.5) / DotsPerPoint;
}

// The texts of a list of elements, in order.
QStringList Values(const QList<TTextElement*>& list) {
    QStringList values;
    for (const TTextElement* e : list)
        values << e->Value();
    return values;
}

// Blocks --------------------------------------------------------------------------------------

struct BlockCase {
    const char* text;
    int width, height;
    int expectedHeight;
};

// Each case draws one block from top 700 points down by its height, on a page of 3300 by 2550
// dots.
TEST(DebenuBlockTest, HeightEstimate) {
    const BlockCase cases[] = {
        {"ab", 100, 40, 40},          // e = 80: kept
        {"ab", 100, 200, 80},         // 200 / 80 > 2
        {"abcdefghij", 100, 150, 16}, // e = 16
        {"a", 200, 300, 100},         // e = 320 keeps 300, then at most 100
        {"abc", 100, 5, 8},           // at least 8
        {"abcdefghij", 1, 50, 50},    // e below 1: no estimate
    };
    for (const BlockCase& c : cases) {
        TElementArena arena;
        TPage page(arena);
        page.Height = 3300;
        page.Width = 2550;
        const double top = 700, bottom = top - Pt(c.height);
        const TTextElement* e = BlockToRun(page, QString::fromUtf8(c.text),
                                           {{0, top, Pt(c.width), top, Pt(c.width), bottom, 0, bottom}});
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->Height, c.expectedHeight) << c.text << " " << c.height;
        EXPECT_EQ(e->Width, c.width) << c.text;
        // Tops flip from points counted upward to dots counted downward: 3300 - int(700 x
        // 4.1666666) = 3300 - 2916 = 384.
        EXPECT_EQ(e->Top, 3300 - int(700 * DotsPerPoint)) << c.text;
    }
}

TEST(DebenuBlockTest, EdgesAndOrientation) {
    TElementArena arena;
    TPage page(arena);
    page.Height = 3300;
    page.Width = 1000;
    // Past the right edge: ends at the page width.
    const TTextElement* wide =
        BlockToRun(page, QStringLiteral("x"), {{Pt(900), 700, 400, 700, 400, 690, Pt(900), 690}});
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->Left, 900);
    EXPECT_EQ(wide->Width, 99); // |900.5 - 1000|
    // No width: 1.
    const TTextElement* thin = BlockToRun(page, QStringLiteral("x"), {{10, 700, 10, 700, 10, 690, 10, 690}});
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thin->Width, 1);

    // Quarter turns 1 and 3 are dropped, while upright and upside-down runs are kept, on a page
    // 792 points high.
    PdfTextRun run{QStringLiteral("x"), {100, 100, 200, 110}, 0};
    for (const auto& [rotation, kept] : {std::pair{0, true}, {1, false}, {2, true}, {3, false}}) {
        run.rotation = rotation;
        EXPECT_EQ(BlockToRun(page, QStringLiteral("x"), BlockCorners(run, 792)) != nullptr, kept) << rotation;
    }
}

// Of the runs only Opening survives: blank text, 1001 characters, a run below the page, a NaN or
// infinite coordinate and a turned run give no element.
TEST(DebenuEngineTest, PagesRunsAndDroppedBlocks) {
    FakeOpener opener;
    FakePage empty;
    empty.size = {0, 0};
    FakePage page;
    const double inf = std::numeric_limits<double>::infinity();
    page.runs = {{QStringLiteral("Opening"), {72, 100, 120, 110}, 0},
                 {QStringLiteral("   "), {72, 120, 120, 130}, 0},
                 {QString(1001, u'a'), {72, 140, 120, 150}, 0},
                 {QStringLiteral("far"), {72, 5000, 120, 5010}, 0},
                 {QStringLiteral("nan"), {std::nan(""), 100, 120, 110}, 0},
                 {QStringLiteral("inf"), {72, 100, inf, 110}, 0},
                 {QStringLiteral("turned"), {300, 100, 310, 200}, 1}};
    // The page of size zero comes out as 10000 by 10000 dots; the other, at the fake's default
    // size, as 3300 by 2550.
    opener.pages = {empty, page};
    TPageList pages;
    EXPECT_EQ(TPDFExtractorDebenu(opener).Parse(QStringLiteral("a.pdf"), pages, nullptr),
              TPDFOpenStatus::Opened);
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages[0]->Width, 10000);
    EXPECT_EQ(pages[0]->Height, 10000);
    // Only the first page carries the file name; the second is numbered 2.
    EXPECT_EQ(pages[0]->Filename, QStringLiteral("a.pdf"));
    EXPECT_EQ(pages[1]->Filename, QString());
    EXPECT_EQ(pages[1]->Number, 2);
    EXPECT_EQ(pages[1]->Height, 3300);
    EXPECT_EQ(pages[1]->Width, 2550);
    EXPECT_EQ(Values(pages[1]->Chars), QStringList{QStringLiteral("Opening")});
}

// Each line of plain text becomes one element at a made-up position: the second line sits at top
// 24 and its six characters take 60 dots.
TEST(DebenuTextEngineTest, LinesWithMadeUpPositions) {
    FakeOpener opener;
    FakePage page;
    page.text = QStringLiteral("first line\r\nsecond");
    opener.pages = {page};
    TPageList pages;
    TPDFExtractorDebenuText(opener).Parse(QStringLiteral("a.pdf"), pages, nullptr);
    ASSERT_EQ(pages.Count(), 1);
    ASSERT_EQ(pages[0]->Chars.size(), 2);
    EXPECT_EQ(pages[0]->Chars[1]->Value(), QStringLiteral("second"));
    EXPECT_EQ(pages[0]->Chars[1]->Top, 24);
    EXPECT_EQ(pages[0]->Chars[1]->Width, 60);
    // alphaonly keeps the digits of "(12) 3-4 5" and drops brackets, the dash and spaces.
    EXPECT_EQ(TPDFExtractorDebenu::alphaonly(QStringLiteral("(12) 3-4 5")), QStringLiteral("12345"));
}

// Both engines write to the same log while a target is set; it is cleared before the checks so no
// later code writes into this local list.
TEST(EngineTraceTest, LinesOnlyWithATarget) {
    FakeOpener opener;
    FakePage page;
    page.runs = {{QStringLiteral("Total"), {0, 0, 50, 10}, 0}};
    opener.pages = {page};
    QStringList log;
    SetLogTarget(&log);
    TPageList pages;
    TPDFExtractorDebenu(opener).Process(QStringLiteral("a.pdf"), pages, nullptr);
    TPDFExtractorPDFium(opener).Parse(QStringLiteral("a.pdf"), pages, nullptr);
    SetLogTarget(nullptr);
    ASSERT_EQ(log.size(), 5);
    // The engines place the same run differently: the first gives it a height of 41 dots and right
    // edge 207, the second 42 and 208.
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("extract: p. 1:Total;(t:1;b:41;l:0;r:207;h:41;t:text)")))
        << log[1].toStdString();
    EXPECT_TRUE(log[3].endsWith(QStringLiteral("final page:1")));
    EXPECT_TRUE(log[4].endsWith(QStringLiteral("character: p. 1:Total;(t:1;b:42;l:0;r:208;h:42;t:text)")))
        << log[4].toStdString();
}

// Rectangles and the split pass ---------------------------------------------------------------

TEST(PDFiumEngineTest, RectangleArithmetic) {
    // A run 50 by 10 points at the page's top: 50 x 4.1666666 = 208.33 truncates to 208, plus one
    // is 209, and 10 points give 41 + 1 = 42 of height. OriginalRect keeps points counted upward,
    // so the top becomes 792 and the bottom 782.
    FakeOpener opener;
    FakePage page;
    page.runs = {{QStringLiteral("Total"), {0, 0, 50, 10}, 0}};
    opener.pages = {page};
    TPageList pages;
    TPDFExtractorPDFium(opener).Parse(QStringLiteral("a.pdf"), pages, nullptr);
    ASSERT_EQ(pages.Count(), 1);
    ASSERT_EQ(pages[0]->Chars.size(), 1);
    const TTextElement* e = pages[0]->Chars[0];
    EXPECT_EQ(pages[0]->Height, 3300);
    EXPECT_EQ(e->Top, 1);
    EXPECT_EQ(e->Height, 42);
    EXPECT_EQ(e->Width, 209);
    EXPECT_DOUBLE_EQ(e->OriginalRect.Top, 792);
    EXPECT_DOUBLE_EQ(e->OriginalRect.Bottom, 782);
    EXPECT_DOUBLE_EQ(e->OriginalRect.Right, 50);
}

// A run of two words on one row, the second starting `gap` points after the first's last glyph.
FakePage TwoWords(const QString& a, const QString& b, double gap) {
    // Glyphs advance 6 points, so the second word starts at 50 + 6 x the first word's length +
    // gap; the run spans both words with a space between them.
    FakePage page;
    const double top = 100, bottom = 110, advance = 6;
    const double bLeft = 50 + a.size() * advance + gap;
    AddGlyphs(page.glyphs, a, 50, top, bottom, advance, true);
    AddGlyphs(page.glyphs, b, bLeft, top, bottom, advance, false);
    page.runs = {{a + QLatin1Char(' ') + b, {50, top, bLeft + b.size() * advance, bottom}, 0}};
    return page;
}

// Runs the PDFium engine over one fake page and gives its elements, or "no page" if the page count
// is not one.
QStringList SplitOf(const FakePage& page) {
    FakeOpener opener;
    opener.pages = {page};
    TPageList pages;
    TPDFExtractorPDFium(opener).Parse(QStringLiteral("a.pdf"), pages, nullptr);
    return pages.Count() == 1 ? Values(pages[0]->Chars) : QStringList{QStringLiteral("no page")};
}

TEST(PDFiumEngineTest, SplitsAtGapsWiderThanTheRun) {
    // The run is 42 dots high; gaps in dots are Trunc(points x 4.1666666).
    struct Case {
        double gapPt;
        QStringList values;
    };
    // Pt(43) gives a 43 dot gap, wider than the 42 dot run, and splits; 42 dots and 2 points (8
    // dots) do not.
    const Case cases[] = {
        {Pt(43), {QStringLiteral("Date"), QStringLiteral("Amount")}},
        {Pt(42), {QStringLiteral("Date Amount")}},
        {2, {QStringLiteral("Date Amount")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitOf(TwoWords(QStringLiteral("Date"), QStringLiteral("Amount"), c.gapPt)), c.values)
            << c.gapPt;
}

// With a 20 point gap Amount starts at 50 + 4 x 6 + 20 = 94 points and spans 6 x 6 = 36 points,
// plus one dot of width.
TEST(PDFiumEngineTest, PartsKeepTheRowAndGetTheirOwnColumns) {
    FakeOpener opener;
    opener.pages = {TwoWords(QStringLiteral("Date"), QStringLiteral("Amount"), 20)};
    TPageList pages;
    TPDFExtractorPDFium(opener).Parse(QStringLiteral("a.pdf"), pages, nullptr);
    ASSERT_EQ(pages.Count(), 1);
    ASSERT_EQ(pages[0]->Chars.size(), 2);
    const TTextElement* amount = pages[0]->Chars[1];
    // Its top of 100 points from the page's top is 692 from the bottom, the same row as Date's.
    EXPECT_EQ(amount->Top, pages[0]->Height - int(692 * DotsPerPoint));
    EXPECT_EQ(amount->Height, 42);
    EXPECT_EQ(amount->Left, int((50 + 24 + 20) * DotsPerPoint));
    EXPECT_EQ(amount->Width, int(36 * DotsPerPoint) + 1);
}

// A ends at 56 and B begins at 100, a 44 point gap far wider than the row, yet the first character
// is not split off; B to CD is 2 points.
TEST(PDFiumEngineTest, FirstCharacterStaysWithTheNext) {
    FakePage page;
    AddGlyphs(page.glyphs, QStringLiteral("A"), 50, 100, 110, 6, false);
    AddGlyphs(page.glyphs, QStringLiteral("B"), 100, 100, 110, 6, true);
    AddGlyphs(page.glyphs, QStringLiteral("CD"), 108, 100, 110, 6, false);
    page.runs = {{QStringLiteral("AB CD"), {50, 100, 120, 110}, 0}};
    EXPECT_EQ(SplitOf(page), QStringList{QStringLiteral("AB CD")});
}

// The second row is moved 20 points down; each run is split along its own glyphs, so the four
// words come out as two pairs in run order.
TEST(PDFiumEngineTest, EveryRunIsExaminedAndOtherRowsAreNotWalked) {
    FakePage page = TwoWords(QStringLiteral("Date"), QStringLiteral("Amount"), 20);
    // A second row right under the first, its glyphs next in the list and left of the first
    // run's right edge.
    FakePage second = TwoWords(QStringLiteral("Coffee"), QStringLiteral("Shop"), 30);
    for (PdfGlyph g : second.glyphs) {
        g.box.top += 20;
        g.box.bottom += 20;
        page.glyphs.push_back(g);
    }
    PdfTextRun run = second.runs[0];
    run.box.top += 20;
    run.box.bottom += 20;
    page.runs.push_back(run);
    EXPECT_EQ(SplitOf(page), (QStringList{QStringLiteral("Date"), QStringLiteral("Amount"),
                                          QStringLiteral("Coffee"), QStringLiteral("Shop")}));
}

// A run with no glyphs has nothing to walk and is kept whole.
TEST(PDFiumEngineTest, RunWithoutCharactersStays) {
    FakePage page;
    page.runs = {{QStringLiteral("No glyphs here"), {50, 100, 150, 110}, 0}};
    EXPECT_EQ(SplitOf(page), QStringList{QStringLiteral("No glyphs here")});
}

// Glyphs and run are both drawn twice; with a 3 point gap (12 dots) neither copy splits, and each
// copy stays its own element.
TEST(PDFiumEngineTest, TextDrawnTwiceIsWalkedOnce) {
    FakePage page = TwoWords(QStringLiteral("Hello"), QStringLiteral("World"), 3);
    const std::vector<PdfGlyph> again = page.glyphs;
    page.glyphs.insert(page.glyphs.end(), again.begin(), again.end());
    page.runs.push_back(page.runs[0]);
    EXPECT_EQ(SplitOf(page), (QStringList{QStringLiteral("Hello World"), QStringLiteral("Hello World")}));
}

} // namespace
