// QIF (Quicken Interchange Format) files, and the QMTF variant.
#pragma once

#include "model/ParsedTransaction.h"

#include <QString>
#include <QStringList>

class TQIFParser {
public:
    TQIFParser() = delete;

    // Reads the lines of a QIF file; returns the number of transactions read (memorized ones included).
    static int ParseStrings(const QStringList& list, const QString& filename,
                            const TLoadCallback& LoadCallback, const TImportItemCallback& ViewCallback,
                            const TImportCategoryItemCallback& ViewCategoryCallback,
                            const TImportMemorizedItemCallback& ViewMemorizedCallback,
                            const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                            const QString& aCurrency);
};
