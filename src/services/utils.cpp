/*
 * Resolves the user's folders on Linux from the XDG variables, user-dirs.dirs and the password
 * database, and keeps a private temporary folder. It routes message boxes, URL opening and
 * document opening through handlers set by the caller, falling back to stderr or doing nothing
 * when none is set. It also keeps combo-box histories, writes trace lines to a list or stderr, and
 * builds the version string. All mutable settings live in one shared UtilsState, so handlers and
 * log targets must be set before the calls that use them.
 */
#include "services/utils.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef NIMBRELL_VERSION
// With no version from the build, AppVersionString starts from an empty string.
#define NIMBRELL_VERSION ""
#endif

namespace {

struct UtilsState {
    QString appTitle;
    QStringList* logTarget = nullptr;
    bool logToStandardError = false;
    TMsgBoxHandler msgBox;
    TOpenHandler openURL;
    TOpenDocumentHandler openDocument;
    QString tempFolder;
};

// A function-local static is built on first use, so any caller in any translation unit finds the
// state ready.
UtilsState& State() {
    static UtilsState state;
    return state;
}

// Replaces every field with its default, which drops the handlers and the log target and forgets
// the temp folder name without deleting the folder.
void ResetUtilsState() {
    State() = UtilsState();
}
const StateResetRegistrar g_reset(&ResetUtilsState);

QString Env(const char* name) {
    return qEnvironmentVariable(name);
}

QString HomeFolder() {
    QString home = Env("HOME");
    // A relative or empty HOME is ignored in favour of the password entry; with neither being
    // absolute, callers get an empty home.
    if (home.startsWith(QChar('/'))) return QDir::cleanPath(home);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return QDir::cleanPath(QFile::decodeName(pw->pw_dir));
    return QString();
}

QString ConfigHome() {
    const QString xdg = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored; the fallback is ~/.config, or empty when there is no
    // home.
    if (xdg.startsWith(QChar('/'))) return QDir::cleanPath(xdg);
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + QLatin1String("/.config");
}

// A folder named in user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Documents"); empty when not named.
QString UserDir(const QString& name) {
    const QString config = ConfigHome();
    if (config.isEmpty()) return QString();
    // The first line whose key matches decides the result, even when its value is rejected; later
    // lines are not tried. Example: XDG_DOWNLOAD_DIR="$HOME/Downloads" with home /home/u gives
    // /home/u/Downloads.
    QFile f(config + QLatin1String("/user-dirs.dirs"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString home = HomeFolder();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QChar('\n'));
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        if (line.startsWith(QChar('#'))) continue;
        const qsizetype eq = line.indexOf(QChar('='));
        if (eq < 0 || Trim(line.left(eq)) != name) continue;
        QString value = Trim(line.mid(eq + 1));
        if (value.size() >= 2 && value.front() == QChar('"') && value.back() == QChar('"'))
            value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\\\""), QLatin1String("\""));
        if (value.startsWith(QLatin1String("$HOME"))) {
            // Without a home, a $HOME value yields empty rather than a relative path.
            if (home.isEmpty()) return QString();
            value = home + value.mid(5);
        }
        if (!value.startsWith(QChar('/'))) return QString();
        return QDir::cleanPath(value);
    }
    return QString();
}

QString Documents() {
    const QString named = UserDir(QStringLiteral("XDG_DOCUMENTS_DIR"));
    if (!named.isEmpty()) return named;
    const QString home = HomeFolder();
    if (home.isEmpty()) return QString();
    const QString documents = home + QLatin1String("/Documents");
    // Falls back to ~/Documents only when it exists as a folder, else the home folder itself.
    return QFileInfo(documents).isDir() ? documents : home;
}

QString CommonData() {
    // Takes the first absolute entry of XDG_DATA_DIRS; an unset or all-relative list gives
    // /usr/local/share.
    const QStringList dirs = Env("XDG_DATA_DIRS").split(QChar(':'), Qt::SkipEmptyParts);
    for (const QString& d : dirs)
        if (d.startsWith(QChar('/'))) return QDir::cleanPath(d);
    return QStringLiteral("/usr/local/share");
}

bool IsPrivateFolder(const QString& path) {
    struct stat st {};
    // lstat does not follow a symlink, so the path must be a real directory owned by this user
    // with no group or other permission bits.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
}

