// Both engines over a page that draws far more than any statement page: text drawn over and over
// on one spot, itself or through a form, which poppler's text engine would take minutes over. The
// page is left out and named; the statement pages around it are read.
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "platform/pdfengine/PdfTextMeasure.h"
#include "support/PdfBombs.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace testsupport;

enum class Engine { Foxit, PDFium };

std::unique_ptr<TPDFExtractor> MakeEngine(Engine engine) {
    if (engine == Engine::Foxit) return std::make_unique<TPDFExtractorDebenu>();
    return std::make_unique<TPDFExtractorPDFium>();
}

// `count` words drawn on one spot, deflated.
QByteArray SameSpot(int count) {
    return Deflated("BT /F1 10 Tf 72 700 Td " + QByteArray("(Statement) Tj 0 0 Td ").repeated(count) + "ET");
}

bool Holds(const TPage& page, const QString& value) {
    for (const TTextElement* e : page.Texts)
        if (e->Value() == value) return true;
    return false;
}

class ExtractorDrawingBoundTest : public testing::TestWithParam<Engine> {};

TEST_P(ExtractorDrawingBoundTest, PageOverTheBoundIsLeftOutAndNamed) {
    const QString file = PdfScratchDir(QStringLiteral("drawing-bound-") + QString::number(int(GetParam()))) +
                         QStringLiteral("/dense.pdf");
    FlatePdf pdf;
    pdf.Page(pdf.Stream(TextContent("Opening balance")))
        .Page(pdf.Stream(SameSpot(80000)))
        .Page(pdf.Stream(DrawFormContent()), pdf.Stream(SameSpot(int(kMaxPdfPageDrawings))))
        .Page(pdf.Stream(TextContent("Closing balance")));
    ASSERT_TRUE(pdf.Save(file));
    std::unique_ptr<TPDFExtractor> engine = MakeEngine(GetParam());
    TPageList pages;
    ASSERT_EQ(engine->Process(file, pages, nullptr), TPDFOpenStatus::Opened);
    ASSERT_EQ(pages.Count(), 4);
    EXPECT_TRUE(Holds(*pages[0], QStringLiteral("Opening balance")));
    EXPECT_TRUE(pages[1]->Chars.isEmpty());
    EXPECT_TRUE(pages[2]->Chars.isEmpty());
    EXPECT_TRUE(Holds(*pages[3], QStringLiteral("Closing balance")));
    EXPECT_EQ(engine->Notes(), QStringList({file + QStringLiteral(": page 2 is too large to read"),
                                            file + QStringLiteral(": page 3 is too large to read")}));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ExtractorDrawingBoundTest,
                         testing::Values(Engine::Foxit, Engine::PDFium),
                         [](const testing::TestParamInfo<Engine>& param) {
                             return param.param == Engine::Foxit ? std::string("Foxit")
                                                                 : std::string("PDFium");
                         });

} // namespace
