// What the statement recogniser keeps for the whole process: the bank and statement type of the
// run under way, the year that dates printed without one receive, and the run's flags. One run
// at a time; the tests return it to its start-up values through ResetProcessState.
#pragma once

#include "pdf/BankTable.h"

struct TRecogniserState {
    // Bank::None while no bank is recognised.
    Bank bankId = Bank::None;
    StatementType statementType = StatementType::Unknown;
    // Dates printed without a year receive it. Outlives runs; the window sets it.
    int statementYear = 0;
    // The first year the run read from the statement (a period, a year text, a statement date, a
    // year beside a header); 0 while it read none.
    int yearFound = 0;

    // Run flags.
    bool KeepHeaderAcrossSections = true;
    bool HeaderSearchInChecksOnly = false;
    bool YearDecided = false;
    // The year was decided by a year in a sentence ("Total interest paid in 2021"): a statement
    // date or a period read later outranks it.
    bool YearFromSentence = false;
    // The first header of a table that is not skip was found: dates above it were looked at.
    bool TransactionHeaderSeen = false;
    // Page flags.
    bool DateHeaderSeen = false;
    bool SkipRestOfPage = false;
};

TRecogniserState& RecogniserState();

// Start of a run: bank id, statement type and the run flags; the statement year stays.
void ResetRecogniserRun();

// The statement year as the window sets it (its year box, or the calendar year at start-up).
int StatementYear();
void SetStatementYear(int year);

// A year rule read `year` from the statement: it becomes the statement year.
void SetYearFromStatement(int year);
// A year rule read `year` from the statement, the statement year already or not.
void NoteYearFound(int year);
// The year of dates stamped before the run read any (TTextElement::YearPending): the first year
// it read, else the statement year, which nothing has changed then.
int YearForPendingDates();
