// Paths and small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// A file under tests/fixtures.
inline QString FixturePath(const QString& relative) {
    return QStringLiteral(NIMBRELL_FIXTURES_DIR "/") + relative;
}

// The shared folder the environment variable `name` gives, or the one the build named.
inline QString SharedDir(const char* name, const char* built) {
    const QString overridden = qEnvironmentVariable(name);
    return overridden.isEmpty() ? QString::fromUtf8(built) : overridden;
}

// The folder of public sample statements beside the project, when it is there.
inline QString RealWorldDir() {
    return SharedDir("NIMBRELL_REALWORLD_DIR", NIMBRELL_REALWORLD_DIR);
}
inline bool HaveRealWorld() {
    return QDir(RealWorldDir()).exists();
}
// The folder of drawn statements beside the project, when it is there.
inline QString PdfLayoutsDir() {
    return SharedDir("NIMBRELL_PDF_LAYOUTS_DIR", NIMBRELL_PDF_LAYOUTS_DIR);
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Writes `bytes` to `path`, making its folder first.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The names in `folder`, hidden ones too: a writer must leave no temporary file there.
inline QStringList NamesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace testsupport

// Lets gtest print QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
