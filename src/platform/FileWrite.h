// Writing a whole file in place of the old one. The bytes go to a new temporary file beside the
// file, which is flushed to the disk and then renamed over it, so that the file is always either
// its old or its complete new content and a failed write never leaves a truncated file.
//
// Only a new name or an existing regular file is written, after following symbolic links (a link
// stays a link; the file behind it is replaced). Anything else (a pipe, a device, a folder, a
// socket, or a link to one) is refused and left as it is. The temporary file is created
// exclusively and never through a link, so a link planted at its name is not followed.
//
// A replaced file keeps its permission bits, but never a setuid or setgid bit: those belonged to
// the old bytes. A process stopped by SIGINT or SIGTERM while it writes removes its temporary files
// before it ends by that signal (unless the program handles these signals itself).
#pragma once

#include "platform/UserText.h"

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <functional>

class SafeFileWriter {
public:
    // Resolves `path` and creates the temporary file beside the file it names. A replaced file's
    // permissions are kept; a new file gets `newFileMode` less the umask. When that is refused
    // or fails, isOpen() is false and Error() says why, naming the file.
    explicit SafeFileWriter(const QString& path, unsigned int newFileMode = 0666);
    // Removes the temporary file unless it was committed.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Appends bytes; false once anything failed (every later call is then false too).
    bool Write(QByteArrayView bytes);
    // Gives the written file exactly these permissions instead.
    bool SetPermissions(unsigned int mode);
    // Flushes the bytes to the disk and renames the temporary file over the file; false when
    // anything failed, and the file is then as it was.
    bool Commit();

    const QString& Error() const { return error_; }
    // Why it failed, in the system's own words ("No space left on device"), without the file's name;
    // a target that is no regular file is told in the program's words ("a pipe, not a regular file").
    const TUserText& Reason() const { return reason_; }
    // The file that is replaced: the path after following every link.
    const QString& TargetPath() const { return target_; }
    const QString& TemporaryPath() const { return temporary_; }

private:
    void StartWriteBack();
    bool Fail(const QString& why, const TUserText& reason);
    bool FailWith(int code);
    void Discard();

    QString path_;
    QString target_;
    QString temporary_;
    QString error_;
    TUserText reason_;
    int fd_ = -1;
    int signalSlot_ = -1;    // where the temporary file is known to the signal handler
    qint64 written_ = 0;     // bytes written
    qint64 writtenBack_ = 0; // bytes handed to the system's write-back
};

// The system's write call through which every SafeFileWriter writes: the bytes written, or -1 with
// errno set. Tests put a device that fails on purpose in its place; an empty call, and the reset of
// the process state, put the system's back.
using FileWriteCall = std::function<long(int fd, const char* data, std::size_t size)>;
void SetFileWriteCall(FileWriteCall call);

// Writes `bytes` as the whole file `path` with a SafeFileWriter; false, with `error` (when given)
// saying why, when it could not.
bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* error = nullptr,
                     unsigned int newFileMode = 0666);
