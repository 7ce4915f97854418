// Positioned text of PDF documents, read through poppler.
//
// Boxes are in points with the origin at the top left of the page and y growing downwards, as
// poppler reports them. A run is a chain of words that poppler says are followed by a space, its
// box the union of theirs and its text the words joined by one blank. The glyph list of a page
// holds the characters of its runs in run order, with a zero-width blank where words meet.
// A document's pages are measured when it is opened (PdfTextMeasure.h): a document over the size
// limit does not open, and a page over it or over the drawing bound, or one drawing a stream the
// measuring could not decode, is never handed to poppler.
// Nothing here throws; poppler's own messages never reach the terminal.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct PdfBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PdfTextRun {
    QString text;
    PdfBox box;
    int rotation = 0; // quarter turns clockwise of the text on the page
};

struct PdfGlyph {
    char32_t character = 0;
    PdfBox box;
};

struct PdfPageSize {
    double width = 0;
    double height = 0;
};

// Why a page gives no text: poppler could not read it, or its content is over the size limit or the
// drawing bound (it is never handed to poppler).
enum class PdfPageProblem { None, Unreadable, TooLarge };

// One open document. Pages count from 0.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    virtual int PageCount() const = 0;
    virtual PdfPageSize PageSize(int index) const = 0;
    // Runs and glyphs are built once per page, when first asked for; valid until another page is
    // asked for.
    virtual const std::vector<PdfTextRun>& TextRuns(int index) = 0;
    virtual const std::vector<PdfGlyph>& Glyphs(int index) = 0;
    // The page's plain text, one text line per line.
    virtual QString PageText(int index) = 0;
    // Whether the page's text could be read; a page with a problem gives no runs, no glyphs and
    // no text.
    virtual PdfPageProblem PageProblem(int index) = 0;
};

// TooLarge: the pages' content together is over the size limit of a document.
enum class PdfOpenError { None, Missing, NeedsPassword, WrongPassword, Damaged, TooLarge };

class PdfOpener {
public:
    virtual ~PdfOpener() = default;
    // The document, or null with the reason. An empty password opens only unlocked documents.
    virtual std::unique_ptr<PdfDocument> Open(const QString& fileName, const QString& password,
                                              PdfOpenError& error) = 0;
};

// Opens files through poppler.
PdfOpener& PopplerFileOpener();

// Opens the given bytes through poppler whatever file name it is asked for.
class PopplerMemoryOpener : public PdfOpener {
public:
    explicit PopplerMemoryOpener(QByteArray data) : data_(std::move(data)) {}
    std::unique_ptr<PdfDocument> Open(const QString& fileName, const QString& password,
                                      PdfOpenError& error) override;

private:
    QByteArray data_;
};
