#include "platform/pdfengine/PdfTextMeasure.h"

#include "platform/pdfengine/PdfContentScan.h"

#include <algorithm>
#include <exception>
#include <map>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <set>
#include <string>

namespace {

// Thrown by the counter when a limit is passed: qpdf stops decoding the stream at once.
struct OverLimit : std::exception {};

// A page tree nested deeper than this, or with more nodes to walk, is not measured (the document
// is refused): skipping part of it would shift the pages after it against poppler's count.
constexpr int kMaxTreeDepth = 256;
constexpr int kMaxTreeVisits = 1 << 20;
// Forms drawn inside forms are followed this deep; a page nesting them deeper is treated as over
// the limit, since what lies below is not measured.
constexpr int kMaxFormDepth = 100;

struct TreeTooDeep : std::exception {};

// Counts decoded bytes against the page's and the document's allowance and hands them to the
// scanner of the stream being read, keeping none.
class Counter : public Pipeline {
public:
    Counter(qint64 pageLimit, qint64 documentLeft)
        : Pipeline("content size", nullptr), pageLimit_(pageLimit), documentLeft_(documentLeft) {}

    void write(unsigned char const* data, size_t len) override {
        page_ += qint64(len);
        if (page_ > pageLimit_ || page_ > documentLeft_) throw OverLimit();
        if (scanner_) scanner_->Feed(reinterpret_cast<const char*>(data), len);
    }
    void finish() override {}

    void ScanInto(PdfContentScanner* scanner) { scanner_ = scanner; }

    qint64 Counted() const { return page_; }
    bool OverPage() const { return page_ > pageLimit_; }
    bool OverDocument() const { return page_ > documentLeft_; }

private:
    qint64 pageLimit_;
    qint64 documentLeft_;
    qint64 page_ = 0;
    PdfContentScanner* scanner_ = nullptr;
};

bool IsPageLeaf(QPDFObjectHandle node) {
    return node.getKey("/Type").isNameAndEquals("/Page") || !node.hasKey("/Kids");
}

// The page dictionaries in poppler's order, each with the resources it inherits: a kid that is
// no dictionary is left out, a page or a node named twice counts twice, a node that holds itself
// is not walked again, and the walk stops at the number of pages poppler counts.
class PageTree {
public:
    using Page = std::pair<QPDFObjectHandle, QPDFObjectHandle>;

    PageTree(QPDFObjectHandle root, std::size_t maxPages) : maxPages_(maxPages) {
        if (root.isIndirect()) path_.insert(root.getObjGen());
        Walk(root, QPDFObjectHandle::newNull(), 0);
    }
    const std::vector<Page>& Pages() const { return pages_; }

private:
    void Walk(QPDFObjectHandle node, QPDFObjectHandle resources, int depth) {
        if (depth > kMaxTreeDepth || ++visits_ > kMaxTreeVisits) throw TreeTooDeep();
        if (node.getKey("/Resources").isDictionary()) resources = node.getKey("/Resources");
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray()) return;
        for (QPDFObjectHandle kid : kids.aitems()) {
            if (pages_.size() >= maxPages_) return;
            if (!kid.isDictionary()) continue;
            if (IsPageLeaf(kid)) {
                QPDFObjectHandle own = kid.getKey("/Resources");
                pages_.emplace_back(kid, own.isDictionary() ? own : resources);
            } else if (!kid.isIndirect() || path_.insert(kid.getObjGen()).second) {
                Walk(kid, resources, depth + 1);
                if (kid.isIndirect()) path_.erase(kid.getObjGen());
            }
        }
    }

    std::size_t maxPages_;
    std::set<QPDFObjGen> path_; // the nodes from the root to the one walked
    std::vector<Page> pages_;
    int visits_ = 0;
};

// Decodes what one page makes poppler read, into the counter, and counts the drawing operations
// it would run.
class PageReader {
public:
    PageReader(QPDF& pdf, Counter& counter) : pdf_(pdf), counter_(counter) {}

