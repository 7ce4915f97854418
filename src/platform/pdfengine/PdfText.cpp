#include "platform/pdfengine/PdfText.h"

#include "platform/FileRead.h"
#include "platform/pdfengine/PdfTextMeasure.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace {

// poppler writes its complaints about damaged files to the terminal unless told otherwise; the
// caller learns of the failure from the result.
void QuietPoppler() {
    static std::once_flag once;
    std::call_once(once,
                   [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

QString ToQString(const poppler::ustring& s) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.data()), qsizetype(s.size()));
}

// poppler's text is UTF-16 already: a word is read in place, as ToQString reads it, without a
// string of its own. ToQString drops a leading byte-order mark, and a reversed one makes it read
// the rest with the bytes swapped; such a word (null here) is left to it.
std::optional<QStringView> InPlace(const poppler::ustring& s) {
    const QStringView text(reinterpret_cast<const char16_t*>(s.data()), qsizetype(s.size()));
    if (!text.isEmpty() && text.front() == QChar(0xFFFE)) return std::nullopt;
    if (!text.isEmpty() && text.front() == QChar(0xFEFF)) return text.mid(1);
    return text;
}

void AppendText(QString& to, const poppler::ustring& s) {
    if (const std::optional<QStringView> text = InPlace(s))
        to += *text;
    else
        to += ToQString(s);
}

