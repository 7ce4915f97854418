// Splitting header and line elements into parts placed by their share of the characters, and the
// look-ahead tests along a page's words.
#include "model/MatchHelper.h"
#include "pdf/KeywordLists.h"
#include "pdf/TextElement.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A copy of an element's text and horizontal placement, so the layout can be compared after
// elements have been split.
struct Part {
    QString value;
    int left, width;
};

// Parts in page order, read after the splitting calls have replaced elements in place.
std::vector<Part> Parts(const TPage& page) {
    std::vector<Part> parts;
    for (const TTextElement* e : page.Texts)
        parts.push_back({e->Value(), e->Left, e->Width});
    return parts;
}

// A page whose words are the given values, each on row `top`; returns the page.
TPage* PageOf(TPageList& pages, std::initializer_list<std::tuple<const char*, int, int, int>> words) {
    // Each word is made in the page's own arena with height 40, so a word at top 100 ends at 139.
    TPage* page = pages.AddPage();
    for (const auto& [value, top, left, width] : words)
        page->Texts.append(page->Arena().NewElement(QString::fromUtf8(value), top, left, 40, width));
    return page;
}

TEST(KeywordListsTest, SizesOfTheUnions) {
    // Every entry of a keyword list is quoted, so half the quote marks counts the entries.
    const auto count = [](const QString& list) { return list.count(u'"') / 2; };
    EXPECT_EQ(count(DateMatches), 52);
    EXPECT_EQ(count(MemoMatches), 67);
    EXPECT_EQ(count(MemoAltMatches), 27);
    EXPECT_EQ(count(HeaderWordMatches), 278);
    EXPECT_EQ(count(ColumnTitleMatches), 197);
    // A two-word title and one with accented letters are each found in their list.
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Date of"), DateMatches, true));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Descrição"), MemoAltMatches, true));
}

// 23 characters over 230 dots give 10 dots each: Date 40, Description 110, Amount 60.
TEST(BreakHeaderTest, SplitsTitlesByTheirShareOfTheWidth) {
    TPageList pages;
    TPage* page = PageOf(pages, {{"Date Description Amount", 100, 1000, 230}});
    TTextElement::BreakHeader(page->Texts[0], 0, *page);
    const std::vector<Part> parts = Parts(*page);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].value, QStringLiteral("Date"));
    EXPECT_EQ(parts[0].width, 40);
    EXPECT_EQ(parts[1].value, QStringLiteral("Description"));
    EXPECT_EQ(parts[1].width, 110);
    EXPECT_EQ(parts[2].value, QStringLiteral("Amount"));
    EXPECT_EQ(parts[2].width, 60);
    // The last part ends at the element's right edge, 1000 + 230 - 1 = 1229, and takes its width
    // back from there.
    EXPECT_EQ(parts[2].left, 1229 - 60);
    // Description ends where its 16 characters, counted with Date and the space, end, at 1159, and
    // reaches back its own width.
    EXPECT_EQ(parts[1].left, 1000 + 160 - 1 - 110);
    EXPECT_LT(parts[0].left + parts[0].width, parts[1].left + 1);
}

// A phrase holding a date, a single word and an empty text each stay one element with their full
// width.
TEST(BreakHeaderTest, WhatIsNotSplit) {
    for (const char* value : {"PAYMENT DUE DATE 05/12", "Balance", ""}) {
        TPageList pages;
        TPage* page = PageOf(pages, {{value, 100, 0, 230}});
        TTextElement::BreakHeader(page->Texts[0], 0, *page);
        ASSERT_EQ(page->Texts.size(), 1) << value;
        EXPECT_EQ(page->Texts[0]->Value(), QString::fromUtf8(value));
        EXPECT_EQ(page->Texts[0]->Width, 230) << value;
    }
}

// The two-word title is joined without its space, and the next element on the row follows the new
// parts.
TEST(BreakHeaderTest, TitlesOfSeveralWordsStayOnePart) {
    TPageList pages;
    TPage* page = PageOf(pages, {{"Post Date Description", 100, 0, 210}, {"next", 100, 400, 40}});
    TTextElement::BreakHeader(page->Texts[0], 0, *page);
    ASSERT_EQ(page->Texts.size(), 3);
    EXPECT_EQ(page->Texts[0]->Value(), QStringLiteral("PostDate"));
    EXPECT_EQ(page->Texts[1]->Value(), QStringLiteral("Description"));
    EXPECT_EQ(page->Texts[2]->Value(), QStringLiteral("next"));
}

// Five parts, none overlapping its neighbour, the first still at the element's left edge.
TEST(BreakHeaderTest, ManyTitlesEachLeftOfTheNext) {
    TPageList pages;
    TPage* page = PageOf(pages, {{"Date Description Debit Credit Balance", 100, 500, 370}});
    TTextElement::BreakHeader(page->Texts[0], 0, *page);
    ASSERT_EQ(page->Texts.size(), 5);
    for (qsizetype i = 1; i < page->Texts.size(); ++i)
        EXPECT_LE(page->Texts[i - 1]->Right(), page->Texts[i]->Left) << i;
    EXPECT_EQ(page->Texts[0]->Left, 500);
}

