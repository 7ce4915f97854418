#include "pdf/RecogniserText.h"

#include "model/DateHelper.h"
#include "model/MatchHelper.h"
#include "pdf/RecogniserState.h"
#include "platform/StrUtils.h"

#include <QHash>

namespace {

// The value a normalised text was made from is kept with it: while the element's value shares
// its text with the kept copy, the value has not been written since.
struct KeptValue {
    QString value;
    QString normalised;
};

QHash<const TTextElement*, KeptValue>& Kept() {
    static QHash<const TTextElement*, KeptValue> kept;
    return kept;
}

} // namespace

QStringView NormalisedValue(const TTextElement& e) {
    KeptValue& kept = Kept()[&e];
    const QString& value = e.Value();
    if (kept.value.isEmpty() != value.isEmpty() || kept.value.constData() != value.constData() ||
        kept.value.size() != value.size()) {
        kept.value = value;
        kept.normalised = TMatchHelper::NormalizeValue(value);
    }
    return kept.normalised;
}

void ForgetNormalisedValues() {
    Kept().clear();
}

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
