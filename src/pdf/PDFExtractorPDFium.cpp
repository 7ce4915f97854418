/*
 * Reads each page's poppler runs into page.Chars, then splits runs that hold blanks or line breaks
 * wherever the glyph list shows a wide gap. PageText gathers the near-page runs and every glyph
 * once per page, with y turned to count up from the bottom. ReadRectangles makes one run per
 * rectangle and keeps the rectangle, in points, in OriginalRect. SplitRuns then hands those runs
 * to RunSplitter, which walks the glyphs starting from the one under the run's bottom left corner.
 * Parse does this page by page in the order read, sort, split.
 */
#include "pdf/PDFExtractorPDFium.h"

#include "model/TextRoutines.h"
#include "pdf/PDFGeometry.h"
#include "pdf/PDFPassword.h"
#include "pdf/PDFTrace.h"
#include "platform/StrUtils.h"
#include "platform/pdfengine/PdfText.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Keeps point units and flips y so that a rectangle's top is the larger value, as CentreInside and
// CharacterIndexAtPos expect.
TPDFRect YUp(const PdfBox& b, double pageHeight) {
    return {pageHeight - b.top, b.left, pageHeight - b.bottom, b.right};
}

// The text rectangles and characters of one page as this engine asks for them.
class PageText {
public:
    PageText(PdfDocument& doc, int index, const PdfPageSize& size) {
        // Runs away from the page are left out, but every glyph is kept.
        for (const PdfTextRun& run : doc.TextRuns(index))
            if (BoxNearPage(run.box, size)) rects_.push_back({YUp(run.box, size.height), run.text});
        for (const PdfGlyph& glyph : doc.Glyphs(index))
            glyphs_.push_back({YUp(glyph.box, size.height), glyph.character});
    }

    int RectangleCount() const { return int(rects_.size()); }
    const TPDFRect& GetRectangle(int i) const { return rects_[std::size_t(i)].rect; }
    // Answered from the run the rectangle was made of.
    const QString& TextInRectangle(int i) const { return rects_[std::size_t(i)].text; }
    int CharacterCount() const { return int(glyphs_.size()); }
    const TPDFRect& GetCharacterRectangle(int i) const { return glyphs_[std::size_t(i)].rect; }
    char32_t Character(int i) const { return glyphs_[std::size_t(i)].character; }

    // The first character whose box holds the point, or -1. The search starts where the last
    // one ended: runs are asked for in nearly the order of the glyph list.
    int CharacterIndexAtPos(double x, double y) {
        const int n = CharacterCount();
        for (int step = 0; step < n; ++step) {
            // The search wraps around: with five glyphs and hint 3 the order is 3, 4, 0, 1, 2.
            // With no glyphs the loop never runs and -1 comes back.
            const int i = (hint_ + step) % n;
            const TPDFRect& r = glyphs_[std::size_t(i)].rect;
            if (x >= r.Left && x <= r.Right && y >= r.Bottom && y <= r.Top) {
                hint_ = i;
                return i;
            }
        }
        return -1;
    }

private:
    struct Rectangle {
        TPDFRect rect;
        QString text;
    };
    struct Glyph {
        TPDFRect rect;
        char32_t character;
    };
    std::vector<Rectangle> rects_;
    std::vector<Glyph> glyphs_;
    int hint_ = 0;
};

TTextElement* RunFromRectangle(TPage& page, const TPDFRect& R, const QString& text) {
    // Top is counted down from the page's top edge in dots; height and width each get one dot
    // added and are at least one.
    TTextElement* e = page.Arena().NewElement(text, page.Height - TruncDots(R.Top * DotsPerPoint),
                                              TruncDots(R.Left * DotsPerPoint),
                                              std::max(TruncDots((R.Top - R.Bottom) * DotsPerPoint) + 1, 1),
                                              std::max(TruncDots((R.Right - R.Left) * DotsPerPoint) + 1, 1));
    // RunSplitter tests glyph boxes against this rectangle in points.
    e->OriginalRect = R;
    PDFTrace([&] { return RunTraceLine(QStringLiteral("character: p. "), page, *e); });
    return e;
}

void ReadRectangles(const PageText& text, TPage& page) {
    for (int i = 0; i < text.RectangleCount(); ++i) {
        // A blank value makes no run. The value is not trimmed, so its blanks remain for
        // HoldsBreak.
        const QString value = NormalizeSpaces(text.TextInRectangle(i));
        if (!value.isEmpty()) page.Chars.append(RunFromRectangle(page, text.GetRectangle(i), value));
    }
}

bool HoldsBreak(const QString& v) {
    return v.contains(u' ') || v.contains(u'\r') || v.contains(u'\n');
}

bool CentreInside(const TPDFRect& c, const TPDFRect& R) {
    const double x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
    return x >= R.Left && x <= R.Right && y >= R.Bottom && y <= R.Top;
}

