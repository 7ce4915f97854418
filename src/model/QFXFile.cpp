#include "model/QFXFile.h"

#include "platform/CodePage.h"

namespace {

QString JoinedLines(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace

QByteArray EncodeQFX(const QStringList& lines, const QString& encoding) {
    return EncodeQFX(lines, encoding, true);
}

// Windows-1252 and UTF-8 are encoded line by line straight into the result; the other code
// pages go through the platform's conversion of the whole text.
QByteArray EncodeQFX(const QStringList& lines, const QString& encoding, bool firstPiece) {
    if (encoding == QLatin1String("Japanese")) return EncodeText(JoinedLines(lines), CodePage::ShiftJis932);
    if (encoding == QLatin1String("Hebrew")) return EncodeText(JoinedLines(lines), CodePage::Windows1255);
    qsizetype units = 0;
    for (const QString& line : lines)
        units += line.size() + 2;
    QByteArray out;
    if (encoding == QLatin1String("Unicode")) {
        out.reserve(3 + units + units / 2);
        if (firstPiece) out.append("\xEF\xBB\xBF");
        for (const QString& line : lines) {
            AppendUtf8(out, line);
            out.append("\r\n", 2);
        }
        return out;
    }
    out.reserve(units);
    for (const QString& line : lines) {
        AppendWindows1252(out, line);
        out.append("\r\n", 2);
    }
    return out;
}
