#include "platform/FileRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
}
