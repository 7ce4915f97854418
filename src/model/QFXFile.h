// The bytes of a QFX file from the writer's lines.
#pragma once

#include "model/OFXParser.h"
#include "platform/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

// Every line followed by CR LF (the last one too), encoded by the output encoding's name:
// "Japanese" code page 932, "Hebrew" code page 1255, "Unicode" UTF-8 with a byte-order mark,
// "Western" and any other name Windows-1252. Characters the code page cannot hold become "?".
QByteArray EncodeQFX(const QStringList& lines, const QString& encoding);
// The same for one piece of a file written in several pieces: only the first piece of a
// "Unicode" file carries the byte-order mark.
QByteArray EncodeQFX(const QStringList& lines, const QString& encoding, bool firstPiece);

// A sink for the writer that encodes its lines a piece of whole lines at a time, as EncodeQFX
// encodes them, and hands the bytes on piece by piece, so that a file of any size is written
// without holding it. Flush after the last line.
class TQFXEncoder final : public TOFXLineSink {
public:
    using Output = std::function<void(QByteArrayView bytes)>;

    // `withByteOrderMark`: a "Unicode" file starts with the byte-order mark.
    TQFXEncoder(const QString& encoding, Output output, bool withByteOrderMark = true);
    ~TQFXEncoder() override;
    TQFXEncoder(const TQFXEncoder&) = delete;
    TQFXEncoder& operator=(const TQFXEncoder&) = delete;

    // Encodes every line written so far and hands the bytes on.
    void Flush();

protected:
    void TakeText(QStringView text) override;

private:
    CodePage codePage_ = CodePage::Windows1252;
    Output output_;
    QByteArray bytes_; // encoded, not yet handed on
};
