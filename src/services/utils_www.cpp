/*
 * Posts HTML forms to a web address and sends the first-run notification. FormBody turns
 * name=value lines into a request body, and PostForm adds a default user agent and a charset
 * header before passing it to Http::Post. NotifyInstalled builds its own fields and reads the
 * notification timeouts, which SetNotifyInstalledTimeouts may change. Those timeouts are the
 * file's only shared state, and ResetWebState puts them back to 5 s and 10 s.
 */
#include "services/utils_www.h"

#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <QCryptographicHash>

#ifndef NIMBRELL_VERSION
// Without a version from the build, the default user agent is just "Nimbrell/".
#define NIMBRELL_VERSION ""
#endif

namespace {

constexpr TWebTimeouts kNotifyTimeouts{5000, 10000};
TWebTimeouts g_notifyTimeouts = kNotifyTimeouts;

void ResetWebState() {
    g_notifyTimeouts = kNotifyTimeouts;
}
const StateResetRegistrar g_reset(&ResetWebState);

// Each line gives one name=value pair, with both parts percent-encoded, and every pair is followed
// by "&".
QByteArray FormBody(const QStringList& list) {
    QByteArray body;
    for (const QString& line : list) {
        body += Http::PercentEncode(NameOfLine(line));
        body += '=';
        body += Http::PercentEncode(ValueOfLine(line));
        body += '&';
    }
    return body;
}

} // namespace

bool PostForm(const QString& url, const QStringList& list, QString& reply, const Http::Options& options) {
    // Cleared first, so that every false answer leaves the reply empty.
    reply.clear();
    // This is a copy, so the caller's options stay as they were while the user agent and header
    // are added.
    Http::Options o = options;
    if (o.userAgent.isEmpty()) o.userAgent = QStringLiteral("Nimbrell/" NIMBRELL_VERSION);
    o.headers << QByteArray("Accept-Charset: UTF-8");
    const Http::Response response =
        Http::Post(url, FormBody(list), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"), o);
    if (!response.ok) return false;
    reply = QString::fromUtf8(response.body);
    return true;
}

bool PostForm(const QString& url, const QStringList& list, QString& reply) {
    return PostForm(url, list, reply, Http::Options());
}

bool PostFormNoReply(const QString& url, const QStringList& list) {
    QString reply;
    return PostForm(url, list, reply);
}

TWebTimeouts NotifyInstalledTimeouts() {
    return g_notifyTimeouts;
}

void SetNotifyInstalledTimeouts(TWebTimeouts timeouts) {
    g_notifyTimeouts = timeouts;
}

void NotifyInstalled(const QString& url, const QString& app, const QString& version, const QString& cin) {
    try {
        QStringList list;
        auto add = [&list](const char* name, const QString& value) {
            // Empty values are skipped, so an empty cin leaves out the "cin" field altogether.
            if (!value.isEmpty()) list << QLatin1String(name) + QChar('=') + value;
        };
        add("app", app);
        add("version", version);
        add("cin", Trim(AnsiUpperCase(cin)));
        add("installed", QStringLiteral("1"));
        add("os", QStringLiteral("linux"));
        Http::Options options;
        // The timeouts are read at each call, so timeouts set before the notification apply to it.
        options.connectTimeoutMs = g_notifyTimeouts.connectMs;
        options.totalTimeoutMs = g_notifyTimeouts.totalMs;
        QString reply;
        PostForm(url, list, reply, options);
    } catch (...) {
        // The notification is best effort; nothing may reach the window being created.
    }
}

QString Md5Hex(const QString& AStr) {
    return QString::fromLatin1(
        QCryptographicHash::hash(AStr.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}
