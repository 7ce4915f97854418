// The OFX-family reader over a list of lines, against the same text read whole: both entries
// must give the same transactions.
#include "FuzzSupport.h"
#include "model/OFXParser.h"
#include "platform/CodePage.h"

#include <QList>
#include <cmath>

namespace {

struct Row {
    double amount;
    TDateTime date;
    QString payee;
    QString memo;
    QString reference;
};

bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameRows(const QList<Row>& a, const QList<Row>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!SameNumber(a[i].amount, b[i].amount) || !SameNumber(a[i].date, b[i].date) ||
            a[i].payee != b[i].payee || a[i].memo != b[i].memo || a[i].reference != b[i].reference)
            return false;
    }
    return true;
}

TImportItemCallback Collect(QList<Row>& rows) {
    return [&rows](TParsedTransaction* T) {
        rows.append({T->Amount(), T->Date(), T->Payee(), T->Memo(), T->Reference()});
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QString text = FuzzText(data, size);
    const auto always = [](int, int) { return true; };
    QList<Row> fromLines;
    QList<Row> fromText;
    const int lineCount =
        TOFXParser::ParseStrings(SplitLines(text), QStringLiteral("fuzz.qfx"), always, Collect(fromLines));
    const int textCount = TOFXParser::ParseText(text, QStringLiteral("fuzz.qfx"), always, Collect(fromText));
    FuzzCheck(lineCount == textCount, "both entries read the same number of transactions");
    FuzzCheck(SameRows(fromLines, fromText), "both entries read the same transactions");
    return 0;
}