PdfBox ToBox(const poppler::rectf& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

PdfBox Union(const PdfBox& a, const PdfBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Words of one run lie on one row: a word that does not overlap the previous one vertically
// starts a new run even when poppler marked a space.
bool SameRow(const poppler::rectf& a, const poppler::rectf& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}

bool WordContinuesRun(const poppler::text_box& word, const poppler::text_box& next) {
    return word.has_space_after() && word.rotation() == next.rotation() && SameRow(word.bbox(), next.bbox());
}

// One glyph per code point of a word, with poppler's box of that glyph.
void AppendGlyphs(const poppler::text_box& word, std::vector<PdfGlyph>& glyphs) {
    const poppler::ustring text = word.text();
    const std::optional<QStringView> inPlace = InPlace(text);
    std::size_t index = 0;
    for (const char32_t c : inPlace ? inPlace->toUcs4() : ToQString(text).toUcs4())
        glyphs.push_back({c, ToBox(word.char_bbox(index++))});
}

// Reads the file's bytes as they were measured: poppler never sees a page that was not.
class PopplerDocument : public PdfDocument {
public:
    PopplerDocument(std::unique_ptr<poppler::document> doc, QByteArray bytes, PdfContentMeasure measure)
        : bytes_(std::move(bytes)), measure_(std::move(measure)), doc_(std::move(doc)) {}

    int PageCount() const override { return doc_->pages(); }

    PdfPageSize PageSize(int index) const override {
        std::unique_ptr<poppler::page> page(doc_->create_page(index));
        if (!page) return {};
        const poppler::rectf r = page->page_rect(poppler::crop_box);
        const bool turned =
            page->orientation() == poppler::page::landscape || page->orientation() == poppler::page::seascape;
        return turned ? PdfPageSize{r.height(), r.width()} : PdfPageSize{r.width(), r.height()};
    }

    const std::vector<PdfTextRun>& TextRuns(int index) override {
        Load(index);
        return runs_;
    }

    const std::vector<PdfGlyph>& Glyphs(int index) override {
        Load(index);
        if (!glyphsBuilt_) BuildGlyphs();
        return glyphs_;
    }

    QString PageText(int index) override {
        if (!Measured(index) || Content(index) == PdfPageContent::TooLarge ||
            Content(index) == PdfPageContent::Unmeasured)
            return {};
        std::unique_ptr<poppler::page> page(doc_->create_page(index));
        if (!page) return {};
        return ToQString(page->text());
    }

    PdfPageProblem PageProblem(int index) override {
        Load(index);
        return problem_;
    }

private:
    // A page the measure did not reach is never handed to poppler.
    bool Measured(int index) const { return index >= 0 && std::size_t(index) < measure_.pages.size(); }
    PdfPageContent Content(int index) const { return measure_.pages[std::size_t(index)]; }

    // Runs and glyphs of a page come from one word list, read once. A page poppler cannot make,
    // or whose damaged contents give no word, could not be read.
    void Load(int index) {
        if (index == loaded_) return;
        loaded_ = index;
        runs_.clear();
        glyphs_.clear();
        glyphsBuilt_ = false;
        words_.clear();
        problem_ = PdfPageProblem::None;
        if (!Measured(index)) {
            problem_ = PdfPageProblem::Unreadable;
            return;
        }
        const PdfPageContent content = Content(index);
        if (content == PdfPageContent::TooLarge) {
            problem_ = PdfPageProblem::TooLarge;
            return;
        }
        // What poppler would decode there was never measured: a few kilobytes could keep it busy
        // for seconds.
        if (content == PdfPageContent::Unmeasured) {
            problem_ = PdfPageProblem::Unreadable;
            return;
        }
        std::unique_ptr<poppler::page> page(doc_->create_page(index));
        if (page) words_ = page->text_list();
        if (!page || (words_.empty() && content == PdfPageContent::Damaged)) {
            problem_ = PdfPageProblem::Unreadable;
            return;
        }
        for (std::size_t i = 0; i < words_.size(); ++i)
            i = ReadRun(i);
    }

    // Reads the run that starts at word `first`; returns the index of its last word.
    std::size_t ReadRun(std::size_t first) {
        PdfTextRun run{QString(), ToBox(words_[first].bbox()), words_[first].rotation()};
        std::size_t i = first;
        for (;; ++i) {
            if (i > first) run.text += QLatin1Char(' ');
            AppendText(run.text, words_[i].text());
            run.box = Union(run.box, ToBox(words_[i].bbox()));
            if (!ContinuesRun(i)) break;
        }
        runs_.push_back(std::move(run));
        return i;
    }

    bool ContinuesRun(std::size_t i) const {
        return i + 1 < words_.size() && WordContinuesRun(words_[i], words_[i + 1]);
    }

    // The glyphs in run order, with a blank of no width at the right edge of a word that the
    // next word of its run follows.
    void BuildGlyphs() {
        glyphsBuilt_ = true;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            AppendGlyphs(words_[i], glyphs_);
            if (!ContinuesRun(i)) continue;
            const PdfBox box = ToBox(words_[i].bbox());
            glyphs_.push_back({U' ', {box.right, box.top, box.right, box.bottom}});
        }
    }

    QByteArray bytes_; // what doc_ reads
    PdfContentMeasure measure_;
    std::unique_ptr<poppler::document> doc_;
    int loaded_ = -1;
    PdfPageProblem problem_ = PdfPageProblem::None;
    std::vector<poppler::text_box> words_;
    std::vector<PdfTextRun> runs_;
    std::vector<PdfGlyph> glyphs_;
    bool glyphsBuilt_ = false;
};

// A locked document is unlocked with the password and tested again; pages are never asked of a
// document that is still locked. The unlocked document is measured before any page is read.
std::unique_ptr<PdfDocument> OpenBytes(QByteArray bytes, const QString& password, PdfOpenError& error) {
    QuietPoppler();
    error = PdfOpenError::Damaged;
    if (bytes.size() > std::numeric_limits<int>::max()) return nullptr;
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(bytes.constData(), int(bytes.size())));
    if (!doc) return nullptr;
    if (doc->is_locked()) {
        if (password.isEmpty()) {
            error = PdfOpenError::NeedsPassword;
            return nullptr;
        }
        const std::string pw = password.toStdString();
        doc->unlock(pw, pw);
        if (doc->is_locked()) {
            error = PdfOpenError::WrongPassword;
            return nullptr;
        }
    }
    PdfContentMeasure measure = MeasurePdfContent(bytes, password, doc->pages());
    if (!measure.opened) return nullptr;
    if (measure.tooLarge) {
        error = PdfOpenError::TooLarge;
        return nullptr;
    }
    error = PdfOpenError::None;
    return std::make_unique<PopplerDocument>(std::move(doc), std::move(bytes), std::move(measure));
}

class PopplerFileOpenerImpl : public PdfOpener {
public:
    // The file is read once, whole: a file cut short or changed while poppler reads it cannot
    // give pages other than those measured.
    std::unique_ptr<PdfDocument> Open(const QString& fileName, const QString& password,
                                      PdfOpenError& error) override {
        if (!QFileInfo(fileName).isFile()) {
            error = PdfOpenError::Missing;
            return nullptr;
        }
        QByteArray bytes;
        QString readError;
        if (!ReadRegularFile(fileName, bytes, readError)) {
            error = PdfOpenError::Damaged;
            return nullptr;
        }
        return OpenBytes(std::move(bytes), password, error);
    }
};

} // namespace

PdfOpener& PopplerFileOpener() {
    static PopplerFileOpenerImpl opener;
    return opener;
}

std::unique_ptr<PdfDocument> PopplerMemoryOpener::Open(const QString&, const QString& password,
                                                       PdfOpenError& error) {
    return OpenBytes(data_, password, error);
}
