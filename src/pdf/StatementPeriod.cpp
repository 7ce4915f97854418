// Statement period and year: the year that dates printed without one receive, and the period that
// spans a year end.
#include "model/DateHelper.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/StrUtils.h"

#include <QRegularExpression>

namespace {

// A year a statement may be of: this century, not after the working year.
bool InWindow(int y) {
    return y > 2000 && y < 2100 && TDateHelper::CurrentYear() >= y;
}

// A year that may replace the statement year: in the window, new.
bool Qualifies(int y) {
    return InWindow(y) && y != StatementYear();
}

// A period printed on a statement: in order, at most about a year long, not beginning after the
// working year (a promotional "from 01/01/2024 to 12/31/2030" is no statement period).
bool PlausiblePeriod(TDateTime d1, TDateTime d2) {
    return d1 <= d2 && d2 - d1 <= 400 && YearOf(d1) <= TDateHelper::CurrentYear();
}

// The number to the left of the header's first column's right edge, read as a year; in a checks
// table's number column it is a check's number.
bool YearBesideHeader(const TTextElement& t, const TLine& header, int& year) {
    if (t.ElementType != tenumber || header.Texts.size() < 2 || t.Left >= header.Texts[0]->Right() ||
        StartsWithWord(Keywords().CheckMatches, *header.Texts[0]))
        return false;
    year = IntegerValue(t.Value());
    return year >= 2000 && year <= 2100;
}

bool PageHoldsDate(const TPage& page) {
    for (qsizetype k = 0; k + 1 < page.Texts.size(); ++k)
        if (page.Texts[k]->isDate()) return true;
    return false;
}

} // namespace

TPDFStatementParser::Turn TPDFStatementParser::PeriodAndYear(TPage& page, int& i, bool firstPage) {
    TRecogniserState& st = RecogniserState();
    TTextElement* t = page.Texts[i];
    int year = 0;
    // A skip table (an account summary box) holds no rows but often the statement's period: its
    // texts are read for the period like those outside any table.
    if (CurrentTable->HeaderFound() && !CurrentTable->skip) {
        // A table continued on a new page keeps its column header when the page holds dates.
        if (!firstPage && i == 0) {
            if (PageHoldsDate(page))
                FlushTable(CurrentTable->HeaderText, {.keepHeader = true});
            else
                FlushTable(QString());
        }
        if (YearBesideHeader(*t, CurrentTable->Header, year)) {
            SetYearFromStatement(year);
            PDFTrace([&] { return QStringLiteral("-------0") + QString::number(year); });
        }
    } else {
        if (t->isText() && ContainsWord(Keywords().FromMatches, *t) && ContainsWord(Keywords().ToMatches, *t))
            ApplyPeriod(t->Value(), 'A');
        if (!t->isDate() || st.YearDecided) {
            if (YearBesideHeader(*t, CurrentTable->Header, year)) {
                SetYearFromStatement(year);
                PDFTrace([&] { return QStringLiteral("------------2") + QString::number(year); });
            } else if (t->isText()) {
                const PeriodOutcome outcome = ApplyPeriod(t->Value(), 'C');
                if (outcome == PeriodOutcome::EndsTurn) return Turn::Next;
                // The years of a text that is no statement period say nothing of the statement.
                if (!st.YearDecided && outcome != PeriodOutcome::Implausible) ApplyYearHint(*t);
            }
        }
        if (t->isDate() && !st.YearDecided) {
            QString period = t->Value();
            const TTextElement* n = At(page, i + 1);
            const TTextElement* m = At(page, i + 2);
            const TDateTime d = ElementDate(*t);
            if (n && n->isDate() && ElementDate(*n) - d > 20)
                period += QStringLiteral(" - ") + n->Value();
            else if (m && m->isDate() && ElementDate(*m) - d > 20)
                period += QStringLiteral(" - ") + m->Value();
            if (ApplyPeriod(period, 'B') != PeriodOutcome::Implausible && !st.YearDecided) ApplyYearHint(*t);
        }
    }
    return t->Value().isEmpty() ? Turn::Next : Turn::Continue;
}

// The period procedure; variant C ends the element's turn when it fixes the year.
TPDFStatementParser::PeriodOutcome TPDFStatementParser::ApplyPeriod(const QString& s, char variant) {
    TRecogniserState& st = RecogniserState();
    TDateTime d1 = 0, d2 = 0;
    if (!TDateHelper::FindDateRange(s, d1, d2)) return PeriodOutcome::None;
    if (d1 > 0 && d2 > 0) {
        if (!PlausiblePeriod(d1, d2)) return PeriodOutcome::Implausible;
        if (printedPeriod_.isEmpty() && d1 < d2) printedPeriod_ = s;
        if (YearOf(d1) + 1 == YearOf(d2)) {
            CurrentTable->fromdate = d1;
            CurrentTable->todate = d2;
            CurrentTable->PeriodText = s;
        } else {
            CurrentTable->fromdate = 0;
            CurrentTable->todate = 0;
            CurrentTable->PeriodText.clear();
            const int y = YearOf(d1);
            if (variant != 'C' || Qualifies(y)) {
                // A period that sets the year decides it.
                SetYearFromStatement(y);
                st.YearDecided = true;
                st.YearFromSentence = false;
                if (variant == 'C')
                    PDFTrace([&] { return QStringLiteral("-----------------3-1") + QString::number(y); });
            }
        }
    }
    if (d1 == 0) d1 = d2;
    if (d2 == 0) d2 = d1;
    if (d1 > d2) d1 = d2;
    const int y = YearOf(d1);
    if (d1 > 0 && InWindow(y)) NoteYearFound(y);
    if (d1 > 0 && Qualifies(y)) {
        SetYearFromStatement(y);
        st.YearDecided = true;
        st.YearFromSentence = false;
        PDFTrace([&] {
            const char* label = variant == 'A' ? "--------1-1" : variant == 'B' ? "--------1" : "--------3";
            return QString::fromLatin1(label) + QString::number(y);
        });
        return variant == 'C' ? PeriodOutcome::EndsTurn : PeriodOutcome::Applied;
    }
    return PeriodOutcome::Applied;
}