// A character outside the Basic Multilingual Plane goes in as a UTF-16 surrogate pair.
void AppendCharacter(QString& s, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        s += QChar(QChar::highSurrogate(c));
        s += QChar(QChar::lowSurrogate(c));
    } else {
        s += QChar(char16_t(c));
    }
}

struct Segment {
    QString text;
    double left = 0, right = 0;
    int count = 0;
};

// Cuts one run at the wide gaps between its characters.
class RunSplitter {
public:
    RunSplitter(PageText& text, TPage& page, const TTextElement& p) : text_(text), page_(page), p_(p) {}

    std::vector<TTextElement*> Split() {
        const TPDFRect& R = p_.OriginalRect;
        // The search point lies one point inside the run's bottom left corner. When no glyph holds
        // that point, no part is made and the run stays whole.
        const int k = text_.CharacterIndexAtPos(R.Left + 1, R.Bottom + 1);
        if (k < 0) return {};
        // The walk only goes forward in glyph order from that glyph; it does not wrap around.
        for (int i = k; i < text_.CharacterCount(); ++i)
            if (!Visit(text_.GetCharacterRectangle(i), text_.Character(i), R)) break;
        Finish();
        return parts_;
    }

private:
    // False when the walk is over: past the run's right edge, out of the run once inside, or
    // back to the left (the same text drawn again).
    bool Visit(const TPDFRect& C, char32_t c, const TPDFRect& R) {
        if (C.Left > R.Right) return false;
        // Glyphs outside the run are passed over only until the first character is taken; once the
        // walk has been inside, leaving the run ends it.
        if (!CentreInside(C, R)) return seg_.count == 0 && parts_.empty();
        // A glyph whose centre lies left of the previous glyph's left edge means the same text is
        // starting over.
        if ((C.Left + C.Right) / 2 < lastLeft_) return false;
        lastLeft_ = C.Left;
        // A cut needs at least two characters in the segment, and the gap in dots is compared with
        // the run's height. Example: with a height of 40 dots, a gap of 12 points is 50 dots, so
        // the segment closes and this glyph starts the next one.
        if (seg_.count >= 2 && TruncDots((C.Left - seg_.right) * DotsPerPoint) > p_.Height) Finish();
        if (seg_.count == 0) seg_.left = C.Left;
        AppendCharacter(seg_.text, c);
        seg_.right = C.Right;
        ++seg_.count;
        return true;
    }

    void Finish() {
        // Segments of blanks alone make no part. A kept part retains its blanks, takes the run's
        // top and height, and gets its own left and width.
        if (seg_.count > 0 && !Trim(seg_.text).isEmpty()) {
            const int width = std::max(TruncDots((seg_.right - seg_.left) * DotsPerPoint) + 1, 1);
            parts_.push_back(page_.Arena().NewElement(seg_.text, p_.Top, TruncDots(seg_.left * DotsPerPoint),
                                                      p_.Height, width));
        }
        seg_ = Segment();
    }

    PageText& text_;
    TPage& page_;
    const TTextElement& p_;
    Segment seg_;
    double lastLeft_ = -std::numeric_limits<double>::infinity();
    std::vector<TTextElement*> parts_;
};

// Every run present at the start is examined once; its parts take its place in the list. A run
// for which no part was made stays.
void SplitRuns(PageText& text, TPage& page) {
    QList<TTextElement*> result;
    result.reserve(page.Chars.size());
    for (TTextElement* p : std::as_const(page.Chars)) {
        const std::vector<TTextElement*> parts =
            HoldsBreak(p->Value()) ? RunSplitter(text, page, *p).Split() : std::vector<TTextElement*>();
        if (parts.empty())
            result.append(p);
        else
            result.append(QList<TTextElement*>(parts.begin(), parts.end()));
    }
    // Runs that were replaced by parts leave the list, and their parts take their place in order.
    page.Chars = std::move(result);
}

TPage* AddPage(TPageList& pages, int number, const PdfPageSize& size, const QString& fileName) {
    TPage* page = pages.AddPage();
    page->Number = number;
    page->Height = RoundDots(size.height * DotsPerPoint);
    page->Width = RoundDots(size.width * DotsPerPoint);
    if (number == 1) page->Filename = fileName;
    return page;
}

} // namespace

TPDFOpenStatus TPDFExtractorPDFium::Parse(const QString& fileName, TPageList& pages,
                                          const TPDFVisualParseCallback&) {
    TPDFOpenStatus status = TPDFOpenStatus::CannotOpen;
    const std::unique_ptr<PdfDocument> doc = OpenPDFDocument(Opener(), fileName, status);
    if (!doc) return status;
    for (int i = 1; i <= doc->PageCount(); ++i) {
        const PdfPageSize size = doc->PageSize(i - 1);
        TPage* page = AddPage(pages, i, size, fileName);
        if (!PageReadable(*doc, i, fileName)) continue;
        PageText text(*doc, i - 1, size);
        ReadRectangles(text, *page);
        // Sorting comes before splitting, so each run's parts land at that run's sorted position.
        SortByChar(page->Chars);
        SplitRuns(text, *page);
    }
    return status;
}
