// The one HTTP client of the program, over libcurl.
//
// Every request is synchronous and uses a fresh handle. Only HTTPS with certificate and host
// checks is accepted; plain HTTP is accepted only to a loopback address and only after
// SetLoopbackHttpAllowed(true) (tests). Redirects are not followed. A request succeeds when the
// transfer completed and the status is 2xx; anything else is a failure.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace Http {

// Bytes received so far and the declared content length (0 when the server declared none).
// Returning false stops the transfer; the response then has `cancelled` set.
using ProgressFn = std::function<bool(qint64 received, qint64 total)>;
// Receives the body piece by piece instead of collecting it; false stops the transfer.
using DataFn = std::function<bool(const char* data, qsizetype size)>;

struct Options {
    int connectTimeoutMs = 15000; // establishing the connection, TLS included
    int totalTimeoutMs = 60000;   // the whole request; 0 means no limit
    // Gives up when fewer than lowSpeedBytesPerSecond arrive per second for lowSpeedSeconds
    // (both above 0): a stalled download ends without a limit on its whole length.
    int lowSpeedBytesPerSecond = 0;
    int lowSpeedSeconds = 0;
    ProgressFn progress;
    DataFn onData; // when set, the body is not kept in Response::body
    // A body larger than this fails the request, whether kept or handed to onData: a declared
    // length over it before any byte is taken, a body without one once it grows over it.
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    QString userAgent;         // empty: no User-Agent header
    QList<QByteArray> headers; // extra lines "Name: value"
};

struct Response {
    bool ok = false;           // transfer complete and status 2xx
    long status = 0;           // HTTP status, 0 when no response arrived
    QByteArray body;           // the body (also of an error status), unless Options::onData took it
    qint64 contentLength = -1; // the declared length, -1 when none
    bool timedOut = false;
    bool cancelled = false; // a callback stopped the transfer
    QString error;          // why the request failed; empty on success
};

using Fields = QList<QPair<QString, QString>>;

struct FilePart {
    QString fieldName;
    QString filePath;
    QString contentType; // empty: application/octet-stream
};

Response Get(const QString& url, const Options& options = {});
Response Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
              const Options& options = {});
// multipart/form-data with the text fields in order, then the file part when it has a path.
Response PostMultipart(const QString& url, const Fields& fields, const FilePart& file,
                       const Options& options = {});

// True when a request to `url` would be made (scheme and host pass the rules above).
bool IsAllowedUrl(const QString& url);

// RFC 3986 percent-encoding of the UTF-8 bytes: every byte but A-Z a-z 0-9 - . _ ~ becomes %XX.
QByteArray PercentEncode(const QString& s);
// name=value pairs, both percent-encoded, joined by "&".
QByteArray EncodeForm(const Fields& fields);
// `url` with name=value appended to its query ("?" or "&" as needed), both percent-encoded.
QString AddQueryValue(const QString& url, const QString& name, const QString& value);

// Lets plain HTTP reach 127.0.0.0/8, ::1 and localhost. Off at start; tests switch it on.
void SetLoopbackHttpAllowed(bool allowed);
bool LoopbackHttpAllowed();

} // namespace Http
