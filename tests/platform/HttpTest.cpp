/*
 * Tests the Http wrapper against a LoopbackServer that records every request it receives, so each
 * test can check both the returned Response and what actually reached the wire. The tests cover
 * which URLs may be fetched, how statuses, bodies and multipart uploads are handled, and the three
 * time limits. They also cover progress and streaming callbacks, cancellation, body size caps,
 * certificate refusal and percent-encoding. Whether plain http to loopback is allowed is a
 * process-wide switch. Most tests turn it on first, yet LoopbackHttpIsOffAfterReset expects it to
 * read off when that test starts.
 */
#include "platform/http/Http.h"

#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using testsupport::LoopbackServer;

namespace {

// Times the call on steady_clock, which is monotonic, so a wall-clock change during a timing test
// cannot skew the result.
qint64 MillisecondsOf(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// A loopback port that accepts no connection: its listen queue is full, so a further SYN is
// dropped and the client waits for its connect time-out.
class FullListenQueue {
public:
    // The sockaddr starts zeroed, so sin_port is 0 and bind picks a free port, which getsockname
    // then reads back. The backlog of 0 together with the two filler connects leaves no room in
    // the queue for the connection under test.
    FullListenQueue() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 0);
        // getsockname needs len to hold the buffer size on entry.
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        // The port comes back in network byte order.
        port_ = ntohs(a.sin_port);
        // Each filler is non-blocking, so its connect returns at once instead of stalling the
        // constructor while the queue fills. The 100 ms sleep gives the fillers time to occupy the
        // queue before the test connects.
        for (int& fd : fillers_) {
            fd = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        ::usleep(100000);
    }
    // The fillers stay open for the object's whole life, which keeps the queue full while the test
    // runs.
    ~FullListenQueue() {
        for (int fd : fillers_)
            ::close(fd);
        ::close(listener_);
    }
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    int fillers_[2] = {-1, -1};
};

} // namespace

// Each URL is checked with the switch off and then on. With it off, only https passes, and the
// scheme match ignores case. With it on, plain http also passes, but only for loopback hosts: any
// 127.x address, localhost or [::1]. A host that merely begins with a loopback-looking label, a
// private address, another scheme, text that is no URL, and the empty string are refused either
// way.
TEST(Http, OnlyHttpsOrLoopbackHttpWhenSwitchedOn) {
    struct Case {
        const char* url;
        bool allowedOff;
        bool allowedOn;
    };
    const Case cases[] = {
        {"https://download.example.com/x.inf", true, true},
        {"HTTPS://www.example.com/", true, true},
        {"http://www.example.com/activate", false, false},
        {"http://127.0.0.1:8080/x", false, true},
        {"http://127.1.2.3/x", false, true},
        {"http://localhost:99/", false, true},
        {"http://[::1]:99/", false, true},
        {"http://127.0.0.1.example.com/", false, false},
        {"http://10.0.0.1/", false, false},
        {"ftp://127.0.0.1/file", false, false},
        {"file:///etc/passwd", false, false},
        {"not an address", false, false},
        {"", false, false},
    };
    // The switch is set before each check, so no result depends on the previous iteration.
    for (const Case& c : cases) {
        Http::SetLoopbackHttpAllowed(false);
        EXPECT_EQ(Http::IsAllowedUrl(QString::fromLatin1(c.url)), c.allowedOff) << c.url;
        Http::SetLoopbackHttpAllowed(true);
        EXPECT_EQ(Http::IsAllowedUrl(QString::fromLatin1(c.url)), c.allowedOn) << c.url;
    }
}

// With the switch off, Get refuses a loopback http URL before connecting. The result is status 0
// with an error text, and the server records no request.
TEST(Http, LoopbackHttpIsOffAfterReset) {
    EXPECT_FALSE(Http::LoopbackHttpAllowed());
    LoopbackServer server;
    const Http::Response r = Http::Get(server.Url("/ok"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(server.Requests().empty()); // refused before any connection
}

// Only a 2xx status is a success. A failing status is still reported in status, and error is
// filled exactly when ok is false.
TEST(Http, AnyStatusButTwoHundredsIsAFailure) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    struct Case {
        const char* path;
        bool ok;
        long status;
    };
    const Case cases[] = {
        {"/ok", true, 200}, {"/missing", false, 404}, {"/error", false, 500}, {"/moved", false, 302}};
    for (const Case& c : cases) {
        const Http::Response r = Http::Get(server.Url(c.path));
        EXPECT_EQ(r.ok, c.ok) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.error.isEmpty(), c.ok) << c.path;
    }
    // The body is compared byte for byte after UTF-8 decoding, so the non-ASCII bytes must arrive
    // unchanged.
    EXPECT_EQ(QString::fromUtf8(Http::Get(server.Url("/ok")).body), QString::fromUtf8("thanks \xC3\xA9"));
    // The redirect is not followed: one request per call.
    EXPECT_EQ(server.Requests().size(), 5u);
}

