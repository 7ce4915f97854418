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

// A 50-page statement of 30 rows a page (1,500 transactions): date, payee, amount and balance
// columns under a header, a statement period on every page.
namespace statement50 {

constexpr int Pages = 50;
constexpr int RowsPerPage = 30;

inline void ShowAt(cairo_t* cr, double x, double y, const char* text, bool right = false) {
    if (right) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        x -= extents.x_advance;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

inline void DrawPage(cairo_t* cr, int page) {
    static const char* const payees[] = {"Corner Grocery 112",  "Acme Corp Payroll",
                                         "City Parking Garage", "Maple Street Rentals",
                                         "Gas Station 0042",    "Online Transfer To Savings"};
    ShowAt(cr, 50, 50, "Lakeside Community Credit");
    ShowAt(cr, 50, 64, "Statement period from 01/01/2024 to 12/31/2024");
    ShowAt(cr, 50, 100, "Date");
    ShowAt(cr, 120, 100, "Description");
    ShowAt(cr, 470, 100, "Amount", true);
    ShowAt(cr, 560, 100, "Balance", true);
    for (int row = 0; row < RowsPerPage; ++row) {
        const int n = page * RowsPerPage + row;
        const double y = 120 + row * 20;
        const QByteArray date = QByteArray::number(n / 126 % 12 + 1).rightJustified(2, '0') + '/' +
                                QByteArray::number(n % 28 + 1).rightJustified(2, '0');
        const QByteArray amount =
            (n % 3 == 0 ? "" : "-") + QByteArray::number(double(n % 9000) / 7.0 + 1, 'f', 2);
        const QByteArray balance = QByteArray::number(10000 + double(n % 5000) * 3.1, 'f', 2);
        ShowAt(cr, 50, y, date.constData());
        ShowAt(cr, 120, y, payees[n % 6]);
        ShowAt(cr, 470, y, amount.constData(), true);
        ShowAt(cr, 560, y, balance.constData(), true);
    }
}

} // namespace statement50

// The transactions GeneratedStatement50 prints.
inline constexpr qsizetype kStatement50Rows = 1500;

inline QString GeneratedStatement50() {
    return WriteStatementPdf("generated-50.pdf", statement50::Pages, statement50::DrawPage);
}

} // namespace pdfbench
