/*
 * Sends forms to a LoopbackServer, which answers by path and records each request with its content
 * type, body and decoded parameters. Each test that sends allows loopback plain HTTP first.
 * PostForm and PostFormNoReply send name=value entries URL-encoded, and NotifyInstalled builds
 * such a list from its arguments. NotifyInstalled must return quietly on every outcome within its
 * timeouts, which are restored between tests.
 */
#include "services/utils_www.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

#include <chrono>
#include <gtest/gtest.h>

using testsupport::LoopbackServer;

namespace {

// A 32-character upper-case value in the form NotifyInstalled sends as cin.
const QString kCin = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

} // namespace

TEST(PostForm, SendsEncodedFieldsAndReadsTheReply) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    QString reply = "stale";
    // Each entry splits at its first '='. The name stays as it is and the value is
    // percent-encoded, so "A & B" becomes A%20%26%20B. Every pair, the last included, is followed
    // by '&'.
    const QStringList list{"app=A & B", "note=x=1 y", "city=Z\xC3\xBCrich", "=", "empty="};
    ASSERT_TRUE(PostForm(server.Url("/ok"), list, reply));
    // The reply body is decoded as UTF-8 and replaces the stale text.
    EXPECT_EQ(reply, QString::fromUtf8("thanks \xC3\xA9"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(r.body, "app=A%20%26%20B&note=x%3D1%20y&city=Z%C3%BCrich&=&empty=&");
    // The service sees each value whole: "&", "=" and blanks no longer shift the fields.
    EXPECT_EQ(r.params.find("app")->second, "A & B");
    EXPECT_EQ(r.params.find("note")->second, "x=1 y");
    EXPECT_EQ(r.params.find("city")->second, "Z\xC3\xBCrich");
    EXPECT_TRUE(PostFormNoReply(server.Url("/ok"), list));
}

TEST(PostForm, ErrorStatusGivesFalseAndNoReply) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    for (const char* path : {"/missing", "/error"}) {
        QString reply = "stale";
        // A not-found or error status gives false and clears reply.
        EXPECT_FALSE(PostForm(server.Url(path), {"a=1"}, reply)) << path;
        EXPECT_TRUE(reply.isEmpty()) << path;
    }
    QString reply = "stale";
    EXPECT_FALSE(PostForm("http://www.example.com/activate", {"a=1"}, reply)); // plain HTTP off the machine
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(NotifyInstalled, PostsTheFirstRunFields) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    // cin is trimmed and upper-cased, which gives kCin. installed=1 and os=linux follow in both
    // requests.
    NotifyInstalled(server.Url("/ok"), "Nimbrell", "0.1.0-store x", "  0123456789abcdef0123456789abcdef ");
    NotifyInstalled(server.Url("/ok"), "Nimbrell", "", kCin);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body,
              "app=Nimbrell&version=0.1.0-store%20x&cin=" + kCin.toStdString() + "&installed=1&os=linux&");
    EXPECT_EQ(requests[0].params.find("version")->second, "0.1.0-store x");
    // An empty field is left out.
    EXPECT_EQ(requests[1].body, "app=Nimbrell&cin=" + kCin.toStdString() + "&installed=1&os=linux&");
    EXPECT_EQ(requests[1].params.count("version"), 0u);
}

TEST(NotifyInstalled, NeverFailsAndNeverHangs) {
    EXPECT_EQ(NotifyInstalledTimeouts().connectMs, 5000);
    EXPECT_EQ(NotifyInstalledTimeouts().totalMs, 10000);
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    // One-second timeouts end the call well before the server's stall does.
    SetNotifyInstalledTimeouts({1000, 1000});
    const auto start = std::chrono::steady_clock::now();
    NotifyInstalled(server.Url("/stall"), "Nimbrell", "1", kCin);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_LT(ms, (LoopbackServer::StallSeconds - 1) * 1000);
    EXPECT_EQ(server.Requests().size(), 1u);

    // An error status, a refused connection and an unparsable address all return without throwing.
    NotifyInstalled(server.Url("/error"), "Nimbrell", "1", kCin);
    NotifyInstalled("http://127.0.0.1:1/activate", "Nimbrell", "1", kCin); // nobody listens
    NotifyInstalled("not an address", "Nimbrell", "1", kCin);
}

TEST(NotifyInstalled, TimeOutsAreResetBetweenTests) {
    // The test before lowered these to 1000 ms, so seeing the defaults shows they were restored.
    EXPECT_EQ(NotifyInstalledTimeouts().connectMs, 5000);
    EXPECT_EQ(NotifyInstalledTimeouts().totalMs, 10000);
}

TEST(Md5Hex, UpperCaseDigest) {
    // Md5Hex returns the digest as upper-case hexadecimal.
    EXPECT_EQ(Md5Hex(""), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(Md5Hex("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}
