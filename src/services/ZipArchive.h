// Reader of ZIP archives (one disk, no ZIP64, no encryption; entries stored or deflated).
//
// An archive is opened from a file, from any random-access device the caller keeps, or from
// bytes in memory. Entries are listed by position and found by name without regard to case;
// an entry's data is read as a device, or whole into bytes or another device, checked against
// the CRC-32 and the length of the central directory.
#pragma once

#include "services/xlshash.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

enum TCompressionMethod : quint16 {
    cmStored = 0,
    cmShrunk,
    cmReduced1,
    cmReduced2,
    cmReduced3,
    cmReduced4,
    cmImploded,
    cmTokenizingReserved,
    cmDeflated = 8,
    cmDeflated64,
    cmDCLImploding,
    cmPKWAREReserved,
};

enum TArchiveMode { ArchiveModeNone, ArchiveModeOpen, ArchiveModeCreate };

// "\" becomes "/", a drive part up to ":/" (at position 2 or later) is dropped, then one
// leading "/".
QString NormalizeZipPath(const QString& name);

class TLocalFile {
public:
    // Reads the header at `offset`; false on a short read or a wrong signature.
    bool Parse(QIODevice* input, qint64 offset);
    qint64 Size() const { return FMinSize + FFilenameLength + FExtrafieldLength; }
    qint64 DataOffset() const { return FOffset; }
    quint32 CompressedSize() const { return FCompressedSize; }
    quint16 GeneralPurposeBitFlags() const { return FGeneralPurposeBitFlags; }
    QString FileName() const { return FFileName; }

private:
    quint32 FSignature = 0;
    quint16 FVersionNeededToExtract = 0;
    quint16 FGeneralPurposeBitFlags = 0;
    quint16 FCompressionMethod = 0;
    quint32 FLastModFileTimeDate = 0;
    quint32 FCrc32 = 0;
    quint32 FCompressedSize = 0;
    quint32 FUncompressedSize = 0;
    quint16 FFilenameLength = 0;
    quint16 FExtrafieldLength = 0;
    QString FFileName;
    qint64 FOffset = 0; // file position of the entry's data
    static constexpr qint64 FMinSize = 30;
};

class TCentralDirectoryFile {
public:
    // Reads the header at the device's position; false on a short read or a wrong signature.
    bool Parse(QIODevice* input);
    // The full 16-bit method, so that no other method passes for stored or deflated.
    quint16 CompressionMethod() const { return FCompressionMethod; }
    qint64 LocalFileHeaderOffset() const { return FRelativeOffsetOfLocalHeader; }
    QString FileName() const { return FFileName; }
    bool IsFolder() const { return (FExternalFileAttributes & FfaDirectory) != 0; }
    qint64 Size() const { return FMinSize + FFileNameLength + FExtraFieldLength + FFileCommentLength; }
    quint32 UnCompressedSize() const { return FUnCompressedSize; }
    quint32 CompressedSize() const { return FCompressedSize; }
    quint32 Crc32() const { return FCrc32; }
    quint16 GeneralPurposeBitFlags() const { return FGeneralPurposeBitFlags; }
    // A size or offset holds the ZIP64 marker, or the extra field carries ZIP64 values.
    bool HasZip64Marker() const;

private:
    quint32 FSignature = 0;
    quint16 FVersionMadeBy = 0;
    quint16 FVersionNeededToExtract = 0;
    quint16 FGeneralPurposeBitFlags = 0;
    quint16 FCompressionMethod = 0;
    quint32 FLastmodFileTimeDate = 0;
    quint32 FCrc32 = 0;
    quint32 FCompressedSize = 0;
    quint32 FUnCompressedSize = 0;
    quint16 FFileNameLength = 0;
    quint16 FExtraFieldLength = 0;
    quint16 FFileCommentLength = 0;
    quint16 FDiscNumberStart = 0;
    quint16 FInternalFileAttributes = 0;
    quint32 FExternalFileAttributes = 0;
    quint32 FRelativeOffsetOfLocalHeader = 0;
    QString FFileName;
    QByteArray FExtraField;
    static constexpr qint64 FMinSize = 46;
    static constexpr quint32 FfaDirectory = 16;
};

class TEndOfCentralDirectoryRecord {
public:
    // Finds the record nearest the end of the device and reads its fields; its offset, or -1.
    qint64 FindEndOfCentralDirectory(QIODevice* input);
    qint64 OffsetOfStartCD() const { return FOffsetOfStartCD; }
    int TotalEntries() const { return FTotalEntries; }
    qint64 Size() const { return FMinSize + FCommentLen; }
    bool HasZip64Marker() const;

private:
    void ParseFields(const uchar* record);

