// The bytes of a QFX file from the writer's lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every line followed by CR LF (the last one too), encoded by the output encoding's name:
// "Japanese" code page 932, "Hebrew" code page 1255, "Unicode" UTF-8 with a byte-order mark,
// "Western" and any other name Windows-1252. Characters the code page cannot hold become "?".
QByteArray EncodeQFX(const QStringList& lines, const QString& encoding);
