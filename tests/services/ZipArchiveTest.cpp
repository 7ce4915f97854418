/*
 * Tests of the ZIP reader TZipArchive and of ExtractUpdateExe. The archives are built at test time
 * by ZipBuilder, with per-item overrides of method, flags, attributes, CRC, declared size and
 * extra fields; two fixture archives are also read. An archive is opened from memory, from a file
 * path or from a caller's open device. It is then read by name through ReadFile, OpenFile or
 * ExtractFile, or inspected through ZipEntries. The cases show that lookups go through
 * NormalizeZipPath and ignore case, and that each broken archive in memory is refused with the
 * fixed text "Can't open zip archive" and an empty entry list. ExtractUpdateExe either writes the
 * program beside the package with mode 0755 or leaves no program file there at all.
 */
#include "services/ZipArchive.h"

#include "services/myunzip.h"
#include "support/TestSupport.h"
#include "support/ZipBuilder.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::ZipBuilder;
using testsupport::ZipItem;

namespace {

// Builds n numbered lines, repetitive enough to deflate well yet different line by line. Each line
// is 22 bytes for i below 10 and 23 bytes for i from 10 to 99, so Text(2) is 44 bytes and Text(40)
// is 910.
QByteArray Text(int n) {
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += "line " + QByteArray::number(i) + " of the program\n";
    return out;
}

// In ZIP numbering, method 8 is deflate and method 0 is stored.
ZipItem Item(const QByteArray& name, const QByteArray& data, quint16 method = 8) {
    ZipItem item;
    item.name = name;
    item.data = data;
    item.method = method;
    return item;
}

// A folder entry is stored, has no data, has a name ending in a slash and carries the DOS
// directory bit 0x10 in its external attributes.
ZipItem Folder(const QByteArray& name) {
    ZipItem item = Item(name, "", 0);
    item.externalAttributes = 0x10;
    return item;
}

} // namespace

TEST(ZipArchive, NormalizeZipPath) {
    struct Case {
        QString in, out;
    };
    // Backslashes become slashes and one leading slash goes, so "//a" loses only its first slash.
    // A prefix ending in a colon followed by a slash also goes ("abc:/d" gives "d"), but ":/" with
    // nothing before the colon is kept.
    const Case cases[] = {
        {"Setup\\App.exe", "Setup/App.exe"},
        {"/a/b", "a/b"},
        {"//a", "/a"},
        {"C:/dir/x", "dir/x"},
        {"C:\\dir\\x", "dir/x"},
        {":/x", ":/x"},
        {"abc:/d", "d"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeZipPath(c.in), c.out) << c.in.toStdString();
}

TEST(ZipArchive, ReadsStoredAndDeflatedEntries) {
    const QByteArray big = Text(5000);
    // Four entries, one a folder and one empty, plus a comment after the end record's fixed part,
    // so the reader has to search back past the comment to find that record.
    const QByteArray bytes = ZipBuilder()
                                 .Add("Setup\\App.exe", "stored text", 0)
                                 .Add("docs/readme.txt", big)
                                 .Add(Folder("docs/"))
                                 .Add("empty", "")
                                 .Comment("comment at the end")
                                 .Build();
    TZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes)) << zip.ErrorString().toStdString();
    ASSERT_EQ(zip.ZipEntries().Count(), 4);
    // FileName keeps the name as stored, backslash included, while ZipFileName is its normalised
    // form, the form the lookups below match.
    EXPECT_EQ(zip.ZipEntries().GetEntry(0)->FileName(), "Setup\\App.exe");
    EXPECT_EQ(zip.ZipEntries().GetEntry(0)->ZipFileName(), "Setup/App.exe");
    QByteArray out;
    // A backslash instead of a slash, a different case and a drive prefix all find the same entry.
    for (const QString name : {"Setup\\App.exe", "setup/app.EXE", "C:/setup/APP.exe"}) {
        ASSERT_TRUE(zip.ReadFile(name, out)) << name.toStdString();
        EXPECT_EQ(out, "stored text");
    }
    ASSERT_TRUE(zip.ReadFile("DOCS/README.TXT", out));
    EXPECT_EQ(out, big);
    EXPECT_EQ(zip.ZipEntries().GetUncompressedSize("docs/readme.txt"), static_cast<quint32>(big.size()));
    ASSERT_TRUE(zip.ReadFile("empty", out));
    EXPECT_TRUE(out.isEmpty());
    // The archive's Exists answers false for this zero-length entry, while the entry list's Exists
    // finds it whatever the case, so the two checks are not interchangeable.
    EXPECT_FALSE(zip.Exists("empty"));
    EXPECT_TRUE(zip.ZipEntries().Exists("EMPTY"));

    // A folder has no stream, so reading it fails with its own error text even though the entry is
    // listed.
    EXPECT_FALSE(zip.ReadFile("docs/", out)); // the folder
    EXPECT_EQ(zip.ErrorString(), "Can't get the stream for folder");
    EXPECT_TRUE(zip.ZipEntries().GetEntryByName("docs/")->IsFolder());
    // An unknown name gives a null stream and a size of 0.
    EXPECT_EQ(zip.OpenFile("missing"), nullptr);
    EXPECT_EQ(zip.ZipEntries().GetUncompressedSize("missing"), 0u);
}

