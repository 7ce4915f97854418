// The "PDFium" text engine: one run per text rectangle of a page, then runs holding several words
// are split where their characters show a gap wider than the run is high. Rectangles and
// characters come from the poppler runs and glyph list, in points with y up from the page bottom.
#pragma once

#include "pdf/PDFExtractor.h"

class PdfDocument;

class TPDFExtractorPDFium : public TPDFExtractor {
public:
    using TPDFExtractor::TPDFExtractor;

    TPDFOpenStatus Parse(const QString& fileName, TPageList& pages,
                         const TPDFVisualParseCallback& visualparsecallback) override;
};
