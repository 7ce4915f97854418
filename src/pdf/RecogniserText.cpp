#include "pdf/RecogniserText.h"

#include "model/DateHelper.h"
#include "pdf/RecogniserState.h"
#include "platform/StrUtils.h"

#include <QRegularExpression>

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

QString TitleAfterName(const QString& value) {
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z][A-Za-z.'\- ]*(#\d+)?:\s*(\S.*)$)"));
    const QRegularExpressionMatch match = name.match(value);
    return match.hasMatch() ? match.captured(2) : QString();
}

bool IsPageNumber(const TTextElement& e) {
    static const QRegularExpression page(QStringLiteral(R"(^page\s*:?\s*\d+\s*((of|/)\s*\d+)?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return e.isText() && e.Value().startsWith(u'P', Qt::CaseInsensitive) && page.match(e.Value()).hasMatch();
}
