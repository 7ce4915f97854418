// PDF fixtures made at test time.
//
// StatementPdf draws text through cairo (DejaVu Sans): positions in points from the top left of
// the page, y at the text's baseline. RawPdf writes PDF objects by hand for what cairo never
// makes: several words in one text object, kerned gaps, text drawn twice, rotated text, odd media
// boxes, empty pages, absurd coordinates. EncryptWithQpdf locks a file with a user password.
// PdfScratchDir gives a fixed folder per test whose name holds no bank-like word (the recogniser
// looks at file names).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cairo-pdf.h>
#include <cairo.h>
#include <vector>

namespace testsupport {

class StatementPdf {
public:
    explicit StatementPdf(double widthPt = 612, double heightPt = 792) : width_(widthPt), height_(heightPt) {
        pages_.emplace_back();
    }

    // Text whose left edge is at x and whose baseline is at y.
    StatementPdf& Text(double x, double y, const QString& text, double size = 10, bool bold = false) {
        pages_.back().push_back({x, y, text, size, bold, false});
        return *this;
    }
    // Text whose right edge is at `right`.
    StatementPdf& RightText(double right, double y, const QString& text, double size = 10,
                            bool bold = false) {
        pages_.back().push_back({right, y, text, size, bold, true});
        return *this;
    }
    // Text centred on `centre`.
    StatementPdf& CentredText(double centre, double y, const QString& text, double size = 10,
                              bool bold = false) {
        pages_.back().push_back({centre, y, text, size, bold, false, true});
        return *this;
    }
    StatementPdf& NewPage() {
        pages_.emplace_back();
        return *this;
    }

    bool Save(const QString& path) const {
        cairo_surface_t* surface =
            cairo_pdf_surface_create(QFile::encodeName(path).constData(), width_, height_);
        cairo_t* cr = cairo_create(surface);
        for (const auto& page : pages_) {
            for (const Item& item : page)
                Draw(cr, item);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        // cairo keeps fonts and their fontconfig patterns in caches the leak checker reports.
        cairo_debug_reset_static_data();
        return ok;
    }

private:
    struct Item {
        double x, y;
        QString text;
        double size;
        bool bold, rightAligned;
        bool centred = false;
    };

    static void Draw(cairo_t* cr, const Item& item) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               item.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, item.size);
        const QByteArray utf8 = item.text.toUtf8();
        double x = item.x;
        if (item.rightAligned || item.centred) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, utf8.constData(), &extents);
            x -= item.centred ? extents.x_advance / 2 : extents.x_advance;
        }
        cairo_move_to(cr, x, item.y);
        cairo_show_text(cr, utf8.constData());
    }

    double width_, height_;
    std::vector<std::vector<Item>> pages_;
};

inline bool SavePdf(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A PDF written object by object. Content streams use the font /F1 (Helvetica).
class RawPdf {
public:
    // A page with the media box [llx lly urx ury] and the given content stream.
    RawPdf& Page(const QByteArray& content, double llx = 0, double lly = 0, double urx = 612,
                 double ury = 792) {
        pages_.push_back({content, QByteArray::number(llx) + ' ' + QByteArray::number(lly) + ' ' +
                                       QByteArray::number(urx) + ' ' + QByteArray::number(ury)});
        return *this;
    }
    // A page with a media box written as given (e.g. "0 0 0 0").
    RawPdf& PageWithBox(const QByteArray& content, const QByteArray& mediaBox) {
        pages_.push_back({content, mediaBox});
        return *this;
    }

    QByteArray Bytes() const {
        std::vector<QByteArray> objects;
        const int firstPage = 4;
        QByteArray kids;
        for (std::size_t i = 0; i < pages_.size(); ++i)
            kids += QByteArray::number(firstPage + 2 * int(i)) + " 0 R ";
        objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
        objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                          QByteArray::number(qsizetype(pages_.size())) + " >>");
        objects.push_back(
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            const int contents = firstPage + 2 * int(i) + 1;
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [" + pages_[i].mediaBox +
                              "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                              QByteArray::number(contents) + " 0 R >>");
            objects.push_back("<< /Length " + QByteArray::number(pages_[i].content.size()) + " >>\nstream\n" +
                              pages_[i].content + "\nendstream");
        }
        return PdfOfObjects(objects);
    }

    // A PDF of the objects numbered 1, 2, ... in order, object 1 the catalog, with its
    // cross-reference table. An empty body leaves its number out (a reference to it is dangling).
    static QByteArray PdfOfObjects(const std::vector<QByteArray>& bodies) {
        QByteArray out = "%PDF-1.4\n";
        QByteArray xref =
            "xref\n0 " + QByteArray::number(qsizetype(bodies.size() + 1)) + "\n0000000000 65535 f \n";
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i].isEmpty()) {
                xref += "0000000000 00000 f \n";
                continue;
            }
            xref += QByteArray::number(out.size()).rightJustified(10, '0') + " 00000 n \n";
            out += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + bodies[i] + "\nendobj\n";
        }
        const qsizetype at = out.size();
        out += xref + "trailer\n<< /Size " + QByteArray::number(qsizetype(bodies.size() + 1)) +
               " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
        return out;
    }

    bool Save(const QString& path) const { return SavePdf(path, Bytes()); }

private:
    struct PageData {
        QByteArray content;
        QByteArray mediaBox;
    };
    std::vector<PageData> pages_;
};

// Writes `source` locked with the user password `password` (AES-256) to `target` with qpdf.
inline bool EncryptWithQpdf(const QString& source, const QString& target, const QString& password) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--encrypt"), password, password + QStringLiteral("-owner"),
                QStringLiteral("256"), QStringLiteral("--"), source, target});
    return qpdf.waitForFinished(30000) && qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
}

// An empty folder of a fixed name under the build tree, made anew for each call.
inline QString PdfScratchDir(const QString& name) {
    const QString path = QStringLiteral(NIMBRELL_BINARY_DIR "/pdf-scratch/") + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

} // namespace testsupport
