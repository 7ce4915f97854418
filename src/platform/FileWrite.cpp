#include "platform/FileWrite.h"

#include "platform/FileRead.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
        Fail(QStringLiteral("%1 is %2, not a regular file; it was not written")
                 .arg(path, FileKindText(existing.st_mode)));
        return;
    }
    // Exclusive and without following a link, so that nothing planted at the name is written through.
    const mode_t mode = exists ? (existing.st_mode & 07777) : (newFileMode & 07777);
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const QString name = TemporaryName(target_, attempt);
        fd_ = ::open(Encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        error = fd_ < 0 ? errno : 0;
        if (fd_ >= 0) temporary_ = name;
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
        const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FailWith(errno);
        p += n;
        left -= n;
    }
    return true;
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
    // The new name reaches the disk too.
    const int folder = ::open(Encoded(FolderOf(target_)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool SafeFileWriter::Fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
    Discard();
    return false;
}

bool SafeFileWriter::FailWith(int code) {
    return Fail(
        QStringLiteral("Cannot write %1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(code))));
}

void SafeFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty()) ::unlink(Encoded(temporary_).constData());
    temporary_.clear();
}

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error, unsigned int newFileMode) {
    SafeFileWriter file(path, newFileMode);
    if (file.Write(bytes) && file.Commit()) return true;
    if (error) *error = file.Error();
    return false;
}
