// The settings file reader: any file reads, and every value it gives is written back and read
// again unchanged.
#include "FuzzSupport.h"
#include "platform/IniFile.h"

#include <QFile>

namespace {

// What a value becomes when stored: line breaks inside it are kept as blanks.
QString Stored(QString value) {
    value.replace(QChar('\r'), QChar(' '));
    value.replace(QChar('\n'), QChar(' '));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QString path = FuzzWriteFile(QStringLiteral("settings.ini"), FuzzBytes(data, size));
    if (path.isEmpty()) return 0;
    TIniFile ini(path);
    const QList<QPair<QString, QString>> pairs = ini.ReadSectionPairs(QStringLiteral("main"));
    ini.ReadString(QStringLiteral("main"), QStringLiteral("language"), QString());
    ini.SectionExists(QStringLiteral("mappings"));

    const QString copyPath = FuzzScratchFolder() + QStringLiteral("/copy.ini");
    QFile::remove(copyPath);
    TIniFile copy(copyPath);
    // The first occurrence of a key wins, as on reading.
    for (const auto& pair : pairs)
        copy.WriteString(QStringLiteral("main"), pair.first,
                         ini.ReadString(QStringLiteral("main"), pair.first, QString()));
    try {
        copy.UpdateFile();
    } catch (const EIniFileException&) {
        return 0;
    }
    TIniFile again(copyPath);
    for (const auto& pair : pairs) {
        const QString value = ini.ReadString(QStringLiteral("main"), pair.first, QString());
        FuzzCheck(again.ReadString(QStringLiteral("main"), pair.first, QString()) == Stored(value),
                  "a value reads back as it was written");
    }
    return 0;
}
