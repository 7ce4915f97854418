// Reading a whole file that the user named. Only a regular file is read: a FIFO would block for
// ever and a device such as /dev/zero would never end. Files above a size limit are refused too.
#pragma once

#include "platform/UserText.h"

#include <QByteArray>
#include <QString>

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
// refusals as ReadRegularFile. The bytes are decoded as they are read, so the whole bytes and the
// whole text are never held at once: a text file costs its text and a small piece.
bool ReadRegularTextFile(const QString& path, QString& text, TUserText& error,
                         qint64 maxSize = kMaxReadFileSize);
// The same with the reason in English.
bool ReadRegularTextFile(const QString& path, QString& text, QString& error,
                         qint64 maxSize = kMaxReadFileSize);
