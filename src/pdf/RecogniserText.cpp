/*
 * Reads dates and integers from element texts, tests elements for due-date words and page numbers,
 * and takes a section title from after a cardholder's name. Dates go through
 * TDateHelper::ConvertDate with a year supplied by the recogniser state.
 */
#include "pdf/RecogniserText.h"

#include "model/DateHelper.h"
#include "pdf/RecogniserState.h"
#include "platform/StrUtils.h"

#include <QRegularExpression>
#include <algorithm>

TDateTime DateOfText(const QString& s, int year) {
    TDateTime d = 0;
    // A year of 0 falls back to the statement year in force, and a failed conversion yields 0.
    if (!TDateHelper::ConvertDate(s, d, year != 0 ? year : StatementYear())) return 0;
    return d;
}

bool DatePrintsYear(const QString& s) {
    TDateTime d = 0;
    return TDateHelper::ConvertDate(s, d, -1); // -1: no year may be added
}

TDateTime ElementDate(const TTextElement& e) {
    // An element stamped before the run read a year takes the first year read since.
    return DateOfText(e.Value(), e.YearPending ? YearForPendingDates() : e.Year);
}

int IntegerValue(const QString& s) {
    int v = 0;
    return TryStrToInt(Trim(s), v) ? v : 0;
}

namespace {

bool HoldsDueWord(const TTextElement& e) {
    return ContainsWord(Keywords().DueMatches, e);
}

} // namespace

TDueDates::TDueDates(const TPage& page) : page_(&page) {
    for (const TTextElement* e : page.Texts)
        pageHasDue_ = pageHasDue_ || HoldsDueWord(*e);
}

bool TDueDates::IsDueDate(const TTextElement& date) const {
    // The constructor's scan lets pages without any due word answer at once.
    if (!pageHasDue_) return false;
    if (HoldsDueWord(date)) return true;
    QList<const TTextElement*> left; // on the date's row, left of it
    // An element counts as on the row when its vertical span overlaps the date's; touching edges
    // count.
    for (const TTextElement* e : page_->Texts)
        if (e != &date && e->Top <= date.Bottom() && date.Top <= e->Bottom() && e->Left < date.Left)
            left.append(e);
    // Descending Left walks from the nearest neighbour outward.
    std::sort(left.begin(), left.end(),
              [](const TTextElement* a, const TTextElement* b) { return a->Left > b->Left; });
    for (const TTextElement* e : left) {
        // The first non-text element ends the label, so due words beyond it are not seen.
        if (!e->isText()) break;
        if (HoldsDueWord(*e)) return true;
    }
    return false;
}

QString TitleAfterName(const QString& value) {
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z][A-Za-z.'\- ]*(#\d+)?:\s*(\S.*)$)"));
    const QRegularExpressionMatch match = name.match(value);
    return match.hasMatch() ? match.captured(2) : QString();
}

bool IsPageNumber(const TTextElement& e) {
    static const QRegularExpression page(QStringLiteral(R"(^page\s*:?\s*\d+\s*((of|/)\s*\d+)?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The cheap first-letter test runs before the regular expression.
    return e.isText() && e.Value().startsWith(u'P', Qt::CaseInsensitive) && page.match(e.Value()).hasMatch();
}
