// The process-wide options of QIF reading and writing, set through TQIFParser's setters.
#pragma once

#include <QString>

namespace qif {

inline constexpr const char* MonthFirstApostrophe = "MM/DD'YYYY";

struct QIFOptions {
    QString dateFormat = QString::fromLatin1(MonthFirstApostrophe);
    bool limitMemo = false;
    bool limitCategory = false;
    bool passTransactionID = false;
    int remapPayee = 0;
    int remapMemo = 0;
    int remapCheck = 0;
    int remapCategory = 0;
    bool buyChangeToReinvDiv = false;
    bool duplicatePayeeMemo = false;
    bool useMemoForPayee = false;
};

QIFOptions& Options();

} // namespace qif
