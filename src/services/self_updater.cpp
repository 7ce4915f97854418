#include "services/self_updater.h"

#include "platform/CodePage.h"
#include "platform/FileWrite.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "platform/http/Http.h"
#include "services/app3.h"
#include "services/myunzip.h"
#include "services/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kUpToDate = QStringLiteral("The application is up to date");
const QString kNotAvailable = QStringLiteral("Updates are not available at this moment");
const QString kCannotReplace =
    QStringLiteral("The installed program %1 cannot be replaced by this user, so the update cannot be "
                   "installed from here. The download page is opened instead.");
const QString kSetupFailed =
    QStringLiteral("The update could not be installed. The previous version of the program is still in use.");
constexpr qint64 kInformationLimit = 64 * 1024;

TUpdateEnvironment RealEnvironment() {
    TUpdateEnvironment env;
    env.wait = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    env.startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    env.endApplication = [] {
        if (QCoreApplication::instance()) QCoreApplication::exit(0);
    };
    env.programPath = [] { return ExeFileName(); };
    return env;
}

struct UpdaterState {
    TUpdateEnvironment environment = RealEnvironment();
    TShowUpdateFn showUpdate;
    bool setupFailed = false;
};

UpdaterState& State() {
    static UpdaterState state;
    return state;
}

void ResetUpdaterState() {
    State() = UpdaterState();
}
const StateResetRegistrar g_reset(&ResetUpdaterState);

// The leading digits of a version part; 0 when there are none.
quint64 PartValue(const QString& part) {
    quint64 value = 0;
    for (const QChar c : part) {
        if (c < QChar('0') || c > QChar('9')) break;
        value = qMin<quint64>(value * 10 + static_cast<quint64>(c.unicode() - '0'), 1'000'000'000'000ULL);
    }
    return value;
}

QList<quint64> VersionParts(const QString& version) {
    const QString numbers = version.trimmed().section(QChar('-'), 0, 0);
    QList<quint64> parts;
    for (const QString& part : numbers.split(QChar('.')))
        parts << PartValue(part);
    return parts;
}

struct FileStat {
    bool exists = false;
    struct stat st {};
};

FileStat LStat(const QString& path) {
    FileStat s;
    s.exists = ::lstat(QFile::encodeName(path).constData(), &s.st) == 0;
    return s;
}

bool FolderWritable(const QString& path) {
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK | X_OK) == 0;
}

// A program with its desktop entry installed beside it ("bin/nimbrell" and
// "share/applications/nimbrell.desktop") came from a package or `cmake --install`: its files
// belong to that installation, which a replaced program would leave out of step.
bool InstalledWithDesktopEntry(const QString& path) {
    const QFileInfo program(path);
    return QFileInfo::exists(program.absolutePath() + QStringLiteral("/../share/applications/") +
                             program.fileName() + QStringLiteral(".desktop"));
}

// This user can replace the program: it is a regular file in a folder this user may write, and
// no installation owns it.
bool CanReplaceProgram(const QString& path) {
    const FileStat s = LStat(path);
    return s.exists && S_ISREG(s.st.st_mode) && FolderWritable(path) && !InstalledWithDesktopEntry(path);
}

// Writes a whole copy of `from` in place of `to` with `mode`, so that `to` is always either its
// old or its complete new content.
bool ReplaceWithCopy(const QString& from, const QString& to, mode_t mode) {
    QFile input(from);
    if (!input.open(QIODevice::ReadOnly)) return false;
    SafeFileWriter output(to);
    if (!output.SetPermissions(mode)) return false;
    QByteArray chunk;
    while (!(chunk = input.read(64 * 1024)).isEmpty())
        if (!output.Write(chunk)) return false;
    return input.error() == QFileDevice::NoError && output.Commit();
}

QString BackupName(const QString& dest) {
    return dest + QStringLiteral("_previous");
}

