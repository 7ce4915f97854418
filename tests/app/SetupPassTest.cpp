#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::ReadAll;
using testsupport::WriteFile;

namespace {

int RunSetup(const QString& program, const QString& target) {
    QProcess p;
    // Without a display the program started by the hand-over ends at once instead of opening
    // its window.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("setup"), target});
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// The new program, started as "nimbrell setup <installed program>", copies itself over the
// installed program, keeps the old one as "<name>_previous" and starts the updated program.
TEST(SetupPass, ReplacesTheInstalledProgramAndKeepsABackup) {
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("install/nimbrell"));
    WriteFile(installed, "old program");
    QFile::setPermissions(installed,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(RunSetup(QStringLiteral(NIMBRELL_PROGRAM), installed), 0);
    EXPECT_EQ(ReadAll(installed), ReadAll(QStringLiteral(NIMBRELL_PROGRAM)));
    EXPECT_EQ(ReadAll(installed + QStringLiteral("_previous")), "old program");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(installed).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(SetupPass, RefusedTargetLeavesEverythingAlone) {
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("bash"));
    WriteFile(other, "another program");
    EXPECT_EQ(RunSetup(QStringLiteral(NIMBRELL_PROGRAM), other), 2); // the usage, arguments ignored
    EXPECT_EQ(ReadAll(other), "another program");
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("_previous")));
}
