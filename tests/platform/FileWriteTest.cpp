#include "platform/FileWrite.h"

#include "support/FailingWrites.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::NamesIn;
using testsupport::ReadAll;

namespace {

struct stat LStat(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

mode_t KindOf(const QString& path) {
    return LStat(path).st_mode & S_IFMT;
}

void Link(const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

} // namespace

// The bytes go to the file the name leads to; links stay links, the file behind them is replaced.
TEST(FileWrite, WritesNewNamesRegularFilesAndThroughLinks) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real.qfx");
    testsupport::WriteFile(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    QDir().mkdir(dir.filePath("sub"));
    Link("../real.qfx", dir.filePath("sub/relative.qfx"));             // relative to the link's own folder
    Link(dir.filePath("sub/relative.qfx"), dir.filePath("chain.qfx")); // a link to a link
    Link(dir.filePath("sub/new.qfx"), dir.filePath("dangling.qfx"));   // to a name not there yet
    struct Case {
        const char* path;   // written, in `dir`
        const char* behind; // the file that holds the bytes afterwards
        mode_t mode;
    } cases[] = {
        {"new.qfx", "new.qfx", 0644},           {"real.qfx", "real.qfx", 0640},
        {"sub/relative.qfx", "real.qfx", 0640}, {"chain.qfx", "real.qfx", 0640},
        {"dangling.qfx", "sub/new.qfx", 0644},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        const QByteArray bytes = QByteArray("written through ") + c.path;
        QString error;
        EXPECT_TRUE(WriteFileSafely(dir.filePath(c.path), bytes, &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(dir.filePath(c.behind)), bytes) << c.path;
        EXPECT_EQ(LStat(dir.filePath(c.behind)).st_mode & 07777, c.mode) << c.path;
        EXPECT_EQ(KindOf(dir.filePath(c.path)), QString(c.path) == c.behind ? S_IFREG : S_IFLNK) << c.path;
    }
    ::umask(mask);
    EXPECT_EQ(NamesIn(dir.path()), (QStringList{"chain.qfx", "dangling.qfx", "new.qfx", "real.qfx", "sub"}));
    EXPECT_EQ(NamesIn(dir.filePath("sub")), (QStringList{"new.qfx", "relative.qfx"}));
}

// A pipe, a device, a folder or a link to one used to be replaced by a regular file (with
// administrator rights even /dev/null). Each is refused, named in the message, and stays.
TEST(FileWrite, RefusesWhatIsNoRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.qfx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Link(fifo, dir.filePath("to-fifo.qfx"));
    Link("/dev/null", dir.filePath("to-null.qfx"));
    QDir().mkdir(dir.filePath("folder.qfx"));
    const struct stat null = LStat("/dev/null");
    ASSERT_TRUE(S_ISCHR(null.st_mode));
    struct Case {
        QString path;
        QString behind;
        const char* kind;
    } cases[] = {
        {fifo, fifo, "a pipe"},
        {dir.filePath("to-fifo.qfx"), fifo, "a pipe"},
        {dir.filePath("to-null.qfx"), "/dev/null", "a device"},
        {dir.filePath("folder.qfx"), dir.filePath("folder.qfx"), "a folder"},
    };
    for (const Case& c : cases) {
        const mode_t kind = KindOf(c.behind);
        QString error;
        EXPECT_FALSE(WriteFileSafely(c.path, "bytes", &error)) << c.path.toStdString();
        EXPECT_EQ(error, c.path + " is " + c.kind + ", not a regular file; it was not written");
        EXPECT_EQ(KindOf(c.behind), kind) << c.path.toStdString();
    }
    const struct stat after = LStat("/dev/null");
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, null.st_rdev);
    EXPECT_EQ(after.st_ino, null.st_ino);
    EXPECT_EQ(NamesIn(dir.path()), (QStringList{"fifo.qfx", "folder.qfx", "to-fifo.qfx", "to-null.qfx"}));
}

// A link planted at the temporary file's name is not written through: the temporary file is
// made under another name and the file the link points to keeps its bytes.
TEST(FileWrite, DoesNotFollowALinkAtTheTemporaryName) {
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim");
    testsupport::WriteFile(victim, "precious");
    const QString out = dir.filePath("out.qfx");
    const QString planted = dir.filePath(".out.qfx.new");
    Link(victim, planted);
    SafeFileWriter file(out);
    ASSERT_TRUE(file.isOpen()) << file.Error().toStdString();
    EXPECT_NE(file.TemporaryPath(), planted);
    EXPECT_EQ(QFileInfo(file.TemporaryPath()).absolutePath(), dir.path());
    EXPECT_TRUE(file.Write("converted") && file.Commit()) << file.Error().toStdString();
    EXPECT_EQ(ReadAll(out), "converted");
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_EQ(KindOf(planted), S_IFLNK);
}

// Until Commit the file keeps its old bytes; a write given up, or one that cannot be made, leaves
// it and its folder as they were.
TEST(FileWrite, FailedOrAbandonedWritesLeaveTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.ini");
    testsupport::WriteFile(path, "old");
    {
        SafeFileWriter file(path);
        ASSERT_TRUE(file.Write("half of the new"));
        EXPECT_EQ(ReadAll(path), "old");
        EXPECT_EQ(QFileInfo(file.TemporaryPath()).absolutePath(), dir.path());
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(NamesIn(dir.path()), QStringList{"keep.ini"});

    QString error;
    const QString missing = dir.filePath("no/folder/out.qfx");
    EXPECT_FALSE(WriteFileSafely(missing, "x", &error));
    EXPECT_TRUE(error.startsWith("Cannot write " + missing + ": ")) << error.toStdString();

    // The permissions asked for a new file, and those set on purpose.
    EXPECT_TRUE(WriteFileSafely(dir.filePath("private.ini"), "p", &error, 0600));
    EXPECT_EQ(LStat(dir.filePath("private.ini")).st_mode & 07777, 0600u);
    SafeFileWriter program(path);
    EXPECT_TRUE(program.SetPermissions(0750) && program.Write("#!") && program.Commit());
    EXPECT_EQ(LStat(path).st_mode & 07777, 0750u);
}

// A device that fails on its n-th write, as a disk that fills does: the writer says so with the
// system's reason, every later write and the commit fail too, and the old file stays whole.
TEST(FileWrite, AWriteThatFailsHalfWayLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.qfx");
    testsupport::WriteFile(path, "converted earlier");
    const int writes = testsupport::ExpectEveryFailedWriteKeepsTheFile(
        path,
        [&] {
            SafeFileWriter file(path);
            for (const char* piece : {"<OFX>", "<STMTTRN>", "</OFX>"})
                if (!file.Write(piece)) {
                    EXPECT_EQ(file.Reason().English(), QStringLiteral("No space left on device"));
                    EXPECT_FALSE(file.Write("more")) << "a write after a failure";
                    EXPECT_FALSE(file.Commit());
                    return false;
                }
            return file.Commit();
        },
        "SafeFileWriter");
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(ReadAll(path), "<OFX><STMTTRN></OFX>");
}

// A replaced file keeps its permission bits, but a setuid or setgid bit never passes to bytes the
// program wrote.
TEST(FileWrite, ReplacedFileLosesSetuidAndSetgid) {
    QTemporaryDir dir;
    struct Case {
        mode_t before;
        mode_t after;
    } const cases[] = {{06755, 0755}, {04700, 0700}, {02640, 0640}, {0600, 0600}};
    for (const Case& c : cases) {
        const QString path = dir.filePath("statement.qfx");
        testsupport::WriteFile(path, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.before), 0);
        QString error;
        EXPECT_TRUE(WriteFileSafely(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(LStat(path).st_mode & 07777, c.after) << std::oct << c.before;
    }
}

// The failure names the file and gives the system's own reason; Reason() holds the reason alone.
TEST(FileWrite, FailureGivesTheSystemsReason) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("no/folder/out.qfx");
    SafeFileWriter file(missing);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.Reason().English(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(file.Error(), "Cannot write " + missing + ": No such file or directory");
}

// A conversion stopped by SIGINT or SIGTERM while it writes removes its temporary file, and the
// process still ends by that signal. The child writes, then is killed before it commits.
TEST(FileWriteDeathTest, InterruptedWriteRemovesItsTemporaryFile) {
    // The child is forked where it stands, so it writes into the folder this test looks at.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signal : {SIGINT, SIGTERM}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.qfx");
        testsupport::WriteFile(path, "converted earlier");
        EXPECT_EXIT(
            {
                SafeFileWriter file(path);
                if (!file.Write(QByteArray(1 << 20, 'x')) || !QFile::exists(file.TemporaryPath())) ::_exit(3);
                ::kill(::getpid(), signal);
                ::_exit(4); // not reached: the signal ends the process
            },
            testing::KilledBySignal(signal), "");
        EXPECT_EQ(NamesIn(dir.path()), QStringList{"out.qfx"}) << signal;
        EXPECT_EQ(ReadAll(path), "converted earlier");
    }
}