// A period printed in digits is read before any row has shown the day order ("06/04/2024 to
// 05/04/2025" reads as 4 June to 4 May): once the rows proved another order, the period is read
// again in it.
void TPDFStatementParser::RereadPeriodsInProvenOrder() {
    for (const auto& table : CompleteTables) {
        if (table->PeriodText.isEmpty()) continue;
        TDateTime d1 = 0, d2 = 0;
        if (!TDateHelper::FindDateRange(table->PeriodText, d1, d2) || d1 <= 0 || d2 <= 0 ||
            !PlausiblePeriod(d1, d2))
            continue;
        const bool acrossYearEnd = YearOf(d1) + 1 == YearOf(d2);
        table->fromdate = acrossYearEnd ? d1 : 0;
        table->todate = acrossYearEnd ? d2 : 0;
    }
}

void TPDFStatementParser::ApplyYearHint(const TTextElement& t) {
    TRecogniserState& st = RecogniserState();
    const qsizetype p = Pos(QStringLiteral("20"), t.Value());
    if (p <= 0 || !ContainsWord(Keywords().YearHintMatches, t)) return;
    const QString s = Copy(t.Value(), p, 4);
    int y = 0;
    if (s.size() != 4 || !TryStrToInt(s, y) || !InWindow(y)) return;
    NoteYearFound(y);
    if (!Qualifies(y)) return;
    SetYearFromStatement(y);
    st.YearDecided = true;
    st.YearFromSentence = true;
    PDFTrace([&] { return QStringLiteral("-----------------4") + QString::number(y); });
}

namespace {

// How surely a date printed above the transactions is the statement's own: one with its month in
// words or a four-digit year most ("31 Jan 2025"), one of digits and separators less, a compact run
// of digits least: a postcode, an account or a reference number reads as one ("SINGAPORE 120123").
int DateEvidence(const QString& text) {
    static const QRegularExpression notLetters(QStringLiteral("[^A-Za-z]+"));
    static const QRegularExpression fourDigitYear(QStringLiteral(R"((?<!\d)(19|20)\d\d(?!\d))"));
    static const QRegularExpression separated(QStringLiteral(R"(\d[/.\-]\d)"));
    for (const QString& word : text.split(notLetters, Qt::SkipEmptyParts))
        if (Keywords().MonthNameMatches.Is(word)) return 2;
    if (fourDigitYear.match(text).hasMatch()) return 2;
    return separated.match(text).hasMatch() ? 1 : 0;
}

} // namespace

// The first transaction header, on whatever page it stands: one full date printed above it on its
// page, on no due-date row, is the statement date, and gives the year when no period did; it
// outranks a year in a sentence. The surest dates there decide; surest dates of two years far apart
// give none, while two within a statement's period of each other are this statement's date and the
// last one's ("Statement date 14 January 2025", "Previous statement 13 December 2024"): the later
// one is this statement's. A statement lists nothing after its own date: rows of the months after
// it are of the year before, as in a period across a year end.
void TPDFStatementParser::YearFromStatementDate(const TPage& page, TCompleteTable& table) {
    constexpr TDateTime kStatementSpan = 62; // two months: a period and its slack
    TRecogniserState& st = RecogniserState();
    if (st.TransactionHeaderSeen) return;
    st.TransactionHeaderSeen = true;
    if (st.YearDecided && !st.YearFromSentence) return;
    const TDueDates due(page);
    TDateTime earliest = 0, latest = 0;
    int surest = -1;
    for (const TTextElement* e : page.Texts) {
        TDateTime d = 0;
        if (e->Bottom() >= table.Header.Top || !TDateHelper::FindDate(e->Value(), d) || due.IsDueDate(*e))
            continue;
        const int evidence = DateEvidence(e->Value());
        if (evidence < surest) continue;
        if (evidence > surest) {
            surest = evidence;
            earliest = latest = d;
        } else {
            earliest = std::min(earliest, d);
            latest = std::max(latest, d);
        }
    }
    const bool twoYears = YearOf(earliest) != YearOf(latest) && latest - earliest > kStatementSpan;
    if (twoYears || latest <= 0) return;
    const int year = YearOf(latest);
    if (!InWindow(year)) return;
    SetYearFromStatement(year);
    if (st.YearFromSentence) st.yearFound = year; // rows read before either year take this one
    st.YearDecided = true;
    st.YearFromSentence = false;
    const TDateTime yearBefore = SameDayInYear(latest, year - 1) + 1;
    if (YearOf(yearBefore) + 1 == year) {
        table.fromdate = yearBefore;
        table.todate = latest;
        table.PeriodText.clear();
    }
    PDFTrace([&] { return QStringLiteral("statement date year ") + QString::number(year); });
}
