// How the program's arguments are taken: "setup" with a target path hands over to a new
// version; "--help", "-h" and "--version" answer and end; input files followed by an output file
// ending in ".qfx" convert without a window; anything else starts the window with the named files.
#pragma once

#include "ui/MainDocument.h"

#include <QString>
#include <QStringList>

class TCommandLine {
public:
    TCommandLine() = delete;

    // What the options of a command line ask for. An argument starting with "-" is an option
    // unless it names an existing file or follows "--"; an option the program does not know is
    // refused rather than taken for a file, which would open the window (and, without a window
    // system, wait for ever).
    enum class TRequest { Run, Help, Version, Refused };
    struct TOptions {
        TRequest request = TRequest::Run;
        QStringList files; // the arguments that are files, without "--"
        QString refused;   // the refused option
    };
    static TOptions ParseOptions(const QStringList& args);
    // The usage: the command lines, the options and the exit statuses.
    static QString UsageText();
    // "nimbrell" and the version.
    static QString VersionText();
    // Exit status of a refused command line.
    static constexpr int kUsageExitCode = 2;

    // Set when the self-update hand-over failed: the arguments are then ignored for the rest of
    // the run. Never cleared while the program runs.
    static void DisableCommandLine();
    static bool isCommandLineDisabled();
    // The arguments as the window sees them: none while disabled.
    static QStringList EffectiveArguments(const QStringList& args);

    // True when the arguments are enabled, there are at least two, and the last one ends in
    // ".qfx" (any letter case).
    static bool isCommandLineQuiet(const QStringList& args);

    // False, with a message naming both, when the output of a quiet conversion is the same file as
    // one of its inputs, however either is spelled (same device and inode).
    static bool OutputIsNoInput(const QStringList& args);
    // False, with a message naming it and its kind, when the output exists (after its links) and
    // is not a regular file: a pipe, a device, a folder or a socket.
    static bool OutputIsRegularFile(const QStringList& args);

    // Tells, for each input of a quiet conversion, when it does not exist or is of a kind no
    // reader takes.
    static void CheckInputs(const QStringList& args);

    // The quiet conversion: the window's whole set-up over `doc`, which opens the inputs and
    // writes the output. Answers the exit code.
    static int RunQuiet(TMainDocument& doc, const QStringList& args);

    // Prints every unreadable date and amount of one file on standard error.
    static void PrintReadReport(const ReadReport& report);

    // Exit code of a quiet conversion: 0 written from at least one input, 2 nothing written because
    // no input gave a transaction (an existing output is left as it was), 1 the output could not
    // be written.
    static int ExitCode(const TMainDocument::CommandLineOutcome& outcome);
};
