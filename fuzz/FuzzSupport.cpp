/*
 * Helpers shared by the fuzz targets. They turn the fuzzer's bytes into a byte array or into text
 * decoded as system text, and write them into a scratch folder that lasts as long as the process.
 * FuzzInputScope silences Qt's messages the first time one is built, and calls ResetProcessState
 * when it is destroyed, so each input starts from the same process state. FuzzCheck aborts when a
 * property fails, which the fuzzer reports as a crash.
 */
#include "FuzzSupport.h"

#include "platform/CodePage.h"
#include "platform/ProcessState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

// The readers' warnings would drown the fuzzer's own output.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size) {
    // fromRawData does not copy, so the array is only valid while the fuzzer's buffer lives.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString FuzzText(const std::uint8_t* data, std::size_t size) {
    return DecodeSystemText(FuzzBytes(data, size));
}

QString FuzzScratchFolder() {
    static QTemporaryDir folder;
    // Without the folder no input could be written, so the run stops at once.
    if (!folder.isValid()) {
        std::fputs("fuzz: no scratch folder\n", stderr);
        std::abort();
    }
    return folder.path();
}

QString FuzzWriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = FuzzScratchFolder() + QChar('/') + name;
    QFile file(path);
    // An empty path means the file could not be opened or was only partly written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    if (file.write(bytes) != bytes.size()) return QString();
    return path;
}

FuzzInputScope::FuzzInputScope() {
    // The static initializer runs once, so the handler is installed only on the first scope.
    static const bool quiet = (qInstallMessageHandler(&Quiet), true);
    (void)quiet;
}

FuzzInputScope::~FuzzInputScope() {
    ResetProcessState();
}

void FuzzCheck(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: property failed: %s\n", what);
    std::abort();
}
