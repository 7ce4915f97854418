// Text encodings of statement files and of the written QFX file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

enum class CodePage {
    Windows1252, // Western
    Windows1255, // Hebrew
    ShiftJis932, // Japanese
    UsAscii,     // 20127
    Utf8,
};

// Bytes of a text file as the system reads text: a byte-order mark (UTF-8, UTF-16 LE/BE) wins;
// otherwise UTF-8 when the bytes are valid UTF-8, else Windows-1252 (real statement files are
// often Windows-1252 whatever they declare).
QString DecodeSystemText(const QByteArray& bytes);
// UTF-8 bytes as QString::fromUtf8 decodes them, except that a U+FEFF at their start stays a
// character: only the first bytes of a file can be its byte-order mark, and these bytes may be
// from its middle (or follow the mark).
QString DecodeUtf8Inside(QByteArrayView bytes);
QString DecodeWindows1252(const QByteArray& bytes);

// Splits text into lines at CR LF, LF or a lone CR, as a text list loads a file; a final line
// break does not add an empty line.
QStringList SplitLines(const QString& text);
// The same lines as views into `text`, which must outlive them.
QList<QStringView> SplitLineViews(QStringView text);

// Encodes text in a code page; a character the code page cannot hold becomes "?".
QByteArray EncodeText(const QString& text, CodePage codePage);

// Every character outside ASCII becomes one ASCII character: its base letter when it has one
// ("é" -> "e"), otherwise "?".
QString ReduceToAscii(const QString& text);

// Writes the Windows-1252 bytes of text at out, which has room for text.size() bytes, as
// EncodeText encodes them; returns the end of what it wrote.
char* EncodeWindows1252(QStringView text, char* out);
// Writes the UTF-8 bytes of text at out, which has room for 3 * text.size() bytes, as
// QString::toUtf8 writes them ("?" for a lone surrogate); returns the end of what it wrote.
char* EncodeUtf8(QStringView text, char* out);

// Appends the Windows-1252 bytes of text to out, as EncodeText does: a character the code page
// cannot hold becomes "?" (one "?" for a surrogate pair, one for a lone surrogate).
void AppendWindows1252(QByteArray& out, QStringView text);
// Appends the UTF-8 bytes of text to out, as QString::toUtf8 writes them ("?" for a lone surrogate).
void AppendUtf8(QByteArray& out, QStringView text);