// Text(40) is 910 bytes, read in 7-byte pieces: 130 full reads, then a read of 0 that marks the
// end, where -1 would mean an error.
TEST(ZipArchive, StoredEntryReadInPieces) {
    const QByteArray data = Text(40);
    TZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(ZipBuilder().Add("a", data, 0).Build()));
    std::unique_ptr<QIODevice> stream = zip.OpenFile("a");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), data.size());
    QByteArray got;
    char piece[7];
    qint64 n = 0;
    while ((n = stream->read(piece, sizeof piece)) > 0)
        got.append(piece, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(got, data);
    // Reading at the end keeps returning 0. The stream can still seek back to offset 3 and read
    // on, but a seek to one byte past its size is refused.
    EXPECT_EQ(stream->read(piece, sizeof piece), 0);
    EXPECT_TRUE(stream->seek(3));
    EXPECT_EQ(stream->read(piece, 4), 4);
    EXPECT_EQ(QByteArray(piece, 4), data.mid(3, 4));
    EXPECT_FALSE(stream->seek(data.size() + 1));
}

// Two names that differ only in case, plus an entry whose local header leaves its sizes to a
// descriptor after the data.
TEST(ZipArchive, DuplicateNamesAndDataDescriptor) {
    ZipItem described = Item("described.txt", Text(100));
    described.dataDescriptor = true;
    const QByteArray bytes =
        ZipBuilder().Add("Same.txt", "first").Add("same.TXT", "second").Add(described).Build();
    TZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes));
    EXPECT_EQ(zip.ZipEntries().Count(), 3); // both stay in the position index
    QByteArray out;
    ASSERT_TRUE(zip.ReadFile("same.txt", out));
    EXPECT_EQ(out, "second"); // the later one takes the name
    // The sizes come from the central directory when the local header leaves them to a descriptor.
    ASSERT_TRUE(zip.ReadFile("described.txt", out)) << zip.ErrorString().toStdString();
    EXPECT_EQ(out, Text(100));
}

// Each item is damaged only inside its own entry, so the open still succeeds. The read must then
// fail, empty the caller's "stale" buffer and leave an error text.
TEST(ZipArchive, RefusesDamagedOrUnsupportedEntries) {
    struct Case {
        const char* what;
        ZipItem item;
    };
    ZipItem badCrc = Item("x", Text(50));
    badCrc.badCrc = true;
    ZipItem storedBadCrc = Item("x", Text(50), 0);
    storedBadCrc.badCrc = true;
    ZipItem encrypted = Item("x", Text(50));
    // Bit 0 of the general purpose flags marks an encrypted entry.
    encrypted.flags = 0x0001;
    ZipItem zip64 = Item("x", Text(50));
    // A central extra field with header ID 1 and no data, which is the ZIP64 tag.
    zip64.centralExtra = QByteArray("\x01\x00\x00\x00", 4);
    // The full 16-bit method has to be 8; a check of the low byte alone would take 0x0108 for
    // deflate.
    ZipItem method = Item("x", Text(50), 0x0108); // deflate in the low byte only
    ZipItem shorter = Item("x", Text(50));
    // The declared size is one byte short of the real data, so inflating yields more than
    // declared. Below, a stored entry declares one byte more than it holds.
    shorter.declaredSize = Text(50).size() - 1;
    ZipItem longer = Item("x", Text(50), 0);
    longer.declaredSize = Text(50).size() + 1;
    const Case cases[] = {
        {"bad CRC", badCrc},
        {"stored, bad CRC", storedBadCrc},
        {"encrypted", encrypted},
        {"ZIP64 extra", zip64},
        {"method 0x0108", method},
        {"longer than declared", shorter},
        {"shorter than declared", longer},
    };
    for (const Case& c : cases) {
        TZipArchive zip;
        ASSERT_TRUE(zip.OpenMemory(ZipBuilder().Add(c.item).Build())) << c.what;
        QByteArray out = "stale";
        EXPECT_FALSE(zip.ReadFile("x", out)) << c.what;
        EXPECT_TRUE(out.isEmpty()) << c.what;
        EXPECT_FALSE(zip.ErrorString().isEmpty()) << c.what;
    }
}

