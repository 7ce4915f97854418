// The content a PDF would make poppler read, measured before poppler reads a page: pages over the
// page limit, documents over the document limit, damaged and blank pages, and what ordinary
// pages measure.
#include "platform/pdfengine/PdfTextMeasure.h"

#include "support/PdfBombs.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

using Pages = std::vector<PdfPageContent>;
constexpr PdfPageContent Fits = PdfPageContent::Fits;
constexpr PdfPageContent TooLarge = PdfPageContent::TooLarge;
constexpr PdfPageContent Damaged = PdfPageContent::Damaged;
constexpr PdfPageContent Unmeasured = PdfPageContent::Unmeasured;

QByteArray OnePage(const QByteArray& deflated) {
    FlatePdf pdf;
    pdf.Page(pdf.Stream(deflated));
    return pdf.Bytes();
}

TEST(PdfTextMeasureTest, PagesAgainstThePageLimit) {
    const QByteArray zeros = ZerosContent(kMaxPdfPageContent + 1);
    FlatePdf shared;
    const int bomb = shared.Stream(HugeTextContent(80 * MiB));
    shared.Page(bomb).Page(shared.Stream(TextContent("between"))).Page(bomb).Page(bomb);
    FlatePdf form;
    form.Page(form.Stream(DrawFormContent()), form.Stream(zeros));
    struct Case {
        const char* name;
        QByteArray pdf;
        Pages pages;
    } const cases[] = {
        {"ordinary page", OnePage(TextContent("Opening balance")), {Fits}},
        {"exactly the limit", OnePage(ZerosContent(kMaxPdfPageContent)), {Fits}},
        {"zeros one byte over", OnePage(zeros), {TooLarge}},
        {"one huge text operand", OnePage(HugeTextContent(80 * MiB)), {TooLarge}},
        {"pages sharing one stream", shared.Bytes(), {TooLarge, Fits, TooLarge, TooLarge}},
        {"bomb in a form it draws", form.Bytes(), {TooLarge}},
    };
    for (const Case& c : cases) {
        const PdfContentMeasure m = MeasurePdfContent(c.pdf, QString());
        EXPECT_TRUE(m.opened) << c.name;
        EXPECT_FALSE(m.tooLarge) << c.name;
        EXPECT_EQ(m.pages, c.pages) << c.name;
    }
}

// Each page under the page limit, all together over the document limit: the file is refused.
TEST(PdfTextMeasureTest, DocumentOverItsLimit) {
    const QByteArray part = ZerosContent(60 * MiB);
    FlatePdf pdf;
    for (int i = 0; i < 5; ++i)
        pdf.Page(pdf.Stream(part));
    const PdfContentMeasure m = MeasurePdfContent(pdf.Bytes(), QString());
    EXPECT_TRUE(m.opened);
    EXPECT_TRUE(m.tooLarge);

    FlatePdf four;
    for (int i = 0; i < 4; ++i)
        four.Page(four.Stream(part));
    const PdfContentMeasure under = MeasurePdfContent(four.Bytes(), QString());
    EXPECT_FALSE(under.tooLarge);
    EXPECT_EQ(under.pages, Pages(4, Fits));
}

TEST(PdfTextMeasureTest, DamagedAndBlankPages) {
    const QByteArray good = "BT /F1 12 Tf 72 700 Td (Fee) Tj ET";
    const QByteArray font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    auto page = [](int contents) {
        QByteArray p =
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >>";
        if (contents > 0) p += " /Contents " + QByteArray::number(contents) + " 0 R";
        return p + " >>";
    };
    auto stream = [](const QByteArray& data, bool flate) {
        return "<< /Length " + QByteArray::number(data.size()) + (flate ? " /Filter /FlateDecode" : "") +
               " >>\nstream\n" + data + "\nendstream";
    };
    const QByteArray deflated = TextContent("Monthly fee and more text");
    // Pages 4 to 8: blank (no contents), good, dangling contents, flate cut in half (measured up to
    // the cut), not flate at all (qpdf decodes nothing of it).
    const std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                          "<< /Type /Pages /Kids [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] /Count 5 >>",
                                          font,
                                          page(0),
                                          page(9),
                                          page(13),
                                          page(10),
                                          page(11),
                                          stream(good, false),
                                          stream(deflated.left(deflated.size() / 2), true),
                                          stream(QByteArray(40, 'x'), true),
                                          {},
                                          {}};
    const PdfContentMeasure m = MeasurePdfContent(RawPdf::PdfOfObjects(objects), QString());
    EXPECT_TRUE(m.opened);
    EXPECT_EQ(m.pages, Pages({Fits, Fits, Damaged, Damaged, Unmeasured}));

    EXPECT_FALSE(MeasurePdfContent("%PDF-1.4\nthis is no PDF at all\n", QString()).opened);
}

