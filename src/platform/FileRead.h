// Reading a whole file that the user named. Only a regular file is read: a FIFO would block for
// ever and a device such as /dev/zero would never end. Files above a size limit are refused too.
#pragma once

#include "platform/UserText.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>

// What a file of this mode is, in words: "a folder", "a pipe", "a socket", "a device", or "not a
// regular file" for anything else that is no regular file.
TUserText FileKind(unsigned int mode);
// The same in English.
QString FileKindText(unsigned int mode);

// The largest file the program reads whole (1 GiB).
constexpr qint64 kMaxReadFileSize = qint64(1) << 30;

// Reads the file at `path` into `bytes`. Returns false, with `error` naming the file and saying
// why, when it cannot be opened, is no regular file (after following links), is larger than
// `maxSize` or fails while being read. Never blocks on a FIFO.
bool ReadRegularFile(const QString& path, QByteArray& bytes, TUserText& error,
                     qint64 maxSize = kMaxReadFileSize);
// The same with the reason in English.
bool ReadRegularFile(const QString& path, QByteArray& bytes, QString& error,
                     qint64 maxSize = kMaxReadFileSize);

// Reads the file at `path` as text, exactly as DecodeSystemText decodes its bytes, with the same
// refusals as ReadRegularFile. The bytes are decoded as they are read (by TextFilePieces), so the
// whole bytes and the whole text are never held at once: a text file costs its text and a piece.
bool ReadRegularTextFile(const QString& path, QString& text, TUserText& error,
                         qint64 maxSize = kMaxReadFileSize);
// The same with the reason in English.
bool ReadRegularTextFile(const QString& path, QString& text, QString& error,
                         qint64 maxSize = kMaxReadFileSize);

// A text file read once from its start to its end in pieces, each decoded exactly as
// ReadRegularTextFile decodes the whole file, so that a reader that goes through the text once
// never holds it whole. Whether a file without a byte-order mark is UTF-8 depends on all of its
// bytes from the first one outside ASCII on: at that byte the rest of the file is read a first time
// to learn it, and nothing of that reading is kept. An ASCII file is read once.
class TextFilePieces {
public:
    // Pieces are decoded from at most `pieceBytes` bytes each.
    explicit TextFilePieces(qsizetype pieceBytes = qsizetype(1) << 20);
    ~TextFilePieces();
    TextFilePieces(const TextFilePieces&) = delete;
    TextFilePieces& operator=(const TextFilePieces&) = delete;

    // Opens the file with the refusals of ReadRegularTextFile; false, with `error` naming the
    // file and saying why, when it cannot be read.
    bool Open(const QString& path, TUserText& error, qint64 maxSize = kMaxReadFileSize);
    // The next piece of text, valid until the next call. False at the end of the file, and when
    // reading failed on the way (the file changed or could not be read): Failed() then tells it.
    bool Next(QStringView& piece);
    // Appends every piece still to come to `text`, with room for them made at once.
    void AppendRest(QString& text);
    bool Failed() const { return !error_.isEmpty(); }
    // How many bytes of the file are still to be read, as its size was when it was opened: no
    // more characters than that are to come.
    qint64 BytesLeft() const { return std::max<qint64>(0, size_ - total_); }
    // Why reading failed, naming the file.
    const TUserText& Error() const { return error_; }

private:
    // AsciiSoFar: no byte-order mark, and no byte outside ASCII read yet.
    enum class Kind { Short, Utf8Marked, Utf16LE, Utf16BE, AsciiSoFar, Utf8, Windows1252 };

    bool ReadBytes(QByteArray& bytes, TUserText& error);
    bool LearnMark(TUserText& error);
    bool LearnKind(qint64 from, TUserText& error);
    bool SeekTo(qint64 offset, TUserText& error);
    static bool IsAscii(const QByteArray& bytes);
    void Decode(QByteArrayView bytes);
    bool Finish();

    qsizetype pieceBytes_;
    QString path_;
    qint64 maxSize_ = 0;
    qint64 size_ = 0; // when opened
    int fd_ = -1;
    Kind kind_ = Kind::Short;
    qsizetype skip_ = 0; // bytes of the byte-order mark
    qint64 total_ = 0;   // bytes read from the start of the file
    QByteArray tail_;    // the last bytes read
    QByteArray held_;    // bytes of a file marked as UTF-8 after the last ASCII byte read
    QStringDecoder decoder_;
    QByteArray bytes_;
    QString text_;
    bool ended_ = false;
    TUserText error_;
};
