#include "model/StatementFile.h"

#include "model/OFXParser.h"
#include "model/QIFParser.h"
#include "platform/CodePage.h"
#include "platform/FileRead.h"
#include "platform/StrUtils.h"

namespace {

// The extension of a file name without its dot, upper-cased (ASCII); empty when the name has none.
QString ExtensionOf(const QString& filename) {
    for (qsizetype i = filename.size() - 1; i >= 0; --i) {
        const QChar c = filename[i];
        if (c == QChar('.')) return UpperCase(filename.mid(i + 1));
        if (c == QChar('/') || c == QChar('\\') || c == QChar(':')) break;
    }
    return QString();
}

enum class Reader { None, OFX, QIF };

Reader ReaderFor(const QString& filename) {
    const QString ext = ExtensionOf(filename);
    // A name without extension reads as OFX too: "," alone occurs in the list.
    if (QStringLiteral("OFX,QFX,OFC,QBO,ASO,").contains(ext + QChar(','))) return Reader::OFX;
    if (ext == u"QIF" || ext == u"QMTF") return Reader::QIF;
    return Reader::None;
}

} // namespace

int ParseStatementStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency) {
    switch (ReaderFor(filename)) {
    case Reader::OFX:
        return TOFXParser::ParseStrings(list, filename, LoadCallback, ViewCallback);
    case Reader::QIF:
        return TQIFParser::ParseStrings(list, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                                        ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
    case Reader::None:
        break;
    }
    return 0;
}

int ParseStatementText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                       const TImportItemCallback& ViewCallback,
                       const TImportCategoryItemCallback& ViewCategoryCallback,
                       const TImportMemorizedItemCallback& ViewMemorizedCallback,
                       const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                       const QString& aCurrency, ReadReport* report) {
    switch (ReaderFor(filename)) {
    case Reader::OFX:
        return TOFXParser::ParseText(text, filename, LoadCallback, ViewCallback, report);
    case Reader::QIF:
        return TQIFParser::ParseStrings(SplitLines(text), filename, LoadCallback, ViewCallback,
                                        ViewCategoryCallback, ViewMemorizedCallback, ResetCallback,
                                        aDateFormat, aCurrency, report);
    case Reader::None:
        break;
    }
    return 0;
}

int ParseStatementPieces(TextFilePieces& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency, ReadReport* report) {
    switch (ReaderFor(filename)) {
    case Reader::OFX:
        return TOFXParser::ParsePieces(text, filename, LoadCallback, ViewCallback, report);
    case Reader::QIF: {
        QString whole;
        text.AppendRest(whole);
        return ParseStatementText(whole, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                                  ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency, report);
    }
    case Reader::None:
        break;
    }
    return 0;
}
