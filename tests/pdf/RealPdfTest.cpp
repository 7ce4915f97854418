// Both engines over real PDFs made at test time through poppler: runs, their order and rough
// positions, locked and unreadable files, and raw files with odd content.
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/PDFPassword.h"
#include "platform/pdfengine/PdfText.h"
#include "support/PdfBombs.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using testsupport::PdfScratchDir;
using testsupport::RawPdf;
using testsupport::StatementPdf;

namespace {

enum class Engine { Foxit, PDFium };

// Each call builds a new extractor over the given opener, so state the extractor keeps, such as
// Notes, belongs to one engine object and one read.
std::unique_ptr<TPDFExtractor> MakeEngine(Engine engine, PdfOpener& opener = PopplerFileOpener()) {
    if (engine == Engine::Foxit) return std::make_unique<TPDFExtractorDebenu>(opener);
    return std::make_unique<TPDFExtractorPDFium>(opener);
}

// The fixture runs every test once per engine. A parameterised test's name carries a slash before
// the instance name, and that slash is replaced before the name is used as a folder name.
class RealPdfTest : public testing::TestWithParam<Engine> {
protected:
    // One folder per test: ctest runs the tests of this suite side by side.
    QString dir_ = PdfScratchDir(
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-'));

    // Builds a new engine for each read, so prompts, notes and pages from one call never mix with
    // another; Process fills pages and returns how the open went.
    TPDFOpenStatus Read(const QString& file, TPageList& pages) {
        return MakeEngine(GetParam())->Process(file, pages, nullptr);
    }
};

// A linear scan that returns the first element whose Value matches exactly, or nullptr. Tests use
// the result both as a pointer and as a yes or no.
const TTextElement* Find(const QList<TTextElement*>& list, const QString& value) {
    for (const TTextElement* e : list)
        if (e->Value() == value) return e;
    return nullptr;
}

// Positions are checked in dots at 300 per 72 points, as the 72 points to 300 check shows, so 2550
// by 3300 dots is a 612 by 792 point page.
TEST_P(RealPdfTest, RunsInReadingOrderAtTheirPlaces) {
    const QString file = dir_ + QStringLiteral("/sample.pdf");
    // RightText anchors its string at its right end. That gives "Amount" and "12.50" a common
    // right edge at 540 points, which is 2250 dots.
    ASSERT_TRUE(StatementPdf()
                    .Text(72, 100, QStringLiteral("Date"), 10, true)
                    .Text(150, 100, QStringLiteral("Description"), 10, true)
                    .RightText(540, 100, QStringLiteral("Amount"), 10, true)
                    .Text(72, 120, QStringLiteral("05/12/2019"))
                    .Text(150, 120, QStringLiteral("COFFEE SHOP"))
                    .RightText(540, 120, QStringLiteral("12.50"))
                    .NewPage()
                    .Text(72, 72, QStringLiteral("Page two"))
                    .Save(file));
    TPageList pages;
    // The NewPage call makes two pages; only the first is checked closely.
    ASSERT_EQ(Read(file, pages), TPDFOpenStatus::Opened);
    ASSERT_EQ(pages.Count(), 2);
    const TPage& page = *pages[0];
    EXPECT_EQ(page.Width, 2550);
    EXPECT_EQ(page.Height, 3300);
    QStringList words;
    for (const TTextElement* w : page.Texts)
        words << w->Value();
    // Texts keeps whole runs in reading order: the header row left to right, then the data row.
    // "COFFEE SHOP" stays one run despite its blank.
    EXPECT_EQ(words, (QStringList{QStringLiteral("Date"), QStringLiteral("Description"),
                                  QStringLiteral("Amount"), QStringLiteral("05/12/2019"),
                                  QStringLiteral("COFFEE SHOP"), QStringLiteral("12.50")}));
    // One line for the header row and one for the data row.
    ASSERT_EQ(page.Lines.size(), 2);

    const TTextElement* date = Find(page.Texts, QStringLiteral("05/12/2019"));
    const TTextElement* amount = Find(page.Texts, QStringLiteral("12.50"));
    ASSERT_TRUE(date && amount);
    EXPECT_TRUE(date->isDate());
    // The amount run must be typed as a number, and the date run must be recognised as a date.
    EXPECT_EQ(amount->ElementType, tenumber);
    EXPECT_NEAR(date->Left, 300, 6);       // 72 points
    EXPECT_NEAR(amount->Right(), 2250, 8); // 540 points
    EXPECT_NEAR(date->Bottom(), 500, 15);  // baseline at 120 points, descent below
    // The top must sit above the 500-dot baseline but less than 60 dots above it, about one line
    // of text.
    EXPECT_GT(date->Top, 440);
    EXPECT_LT(date->Top, 500);
    // The second page is read as well, not only the first.
    EXPECT_TRUE(Find(pages[1]->Texts, QStringLiteral("Page two")));
}

TEST_P(RealPdfTest, LockedFileAsksOnce) {
    const QString plain = dir_ + QStringLiteral("/plain.pdf"), locked = dir_ + QStringLiteral("/locked.pdf");
    ASSERT_TRUE(StatementPdf().Text(72, 100, QStringLiteral("Inside")).Save(plain));
    // EncryptWithQpdf writes a locked copy. The plain file stays behind to show that an unlocked
    // file never prompts.
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, locked, QStringLiteral("secret")));