// The destination is the installed program: an existing regular file named like the running
// program, in a folder this user may write, not owned by an installation, and not the running
// program itself.
bool IsReplaceableDestination(const QString& source, const QString& dest) {
    const FileStat d = LStat(dest);
    const FileStat s = LStat(source);
    if (!d.exists || !s.exists || !S_ISREG(d.st.st_mode) || !S_ISREG(s.st.st_mode)) return false;
    if (d.st.st_dev == s.st.st_dev && d.st.st_ino == s.st.st_ino) return false;
    return QFileInfo(dest).fileName() == QFileInfo(source).fileName() && CanReplaceProgram(dest);
}

} // namespace

void SetShowUpdateHandler(TShowUpdateFn handler) {
    State().showUpdate = std::move(handler);
}

TUpdateEnvironment& UpdateEnvironment() {
    return State().environment;
}

TUpdateInformation ParseUpdateInformation(const QByteArray& bytes) {
    // The name is matched whole: "version =" is not the version.
    const QStringList lines = SplitLines(DecodeSystemText(bytes));
    TUpdateInformation info;
    info.version = ValueOf(lines, QStringLiteral("version"));
    info.description = ValueOf(lines, QStringLiteral("description"));
    return info;
}

int CompareVersions(const QString& a, const QString& b) {
    const QList<quint64> x = VersionParts(a);
    const QList<quint64> y = VersionParts(b);
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const quint64 p = i < x.size() ? x[i] : 0;
        const quint64 q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// Checking ----------------------------------------------------------------------------------

int TSelfUpdater::DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                           const QStringList& SpecialParams, const QString& SetupName,
                           const QString& ProductURL) {
    FSetupName = SetupName;
    FSetupURL = SetupURL;
    FParameters = SpecialParams;
    FProductURL = ProductURL;
    const TUpdateEnvironment& env = UpdateEnvironment();
    Http::Options options;
    options.connectTimeoutMs = env.connectTimeoutMs;
    options.totalTimeoutMs = env.informationTimeoutMs;
    options.maxBodyBytes = kInformationLimit;
    const Http::Response reply = Http::Get(VersionURL, options);
    if (!reply.ok) return 3;

    const TUpdateInformation info = ParseUpdateInformation(reply.body);
    if (info.version.trimmed().isEmpty() || CompareVersions(info.version, Version) <= 0) return 0;
    const TShowUpdateFn& show = State().showUpdate;
    if (!show) return 3;
    const TUpdateProceedProc proceed = [this](TUpdateProgressProc progress, TUpdateCancelProc cancel,
                                              TUpdateFailureProc failure) {
        return Proceed(progress, cancel, failure);
    };
    const int m = show(info.version, info.description, proceed, ProductURL, ProductURL, false);
    if (m == 1) return 1;
    if (m == 3 && !FSentToDownloadPage) return 2;
    return 3;
}

// Downloading and handing over --------------------------------------------------------------

bool TSelfUpdater::Proceed(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
                           const TUpdateFailureProc& aFailureProc) {
    FProgressProc = aProgressProc;
    FCancelProc = aCancelProc;
    FFailureProc = aFailureProc;
    const TUpdateEnvironment& env = UpdateEnvironment();
    const QString program = env.programPath();
    if (!CanReplaceProgram(program)) {
        SendToDownloadPage(program);
        return Fail();
    }
    QString zipPath;
    try {
        zipPath = TempFolder() + FSetupName;
    } catch (const EInOutError&) {
        return Fail();
    }
    if (!Download(zipPath)) return Fail();
    const QString exePath = ExtractUpdateExe(zipPath, nullptr, env.maxPackageBytes);
    // This program ends only once the new one runs; otherwise the user keeps the window.
    if (exePath.isEmpty() || !env.startProgram(exePath, FParameters)) return Fail();
    env.endApplication();
    return true;
}