// A stream qpdf cannot decode is not measured: whatever poppler would make of it is unknown, so
// its page is never handed to poppler, whether the stream is the page's contents or a form it draws.
TEST(PdfTextMeasureTest, StreamsThatCannotBeDecodedAreUnmeasured) {
    FlatePdf pdf;
    const int text = pdf.Stream(TextContent("Opening balance"));
    pdf.Page(pdf.Stream(FaxCodedBlankRows()))
        .Page(pdf.Stream(TextContent("BT ET"), "/Filter /NoSuchDecode"))
        .Page(pdf.Stream(QByteArray("\xff\xd8\xff\xe0 not a picture"), "/Filter /DCTDecode"))
        .Page(pdf.Stream(DrawFormContent()), pdf.Stream(FaxCodedBlankRows()))
        .Page(text);
    const PdfContentMeasure m = MeasurePdfContent(pdf.Bytes(), QString());
    EXPECT_TRUE(m.opened);
    EXPECT_EQ(m.pages, Pages({Unmeasured, Unmeasured, Unmeasured, Unmeasured, Fits}));
}

// Nesting deeper than is measured never reaches poppler: a page tree too deep refuses the file, a
// page drawing forms too deep is over the limit.
TEST(PdfTextMeasureTest, NestingBeyondWhatIsMeasured) {
    const QByteArray font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    const QByteArray text = "BT /F1 12 Tf 72 700 Td (Fee) Tj ET";
    auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };
    auto pageTree = [&](int depth) {
        // 1 catalog, 2 .. depth+1 nested page tree nodes, then the page, its contents and the font.
        const int page = depth + 2;
        std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
        for (int node = 2; node <= depth + 1; ++node)
            objects.push_back("<< /Type /Pages /Kids [" + ref(node + 1) + "] /Count 1 >>");
        objects.push_back("<< /Type /Page /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                          ref(page + 2) + " >> >> /Contents " + ref(page + 1) + " >>");
        objects.push_back("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text +
                          "\nendstream");
        objects.push_back(font);
        return RawPdf::PdfOfObjects(objects);
    };
    auto nestedForms = [&](int depth) {
        // 1 catalog, 2 pages, 3 page, 4 contents, 5 .. depth+4 forms each drawing the next.
        const QByteArray draw = "/Fm0 Do";
        std::vector<QByteArray> objects{
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Fm0 5 0 R >> >> "
            "/Contents 4 0 R >>",
            "<< /Length " + QByteArray::number(draw.size()) + " >>\nstream\n" + draw + "\nendstream"};
        for (int form = 5; form <= depth + 4; ++form) {
            const QByteArray inner =
                form < depth + 4 ? "/Resources << /XObject << /Fm0 " + ref(form + 1) + " >> >>" : "";
            const QByteArray body = form < depth + 4 ? draw : QByteArray();
            objects.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] " + inner + " /Length " +
                              QByteArray::number(body.size()) + " >>\nstream\n" + body + "\nendstream");
        }
        return RawPdf::PdfOfObjects(objects);
    };
    EXPECT_EQ(MeasurePdfContent(pageTree(20), QString()).pages, Pages({Fits}));
    EXPECT_FALSE(MeasurePdfContent(pageTree(300), QString()).opened);
    EXPECT_EQ(MeasurePdfContent(nestedForms(20), QString()).pages, Pages({Fits}));
    EXPECT_EQ(MeasurePdfContent(nestedForms(150), QString()).pages, Pages({TooLarge}));
}

// Text drawn `count` times on one spot: poppler's text engine takes minutes over 80,000 of them.
QByteArray SameSpot(int count) {
    QByteArray content = "BT /F1 10 Tf 72 700 Td ";
    for (int i = 0; i < count; ++i)
        content += "(Statement) Tj 0 0 Td ";
    return content + "ET";
}

// One page drawing `content` over forms: form i is named /F<i> in the page's resources and, when
// `ownResources`, in the resources of every form too; without, a form finds the others through
// the page's, as poppler looks names up.
QByteArray FormsPage(const QByteArray& content, const std::vector<QByteArray>& forms, bool ownResources) {
    QByteArray names;
    for (std::size_t i = 0; i < forms.size(); ++i)
        names +=
            "/F" + QByteArray::number(qsizetype(i)) + " " + QByteArray::number(qsizetype(i + 5)) + " 0 R ";
    const QByteArray resources = "/Resources << /Font << /F1 3 0 R >> /XObject << " + names + ">> >>";
    auto stream = [](const QByteArray& keys, const QByteArray& data) {
        const QByteArray deflated = Deflated(data);
        return "<< " + keys + " /Length " + QByteArray::number(deflated.size()) +
               " /Filter /FlateDecode >>\nstream\n" + deflated + "\nendstream";
    };
    std::vector<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + resources + " /Contents " +
            QByteArray::number(qsizetype(forms.size() + 5)) + " 0 R >>"};
    for (const QByteArray& form : forms)
        objects.push_back(stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] " +
                                     (ownResources ? resources : QByteArray()),
                                 form));
    objects.push_back(stream({}, content));
    return RawPdf::PdfOfObjects(objects);
}