    struct Case {
        const char* answer; // null: cancel
        TPDFOpenStatus status;
    };
    // The right answer opens the file. A wrong answer is refused without a second prompt. A null
    // answer cancels.
    for (const Case& c :
         {Case{"secret", TPDFOpenStatus::Opened}, Case{"wrong", TPDFOpenStatus::PasswordRefused},
          Case{nullptr, TPDFOpenStatus::PasswordCancelled}}) {
        int prompts = 0;
        // A new provider is installed for each case. It captures c and prompts by reference, and
        // it returns false only for the null answer, which the extractor takes as cancel.
        SetPDFPasswordProvider([&](const QString&, const QString& prompt, QString& password) {
            ++prompts;
            EXPECT_EQ(prompt, QStringLiteral("PDF Password:"));
            password = QString::fromUtf8(c.answer);
            return c.answer != nullptr;
        });
        TPageList pages;
        EXPECT_EQ(Read(locked, pages), c.status) << c.answer;
        // Exactly one prompt for every outcome, including a wrong password.
        EXPECT_EQ(prompts, 1);
        // Only an opened file gives pages; a refused or cancelled read leaves the list empty.
        ASSERT_EQ(pages.Count(), c.status == TPDFOpenStatus::Opened ? 1 : 0);
        if (c.status == TPDFOpenStatus::Opened) {
            EXPECT_TRUE(Find(pages[0]->Texts, QStringLiteral("Inside")));
        }
    }

    int prompts = 0;
    // The comma operator counts the call and then returns false, so any unexpected prompt is both
    // counted and cancelled.
    SetPDFPasswordProvider([&](const QString&, const QString&, QString&) { return ++prompts, false; });
    TPageList pages;
    EXPECT_EQ(Read(plain, pages), TPDFOpenStatus::Opened);
    EXPECT_EQ(prompts, 0);
}

