#include "platform/FileRead.h"

#include "platform/CodePage.h"
#include "platform/MessageTexts.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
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

TUserText TooLarge(const QString& path, qint64 maxSize) {
    return TUserText(MessageTexts::FileTooLarge, {path, SizeText(maxSize)});
}

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// One read(2), begun again when a signal interrupted it: the bytes read, 0 at the end, or -1 with
// errno set.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// Reads at most maxSize + 1 bytes, so that a file that grew after it was measured is still caught.
bool ReadAllBytes(int fd, qint64 expected, qint64 maxSize, QByteArray& bytes, int& errorCode) {
    bytes.clear();
    bytes.reserve(expected);
    char chunk[65536];
    for (;;) {
        const ssize_t n = ReadSome(fd, chunk, sizeof chunk);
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

namespace {

// Opens `path` for reading when it is a regular file of at most maxSize bytes; its size in `size`.
bool OpenRegular(const QString& path, qint64 maxSize, int& fd, qint64& size, TUserText& error) {
    // Opening without waiting, so that a FIFO with no writer does not block the open itself.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = TUserText(MessageTexts::CannotOpenFile, {path, SystemError(errno)});
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = TUserText(MessageTexts::CannotReadFile, {path, SystemError(errno)});
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = TUserText(MessageTexts::NoStatementFileOfKind, {path, FileKind(info.st_mode)});
        return false;
    }
    size = info.st_size;
    if (size > maxSize) {
        error = TooLarge(path, maxSize);
        return false;
    }
    return true;
}

// Whether bytes end inside a UTF-8 sequence that a decoder fed piece by piece keeps waiting for
// (decoded whole, they are an error).
bool EndsInsideUtf8Sequence(const QByteArray& tail) {
    qsizetype i = tail.size();
    int continuations = 0;
    while (i > 0 && continuations < 3 && (static_cast<unsigned char>(tail[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++continuations;
    }
    if (i == 0) return false;
    const auto lead = static_cast<unsigned char>(tail[i - 1]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > continuations + 1;
}

} // namespace

bool ReadRegularTextFile(const QString& path, QString& text, TUserText& error, qint64 maxSize) {
    text.clear();
    TextFilePieces pieces;
    if (!pieces.Open(path, error, maxSize)) return false;
    pieces.AppendRest(text);
    if (!pieces.Failed()) return true;
    text = QString();
    error = pieces.Error();
    return false;
}

bool ReadRegularFile(const QString& path, QByteArray& bytes, TUserText& error, qint64 maxSize) {
    bytes.clear();
    int fd = -1;
    qint64 size = 0;
    const bool opened = OpenRegular(path, maxSize, fd, size, error);
    const Descriptor closer(fd);
    if (!opened) return false;
    int code = 0;
    if (!ReadAllBytes(fd, size, maxSize, bytes, code)) {
        bytes.clear();
        error = TUserText(MessageTexts::CannotReadFile, {path, SystemError(code)});
        return false;
    }
    if (bytes.size() > maxSize) {
        bytes.clear();
        error = TooLarge(path, maxSize);
        return false;
    }
    return true;
}

bool ReadRegularFile(const QString& path, QByteArray& bytes, QString& error, qint64 maxSize) {
    TUserText why;
    const bool read = ReadRegularFile(path, bytes, why, maxSize);
    if (!read) error = why.English();
    return read;
}

bool ReadRegularTextFile(const QString& path, QString& text, QString& error, qint64 maxSize) {
    TUserText why;
    const bool read = ReadRegularTextFile(path, text, why, maxSize);
    if (!read) error = why.English();
    return read;
}

// ---- TextFilePieces --------------------------------------------------------------------------

TextFilePieces::TextFilePieces(qsizetype pieceBytes) : pieceBytes_(std::max<qsizetype>(pieceBytes, 1)) {}

TextFilePieces::~TextFilePieces() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextFilePieces::Open(const QString& path, TUserText& error, qint64 maxSize) {
    path_ = path;
    maxSize_ = maxSize;
    if (!OpenRegular(path, maxSize, fd_, size_, error)) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }
    return LearnMark(error) && SeekTo(0, error);
}

// The next bytes of the file, at most pieceBytes_ of them; no bytes at its end. False when the
// read failed or the file has grown over the limit since it was measured.
bool TextFilePieces::ReadBytes(QByteArray& bytes, TUserText& error) {
    bytes.resize(pieceBytes_);
    const ssize_t n = ReadSome(fd_, bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (n < 0) {
        error = TUserText(MessageTexts::CannotReadFile, {path_, SystemError(errno)});
        return false;
    }
    bytes.resize(n);
    total_ += n;
    tail_ = (tail_ + bytes.right(4)).right(4);
    if (total_ > maxSize_) {
        error = TooLarge(path_, maxSize_);
        return false;
    }
    return true;
}

// The first bytes tell a byte-order mark. Without one the kind is not known yet: a file is UTF-8
// when all of it reads as UTF-8, else Windows-1252, which read ASCII alike.
bool TextFilePieces::LearnMark(TUserText& error) {
    QByteArray head;
    while (head.size() < 3) {
        if (!ReadBytes(bytes_, error)) return false;
        if (bytes_.isEmpty()) break;
        head += bytes_;
    }
    if (head.size() < 3) {
        kind_ = Kind::Short;
        text_ = DecodeSystemText(head);
    } else if (head.startsWith("\xEF\xBB\xBF")) {
        kind_ = Kind::Utf8Marked;
        skip_ = 3;
    } else if (head.startsWith("\xFF\xFE")) {
        kind_ = Kind::Utf16LE;
        skip_ = 2;
    } else if (head.startsWith("\xFE\xFF")) {
        kind_ = Kind::Utf16BE;
        skip_ = 2;
    } else {
        kind_ = Kind::AsciiSoFar;
    }
    // The pieces share one reading: a U+FEFF after the mark, or at the start of a piece, is a
    // character of the text.
    decoder_ = QStringDecoder(kind_ == Kind::Utf16LE   ? QStringConverter::Utf16LE
                              : kind_ == Kind::Utf16BE ? QStringConverter::Utf16BE
                                                       : QStringConverter::Utf8,
                              QStringConverter::Flag::ConvertInitialBom);
    return true;
}

// At the first byte outside ASCII, in the piece that starts at `from`: the rest of the file is
// read once through a UTF-8 decoder, keeping nothing of the text, and the reading goes on from
// that piece as UTF-8, or as Windows-1252 when a byte does not fit or the file ends inside a
// character.
bool TextFilePieces::LearnKind(qint64 from, TUserText& error) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString scratch;
    bool valid = true;
    do {
        scratch.resize(utf8.requiredSpace(bytes_.size()));
        utf8.appendToBuffer(scratch.data(), bytes_);
        valid = !utf8.hasError();
        if (valid && !ReadBytes(bytes_, error)) return false;
    } while (valid && !bytes_.isEmpty());
    kind_ = valid && !EndsInsideUtf8Sequence(tail_) ? Kind::Utf8 : Kind::Windows1252;
    return SeekTo(from, error);
}

bool TextFilePieces::SeekTo(qint64 offset, TUserText& error) {
    if (kind_ == Kind::Short) return true;
    if (::lseek(fd_, offset, SEEK_SET) != offset) {
        error = TUserText(MessageTexts::CannotReadFile, {path_, SystemError(errno)});
        return false;
    }
    total_ = offset;
    tail_.clear();
    return true;
}

bool TextFilePieces::Next(QStringView& piece) {
    if (ended_ || fd_ < 0) return false;
    if (kind_ == Kind::Short) {
        ended_ = true;
        piece = text_;
        return !text_.isEmpty();
    }
    for (;;) {
        const qint64 from = total_;
        if (!ReadBytes(bytes_, error_)) {
            ended_ = true;
            return false;
        }
        if (bytes_.isEmpty()) {
            if (!Finish()) return false;
            piece = text_;
            return true;
        }
        if (kind_ == Kind::AsciiSoFar && !IsAscii(bytes_)) {
            if (!LearnKind(from, error_)) {
                ended_ = true;
                return false;
            }
            continue;
        }
        Decode(QByteArrayView(bytes_).sliced(std::min(skip_, bytes_.size())));
        skip_ = std::max<qsizetype>(0, skip_ - bytes_.size());
        if (!text_.isEmpty()) {
            piece = text_;
            return true;
        }
    }
}

void TextFilePieces::AppendRest(QString& text) {
    // A UTF-8 file gives at most one character a byte; so does the Windows-1252 reading.
    text.reserve(text.size() + BytesLeft());
    QStringView piece;
    while (Next(piece))
        text.append(piece);
}

// Eight bytes at a time: a piece is a megabyte.
bool TextFilePieces::IsAscii(const QByteArray& bytes) {
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    std::uint64_t any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

void TextFilePieces::Decode(QByteArrayView bytes) {
    // A piece that held only part of the byte-order mark: the decoder has not started yet.
    if (bytes.isEmpty()) {
        text_.clear();
        return;
    }
    if (kind_ == Kind::Windows1252) {
        text_ = DecodeWindows1252(bytes.toByteArray());
        return;
    }
    if (kind_ == Kind::Utf8Marked) {
        // Qt's decoder, fed piece by piece, reads a wrong sequence cut by a piece's border
        // otherwise than the same bytes whole. After an ASCII byte a reading starts afresh: each
        // piece is decoded on its own up to its last one, and the rest waits for the next piece.
        const qsizetype waiting = held_.size(); // none of them ASCII
        held_ += bytes;
        qsizetype cut = held_.size();
        while (cut > waiting && static_cast<unsigned char>(held_[cut - 1]) >= 0x80)
            --cut;
        if (cut == waiting) cut = 0; // no ASCII byte in this piece: it waits too
        text_ = DecodeUtf8Inside(QByteArrayView(held_).first(cut));
        held_.remove(0, cut);
        return;
    }
    // The piece's room is used again for every piece.
    text_.resize(decoder_.requiredSpace(bytes.size()));
    const QChar* end = decoder_.appendToBuffer(text_.data(), bytes);
    text_.resize(end - text_.constData());
}

// At the end of the file, the bytes of a file marked as UTF-8 still waiting for an ASCII byte.
// False when nothing is left to give.
bool TextFilePieces::Finish() {
    ended_ = true;
    if (held_.isEmpty()) return false;
    text_ = DecodeUtf8Inside(held_);
    held_.clear();
    return true;
}
