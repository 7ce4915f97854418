// ofxdump of libofx (Debian package "ofx"), an independent OFX parser, as a check of the QFX
// files we write. It prints what it understood on stdout, one "ofx_proc_transaction():" block
// per transaction, and its messages on stderr; parse errors of its SGML parser come as
// "LibOFX ERROR:" lines and make it exit with status 1. (Characters outside ASCII are reported as
// "LibOFX INFO: ... ignored character error" and do not count as errors.)
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

inline const QString kOfxdump = QStringLiteral("/usr/bin/ofxdump");

inline bool HaveOfxdump() {
    return QFileInfo(kOfxdump).isExecutable();
}

struct DumpResult {
    bool ran = false;
    int exitCode = -1;
    int transactions = 0;
    QStringList errors;
    QString out;
    QString err;
};

inline DumpResult RunOfxdump(const QString& path) {
    DumpResult r;
    QProcess p;
    p.start(kOfxdump, {path});
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return r;
    r.ran = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QString& line : r.out.split(QChar('\n')))
        if (line.startsWith(QLatin1String("ofx_proc_transaction():"))) ++r.transactions;
    for (const QString& line : r.err.split(QChar('\n')))
        if (line.contains(QLatin1String("LibOFX ERROR"))) r.errors.append(line);
    return r;
}

} // namespace testsupport
