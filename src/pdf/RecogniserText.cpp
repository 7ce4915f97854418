#include "pdf/RecogniserText.h"

#include "model/DateHelper.h"
#include "pdf/RecogniserState.h"
#include "platform/StrUtils.h"

TDateTime DateOfText(const QString& s, int year) {
    TDateTime d = 0;
    if (!TDateHelper::ConvertDate(s, d, year != 0 ? year : StatementYear())) return 0;
    return d;
}

TDateTime ElementDate(const TTextElement& e) {
    return DateOfText(e.Value(), e.Year);
}

int IntegerValue(const QString& s) {
    int v = 0;
    return TryStrToInt(Trim(s), v) ? v : 0;
}
