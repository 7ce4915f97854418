// Builds small ZIP archives in memory for the tests of the archive reader and the self-update.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <zlib.h>

namespace testsupport {

// One archive entry; every field but name and data lets a test write headers that disagree with
// the data.
struct ZipItem {
    QByteArray name;
    QByteArray data;
    quint16 method = 8; // 0 stored, 8 deflated, anything else as given
    quint16 flags = 0;  // general-purpose bits of both headers
    quint32 externalAttributes = 0x20;
    bool badCrc = false;         // the headers carry a wrong CRC-32
    bool dataDescriptor = false; // local sizes and CRC 0, a descriptor after the data
    qint64 declaredSize = -1;    // uncompressed size written in the headers (-1: the real one)
    QByteArray centralExtra;     // extra field of the central header
};

// Build writes each item's local header and data in the order added, collects the central headers
// in a second buffer, then appends it and the end record.
class ZipBuilder {
public:
    ZipBuilder& Add(ZipItem item) {
        items_ << std::move(item);
        return *this;
    }
    ZipBuilder& Add(const QByteArray& name, const QByteArray& data, quint16 method = 8) {
        ZipItem item;
        item.name = name;
        item.data = data;
        item.method = method;
        return Add(std::move(item));
    }
    ZipBuilder& Comment(const QByteArray& comment) {
        comment_ = comment;
        return *this;
    }

    // Raw deflate, with negative window bits so no zlib header or trailer; the buffer is sized by
    // deflateBound so a single Z_FINISH call fits, then cut to total_out.
    static QByteArray Deflate(const QByteArray& data) {
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(static_cast<qsizetype>(z.total_out));
        deflateEnd(&z);
        return out;
    }

    QByteArray Build() const {
        QByteArray out;
        QByteArray central;
        for (const ZipItem& item : items_) {
            // Only method 8 is compressed; method 0 and any other number store the data unchanged,
            // so a reader sees raw bytes under an unknown method.
            const QByteArray packed = item.method == 8 ? Deflate(item.data) : item.data;
            // The CRC is over the uncompressed data.
            quint32 crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(item.data.constData()),
                                                     static_cast<uInt>(item.data.size())));
            if (item.badCrc) crc ^= 0x5A5A5A5A;
            // The compressed size stays the real one: with 100 bytes of data and declaredSize 10,
            // the headers claim 10 bytes uncompressed.
            const quint32 size =
                static_cast<quint32>(item.declaredSize < 0 ? item.data.size() : item.declaredSize);
            // Bit 3 tells a reader that CRC and sizes follow the data in a descriptor.
            const quint16 flags = item.flags | (item.dataDescriptor ? 0x0008 : 0);
            // The local header's offset, which the central header points back to.
            const quint32 offset = static_cast<quint32>(out.size());
            // Local header.
            U32(out, 0x04034B50);
            U16(out, 20);
            U16(out, flags);
            U16(out, item.method);
            // Modification time and date are both zero.
            U32(out, 0);
            U32(out, item.dataDescriptor ? 0 : crc);
            U32(out, item.dataDescriptor ? 0 : static_cast<quint32>(packed.size()));
            U32(out, item.dataDescriptor ? 0 : size);
            U16(out, static_cast<quint16>(item.name.size()));
            // The local header has no extra field; centralExtra goes only into the central header.
            U16(out, 0);
            out += item.name;
            out += packed;
            // The descriptor carries its optional signature, then the real CRC and sizes.
            if (item.dataDescriptor) {
                U32(out, 0x08074B50);
                U32(out, crc);
                U32(out, static_cast<quint32>(packed.size()));
                U32(out, size);
            }
            // Central header.
            U32(central, 0x02014B50);
            U16(central, 20);
            U16(central, 20);
            U16(central, flags);
            U16(central, item.method);
            U32(central, 0);
            U32(central, crc);
            U32(central, static_cast<quint32>(packed.size()));
            U32(central, size);
            U16(central, static_cast<quint16>(item.name.size()));
            U16(central, static_cast<quint16>(item.centralExtra.size()));
            // File comment length, disk number and internal attributes are all zero.
            U16(central, 0);
            U16(central, 0);
            U16(central, 0);
            U32(central, item.externalAttributes);
            U32(central, offset);
            central += item.name;
            central += item.centralExtra;
        }
        // The central directory starts right after the last item's data.
        const quint32 centralOffset = static_cast<quint32>(out.size());
        out += central;
        // End of central directory record: disk numbers zero, and the entry counts for this disk
        // and in total are equal, since there is one disk.
        U32(out, 0x06054B50);
        U16(out, 0);
        U16(out, 0);
        U16(out, static_cast<quint16>(items_.size()));
        U16(out, static_cast<quint16>(items_.size()));
        U32(out, static_cast<quint32>(central.size()));
        U32(out, centralOffset);
        U16(out, static_cast<quint16>(comment_.size()));
        out += comment_;
        return out;
    }

private:
    // Little-endian, as every ZIP field is written.
    static void U16(QByteArray& out, quint16 v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    }
    static void U32(QByteArray& out, quint32 v) {
        U16(out, static_cast<quint16>(v & 0xFFFF));
        U16(out, static_cast<quint16>(v >> 16));
    }

    QList<ZipItem> items_;
    QByteArray comment_;
};

} // namespace testsupport
