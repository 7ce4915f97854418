// Desktop utilities shared by the windows and services: the user's folders, message boxes with a
// common caption, opening web pages and documents, a combo-box history and the trace routines.
//
// Message boxes and the openers go through handlers that the user interface installs; the core
// never opens a window. Without a message-box handler the text goes to standard error and the
// box answers its default button.
#pragma once

#include "platform/UserText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// Message-box flags and answers, numbered as the platform numbers them.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Special-folder numbers that SpecialFolder answers.
constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_APPDATA = 26;
constexpr int CSIDL_COMMON_APPDATA = 35;
constexpr int CSIDL_PROFILE = 40;

// Raised when a folder cannot be created.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Folders -----------------------------------------------------------------------------------

// The folder without a trailing separator, following the XDG base and user directories:
// CSIDL_APPDATA is $XDG_CONFIG_HOME (else ~/.config), CSIDL_PERSONAL the documents folder,
// CSIDL_PROFILE the home folder, CSIDL_COMMON_APPDATA the first of $XDG_DATA_DIRS (else
// /usr/local/share). Empty for other numbers or when the home folder is unknown.
QString SpecialFolder(int csidl);
// Each with a trailing separator.
QString DocumentsFolder();
QString CommonAppDataFolder();
// The XDG download folder; the documents folder when it does not exist.
QString DownloadsFolder();
// A folder private to this process (mode 0700, a new name under $TMPDIR or /tmp), made on first
// use; raises EInOutError when none can be made.
QString TempFolder();
// base (the documents folder when empty) + name + separator, created with its parents; raises
// EInOutError when it cannot be created. `caption` is not used.
QString EnsureDataFolder(const QString& name, const QString& caption = QString(),
                         const QString& base = QString());
// `path` with exactly one trailing "/" (an empty path stays empty).
QString IncludeTrailingPathDelimiter(const QString& path);

// Messages ----------------------------------------------------------------------------------

using TMsgBoxHandler = std::function<int(const QString& text, int flags, const QString& caption)>;
using TOpenHandler = std::function<void(const QString& target)>;
// Answers whether a program took the file.
using TOpenDocumentHandler = std::function<bool(const QString& fileName)>;

// Installed by the user interface; an empty function removes the handler.
void SetMsgBoxHandler(TMsgBoxHandler handler);
void SetOpenURLHandler(TOpenHandler handler);
void SetOpenDocumentHandler(TOpenDocumentHandler handler);

// The caption of message boxes whose caller gives none.
void SetAppTitle(const QString& name);
QString AppTitle();

// Shows a message box with the platform's flags; an empty caption means the application title.
// Answers the identifier of the button pressed.
int MsgBox(const QString& text, int flags, const QString& caption = QString());
// A message told in the window's language when a message-box handler shows it, and in English
// when it goes to standard error (the command line).
int MsgBox(const TUserText& text, int flags, const QString& caption = QString());
// A Yes/No question; true for Yes.
bool Confirm(const QString& text);
bool Confirm(const TUserText& text);
// The button a box with these flags answers when nobody presses one: its default button.
int DefaultButtonOf(int flags);

// Opens a web address (http, https or mailto; other schemes are ignored) in the browser.
void OpenURL(const QString& url);
// Opens a file in its associated application; false when none took it (or no handler is there).
bool OpenDocument(const QString& fileName);

// History -----------------------------------------------------------------------------------

// The trimmed text becomes the first item unless an item equals it without regard to case;
// at most 10 items are kept.
void AddComboHistory(QStringList& items, const QString& text);

// Trace -------------------------------------------------------------------------------------

// The list that receives trace lines; none by default, which makes the trace routines do nothing.
void SetLogTarget(QStringList* target);
QStringList* LogTarget();
// Trace lines also go to standard error, one a line, as they are made.
void SetLogToStandardError(bool on);
// Sends the trace to standard error when the environment variable NIMBRELL_TRACE is set (and not "0"),
// so that a run can show why it read a file as it did.
void LogToStandardErrorIfAsked();
// Whether trace lines go anywhere: the routines that build costly trace texts ask first.
bool Logging();
void LogNumber(int n);
// Appends "hh:nn:ss:" + s.
void LogLine(const QString& s);

// Product information -----------------------------------------------------------------------

// The full path of the running program.
QString ExeFileName();
// The build's version, followed by "-" and the tag from the first line of "origin.txt" in the
// folder of `exeName` (of the running program when empty) when that line is not blank.
QString AppVersionString(const QString& exeName = QString());
