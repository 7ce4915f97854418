// How much content poppler would have to read from each page of a PDF, measured with qpdf before
// poppler reads any page: a small file can inflate into gigabytes that poppler would hold and
// interpret whole. A page's content is its content streams, the form XObjects it draws and the
// appearance streams of its annotations, decoded. Measuring stops at the limits, so a bomb costs
// no more than the limits to measure. A stream that cannot be decoded here cannot be measured, and
// its page is not to be read.
// The measuring also counts the drawing operations a page runs (PdfContentScan.h), a form as
// often as it is drawn: poppler's text engine takes time that grows far faster than the words
// drawn on one spot, so a few kilobytes of text drawn over and over take it minutes.
#pragma once

#include <QByteArray>
#include <QString>
#include <limits>
#include <vector>

// The most decoded content one page may have, and all pages of a document together.
inline constexpr qint64 kMaxPdfPageContent = qint64(64) << 20;
inline constexpr qint64 kMaxPdfDocumentContent = qint64(256) << 20;
// The most drawing operations (strings shown, XObjects drawn) one page may run.
// Densest sample statement page: 6,066 (glyph by glyph); 20,000 words on one spot take poppler 0.6 s.
inline constexpr qint64 kMaxPdfPageDrawings = 16000;

enum class PdfPageContent {
    Fits,     // within the page limit
    TooLarge, // over the page limit or the drawing bound: not to be read
    Damaged,  // missing, or its content streams could not be decoded
    // A stream it draws could not be decoded by the measuring pass: nothing is known of what
    // poppler would make of it, so the page is never handed to poppler.
    Unmeasured,
};

struct PdfContentMeasure {
    bool opened = false;   // qpdf could read the document with the password
    bool tooLarge = false; // the pages together are over the document limit
    // One entry per page, in the order poppler counts them (pages whose object is no dictionary
    // are not counted, as poppler does not count them).
    std::vector<PdfPageContent> pages;
};

// Measures `bytes` (a whole PDF file) unlocked with `password` (user or owner password), at most
// the first `pageCount` pages (as many as poppler counts).
PdfContentMeasure MeasurePdfContent(const QByteArray& bytes, const QString& password,
                                    int pageCount = std::numeric_limits<int>::max());
