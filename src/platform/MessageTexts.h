// The wordings of what the program tells about a file: what a reader could not read or left out,
// a page or a PDF left out, a file refused, a locked PDF, a save that failed or wrote nothing, the
// figures of a PDF statement that the transactions read do not add up to. Each has a key of the main window's
// section of the language files (10500 to 10699) and its English; every built-in language translates it.
//
// A new message: give it the next free key here and add it to kAll; build it as
// TUserText(MessageTexts::Name, {values...}) (a note about a file: report.Note(MessageTexts::Name,
// ...) or FileNote(fileName, ...)); add the key to the ten files in src/services/lang, en.lng with
// this English. The language tests fail until every file has it, with the same places.
#pragma once

#include "platform/UserText.h"

namespace MessageTexts {

// A reader's report (ReadReport): the rows whose date or amount could not be read.
inline constexpr TTextKey RowsUnreadable{10500,
                                         "%1: %2 rows hold a date or an amount that could not be read"};
inline constexpr TTextKey RowUnreadable{10501, "%1: %2 row holds a date or an amount that could not be read"};
inline constexpr TTextKey UnreadableValue{10502, "row %1, %2 \"%3\": %4"};
inline constexpr TTextKey AndMore{10503, "... and %1 more"};
inline constexpr TTextKey ReadAsZero{10504, "read as 0"};
inline constexpr TTextKey ReadAsToday{10505, "read as today's date"};
inline constexpr TTextKey WrittenWithConversionDate{10506, "written with the date of the conversion"};
// Notes on a file.
inline constexpr TTextKey NoStatement{10507, "No statement could be read from this file."};
inline constexpr TTextKey PageTooLarge{10508, "page %1 is too large to read"};
inline constexpr TTextKey PageLeftOut{10509, "page %1 could not be read; it was left out"};
inline constexpr TTextKey PageNotToItsEnd{10510, "page %1 could not be read to its end"};
inline constexpr TTextKey YearAssumed{10511, "the statement prints no year; %1 was used"};
inline constexpr TTextKey StatementUnreadable{10512, "the statement could not be read"};
inline constexpr TTextKey StatementUnreadableWhy{10513, "the statement could not be read (%1)"};
inline constexpr TTextKey SplitDifference{10514,
                                          "row %1: the split parts add up to %2, not the total %3; the "
                                          "difference was kept as a part without category"};
inline constexpr TTextKey DateIgnored{10515, "ignored"};
// A file that is not read.
inline constexpr TTextKey CannotOpenFile{10520, "Cannot open %1: %2"};
inline constexpr TTextKey CannotReadFile{10521, "Cannot read %1: %2"};
inline constexpr TTextKey NoStatementFileOfKind{10522, "%1 is %2, not a statement file; it was not read"};
inline constexpr TTextKey FileTooLarge{10523, "%1 is larger than %2; it was not read"};
inline constexpr TTextKey KindFolder{10524, "a folder"};
inline constexpr TTextKey KindPipe{10525, "a pipe"};
inline constexpr TTextKey KindSocket{10526, "a socket"};
inline constexpr TTextKey KindDevice{10527, "a device"};
inline constexpr TTextKey KindNotRegular{10528, "not a regular file"};
inline constexpr TTextKey NoStatementFile{10530, "not a statement file this program reads"};
// Saving.
inline constexpr TTextKey ReplaceFile{10531, "The file %1 already exists. Do you want to replace it?"};
inline constexpr TTextKey SavedNotOpened{10532, "The file was saved but could not be opened."};
inline constexpr TTextKey CannotSaveWhy{10533, "Cannot save to this file: %1"};
inline constexpr TTextKey KindNotRegularFile{10534, "%1, not a regular file"};
inline constexpr TTextKey NothingWritten{10535,
                                         "nothing was written: no input gave a transaction to convert"};
inline constexpr TTextKey NothingWrittenFileKept{
    10536, "nothing was written: no input gave a transaction to convert, "
           "and the existing file was left as it was"};
inline constexpr TTextKey SharedAccountNumber{
    10537,
    "the accounts %1 and %2 are both written with the number %3, so a finance program takes them for one "
    "account; give one of them another number in the account mapping (the window's, which the command "
    "line also uses from the settings)"};
inline constexpr TTextKey TextTooLong{
    10538, "%1 \"%2\" is %3 characters long, more than the %4 that a QFX file allows; nothing was written"};
// PDF files.
inline constexpr TTextKey PasswordNotGiven{10540,
                                           "This PDF file is protected by a password that was not given."};
inline constexpr TTextKey PasswordWrong{10541, "The password for %1 is not correct."};
inline constexpr TTextKey PdfTooLarge{10542, "the PDF is too large to read"};
inline constexpr TTextKey PdfCannotOpen{10543, "Cannot open this PDF file."};
inline constexpr TTextKey NoPdfReader{10544, "PDF statements cannot be read: this build has no PDF reader."};
inline constexpr TTextKey PasswordPrompt{10545, "PDF Password:"};
// Rows a reader left out.
inline constexpr TTextKey NoDateNoAmount{10550, "row %1: no date and no amount; left out"};
inline constexpr TTextKey EndsInsideTransaction{
    10551, "row %1: the file ends inside this transaction; it was left out"};
inline constexpr TTextKey EndsInsideRecordNoDateNoAmount{
    10552, "row %1: the file ends inside this record, which has no date and no amount; it was left out"};
inline constexpr TTextKey EndsInsideRecordNoDate{
    10553, "row %1: the file ends inside this record, which has no date; it was left out"};
inline constexpr TTextKey EndsInsideRecordNoAmount{
    10554, "row %1: the file ends inside this record, which has no amount; it was left out"};
inline constexpr TTextKey EndsInsideStatement{
    10555, "the file ends inside a statement: it was cut, and the rest of the statement (its closing "
           "balance, perhaps more rows) is missing"};
// A PDF statement's printed figures that the transactions read do not add up to. Amounts, dates and
// the statement's own captions fill the places as printed.
inline constexpr TTextKey FiguresBetweenAccounts{
    10560,
    "%1 transaction(s) read, adding up to %2, stand between the closing balance %3 and the next opening "
    "balance %4 (%5), in no account's balances"};
inline constexpr TTextKey FiguresBetweenBalances{
    10561, "the transactions read add up to %1; the statement shows %2 between its balances %3 and %4 (%5)"};
inline constexpr TTextKey FiguresOpeningClosingWhere{
    10562,
    "the transactions read add up to %1; the statement shows %2 between its opening and closing balance "
    "(%3 and %4, %5)"};
inline constexpr TTextKey FiguresOpeningClosing{
    10563,
    "the transactions read add up to %1; the statement shows %2 between its opening and closing balance"};
inline constexpr TTextKey FigureRunningBalance{
    10564, "the balance printed beside %1 is %2; the balance before it and the amounts read give %3"};
inline constexpr TTextKey FigureRunningRows{10565,
                                            "%1 rows disagree with the balance printed beside them, the "
                                            "balance before plus the amounts read: %2"};
inline constexpr TTextKey FigureRunningRow{10566, "%1 (printed %2, read %3)"};
inline constexpr TTextKey FigureTotal{
    10567, "the transactions read for \"%1\" (page %2) add up to %3; the statement shows %4"};
inline constexpr TTextKey FiguresMoreBalances{
    10568, "the transactions read disagree with %1 more of the statement's "
           "balances"};
inline constexpr TTextKey FiguresMoreTotals{
    10569, "the transactions read disagree with %1 more of the statement's totals"};
inline constexpr TTextKey FiguresAndMore{10570, "and %1 more"};
inline constexpr TTextKey FigurePage{10571, "page %1"};
inline constexpr TTextKey FigurePages{10572, "pages %1-%2"};
inline constexpr TTextKey FigureTableLost{10580, "no transaction was kept of the table \"%1\" (page %2): %3 "
                                                 "row(s) with a date and an amount were left out"};
// A PDF with text of which no transaction was kept: no table at all, or rows without a date and
// an amount that could be read.
inline constexpr TTextKey NothingKeptNoTable{
    10573, "no transactions were read: it holds text, but no table of transactions that could be read"};
inline constexpr TTextKey NothingKeptOneRow{
    10574, "no transactions were read: 1 row was found in its tables, but without a date and an amount "
           "that could be read"};
inline constexpr TTextKey NothingKeptRows{
    10575, "no transactions were read: %1 rows were found in its tables, but none with a date and an "
           "amount that could be read"};
// A PDF statement's rows kept with a date outside the period it prints.
inline constexpr TTextKey FiguresOutsidePeriod{
    10581, "%1 transaction(s) read are dated outside the statement period %2 to %3: %4"};

// Every wording above, for the language checks.
inline constexpr const TTextKey* kAll[] = {
    &RowsUnreadable,
    &RowUnreadable,
    &UnreadableValue,
    &AndMore,
    &ReadAsZero,
    &ReadAsToday,
    &WrittenWithConversionDate,
    &NoStatement,
    &PageTooLarge,
    &PageLeftOut,
    &PageNotToItsEnd,
    &YearAssumed,
    &StatementUnreadable,
    &StatementUnreadableWhy,
    &SplitDifference,
    &DateIgnored,
    &CannotOpenFile,
    &CannotReadFile,
    &NoStatementFileOfKind,
    &FileTooLarge,
    &KindFolder,
    &KindPipe,
    &KindSocket,
    &KindDevice,
    &KindNotRegular,
    &NoStatementFile,
    &ReplaceFile,
    &SavedNotOpened,
    &CannotSaveWhy,
    &KindNotRegularFile,
    &NothingWritten,
    &NothingWrittenFileKept,
    &SharedAccountNumber,
    &TextTooLong,
    &PasswordNotGiven,
    &PasswordWrong,
    &PdfTooLarge,
    &PdfCannotOpen,
    &NoPdfReader,
    &PasswordPrompt,
    &NoDateNoAmount,
    &EndsInsideTransaction,
    &EndsInsideRecordNoDateNoAmount,
    &EndsInsideRecordNoDate,
    &EndsInsideRecordNoAmount,
    &EndsInsideStatement,
    &FiguresBetweenAccounts,
    &FiguresBetweenBalances,
    &FiguresOpeningClosingWhere,
    &FiguresOpeningClosing,
    &FigureRunningBalance,
    &FigureRunningRows,
    &FigureRunningRow,
    &FigureTotal,
    &FiguresMoreBalances,
    &FiguresMoreTotals,
    &FiguresAndMore,
    &FigurePage,
    &FigurePages,
    &FigureTableLost,
    &NothingKeptNoTable,
    &NothingKeptOneRow,
    &NothingKeptRows,
    &FiguresOutsidePeriod,
};

// The keys of these wordings; the window takes every key of the range as one.
inline constexpr quint16 kFirstKey = 10500;
inline constexpr quint16 kLastKey = 10699;
inline constexpr bool IsMessageKey(quint16 key) {
    return key >= kFirstKey && key <= kLastKey;
}

} // namespace MessageTexts
