#include "model/QFXFile.h"

#include "platform/CodePage.h"

QByteArray EncodeQFX(const QStringList& lines, const QString& encoding) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    if (encoding == QLatin1String("Japanese")) return EncodeText(text, CodePage::ShiftJis932);
    if (encoding == QLatin1String("Hebrew")) return EncodeText(text, CodePage::Windows1255);
    if (encoding == QLatin1String("Unicode")) return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return EncodeText(text, CodePage::Windows1252);
}
