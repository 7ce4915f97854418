// How the program's arguments are taken: input files followed by an output file ending in
// ".qfx" convert without a window.
#pragma once

#include "ui/MainDocument.h"

#include <QString>
#include <QStringList>

class TCommandLine {
public:
    TCommandLine() = delete;

    // What a conversion writes besides the transactions (kept in the settings by the window).
    struct OutputSettings {
        QString intuBid = QStringLiteral("3000");
        QString encoding = QStringLiteral("Western");
    };
    // What the window stored at its last closing ("INTUBID", "ofxoutputencoding"); without a
    // stored value the bank identifier of the user's country ("2" in Canada, else "3000") and
    // "Western". Reads AppStorage, which InitSettingsStorage must have placed.
    static OutputSettings StoredOutputSettings();

    struct Outcome {
        bool converted = false; // a conversion was asked for (last argument ends in ".qfx")
        int inputsRead = 0;     // inputs that a reader took
        bool written = false;   // the output file was written
        QString outputFile;
    };

    // Set when the self-update hand-over failed: the arguments are then ignored for the rest of
    // the run. Never cleared while the program runs.
    static void DisableCommandLine();
    static bool isCommandLineDisabled();

    // True when the arguments are enabled, there are at least two, and the last one ends in
    // ".qfx" (any letter case).
    static bool isCommandLineQuiet(const QStringList& args);

    // Opens every named input that exists into `doc` (without clearing between files); when the
    // last argument names a QFX file, converts every loaded transaction into it.
    static Outcome LoadFromCommandLine(TMainDocument& doc, const QStringList& args,
                                       const OutputSettings& settings);

    // Prints every unreadable date and amount of one file on standard error.
    static void PrintReadReport(const ReadReport& report);

    // Exit code of a quiet conversion: 0 written from at least one input, 2 written but no input
    // could be read, 1 the output could not be written.
    static int ExitCode(const Outcome& outcome);
};
