#include "platform/FileRead.h"

#include "platform/MessageTexts.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when the read is done, whichever way it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

QString SizeText(qint64 size) {
    constexpr qint64 GiB = qint64(1) << 30;
    if (size >= GiB && size % GiB == 0) return QStringLiteral("%1 GiB").arg(size / GiB);
    return QStringLiteral("%1 bytes").arg(size);
}

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Reads at most maxSize + 1 bytes, so that a file that grew after it was measured is still caught.
bool ReadAllBytes(int fd, qint64 expected, qint64 maxSize, QByteArray& bytes, int& errorCode) {
    bytes.clear();
    bytes.reserve(expected);
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            errorCode = errno;
            return false;
        }
        if (n == 0) return true;
        bytes.append(chunk, n);
        if (bytes.size() > maxSize) return true;
    }
}

} // namespace

TUserText FileKind(unsigned int mode) {
    if (S_ISDIR(mode)) return MessageTexts::KindFolder;
    if (S_ISFIFO(mode)) return MessageTexts::KindPipe;
    if (S_ISSOCK(mode)) return MessageTexts::KindSocket;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return MessageTexts::KindDevice;
    return MessageTexts::KindNotRegular;
}

QString FileKindText(unsigned int mode) {
    return FileKind(mode).English();
}

bool ReadRegularFile(const QString& path, QByteArray& bytes, QString& error, qint64 maxSize) {
    TUserText why;
    const bool read = ReadRegularFile(path, bytes, why, maxSize);
    if (!read) error = why.English();
    return read;
}

bool ReadRegularFile(const QString& path, QByteArray& bytes, TUserText& error, qint64 maxSize) {
    bytes.clear();
    // Opening without waiting, so that a FIFO with no writer does not block the open itself.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = TUserText(MessageTexts::CannotOpenFile, {path, SystemError(errno)});
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = TUserText(MessageTexts::CannotReadFile, {path, SystemError(errno)});
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = TUserText(MessageTexts::NoStatementFileOfKind, {path, FileKind(info.st_mode)});
        return false;
    }
    const TUserText tooLarge(MessageTexts::FileTooLarge, {path, SizeText(maxSize)});
    if (info.st_size > maxSize) {
        error = tooLarge;
        return false;
    }
    int code = 0;
    if (!ReadAllBytes(fd.get(), info.st_size, maxSize, bytes, code)) {
        bytes.clear();
        error = TUserText(MessageTexts::CannotReadFile, {path, SystemError(code)});
        return false;
    }
    if (bytes.size() > maxSize) {
        bytes.clear();
        error = tooLarge;
        return false;
    }
    return true;
}
