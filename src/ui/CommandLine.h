// How the program's arguments are taken: "setup" with a target path hands over to a new
// version; input files followed by an output file ending in ".qfx" convert without a window;
// anything else starts the window with the named files.
#pragma once

#include "ui/MainDocument.h"

#include <QString>
#include <QStringList>

class TCommandLine {
public:
    TCommandLine() = delete;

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