TEST(ZipArchive, RefusesBrokenArchives) {
    const QByteArray good = ZipBuilder().Add("a", Text(200)).Add("b", "b", 0).Build();
    // The central directory starts at the first "PK\x01\x02". Each damaged copy sets the third
    // byte of one signature to 9.
    const qsizetype centralAt = good.indexOf("PK\x01\x02");
    QByteArray badCentral = good;
    badCentral[centralAt + 2] = 9;
    QByteArray badLocal = good;
    badLocal[2] = 9;
    QByteArray noEnd = good;
    // With no comment, the end record is the last 22 bytes, so this changes the last byte of its
    // four-byte signature.
    noEnd[noEnd.size() - 22 + 3] = 9;
    const QByteArray emptyArchive = ZipBuilder().Build();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated", good.left(good.size() - 10)},
        {"truncated in the data", good.left(40) + good.mid(centralAt)}, // directory points past the end
        {"central signature", badCentral},
        {"local signature", badLocal},
        {"no end record", noEnd},
        {"only the end record (22 bytes)", emptyArchive},
        {"nothing", QByteArray()},
    };
    // An archive without entries is only the 22-byte end record, and the reader refuses it like a
    // broken one.
    ASSERT_EQ(emptyArchive.size(), 22);
    for (const Case& c : cases) {
        TZipArchive zip;
        EXPECT_FALSE(zip.OpenMemory(c.bytes)) << c.what;
        EXPECT_EQ(zip.ErrorString(), "Can't open zip archive") << c.what;
        EXPECT_EQ(zip.ZipEntries().Count(), 0) << c.what;
    }
    TZipArchive zip;
    // A path that cannot be opened gives its own message naming the path, not the archive message.
    EXPECT_FALSE(zip.OpenArchive(QStringLiteral("/nonexistent/x.zip")));
    EXPECT_EQ(zip.ErrorString(), "Cannot open file /nonexistent/x.zip");
}

// Reopening the same object with bytes damaged only in the compressed data still succeeds, because
// the central directory and end record at the tail are untouched; only the read fails.
TEST(ZipArchive, TruncatedDeflateDataIsAnError) {
    const QByteArray data = Text(3000);
    QByteArray bytes = ZipBuilder().Add("a", data).Build();
    TZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes));
    // Damage the middle of the compressed data: inflating fails or the CRC-32 does.
    for (qsizetype i = 40; i < 200; ++i)
        bytes[i] = static_cast<char>(0xFF);
    ASSERT_TRUE(zip.OpenMemory(bytes));
    QByteArray out;
    EXPECT_FALSE(zip.ReadFile("a", out));
}

// Inflating stopped with "deflate data ends early" when the last compressed bytes had been taken
// in while output was still pending, as happens with data that compresses very well.
TEST(ZipArchive, DataThatCompressesVeryWellIsReadWhole) {
    // 64 KiB plus one byte, and 1 MiB, of zeros.
    for (const qsizetype size : {qsizetype(64 * 1024 + 1), qsizetype(1024 * 1024)}) {
        const QByteArray zeros(size, '\0');
        TZipArchive zip;
        ASSERT_TRUE(zip.OpenMemory(ZipBuilder().Add("zeros", zeros).Build()));
        QByteArray out;
        EXPECT_TRUE(zip.ReadFile("zeros", out)) << zip.ErrorString().toStdString();
        // EXPECT_TRUE keeps a failure from printing a megabyte of bytes.
        EXPECT_TRUE(out == zeros) << size;
    }
}

TEST(ZipArchive, FindsTheEndRecordWherever) {
    const QByteArray body = ZipBuilder().Add("a", "alpha", 0).Build();
    struct Case {
        const char* what;
        QByteArray comment;
        bool found;
    };
    // A 36-byte comment that holds an end-record signature, nearer the end than the real record.
    QByteArray withSignature = "xx";
    withSignature += QByteArray("PK\x05\x06", 4);
    withSignature += QByteArray(30, 'y');
    const Case cases[] = {
        {"longest comment", QByteArray(65535, 'c'), true},
        {"signature inside the comment", withSignature, true},
        // The record ends up straddling the 256-byte window border for comments of 234..254.
        {"straddling 1", QByteArray(240, 'c'), true},
        {"straddling 2", QByteArray(253, 'c'), true},
        {"straddling 3", QByteArray(235, 'c'), true},
    };
    for (const Case& c : cases) {
        QByteArray bytes = body;
        // The body has no comment, so its last two bytes are the end record's comment length,
        // little-endian: 240 gives 0xF0 then 0x00, and 65535 gives 0xFF twice.
        bytes[bytes.size() - 2] = static_cast<char>(c.comment.size() & 0xFF);
        bytes[bytes.size() - 1] = static_cast<char>(c.comment.size() >> 8);
        bytes += c.comment;
        TZipArchive zip;
        QByteArray out;
        // A signature in the comment nearer the end wins: that false record fails the open.
        const bool expectOpen = c.found && !c.comment.contains(QByteArray("PK\x05\x06", 4));
        EXPECT_EQ(zip.OpenMemory(bytes), expectOpen) << c.what;
        if (expectOpen) {
            EXPECT_TRUE(zip.ReadFile("a", out)) << c.what;
            EXPECT_EQ(out, "alpha");
        }
    }
    // One byte further back than the longest comment allows is not found.
    QByteArray tooFar = body + QByteArray(65536, 'c');
    TZipArchive zip;
    EXPECT_FALSE(zip.OpenMemory(tooFar));
}

