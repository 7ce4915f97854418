// The one entry through which a text statement file is read: the reader is chosen by the file
// name's extension, and a file named by the caller is read through the platform layer here.
#pragma once

#include "model/ParsedTransaction.h"
#include "model/ReadReport.h"
#include "platform/UserText.h"

#include <QString>
#include <QStringList>

// A statement to read: the file, how it is read, and where its contents go.
struct StatementFileRequest {
    // Every member starts empty, so that a request names only what it needs.

    // Chooses the reader by its extension; the file read by ReadStatementFile.
    QString fileName{};
    TLoadCallback load{};
    TImportItemCallback item{};
    // These three reach only the QIF reader.
    TImportCategoryItemCallback category{};
    TImportMemorizedItemCallback memorized{};
    TImportResetCallback reset{};
    // The QIF reader's date order (empty: the preferred one) and currency.
    QString dateFormat{};
    QString currency{};
    // Dates and amounts that could not be read go here when given.
    ReadReport* report = nullptr;
    // When given, ReadStatementFile reads the file whole and leaves its text here (for a window
    // that shows it); otherwise the file is read piece by piece and its text is never held whole.
    QString* wholeText = nullptr;
    // The bytes decoded at a time when the file is read piece by piece.
    qsizetype pieceBytes = qsizetype(1) << 20;
};

struct StatementFileResult {
    // What the reader returned.
    int count = 0;
    // False: the file could not be opened and nothing was read.
    bool opened = false;
    // Why the file could not be opened or read to its end, naming it; empty when it was read whole.
    TUserText error;
};

// OFX, QFX, OFC, QBO, ASO (and a name without extension) go to the OFX-family reader, QIF and
// QMTF to the QIF reader; anything else reads nothing and gives 0.
int ParseStatementStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency);
// The same for the whole text of a statement under the request's file name. The OFX-family reader
// takes the lines straight from the text; the QIF reader gets them as SplitLines cuts them.
int ReadStatementText(const QString& text, const StatementFileRequest& request);
// The same for the file the request names, opened here: read whole when the request asks for its
// text, else piece by piece, the OFX-family reader then holding only the line it reads (the QIF
// reader gets the whole text first). A file of no known kind is opened and not read.
StatementFileResult ReadStatementFile(const StatementFileRequest& request);