// The body, content type and user agent reach the server verbatim. The %20 already in the body is
// not encoded again.
TEST(Http, PostSendsBodyAndContentType) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    Http::Options options;
    options.userAgent = QStringLiteral("Tester/1");
    const Http::Response r =
        Http::Post(server.Url("/ok"), "a=1&b=%20", "application/x-www-form-urlencoded", options);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "a=1&b=%20");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].userAgent, "Tester/1");
}

// The server splits the multipart body into parts keyed by field name. The file part carries only
// the file name without its directory, the given content type and the file's bytes. The text
// fields arrive as raw UTF-8.
TEST(Http, MultipartCarriesFieldsAndFile) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("de.lng"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TfmMain]\n10003=Datei\n");
    f.close();
    const Http::Fields fields = {{QStringLiteral("type"), QStringLiteral("Nimbrell")},
                                 {QStringLiteral("language"), QString::fromUtf8("Fran\xC3\xA7"
                                                                                "ais")}};
    const Http::Response r = Http::PostMultipart(
        server.Url("/ok"), fields, {QStringLiteral("file"), path, QStringLiteral("text/plain")});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& files = requests[0].files;
    ASSERT_EQ(files.count("type"), 1u);
    EXPECT_EQ(files.find("type")->second.content, "Nimbrell");
    EXPECT_EQ(files.find("language")->second.content, "Fran\xC3\xA7"
                                                      "ais");
    ASSERT_EQ(files.count("file"), 1u);
    EXPECT_EQ(files.find("file")->second.filename, "de.lng");
    EXPECT_EQ(files.find("file")->second.content_type, "text/plain");
    EXPECT_EQ(files.find("file")->second.content, "[TfmMain]\n10003=Datei\n");

    // A missing file is refused before anything is sent.
    EXPECT_FALSE(Http::PostMultipart(server.Url("/ok"), fields, {QStringLiteral("file"), path + "x", {}}).ok);
    EXPECT_EQ(server.Requests().size(), 1u);
}

// /stall holds the answer back. Finishing well before StallSeconds shows that the 1 s total limit
// ended the call and set timedOut.
TEST(Http, TotalTimeOutEndsAStalledAnswer) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    Http::Options options;
    options.connectTimeoutMs = 1000;
    options.totalTimeoutMs = 1000;
    Http::Response r;
    const qint64 ms = MillisecondsOf([&] { r = Http::Get(server.Url("/stall"), options); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.timedOut);
    EXPECT_LT(ms, (LoopbackServer::StallSeconds - 1) * 1000);
}

