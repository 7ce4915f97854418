#include "platform/PdfTextMeasure.h"

#include <exception>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <set>

namespace {

// Thrown by the counter when a limit is passed: qpdf stops decoding the stream at once.
struct OverLimit : std::exception {};

// A page tree nested deeper than this is not measured (the document is refused): skipping a
// subtree would shift the pages after it against poppler's count.
constexpr int kMaxTreeDepth = 256;
// Forms drawn inside forms are followed this deep; a page nesting them deeper is treated as over
// the limit, since what lies below is not measured.
constexpr int kMaxFormDepth = 100;

struct TreeTooDeep : std::exception {};

// Counts decoded bytes against the page's and the document's allowance and discards them.
class Counter : public Pipeline {
public:
    Counter(qint64 pageLimit, qint64 documentLeft)
        : Pipeline("content size", nullptr), pageLimit_(pageLimit), documentLeft_(documentLeft) {}

    void write(unsigned char const*, size_t len) override {
        page_ += qint64(len);
        if (page_ > pageLimit_ || page_ > documentLeft_) throw OverLimit();
    }
    void finish() override {}

    qint64 Counted() const { return page_; }
    bool OverPage() const { return page_ > pageLimit_; }
    bool OverDocument() const { return page_ > documentLeft_; }

private:
    qint64 pageLimit_;
    qint64 documentLeft_;
    qint64 page_ = 0;
};

bool IsPageLeaf(QPDFObjectHandle node) {
    return node.getKey("/Type").isNameAndEquals("/Page") || !node.hasKey("/Kids");
}

// The page dictionaries in poppler's order: a kid that is no dictionary is left out, a node seen
// before is not walked again. `resources` is what the page inherits.
void CollectPages(QPDFObjectHandle node, QPDFObjectHandle resources, std::set<QPDFObjGen>& seen,
                  std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>>& pages, int depth = 0) {
    if (depth > kMaxTreeDepth) throw TreeTooDeep();
    if (node.getKey("/Resources").isDictionary()) resources = node.getKey("/Resources");
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!kids.isArray()) return;
    for (QPDFObjectHandle kid : kids.aitems()) {
        if (!kid.isDictionary()) continue;
        if (kid.isIndirect() && !seen.insert(kid.getObjGen()).second) continue;
        if (IsPageLeaf(kid)) {
            QPDFObjectHandle own = kid.getKey("/Resources");
            pages.emplace_back(kid, own.isDictionary() ? own : resources);
        } else {
            CollectPages(kid, resources, seen, pages, depth + 1);
        }
    }
}

// Decodes what one page makes poppler read, into the counter.
class PageReader {
public:
    PageReader(QPDF& pdf, Counter& counter) : pdf_(pdf), counter_(counter) {}

    // False when the page's contents are missing or could not be decoded.
    bool Read(QPDFObjectHandle page, QPDFObjectHandle resources) {
        bool ok = Contents(page.getKey("/Contents"));
        Forms(resources);
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (annots.isArray())
            for (QPDFObjectHandle annot : annots.aitems())
                if (annot.isDictionary()) Appearance(annot.getKey("/AP").getKey("/N"));
        return ok;
    }

private:
    // A page without contents is blank; a reference to an object that is not there is damage.
    bool Contents(QPDFObjectHandle contents) {
        if (contents.isStream()) return Stream(contents);
        if (!contents.isArray()) return contents.isNull() && !contents.isIndirect();
        bool ok = true;
        for (QPDFObjectHandle part : contents.aitems())
            ok = part.isStream() && Stream(part) && ok;
        return ok;
    }

    // A stream qpdf cannot decode, or decodes only with a warning (cut short), counts as damaged;
    // one over a limit ends the measuring.
    bool Stream(QPDFObjectHandle stream) {
        const std::size_t warnings = pdf_.numWarnings();
        bool decoded = false;
        try {
            decoded = stream.pipeStreamData(&counter_, nullptr, 0, qpdf_dl_specialized, true, false);
        } catch (const OverLimit&) {
        }
        if (counter_.OverPage() || counter_.OverDocument()) throw OverLimit();
        return decoded && pdf_.numWarnings() == warnings;
    }

    // Form XObjects drawn by the page or by a form, each once per page.
    void Forms(QPDFObjectHandle resources, int depth = 0) {
        if (depth > kMaxFormDepth) throw OverLimit();
        if (!resources.isDictionary()) return;
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary()) return;
        for (auto& [name, xobject] : xobjects.ditems())
            if (xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                Form(xobject, depth);
    }

    void Form(QPDFObjectHandle form, int depth = 0) {
        if (!seen_.insert(form.getObjGen()).second) return;
        Stream(form);
        Forms(form.getDict().getKey("/Resources"), depth + 1);
    }

    // The normal appearance: one stream, or one per state.
    void Appearance(QPDFObjectHandle normal) {
        if (normal.isStream()) {
            Form(normal);
        } else if (normal.isDictionary()) {
            for (auto& [state, stream] : normal.ditems())
                if (stream.isStream()) Form(stream);
        }
    }

    QPDF& pdf_;
    Counter& counter_;
    std::set<QPDFObjGen> seen_;
};

} // namespace

PdfContentMeasure MeasurePdfContent(const QByteArray& bytes, const QString& password, qint64 pageLimit,
                                    qint64 documentLimit) {
    PdfContentMeasure measure;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const QByteArray pw = password.toUtf8();
        pdf.processMemoryFile("statement", bytes.constData(), std::size_t(bytes.size()), pw.constData());
        std::set<QPDFObjGen> seen;
        std::vector<std::pair<QPDFObjectHandle, QPDFObjectHandle>> pages;
        CollectPages(pdf.getRoot().getKey("/Pages"), QPDFObjectHandle::newNull(), seen, pages);
        qint64 total = 0;
        for (auto& [page, resources] : pages) {
            Counter counter(pageLimit, documentLimit - total);
            PdfPageContent content = PdfPageContent::Fits;
            try {
                if (!PageReader(pdf, counter).Read(page, resources)) content = PdfPageContent::Damaged;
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
