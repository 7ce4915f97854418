// What a content stream draws, read as it is decoded: the strings its text operators show, the
// XObjects it draws by name, and nothing read out of strings, comments, dictionaries or inline
// image data; the same however the stream is cut into pieces.
#include "platform/pdfengine/PdfContentScan.h"

#include <QByteArray>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using XObjects = std::map<std::string, qint64>;

PdfContentDrawings Scan(const QByteArray& content, std::size_t piece, qint64 cap = 1000) {
    PdfContentScanner scanner(cap);
    for (qsizetype at = 0; at < content.size(); at += qsizetype(piece))
        scanner.Feed(content.constData() + at, std::min(piece, std::size_t(content.size() - at)));
    scanner.Finish();
    return scanner.Drawings();
}

TEST(PdfContentScanTest, CountsWhatTheContentDraws) {
    const struct {
        const char* name;
        QByteArray content;
        qint64 operations;
        XObjects xobjects;
    } cases[] = {
        {"each text operator", "BT (a) Tj 1 2 (b) \" (c) ' ET", 3, {}},
        {"strings of a TJ array", "[(a) -20 (b) 10 <63>] TJ [] TJ", 4, {}},
        {"no blank between operands and operator", "(a)Tj(b)Tj<63>Tj", 3, {}},
        {"an operator at the very end", "(a) Tj", 1, {}},
        {"escaped and nested parentheses", "(a \\) Tj ( b) Tj) Tj (\\\\) Tj", 2, {}},
        {"comment", "% (a) Tj\r(b) Tj", 1, {}},
        {"names and dictionaries are no operators", "/Tj << /TJ /Do >> BDC (a) Tj EMC", 1, {}},
        {"hex strings hold no operators", "<54 6a> Tj <<>> BDC", 1, {}},
        {"XObjects by name", "/Fm0 Do q /Fm0 Do Q /Im#31 Do", 3, {{"/Fm0", 2}, {"/Im1", 1}}},
        {"a name that is not the operand of Do", "/Fm0 1 Do", 1, {}},
        {"inline image data", "BI /W 4 /H 1 /BPC 8 /CS /G ID \x01(Tj) Tj EIx\nEI (a) Tj", 1, {}},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
            const PdfContentDrawings d = Scan(c.content, piece);
            EXPECT_EQ(d.operations, c.operations) << c.name << ", pieces of " << piece;
            EXPECT_EQ(d.xobjects, c.xobjects) << c.name << ", pieces of " << piece;
        }
}

// Past the cap the count stops and no more names are kept: a hostile stream costs no more.
TEST(PdfContentScanTest, CountStopsPastTheCap) {
    QByteArray content;
    for (int i = 0; i < 100; ++i)
        content += "(a) Tj /X" + QByteArray::number(i) + " Do ";
    const PdfContentDrawings d = Scan(content, 1 << 20, 10);
    EXPECT_EQ(d.operations, 11);
    EXPECT_EQ(d.xobjects.size(), 5u); // /X0 to /X4, drawn before the count passed the cap
    // A name too long to keep draws an unknown object: the count is over the cap.
    EXPECT_EQ(Scan("/" + QByteArray(5000, 'n') + " Do", 1 << 20, 10).operations, 11);
}

} // namespace
