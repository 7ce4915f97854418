// The ZIP reader over archives in memory: any bytes open or are refused, and every entry that
// reads whole has exactly its declared length and CRC-32, through both ways of reading it.
#include "FuzzSupport.h"
#include "services/ZipArchive.h"

#include <zlib.h>

namespace {

// Entries larger than this are only listed: the fuzzer looks for faults, not for memory.
constexpr quint32 kReadLimit = 1024 * 1024;
constexpr int kEntryLimit = 64;

QByteArray ReadInPieces(QIODevice* stream) {
    QByteArray out;
    char piece[1000];
    qint64 n = 0;
    while (out.size() <= static_cast<qsizetype>(kReadLimit) && (n = stream->read(piece, sizeof piece)) > 0)
        out.append(piece, n);
    return out;
}

// Reads by the entry's name, which finds the last entry of an equal name.
void CheckEntry(TZipArchive& zip, const TZipEntry& entry) {
    const QString name = entry.FileName();
    const TCentralDirectoryFile& central = zip.ZipEntries().GetEntryByName(name)->CentralFile();
    if (central.UnCompressedSize() > kReadLimit || central.CompressedSize() > kReadLimit) return;
    QByteArray whole;
    const bool read = zip.ReadFile(name, whole);
    if (read) {
        FuzzCheck(whole.size() == static_cast<qsizetype>(central.UnCompressedSize()), "declared length");
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(whole.constData()), static_cast<uInt>(whole.size()));
        FuzzCheck(static_cast<quint32>(crc) == central.Crc32(), "declared CRC-32");
    }
    if (std::unique_ptr<QIODevice> stream = zip.OpenFile(name)) {
        const QByteArray streamed = ReadInPieces(stream.get());
        if (read) FuzzCheck(streamed == whole, "the stream gives the bytes of the whole read");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    TZipArchive zip;
    if (!zip.OpenMemory(FuzzBytes(data, size))) {
        FuzzCheck(zip.ZipEntries().Count() == 0, "a refused archive lists nothing");
        return 0;
    }
    TZipEntries& entries = zip.ZipEntries();
    for (int i = 0; i < entries.Count() && i < kEntryLimit; ++i) {
        const TZipEntry* entry = entries.GetEntry(i);
        FuzzCheck(entry != nullptr, "every position holds an entry");
        FuzzCheck(entries.GetEntryByName(entry->FileName()) != nullptr, "every name is found");
        CheckEntry(zip, *entry);
    }
    return 0;
}
