// The self-update: asks the maker's download host for the newest version, offers it, downloads
// the update package with progress and cancel, takes the new program out of it and hands over to
// it. The new program, started as `nimbrell setup <installed program>`, copies itself over the
// installed program (keeping a backup) and starts it.
//
// Everything that leaves the process (waiting, starting a program, ending this one, the
// running program's path, the time-outs) goes through UpdateEnvironment(), which tests replace.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Download progress in percent.
using TUpdateProgressProc = std::function<void(int position)>;
// True when the user asked to stop.
using TUpdateCancelProc = std::function<bool()>;
// Ends the offer dialog with the failure result.
using TUpdateFailureProc = std::function<void()>;
// Performs the update; true when the new program was started.
using TUpdateProceedProc = std::function<bool(
    TUpdateProgressProc aProgressProc, TUpdateCancelProc aCancelProc, TUpdateFailureProc aFailureProc)>;

// The offer dialog: shows the offer and answers its modal result (1 updated, 2 later, 3 failed).
using TShowUpdateFn = std::function<int(
    const QString& aVersion, const QString& Description, const TUpdateProceedProc& aProceedProc,
    const QString& ProductURLLabel, const QString& ProductURL, bool IsUpgrade)>;
// Installed by the user interface; without a dialog an offer is answered with 2 ("Later").
void SetShowUpdateHandler(TShowUpdateFn handler);

struct TUpdateEnvironment {
    std::function<void(int ms)> wait;
    // Starts `program` with exactly these arguments (no shell); true when it runs.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    std::function<void()> endApplication;
    std::function<QString()> programPath; // the running program's full path
    int informationTimeoutMs = 15000;     // the whole request for the information file
    int connectTimeoutMs = 15000;
    // A download slower than this for this long is given up.
    int lowSpeedBytesPerSecond = 1;
    int lowSpeedSeconds = 60;
    // The largest update package downloaded, and the largest program taken out of it.
    qint64 maxPackageBytes = qint64(256) << 20;
};
// The process-wide environment; the state reset puts back the real one.
TUpdateEnvironment& UpdateEnvironment();

struct TUpdateInformation {
    QString version;     // empty when the file names none
    QString description; // one line
};
// Lines name=value (name without regard to case, directly before the first "="); the first
// "version" and "description" lines count.
TUpdateInformation ParseUpdateInformation(const QByteArray& bytes);

// Compares dotted numeric versions part by part (a missing part is 0; a "-tag" and anything
// that is not a digit ends the number); -1, 0 or 1.
int CompareVersions(const QString& a, const QString& b);

class TSelfUpdater {
public:
    TSelfUpdater() = default;

    // 0 up to date; 1 the new program was started; 2 the download or the extraction failed or
    // was cancelled; 3 no information, "Later", the dialog closed, or the user was sent to the
    // download page.
    int DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                 const QStringList& SpecialParams, const QString& SetupName, const QString& ProductURL);
    // The proceed step handed to the offer dialog.
    bool Proceed(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
                 const TUpdateFailureProc& aFailureProc);

    // Copies `source` (the running program) over `dest` after a backup "<dest>_previous"; the
    // installed program is replaced whole or not at all. False for a destination that is not an
    // existing regular file named like the source, that this user cannot replace, or that an
    // installation owns (its desktop entry is installed beside it).
    static bool CopyMe(const QString& source, const QString& dest);
    // Starts `location` without arguments after 500 ms; true when it runs.
    static bool StartMe(const QString& location);

private:
    bool HttpWorkProgress(qint64 received, qint64 total);
    bool Download(const QString& zipPath);
    bool Fail();
    void SendToDownloadPage(const QString& program);

    QString FSetupName;
    QString FSetupURL;
    QString FProductURL;
    QStringList FParameters;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;
    bool FDownloadContinues = false;
    qint64 FReported = -1;
    bool FSentToDownloadPage = false;
};

// Checks now, offers a newer version, and unless quiet tells the result; answers DoUpdate's.
int CheckForUpdatesNow(bool quiet);

// The "setup" pass of a new program: CopyMe(program, target), then StartMe(target). True when
// the updated program was started; otherwise the failure is kept for the window to tell.
bool RunSetupPass(const QString& program, const QString& target);
// True once after a failed setup pass, so that the window tells the user exactly once.
bool TakeSetupFailureNotice();
QString SetupFailureText();
