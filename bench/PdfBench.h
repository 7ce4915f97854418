// What the PDF benchmarks share: a statement PDF drawn page by page with cairo into a temporary
// folder, and poppler listing the words of a file, the reference the engines are timed against.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cstdlib>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>

namespace pdfbench {

// Writes `name` once per run (US Letter, DejaVu Sans 9 pt), calling drawPage for each page.
template <typename DrawPage>
QString WriteStatementPdf(const char* name, int pages, DrawPage drawPage) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (QFile::exists(path)) return path;
    cairo_surface_t* surface = cairo_pdf_surface_create(QFile::encodeName(path).constData(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (int page = 0; page < pages; ++page) {
        drawPage(cr, page);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return path;
}

// poppler alone: open the file and list every page's words.
inline std::size_t PopplerWords(const QString& path) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
    if (!doc) std::abort();
    std::size_t words = 0;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        words += page->text_list().size();
    }
    return words;
}

// Seconds per poppler pass over `path`, after one warm-up pass.
inline double PopplerSecondsFor(const QString& path) {
    PopplerWords(path);
    QElapsedTimer timer;
    timer.start();
    constexpr int passes = 3;
    for (int i = 0; i < passes; ++i)
        PopplerWords(path);
    return double(timer.nsecsElapsed()) / 1e9 / passes;
}

} // namespace pdfbench