// Forms `depth` deep, each drawing the one below `fan` times; the innermost shows one word.
std::vector<QByteArray> NestedForms(int depth, int fan) {
    std::vector<QByteArray> forms;
    for (int i = 0; i + 1 < depth; ++i)
        forms.push_back(("/F" + QByteArray::number(i + 1) + " Do ").repeated(fan));
    forms.push_back("BT /F1 10 Tf 72 700 Td (Statement) Tj ET");
    return forms;
}

// A page that would run more drawing operations than any statement page is over the limit: text
// drawn over and over on one spot, or forms drawn inside forms, each counted as often as drawn.
// Forms the page does not draw cost nothing, and one drawn inside itself is drawn once.
TEST(PdfTextMeasureTest, PagesAgainstTheDrawingBound) {
    const int bound = int(kMaxPdfPageDrawings);
    const QByteArray manyWords =
        "BT /F1 10 Tf 72 700 Td " + QByteArray("(Statement) Tj ").repeated(bound + 1) + "ET";
    const struct {
        const char* name;
        QByteArray pdf;
        PdfPageContent page;
    } cases[] = {
        {"text up to the bound", OnePage(Deflated(SameSpot(bound))), Fits},
        {"text past the bound", OnePage(Deflated(SameSpot(bound + 1))), TooLarge},
        {"80,000 words on one spot", OnePage(Deflated(SameSpot(80000))), TooLarge},
        {"forms 6 deep, 10 each", FormsPage("/F0 Do", NestedForms(6, 10), true), TooLarge},
        {"forms 3 deep, 10 each", FormsPage("/F0 Do", NestedForms(3, 10), true), Fits},
        {"names found through the page", FormsPage("/F0 Do", NestedForms(6, 10), false), TooLarge},
        {"forms 60 deep, 2 each", FormsPage("/F0 Do", NestedForms(60, 2), true), TooLarge},
        {"a form drawn many times",
         FormsPage(QByteArray("/F0 Do ").repeated(bound / 2), {"(a) Tj (b) Tj"}, true), TooLarge},
        {"a form not drawn", FormsPage("(a) Tj", {manyWords}, true), Fits},
        {"a form drawing itself", FormsPage("/F0 Do", {"(a) Tj /F0 Do /F0 Do"}, true), Fits},
    };
    for (const auto& c : cases) {
        const PdfContentMeasure m = MeasurePdfContent(c.pdf, QString());
        EXPECT_TRUE(m.opened) << c.name;
        EXPECT_EQ(m.pages, Pages({c.page})) << c.name;
    }
}

// The pages are those poppler counts, in its order: a page or a node named twice counts twice, a
// node that holds itself is walked once, and no more pages than poppler counts are measured.
TEST(PdfTextMeasureTest, PagesInPopplersOrder) {
    const QByteArray text = TextContent("Fee");
    const QByteArray bomb = HugeTextContent(80 * MiB);
    auto stream = [](const QByteArray& deflated) {
        return "<< /Length " + QByteArray::number(deflated.size()) + " /Filter /FlateDecode >>\nstream\n" +
               deflated + "\nendstream";
    };
    auto page = [](int contents) {
        return "<< /Type /Page /MediaBox [0 0 612 792] /Contents " + QByteArray::number(contents) + " 0 R >>";
    };
    // 3 and 5 are small pages, 4 is a bomb, 8 is a node whose kids each case gives.
    auto tree = [&](const QByteArray& kids, const QByteArray& nodeKids) {
        return RawPdf::PdfOfObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [" + kids + "] >>", page(6), page(7),
             page(6), stream(text), stream(bomb), "<< /Type /Pages /Kids [" + nodeKids + "] >>"});
    };
    const struct {
        const char* name;
        QByteArray pdf;
        int popplerCount;
        Pages pages;
    } cases[] = {
        {"page named twice", tree("3 0 R 3 0 R 4 0 R 5 0 R", ""), 4, {Fits, Fits, TooLarge, Fits}},
        {"node named twice", tree("8 0 R 8 0 R 5 0 R", "4 0 R"), 3, {TooLarge, TooLarge, Fits}},
        {"node holding its parent", tree("8 0 R 5 0 R", "2 0 R 4 0 R"), 2, {TooLarge, Fits}},
        {"fewer pages counted", tree("3 0 R 4 0 R 5 0 R", ""), 1, {Fits}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasurePdfContent(c.pdf, QString(), c.popplerCount).pages, c.pages) << c.name;
}

} // namespace
