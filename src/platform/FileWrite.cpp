#include "platform/FileWrite.h"

#include "platform/FileRead.h"
#include "platform/MessageTexts.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 100;

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The file `path` names once every symbolic link on its last part is followed, relative targets
// from the folder of their link; a name that does not exist is itself the target. Empty with
// `code` set when the links do not end.
QString FollowLinks(const QString& path, int& code) {
    QString current = QDir::current().absoluteFilePath(path); // not cleaned: ".." stays for the system
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(Encoded(current).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        QByteArray target(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(Encoded(current).constData(), target.data(), target.size());
        if (n < 0 || n >= target.size()) {
            code = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        const QString next = QFile::decodeName(target.left(n));
        current = next.startsWith(u'/') ? next : FolderOf(current) + u'/' + next;
    }
    code = ELOOP;
    return {};
}

// ---- Temporary files removed on SIGINT and SIGTERM -----------------------------------------------
// The handler may neither allocate nor lock: the names live in a fixed table, each slot published
// by a lock-free state once its name is complete.

enum SlotState : int { kFree, kFilling, kReady };

struct TemporarySlot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

constexpr int kTemporarySlots = 16;
TemporarySlot temporarySlots[kTemporarySlots];

extern "C" void RemoveTemporaryFilesAndEnd(int signal) {
    const int savedErrno = errno;
    for (TemporarySlot& slot : temporarySlots)
        if (slot.state.load(std::memory_order_acquire) == kReady) ::unlink(slot.path);
    errno = savedErrno;
    // The signal's own action: the process ends by it, as it would have without this handler.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Installed once, for each signal that still has its default action: a program that handles the
// signal itself keeps its handler.
void CleanUpOnSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGINT, SIGTERM}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = RemoveTemporaryFilesAndEnd;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

// The slot that now names `path`, or -1 when the table is full or the name too long.
int RememberTemporary(const QByteArray& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kTemporarySlots; ++i) {
        int expected = kFree;
        if (!temporarySlots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(temporarySlots[i].path, path.constData(), std::size_t(path.size()) + 1);
        temporarySlots[i].state.store(kReady, std::memory_order_release);
        return i;
    }
    return -1;
}

void ForgetTemporary(int& slot) {
    if (slot >= 0) temporarySlots[slot].state.store(kFree, std::memory_order_release);
    slot = -1;
}

FileWriteCall& WriteCall() {
    static FileWriteCall call;
    return call;
}

void ResetWriteCall() {
    WriteCall() = nullptr;
}
const StateResetRegistrar resetWriteCall(&ResetWriteCall);

long WriteBytes(int fd, const char* data, std::size_t size) {
    const FileWriteCall& call = WriteCall();
    return call ? call(fd, data, size) : ::write(fd, data, size);
}

// The first name is fixed, so that a test can plant a link there; the others are random.
QString TemporaryName(const QString& target, int attempt) {
    const QString base = FolderOf(target) + QStringLiteral("/.") + target.mid(target.lastIndexOf(u'/') + 1);
    if (attempt == 0) return base + QStringLiteral(".new");
    return base + u'.' + QString::number(QRandomGenerator::global()->generate(), 36);
}

} // namespace

SafeFileWriter::SafeFileWriter(const QString& path, unsigned int newFileMode) : path_(path) {
    int code = 0;
    target_ = FollowLinks(path, code);
    if (target_.isEmpty()) {
        FailWith(code);
        return;
    }
    struct stat existing {};
    const bool exists = ::stat(Encoded(target_).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        const TUserText kind(MessageTexts::KindNotRegularFile, {FileKind(existing.st_mode)});
        Fail(QStringLiteral("%1 is %2; it was not written").arg(path, kind.English()), kind);
        return;
    }
    CleanUpOnSignals();
    // Exclusive and without following a link, so that nothing planted at the name is written through.
    // A setuid or setgid bit of the replaced file does not pass to the new bytes.
    const mode_t mode = exists ? (existing.st_mode & 01777) : (newFileMode & 07777);
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const QString name = TemporaryName(target_, attempt);
        const QByteArray encoded = Encoded(name);
        fd_ = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        error = fd_ < 0 ? errno : 0;
        if (fd_ >= 0) {
            temporary_ = name;
            signalSlot_ = RememberTemporary(encoded);
        }
    }
    if (fd_ < 0) {
        FailWith(error);
        return;
    }
    // The creation mode went through the umask; a replaced file keeps exactly its own.
    if (exists && ::fchmod(fd_, mode) != 0) FailWith(errno);
}

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

bool SafeFileWriter::Write(QByteArrayView bytes) {
    if (fd_ < 0) return false;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const long n = WriteBytes(fd_, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FailWith(errno);
        p += n;
        left -= n;
        written_ += n;
    }
    StartWriteBack();
    return true;
}

// A large file goes to the disk while the rest of it is made: the bytes written so far are handed
// to the system's write-back every few megabytes, so that the flush at the commit waits only for
// the last ones. Only a hint: the commit's flush is what makes the file safe.
void SafeFileWriter::StartWriteBack() {
    constexpr qint64 kWriteBackBytes = qint64(8) << 20;
    if (written_ - writtenBack_ < kWriteBackBytes) return;
    ::sync_file_range(fd_, writtenBack_, written_ - writtenBack_, SYNC_FILE_RANGE_WRITE);
    writtenBack_ = written_;
}

bool SafeFileWriter::SetPermissions(unsigned int mode) {
    if (fd_ < 0) return false;
    return ::fchmod(fd_, mode & 07777) == 0 || FailWith(errno);
}

bool SafeFileWriter::Commit() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return FailWith(errno);
    const int fd = fd_;
    fd_ = -1; // the temporary file stays named until it is renamed, so a failure still removes it
    if (::close(fd) != 0) return FailWith(errno);
    if (::rename(Encoded(temporary_).constData(), Encoded(target_).constData()) != 0) return FailWith(errno);
    temporary_.clear();
    ForgetTemporary(signalSlot_);
    // The new name reaches the disk too.
    const int folder = ::open(Encoded(FolderOf(target_)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool SafeFileWriter::Fail(const QString& why, const TUserText& reason) {
    if (error_.isEmpty()) {
        error_ = why;
        reason_ = reason;
    }
    Discard();
    return false;
}

bool SafeFileWriter::FailWith(int code) {
    const QString reason = QString::fromLocal8Bit(std::strerror(code));
    return Fail(QStringLiteral("Cannot write %1: %2").arg(path_, reason), reason);
}

// The temporary file goes before the signal handler forgets it, so a signal in between cannot
// leave it behind.
void SafeFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty()) ::unlink(Encoded(temporary_).constData());
    temporary_.clear();
    ForgetTemporary(signalSlot_);
}

void SetFileWriteCall(FileWriteCall call) {
    WriteCall() = std::move(call);
}

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error, unsigned int newFileMode) {
    SafeFileWriter file(path, newFileMode);
    if (file.Write(bytes) && file.Commit()) return true;
    if (error) *error = file.Error();
    return false;
}