// Four inputs must give CannotOpen, with no pages and no password prompt: a file with a PDF header
// and nothing usable after it, the first third of a valid file, a path that does not exist, and
// the scratch folder itself.
TEST_P(RealPdfTest, UnreadableFilesNeverPrompt) {
    int prompts = 0;
    SetPDFPasswordProvider([&](const QString&, const QString&, QString&) { return ++prompts, false; });
    const QString garbage = dir_ + QStringLiteral("/garbage.pdf");
    testsupport::WriteFile(garbage, QByteArray("%PDF-1.4\nthis is not a PDF at all\n"));
    const QString cut = dir_ + QStringLiteral("/cut.pdf");
    const QByteArray whole = RawPdf().Page("BT /F1 12 Tf 72 700 Td (Hello) Tj ET").Bytes();
    // Keeping a third of the bytes keeps the start of the file but loses its end.
    testsupport::WriteFile(cut, whole.left(whole.size() / 3));
    for (const QString& file : {garbage, cut, dir_ + QStringLiteral("/missing.pdf"), dir_}) {
        TPageList pages;
        EXPECT_EQ(Read(file, pages), TPDFOpenStatus::CannotOpen) << file.toStdString();
        EXPECT_EQ(pages.Count(), 0);
    }
    EXPECT_EQ(prompts, 0);
}

// A page over the size limit is never read, and pages poppler cannot read (damaged contents, a
// page object the file lacks) give nothing; each is named, and the pages around them are read.
TEST_P(RealPdfTest, PagesLeftOutAreNamed) {
    using namespace testsupport;
    const QString file = dir_ + QStringLiteral("/left-out.pdf");
    // The five pages are, in order: readable text, a page over the size limit, 40 bytes that are
    // not valid content, readable text, and a page object missing from the file.
    FlatePdf pdf;
    pdf.Page(pdf.Stream(TextContent("Opening balance")))
        .Page(pdf.Stream(HugeTextContent(80 * MiB)))
        .Page(pdf.Stream(QByteArray(40, 'x')))
        .Page(pdf.Stream(TextContent("Closing balance")))
        .MissingPage();
    ASSERT_TRUE(pdf.Save(file));
    std::unique_ptr<TPDFExtractor> engine = MakeEngine(GetParam());
    TPageList pages;
    ASSERT_EQ(engine->Process(file, pages, nullptr), TPDFOpenStatus::Opened);
    // Left-out pages still hold their place in the list, empty, so page numbers in the notes match
    // list positions plus one.
    ASSERT_EQ(pages.Count(), 5);
    EXPECT_TRUE(Find(pages[0]->Texts, QStringLiteral("Opening balance")));
    EXPECT_TRUE(pages[1]->Chars.isEmpty());
    EXPECT_TRUE(pages[2]->Chars.isEmpty());
    EXPECT_TRUE(Find(pages[3]->Texts, QStringLiteral("Closing balance")));
    EXPECT_TRUE(pages[4]->Chars.isEmpty());
    // Notes are numbered from 1 and come in page order. An oversized page gets its own wording,
    // distinct from pages that could not be read.
    EXPECT_EQ(engine->Notes(),
              QStringList({file + QStringLiteral(": page 2 is too large to read"),
                           file + QStringLiteral(": page 3 could not be read; it was left out"),
                           file + QStringLiteral(": page 5 could not be read; it was left out")}));
}