QString MakePrivateFolder() {
    QStringList roots;
    const QString tmpdir = Env("TMPDIR");
    if (tmpdir.startsWith(QChar('/'))) roots << QDir::cleanPath(tmpdir);
    roots << QStringLiteral("/tmp");
    for (const QString& root : roots) {
        // mkdtemp fills in the Xs in place; TMPDIR is tried first, then /tmp.
        QByteArray name = QFile::encodeName(root + QLatin1String("/nimbrell-XXXXXX"));
        if (::mkdtemp(name.data())) return QFile::decodeName(name); // mkdtemp makes it 0700
    }
    return QString();
}

} // namespace

// Folders -----------------------------------------------------------------------------------

QString IncludeTrailingPathDelimiter(const QString& path) {
    // An empty path stays empty, so it never turns into the root folder.
    if (path.isEmpty() || path.endsWith(QChar('/'))) return path;
    return path + QChar('/');
}

// Any other csidl value gives an empty string.
QString SpecialFolder(int csidl) {
    switch (csidl) {
    case CSIDL_APPDATA:
        return ConfigHome();
    case CSIDL_PERSONAL:
        return Documents();
    case CSIDL_PROFILE:
        return HomeFolder();
    case CSIDL_COMMON_APPDATA:
        return CommonData();
    default:
        return QString();
    }
}

QString DocumentsFolder() {
    return IncludeTrailingPathDelimiter(SpecialFolder(CSIDL_PERSONAL));
}

QString CommonAppDataFolder() {
    return IncludeTrailingPathDelimiter(SpecialFolder(CSIDL_COMMON_APPDATA));
}

QString DownloadsFolder() {
    QString downloads = UserDir(QStringLiteral("XDG_DOWNLOAD_DIR"));
    if (downloads.isEmpty()) {
        const QString home = HomeFolder();
        if (!home.isEmpty()) downloads = home + QLatin1String("/Downloads");
    }
    // With no existing downloads folder, the documents folder is used instead.
    if (downloads.isEmpty() || !QFileInfo(downloads).isDir()) return DocumentsFolder();
    return IncludeTrailingPathDelimiter(downloads);
}

QString TempFolder() {
    QString& folder = State().tempFolder;
    // The folder is checked on every call and made anew when it was removed or its owner or
    // permissions changed; it throws when neither root works.
    if (folder.isEmpty() || !IsPrivateFolder(folder)) {
        folder = MakePrivateFolder();
        if (folder.isEmpty()) throw EInOutError(QStringLiteral("Unable to create a temporary folder"));
    }
    return folder + QChar('/');
}

QString EnsureDataFolder(const QString& name, const QString& caption, const QString& base) {
    (void)caption;
    const QString root = base.isEmpty() ? DocumentsFolder() : base;
    const QString folder = IncludeTrailingPathDelimiter(root) + name + QChar('/');
    // mkpath makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Unable to create directory %1").arg(folder));
    return folder;
}

// Messages ----------------------------------------------------------------------------------

void SetMsgBoxHandler(TMsgBoxHandler handler) {
    State().msgBox = std::move(handler);
}
void SetOpenURLHandler(TOpenHandler handler) {
    State().openURL = std::move(handler);
}
void SetOpenDocumentHandler(TOpenDocumentHandler handler) {
    State().openDocument = std::move(handler);
}

void SetAppTitle(const QString& name) {
    State().appTitle = name;
}
QString AppTitle() {
    return State().appTitle;
}

int DefaultButtonOf(int flags) {
    // Rows follow the standard button sets for kind values 0 to 5, and bits 8 to 11 choose the
    // default button. Example: MB_YESNO | MB_DEFBUTTON2 is 0x104, so kind 4 and index 1 give IDNO.
    // A kind of 6 or more gives IDOK, and an index past the row gives its first button.
    static const QList<int> buttons[] = {
        {IDOK},        {IDOK, IDCANCEL},    {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO}, {IDRETRY, IDCANCEL},
    };
    const int kind = flags & 0xF;
    if (kind >= static_cast<int>(std::size(buttons))) return IDOK;
    const QList<int>& list = buttons[kind];
    const int index = (flags >> 8) & 0xF;
    return index < list.size() ? list[index] : list.first();
}

int MsgBox(const QString& text, int flags, const QString& caption) {
    const QString title = caption.isEmpty() ? State().appTitle : caption;
    // Without a handler the text goes to stderr and the default button is returned, so callers
    // continue without a user.
    if (State().msgBox) return State().msgBox(text, flags, title);
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    return DefaultButtonOf(flags);
}

