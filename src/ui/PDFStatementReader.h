// The seam between the main window and the PDF statement recogniser.
//
// The window hands over one file with the settings the user chose and a list to append to; the
// reader appends every transaction it recognises, in statement order, and answers how it went.
// A reader never throws and never shows anything: passwords come from the given provider and
// progress goes to the given callback. Transactions it appends belong to their accounts, as
// those of every reader do. `TNoPDFReader` stands in until a recogniser is built in.
#pragma once

#include "model/ParsedTransaction.h"
#include "model/ReadReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class TPDFParseStatus {
    Ok,              // read; the list may still have gained nothing
    NoText,          // the file has no extractable text (a scanned statement)
    PasswordRefused, // the file is protected and no password was given
    PasswordWrong,   // the file is protected and the password given does not open it
    CannotOpen,      // not a PDF, unreadable, or no recogniser is built in
    TooLarge,        // the file's content is over the size limit: refused like a damaged file
};

struct TPDFParseRequest {
    QString fileName;
    int year = 0;           // the statement year to assume where a date has none
    QString inputDateOrder; // "M/D/Y", "D/M/Y" or "Y/M/D"
    int engine = 0;         // index into the reader's engine names
    // Asked for a password (the file name is given); an empty answer gives up.
    std::function<QString(const QString& fileName)> passwordProvider;
    // Progress: stage number and a short text. Lets the window keep drawing.
    std::function<void(int stage, const QString& text)> progress;
    // Receives what the user must hear about the file (pages left out, ...); without it the
    // reader shows each line itself.
    ReadReport* report = nullptr;
};

class TPDFStatementReader {
public:
    virtual ~TPDFStatementReader() = default;
    // The engines the user may choose from, in their fixed order.
    virtual QStringList EngineNames() const = 0;
    // Whether a recogniser is built in at all.
    virtual bool Available() const = 0;
    // Appends what it recognises to `transactions`. On any status other than Ok nothing is
    // appended.
    virtual TPDFParseStatus Parse(const TPDFParseRequest& request,
                                  QList<TParsedTransaction*>& transactions) = 0;
};

// No recogniser yet: every file answers CannotOpen.
class TNoPDFReader final : public TPDFStatementReader {
public:
    QStringList EngineNames() const override { return {}; }
    bool Available() const override { return false; }
    TPDFParseStatus Parse(const TPDFParseRequest&, QList<TParsedTransaction*>&) override {
        return TPDFParseStatus::CannotOpen;
    }
};
