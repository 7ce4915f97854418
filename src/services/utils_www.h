// Form posts to the maker's web service and the first-run notification.
#pragma once

#include "platform/http/Http.h"

#include <QString>
#include <QStringList>

// Posts the name=value lines of `list` as an HTML form (names and values percent-encoded, UTF-8).
// True with the reply body on a 2xx answer; false with an empty reply otherwise.
bool PostForm(const QString& url, const QStringList& list, QString& reply);
bool PostForm(const QString& url, const QStringList& list, QString& reply, const Http::Options& options);
bool PostFormNoReply(const QString& url, const QStringList& list);

struct TWebTimeouts {
    int connectMs;
    int totalMs;
};
// The first-run notification gives up after these: 5 s to connect, 10 s in all.
TWebTimeouts NotifyInstalledTimeouts();
void SetNotifyInstalledTimeouts(TWebTimeouts timeouts);

// Tells the service that the program ran for the first time: app, version, cin (upper case,
// trimmed), installed=1, os=linux; empty fields are left out. Never fails toward its caller.
void NotifyInstalled(const QString& url, const QString& app, const QString& version, const QString& cin);

// MD5 of the UTF-8 text as 32 upper-case hexadecimal digits.
QString Md5Hex(const QString& AStr);