// The same archive is opened through a file path, then through a caller's open QBuffer. From the
// second, ExtractFile writes the entry, named in another case, into another device.
TEST(ZipArchive, OpensFilesAndCallersDevices) {
    QTemporaryDir dir;
    const QByteArray bytes = ZipBuilder().Add("a.txt", "from a file").Build();
    testsupport::WriteFile(dir.filePath("p.zip"), bytes);
    TZipArchive zip;
    ASSERT_TRUE(zip.OpenArchive(dir.filePath("p.zip")));
    QByteArray out;
    ASSERT_TRUE(zip.ReadFile("a.txt", out));
    EXPECT_EQ(out, "from a file");

    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TZipArchive other;
    ASSERT_TRUE(other.OpenArchive(&buffer));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    ASSERT_TRUE(other.ExtractFile("A.TXT", &sink));
    EXPECT_EQ(sink.data(), "from a file");
}

// The entry "Nimbrell" lands beside the package as "nimbrell", over a stale file of that name, and
// the returned path names it.
TEST(ExtractUpdateExe, ExtractsTheProgramWithItsMode) {
    QTemporaryDir dir;
    const QString zipPath = dir.filePath("Nimbrell.zip");
    const QByteArray program = "#!/bin/sh\n" + Text(100);
    testsupport::WriteFile(zipPath, ZipBuilder().Add("readme", "r").Add("Nimbrell", program).Build());
    testsupport::WriteFile(dir.filePath("nimbrell"), "stale program");
    const QString exe = ExtractUpdateExe(zipPath);
    ASSERT_EQ(exe, dir.filePath("nimbrell"));
    EXPECT_EQ(testsupport::ReadAll(exe), program);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(exe).constData(), &st), 0);
    // Masking with 07777 keeps the permission bits together with setuid, setgid and sticky, so the
    // mode must be exactly 0755.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

// Each failure returns an empty path and an error text. The stale "nimbrell" beside the package
// must be gone as well, not left in place.
TEST(ExtractUpdateExe, LeavesNothingForABadPackage) {
    ZipItem badCrc = Item("nimbrell", Text(100));
    badCrc.badCrc = true;
    struct Case {
        const char* what;
        QByteArray zip;
    };
    // Only a top-level entry counts: "bin/nimbrell" is refused like a missing program.
    const Case cases[] = {
        {"bad CRC", ZipBuilder().Add(badCrc).Build()},
        {"no program", ZipBuilder().Add("other", "x").Build()},
        {"program under another name", ZipBuilder().Add("bin/nimbrell", "x").Build()},
        {"not an archive", "hello"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString zipPath = dir.filePath("Nimbrell.zip");
        testsupport::WriteFile(zipPath, c.zip);
        testsupport::WriteFile(dir.filePath("nimbrell"), "stale program");
        QString error;
        EXPECT_TRUE(ExtractUpdateExe(zipPath, &error).isEmpty()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("nimbrell"))) << c.what;
    }
}

// Archives from another writer: a folder, a comment, and an entry whose sizes follow its data.
TEST(ZipArchive, ReadsArchivesOfACommonWriter) {
    TZipArchive mixed;
    ASSERT_TRUE(mixed.OpenArchive(testsupport::FixturePath("zip/mixed.zip")));
    EXPECT_EQ(mixed.ZipEntries().Count(), 3);
    QByteArray out;
    ASSERT_TRUE(mixed.ReadFile("docs/readme.txt", out));
    EXPECT_EQ(out, QByteArray("Read me.\n").repeated(20));
    ASSERT_TRUE(mixed.ReadFile("nimbrell", out));
    EXPECT_EQ(out, "#!/bin/sh\necho new\n");

    // Its program entry's sizes follow the entry's data.
    TZipArchive streamed;
    ASSERT_TRUE(streamed.OpenArchive(testsupport::FixturePath("zip/streamed.zip")));
    ASSERT_TRUE(streamed.ReadFile("nimbrell", out)) << streamed.ErrorString().toStdString();
    EXPECT_EQ(out, QByteArray("#!/bin/sh\necho streamed\n").repeated(10));
}
