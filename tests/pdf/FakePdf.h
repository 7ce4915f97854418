// A PDF source for the engine tests: pages of runs and glyphs given in points (y down), and an
// opener that can ask for a password, refuse one or fail like a damaged file.
#pragma once

#include "platform/pdfengine/PdfText.h"

#include <QStringList>
#include <vector>

namespace testsupport {

struct FakePage {
    PdfPageSize size{612, 792};
    std::vector<PdfTextRun> runs;
    std::vector<PdfGlyph> glyphs;
    QString text;
};

class FakePdfDocument : public PdfDocument {
public:
    explicit FakePdfDocument(std::vector<FakePage> pages) : pages_(std::move(pages)) {}
    int PageCount() const override { return int(pages_.size()); }
    PdfPageSize PageSize(int index) const override { return pages_.at(std::size_t(index)).size; }
    const std::vector<PdfTextRun>& TextRuns(int index) override { return pages_.at(std::size_t(index)).runs; }
    const std::vector<PdfGlyph>& Glyphs(int index) override { return pages_.at(std::size_t(index)).glyphs; }
    QString PageText(int index) override { return pages_.at(std::size_t(index)).text; }
    PdfPageProblem PageProblem(int) override { return PdfPageProblem::None; }

private:
    std::vector<FakePage> pages_;
};

class FakeOpener : public PdfOpener {
public:
    std::vector<FakePage> pages;
    QString password;                          // needed when not empty
    PdfOpenError failure = PdfOpenError::None; // every opening fails so when set
    QStringList passwordsTried;

    std::unique_ptr<PdfDocument> Open(const QString&, const QString& pw, PdfOpenError& error) override {
        passwordsTried << pw;
        error = failure;
        if (failure == PdfOpenError::None && !password.isEmpty() && pw != password)
            error = pw.isEmpty() ? PdfOpenError::NeedsPassword : PdfOpenError::WrongPassword;
        if (error != PdfOpenError::None) return nullptr;
        return std::make_unique<FakePdfDocument>(pages);
    }
};

// A word's glyphs laid out from `left` with `advance` points per character, and a blank glyph of
// no width after it when `spaceAfter`.
inline void AddGlyphs(std::vector<PdfGlyph>& glyphs, const QString& word, double left, double top,
                      double bottom, double advance, bool spaceAfter) {
    for (qsizetype i = 0; i < word.size(); ++i)
        glyphs.push_back(
            {char32_t(word.at(i).unicode()), {left + i * advance, top, left + (i + 1) * advance, bottom}});
    if (spaceAfter) {
        const double right = left + word.size() * advance;
        glyphs.push_back({U' ', {right, top, right, bottom}});
    }
}

} // namespace testsupport
