// The "Foxit" text engine: every text block of a page, with its four corners, becomes one run.
// The blocks are the poppler runs (chains of words), their corners turned with the text.
#pragma once

#include "pdf/PDFExtractor.h"

struct PdfPageSize;
struct PdfTextRun;

class TPDFExtractorDebenu : public TPDFExtractor {
public:
    using TPDFExtractor::TPDFExtractor;

    TPDFOpenStatus Parse(const QString& fileName, TPageList& pages,
                         const TPDFVisualParseCallback& visualparsecallback) override;
    // s without every blank, "(", ")" and "-".
    static QString alphaonly(const QString& s);

protected:
    // Appends the page's size and, from the second page on, no file name.
    static TPage* AddPage(TPageList& pages, int number, const PdfPageSize& size, const QString& fileName);
};

// Plain page text line by line with made-up positions; nothing selects this engine.
class TPDFExtractorDebenuText : public TPDFExtractorDebenu {
public:
    using TPDFExtractorDebenu::TPDFExtractorDebenu;

    TPDFOpenStatus Parse(const QString& fileName, TPageList& pages,
                         const TPDFVisualParseCallback& visualparsecallback) override;
};

// The eight corner values x1, y1 ... x4, y4 (points, y up from the page bottom) of a block: the
// text's top left, top right, bottom right and bottom left, as the text is turned.
struct TBlockCorners {
    double v[8];
};
TBlockCorners BlockCorners(const PdfTextRun& run, double pageHeight);

// One block as a run of the page (null when skipped): the conversion to dots and the height
// estimate of this engine.
TTextElement* BlockToRun(TPage& page, const QString& text, const TBlockCorners& corners);
