// Names that are no regular file, placed where a writer is about to write: every writer must
// refuse them and leave them as they are.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// A link to a device is refused by the one safe write every writer uses (tests/platform/FileWriteTest.cpp);
// each writer is tried with the kinds below.
enum class SpecialKind { Pipe, LinkToPipe };
inline const QList<SpecialKind> kSpecialKinds = {SpecialKind::Pipe, SpecialKind::LinkToPipe};

struct SpecialName {
    QString path;   // where the writer writes
    QString behind; // what that names after its links
    mode_t kind = 0;
    std::string what;
};

inline mode_t FileKind(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Puts a special file of `kind` at `path` (removing what was there); a pipe that a link points
// to is made beside it.
inline SpecialName PlaceSpecial(const QString& path, SpecialKind kind) {
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString pipe = kind == SpecialKind::Pipe ? path : path + QStringLiteral(".pipe");
    if (FileKind(pipe) != S_IFIFO) ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    SpecialName s;
    s.path = path;
    s.behind = pipe;
    s.kind = FileKind(s.behind);
    s.what = kind == SpecialKind::Pipe ? "a pipe" : "a link to a pipe";
    if (kind != SpecialKind::Pipe) QFile::link(s.behind, path);
    return s;
}

// The name is still what it was: the same link, the same kind of file behind it.
inline bool Unchanged(const SpecialName& s) {
    const bool link = s.path != s.behind;
    return FileKind(s.path) == (link ? S_IFLNK : s.kind) && FileKind(s.behind) == s.kind &&
           (!link || QFileInfo(s.path).symLinkTarget() == s.behind);
}

} // namespace testsupport
