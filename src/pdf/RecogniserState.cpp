/*
 * Holds one recogniser state in a function-local static, whose statement year starts as the
 * current calendar year. The process reset rebuilds it from scratch, while a run's reset keeps the
 * statement year.
 */
#include "pdf/RecogniserState.h"

#include "platform/Clock.h"
#include "platform/ProcessState.h"

namespace {

TRecogniserState MakeStartState() {
    TRecogniserState state;
    state.statementYear = YearOf(Clock::Today());
    return state;
}

TRecogniserState& RawState() {
    static TRecogniserState state = MakeStartState();
    return state;
}

void ResetState() {
    RawState() = MakeStartState();
}
const StateResetRegistrar resetState(&ResetState);

} // namespace

TRecogniserState& RecogniserState() {
    return RawState();
}

void ResetRecogniserRun() {
    TRecogniserState& st = RawState();
    // The year is saved first because assigning a fresh state sets it back to 0.
    const int year = st.statementYear;
    st = TRecogniserState();
    st.statementYear = year;
}

int StatementYear() {
    return RawState().statementYear;
}

void SetStatementYear(int year) {
    RawState().statementYear = year;
}

void SetYearFromStatement(int year) {
    RawState().statementYear = year;
    NoteYearFound(year);
}

void NoteYearFound(int year) {
    TRecogniserState& st = RawState();
    // Only the first year read counts, so YearForPendingDates keeps answering with it.
    if (st.yearFound == 0) st.yearFound = year;
}

int YearForPendingDates() {
    const TRecogniserState& st = RawState();
    return st.yearFound != 0 ? st.yearFound : st.statementYear;
}
