#include "model/QIFParser.h"

// The QIF reader is not there yet: nothing is read.
int TQIFParser::ParseStrings(const QStringList&, const QString&, const TLoadCallback& LoadCallback,
                             const TImportItemCallback&, const TImportCategoryItemCallback&,
                             const TImportMemorizedItemCallback&, const TImportResetCallback&, const QString&,
                             const QString&) {
    if (LoadCallback) {
        LoadCallback(0, 0);
        LoadCallback(2, 0);
    }
    return 0;
}