int MsgBox(const TUserText& text, int flags, const QString& caption) {
    // The translated text goes only to a handler; stderr gets the English text.
    return MsgBox(State().msgBox ? text.Text() : text.English(), flags, caption);
}

bool Confirm(const QString& text) {
    // With no handler this returns true, because MB_ICONQUESTION leaves the low nibble at 4 and
    // the default index at 0, which gives IDYES.
    return MsgBox(text, MB_ICONQUESTION | MB_YESNO, QString()) == IDYES;
}

bool Confirm(const TUserText& text) {
    return MsgBox(text, MB_ICONQUESTION | MB_YESNO, QString()) == IDYES;
}

void OpenURL(const QString& url) {
    // URLs with any other scheme, or that fail strict parsing, are dropped silently, as is every
    // URL when no handler is set.
    const QString scheme = QUrl(url, QUrl::StrictMode).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("mailto"))
        return;
    if (State().openURL) State().openURL(url);
}

bool OpenDocument(const QString& fileName) {
    // False when no handler is set.
    return State().openDocument && State().openDocument(fileName);
}

// History -----------------------------------------------------------------------------------

void AddComboHistory(QStringList& items, const QString& text) {
    // A case-insensitive duplicate leaves the list unchanged rather than moving it to the front.
    // New text goes first, and the list is cut to its 10 newest entries.
    const QString t = Trim(text);
    for (const QString& item : items)
        if (item.compare(t, Qt::CaseInsensitive) == 0) return;
    items.prepend(t);
    while (items.size() > 10)
        items.removeLast();
}

// Trace -------------------------------------------------------------------------------------

void SetLogTarget(QStringList* target) {
    // The caller owns the list; it must outlive its use here or be replaced by null.
    State().logTarget = target;
}
QStringList* LogTarget() {
    return State().logTarget;
}

void SetLogToStandardError(bool on) {
    State().logToStandardError = on;
}

void LogToStandardErrorIfAsked() {
    // Any value other than empty or "0" turns stderr logging on; it is never turned off here.
    const QByteArray asked = qgetenv("NIMBRELL_TRACE");
    if (!asked.isEmpty() && asked != "0") SetLogToStandardError(true);
}

bool Logging() {
    return State().logTarget != nullptr || State().logToStandardError;
}

namespace {

void Log(const QString& line) {
    // Both sinks may be active, and each line goes to each of them.
    if (QStringList* target = State().logTarget) target->append(line);
    if (State().logToStandardError) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    }
}

} // namespace

void LogNumber(int n) {
    if (Logging()) Log(QString::number(n));
}

void LogLine(const QString& s) {
    // Unlike LogNumber, each line is prefixed with the current time and a colon.
    if (Logging()) Log(FormatDateTime(QStringLiteral("hh:nn:ss"), Clock::Now()) + QChar(':') + s);
}

// Product information -----------------------------------------------------------------------

QString ExeFileName() {
    // Resolves the link to the running program; empty when it cannot be resolved.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString AppVersionString(const QString& exeName) {
    QString result = QStringLiteral(NIMBRELL_VERSION);
    const QString program = exeName.isEmpty() ? ExeFileName() : exeName;
    if (program.isEmpty()) return result;
    // The first line of origin.txt beside the program is appended as a tag. Example: version 1.2
    // and a line "beta" followed by CR LF give 1.2-beta.
    QFile origin(QFileInfo(program).absolutePath() + QLatin1String("/origin.txt"));
    if (!origin.open(QIODevice::ReadOnly)) return result;
    QByteArray first = origin.readLine(64 * 1024);
    // A UTF-8 byte-order mark is stripped so it does not become part of the tag.
    if (first.startsWith("\xEF\xBB\xBF")) first.remove(0, 3);
    QString line = QString::fromUtf8(first);
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == QChar('\r') || line[i] == QChar('\n')) {
            line.truncate(i);
            break;
        }
    line = line.left(50);
    // Cutting at 50 characters can split a surrogate pair; the lone high half is dropped.
    if (!line.isEmpty() && line.back().isHighSurrogate()) line.chop(1);
    const QString tag = Trim(line);
    if (!tag.isEmpty()) result += QChar('-') + tag;
    return result;
}
