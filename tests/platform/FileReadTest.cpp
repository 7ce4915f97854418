#include "platform/FileRead.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(FileRead, ReadsRegularFilesAndLinksToThem) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ofx"));
    WriteFile(file, "<OFX>\r\n");
    const QString link = dir.filePath(QStringLiteral("link.ofx"));
    ASSERT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    for (const QString& path : {file, link}) {
        QByteArray bytes;
        QString error;
        EXPECT_TRUE(ReadRegularFile(path, bytes, error)) << error.toStdString();
        EXPECT_EQ(bytes, QByteArray("<OFX>\r\n"));
        EXPECT_TRUE(error.isEmpty());
    }
}

// A FIFO used to block the open for ever and a link to /dev/zero was read until memory ran out.
TEST(FileRead, RefusesWhatIsNoRegularFileWithAMessageNamingIt) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ofx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.qif"));
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.qfx"));
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        QString path;
        const char* kind;
    } cases[] = {
        {fifo, "a pipe"},
        {zero, "a device"},
        {folder, "a folder"},
        {dir.filePath(QStringLiteral("missing.ofx")), "Cannot open"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = "left over";
        QString error;
        EXPECT_FALSE(ReadRegularFile(c.path, bytes, error)) << c.kind;
        EXPECT_TRUE(bytes.isEmpty()) << c.kind;
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.kind))) << error.toStdString();
        QString text = QStringLiteral("left over");
        QString textError;
        EXPECT_FALSE(ReadRegularTextFile(c.path, text, textError)) << c.kind;
        EXPECT_TRUE(text.isEmpty()) << c.kind;
        EXPECT_EQ(textError, error);
    }
}

TEST(FileRead, RefusesFilesAboveTheLimit) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.ofx"));
    WriteFile(file, QByteArray(11, 'x'));
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(ReadRegularFile(file, bytes, error, 11));
    EXPECT_FALSE(ReadRegularFile(file, bytes, error, 10));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(error, file + QStringLiteral(" is larger than 10 bytes; it was not read"));
    EXPECT_EQ(kMaxReadFileSize, qint64(1) << 30);
    QString text;
    EXPECT_TRUE(ReadRegularTextFile(file, text, error, 11));
    EXPECT_FALSE(ReadRegularTextFile(file, text, error, 10));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(error, file + QStringLiteral(" is larger than 10 bytes; it was not read"));
}

// The text reader decodes as it reads, piece by piece, and gives exactly what decoding the whole
// bytes gives: byte-order marks, UTF-8 with a character across the pieces' border, Windows-1252
// found late in the file, a UTF-8 character cut at the end, tiny and empty files.
TEST(FileRead, TextIsDecodedAsTheWholeBytesWouldBe) {
    const qsizetype piece = 1 << 20;
    const QByteArray euro = "\xE2\x82\xAC";
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"empty", {}},
        {"one byte", "<"},
        {"two bytes, not UTF-8", "\xE9x"},
        {"ASCII", "<OFX>\r\n<NAME>CAFE\r\n"},
        {"UTF-8", "<NAME>Caf\xC3\xA9 " + euro},
        {"UTF-8 across the border", QByteArray(piece - 1, 'a') + euro + "b"},
        {"Windows-1252 after a piece", QByteArray(piece + 10, 'a') + "caf\xE9 \x80"},
        {"UTF-8, then Windows-1252 a piece later", "caf\xC3\xA9 " + QByteArray(piece, 'a') + "\xE9"},
        {"UTF-8 cut at the end", "<NAME>caf\xC3"},
        {"UTF-8 cut after a piece", QByteArray(piece, 'a') + "\xE2\x82"},
        {"UTF-8 mark", "\xEF\xBB\xBF<NAME>\xC3\xA9"},
        // Qt's decoder fed in pieces read these otherwise than whole: it lost the byte after a
        // wrong sequence cut by a piece's border.
        {"UTF-8 mark, wrong bytes", "\xEF\xBB\xBF"
                                    "A\xC6"
                                    "1B\xE2\x82"
                                    "1C\xF0\x9F\x98"
                                    "1D\xFE\xFF"
                                    "9"},
        {"UTF-8 mark, wrong bytes across the border", "\xEF\xBB\xBF" + QByteArray(piece - 4, 'a') +
                                                          "\xC6"
                                                          "1B"},
        {"UTF-8 mark, no ASCII for pieces",
         "\xEF\xBB\xBF" + QByteArray("\xC3\xA9").repeated(piece / 2 + 7) + "A\xC3"},
        {"UTF-16 LE mark", QByteArray("\xFF\xFE<\0O\0\xAC\x20", 8)},
        {"UTF-16 LE mark twice", QByteArray("\xFF\xFE\xFF\xFE<\0O\0", 8)},
        {"UTF-8 mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF<NAME>"},
        // Only the first bytes are a mark: a U+FEFF that starts a piece is a character.
        {"UTF-8 mark, U+FEFF after ASCII", "\xEF\xBB\xBF<A>\xEF\xBB\xBF<B>\xEF\xBB\xBF"},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF\0<\0O\x20\xAC", 8)},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("text.ofx"));
        WriteFile(file, c.bytes);
        QString text;
        QString error;
        ASSERT_TRUE(ReadRegularTextFile(file, text, error)) << c.name << error.toStdString();
        EXPECT_EQ(text, DecodeSystemText(c.bytes)) << c.name;
        // Read piece by piece, whatever the pieces' size, the text is the same.
        const std::vector<qsizetype> sizes = c.bytes.size() < 100 ? std::vector<qsizetype>{1, 2, 3, 5, piece}
                                                                  : std::vector<qsizetype>{4096, piece};
        for (const qsizetype bytes : sizes) {
            TextFilePieces pieces(bytes);
            TUserText why;
            ASSERT_TRUE(pieces.Open(file, why)) << c.name << why.English().toStdString();
            QString joined;
            QStringView part;
            while (pieces.Next(part)) {
                EXPECT_FALSE(part.isEmpty()) << c.name;
                joined += part;
            }
            EXPECT_FALSE(pieces.Failed()) << c.name;
            EXPECT_EQ(joined, text) << c.name << " in pieces of " << bytes;
        }
    }
}

// Read in pieces, a file is refused as it is read whole, and a file that grows over the limit
// while it is read fails with the reason, not as a shorter text.
TEST(FileRead, PiecesAreRefusedAsTheWholeText) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ofx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big.ofx"));
    WriteFile(big, QByteArray(11, 'x'));
    for (const QString& path : {fifo, big, dir.filePath(QStringLiteral("missing.ofx"))}) {
        QString text;
        QString whole;
        EXPECT_FALSE(ReadRegularTextFile(path, text, whole, 10));
        TextFilePieces pieces;
        TUserText error;
        EXPECT_FALSE(pieces.Open(path, error, 10));
        EXPECT_EQ(error.English(), whole);
    }
    // A file marked as UTF-8 is not read a first time: growing over the limit is found on the way.
    const QString marked = dir.filePath(QStringLiteral("marked.ofx"));
    WriteFile(marked, "\xEF\xBB\xBF<OFX>");
    TextFilePieces pieces(4);
    TUserText error;
    ASSERT_TRUE(pieces.Open(marked, error, 10));
    WriteFile(marked, "\xEF\xBB\xBF<OFX><STMTRS>");
    QStringView part;
    while (pieces.Next(part)) {
    }
    EXPECT_TRUE(pieces.Failed());
    EXPECT_EQ(pieces.Error().English(), marked + QStringLiteral(" is larger than 10 bytes; it was not read"));
}
