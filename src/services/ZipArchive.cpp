/*
 * Reads ZIP archives from a seekable device. TZipArchive holds the device, and TCentralDirectory
 * finds the end record by scanning backwards, reads every central header in turn, then each
 * entry's local header, while TZipEntries indexes the entries by position and by lower-cased
 * normalised name. Opening an entry gives a TZipSubStream window over its compressed bytes,
 * wrapped in a TZipInflateStream when deflated. CopyEntry drains that device in chunks into a
 * sink, refusing data longer or shorter than declared and checking the CRC-32. Entry devices read
 * the archive's device through a raw pointer, so that device must outlive them.
 */
#include "services/ZipArchive.h"

#include "platform/CodePage.h"
#include "platform/StrUtils.h"

#include <QBuffer>
#include <QFile>
#include <zlib.h>

namespace {

// Signatures as U32 yields them from the little-endian bytes of each header.
constexpr quint32 kLocalSignature = 0x04034B50;
constexpr quint32 kCentralSignature = 0x02014B50;
constexpr quint16 kEncryptedFlag = 0x0001;
constexpr quint16 kUtf8NameFlag = 0x0800;
// A field holding all ones means its real value lives in a ZIP64 extra field, which this reader
// refuses.
constexpr quint32 kZip64Marker32 = 0xFFFFFFFF;
constexpr quint16 kZip64Marker16 = 0xFFFF;
constexpr quint16 kZip64ExtraId = 0x0001;
constexpr qint64 kCopyChunk = 64 * 1024;

// Every ZIP field is little-endian: bytes 0x34, 0x12 give 0x1234.
quint16 U16(const uchar* p) {
    return static_cast<quint16>(p[0] | (p[1] << 8));
}
quint32 U32(const uchar* p) {
    return static_cast<quint32>(p[0]) | (static_cast<quint32>(p[1]) << 8) |
           (static_cast<quint32>(p[2]) << 16) | (static_cast<quint32>(p[3]) << 24);
}

// Reads past the end fail here, before any device is asked to seek there.
bool ReadAt(QIODevice* input, qint64 pos, char* buffer, qint64 size) {
    // Comparing pos with size() - size rather than pos + size with size() keeps a huge pos from
    // overflowing; a read longer than the device makes the right side negative and fails.
    if (pos < 0 || pos > input->size() - size) return false;
    return input->seek(pos) && input->read(buffer, size) == size;
}

// Reads at the current position, so callers chain it after a header read; a zero length succeeds
// without touching the device.
bool ReadExactly(QIODevice* input, QByteArray& out, qint64 size) {
    out.resize(size);
    return size == 0 || input->read(out.data(), size) == size;
}

// Bit 11 of the general-purpose flags marks a UTF-8 name; otherwise the bytes go through the
// system code page.
QString DecodeName(const QByteArray& bytes, quint16 flags) {
    return (flags & kUtf8NameFlag) ? QString::fromUtf8(bytes) : DecodeSystemText(bytes);
}

// A read-only window on another device, which it does not own.
class TZipSubStream : public QIODevice {
public:
    TZipSubStream(QIODevice* stream, qint64 Offset, qint64 Size)
        : FBaseStream(stream), FOffset(Offset), FSize(Size) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return FSize; }
    // FPosition is kept beside QIODevice's own position so readData can map it onto the base
    // device.
    bool seek(qint64 pos) override {
        if (pos < 0 || pos > FSize) return false;
        FPosition = pos;
        return QIODevice::seek(pos);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Clamps to what remains of the window: with FSize 100 and FPosition 90, a read of 64 asks
        // for 10.
        const qint64 count = qMin(maxSize, FSize - FPosition);
        // A window reaching past the base device's end reads as ended there, not as an error.
        if (count <= 0 || FOffset + FPosition >= FBaseStream->size()) return 0;
        // The base device is repositioned on every read because header reads and other windows
        // share it.
        if (!FBaseStream->seek(FOffset + FPosition)) return -1;
        const qint64 got = FBaseStream->read(data, count);
        if (got > 0) FPosition += got;
        return got < 0 ? -1 : got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* FBaseStream;
    qint64 FOffset;
    qint64 FPosition = 0;
    qint64 FSize;
};

// Raw deflate (no zlib header, 15-bit window) over a source device that it owns.
class TZipInflateStream : public QIODevice {
public:
    explicit TZipInflateStream(std::unique_ptr<QIODevice> source) : FSource(std::move(source)) {
        // Negative window bits select raw deflate; a failed init is remembered and reported on the
        // first read.
        FReady = inflateInit2(&FZ, -MAX_WBITS) == Z_OK;
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~TZipInflateStream() override {
        if (FReady) inflateEnd(&FZ);
    }
    // Sequential, so readers neither seek nor rely on a size the inflater cannot know.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (!FReady) return Failed("cannot start inflating");
        if (FEnded || maxSize <= 0) return 0;
        FZ.next_out = reinterpret_cast<Bytef*>(data);
        // avail_out is a 32-bit uInt, so one call fills at most 1 GiB of the caller's buffer.
        FZ.avail_out = static_cast<uInt>(qMin<qint64>(maxSize, 1 << 30));
        while (FZ.avail_out > 0 && !FEnded) {
            // With no input left, zlib may still hold output for this call: only when it makes no
            // progress (Z_BUF_ERROR) has the data ended early.
            const bool noInput = FZ.avail_in == 0 && !Refill();
            const int rc = inflate(&FZ, Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                FEnded = true;
            else if (rc == Z_BUF_ERROR && noInput)
                break;
            else if (rc != Z_OK && rc != Z_BUF_ERROR)
                return Failed("corrupt deflate data");
        }
        // The bytes produced are how far zlib advanced next_out from the start of the caller's
        // buffer.
        const qint64 produced = reinterpret_cast<char*>(FZ.next_out) - data;
        // Nothing produced without the end marker means the source ran dry mid-stream; -1 keeps a
        // reader from taking it for a clean end.
        if (produced == 0 && !FEnded) return Failed("deflate data ends early");
        return produced;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool Refill() {
        // Reads up to 16 KiB of compressed data from the owned window; on zero or failure zlib's
        // input stays empty.
        const qint64 got = FSource->read(FInput, sizeof FInput);
        if (got <= 0) return false;
        FZ.next_in = reinterpret_cast<Bytef*>(FInput);
        FZ.avail_in = static_cast<uInt>(got);
        return true;
    }
    qint64 Failed(const char* why) {
        setErrorString(QString::fromLatin1(why));
        return -1;
    }

    std::unique_ptr<QIODevice> FSource;
    z_stream FZ{};
    bool FReady = false;
    bool FEnded = false;
    char FInput[16 * 1024];
};

} // namespace

// With positions counted from 1, as "position 2" in the declaration's comment implies,
// "C:\dir\a.txt" becomes "C:/dir/a.txt", finds ":/" at 2 and loses its first 3 characters, leaving
// "dir/a.txt"; a ":/" at position 1 is not taken for a drive.
QString NormalizeZipPath(const QString& name) {
    QString result = name;
    result.replace(QChar('\\'), QChar('/'));
    const qsizetype drive = Pos(QStringLiteral(":/"), result);
    if (drive >= 2) Delete(result, 1, drive + 1);
    if (result.startsWith(QChar('/'))) Delete(result, 1, 1);
    return result;
}

// Headers ----------------------------------------------------------------------------------

bool TLocalFile::Parse(QIODevice* input, qint64 offset) {
    uchar h[FMinSize];
    if (!ReadAt(input, offset, reinterpret_cast<char*>(h), FMinSize)) return false;
    FSignature = U32(h);
    if (FSignature != kLocalSignature) return false;
    FVersionNeededToExtract = U16(h + 4);
    FGeneralPurposeBitFlags = U16(h + 6);
    FCompressionMethod = U16(h + 8);
    FLastModFileTimeDate = U32(h + 10);
    FCrc32 = U32(h + 14);
    FCompressedSize = U32(h + 18);
    FUncompressedSize = U32(h + 22);
    FFilenameLength = U16(h + 26);
    FExtrafieldLength = U16(h + 28);
    // Only the name is read; the extra field is skipped through Size(), which counts it into the
    // data offset.
    QByteArray name;
    if (!ReadExactly(input, name, FFilenameLength)) return false;
    FFileName = DecodeName(name, FGeneralPurposeBitFlags);
    // Data follows the fixed part, name and extra field: a header at 100 with a 9-byte name and 4
    // extra bytes puts the data at 143.
    FOffset = offset + Size();
    return true;
}

bool TCentralDirectoryFile::Parse(QIODevice* input) {
    uchar h[FMinSize];
    // Reads at the current position, so successive calls walk the central directory header by
    // header.
    if (input->read(reinterpret_cast<char*>(h), FMinSize) != FMinSize) return false;
    FSignature = U32(h);
    if (FSignature != kCentralSignature) return false;
    FVersionMadeBy = U16(h + 4);
    FVersionNeededToExtract = U16(h + 6);
    FGeneralPurposeBitFlags = U16(h + 8);
    FCompressionMethod = U16(h + 10);
    FLastmodFileTimeDate = U32(h + 12);
    FCrc32 = U32(h + 16);
    FCompressedSize = U32(h + 20);
    FUnCompressedSize = U32(h + 24);
    FFileNameLength = U16(h + 28);
    FExtraFieldLength = U16(h + 30);
    FFileCommentLength = U16(h + 32);
    FDiscNumberStart = U16(h + 34);
    FInternalFileAttributes = U16(h + 36);
    FExternalFileAttributes = U32(h + 38);
    FRelativeOffsetOfLocalHeader = U32(h + 42);
    // The extra field is kept for HasZip64Marker; the comment is read only to get past it to the
    // next header.
    QByteArray name;
    QByteArray comment;
    if (!ReadExactly(input, name, FFileNameLength) || !ReadExactly(input, FExtraField, FExtraFieldLength) ||
        !ReadExactly(input, comment, FFileCommentLength))
        return false;
    FFileName = DecodeName(name, FGeneralPurposeBitFlags);
    return true;
}

bool TCentralDirectoryFile::HasZip64Marker() const {
    if (FCompressedSize == kZip64Marker32 || FUnCompressedSize == kZip64Marker32 ||
        FRelativeOffsetOfLocalHeader == kZip64Marker32 || FDiscNumberStart == kZip64Marker16)
        return true;
    const auto* p = reinterpret_cast<const uchar*>(FExtraField.constData());
    // Walks id/length blocks of 4 header bytes plus their declared length; a block whose header
    // would run past the end stops the walk.
    for (qsizetype at = 0; at + 4 <= FExtraField.size(); at += 4 + U16(p + at + 2))
        if (U16(p + at) == kZip64ExtraId) return true;
    return false;
}

qint64 TEndOfCentralDirectoryRecord::FindEndOfCentralDirectory(QIODevice* input) {
    const qint64 size = input->size();
    if (size <= FMinSize) return -1; // an archive is longer than its bare end record
    // The record is 22 bytes plus a comment of at most 65535, so only the last 65557 bytes can
    // hold it.
    const qint64 scan = qMin(size, FMaxSize);
    const qint64 window = qMin<qint64>(256, scan);
    QByteArray buffer(window, Qt::Uninitialized);
    const auto* bytes = reinterpret_cast<const uchar*>(buffer.constData());
    qint64 done = 0;
    while (done < scan) {
        const qint64 len = qMin(scan - done, window);
        // A tail shorter than a signature cannot hold one.
        if (len < 4) break;
        const qint64 pos = size - done - len;
        if (!ReadAt(input, pos, buffer.data(), len)) return -1;
        // Each window is scanned from its end, so the signature nearest the end of the device
        // wins.
        for (qint64 i = len - 1; i >= 3; --i) {
            if (bytes[i - 3] != 0x50 || bytes[i - 2] != 0x4B || bytes[i - 1] != 0x05 || bytes[i] != 0x06)
                continue;
            const qint64 at = pos + i - 3;
            uchar record[FMinSize];
            // A signature too near the end to hold the record is not one.
            if (at + FMinSize > size || !ReadAt(input, at, reinterpret_cast<char*>(record), FMinSize))
                continue;
            FOffsetEOCD = at;
            ParseFields(record);
            return at;
        }
        done += len - 3; // windows overlap by 3 bytes: a signature across a border is still seen
    }
    return -1;
}

void TEndOfCentralDirectoryRecord::ParseFields(const uchar* record) {
    FDiskNumber = U16(record + 4);
    FStartDisk = U16(record + 6);
    FThisDiskEntries = U16(record + 8);
    FTotalEntries = U16(record + 10);
    FSizeOfCD = U32(record + 12);
    FOffsetOfStartCD = U32(record + 16);
    FCommentLen = U16(record + 20);
}

bool TEndOfCentralDirectoryRecord::HasZip64Marker() const {
    return FTotalEntries == kZip64Marker16 || FThisDiskEntries == kZip64Marker16 ||
           FSizeOfCD == kZip64Marker32 || FOffsetOfStartCD == kZip64Marker32;
}

// Entries -----------------------------------------------------------------------------------

TZipEntry::TZipEntry(std::unique_ptr<TCentralDirectoryFile> centralFile) : FCdFile(std::move(centralFile)) {}

bool TZipEntry::ParseLocalHeader(QIODevice* input) {
    FLFile = std::make_unique<TLocalFile>();
    // Replaces any earlier local header; GetStream refuses the entry until one has been read.
    return FLFile->Parse(input, FCdFile->LocalFileHeaderOffset());
}

std::unique_ptr<QIODevice> TZipEntry::GetStream(QIODevice* input, QString& error) const {
    if (IsFolder()) {
        error = QStringLiteral("Can't get the stream for folder");
        return nullptr;
    }
    if (!FLFile) {
        error = QStringLiteral("Can't open zip archive");
        return nullptr;
    }
    // Both headers are checked, so the flag set in either one refuses the entry.
    if (((FCdFile->GeneralPurposeBitFlags() | FLFile->GeneralPurposeBitFlags()) & kEncryptedFlag) != 0) {
        error = QStringLiteral("Encrypted entries are not supported");
        return nullptr;
    }
    if (FCdFile->HasZip64Marker()) {
        error = QStringLiteral("ZIP64 entries are not supported");
        return nullptr;
    }
    switch (CompressionMethod()) {
    case cmStored:
        return OpenDataWindow(input);
    case cmDeflated:
        // The inflater owns the window, and the window points at the archive's device.
        return std::make_unique<TZipInflateStream>(OpenDataWindow(input));
    default:
        error = QStringLiteral("Unsupported compression method");
        return nullptr;
    }
}

std::unique_ptr<QIODevice> TZipEntry::OpenDataWindow(QIODevice* input) const {
    return std::make_unique<TZipSubStream>(input, FLFile->DataOffset(), FCdFile->CompressedSize());
}

TZipEntry* TZipEntries::GetEntry(int i) const {
    // A negative position gives none before the cast to quint32 could turn it into a huge one.
    if (i < 0) return nullptr;
    return static_cast<TZipEntry*>(FIndexItem.GetValue(static_cast<quint32>(i)));
}

TZipEntry* TZipEntries::GetEntryByName(const QString& name) const {
    // The same normalising and lower-casing that Add applied, so "Dir\A.TXT" finds an entry named
    // "dir/a.txt".
    const QString key = NormalizeZipPath(name).toLower();
    if (!FNameIndex.KeyExists(key)) return nullptr;
    return GetEntry(FNameIndex.GetValue(key));
}

std::unique_ptr<QIODevice> TZipEntries::OpenFile(const QString& filename, QIODevice* input,
                                                 QString& error) const {
    const TZipEntry* entry = GetEntryByName(filename);
    if (!entry) {
        error = QStringLiteral("No entry %1 in the archive").arg(filename);
        return nullptr;
    }
    return entry->GetStream(input, error);
}

quint32 TZipEntries::GetUncompressedSize(const QString& FileName) const {
    const TZipEntry* entry = GetEntryByName(FileName);
    // An unknown name gives 0, like an empty entry.
    return entry ? entry->CentralFile().UnCompressedSize() : 0;
}

int TZipEntries::Add(std::unique_ptr<TCentralDirectoryFile> item) {
    return Add(std::make_unique<TZipEntry>(std::move(item)));
}

int TZipEntries::Add(std::unique_ptr<TZipEntry> item) {
    // The position is the count before adding, so entries are numbered 0, 1, 2 in the order given.
    const int position = Count();
    const QString key = item->ZipFileName().toLower();
    FIndexItem.SetValue(static_cast<quint32>(position), item.release());
    // An equal name overwrites the index entry; the earlier entry stays reachable by position
    // only.
    FNameIndex.SetValue(key, position);
    return position;
}

int TZipEntries::ParseLocalHeaders(QIODevice* input) {
    for (int i = 0; i < Count(); ++i)
        if (!GetEntry(i)->ParseLocalHeader(input)) return -1;
    return 1;
}

int TCentralDirectory::Parse(QIODevice* input) {
    if (FEOCD.FindEndOfCentralDirectory(input) < 0) return -1;
    // ZIP64 end records are refused before their all-ones offsets are used.
    if (FEOCD.HasZip64Marker()) return -4;
    // The start offset is checked against the device size before seeking; the headers are then
    // read one after another from there.
    if (FEOCD.OffsetOfStartCD() > input->size() || !input->seek(FEOCD.OffsetOfStartCD())) return -2;
    // The total entry count decides how many headers are read; one short or mis-signed header
    // fails the whole directory.
    for (int i = 0; i < FEOCD.TotalEntries(); ++i) {
        auto header = std::make_unique<TCentralDirectoryFile>();
        if (!header->Parse(input)) return -2;
        FZes.Add(std::move(header));
    }
    return FZes.ParseLocalHeaders(input) == 1 ? 1 : -3;
}

// Archive -----------------------------------------------------------------------------------

TZipArchive::TZipArchive() : Fcd(std::make_unique<TCentralDirectory>()) {}

TZipArchive::~TZipArchive() = default;

bool TZipArchive::Fail(const QString& message) {
    FError = message;
    return false;
}

bool TZipArchive::OpenArchive(const QString& filename) {
    auto file = std::make_unique<QFile>(filename);
    if (!file->open(QIODevice::ReadOnly)) {
        // Clearing the device makes OpenFile refuse until another opening succeeds.
        FInputStream = nullptr;
        FOwnedStream.reset();
        return Fail(QStringLiteral("Cannot open file %1").arg(filename));
    }
    // Any earlier owned device is destroyed only now, after the new file has opened.
    FOwnedStream = std::move(file);
    FInputStream = FOwnedStream.get();
    return ReadDirectory();
}

bool TZipArchive::OpenArchive(QIODevice* stream) {
    // Released first, so a device the caller passes is never owned or deleted here.
    FOwnedStream.reset();
    FInputStream = stream;
    return ReadDirectory();
}

bool TZipArchive::OpenMemory(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    // The buffer is owned, so the archive reads from it until the next opening.
    FOwnedStream = std::move(buffer);
    FInputStream = FOwnedStream.get();
    return ReadDirectory();
}

bool TZipArchive::ReadDirectory() {
    // The mode is set even when reading fails; OpenFile then finds an empty directory and reports
    // no entry.
    FMode = ArchiveModeOpen;
    FError.clear();
    Fcd = std::make_unique<TCentralDirectory>();
    // A sequential device is refused because reading seeks to the end record, back to the
    // directory and to each local header.
    if (!FInputStream || !FInputStream->isReadable() || FInputStream->isSequential() ||
        Fcd->Parse(FInputStream) != 1) {
        Fcd = std::make_unique<TCentralDirectory>(); // nothing half-read stays listed
        return Fail(QStringLiteral("Can't open zip archive"));
    }
    return true;
}

std::unique_ptr<QIODevice> TZipArchive::OpenFile(const QString& filename) {
    if (FMode != ArchiveModeOpen || !FInputStream) {
        Fail(QStringLiteral("Can't open zip archive"));
        return nullptr;
    }
    QString error;
    // The entry device points at FInputStream, so it must not be used after the archive reopens or
    // its device goes away.
    auto stream = Fcd->Entries().OpenFile(filename, FInputStream, error);
    if (!stream) Fail(error);
    return stream;
}

bool TZipArchive::ReadFile(const QString& filename, QByteArray& out) {
    out.clear();
    const bool ok = CopyEntry(filename, [&out](const char* data, qint64 size) {
        out.append(data, size);
        return true;
    });
    // Partial data is dropped, so a false return never leaves part of an entry in out.
    if (!ok) out.clear();
    return ok;
}

bool TZipArchive::ExtractFile(const QString& filename, QIODevice* output, qint64 maxSize) {
    return CopyEntry(
        filename, [output](const char* data, qint64 size) { return output->write(data, size) == size; },
        maxSize);
}

bool TZipArchive::CopyEntry(const QString& filename, const Sink& sink, qint64 maxSize) {
    std::unique_ptr<QIODevice> stream = OpenFile(filename);
    if (!stream) return false;
    // OpenFile has just found an entry by the same name, so this lookup cannot come back empty.
    const TCentralDirectoryFile& central = Fcd->Entries().GetEntryByName(filename)->CentralFile();
    const qint64 expected = central.UnCompressedSize();
    // The data never grows past its declared size (below), so a size over the limit, up to 4 GiB,
    // is refused before anything is inflated.
    if (maxSize >= 0 && expected > maxSize)
        return Fail(QStringLiteral("%1: larger than %2 bytes").arg(filename).arg(maxSize));
    QByteArray chunk(kCopyChunk, Qt::Uninitialized);
    qint64 copied = 0;
    // crc32(0, nullptr, 0) gives zlib's starting value.
    uLong crc = crc32(0, nullptr, 0);
    // One byte more than declared is asked for, so that longer data is noticed, never kept.
    while (copied <= expected) {
        // Asks for one byte past what remains: with expected 10 and copied 8, it asks for 3, so
        // over-long data returns 3 and fails below, while exact data returns 2 and then 0.
        const qint64 got = stream->read(chunk.data(), qMin(kCopyChunk, expected - copied + 1));
        if (got < 0) return Fail(QStringLiteral("%1: %2").arg(filename, stream->errorString()));
        // A zero read ends the loop; the length check below tells a short entry from a complete
        // one.
        if (got == 0) break;
        if (copied + got > expected)
            return Fail(QStringLiteral("%1: longer than its declared size").arg(filename));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), static_cast<uInt>(got));
        // Data reaches the sink before the final CRC check, so an ExtractFile output already holds
        // the bytes when that check fails; ReadFile clears its own.
        if (!sink(chunk.constData(), got))
            return Fail(QStringLiteral("%1: cannot write the data").arg(filename));
        copied += got;
    }
    if (copied != expected) return Fail(QStringLiteral("%1: shorter than its declared size").arg(filename));
    // zlib's crc32 returns a uLong, which may be 64 bits wide; the cast keeps the 32-bit value the
    // header stores.
    if (static_cast<quint32>(crc) != central.Crc32())
        return Fail(QStringLiteral("%1: CRC-32 mismatch").arg(filename));
    return true;
}