// A download has no limit on its whole length, but one that stops delivering is given up.
TEST(Http, LowSpeedLimitEndsAStalledAnswerWithoutATotalLimit) {
    // A totalTimeoutMs of 0 sets no overall limit. Fewer than 1 byte per second for 1 second is
    // then what ends the stalled answer.
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    Http::Options options;
    options.totalTimeoutMs = 0;
    options.lowSpeedBytesPerSecond = 1;
    options.lowSpeedSeconds = 1;
    Http::Response r;
    const qint64 ms = MillisecondsOf([&] { r = Http::Get(server.Url("/stall"), options); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.timedOut);
    EXPECT_LT(ms, (LoopbackServer::StallSeconds - 1) * 1000);
}

// Nothing accepts the connection, so no answer ever comes and status stays 0. The 10 s bound sits
// far below the 30 s total limit, so it can only be met if the 1 s connect limit ended the call.
TEST(Http, ConnectTimeOutEndsAnUnansweredConnection) {
    Http::SetLoopbackHttpAllowed(true);
    FullListenQueue queue;
    Http::Options options;
    options.connectTimeoutMs = 1000;
    options.totalTimeoutMs = 30000;
    Http::Response r;
    const qint64 ms = MillisecondsOf(
        [&] { r = Http::Get(QStringLiteral("http://127.0.0.1:%1/").arg(queue.Port()), options); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(ms, 10000);
}

// When onData is set, the body goes to the callback instead of Response::body. contentLength and
// the progress total both come from the declared length, and the last progress call sees every
// byte received.
TEST(Http, ProgressReportsTheDeclaredLengthAndCanCancel) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    qint64 lastReceived = 0, lastTotal = 0;
    QByteArray collected;
    Http::Options options;
    options.progress = [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
        return true;
    };
    options.onData = [&](const char* data, qsizetype size) {
        collected.append(data, size);
        return true;
    };
    const Http::Response full = Http::Get(server.Url("/big"), options);
    ASSERT_TRUE(full.ok) << full.error.toStdString();
    EXPECT_TRUE(full.body.isEmpty()); // went to onData
    EXPECT_EQ(collected.size(), LoopbackServer::BigSize);
    EXPECT_EQ(full.contentLength, LoopbackServer::BigSize);
    EXPECT_EQ(lastTotal, LoopbackServer::BigSize);
    EXPECT_EQ(lastReceived, LoopbackServer::BigSize);

    Http::Options cancelling;
    // The callback returns true only while nothing has arrived, so the first call after data
    // arrives cancels the transfer and sets cancelled.
    cancelling.progress = [](qint64 received, qint64) { return received == 0; };
    const Http::Response cancelled = Http::Get(server.Url("/big"), cancelling);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.cancelled);

    Http::Options small;
    // The 1000-byte cap is below the declared size of /big, so the whole answer is refused.
    small.maxBodyBytes = 1000;
    const Http::Response tooLarge = Http::Get(server.Url("/big"), small);
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_EQ(tooLarge.error, QStringLiteral("response too large"));
    // A body handed on piece by piece had no limit; a declared length over it now gives no byte.
    QByteArray streamed;
    // onData is added to the same capped options. The declared length alone triggers the refusal,
    // before any byte is handed to the callback.
    small.onData = [&](const char* data, qsizetype size) {
        streamed.append(data, size);
        return true;
    };
    const Http::Response refused = Http::Get(server.Url("/big"), small);
    EXPECT_EQ(refused.error, QStringLiteral("response too large"));
    EXPECT_TRUE(streamed.isEmpty());
}

// Given a certificate and key, the server speaks TLS with a certificate the client does not trust.
// The handshake fails, so there is no status, the error mentions the certificate, and no request
// is recorded.
TEST(Http, UntrustedCertificateIsRefused) {
    LoopbackServer server(testsupport::FixturePath("platform/loopback-cert.pem").toStdString(),
                          testsupport::FixturePath("platform/loopback-key.pem").toStdString());
    Http::Options options;
    options.connectTimeoutMs = 5000;
    options.totalTimeoutMs = 5000;
    const Http::Response r = Http::Get(server.Url("/ok"), options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.error.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
        << r.error.toStdString();
    EXPECT_TRUE(server.Requests().empty());
}

// The unreserved characters ~ - . _ and ASCII letters and digits stay as they are. A blank becomes
// %20, not +, and non-ASCII characters become their UTF-8 bytes. EncodeForm joins pairs with & and
// keeps an empty value as "v=". AddQueryValue starts the query with ? or appends with &, and keeps
// any fragment at the end.
TEST(Http, PercentEncoding) {
    EXPECT_EQ(Http::PercentEncode(QString::fromUtf8("a b&c=d/\xC3\xA9~-._")),
              QByteArray("a%20b%26c%3Dd%2F%C3%A9~-._"));
    EXPECT_EQ(Http::EncodeForm(
                  {{QStringLiteral("app"), QStringLiteral("N & M")}, {QStringLiteral("v"), QString()}}),
              QByteArray("app=N%20%26%20M&v="));
    EXPECT_EQ(
        Http::AddQueryValue(QStringLiteral("https://h/p"), QStringLiteral("m"), QStringLiteral("A-1 b")),
        QStringLiteral("https://h/p?m=A-1%20b"));
    EXPECT_EQ(
        Http::AddQueryValue(QStringLiteral("https://h/p?a=1#top"), QStringLiteral("m"), QStringLiteral("&")),
        QStringLiteral("https://h/p?a=1&m=%26#top"));
}
