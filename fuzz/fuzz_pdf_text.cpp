// Both text engines over PDF bytes read from memory: every page of the document, runs, lines and
// words. No run may leave the page by more than one page size; a prompt comes at most once. Then
// the statement recogniser over the same bytes with either engine: it ends, and every
// transaction it keeps is dated and has a finite amount.
#include "FuzzSupport.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/PDFPassword.h"
#include "pdf/PDFStatementParser.h"
#include "platform/pdfengine/PdfText.h"

#include <cmath>

namespace {

void CheckPages(const TPageList& pages) {
    for (const auto& page : pages) {
        for (const TTextElement* e : page->Chars) {
            const long long w = page->Width, h = page->Height;
            FuzzCheck(e->Left >= -w - 1 && e->Right() <= 2 * w + 1, "runs stay near the page horizontally");
            FuzzCheck(e->Top >= -h - 1 && e->Bottom() <= 2 * h + 1, "runs stay near the page vertically");
        }
        for (const TLine* line : page->Lines)
            FuzzCheck(!line->Texts.isEmpty(), "every line holds a run");
    }
}

template <typename Engine>
void Extract(PdfOpener& opener) {
    int prompts = 0;
    SetPDFPasswordProvider([&prompts](const QString&, const QString&, QString&) { return ++prompts, false; });
    TPageList pages;
    Engine engine(opener);
    const TPDFOpenStatus status = engine.Process(QStringLiteral("fuzz.pdf"), pages, nullptr);
    FuzzCheck(prompts <= 1, "at most one prompt");
    FuzzCheck(status == TPDFOpenStatus::Opened || pages.Count() == 0, "only an opened file gives pages");
    CheckPages(pages);
}

void Recognise(PdfOpener& opener, std::uint8_t engine) {
    SetPDFPasswordProvider(nullptr);
    QList<TParsedTransaction*> found;
    TPDFStatementParser parser(engine, opener);
    const bool parsed = parser.Parse(QStringLiteral("fuzz.pdf"), found, nullptr, nullptr);
    FuzzCheck(parsed || found.isEmpty(), "a failed parse keeps nothing");
    for (const TParsedTransaction* T : found) {
        FuzzCheck(T->Date() > 0, "every transaction is dated");
        FuzzCheck(std::isfinite(T->Amount()) && T->Amount() != 0, "every transaction has an amount");
    }
    qDeleteAll(found);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    PopplerMemoryOpener opener(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Extract<TPDFExtractorDebenu>(opener);
    Extract<TPDFExtractorPDFium>(opener);
    QStringList engines;
    TPDFStatementParser::FillPDFLibraries(engines);
    Recognise(opener, 0);
    Recognise(opener, 1);
    return 0;
}