    quint16 FDiskNumber = 0;
    quint16 FStartDisk = 0;
    quint16 FThisDiskEntries = 0;
    quint16 FTotalEntries = 0;
    quint32 FSizeOfCD = 0;
    quint32 FOffsetOfStartCD = 0;
    quint16 FCommentLen = 0;
    qint64 FOffsetEOCD = -1;
    static constexpr qint64 FMinSize = 22;
    static constexpr qint64 FMaxSize = 65557;
};

class TZipEntry : public TObject {
public:
    explicit TZipEntry(std::unique_ptr<TCentralDirectoryFile> centralFile);

    bool ParseLocalHeader(QIODevice* input);
    // The entry's data, stored or inflated; none with `error` set for a folder, an encrypted or
    // ZIP64 entry or another method.
    std::unique_ptr<QIODevice> GetStream(QIODevice* input, QString& error) const;

    QString ZipFileName() const { return NormalizeZipPath(FCdFile->FileName()); }
    QString FileName() const { return FCdFile->FileName(); }
    bool IsFolder() const { return FCdFile->IsFolder(); }
    quint16 CompressionMethod() const { return FCdFile->CompressionMethod(); }
    const TCentralDirectoryFile& CentralFile() const { return *FCdFile; }

private:
    // A window on the stored data; its length comes from the central directory, which also
    // holds it when the local header leaves it to a data descriptor.
    std::unique_ptr<QIODevice> OpenDataWindow(QIODevice* input) const;

    std::unique_ptr<TCentralDirectoryFile> FCdFile;
    std::unique_ptr<TLocalFile> FLFile;
};

class TZipEntries {
public:
    TZipEntries() = default;
    TZipEntries(const TZipEntries&) = delete;
    TZipEntries& operator=(const TZipEntries&) = delete;

    int Count() const { return FIndexItem.Count(); }
    TZipEntry* GetEntry(int i) const;
    TZipEntry* GetEntryByName(const QString& name) const;
    bool Exists(const QString& filename) const { return GetEntryByName(filename) != nullptr; }
    std::unique_ptr<QIODevice> OpenFile(const QString& filename, QIODevice* input, QString& error) const;
    quint32 GetUncompressedSize(const QString& FileName) const;

    // Stores the entry at the next position; a later entry of an equal name takes the name.
    int Add(std::unique_ptr<TCentralDirectoryFile> item);
    int Add(std::unique_ptr<TZipEntry> item);
    // 1 when every local header was read, else the first failure (-1).
    int ParseLocalHeaders(QIODevice* input);

private:
    THashInteger FNameIndex; // lower-case normalised name -> position
    TObjectArray FIndexItem; // position -> entry, owned
};

class TCentralDirectory {
public:
    // 1 read; -1 no end record; -2 a bad central header; -3 a bad local header; -4 ZIP64.
    int Parse(QIODevice* input);
    TZipEntries& Entries() { return FZes; }
    const TZipEntries& Entries() const { return FZes; }

private:
    TEndOfCentralDirectoryRecord FEOCD;
    TZipEntries FZes;
};

class TZipArchive {
public:
    TZipArchive();
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Each reads the archive's directory; false with ErrorString() set when it cannot.
    bool OpenArchive(const QString& filename);
    // A random-access device open for reading that the caller keeps.
    bool OpenArchive(QIODevice* stream);
    bool OpenMemory(const QByteArray& bytes);
    QString ErrorString() const { return FError; }

    // The data of the named entry, or none (ErrorString() tells why).
    std::unique_ptr<QIODevice> OpenFile(const QString& filename);
    // The whole data of the named entry, checked against the CRC-32 and length of the central
    // directory; false with ErrorString() set when it cannot be read whole and intact.
    bool ReadFile(const QString& filename, QByteArray& out);
    // Likewise, writing the data into `output` piece by piece; an entry larger than `maxSize`
    // bytes (when not negative) is refused before a byte is inflated.
    bool ExtractFile(const QString& filename, QIODevice* output, qint64 maxSize = -1);

    TZipEntries& ZipEntries() { return Fcd->Entries(); }
    // Always false: nothing asks an archive this way.
    bool Exists(const QString&) const { return false; }

private:
    using Sink = std::function<bool(const char* data, qint64 size)>;
    bool ReadDirectory();
    bool CopyEntry(const QString& filename, const Sink& sink, qint64 maxSize = -1);
    bool Fail(const QString& message);

    QIODevice* FInputStream = nullptr;
    std::unique_ptr<QIODevice> FOwnedStream;
    std::unique_ptr<TCentralDirectory> Fcd; // made anew by every opening
    TArchiveMode FMode = ArchiveModeNone;
    QString FError;
};
