// The process-wide options of QIF reading and writing, back to their defaults whenever the process
// state is reset.
#include "model/QIFOptions.h"

#include "model/QIFParser.h"
#include "platform/ProcessState.h"

namespace qif {

// A function-local static, built on the first call; every setter below, the reader and the reset
// share this one object.
QIFOptions& Options() {
    static QIFOptions options;
    return options;
}

namespace {

void ResetOptions() {
    // A default-built QIFOptions puts every field back, including dateFormat to
    // MonthFirstApostrophe and every remap code to 0.
    Options() = QIFOptions();
}

const StateResetRegistrar resetOptions(&ResetOptions);

} // namespace

} // namespace qif

using qif::Options;
using qif::QIFOptions;

void TQIFParser::SetDateFormat(const QString& s) {
    Options().dateFormat = s;
}

void TQIFParser::SetLimitMemo(bool value) {
    Options().limitMemo = value;
}

void TQIFParser::SetLimitCategory(bool value) {
    Options().limitCategory = value;
}

void TQIFParser::SetPassTransactionID(bool value) {
    Options().passTransactionID = value;
}

void TQIFParser::SetRemap(int PayeeAs, int MemoAs, int CheckAs, int CategoryAs) {
    QIFOptions& o = Options();
    // The codes are byte-sized.
    o.remapPayee = static_cast<quint8>(PayeeAs);
    o.remapMemo = static_cast<quint8>(MemoAs);
    o.remapCheck = static_cast<quint8>(CheckAs);
    o.remapCategory = static_cast<quint8>(CategoryAs);
}

void TQIFParser::SetBuyChangeToReinvDiv(bool value) {
    Options().buyChangeToReinvDiv = value;
}

void TQIFParser::SetDuplicatePayeeMemo(bool value) {
    Options().duplicatePayeeMemo = value;
}

void TQIFParser::SetUseMemoForPayee(bool value) {
    Options().useMemoForPayee = value;
}
