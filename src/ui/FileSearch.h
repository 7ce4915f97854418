// Looks for one file by name below a list of start-folder masks ("/usr/share/Intuit/QuickBook*")
// and answers the full path of the first copy met, depth first. Links to folders are not
// entered, so a link cycle cannot trap the search.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TMyFileSearcher {
public:
    // Told the folder being entered; answers false to stop the search.
    using ProgressHook = std::function<bool(const QString& enteredDirectory)>;

    TMyFileSearcher() = default;

    // Reports through `hook` until the next search ends; none by default.
    void SetProgressHook(ProgressHook hook) { FProgress = std::move(hook); }

    // Only folders matching a mask (its last component may hold * and ?) and the folders below
    // them are searched, in mask order; empty when nothing is found. The hook is dropped when the
    // search ends.
    QString SearchForFile(const QStringList& DirectoriesToStart, const QString& aFileName);
    // The same below one folder: its own copy first, then its sub-folders one by one.
    QString SearchForFileInDirectory(const QString& aDirectory, const QString& aFileName);
    void EnteredDirectory(const QString& FileName);

    const QString& LastEnteredDirectory() const { return FLastEnteredDirectory; }
    bool Stopped() const { return FStopped; }

private:
    QString SearchStartEntry(const QString& mask, const QString& aFileName);

    ProgressHook FProgress;
    QString FLastEnteredDirectory;
    bool FStopped = false;
};
