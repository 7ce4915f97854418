// PDFs whose small flate-compressed streams inflate far beyond the file's size, made at test time:
// a content stream of zeros or of one huge text operand, on one page, shared by several pages, or
// drawn as a form. Nothing large is ever held: the content is deflated as it is made.
#pragma once

#include "support/PdfBuilder.h"

#include <QByteArray>
#include <algorithm>
#include <set>
#include <vector>
#include <zlib.h>

namespace testsupport {

constexpr qint64 MiB = qint64(1) << 20;

// `head`, then `count` copies of `fill`, then `tail`, deflated (zlib format, as /FlateDecode reads).
inline QByteArray DeflatedRun(const QByteArray& head, char fill, qint64 count, const QByteArray& tail) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray out;
    char buffer[1 << 16];
    const QByteArray block(1 << 20, fill);
    auto feed = [&](const char* data, qint64 size, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = uInt(size);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(head.constData(), head.size(), Z_NO_FLUSH);
    for (qint64 left = count; left > 0; left -= block.size())
        feed(block.constData(), std::min<qint64>(left, block.size()), Z_NO_FLUSH);
    feed(tail.constData(), tail.size(), Z_FINISH);
    deflateEnd(&z);
    return out;
}

// A content stream of `size` bytes of zeros (blanks to a PDF reader).
inline QByteArray ZerosContent(qint64 size) {
    return DeflatedRun({}, '\0', size, {});
}

// A content stream that shows one string of about `size` letters.
inline QByteArray HugeTextContent(qint64 size) {
    return DeflatedRun("BT /F1 12 Tf 72 700 Td (", 'A', size, ") Tj ET");
}

inline QByteArray Deflated(const QByteArray& content) {
    return DeflatedRun(content, ' ', 0, {});
}

// A content stream that shows `text`.
inline QByteArray TextContent(const QByteArray& text) {
    return Deflated("BT /F1 12 Tf 72 700 Td (" + text + ") Tj ET");
}

// A stream qpdf cannot decode (a fax-coded run of blank rows, which qpdf does not decode) that
// poppler would decode into `columns` / 8 bytes a row, 8 rows a byte: with 100,000 columns these
// 2,000 bytes take poppler seconds.
struct UndecodableStream {
    QByteArray data;
    QByteArray filter;
};
inline UndecodableStream FaxCodedBlankRows(int columns = 1000) {
    return {QByteArray(2000, '\xff'),
            "/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns " + QByteArray::number(columns) + " >>"};
}

// A content stream that draws the page's form.
inline QByteArray DrawFormContent() {
    return Deflated("q /Fm0 Do Q");
}

// Pages over deflated streams. Streams are numbered from 0 in the order added; a page draws one
// stream as its contents and may draw another one as a form.
class FlatePdf {
public:
    int Stream(const QByteArray& deflated) { return Stream(deflated, "/Filter /FlateDecode"); }
    // A stream with other filter keys.
    int Stream(const QByteArray& data, const QByteArray& filter) {
        streams_.push_back({data, filter});
        return int(streams_.size()) - 1;
    }
    int Stream(const UndecodableStream& s) { return Stream(s.data, s.filter); }
    FlatePdf& Page(int contents, int form = -1) {
        pages_.push_back({contents, form});
        return *this;
    }
    // A page whose object the file lacks, as in a file cut short.
    FlatePdf& MissingPage() { return Page(-1); }

    QByteArray Bytes() const {
        // 1 catalog, 2 page tree, 3 font, then the streams, then the pages.
        const int firstStream = 4;
        const int firstPage = firstStream + int(streams_.size());
        std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                        {},
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        const int missing = firstPage + int(pages_.size()) + 1;
        QByteArray kids;
        for (std::size_t i = 0; i < pages_.size(); ++i)
            kids += QByteArray::number(pages_[i].contents < 0 ? missing : firstPage + int(i)) + " 0 R ";
        objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " +
                     QByteArray::number(qsizetype(pages_.size())) + " >>";
        for (std::size_t i = 0; i < streams_.size(); ++i)
            objects.push_back(StreamObject(streams_[i], FormStreams().count(int(i)) > 0));
        for (const PageData& page : pages_) {
            if (page.contents < 0) {
                objects.push_back("null");
                continue;
            }
            QByteArray resources = "/Font << /F1 3 0 R >>";
            if (page.form >= 0)
                resources += " /XObject << /Fm0 " + QByteArray::number(firstStream + page.form) + " 0 R >>";
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << " +
                              resources + " >> /Contents " + QByteArray::number(firstStream + page.contents) +
                              " 0 R >>");
        }
        return RawPdf::PdfOfObjects(objects);
    }

    bool Save(const QString& path) const { return SavePdf(path, Bytes()); }

private:
    struct PageData {
        int contents;
        int form;
    };

    std::set<int> FormStreams() const {
        std::set<int> forms;
        for (const PageData& page : pages_)
            if (page.form >= 0) forms.insert(page.form);
        return forms;
    }

    struct StreamData {
        QByteArray data;
        QByteArray filter;
    };

    static QByteArray StreamObject(const StreamData& stream, bool form) {
        const QByteArray formKeys =
            form ? " /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >>"
                 : QByteArray();
        return "<< /Length " + QByteArray::number(stream.data.size()) + " " + stream.filter + formKeys +
               " >>\nstream\n" + stream.data + "\nendstream";
    }

    std::vector<StreamData> streams_;
    std::vector<PageData> pages_;
};

} // namespace testsupport
