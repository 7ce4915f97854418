// Line and word building of the extractor base, with the numbers of the design.
#include "model/DateHelper.h"
#include "pdf/PDFExtractor.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Run {
    const char* text;
    int top, left, height, width;
};

// One page whose Chars are the given runs, after PostParse.
void BuildPage(TPageList& pages, std::initializer_list<Run> runs) {
    TPage* page = pages.AddPage();
    page->Number = 1;
    for (const Run& r : runs)
        page->Chars.append(
            page->Arena().NewElement(QString::fromUtf8(r.text), r.top, r.left, r.height, r.width));
    TPDFExtractor().PostParse(pages, nullptr);
}

QStringList Words(const TPage& page) {
    QStringList words;
    for (const TTextElement* w : page.Texts)
        words << w->Value();
    return words;
}

TEST(LineBuildingTest, RunsJoinALineAboveItsMiddle) {
    TPageList pages;
    BuildPage(pages, {{"a", 100, 0, 40, 10}, {"b", 112, 100, 40, 10}, {"c", 132, 200, 40, 10}});
    const TPage& page = *pages[0];
    ASSERT_EQ(page.Lines.size(), 2);
    EXPECT_EQ(page.Lines[0]->Texts.size(), 2);
    EXPECT_EQ(page.Lines[0]->Middle, 131);
    EXPECT_EQ(page.Lines[0]->LineNumber, 1);
    EXPECT_EQ(page.Lines[1]->LineNumber, 2);
    EXPECT_EQ(page.Chars[2]->LineNumber, 2);
}

TEST(LineBuildingTest, MuchTallerRunBelowTheTopStartsANewLine) {
    struct Case {
        int top;
        qsizetype lines;
    };
    for (const Case c : {Case{105, 2}, Case{100, 1}}) {
        TPageList pages;
        BuildPage(pages, {{"a", 100, 0, 40, 10}, {"b", c.top, 100, 70, 10}});
        EXPECT_EQ(pages[0]->Lines.size(), c.lines) << c.top;
    }
}

TEST(WordBuildingTest, GapUnitDecidesJoining) {
    struct Case {
        int gap;
        QStringList words;
    };
    const Case cases[] = {
        {15, {QStringLiteral("AlphaBeta")}},
        {30, {QStringLiteral("Alpha Beta")}},
        {40, {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
    };
    for (const Case& c : cases) {
        TPageList pages;
        // The word's Right is 149: the second run starts gap dots right of it.
        BuildPage(pages, {{"Alpha", 100, 50, 51, 100}, {"Beta", 100, 149 + c.gap, 51, 80}});
        EXPECT_EQ(Words(*pages[0]), c.words) << c.gap;
        if (c.words.size() == 1) {
            EXPECT_EQ(pages[0]->Texts[0]->Right(), 149 + c.gap + 79);
        }
    }
}

TEST(WordBuildingTest, SmallLinesUseTheMinimumGapUnit) {
    TPageList pages;
    // Height 10: unit 3; 5 dots joins directly, 11 with a blank, 12 apart.
    BuildPage(pages, {{"a", 0, 0, 11, 10}, {"b", 0, 14, 11, 10}, {"c", 0, 34, 11, 10}, {"d", 0, 57, 11, 10}});
    EXPECT_EQ(Words(*pages[0]), (QStringList{QStringLiteral("ab c"), QStringLiteral("d")}));
}

TEST(WordBuildingTest, AmountsAndDatesStayWords) {
    TPageList pages;
    BuildPage(pages, {{"COFFEE", 0, 0, 40, 100}, {"12.50", 0, 101, 40, 50}, {"05/12/2019", 0, 152, 40, 50}});
    EXPECT_EQ(Words(*pages[0]),
              (QStringList{QStringLiteral("COFFEE"), QStringLiteral("12.50"), QStringLiteral("05/12/2019")}));
}

TEST(WordBuildingTest, CleansDashesAndSpacesThroughTheSetter) {
    TPageList pages;
    BuildPage(pages, {{"100\u2013200\u00A0x", 0, 0, 40, 100}, {"\u2014", 0, 500, 40, 10}});
    EXPECT_EQ(Words(*pages[0]), (QStringList{QStringLiteral("100-200 x"), QStringLiteral("-")}));
    EXPECT_EQ(pages[0]->Chars[0]->Value(), QStringLiteral("100-200 x"));
}

// Line building reads a run again in the state it finds. Here that reading finds a date written
// with a slash, which stops dots separating dates, and the run's own dot then keeps it from being
// one: the writes that follow read it again and the word is text, as every write reading anew
// would make it.
TEST(WordBuildingTest, RunsReadAgainWhenTheirReadingChangedTheDateSettings) {
    ResetProcessState();
    TDateHelper::ConsiderDotAsSeparator(false);
    TPageList pages;
    TPage* page = pages.AddPage();
    page->Chars.append(page->Arena().NewElement(QStringLiteral("JAN.05/2019"), 0, 0, 40, 100));
    EXPECT_TRUE(page->Chars[0]->isText());
    TDateHelper::ConsiderDotAsSeparator(true);
    TPDFExtractor().PostParse(pages, nullptr);
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    ASSERT_EQ(page->Texts.size(), 1);
    EXPECT_TRUE(page->Texts[0]->isText());
    EXPECT_TRUE(page->Chars[0]->isText());
    ResetProcessState();
}

TEST(WordBuildingTest, TextDrawnTwiceGivesOneWord) {
    TPageList pages;
    BuildPage(pages, {{"Statement", 0, 0, 40, 200},
                      {"Balance", 100, 0, 40, 200},
                      {"1,234.56", 100, 400, 40, 100},
                      {"1,234.56", 100, 400, 40, 100}});
    EXPECT_EQ(Words(*pages[0]), (QStringList{QStringLiteral("Statement"), QStringLiteral("Balance"),
                                             QStringLiteral("1,234.56")}));
}

TEST(WordBuildingTest, DifferentValuesAtOnePlaceStay) {
    TPageList pages;
    // "234" would match "1,234.56" read as a keyword list; whole values differ.
    BuildPage(pages, {{"Statement", 0, 0, 40, 200},
                      {"Balance", 100, 0, 40, 200},
                      {"1,234.56", 100, 400, 40, 100},
                      {"234", 100, 400, 40, 100}});
    EXPECT_EQ(Words(*pages[0]).size(), 4);
}

} // namespace
