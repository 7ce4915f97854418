/*
 * Turns every poppler text run of each page into one positioned run in page.Chars, which PostParse
 * later builds into lines and words. Parse opens the document and adds a page sized in dots for
 * each PDF page. For readable pages, ReadBlocks filters runs by position and text, BlockCorners
 * orders the box corners by the run's rotation, and BlockToRun converts them to dots with this
 * engine's height estimate, dropping blocks that are not upright. The text variant instead lays
 * the page's plain text out as one run per line at fixed, made-up positions.
 */
#include "pdf/PDFExtractorDebenu.h"

#include "model/TextRoutines.h"
#include "pdf/PDFGeometry.h"
#include "pdf/PDFPassword.h"
#include "pdf/PDFTrace.h"
#include "platform/StrUtils.h"
#include "platform/pdfengine/PdfText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// A block whose cleaned text is longer than this many characters is skipped whole.
constexpr int MaxBlockLength = 1000;

// The corners in dots: |value| times the dot factor.
struct Corners {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

Corners InDots(const TBlockCorners& c) {
    double v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = std::fabs(c.v[i]) * DotsPerPoint;
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// Tall blocks of few, narrow characters get the height their average character width suggests.
int AdjustedHeight(int height, int width, qsizetype length) {
    if (height < 8) height = 8;
    // Example: height 60 dots, width 100 and 10 characters give e = 10 × 8 / 5 = 16, and 60 / 16
    // is over 2, so the height becomes 16. The rounded e can fall below the floor of 8 set above.
    if (height > 10) {
        const double e = double(width) / double(length) * 8 / 5;
        if (e >= 1 && height / e > 2) height = std::max(RoundDots(e), 1);
    }
    return std::min(height, 100);
}

// The block's text as the engine uses it; empty when the block is skipped for its text.
QString BlockText(const QString& raw) {
    const QString text = Trim(NormalizeSpaces(raw));
    return text.size() > MaxBlockLength ? QString() : text;
}

void ReadBlocks(PdfDocument& doc, int index, const PdfPageSize& size, TPage& page) {
    for (const PdfTextRun& run : doc.TextRuns(index)) {
        // Runs whose box does not lie near the page are left out before their text is looked at.
        if (!BoxNearPage(run.box, size)) continue;
        const QString text = BlockText(run.text);
        if (text.isEmpty()) continue;
        if (TTextElement* e = BlockToRun(page, text, BlockCorners(run, size.height))) page.Chars.append(e);
    }
}

} // namespace

TBlockCorners BlockCorners(const PdfTextRun& run, double pageHeight) {
    const double l = run.box.left, r = run.box.right;
    const double t = pageHeight - run.box.top, b = pageHeight - run.box.bottom;
    // The rotation is folded into 0..3 even when negative: -1 gives 3 and 5 gives 1.
    switch (((run.rotation % 4) + 4) % 4) {
    case 1: // reading downwards
        return {{r, t, r, b, l, b, l, t}};
    case 2: // upside down
        return {{r, b, l, b, l, t, r, t}};
    case 3: // reading upwards
        return {{l, b, l, t, r, t, r, b}};
    default:
        return {{l, t, r, t, r, b, l, b}};
    }
}

TTextElement* BlockToRun(TPage& page, const QString& text, const TBlockCorners& corners) {
    const Corners c = InDots(corners);
    // Only the upright case of BlockCorners puts the box's left in both x1 and x4, so turned
    // blocks end here unless their box has no width.
    if (c.x1 != c.x4) {
        PDFTrace([&] { return text + QStringLiteral(" - skipped, text orientation is not default"); });
        return nullptr;
    }
    const double left = std::min(c.x1, c.x4);
    // A block reaching past the page ends at the page's right edge.
    const double right = std::min(std::max(c.x2, c.x3), double(page.Width));
    const double topY = std::min(c.y1, c.y2);
    const double bottomY = std::max(c.y3, c.y4);
    const int width = std::max(TruncDots(std::fabs(left - right)), 1);
    const int height = TruncDots(std::fabs(topY - bottomY));
    if (height < 0) {
        PDFTrace([&] { return QString(14, u'-') + text; });
        return nullptr;
    }
    // Top is counted down from the page's top edge in dots, from the y-up corner value.
    TTextElement* e = page.Arena().NewElement(text, page.Height - TruncDots(topY), TruncDots(left),
                                              AdjustedHeight(height, width, text.size()), width);
    PDFTrace([&] { return RunTraceLine(QStringLiteral("extract: p. "), page, *e); });
    return e;
}

QString TPDFExtractorDebenu::alphaonly(const QString& s) {
    static const QRegularExpression dropped(QStringLiteral("[ ()\\-]"));
    return QString(s).remove(dropped);
}

TPage* TPDFExtractorDebenu::AddPage(TPageList& pages, int number, const PdfPageSize& size,
                                    const QString& fileName) {
    TPage* page = pages.AddPage();
    page->Number = number;
    page->Height = RoundDots(size.height * DotsPerPoint);
    page->Width = RoundDots(size.width * DotsPerPoint);
    if (page->Height == 0) page->Height = 10000;
    if (page->Width == 0) page->Width = 10000;
    if (number == 1) page->Filename = fileName;
    return page;
}

TPDFOpenStatus TPDFExtractorDebenu::Parse(const QString& fileName, TPageList& pages,
                                          const TPDFVisualParseCallback&) {
    TPDFOpenStatus status = TPDFOpenStatus::CannotOpen;
    const std::unique_ptr<PdfDocument> doc = OpenPDFDocument(Opener(), fileName, status);
    // When opening fails, no page is added and the status set by OpenPDFDocument is returned;
    // otherwise that same status comes back after all pages.
    if (!doc) return status;
    for (int i = 1; i <= doc->PageCount(); ++i) {
        const PdfPageSize size = doc->PageSize(i - 1);
        TPage* page = AddPage(pages, i, size, fileName);
        // Every PDF page gets a page, and an unreadable one stays without runs; PageReadable
        // records the note.
        if (PageReadable(*doc, i, fileName)) ReadBlocks(*doc, i - 1, size, *page);
    }
    return status;
}

TPDFOpenStatus TPDFExtractorDebenuText::Parse(const QString& fileName, TPageList& pages,
                                              const TPDFVisualParseCallback&) {
    TPDFOpenStatus status = TPDFOpenStatus::CannotOpen;
    const std::unique_ptr<PdfDocument> doc = OpenPDFDocument(Opener(), fileName, status);
    if (!doc) return status;
    for (int i = 1; i <= doc->PageCount(); ++i) {
        TPage* page = AddPage(pages, i, doc->PageSize(i - 1), fileName);
        if (!PageReadable(*doc, i, fileName)) continue;
        const QStringList lines =
            doc->PageText(i - 1).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (int k = 0; k < lines.size(); ++k) {
            PDFTrace([&] { return lines.at(k); });
            const int width =
                int(std::min<qsizetype>(qsizetype(10) * lines.at(k).size(), qsizetype(MaxDots)));
            // Line k sits at top 12k + 12 on the left edge with height 10 and a width of ten dots
            // per character, capped at MaxDots. For example, the third line (k = 2) of 20
            // characters sits at top 36 and is 200 wide.
            page->Chars.append(page->Arena().NewElement(lines.at(k), k * 12 + 12, 0, 10, width));
        }
    }
    return status;
}