// A blank page gives no text and is no failure; a page that cannot be read is named. Blank pages
// come in many forms: without contents, with an empty list of them, with an empty stream plain or
// deflated, with drawing but no text, with an empty text object.
TEST_P(RealPdfTest, BlankPagesAreToldApartFromUnreadableOnes) {
    using namespace testsupport;
    // Object 3 in the list built below; every page's /F1 points to it as 3 0 R.
    const QByteArray font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    // Sets /Length to the data's size as given. With flate it only adds the filter name, so the
    // data must already be deflated.
    auto stream = [](const QByteArray& data, bool flate = false) {
        return "<< /Length " + QByteArray::number(data.size()) + (flate ? " /Filter /FlateDecode" : "") +
               " >>\nstream\n" + data + "\nendstream";
    };
    const QByteArray text = "BT /F1 12 Tf 72 700 Td (Opening balance) Tj ET";
    // Used here as already-deflated bytes: cut to 12 bytes, it becomes a stream that does not
    // inflate to the end.
    const QByteArray deflated = TextContent("Closing balance and more words on the page");
    // Each page: its /Contents entry ("" for none) and the stream it refers to (object page + 1).
    struct PageSpec {
        const char* what;
        QByteArray contents;
        QByteArray body;
        bool readable;
    } const specs[] = {
        {"text", "/Contents %1 0 R", stream(text), true},
        {"no contents", "", "null", true},
        {"an empty list of contents", "/Contents []", "null", true},
        {"an empty stream", "/Contents %1 0 R", stream(""), true},
        {"an empty deflated stream", "/Contents %1 0 R", stream(Deflated(""), true), true},
        {"drawing only", "/Contents %1 0 R", stream("0 0 m 100 100 l S 10 10 50 50 re f"), true},
        {"an empty text object", "/Contents %1 0 R", stream("BT ET"), true},
        {"contents that do not inflate", "/Contents %1 0 R", stream(QByteArray(40, 'x'), true), false},
        {"deflated text cut short", "/Contents %1 0 R", stream(deflated.left(12), true), false},
    };
    // Objects are numbered from 1 in list order: catalog, the page tree (filled in after the loop
    // once the kids are known), then the font.
    std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}, font};
    QByteArray kids;
    for (const PageSpec& spec : specs) {
        // Page objects follow the three fixed objects, each followed by its stream. The first page
        // is 4 with stream 5, the next is 6 with stream 7, and so on.
        const int page = int(objects.size()) + 1;
        kids += QByteArray::number(page) + " 0 R ";
        const QByteArray contents = QByteArray(spec.contents).replace("%1", QByteArray::number(page + 1));
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 "
                          "0 R >> >> " +
                          contents + " >>");
        objects.push_back(spec.body);
    }
    // Count is the number of specs, nine pages, matching the nine kids.
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(int(std::size(specs))) + " >>";
    const QString file = dir_ + QStringLiteral("/blank.pdf");
    testsupport::WriteFile(file, RawPdf::PdfOfObjects(objects));

    std::unique_ptr<TPDFExtractor> engine = MakeEngine(GetParam());
    TPageList pages;
    ASSERT_EQ(engine->Process(file, pages, nullptr), TPDFOpenStatus::Opened);
    ASSERT_EQ(pages.Count(), int(std::size(specs)));
    EXPECT_TRUE(Find(pages[0]->Texts, QStringLiteral("Opening balance")));
    QStringList named;
    // Page 1 has text, so the empty-chars check starts at the second page.
    for (int i = 0; i < int(std::size(specs)); ++i) {
        if (i > 0) {
            EXPECT_TRUE(pages[i]->Chars.isEmpty()) << specs[i].what;
        }
        // Only the two unreadable specs, at indices 7 and 8, add notes, numbered i + 1 as pages 8
        // and 9. The blank forms add none.
        if (!specs[i].readable)
            named << file + QStringLiteral(": page %1 could not be read; it was left out").arg(i + 1);
    }
    EXPECT_EQ(engine->Notes(), named);
}

// Five pages, each with 60 MiB of zero content, 300 MiB in all. The whole read is refused as
// TooLarge and returns no pages at all, unlike the single oversized page skipped earlier.
TEST_P(RealPdfTest, DocumentOverTheSizeLimitIsRefused) {
    using namespace testsupport;
    const QString file = dir_ + QStringLiteral("/too-large.pdf");
    const QByteArray part = ZerosContent(60 * MiB);
    FlatePdf pdf;
    for (int i = 0; i < 5; ++i)
        pdf.Page(pdf.Stream(part));
    ASSERT_TRUE(pdf.Save(file));
    TPageList pages;
    EXPECT_EQ(Read(file, pages), TPDFOpenStatus::TooLarge);
    EXPECT_EQ(pages.Count(), 0);
}

