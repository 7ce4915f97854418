/*
 * Each start mask is split at its last slash into a parent folder and a name pattern, and the
 * folders the pattern matches are searched depth first: a folder's own copy of the file comes
 * before its sub-folders. One FStopped flag is shared by every level of the recursion, so a false
 * answer from the progress hook ends the whole search. The hook is dropped when SearchForFile
 * returns.
 */
#include "ui/FileSearch.h"

#include "services/utils.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Sub-folders as the file system lists them; links are left out.
QFileInfoList SubFolders(const QString& dir, const QStringList& masks = {}) {
    // Unsorted means the file system's listing order decides which copy is met first; hidden
    // folders are included.
    return QDir(dir).entryInfoList(masks, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden,
                                   QDir::Unsorted);
}

} // namespace

QString TMyFileSearcher::SearchForFile(const QStringList& DirectoriesToStart, const QString& aFileName) {
    QString result;
    FStopped = false;
    for (const QString& mask : DirectoriesToStart) {
        // The next mask is tried only while nothing has been found and the hook has not stopped
        // the search.
        if (FStopped || !result.isEmpty()) break;
        result = SearchStartEntry(mask, aFileName);
    }
    FProgress = nullptr;
    return result;
}

QString TMyFileSearcher::SearchStartEntry(const QString& mask, const QString& aFileName) {
    // Example: "/usr/share/Intuit/QuickBook*" gives parent "/usr/share/Intuit/" and pattern
    // "QuickBook*". A mask without a slash gives an empty parent, and one ending in a slash gives
    // an empty pattern; both are skipped.
    const qsizetype cut = mask.lastIndexOf(QChar('/'));
    const QString parent = mask.left(cut + 1);
    const QString pattern = mask.mid(cut + 1);
    if (parent.isEmpty() || pattern.isEmpty()) return {};
    for (const QFileInfo& match : SubFolders(parent, {pattern})) {
        if (FStopped) break;
        const QString r = SearchForFileInDirectory(parent + match.fileName(), aFileName);
        if (!r.isEmpty()) return r;
    }
    return {};
}

QString TMyFileSearcher::SearchForFileInDirectory(const QString& aDirectory, const QString& aFileName) {
    EnteredDirectory(aDirectory);
    const QString dir = IncludeTrailingPathDelimiter(aDirectory);
    if (QFileInfo(dir + aFileName).isFile()) return dir + aFileName;
    for (const QFileInfo& sub : SubFolders(dir)) {
        if (FStopped) break;
        const QString r = SearchForFileInDirectory(dir + sub.fileName(), aFileName);
        if (!r.isEmpty()) return r;
    }
    return {};
}

void TMyFileSearcher::EnteredDirectory(const QString& FileName) {
    FLastEnteredDirectory = FileName;
    // Once set, FStopped stays true until the next SearchForFile clears it.
    if (FProgress && !FProgress(FileName)) FStopped = true;
}