    // Fits, Damaged when the page's contents are missing or cut short, Unmeasured when a stream it
    // draws could not be decoded at all. Throws OverLimit when the page is over a limit.
    PdfPageContent Read(QPDFObjectHandle page, QPDFObjectHandle resources) {
        PdfContentScanner scanner(kMaxPdfPageDrawings);
        const bool contentsOk = Contents(page.getKey("/Contents"), scanner);
        scanner.Finish();
        Forms(resources);
        std::vector<QPDFObjectHandle> chain{resources};
        Draw(scanner.Drawings(), chain, 1, 0);
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (annots.isArray())
            for (QPDFObjectHandle annot : annots.aitems())
                if (annot.isDictionary()) Appearance(annot.getKey("/AP").getKey("/N"), chain);
        if (undecoded_) return PdfPageContent::Unmeasured;
        return contentsOk ? PdfPageContent::Fits : PdfPageContent::Damaged;
    }

private:
    // A page without contents is blank; a reference to an object that is not there is damage.
    // The parts of the contents are read as one stream, as poppler reads them.
    bool Contents(QPDFObjectHandle contents, PdfContentScanner& scanner) {
        if (contents.isStream()) return Stream(contents, &scanner);
        if (!contents.isArray()) return contents.isNull() && !contents.isIndirect();
        bool ok = true;
        for (QPDFObjectHandle part : contents.aitems())
            ok = part.isStream() && Stream(part, &scanner) && ok;
        return ok;
    }

    // A stream qpdf decodes only with a warning (cut short) counts as damaged: what it gave was
    // measured. One whose filters qpdf does not decode (a fax or picture coding, an unknown name),
    // or fails on, was not measured at all: the page is not to be read. One over a limit ends the
    // measuring.
    bool Stream(QPDFObjectHandle stream, PdfContentScanner* scanner) {
        const std::size_t warnings = pdf_.numWarnings();
        bool decoded = false;
        bool filtered = false;
        counter_.ScanInto(scanner);
        try {
            decoded = stream.pipeStreamData(&counter_, &filtered, 0, qpdf_dl_specialized, true, false);
        } catch (const OverLimit&) {
        }
        counter_.ScanInto(nullptr);
        if (counter_.OverPage() || counter_.OverDocument()) throw OverLimit();
        if (!decoded || !filtered) undecoded_ = true;
        return decoded && filtered && pdf_.numWarnings() == warnings;
    }

