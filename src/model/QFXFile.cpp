#include "model/QFXFile.h"

namespace {

// Encoded text is handed on once this much has gathered.
constexpr qsizetype kPieceSize = 64 * 1024;

} // namespace

QByteArray EncodeQFX(const QStringList& lines, const QString& encoding) {
    return EncodeQFX(lines, encoding, true);
}

QByteArray EncodeQFX(const QStringList& lines, const QString& encoding, bool firstPiece) {
    QByteArray out;
    TQFXEncoder encoder(
        encoding, [&out](QByteArrayView bytes) { out.append(bytes); }, firstPiece);
    for (const QString& line : lines) {
        encoder.Add(line);
        encoder.EndLine();
    }
    encoder.Flush();
    return out;
}

// Windows-1252 and UTF-8 are encoded line by line; the other code pages go through the
// platform's conversion a piece of whole lines at a time.
TQFXEncoder::TQFXEncoder(const QString& encoding, Output output, bool withByteOrderMark)
    : scheme_(Scheme::Windows1252), codePage_(CodePage::Windows1252), output_(std::move(output)) {
    if (encoding == QLatin1String("Japanese")) {
        scheme_ = Scheme::Platform;
        codePage_ = CodePage::ShiftJis932;
    } else if (encoding == QLatin1String("Hebrew")) {
        scheme_ = Scheme::Platform;
        codePage_ = CodePage::Windows1255;
    } else if (encoding == QLatin1String("Unicode")) {
        scheme_ = Scheme::Utf8;
        if (withByteOrderMark) {
            bytes_ = QByteArray("\xEF\xBB\xBF");
            used_ = bytes_.size();
        }
    }
}

TQFXEncoder::~TQFXEncoder() = default;

void TQFXEncoder::TakeLine(QStringView line) {
    if (scheme_ == Scheme::Platform) {
        text_.append(line);
        text_.append(u"\r\n");
        if (text_.size() >= kPieceSize) Flush();
        return;
    }
    // Room for the longest encoding of the line and its break.
    const qsizetype room = (scheme_ == Scheme::Utf8 ? 3 : 1) * line.size() + 2;
    if (bytes_.size() - used_ < room) bytes_.resize(used_ + room + kPieceSize);
    char* d = bytes_.data() + used_;
    d = scheme_ == Scheme::Utf8 ? EncodeUtf8(line, d) : EncodeWindows1252(line, d);
    *d++ = '\r';
    *d++ = '\n';
    used_ = d - bytes_.constData();
    if (used_ >= kPieceSize) Flush();
}

void TQFXEncoder::Flush() {
    if (!text_.isEmpty()) {
        const QByteArray encoded = EncodeText(text_, codePage_);
        text_.truncate(0);
        output_(encoded);
    }
    if (used_ == 0) return;
    output_(QByteArrayView(bytes_.constData(), used_));
    used_ = 0;
}
