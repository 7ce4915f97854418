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

// The sink hands lines on in pieces of whole lines, which are encoded as they come (a surrogate
// pair never spans a line break, so the pieces encode as the whole text would).
TQFXEncoder::TQFXEncoder(const QString& encoding, Output output, bool withByteOrderMark)
    : TOFXLineSink(kPieceSize), output_(std::move(output)) {
    if (encoding == QLatin1String("Japanese")) {
        codePage_ = CodePage::ShiftJis932;
    } else if (encoding == QLatin1String("Hebrew")) {
        codePage_ = CodePage::Windows1255;
    } else if (encoding == QLatin1String("Unicode")) {
        codePage_ = CodePage::Utf8;
        if (withByteOrderMark) bytes_.append("\xEF\xBB\xBF");
    }
}

TQFXEncoder::~TQFXEncoder() = default;

void TQFXEncoder::TakeText(QStringView text) {
    if (codePage_ == CodePage::Windows1252 || codePage_ == CodePage::Utf8) {
        const qsizetype start = bytes_.size();
        bytes_.resize(start + (codePage_ == CodePage::Utf8 ? 3 : 1) * text.size());
        char* const end = codePage_ == CodePage::Utf8 ? EncodeUtf8(text, bytes_.data() + start)
                                                      : EncodeWindows1252(text, bytes_.data() + start);
        bytes_.resize(end - bytes_.constData());
    } else {
        bytes_.append(EncodeText(text.toString(), codePage_));
    }
    output_(bytes_);
    bytes_.truncate(0);
}

void TQFXEncoder::Flush() {
    HandOn();
    if (bytes_.isEmpty()) return; // a byte-order mark alone
    output_(bytes_);
    bytes_.truncate(0);
}
