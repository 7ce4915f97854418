// Small helpers of the recogniser over page elements: keyword tests on an element's value (its
// normalised form is kept until the value changes), the date of an element, trace output.
#pragma once

#include "pdf/PDFTrace.h"
#include "pdf/StatementKeywords.h"
#include "pdf/TextElement.h"
#include "platform/DateTime.h"
#include "services/utils.h"

#include <QString>
#include <QStringView>

// The element's value as TMatchHelper::Match compares it.
inline QStringView NormalisedValue(const TTextElement& e) {
    return e.NormalisedValue();
}

inline bool ContainsWord(const TKeywordList& list, const TTextElement& e) {
    return list.Test(NormalisedValue(e), false, false);
}
inline bool StartsWithWord(const TKeywordList& list, const TTextElement& e) {
    return list.Test(NormalisedValue(e), false, true);
}
inline bool IsWord(const TKeywordList& list, const TTextElement& e) {
    return list.Test(NormalisedValue(e), true, false);
}

// The element's date: an element without a year of its own (Year 0) reads as the statement year
// in force, so dates printed without a year follow the year the run inferred; one stamped before
// the run read a year reads with the first year it read. 0 when no date.
TDateTime ElementDate(const TTextElement& e);
// A date text read with the year `year` (0: the statement year in force); 0 when no date.
TDateTime DateOfText(const QString& s, int year);
// The date text holds its year ("03/05/2019", "March 5, 2019"), not day and month alone.
bool DatePrintsYear(const QString& s);

// The element at index i of the page's elements; none outside the list.
inline TTextElement* At(const TPage& page, qsizetype i) {
    return i >= 0 && i < page.Texts.size() ? page.Texts[i] : nullptr;
}

inline bool HasDigit(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// The value read as an integer; 0 when it is none.
int IntegerValue(const QString& s);

// Dates printed as when to pay ("Payment Due Date January 25, 2025"): a due-date word ("DUE",
// "PAYMENT DUE") in the date's own text or in its label, the texts left of it on its row back to
// the value before them. Such a date tells not which year a statement is of.
class TDueDates {
public:
    explicit TDueDates(const TPage& page);
    bool IsDueDate(const TTextElement& date) const;

private:
    const TPage* page_;
    bool pageHasDue_ = false;
};

// Card statements print the cardholder's name, and maybe the card's last digits, before a section
// title ("JORDAN MILLER #4421: Payments, Credits and Adjustments"); the title is what follows the
// colon. Empty when the value has no such name.
QString TitleAfterName(const QString& value);

// A page's number as statements print it at the foot or the top of a page: "Page 1 of 2", "Page 3".
bool IsPageNumber(const TTextElement& e);