bool TSelfUpdater::Download(const QString& zipPath) {
    // A dangling link counts too: the package is created anew, never through a link.
    if (LStat(zipPath).exists) QFile::remove(zipPath);
    QFile file(zipPath);
    // Created exclusively in the private folder: nobody can plant or swap the package.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const TUpdateEnvironment& env = UpdateEnvironment();
    Http::Options options;
    options.connectTimeoutMs = env.connectTimeoutMs;
    options.totalTimeoutMs = 0;
    options.lowSpeedBytesPerSecond = env.lowSpeedBytesPerSecond;
    options.lowSpeedSeconds = env.lowSpeedSeconds;
    options.maxBodyBytes = env.maxPackageBytes; // a host could otherwise fill the disk
    options.onData = [&file](const char* data, qsizetype size) { return file.write(data, size) == size; };
    options.progress = [this](qint64 received, qint64 total) { return HttpWorkProgress(received, total); };
    FDownloadContinues = true;
    FReported = -1;
    const Http::Response reply = Http::Get(FSetupURL, options);
    const bool ok = reply.ok && FDownloadContinues && file.flush();
    file.close();
    if (!ok) file.remove();
    return ok;
}

bool TSelfUpdater::HttpWorkProgress(qint64 received, qint64 total) {
    // Progress is told when bytes arrive; the cancel question is asked also while none do.
    if (received != FReported) {
        FReported = received;
        int percent = 100;
        if (total != 0 && total >= received)
            percent = static_cast<int>(std::nearbyint(static_cast<double>(received) * 100.0 / total));
        if (FProgressProc) FProgressProc(percent);
    }
    if (FCancelProc && FCancelProc()) FDownloadContinues = false;
    return FDownloadContinues;
}

bool TSelfUpdater::Fail() {
    if (FFailureProc) FFailureProc();
    return false;
}

void TSelfUpdater::SendToDownloadPage(const QString& program) {
    FSentToDownloadPage = true;
    MsgBox(kCannotReplace.arg(program), MB_ICONINFORMATION);
    OpenURL(FProductURL);
}

// The hand-over ---------------------------------------------------------------------------

bool TSelfUpdater::CopyMe(const QString& source, const QString& dest) {
    if (!IsReplaceableDestination(source, dest)) return false;
    const TUpdateEnvironment& env = UpdateEnvironment();
    for (int attempt = 0; attempt < 4; ++attempt) {
        env.wait(1000); // also before the first try, so that the old program can end
        const FileStat d = LStat(dest);
        if (!d.exists || !S_ISREG(d.st.st_mode)) return false;
        // Nothing is replaced without a backup of what was there.
        if (ReplaceWithCopy(dest, BackupName(dest), d.st.st_mode) &&
            ReplaceWithCopy(source, dest, d.st.st_mode))
            return true;
    }
    return false;
}

bool TSelfUpdater::StartMe(const QString& location) {
    const TUpdateEnvironment& env = UpdateEnvironment();
    env.wait(500);
    if (!QFileInfo(location).isFile()) return false;
    return env.startProgram(location, QStringList());
}

int CheckForUpdatesNow(bool quiet) {
    TSelfUpdater updater;
    const QStringList handOver{QStringLiteral("setup"), UpdateEnvironment().programPath()};
    const int result = updater.DoUpdate(App().Version, App().VersionURL, App().DownloadURL, handOver,
                                        App().SetupFileName, App().DownloadWebURL);
    if (!quiet && result == 0) MsgBox(kUpToDate, MB_ICONINFORMATION);
    if (!quiet && result == 2) MsgBox(kNotAvailable, MB_ICONINFORMATION);
    return result;
}

bool RunSetupPass(const QString& program, const QString& target) {
    if (TSelfUpdater::CopyMe(program, target) && TSelfUpdater::StartMe(target)) return true;
    State().setupFailed = true;
    return false;
}

bool TakeSetupFailureNotice() {
    const bool failed = State().setupFailed;
    State().setupFailed = false;
    return failed;
}

QString SetupFailureText() {
    return kSetupFailed;
}