    // Every form XObject in the page's resources and in those of its forms, drawn or not, each once
    // per page: counting the bytes of one the page does not draw errs on the safe side.
    void Forms(QPDFObjectHandle resources, int depth = 0) {
        if (depth > kMaxFormDepth) throw OverLimit();
        if (!resources.isDictionary()) return;
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary()) return;
        for (auto& [name, xobject] : xobjects.ditems())
            if (IsForm(xobject) && !scanned_.count(xobject.getObjGen())) {
                Scanned(xobject);
                Forms(xobject.getDict().getKey("/Resources"), depth + 1);
            }
    }

    static bool IsForm(QPDFObjectHandle xobject) {
        return xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form");
    }

    // What a form draws, decoded once per page however often it is drawn.
    const PdfContentDrawings& Scanned(QPDFObjectHandle form) {
        const auto found = scanned_.find(form.getObjGen());
        if (found != scanned_.end()) return found->second;
        PdfContentScanner scanner(kMaxPdfPageDrawings);
        Stream(form, &scanner);
        scanner.Finish();
        return scanned_.emplace(form.getObjGen(), scanner.Drawings()).first->second;
    }

    // The normal appearance: one stream, or one per state, each drawn once, its forms measured as
    // the page's are.
    void Appearance(QPDFObjectHandle normal, std::vector<QPDFObjectHandle>& chain) {
        if (normal.isStream()) {
            AppearanceForm(normal, chain);
        } else if (normal.isDictionary()) {
            for (auto& [state, stream] : normal.ditems())
                if (stream.isStream()) AppearanceForm(stream, chain);
        }
    }

    void AppearanceForm(QPDFObjectHandle form, std::vector<QPDFObjectHandle>& chain) {
        Scanned(form);
        Forms(form.getDict().getKey("/Resources"), 1);
        Add(1);
        DrawForm(form, chain, 1, 0);
    }

    // Adds what `drawings` runs, `times` over, to the page's count, and follows the forms it draws
    // by their names in the resources in reach (the innermost last), as poppler looks them up.
    // Every form drawn adds at least one to the count first, so the walk ends past the bound
    // however the forms nest.
    void Draw(const PdfContentDrawings& drawings, std::vector<QPDFObjectHandle>& chain, qint64 times,
              int depth) {
        Add(Times(times, drawings.operations));
        for (const auto& [name, count] : drawings.xobjects) {
            QPDFObjectHandle xobject = Lookup(chain, name);
            if (IsForm(xobject)) DrawForm(xobject, chain, Times(times, count), depth);
        }
    }

    // poppler does not draw a form inside itself: a cycle ends there.
    void DrawForm(QPDFObjectHandle form, std::vector<QPDFObjectHandle>& chain, qint64 times, int depth) {
        if (depth > kMaxFormDepth) throw OverLimit();
        if (!drawing_.insert(form.getObjGen()).second) return;
        const PdfContentDrawings& drawings = Scanned(form);
        chain.push_back(form.getDict().getKey("/Resources"));
        Draw(drawings, chain, times, depth + 1);
        chain.pop_back();
        drawing_.erase(form.getObjGen());
    }

    static QPDFObjectHandle Lookup(std::vector<QPDFObjectHandle> const& chain, const std::string& name) {
        for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
            QPDFObjectHandle resources = *at;
            if (!resources.isDictionary()) continue;
            QPDFObjectHandle xobjects = resources.getKey("/XObject");
            if (xobjects.isDictionary() && xobjects.hasKey(name)) return xobjects.getKey(name);
        }
        return QPDFObjectHandle::newNull();
    }

    // Counts saturate just past the bound.
    static qint64 Times(qint64 a, qint64 b) { return std::min(a * b, kMaxPdfPageDrawings + 1); }

    void Add(qint64 operations) {
        drawn_ = std::min(drawn_ + operations, kMaxPdfPageDrawings + 1);
        if (drawn_ > kMaxPdfPageDrawings) throw OverLimit();
    }

    QPDF& pdf_;
    Counter& counter_;
    std::map<QPDFObjGen, PdfContentDrawings> scanned_;
    std::set<QPDFObjGen> drawing_; // the forms being drawn, the outermost first
    qint64 drawn_ = 0;
    bool undecoded_ = false;
};

} // namespace

PdfContentMeasure MeasurePdfContent(const QByteArray& bytes, const QString& password, int pageCount) {
    PdfContentMeasure measure;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const QByteArray pw = password.toUtf8();
        pdf.processMemoryFile("statement", bytes.constData(), std::size_t(bytes.size()), pw.constData());
        const PageTree tree(pdf.getRoot().getKey("/Pages"), std::size_t(std::max(pageCount, 0)));
        qint64 total = 0;
        for (auto [page, resources] : tree.Pages()) {
            Counter counter(kMaxPdfPageContent, kMaxPdfDocumentContent - total);
            PdfPageContent content = PdfPageContent::Fits;
            try {
                content = PageReader(pdf, counter).Read(page, resources);
            } catch (const OverLimit&) {
                content = PdfPageContent::TooLarge;
            }
            total += counter.Counted();
            if (counter.OverDocument()) {
                measure.tooLarge = true;
                break;
            }
            measure.pages.push_back(content);
        }
        measure.opened = true;
    } catch (const std::exception&) {
        measure = PdfContentMeasure();
    }
    return measure;
}
