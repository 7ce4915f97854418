// The one entry through which a text statement file is read: the reader is chosen by the
// file name's extension.
#pragma once

#include "model/ParsedTransaction.h"
#include "model/ReadReport.h"

#include <QString>
#include <QStringList>

class TextFilePieces;

// OFX, QFX, OFC, QBO, ASO (and a name without extension) go to the OFX-family reader, QIF and
// QMTF to the QIF reader; anything else reads nothing and gives 0.
int ParseStatementStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency);
// The same for the whole text of a file. The OFX-family reader takes the lines straight from the
// text; the QIF reader gets them as SplitLines cuts them. Dates and amounts that could not be read
// go to `report` when given.
int ParseStatementText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                       const TImportItemCallback& ViewCallback,
                       const TImportCategoryItemCallback& ViewCategoryCallback,
                       const TImportMemorizedItemCallback& ViewMemorizedCallback,
                       const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                       const QString& aCurrency, ReadReport* report = nullptr);
// The same for a text file read piece by piece: the OFX-family reader holds only the line it reads,
// the QIF reader gets the whole text first.
int ParseStatementPieces(TextFilePieces& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency, ReadReport* report = nullptr);
