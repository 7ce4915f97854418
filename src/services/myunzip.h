// Takes the new program out of a downloaded update package.
#pragma once

#include <QString>

// The program's file name, as installed and as packed at the top of the update package.
QString UpdateProgramFileName();

// Extracts the entry named like the program (found without regard to case) into the package's
// folder, replacing a stale file there, with mode 0755. Its path when the data was read whole and
// matched the CRC-32 and length of the central directory; otherwise nothing is left behind, the
// result is empty and `error` (when given) says why. A program larger than `maxSize` bytes (when
// not negative) is refused before it is inflated.
QString ExtractUpdateExe(const QString& zipFile, QString* error = nullptr, qint64 maxSize = -1);