TEST_P(RealPdfTest, RawEdgeCasesStayInsideThePage) {
    const QByteArray words =
        "BT /F1 10 Tf 72 700 Td (Date) Tj 60 0 Td (Description) Tj 200 0 Td (12.50) Tj ET";
    // TJ numbers are thousandths of text space. At size 10, -250 moves right by 2.5 points and
    // keeps "COFFEE SHOP" together, while -9000 moves 90 points and sets "4.50" apart.
    const QByteArray kerned = "BT /F1 10 Tf 72 680 Td [(COFFEE) -250 (SHOP) -9000 (4.50)] TJ ET";
    // The same word is drawn twice, 0.3 points apart.
    const QByteArray twice =
        "BT /F1 10 Tf 72 660 Td (Balance) Tj ET BT /F1 10 Tf 72.3 660 Td (Balance) Tj ET";
    // The Tm matrix turns the text by a quarter turn.
    const QByteArray rotated = "BT /F1 10 Tf 0 1 -1 0 300 300 Tm (Sideways) Tj ET";
    // Positions of 1e9 and 50000 points lie far off the page, and a font size of 1e30 makes glyphs
    // absurdly large. None may push an element past the bounds checked below.
    const QByteArray huge = "BT /F1 10 Tf 1e9 -1e9 Td (Far) Tj ET BT /F1 10 Tf -50000 50000 Td (Away) Tj ET "
                            "BT /F1 1e30 Tf 72 600 Td (Giant) Tj ET";
    const QString file = dir_ + QStringLiteral("/raw.pdf");
    ASSERT_TRUE(RawPdf()
                    .Page(words + "\n" + kerned + "\n" + twice + "\n" + rotated + "\n" + huge)
                    .Page("", 0, 0, 612, 792)
                    .PageWithBox("BT /F1 10 Tf 72 700 Td (Zero) Tj ET", "0 0 0 0")
                    .Page("BT /F1 10 Tf 172 800 Td (Offset) Tj ET", 100, 100, 712, 892)
                    .Save(file));
    TPageList pages;
    ASSERT_EQ(Read(file, pages), TPDFOpenStatus::Opened);
    ASSERT_EQ(pages.Count(), 4);
    // Each character must lie within one page size beyond every edge. Its left is at least -Width,
    // its right at most 2·Width, and the same holds vertically.
    for (const auto& page : pages) {
        for (const TTextElement* e : page->Chars) {
            EXPECT_GE(e->Left, -page->Width) << e->Value().toStdString();
            EXPECT_LE(e->Right(), 2 * page->Width) << e->Value().toStdString();
            EXPECT_GE(e->Top, -page->Height) << e->Value().toStdString();
            EXPECT_LE(e->Bottom(), 2 * page->Height) << e->Value().toStdString();
        }
    }
    const TPage& first = *pages[0];
    EXPECT_FALSE(Find(first.Texts, QStringLiteral("Far")));
    EXPECT_FALSE(Find(first.Texts, QStringLiteral("Away")));
    // Both amounts are still found as runs of their own after the far-off and giant text.
    EXPECT_TRUE(Find(first.Texts, QStringLiteral("12.50")));
    EXPECT_TRUE(Find(first.Texts, QStringLiteral("4.50")));
    EXPECT_TRUE(pages[1]->Chars.isEmpty());
    // Text at 172 points in a box starting at 100 is 72 points in from the box's edge.
    const TTextElement* offset = Find(pages[3]->Texts, QStringLiteral("Offset"));
    ASSERT_TRUE(offset);
    EXPECT_NEAR(offset->Left, 300, 6); // 72 points right of the media box's left edge
}

// Each instance is named after its engine, so test names and scratch folders end in that name.
INSTANTIATE_TEST_SUITE_P(BothEngines, RealPdfTest, testing::Values(Engine::Foxit, Engine::PDFium),
                         [](const testing::TestParamInfo<Engine>& param) {
                             return param.param == Engine::Foxit ? std::string("Foxit")
                                                                 : std::string("PDFium");
                         });

} // namespace