// 18 characters over 180 dots: JAN 15 and COFFEE get 60 each, 4.50 gets 40, and the date's two
// words stay one date part.
TEST(BreakItTest, KeepsTwoWordDatesTogether) {
    TPageList pages;
    TPage* page = PageOf(pages, {{"JAN 15 COFFEE 4.50", 100, 0, 180}});
    TTextElement::BreakIt(page->Texts[0], 0, *page);
    QStringList values;
    for (const TTextElement* e : page->Texts)
        values << e->Value();
    EXPECT_EQ(values,
              (QStringList{QStringLiteral("JAN 15"), QStringLiteral("COFFEE"), QStringLiteral("4.50")}));
    EXPECT_TRUE(page->Texts[0]->isDate());
    EXPECT_EQ(page->Texts[2]->Width, 40);
    EXPECT_EQ(page->Texts[1]->Width, 60);
    EXPECT_EQ(page->Texts[0]->Width, 60);
}

TEST(BreakItTest, DatesWrittenWithAMonthNameDayAndYearStayWhole) {
    // Without its year "Jan 11," reads as no date, and "11, 2025" would read as an amount.
    struct Case {
        const char* text;
        QStringList parts;
    } cases[] = {
        {"Jan 11, 2025 COFFEE 4.50", {"Jan 11, 2025", "COFFEE", "4.50"}},
        {"January 01, 2025 through January 31, 2025", {"January 01, 2025", "through", "January 31, 2025"}},
        {"Dec 12, 2024 - Jan 11, 2025 31 days", {"Dec 12, 2024", "-", "Jan 11, 2025", "31", "days"}},
    };
    for (const Case& c : cases) {
        TPageList pages;
        TPage* page = PageOf(pages, {{c.text, 100, 0, 600}});
        TTextElement::BreakIt(page->Texts[0], 0, *page);
        QStringList values;
        for (const TTextElement* e : page->Texts)
            values << e->Value();
        EXPECT_EQ(values, c.parts) << c.text;
        // In every case the first part reads as a date.
        EXPECT_TRUE(page->Texts[0]->isDate()) << c.text;
    }
}

// A lone word is left as it is, so its width of 61 is not cut to a share of characters.
TEST(BreakItTest, OneWordKeepsItsWidth) {
    TPageList pages;
    TPage* page = PageOf(pages, {{"COFFEE", 100, 0, 61}});
    TTextElement::BreakIt(page->Texts[0], 0, *page);
    ASSERT_EQ(page->Texts.size(), 1);
    EXPECT_EQ(page->Texts[0]->Width, 61);
}

// An element whose top equals Coffee's bottom lies on its line: the date there is found, yet
// AmountOnLine answers false.
TEST(LookAheadTest, AmountAndDateOnLine) {
    // tfirst's Bottom is 139; the next element starts exactly there.
    TPageList pages;
    TPage* page =
        PageOf(pages, {{"Coffee", 100, 0, 100}, {"05/12/2019", 139, 200, 100}, {"12.50", 139, 400, 100}});
    EXPECT_FALSE(TTextElement::AmountOnLine(page->Texts[0], 0, *page));
    EXPECT_TRUE(TTextElement::DateOnLine(page->Texts[0], 0, *page));

    TPageList other;
    // The second text holds words and an amount; looking for the amount splits it into three
    // parts.
    TPage* line = PageOf(other, {{"Coffee", 100, 0, 100}, {"Shop Street 12.50", 100, 200, 170}});
    EXPECT_TRUE(TTextElement::AmountOnLine(line->Texts[0], 0, *line));
    EXPECT_EQ(line->Texts.size(), 4); // the text was split on the way
}

// Looking along a row splits its texts into words, never those of the row below: a title there
// ("JORDAN MILLER #4421: Transactions") must still read as one.
TEST(LookAheadTest, RowBelowStaysWhole) {
    // The total's amount sits far right on the same row at 2200; the title lies one row down at
    // top 200.
    TPageList pages;
    TPage* page = PageOf(pages, {{"Total Payments", 100, 600, 300},
                                 {"-650.00", 100, 2200, 100},
                                 {"JORDAN MILLER #4421: Transactions", 200, 160, 680}});
    EXPECT_FALSE(TTextElement::DateOnLine(page->Texts[0], 0, *page));
    EXPECT_FALSE(TTextElement::AmountOnLine(page->Texts[2], 2, *page));
    EXPECT_TRUE(TTextElement::AmountOnLine(page->Texts[0], 0, *page));
    ASSERT_EQ(page->Texts.size(), 3);
    EXPECT_EQ(page->Texts[2]->Value(), QStringLiteral("JORDAN MILLER #4421: Transactions"));
}

// TextOnlyOnLine is false when an amount precedes the element on its row, and true for a word
// alone on its row or followed only by words.
TEST(LookAheadTest, TextOnlyOnLine) {
    TPageList pages;
    TPage* page = PageOf(
        pages,
        {{"12.50", 100, 0, 50}, {"Coffee", 100, 100, 50}, {"Shop", 100, 200, 50}, {"Later", 300, 0, 50}});
    EXPECT_FALSE(TTextElement::TextOnlyOnLine(page->Texts[1], 1, *page)); // an amount before it
    EXPECT_TRUE(TTextElement::TextOnlyOnLine(page->Texts[3], 3, *page));  // alone on its row
    TPageList plain;
    // Here the amount lies on a row below, so it does not count against Coffee.
    TPage* words = PageOf(plain, {{"Coffee", 100, 100, 50}, {"Shop", 100, 200, 50}, {"4.50", 300, 0, 50}});
    EXPECT_TRUE(TTextElement::TextOnlyOnLine(words->Texts[0], 0, *words));
}

} // namespace
