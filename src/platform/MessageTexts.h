// The wordings of what the program tells about a file: what a reader could not read, a page or
// a PDF left out, a file refused, a locked PDF. Each has a key of the main window's section of
// the language files (10500 to 10699) and its English; every built-in language translates it.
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
inline constexpr TTextKey LeftWithoutDate{10506, "left without a date"};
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
// PDF files.
inline constexpr TTextKey PasswordNotGiven{10540,
                                           "This PDF file is protected by a password that was not given."};
inline constexpr TTextKey PasswordWrong{10541, "The password for %1 is not correct."};
inline constexpr TTextKey PdfTooLarge{10542, "the PDF is too large to read"};
inline constexpr TTextKey PdfCannotOpen{10543, "Cannot open this PDF file."};
inline constexpr TTextKey NoPdfReader{10544, "PDF statements cannot be read: this build has no PDF reader."};
inline constexpr TTextKey PasswordPrompt{10545, "PDF Password:"};

// Every wording above, for the language checks.
inline constexpr const TTextKey* kAll[] = {
    &RowsUnreadable,
    &RowUnreadable,
    &UnreadableValue,
    &AndMore,
    &ReadAsZero,
    &ReadAsToday,
    &LeftWithoutDate,
    &NoStatement,
    &PageTooLarge,
    &PageLeftOut,
    &PageNotToItsEnd,
    &YearAssumed,
    &StatementUnreadable,
    &StatementUnreadableWhy,
    &SplitDifference,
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
    &PasswordNotGiven,
    &PasswordWrong,
    &PdfTooLarge,
    &PdfCannotOpen,
    &NoPdfReader,
    &PasswordPrompt,
};

// The keys of these wordings; the window takes every key of the range as one.
inline constexpr quint16 kFirstKey = 10500;
inline constexpr quint16 kLastKey = 10699;
inline constexpr bool IsMessageKey(quint16 key) {
    return key >= kFirstKey && key <= kLastKey;
}

} // namespace MessageTexts
