/*
 * Pulls the program entry out of a downloaded update package into the package's own folder. Any
 * file or link already at that path is removed first. The entry is inflated into a newly created
 * file under an optional size cap and then made executable by everyone but writable only by its
 * owner. On a failed step the file written so far is removed, the result is an empty path, and the
 * reason goes into the optional error string.
 */
#include "services/myunzip.h"

#include "services/ZipArchive.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Stores the reason only when the caller asked for one, and returns the empty path that marks
// failure.
QString Failed(QString* error, const QString& why) {
    if (error) *error = why;
    return QString();
}

// Exists also for a dangling link, which QFile::exists would not see.
bool PathTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString UpdateProgramFileName() {
    return QStringLiteral("nimbrell");
}

QString ExtractUpdateExe(const QString& zipFile, QString* error, qint64 maxSize) {
    const QString entryName = UpdateProgramFileName();
    // The program lands beside the package: a package in /tmp/x/ gives /tmp/x/ followed by the
    // entry name.
    const QString exePath = QFileInfo(zipFile).absolutePath() + QChar('/') + entryName;
    if (PathTaken(exePath) && !QFile::remove(exePath))
        return Failed(error, QStringLiteral("cannot remove the stale %1").arg(exePath));

    TZipArchive archive;
    if (!archive.OpenArchive(zipFile)) return Failed(error, archive.ErrorString());
    QFile output(exePath);
    // Created afresh: nothing that appeared at this path in between is written through.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Failed(error, QStringLiteral("cannot create %1").arg(exePath));
    // The flush runs only after a successful extraction, so a failed write shows up before the
    // close.
    const bool extracted = archive.ExtractFile(entryName, &output, maxSize) && output.flush();
    output.close();
    const QFileDevice::Permissions mode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The message comes from the archive when extraction failed and from the file when writing or
    // setting the mode failed.
    if (!extracted || output.error() != QFileDevice::NoError || !output.setPermissions(mode)) {
        const QString why = extracted ? output.errorString() : archive.ErrorString();
        QFile::remove(exePath);
        return Failed(error, why);
    }
    return exePath;
}
